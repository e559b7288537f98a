#pragma once
// Turns the raw frames of a crash note into functions and source lines, at the start after the crash: the
// dying process can only write addresses.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Reads a crash note's backtrace and its list of loaded objects, and asks binutils' `addr2line` (run with a
/// fixed argument list, never through a shell) for each frame's function and file:line.
class BacktraceSymbolizer {
  public:
    /// One program or shared object as it was mapped in the crashed process.
    struct LoadedObject {
        std::uintptr_t start = 0;  ///< first mapped byte
        std::uintptr_t end = 0;    ///< one past the last mapped byte
        std::uintptr_t base = 0;   ///< the address its file offset 0 was loaded at
        std::string path;          ///< its file
    };
    /// One frame of the note: the address and where it lies.
    struct Frame {
        std::uintptr_t address = 0;            ///< as the backtrace wrote it
        const LoadedObject* object = nullptr;  ///< the object holding it, null when none does
        std::uintptr_t offset = 0;             ///< the address `addr2line` takes for that object's file
    };

    /// Reads the note's text: its frames and its loaded objects.
    explicit BacktraceSymbolizer(const std::string& note_text);
    BacktraceSymbolizer(const BacktraceSymbolizer&) = delete;
    BacktraceSymbolizer& operator=(const BacktraceSymbolizer&) = delete;

    /// The frames in the note's order.
    const std::vector<Frame>& frames() const { return frames_; }
    /// The objects the note lists.
    const std::vector<LoadedObject>& objects() const { return objects_; }

    /// One line per frame ("#3 function at file:line", or what is known of it) and, where no frame could be
    /// placed in its source, a closing line that says why. `tool` is the program asked (a test may name a
    /// missing one).
    std::vector<std::string> describe(const std::string& tool = "addr2line") const;
    /// The log entry for the note at `path`: its frames symbolised, or why they cannot be.
    static std::string describe_note(const std::string& path);

  private:
    std::vector<LoadedObject> objects_;
    std::vector<Frame> frames_;
};

}  // namespace engine
