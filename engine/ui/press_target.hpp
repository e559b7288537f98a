#pragma once
// Finds the control a script's "press NAME" line means, and the frame point a tap on it would hit.

#include <optional>
#include <string>

#include "engine/core/math.hpp"

namespace engine {

class SceneTree;

/// The centre, in frame coordinates, of the control `name` names, when it is visible, enabled and on the
/// screen. `name` is a path relative to the current scene's root ("MainMenu/Buttons/StartButton") or a bare
/// node name that must match exactly one visible control in the tree. Otherwise logs one line saying why and
/// returns nothing.
std::optional<Vec2> find_press_point(SceneTree& tree, const std::string& name);

}  // namespace engine
