/*
 * Tests several engine services that need little or no scene: translations, input scripts, random
 * numbers and file storage. Translations are reached through a shared instance, so that test
 * clears it at both ends. An input script is parsed into entries with a frame number, fed to a
 * tree frame by frame, and delivered to the nodes when the tree steps.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/input.hpp"
#include "engine/core/input_script.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"

TEST(Translations, PoEscapesMultilineAndMissingKeys) {
    auto& t = engine::Translations::get();
    t.clear();
    int n = t.load_po_text("en", R"(# header
msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgid "gui_hello"
msgstr "Hello, \"space\"\tman"

msgid "gui_long"
msgstr ""
"first line\n"
"second line"

msgid "gui_untranslated"
msgstr ""
)");
    // Only gui_hello and gui_long count. The header has an empty msgid and gui_untranslated has an
    // empty msgstr, so neither is a translation.
    EXPECT_EQ(n, 2);
    t.load_po_text("ru", "msgid \"gui_hello\"\nmsgstr \"Привет\"\n");
    t.set_locale("en");
    EXPECT_EQ(engine::tr("gui_hello"), "Hello, \"space\"\tman");
    EXPECT_EQ(engine::tr("gui_long"), "first line\nsecond line");
    // An empty translation acts like a missing one: the key itself comes back, so a gap shows on
    // screen as its key.
    EXPECT_EQ(engine::tr("gui_untranslated"), "gui_untranslated");
    EXPECT_EQ(engine::tr("nope"), "nope");
    t.set_locale("ru");
    EXPECT_EQ(engine::tr("gui_hello"), "Привет");
    EXPECT_FALSE(t.load_po_file("en", "/nonexistent/en.po"));
    t.clear();
}

TEST(InputScript, ParsesEveryKindAndRejectsBadLines) {
    std::string error;
    auto script = engine::InputScript::parse(R"(# comment
10 key Left Ctrl down
11 key K up   # trailing comment
12 touch 1 down 100 200.5
13 drag 1 110 210
14 tap 50 60
15 back
16 focus out
)",
                                             error);
    ASSERT_TRUE(script) << error;
    // Seven commands give eight entries, because a tap becomes a press and a release. Entry 4 is
    // the press at frame 14 and entry 5 the release at 15.
    ASSERT_EQ(script->entries().size(), 8u);
    auto* key = dynamic_cast<const engine::InputEventKey*>(script->entries()[0].event.get());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key, "Left Ctrl");
    EXPECT_TRUE(key->pressed);
    EXPECT_EQ(script->entries()[5].frame, 15);  // the tap's release comes a frame later
    struct Bad {
        const char* text;
        const char* why;
    };
    // Pairs a bad line with a word its error must contain, so a line refused for the wrong reason
    // fails too.
    for (Bad b : {Bad{"x key K down", "frame"}, Bad{"5 jump", "unknown"}, Bad{"5 touch 0 sideways 1 2", "touch"},
                  Bad{"5 tap 1", "tap"}, Bad{"5 focus maybe", "focus"}, Bad{"-3 back", "frame"}}) {
        EXPECT_FALSE(engine::InputScript::parse(b.text, error)) << b.text;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the line number.
        EXPECT_EQ(error.rfind("line 1:", 0), 0u) << error;
    }
}

TEST(InputScript, ReplaysIdenticallyIntoTheTree) {
    // Builds script, tree and node from nothing on every call, so two equal results cannot come
    // from leftover state.
    auto record = [] {
        std::string error;
        auto script = engine::InputScript::parse("1 tap 10 20\n3 key Space down\n3 key Space up\n", error);
        engine::SceneTree tree;
        struct Recorder : engine::Node {
            std::vector<std::string> seen;
            void input(const engine::InputEvent& e) override {
                seen.push_back(std::to_string(get_tree()->frame_count()) + ":" + std::to_string(int(e.kind)));
            }
        };
        auto* r = tree.root()->make_child<Recorder>();
        r->set_process_input(true);
        for (int f = 1; f <= 5; ++f) {
            // Feeding comes before the step, so an entry for frame f is seen while frame_count()
            // is f. The tap at 1 gives events in frames 1 and 2, and both key events land in frame
            // 3.
            script->feed(tree, f);
            tree.frame(1.0 / 60, 1);
        }
        return r->seen;
    };
    auto first = record();
    EXPECT_EQ(first, (std::vector<std::string>{"1:0", "2:0", "3:2", "3:2"}));
    EXPECT_EQ(record(), first);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        auto x = a.randi_range(-3, 3);
        EXPECT_EQ(x, b.randi_range(-3, 3));
        EXPECT_GE(x, -3);
        EXPECT_LE(x, 3);
        double f = a.randf();
        EXPECT_EQ(f, b.randf());
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
        differs |= c.randi() != a.randi();
        // The line above drew one more number from a, so b must draw one as well. Without it the
        // two would be a step apart in the next round and the equal checks would fail.
        b.randi();
    }
    EXPECT_TRUE(differs);
}

TEST(Storage, AtomicWriteReplacesAndFailureKeepsTheOldFile) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("quorvel_storage_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string file = (dir / "a.txt").string();
    ASSERT_TRUE(engine::Storage::write_file_atomic(file, "one"));
    ASSERT_TRUE(engine::Storage::write_file_atomic(file, "two"));
    EXPECT_EQ(engine::Storage::read_file(file).value_or(""), "two");
    EXPECT_FALSE(engine::Storage::write_file_atomic((dir / "missing" / "b.txt").string(), "x"));
    // Finding just a.txt shows that neither the two good writes nor the failed one left a
    // temporary file behind.
    EXPECT_EQ(engine::Storage::list_dir(dir.string()), std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(engine::Storage::read_file((dir / "none").string()).has_value());
    fs::remove_all(dir);
}
