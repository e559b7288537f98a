// The run log's file form: everything a run needs comes back exactly, it stays small, and a damaged or
// hostile file is refused with a reason instead of read wrongly or crashing.

#include "run/run_log.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using quorvel::RunInput;
using quorvel::RunLog;

// Events are shared and constant, so a copied log can point at the same ones; echo marks the
// repeats of a key that is still held down.
std::shared_ptr<const engine::InputEvent> key(const char* name, bool down, bool echo = false) {
    return std::make_shared<engine::InputEventKey>(name, down, echo);
}

// Builds a log that strains the format: random words using all 64 bits, negative and very large
// coordinates, a nested save, and several inputs on one frame whose order must survive. All
// coordinates are multiples of 1/16, which a float holds exactly.
RunLog sample() {
    RunLog log;
    log.version = "1.0.4";
    log.random = {1, 0xffffffffffffffffULL, 3, 0x8000000000000000ULL};
    log.mode = "EVENTS";
    log.frame_width = 2400.0f;
    log.save =
        RunLog::Json{{"TOTAL_SCORE", 9000}, {"PLAYER_SKINS_DICT", {{"Default", {{"Is_Bought", true}}}}}};
    log.invulnerable = true;
    // Held inputs describe what was already pressed or pushed when the run began, so they all
    // stand at frame 0.
    log.held = {{0, key("Left", true), {}},
                {0, std::make_shared<engine::InputEventJoypadMotion>(engine::k_pad_left_x, -0.75f), {}}};
    // An entry is either an event or, when its pointer is null, the notification in the third
    // field.
    log.inputs = {
        {3, key("Space", true), {}},
        {3, key("Space", true, true), {}},
        {4, key("Space", false), {}},
        {10, std::make_shared<engine::InputEventScreenTouch>(7, true, engine::Vec2{0.0f, 1079.9375f}), {}},
        {11,
         std::make_shared<engine::InputEventScreenDrag>(7, engine::Vec2{0.0625f, 5.5f}, engine::Vec2{-3, 2}),
         {}},
        {11, nullptr, engine::Notification::FocusOut},
        {12, std::make_shared<engine::InputEventMouseButton>(3, false, engine::Vec2{99999.0f, -42.125f}), {}},
        {40, std::make_shared<engine::InputEventJoypadMotion>(engine::k_pad_left_x, 1.0f), {}},
        {40, nullptr, engine::Notification::GoBackRequest},
    };
    log.end_frame = 600;
    log.death_frame = 598;
    log.score = 1234;
    return log;
}

// Copies the bytes because reading a float through an integer pointer is undefined in C++. For
// example, 1.0f gives 0x3f800000.
std::uint32_t bits(float v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Every field of an event, floats compared by their bits (so -0 and 1e-30 count).
std::string describe(const RunInput& in) {
    std::string s = std::to_string(in.frame) + ":";
    // Must come before the event is dereferenced, since notifications carry a null pointer.
    if (!in.event) return s + "notification " + std::to_string(static_cast<int>(in.notification));
    const engine::InputEvent& e = *in.event;
    auto xy = [](engine::Vec2 v) {
        return " " + std::to_string(bits(v.x)) + "," + std::to_string(bits(v.y));
    };
    // The casts below are unchecked and rely on the kind matching the event's concrete class.
    switch (e.kind) {
        case engine::InputKind::Key: {
            const auto& k = static_cast<const engine::InputEventKey&>(e);
            return s + "key " + k.key + (k.pressed ? " down" : " up") + (k.echo ? " echo" : "");
        }
        case engine::InputKind::ScreenTouch: {
            const auto& t = static_cast<const engine::InputEventScreenTouch&>(e);
            return s + "touch " + std::to_string(t.index) + (t.pressed ? " down" : " up") + xy(t.position);
        }
        case engine::InputKind::ScreenDrag: {
            const auto& d = static_cast<const engine::InputEventScreenDrag&>(e);
            return s + "drag " + std::to_string(d.index) + xy(d.position) + xy(d.relative);
        }
        case engine::InputKind::MouseButton: {
            const auto& m = static_cast<const engine::InputEventMouseButton&>(e);
            return s + "button " + std::to_string(m.button) + (m.pressed ? " down" : " up") + xy(m.position);
        }
        case engine::InputKind::JoypadMotion: {
            const auto& j = static_cast<const engine::InputEventJoypadMotion&>(e);
            return s + "axis " + j.axis + " " + std::to_string(bits(j.value));
        }
        case engine::InputKind::MouseMotion:
            break;
    }
    return s + "?";
}

// Text lets a failed comparison show which input differs: the first two of the sample read "3:key
// Space down" and "3:key Space down echo".
std::vector<std::string> describe_all(const std::vector<RunInput>& inputs) {
    std::vector<std::string> out;
    for (const auto& in : inputs) out.push_back(describe(in));
    return out;
}

TEST(RunLogForm, EverythingComesBackExactly) {
    const RunLog log = sample();
    std::string why;
    const auto back = RunLog::decode(log.encode(), why);
    // Stops here on a refusal, as the lines below dereference the result.
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->version, log.version);
    EXPECT_EQ(back->random, log.random);
    EXPECT_EQ(back->mode, log.mode);
    EXPECT_EQ(back->frame_width, log.frame_width);
    EXPECT_EQ(back->save, log.save);
    EXPECT_TRUE(back->invulnerable);
    EXPECT_EQ(describe_all(back->held), describe_all(log.held));
    EXPECT_EQ(describe_all(back->inputs), describe_all(log.inputs));
    EXPECT_EQ(back->end_frame, 600);
    EXPECT_EQ(back->death_frame, 598);
    EXPECT_EQ(back->score, 1234);
}

