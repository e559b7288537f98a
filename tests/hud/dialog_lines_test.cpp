// The dialogs' lines: who speaks each key, how long a line takes to appear, and that every text exists in
// both languages, differs between them and is never shared by two lines.

#include <set>
#include <string>
#include <vector>

#include "dialog_test_support.hpp"

namespace {

using quorvel::DialogSystem;

// Checks what the dialogs are made of: the key lists, the speaker found for each key, the reveal
// time by length, the translations and the room each text takes on the panel. The run opens
// without the Van, which nothing here needs. Tests switch the locale on the shared Translations
// object and may leave it in Russian, because the fixture reloads the texts and returns to English
// for each test.
class DialogLines : public dialogtest::DialogTree {
  protected:
    void SetUp() override { open_run(false); }

    /// Every key the dialog shows: its lines and the speakers' names.
    std::vector<std::string> all_keys() const {
        // A copy, so the appends below leave the dialog's own list alone.
        std::vector<std::string> keys = dialog->v_lines;
        keys.insert(keys.end(), dialog->velantro_lines.begin(), dialog->velantro_lines.end());
        keys.insert(keys.end(), dialog->s_lines.begin(), dialog->s_lines.end());
        for (const char* name : {"d_van_name", "d_velantro_name", "d_slaves_name"}) keys.push_back(name);
        return keys;
    }
};

// Repeats a whole string, since a Cyrillic letter takes two bytes and cannot be repeated as a
// single char.
std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(DialogRevealTime, GrowsInWholeStepsOfSeventyCharactersWithinItsBounds) {
    struct Case {
        std::string text;
        double seconds;
    };
    // The lengths sit on both sides of each step. Counted in whole seventies, 69 is 0, 70 and 139
    // are 1, and 140 is 2; 600 is 8 and still gives 1.25, the upper bound.
    const std::vector<Case> cases = {
        {"", 0.33},
        {repeat("a", 69), 0.33},
        {repeat("a", 70), 1.0},
        {repeat("a", 139), 1.0},
        {repeat("a", 140), 1.25},
        {repeat("a", 600), 1.25},
        // Letters, not bytes: 69 Cyrillic letters are 138 bytes and still a short line.
        {repeat("ж", 69), 0.33},
        {repeat("ж", 70), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DialogSystem::reveal_time(c.text), c.seconds) << c.text.size() << " bytes";
}

TEST_F(DialogLines, EachKeyNamesItsSpeaker) {
    struct Case {
        const char* key;
        const char* speaker;
    };
    // For the Van and Velantro, the last valid index is paired with the one after it, which has no
    // speaker and gives an empty string. A name key is not a line either.
    const std::vector<Case> cases = {
        {"d_v_0", DialogSystem::k_van},
        {"d_v_24", DialogSystem::k_van},
        {"d_velantro_0", DialogSystem::k_velantro},
        {"d_velantro_11", DialogSystem::k_velantro},
        {"d_s_0", DialogSystem::k_slaves},
        {"d_v_25", ""},
        {"d_velantro_12", ""},
        {"d_van_name", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(dialog->speaker_of(c.key), c.speaker) << c.key;
}

TEST_F(DialogLines, TheDialogsHaveTheirLengthsAndEndOnTheVansSide) {
    // Asserted, because back() on an empty list is undefined.
    ASSERT_EQ(dialog->dialogs.at("first_dialog").size(), 33u);
    ASSERT_EQ(dialog->dialogs.at("second_dialog").size(), 5u);
    EXPECT_EQ(dialog->dialogs.at("first_dialog").back(), "d_v_20");
    EXPECT_EQ(dialog->dialogs.at("second_dialog").back(), "d_s_0");
    // Every line of both lists is spoken exactly once over the two dialogs.
    std::multiset<std::string> spoken;
    // A multiset keeps duplicates, so a key listed twice counts as 2.
    for (const auto& [name, keys] : dialog->dialogs) spoken.insert(keys.begin(), keys.end());
    for (const auto& key : all_keys()) {
        if (key.find("_name") != std::string::npos) continue;
        EXPECT_EQ(spoken.count(key), 1u) << key;
    }
}

TEST_F(DialogLines, EveryTextIsTranslatedAndNoTwoLinesShareOne) {
    auto& texts = engine::Translations::get();
    for (const char* locale : {"en", "ru"}) {
        SCOPED_TRACE(locale);
        const auto known = texts.keys(locale);
        // Fresh for each locale, so repeats are looked for within one language.
        std::set<std::string> seen;
        texts.set_locale(locale);
        for (const auto& key : all_keys()) {
            ASSERT_TRUE(known.count(key)) << key;
            const std::string text = texts.tr(key);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_TRUE(seen.insert(text).second) << key << " repeats another line: " << text;
        }
    }
    for (const auto& key : all_keys()) {
        texts.set_locale("en");
        const std::string english = texts.tr(key);
        texts.set_locale("ru");
        EXPECT_NE(english, texts.tr(key)) << key;
    }
}

TEST_F(DialogLines, LinesAreReadInTheLanguageOfTheDialogsStart) {
    engine::Translations::get().set_locale("ru");
    dialog->start_dialog("second_dialog");
    ASSERT_TRUE(settle());
    EXPECT_EQ(line_text(), engine::tr("d_v_21"));
    EXPECT_EQ(name_text(), "Фургон");
    // The second line comes up while the locale is English. Switching back to Russian afterwards
    // only fetches the expected text.
    engine::Translations::get().set_locale("en");
    tap_next();
    ASSERT_TRUE(settle());
    engine::Translations::get().set_locale("ru");
    EXPECT_EQ(line_text(), engine::tr("d_v_22")) << "the texts were taken in Russian when the dialog began";
}

}  // namespace

namespace {

TEST_F(DialogLines, EveryLineFitsThePanelInBothLanguages) {
    engine::Label* line = dialog->get_line();
    const float room = line->get_size().y;
    // A zero line height would make every text seem to fit.
    ASSERT_GT(line->get_line_height(), 0.0f);
    auto& texts = engine::Translations::get();
    for (const char* locale : {"en", "ru"}) {
        texts.set_locale(locale);
        for (const auto& [name, keys] : dialog->dialogs)
            for (const auto& key : keys) {
                line->set_text(texts.tr(key));
                EXPECT_LE(static_cast<float>(line->get_line_count()) * line->get_line_height(), room)
                    << locale << " " << key << " takes " << line->get_line_count() << " lines";
            }
    }
}

}  // namespace
