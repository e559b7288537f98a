// Scripted input that would overflow a frame counter or poison positions is refused with its line, and
// typed text reaches whoever takes it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/core/input_script.hpp"
#include "engine/core/scene_tree.hpp"
#include "support/headless_test_support.hpp"

namespace {

// One script line that must be refused.
struct BadLine {
    const char* text;
    const char* why;  // part of the message
};

// Covers frames, positions, quoted text, key names, finger numbers and text encoding. Each refusal
// must name the line and say something about the cause.
TEST(InputScriptLimits, LinesThatWouldBreakARunAreRefusedWithTheirNumber) {
    // 9223372036854775807 is the largest signed 64-bit number, so it can be read, but the frame
    // after it, where a tap's release belongs, cannot be counted. Twenty nines do not fit at all
    // and fail as a frame. 1e39 and 1e300 are finite as doubles but beyond the range of a float. A
    // lone \xc3 starts a UTF-8 character that never ends, and \xff occurs in none.
    const BadLine cases[] = {
        {"9223372036854775807 tap 10 10", "too large"},
        {"9223372036854775807 back", "too large"},
        {"99999999999999999999 back", "frame"},
        {"5 tap nan 10", "tap"},
        {"5 tap 10 inf", "tap"},
        {"5 tap -inf 10", "tap"},
        {"5 touch 0 down NaN 3", "touch"},
        {"5 drag 0 1e39 3", "drag"},
        {"5 drag 0 0x10 3", "drag"},
        {"5 tap 1e300 2", "tap"},
        {"5 text unquoted", "text"},
        {"5 text \"no end", "text"},
        {"5 text \"\"", "text"},
        {"5 text \"bad \\q escape\"", "text"},
        {"5 text \"two\" \"words\"", "text"},
        {"10 key NoSuchKey down", "no key is named \"NoSuchKey\""},
        {"10 key Left Ctlr up", "no key is named"},
        {"10 touch -1 down 5 5", "finger"},
        {"10 touch 32 up 5 5", "finger"},
        {"10 drag -2 5 5", "finger"},
        {"10 text \"caf\xc3\"", "not UTF-8"},
        {"10 text \"\xff\xfe\"", "not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::string text = "# a script\n1 back\n" + std::string(c.text) + "\n";
        EXPECT_FALSE(engine::InputScript::parse(text, error));
        EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST(InputScriptLimits, PlainNumbersStillParse) {
    std::string error;
    auto script = engine::InputScript::parse(
        "1 tap 10.5 -3\n2 drag 0 1e3 +4\n999999 back\n3 key Left Ctrl down\n3 key Pad Left Trigger up\n"
        "4 key Escape down\n4 touch 31 down 1 1\n",
        error);
    ASSERT_TRUE(script) << error;
    // Seven lines give eight entries, because the tap becomes a press and a release. Finger 31 is
    // the highest accepted, next to the refused 32, and key names may hold spaces.
    EXPECT_EQ(script->entries().size(), 8u);
}

TEST(InputScriptLimits, TypedTextArrivesWithItsSpacesAndEscapes) {
    std::string error;
    auto script = engine::InputScript::parse(
        "3 text \"Vel #7\"   # a nickname\n4 text \"say \\\"hi\\\"\\\\\"\n4 text \"Ива\"\n", error);
    ASSERT_TRUE(script) << error;
    std::vector<std::string> typed;
    // The callback is set before the first feed, as text is handed over during feed.
    script->on_text = [&](const std::string& t) { typed.push_back(t); };
    engine::SceneTree tree;
    script->feed(tree, 2);
    EXPECT_TRUE(typed.empty()) << "nothing before its frame";
    // Frame 3 was never fed by itself: one call delivers everything due up to its frame, in order.
    // The # inside the quotes is text, while the one after them starts a comment.
    script->feed(tree, 4);
    EXPECT_EQ(typed, (std::vector<std::string>{"Vel #7", "say \"hi\"\\", "Ива"}));
}

// Each entry as "FRAME what", for comparing a script's order at a glance.
std::vector<std::string> described(const engine::InputScript& script) {
    std::vector<std::string> out;
    for (const auto& e : script.entries()) {
        // Stays "?" for an entry that is none of the three kinds below, such as a drag.
        std::string what = "?";
        if (auto* key = dynamic_cast<const engine::InputEventKey*>(e.event.get()))
            what = "key " + key->key;
        else if (auto* touch = dynamic_cast<const engine::InputEventScreenTouch*>(e.event.get()))
            what = touch->pressed ? "touch down" : "touch up";
        else if (e.notification == engine::Notification::GoBackRequest)
            what = "back";
        out.push_back(std::to_string(e.frame) + " " + what);
    }
    return out;
}

TEST(InputScriptLimits, LinesOutOfFrameOrderPlayInFrameOrderAndATapsReleaseComesAfterItsFrame) {
    std::string error;
    // Three entries share frame 10 and must keep the order in which they were written, while the
    // release of the tap moves to frame 11, behind "key C".
    auto script = engine::InputScript::parse(
        "30 key A down\n10 tap 5 5\n10 key B down\n20 back\n10 key C down\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(described(*script), (std::vector<std::string>{"10 touch down", "10 key B", "10 key C",
                                                            "11 touch up", "20 back", "30 key A"}));
    // Fed frame by frame, each entry arrives on its own frame and none waits behind a later one.
    engine::SceneTree tree;
    script->feed(tree, 10);
    EXPECT_FALSE(script->finished());
    // Jumping from 10 to 29 takes in the release on 11 and the back on 20, so only the key of
    // frame 30 is left.
    script->feed(tree, 29);
    EXPECT_FALSE(script->finished()) << "the key of frame 30 is still to come";
    script->feed(tree, 30);
    EXPECT_TRUE(script->finished());
}

TEST(InputScriptLimits, AFolderOrAFifoIsNoScript) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-script");
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Both paths exist but are not regular files; the missing path below must give a different
    // message.
    for (const std::string& path : {dir, fifo}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(engine::InputScript::load(path, error));  // a FIFO would block here
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(engine::InputScript::load(dir + "/missing", error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
    testsupport::remove_scratch_dir(dir);
}

}  // namespace
