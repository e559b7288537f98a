#pragma once
// A run log (.qrun): what decides a run — the version, the random state, the mode, the frame, the save
// values a run reads — and every input with its frame, packed small (varints, then zlib).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/input_event.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"

namespace quorvel {

/// One input of a run: an event or a notification from outside, at a frame counted from the run's start.
struct RunInput {
    std::int64_t frame = 0;  ///< frames since the run scene was built (the first is 1)
    std::shared_ptr<const engine::InputEvent> event;  ///< the event, or null for a notification
    engine::Notification notification{};              ///< the notification when `event` is null
};

/// The record of one run, and its file form.
struct RunLog {
    using Json = nlohmann::ordered_json;

    /// The first bytes of every run log.
    static constexpr std::string_view k_magic = "QRUN";
    /// The layout of the bytes and the rules the run replays under: it goes up when either changes, so a log
    /// of another format is refused rather than replayed into a mismatch. 2: a banked run's score, cash and
    /// statistics stay as banked and no event follows the death.
    static constexpr std::uint32_t k_format = 2;
    /// Largest file taken: far beyond any real run's log.
    static constexpr std::size_t k_max_file = 4u * 1024u * 1024u;
    /// Largest unpacked content taken, so a small hostile file cannot unpack to gigabytes.
    static constexpr std::size_t k_max_content = 32u * 1024u * 1024u;
    /// Longest run a log may hold: three hours of frames.
    static constexpr std::int64_t k_max_frames = 3 * 60 * 60 * 60;

    std::string version;             ///< the game's version string that recorded it
    engine::Random::State random{};  ///< the run generator's state just before the run scene was built
    std::string mode;                ///< the game mode (STORY, CHILL ...)
    float frame_width = 1920.0f;     ///< the logical frame's width the run saw (its height is 1080)
    Json save = Json::object();      ///< the save values the run started from (see `save_keys_left_out`)
    bool invulnerable = false;       ///< recorded with the test aid that keeps the player alive
    std::vector<RunInput> held;      ///< keys, fingers and axes already held when the run began
    std::vector<RunInput> inputs;    ///< every input of the run in the order it came
    std::int64_t end_frame = 0;      ///< the run's last frame (it was left, restarted or the game ended)
    std::int64_t death_frame = 0;    ///< the frame the score was banked; 0 when the run ended alive
    std::int64_t score = 0;          ///< the score banked at the death (at the end for a run left alive)
    /// A digest of the run's state every `k_checkpoint_period` frames, so a replay that strays is caught at
    /// once, not only at the end.
    std::vector<std::uint32_t> checkpoints;
    /// Frames between checkpoints.
    static constexpr std::int64_t k_checkpoint_period = 60;

    /// The file form.
    std::string encode() const;
    /// Reads a file form; on anything malformed returns nothing and says why in `error`.
    static std::optional<RunLog> decode(std::string_view bytes, std::string& error);
    /// Save keys a log never carries: the player's name and board identity stay on the machine.
    static const std::vector<std::string>& save_keys_left_out();
};

}  // namespace quorvel
