/*
 * Plays timed input from a text script into the scene tree. load() reads the file and parse()
 * turns its lines into entries sorted by frame, or stops at the first bad line with a message
 * naming it. feed() is then called with the current frame, sends what is due and moves next_
 * forward, so an entry plays once. A named press is resolved to a point only when played, and its
 * release waits in releases_ for a later call. finished() looks at both queues.
 */
#include "engine/core/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <SDL.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/draw/utf8.hpp"
#include "engine/ui/press_target.hpp"

namespace engine {

namespace {

std::vector<std::string> split_words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    // Any run of white space separates words, so the carriage return of a Windows line ending
    // disappears here too.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

template <class T>
bool parse_number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    // The whole word must be used up: "12x" fails although it begins with a number. from_chars
    // also refuses a leading plus sign.
    return ec == std::errc{} && p == end;
}

// A key a keyboard or a game controller can send: an SDL key name or one of the controller's keys.
bool is_key_name(const std::string& name) {
    static const char* const k_pad_keys[] = {"Pad A",
                                             "Pad B",
                                             "Pad X",
                                             "Pad Y",
                                             "Pad Start",
                                             "Pad Up",
                                             "Pad Down",
                                             "Pad Left",
                                             "Pad Right",
                                             "Pad Left Trigger",
                                             "Pad Right Trigger"};
    // The controller's names are this engine's own, so they are tried before SDL is asked.
    for (const char* pad : k_pad_keys)
        if (name == pad) return true;
    return SDL_GetKeyFromName(name.c_str()) != SDLK_UNKNOWN;
}

bool is_utf8(const std::string& text) {
    std::string again;
    // utf8_next() moves `i` forward itself. Text counts as valid if decoding and encoding it again
    // gives the same bytes.
    for (size_t i = 0; i < text.size();) utf8_append(again, utf8_next(text, i));
    return again == text;
}

// Fingers a script may name: SDL numbers them from 0, and no screen tells more apart.
constexpr int k_max_fingers = 32;

// Frames and coordinates a script may name: far beyond any run or screen, and far from overflowing.
constexpr std::int64_t k_max_frame = 1'000'000'000'000;
constexpr double k_max_coordinate = 100000.0;

// A finite coordinate in plain decimal notation; "nan", "inf" and hexadecimal forms are refused.
bool parse_real(const std::string& s, float& out) {
    if (s.empty() || s.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // The end test catches words that pass the character filter but aren't one number, such as
    // "1.2.3". "1e3" is accepted as 1000, while "1e6" is over the limit. `out` is written on
    // success alone.
    if (end != begin + s.size() || !std::isfinite(v) || std::fabs(v) > k_max_coordinate) return false;
    out = static_cast<float>(v);
    return true;
}

// The quoted text of a `text` line, with \" \\ \n and \t escapes; `rest` is what follows the kind.
bool parse_quoted(const std::string& rest, std::string& out) {
    size_t i = rest.find_first_not_of(" \t");
    if (i == std::string::npos || rest[i] != '"') return false;
    out.clear();
    for (++i; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '"') {
            // After the closing quote only blanks, a carriage return or a comment may follow:
            // "a#b" # note gives a#b. Empty text is refused.
            size_t after = rest.find_first_not_of(" \t\r", i + 1);
            return !out.empty() && (after == std::string::npos || rest[after] == '#');
        }
        if (c == '\\') {
            // Steps onto the escaped character, so \" adds a quote without ending the text. A
            // backslash as the last character has nothing to escape and fails.
            if (++i >= rest.size()) return false;
            switch (rest[i]) {
                case 'n':
                    c = '\n';
                    break;
                case 't':
                    c = '\t';
                    break;
                case '"':
                case '\\':
                    c = rest[i];
                    break;
                default:
                    return false;
            }
        }
        out += c;
    }
    return false;  // no closing quote
}

bool parse_state(const std::string& s, bool& down) {
    if (s == "down")
        down = true;
    else if (s == "up")
        down = false;
    else
        return false;
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    // Sets the message and returns the empty value in one go, so a failed line discards the
    // entries gathered before it. It holds line_no by reference and so names the current line.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line_no) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++line_no;
        // Without a '#', find() gives npos and the whole line is kept.
        std::string line = raw.substr(0, raw.find('#'));
        auto w = split_words(line);
        // Blank and comment-only lines are skipped but still counted, which keeps the numbers in
        // error messages true to the file.
        if (w.empty()) continue;
        Entry e;
        if (!parse_number(w[0], e.frame) || e.frame < 0) return fail("a frame number must come first");
        if (e.frame > k_max_frame) return fail("the frame number is too large");
        if (w.size() < 2) return fail("an event kind must follow the frame");
        const std::string& kind = w[1];
        if (kind == "text") {
            // The text may hold '#' and spaces, so it is read from the raw line.
            const size_t at = raw.find("text");
            if (!parse_quoted(raw.substr(at + 4), e.text)) return fail("expected: FRAME text \"TEXT\"");
            if (!is_utf8(e.text)) return fail("the text is not UTF-8");
            e.has_text = true;
        } else if (kind == "key") {
            bool down;
            if (w.size() < 4 || !parse_state(w.back(), down)) return fail("expected: FRAME key NAME down|up");
            std::string name = w[2];
            // Key names may have several words: in "12 key Left Ctrl down" the words between the
            // kind and the state join into "Left Ctrl". Repeated spaces become one.
            for (size_t i = 3; i + 1 < w.size(); ++i) name += " " + w[i];
            if (!is_key_name(name)) return fail("no key is named \"" + name + "\"");
            e.event = std::make_shared<InputEventKey>(name, down);
        } else if (kind == "touch") {
            int index;
            bool down;
            float x, y;
            if (w.size() != 6 || !parse_number(w[2], index) || !parse_state(w[3], down) ||
                !parse_real(w[4], x) || !parse_real(w[5], y))
                return fail("expected: FRAME touch INDEX down|up X Y");
            if (index < 0 || index >= k_max_fingers) return fail("a finger's index is 0 to 31");
            e.event = std::make_shared<InputEventScreenTouch>(index, down, Vec2{x, y});
        } else if (kind == "drag") {
            int index;
            float x, y;
            if (w.size() != 5 || !parse_number(w[2], index) || !parse_real(w[3], x) || !parse_real(w[4], y))
                return fail("expected: FRAME drag INDEX X Y");
            if (index < 0 || index >= k_max_fingers) return fail("a finger's index is 0 to 31");
            e.event = std::make_shared<InputEventScreenDrag>(index, Vec2{x, y});
        } else if (kind == "tap") {
            float x, y;
            if (w.size() != 4 || !parse_real(w[2], x) || !parse_real(w[3], y))
                return fail("expected: FRAME tap X Y");
            e.event = std::make_shared<InputEventScreenTouch>(0, true, Vec2{x, y});
            // A tap is two entries: "10 tap 5 5" presses at frame 10 and lifts at 11. The press is
            // stored here; the release takes the place of `e` and is stored by the common line at
            // the end of the loop.
            script.entries_.push_back(e);
            Entry up;
            up.frame = e.frame + 1;
            up.event = std::make_shared<InputEventScreenTouch>(0, false, Vec2{x, y});
            e = up;
        } else if (kind == "press") {
            if (w.size() != 3) return fail("expected: FRAME press NAME");
            // Just the name is kept, as one word; whether such a control exists isn't checked
            // while parsing.
            e.press = w[2];
        } else if (kind == "back") {
            if (w.size() != 2) return fail("expected: FRAME back");
            e.notification = Notification::GoBackRequest;
        } else if (kind == "focus") {
            if (w.size() != 3 || (w[2] != "out" && w[2] != "in")) return fail("expected: FRAME focus out|in");
            e.notification = w[2] == "out" ? Notification::FocusOut : Notification::FocusIn;
        } else {
            return fail("unknown event kind \"" + kind + "\"");
        }
        script.entries_.push_back(e);
    }
    // A tap's release can lie later than the lines that follow it, so sorting is needed even for a
    // script written in order. The stable sort keeps entries of one frame in the order they were
    // written.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    // Scripts are limited to 64 MiB.
    constexpr std::size_t k_max_script = 64u * 1024u * 1024u;
    auto file = Storage::read_regular(path, k_max_script);
    if (file.status != Storage::ReadStatus::Ok) {
        error =
            path + ": " +
            (file.status == Storage::ReadStatus::NotRegular ? std::string("is not a regular file (a folder?)")
                                                            : std::string(Storage::describe(file.status)));
        return std::nullopt;
    }
    auto script = parse(file.data, error);
    if (!script) error = path + ": " + error;
    return script;
}

