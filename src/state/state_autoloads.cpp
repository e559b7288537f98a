/*
 * Gives the tree ownership of both state objects and leaves the report a callback that looks G up
 * anew at each call.
 */
#include "state/state_autoloads.hpp"

#include <memory>

#include "engine/core/report.hpp"
#include "engine/core/scene_tree.hpp"
#include "state/difficulty.hpp"
#include "state/global_state.hpp"

namespace quorvel {

void add_state_autoloads(engine::SceneTree& tree) {
    tree.add_autoload(std::make_unique<GlobalState>());
    tree.add_autoload(std::make_unique<Difficulty>());
    engine::Report::get().fields_source = [] { return G().named_fields(); };
}

}  // namespace quorvel
