#pragma once
// Whole files between the game and the player's own files, where the platform gives a program no folder of
// the player's: in the browser, a download and the file picker. Elsewhere it is not available.

#include <cstddef>
#include <string>

#include "engine/core/signal.hpp"

namespace engine {

/// The platform's way to hand a file to the player and to take one from them.
class FileTransfer {
  public:
    /// The one transfer service of the program.
    static FileTransfer& get();
    /// True where files can be handed over and taken (the browser page); false on a desktop.
    static bool available();

    /// Hands `bytes` to the player as a file named `name` (the browser downloads it); false where it cannot.
    bool offer(const std::string& name, const std::string& bytes);
    /// Asks the player for a file of at most `limit` bytes (the browser's file picker); `file_chosen`
    /// follows once they chose one. False where it cannot ask.
    bool request(std::size_t limit);
    /// A file the player chose: its bytes, or empty bytes with why it was refused (too large, unreadable).
    Signal<std::string, std::string> file_chosen;

    /// Passes a chosen file on to `file_chosen` (the page calls it through the browser's glue).
    void deliver(std::string bytes, std::string why);
};

}  // namespace engine
