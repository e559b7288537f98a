#pragma once
// Scripted input: a text file of events by frame number, replayed identically on every run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input_event.hpp"
#include "engine/core/node.hpp"

namespace engine {

class SceneTree;

/// Events to replay, one per line: "FRAME key NAME down|up", "FRAME touch I down|up X Y", "FRAME drag I X Y",
/// "FRAME tap X Y", "FRAME text \"TEXT\"" (typed text), "FRAME press NAME", "FRAME back", "FRAME focus out|in";
/// '#' starts a comment.
class InputScript {
  public:
    /// One scripted happening.
    struct Entry {
        std::int64_t frame = 0;
        std::shared_ptr<const InputEvent> event;  // null for notifications
        std::optional<Notification> notification;
        bool has_text = false;  // typed text, delivered through `on_text`
        std::string text;
        std::string press;  // a control to tap, found when the frame comes
    };

    /// Parses a script; on a bad line returns nothing and sets `error` to "line N: why".
    static std::optional<InputScript> parse(const std::string& text, std::string& error);
    /// Reads and parses a file; errors name the file.
    static std::optional<InputScript> load(const std::string& path, std::string& error);
    /// Receives scripted typed text (the app sends it to the focused control).
    std::function<void(const std::string&)> on_text;
    /// Delivers everything due up to and including `frame` into the tree.
    void feed(SceneTree& tree, std::int64_t frame);
    /// Every entry in frame order.
    const std::vector<Entry>& entries() const { return entries_; }
    /// True when everything has been delivered.
    bool finished() const;

  private:
    void press(SceneTree& tree, const std::string& name, std::int64_t frame);

    std::vector<Entry> entries_;
    size_t next_ = 0;
    std::vector<Entry> releases_;  // the second half of presses, due a frame later
};

}  // namespace engine
