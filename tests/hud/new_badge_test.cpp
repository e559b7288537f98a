// The end panel's new-record badge: its word stays on the star burst in every language, drawn smaller where
// it is longer.

#include <string>

#include "engine/core/translations.hpp"
#include "engine/draw/font.hpp"
#include "engine/ui/label.hpp"
#include "gui_test_support.hpp"
#include "support/case_names.hpp"

namespace {

struct LanguageCase {
    const char* name;
};

class NewBadge : public guitest::GuiTree, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(NewBadge, WordFitsTheBurstsMiddle) {
    const std::string lang = GetParam().name;
    auto& texts = engine::Translations::get();
    texts.load_po_file(lang, std::string(QUORVEL_SOURCE_DIR) + "/assets/i18n/gui." + lang + ".po");
    texts.set_locale(lang);
    open_run();
    auto* word = part<engine::Label>("NewText");
    auto* badge = part<engine::Control>("NewBadge");
    ASSERT_NE(word, nullptr);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(word->get_shown_text(), "gui_new") << "no translation for " << lang;
    const float natural = word->get_font()->string_size(word->get_shown_text()).x;
    const float drawn = natural * word->get_fit_scale();
    EXPECT_LE(drawn, word->get_size().x + 0.5f) << word->get_shown_text();
    // The word's box lies on the burst, away from its points.
    const engine::Rect2 box = word->get_rect();
    const engine::Vec2 burst = badge->get_size();
    EXPECT_GE(box.position.x, burst.x * 0.1f);
    EXPECT_LE(box.end().x, burst.x * 0.9f);
    // Shrinking keeps a readable size.
    EXPECT_GE(word->get_fit_scale(), 0.6f) << word->get_shown_text();
}

INSTANTIATE_TEST_SUITE_P(Languages, NewBadge, ::testing::Values(LanguageCase{"en"}, LanguageCase{"ru"}),
                         testsupport::CaseName{});

}  // namespace
