#pragma once
// The commands of the quorvel-save tool: show a save as plain JSON, or seal plain JSON into a save.

#include <iosfwd>
#include <string>
#include <vector>

namespace quorvel {

/// Runs `quorvel-save` with its arguments (without the program name).
class SaveTool {
  public:
    /// Exit codes, one per kind of trouble, so scripts can tell them apart.
    enum Exit {
        k_ok = 0,
        k_usage = 1,         ///< wrong arguments
        k_missing = 2,       ///< the file does not exist or cannot be read
        k_wrong_pass = 3,    ///< sealed under another pass phrase
        k_damaged = 4,       ///< damaged, cut short, or neither sealed nor plain JSON
        k_bad_input = 5,     ///< standard input is not a JSON object
        k_write_failed = 6,  ///< the sealed file could not be written
        k_in_use = 7,        ///< a running game holds the save's folder
    };

    /// Runs one command; `in` feeds `encode`, `out` gets `decode`'s JSON, `err` gets messages.
    static int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
    /// The usage text.
    static const char* usage();
};

}  // namespace quorvel
