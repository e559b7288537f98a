#pragma once
// Every loaded save value checked against the values it may take: a catalogue key, a language, a range.
//
// An edited or damaged save can hold anything. A value of the wrong kind that means something (the text
// "500" for a number, true for a switch held as a number) is converted; anything else takes the schema's
// default. Each correction is logged once, with the key.

#include <nlohmann/json.hpp>

namespace quorvel {

/// Brings the plain values of a save inside their sets before they reach G.
class SaveValidator {
  public:
    using Json = nlohmann::ordered_json;

    /// Checks every schema key of `save` (already merged with `defaults`) and corrects it in place.
    /// Returns the number of values corrected.
    static int check(Json& save, const Json& defaults);
};

}  // namespace quorvel
