#pragma once
// Policy: the privacy policy: what the game keeps on the device and what leaves it.

#include <string>

#include "engine/core/signal.hpp"
#include "menus/sliding_panel.hpp"

namespace quorvel {

/// The panel "Policy" of the main menu's panel layer; it shows the policy in the game's language and a
/// link that opens the folder where the game keeps its files.
class Policy : public SlidingPanel {
  public:
    /// A hidden panel named "Policy".
    explicit Policy(std::string name = "Policy");

    /// The address the data-folder link opens (the user data directory); the scene fills it in.
    std::string data_folder_url;

    /// Slides to the centre, leaving the other panels where they are.
    void showing() override;
    /// Shows the panel when hidden, hides it when shown.
    void moving() { move(); }

    void ready() override;

  private:
    void _on_Close_pressed();
};

}  // namespace quorvel