void InputScript::feed(SceneTree& tree, std::int64_t frame) {
    // Releases go first, so that with presses at frames 10 and 11 finger 0 is lifted before it
    // goes down again. Those queued by press() further down wait for a later call.
    for (auto it = releases_.begin(); it != releases_.end();) {
        if (it->frame > frame) {
            ++it;
            continue;
        }
        // The tree is given a copy of its own, and the script keeps the original.
        tree.push_input(it->event->clone());
        it = releases_.erase(it);
    }
    // Takes everything up to this frame, so entries of skipped frames are caught up, in order, and
    // not lost.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        const Entry& e = entries_[next_++];
        if (e.event) tree.push_input(e.event->clone());
        if (e.notification) tree.notify_all(*e.notification);
        if (e.has_text) {
            if (on_text)
                on_text(e.text);
            else
                log_once("Scripted text has nowhere to go: " + e.text);
        }
        if (!e.press.empty()) press(tree, e.press, frame);
    }
}

bool InputScript::finished() const {
    // A press as the last entry leaves its release pending; stopping before that is sent would
    // leave the finger down.
    return next_ >= entries_.size() && releases_.empty();
}

void InputScript::press(SceneTree& tree, const std::string& name, std::int64_t frame) {
    // The control is looked up when its frame comes, since only then is it known what is on the screen.
    std::optional<Vec2> at = find_press_point(tree, name);
    // Without a point nothing is sent and no release is queued; the script carries on with its
    // next entry.
    if (!at) return;
    tree.push_input(std::make_unique<InputEventScreenTouch>(0, true, *at));
    Entry up;
    // Counted from the frame being played and not from the entry's own, so a press played late is
    // still held until a later frame. The release reuses the point of the press even if the
    // control has moved since.
    up.frame = frame + 1;
    up.event = std::make_shared<InputEventScreenTouch>(0, false, *at);
    releases_.push_back(up);
}

}  // namespace engine
