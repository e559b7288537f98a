#pragma once
// The sixteen emitter templates of the item catalogue: spawn clouds, bursts, trails and glows.

#include "items/item_catalogue.hpp"

/// Adds the emitter templates to the catalogue, in the order the graphics level walks them, in group
/// "Particles".
void add_item_particles(quorvel::ItemCatalogue& all);
