#pragma once
// Keyboard and gamepad use of the menus and the run's panels: where the focus navigator looks and what the
// back keys do there.

namespace engine {
class Node;
}  // namespace engine

namespace quorvel {
class StartScene;
}  // namespace quorvel

/// Adds the menu scene's navigator: the screen in view is its base region; the mode chooser and its card,
/// every panel of the main menu's panel layer and the first launch's graphics chooser are scopes.
void build_menu_focus(quorvel::StartScene& scene);

/// Adds the credits' navigator: the close button takes the focus, and Escape or B leave as the back request
/// does.
void build_credits_focus(engine::Node& credits);

/// Adds the run's navigator under the run's root: it wakes only while a panel of the HUD (pause, end of run,
/// settings, leaderboard) or a dialog is open, so the arrows steer the rest of the time.
void build_run_focus(engine::Node& main);