// Five minutes of a person steering: a finger dragging every frame, keys now and then.
TEST(RunLogForm, FiveMinutesOfDraggingEveryFrameStayUnderFortyKilobytes) {
    RunLog log = sample();
    log.inputs.clear();
    // Five minutes at 60 frames a second: 5 * 60 * 60 = 18000.
    log.end_frame = 18000;
    log.inputs.push_back(
        {1, std::make_shared<engine::InputEventScreenTouch>(0, true, engine::Vec2{300, 800}), {}});
    for (int f = 2; f < 18000; ++f) {
        const float t = f * 0.013f;
        // The finger circles within about 120 by 90 units, and f % 3 adds a jitter of 0 to 2, so
        // successive steps are less regular and harder to compress.
        engine::Vec2 at{300.0f + 120.0f * std::sin(t) + f % 3, 800.0f + 90.0f * std::cos(t * 1.7f)};
        auto drag = std::make_shared<engine::InputEventScreenDrag>(0, at);
        // The comparison at the end is bit for bit, so positions go onto the input grid before
        // they are logged.
        engine::snap_to_input_grid(*drag);
        log.inputs.push_back({f, drag, {}});
        // Space goes down every four seconds and up three frames later, for example at frames 240
        // and 243.
        if (f % 240 == 0) log.inputs.push_back({f, key("Space", true), {}});
        if (f % 240 == 3) log.inputs.push_back({f, key("Space", false), {}});
    }
    const std::string bytes = log.encode();
    // With a little over 18000 inputs, 40960 bytes leave roughly 2.3 bytes for each.
    EXPECT_LE(bytes.size(), 40u * 1024u);
    std::string why;
    const auto back = RunLog::decode(bytes, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(describe_all(back->inputs), describe_all(log.inputs));
}

// A log cut at any length is refused with a reason; none is read as a shorter run.
TEST(RunLogForm, EveryTruncationIsRefused) {
    const std::string bytes = sample().encode();
    // The full length is left out because that one must decode. The reason string is new on each
    // pass, so an earlier message cannot satisfy the check.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string why;
        EXPECT_FALSE(RunLog::decode(std::string_view(bytes).substr(0, n), why)) << "cut at " << n;
        EXPECT_FALSE(why.empty()) << "cut at " << n;
    }
}

// The unpacked content built by hand, so each limit and check is met head on.
class HostileContent : public ::testing::Test {
  protected:
    // Writes seven bits per byte, lowest first, with the top bit set while more follow: 300
    // becomes 0xac 0x02, and anything below 128 takes one byte.
    static std::string varint(std::uint64_t v) {
        std::string s;
        for (; v >= 0x80; v >>= 7) s.push_back(static_cast<char>((v & 0x7f) | 0x80));
        s.push_back(static_cast<char>(v));
        return s;
    }
    static std::string text(const std::string& t) { return varint(t.size()) + t; }
    // Fixed eight bytes, lowest first, whatever the value.
    static std::string u64(std::uint64_t v) {
        std::string s;
        for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
        return s;
    }
    // The head of a sound log up to the inputs, with the given frames and name table.
    static std::string head(std::uint64_t end, std::uint64_t death, const std::string& names = varint(0),
                            float width = 1920.0f) {
        // The order must match what the decoder reads. The zero byte is built as a one-character
        // string because a "\0" literal would be appended as empty text. Callers add the held
        // inputs and then the inputs, each led by its count.
        return text("1.0.4") + u64(1) + u64(2) + u64(3) + u64(4) + text("STORY") + u64(bits(width)) +
               text("{}") + std::string(1, '\0') + varint(end) + varint(death) + varint(0) + varint(0) +
               names;
    }
    static std::string packed(const std::string& content) {
        // compressBound gives the largest possible size; compress2 then stores the real one in
        // size, and the resize cuts the rest. The mark and format number stay outside the
        // compressed part.
        uLongf size = compressBound(static_cast<uLong>(content.size()));
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(content.data()),
                  static_cast<uLong>(content.size()), 9);
        out.resize(size);
        return "QRUN" + varint(RunLog::k_format) + out;
    }
    // Answers "read" for an accepted log, so the sound case can sit in the same table as the
    // refusals.
    static std::string refusal(const std::string& content) {
        std::string why;
        auto log = RunLog::decode(packed(content), why);
        return log ? "read" : why;
    }
};

TEST_F(HostileContent, EachMalformedPartIsRefusedWithItsReason) {
    const std::string no_inputs = varint(0) + varint(0);
    const std::string touch = std::string(1, '\x11');  // a touch, pressed
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    // Each content is well formed up to its one flaw, so the reason shows which check caught it.
    // The huge counts have nothing behind them: they must be refused on the number alone. The
    // endless number has twelve continuing bytes, while 64 bits fit in ten.
    const Case cases[] = {
        {"a sound log", head(10, 0) + no_inputs, "read"},
        {"a death after the end", head(10, 11) + no_inputs, "its frames are out of range"},
        {"a run of days", head(60ull * 60 * 60 * 24, 0) + no_inputs, "its frames are out of range"},
        {"an input after the end", head(10, 0) + varint(0) + varint(1) + varint(11) + "\x05" + varint(0),
         "an input comes after the run's last frame"},
        {"an unknown kind", head(10, 0) + varint(0) + varint(1) + varint(1) + "\x0e",
         "an input is of an unknown kind"},
        {"a finger far out", head(10, 0) + varint(0) + varint(1) + varint(1) + touch + varint(64),
         "a finger number is out of range"},
        {"a coordinate that is NaN",
         head(10, 0) + varint(0) + varint(1) + varint(1) + touch + varint(0) +
             varint(static_cast<std::uint64_t>(bits(std::nanf(""))) * 2) + varint(0),
         "a coordinate is out of range"},
        {"a key the table lacks", head(10, 0) + varint(0) + varint(1) + varint(1) + "\x10" + varint(0),
         "an input names a key or axis the log does not list"},
        {"a million names", head(10, 0, varint(1'000'000)) + no_inputs, "it holds too many key names"},
        {"a billion inputs", head(10, 0) + varint(0) + varint(1'000'000'000), "it holds too many inputs"},
        {"a held input after the start", head(10, 0) + varint(1) + varint(2) + "\x05" + varint(1) + varint(0),
         "an input comes after the run's last frame"},
        {"a held notification", head(10, 0) + varint(1) + varint(0) + "\x05" + varint(1) + varint(0),
         "a held input is not at the run's start"},
        {"a frame of no width", head(10, 0, varint(0), 0.0f) + no_inputs, "its frame width is out of range"},
        {"bytes after the inputs", head(10, 0) + no_inputs + "x", "it has bytes after its inputs"},
        {"a version of a gigabyte", varint(1u << 30), "its version is too long"},
        {"an endless number", head(10, 0) + std::string(12, '\xff'), "a number is longer than 64 bits"},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.content), c.reason) << c.what;
}

TEST_F(HostileContent, PackedFilesThatLieAreRefused) {
    std::string why;
    // Sixty-four megabytes of zeros pack into a few kilobytes: the reader stops at its limit.
    const std::string bomb = packed(std::string(64u * 1024u * 1024u, '\0'));
    // The packed file must be within the file size limit, or the refusal below would come from
    // that check and not from the unpacking limit.
    EXPECT_LT(bomb.size(), RunLog::k_max_file);
    EXPECT_FALSE(RunLog::decode(bomb, why));
    EXPECT_EQ(why, "it unpacks to more than any run's log");
    EXPECT_FALSE(RunLog::decode(packed(head(10, 0) + varint(0) + varint(0)) + "junk", why));
    // These bytes follow the compressed part, unlike the "x" in the table above, which is packed
    // inside it.
    EXPECT_EQ(why, "it has bytes after its end");
    // Format 1 replayed a banked run's later events into its score.
    EXPECT_FALSE(RunLog::decode("QRUN" + varint(1) + "whatever", why));
    // The bytes after the format number are not zlib data, so getting this reason shows that the
    // format is judged before unpacking.
    EXPECT_EQ(
        why,
        "it is a run log of format 1, recorded under other rules or in another layout; this game replays "
        "format 2");
    EXPECT_FALSE(RunLog::decode(std::string(RunLog::k_max_file + 1, 'Q'), why));
    // One byte over the limit is enough, and the size is judged before the missing file mark.
    EXPECT_EQ(why, "it is larger than any run's log");
}

}  // namespace
