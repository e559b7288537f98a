// Text: the font covers Latin and Cyrillic, lines wrap at spaces, align, and reveal character by character.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/translations.hpp"
#include "engine/draw/font.hpp"
#include "engine/draw/text_layout.hpp"
#include "engine/draw/utf8.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_source.hpp"
#include "support/case_names.hpp"
#include "support/draw_fixture.hpp"

using namespace engine;
using draw_test::HeadlessTree;

namespace {

std::shared_ptr<Font> font(int size = 32) {
    return Font::get(k_default_font, size);
}

// Rebuilds a line as UTF-8 from its placed characters. A line holds the indexes from first up to
// but not including end, and spaces at its end are part of that range.
std::string line_text(TextLayout& l, int line) {
    std::string out;
    const auto& ln = l.lines()[line];
    for (int k = ln.first; k < ln.end; ++k) utf8_append(out, l.placed()[k].cp);
    return out;
}

TEST(Font, CoversLatinAndCyrillic) {
    auto f = font();
    ASSERT_TRUE(f->ok());
    // Ё and ё lie outside the unbroken run from А to я, so a font range taken from that run alone
    // would miss them.
    for (char32_t c : {U'A', U'z', U'Ж', U'я', U'Ё', U'ё', U'—'})
        EXPECT_TRUE(f->has_glyph(c)) << static_cast<int>(c);
    const Font::Glyph& zhe = f->glyph(U'Ж');
    EXPECT_GE(zhe.page, 0);
    EXPECT_GT(zhe.source.size.x, 10.0f) << "a real picture was put in the atlas";
    EXPECT_GT(zhe.advance, 10.0f);
    EXPECT_GT(f->string_size("Привет").x, f->string_size("При").x);
}

TEST(Font, GlyphsAreMadeOnceAndShareOnePage) {
    auto f = font(40);
    const Font::Glyph& first = f->glyph(U'Q');
    const Font::Glyph& again = f->glyph(U'Q');
    // The addresses are compared, not the contents, so the second request must return the stored
    // glyph itself.
    EXPECT_EQ(&first, &again);
    // This adds the 32 small letters from а to я, which have to fit on the same page as the Q.
    for (char32_t c = U'а'; c <= U'я'; ++c) f->glyph(c);
    EXPECT_EQ(f->page_count(), 1);
}

TEST(Font, GlyphsThatOverflowAPageGoOnTheNextWithoutOverlapping) {
    // A small font's pages are small, so a thousand outlined letters spill onto more pages.
    auto f = Font::get(k_default_font, 10, 1);
    // Only characters the font really has are kept, since the checks below expect each one to have
    // a place of its own on a page.
    std::vector<char32_t> chars;
    for (auto [first, last] : {std::pair{U'!', U'~'}, std::pair{U'\u00c0', U'\u024f'},
                               std::pair{U'\u0391', U'\u03c9'}, std::pair{U'\u0400', U'\u04ff'}})
        for (char32_t c = first; c <= last; ++c)
            if (f->has_glyph(c)) chars.push_back(c);
    // All glyphs are made before any is checked, so the loop below sees the finished pages, and
    // its own calls only look glyphs up.
    for (char32_t c : chars) f->glyph(c);
    ASSERT_GT(f->page_count(), 1);
    for (size_t i = 0; i < chars.size(); ++i) {
        const Font::Glyph& g = f->glyph(chars[i]);
        ASSERT_GE(g.page, 0) << static_cast<int>(chars[i]);
        const Vec2 page = f->page(g.page).get_size();
        EXPECT_GE(g.source.position.x, 0.0f);
        EXPECT_GE(g.source.position.y, 0.0f);
        EXPECT_LE(g.source.end().x, page.x) << static_cast<int>(chars[i]);
        EXPECT_LE(g.source.end().y, page.y) << static_cast<int>(chars[i]);
        // Each pair is compared once. Glyphs on different pages may have the same coordinates, so
        // only those on one page can collide.
        for (size_t k = 0; k < i; ++k) {
            const Font::Glyph& other = f->glyph(chars[k]);
            if (other.page != g.page) continue;
            EXPECT_FALSE(other.source.intersects(g.source))
                << static_cast<int>(chars[k]) << " and " << static_cast<int>(chars[i]);
        }
    }
}

TEST(TextLayout, WrapsAtSpacesAndBreaksOverlongWords) {
    TextLayout l;
    l.set_font(font());
    float word = font()->string_size("width").x;
    l.set_text("width width width");
    // A width of 2.2 words has room for two words and the space between them, but not for a third.
    l.set_width(word * 2.2f, true);
    ASSERT_EQ(l.line_count(), 2);
    EXPECT_EQ(line_text(l, 0), "width width ");
    EXPECT_EQ(line_text(l, 1), "width");
    EXPECT_NEAR(l.lines()[0].width, font()->string_size("width width").x, 1.0f)
        << "the trailing space is not counted";

    // Twenty Cyrillic letters without a space take 40 bytes in UTF-8, so the count below also
    // shows that characters are counted and not bytes.
    l.set_text("Съешьжеещёэтихмягких");
    l.set_width(word, true);
    EXPECT_GT(l.line_count(), 2) << "a word longer than the line is cut";
    EXPECT_EQ(l.char_count(), 20);

    // Three line breaks make four lines, one of them empty, and the letters add up to 3 + 3 + 0 +
    // 4 = 10.
    l.set_text("one\ntwo\n\nfour");
    l.set_width(0.0f, false);
    EXPECT_EQ(l.line_count(), 4);
    EXPECT_EQ(l.char_count(), 10) << "line breaks are not characters";
}

struct AlignCase {
    HAlign align;
    float expected_left;  // as a share of the free room
};

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, LinesSitInTheBox) {
    TextLayout l;
    l.set_font(font());
    l.set_text("short\na much longer line");
    // The box is far wider than either line, so only the line break splits the text and there is
    // free room to share out.
    l.set_width(800.0f, true);
    l.set_align(GetParam().align);
    float w = l.lines()[0].width;
    // If the first line were 100 wide, 700 would be free: the line would start at 0, 350 or 700
    // for left, centre and right.
    EXPECT_NEAR(l.lines()[0].left, (800.0f - w) * GetParam().expected_left, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Alignment,
                         ::testing::Values(AlignCase{HAlign::Left, 0.0f}, AlignCase{HAlign::Center, 0.5f},
                                           AlignCase{HAlign::Right, 1.0f}),
                         testsupport::CaseName{});

TEST(TextSource, KnownKeysTranslateOthersStayAsTheyAre) {
    Translations::get().load_po_text("ru", "msgid \"gui_hello\"\nmsgstr \"Привет\"\n");
    // The translations are shared by the whole program, so the old locale is kept as a copy and
    // put back at the end. The checks between are EXPECTs, which do not return early, so the last
    // line is reached even when one fails.
    std::string old = Translations::get().locale();
    Translations::get().set_locale("ru");
    EXPECT_EQ(shown_text("gui_hello"), "Привет");
    EXPECT_EQ(shown_text("1234"), "1234");
    // The distance between small and capital letters varies: л is 0x20 above Л, but ё is 0x50
    // above Ё. One fixed offset would not do.
    EXPECT_EQ(to_upper_utf8("ёлка Tree"), "ЁЛКА TREE");
    Translations::get().set_locale(old);
}

class LabelDrawing : public HeadlessTree {};

TEST_F(LabelDrawing, PartialRevealDrawsOnlyTheFirstCharacters) {
    open_frame(400, 100);
    auto* label = static_cast<Label*>(tree.root()->add_child(std::make_unique<Label>("L")));
    label->set_text("MMMMMMMMMM");
    label->add_font_override(40);
    label->set_position({0, 0});
    // Counts the bright pixels in the columns from x0 up to but not including x1, in the top 60
    // rows.
    auto inked = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 60; ++y) n += pixel(x, y).r > 128 ? 1 : 0;
        return n;
    };
    // Five of the ten equal letters mark the border between the shown and the hidden half. The
    // checks keep 4 pixels away from it, so soft glyph edges do not count for the wrong side.
    float half = font(40)->string_size("MMMMM").x;
    label->set_percent_visible(0.5f);
    draw();
    EXPECT_GT(inked(0, static_cast<int>(half) - 4), 100);
    EXPECT_EQ(inked(static_cast<int>(half) + 4, 400), 0);
    // Here -1 means that every character is shown, and the share must then read back as 1.
    label->set_visible_characters(-1);
    draw();
    EXPECT_GT(inked(static_cast<int>(half) + 4, 400), 100);
    EXPECT_FLOAT_EQ(label->get_percent_visible(), 1.0f);
    // Zero must hide everything and not be taken for "no limit".
    label->set_percent_visible(0.0f);
    draw();
    EXPECT_EQ(inked(0, 400), 0);
}

TEST_F(LabelDrawing, OutlineSurroundsTheGlyphsEvenly) {
    open_frame(200, 100);
    auto* label = static_cast<Label*>(tree.root()->add_child(std::make_unique<Label>("L")));
    label->set_text("H");
    label->add_font_override(60);
    label->outline_size = 4;
    // White and red both have a strong red channel, but only white has a strong green one, so the
    // two channels tell the fill from the outline.
    label->add_color_override("font_color", {1, 1, 1});
    label->add_color_override("font_outline_color", {1, 0, 0});
    label->set_position({50, 10});
    draw();
    // Bounds of the white ink and of everything inked (white or red).
    int wx0 = 999, wx1 = -1, wy0 = 999, wy1 = -1, ax0 = 999, ax1 = -1, ay0 = 999, ay1 = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            draw_test::Pixel p = pixel(x, y);
            if (p.r > 200 && p.g > 200)
                wx0 = std::min(wx0, x), wx1 = std::max(wx1, x), wy0 = std::min(wy0, y),
                wy1 = std::max(wy1, y);
            if (p.r > 200)
                ax0 = std::min(ax0, x), ax1 = std::max(ax1, x), ay0 = std::min(ay0, y),
                ay1 = std::max(ay1, y);
        }
    // Without any white ink the starting values would remain and the differences below would mean
    // nothing.
    ASSERT_GT(wx1, wx0);
    // These are the outline's widths on the left, right, top and bottom. One pixel either way
    // around the requested 4 is left for soft edges.
    for (int grow : {wx0 - ax0, ax1 - wx1, wy0 - ay0, ay1 - wy1}) {
        EXPECT_GE(grow, 3);
        EXPECT_LE(grow, 5);
    }
}

TEST_F(LabelDrawing, ShrinkToFitKeepsAWideWordInsideItsBoxAboutTheCentre) {
    open_frame(400, 100);
    auto* label = static_cast<Label*>(tree.root()->add_child(std::make_unique<Label>("L")));
    label->set_text("WWWWWWWW");
    label->add_font_override(40);
    label->add_color_override("font_color", {1, 1, 1});
    label->align = HAlign::Center;
    label->valign = VAlign::Center;
    // The box spans x from 150 to 250, so its centre is at 200, where the shrunk word is expected.
    label->set_rect({{150, 20}, {100, 60}});
    // Finds the first and last column with bright ink. With no ink at all it returns 999 and -1,
    // which the checks on the span or the box would reject.
    auto ink_span = [&] {
        int x0 = 999, x1 = -1;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 400; ++x)
                if (pixel(x, y).r > 128) x0 = std::min(x0, x), x1 = std::max(x1, x);
        return std::pair{x0, x1};
    };
    draw();
    auto [wide0, wide1] = ink_span();
    EXPECT_GT(wide1 - wide0, 110) << "without the option the word spills over its box";
    EXPECT_FLOAT_EQ(label->get_fit_scale(), 1.0f);
    label->shrink_to_fit = true;
    // The scale is read before the next draw, so it has to follow the option at once.
    EXPECT_LT(label->get_fit_scale(), 1.0f);
    draw();
    auto [fit0, fit1] = ink_span();
    // One pixel on each side of the box is allowed for soft glyph edges.
    EXPECT_GE(fit0, 149);
    EXPECT_LE(fit1, 251);
    EXPECT_NEAR((fit0 + fit1) * 0.5, 200.0, 3.0);
    // The scale must be worked out again for the new text, and a short word must not be enlarged
    // to fill the box.
    label->set_text("W");
    EXPECT_FLOAT_EQ(label->get_fit_scale(), 1.0f) << "a word that fits keeps its size";
}

// A shrunk text keeps the edge it is aligned to and stays inside its box, and the label reports where it
// drew it.
class ShrunkLabel : public LabelDrawing, public ::testing::WithParamInterface<HAlign> {};

TEST_P(ShrunkLabel, StaysInsideItsBoxAtItsAlignedEdge) {
    open_frame(400, 100);
    auto* label = static_cast<Label*>(tree.root()->add_child(std::make_unique<Label>("L")));
    label->set_text("WWWWWWWW");
    label->add_font_override(40);
    label->add_color_override("font_color", {1, 1, 1});
    label->align = GetParam();
    label->valign = VAlign::Center;
    label->shrink_to_fit = true;
    label->set_rect({{150, 20}, {100, 60}});
    draw();
    int x0 = 999, x1 = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 400; ++x)
            if (pixel(x, y).r > 128) x0 = std::min(x0, x), x1 = std::max(x1, x);
    EXPECT_GE(x0, 149);
    EXPECT_LE(x1, 251);
    // Only the aligned side is checked closely, with a few pixels for the blank margin a glyph has
    // of its own. Centred text has no such side and only has to stay in the box.
    if (GetParam() == HAlign::Left) {
        EXPECT_LE(x0, 153);
    }
    if (GetParam() == HAlign::Right) {
        EXPECT_GE(x1, 246);
    }
    // The reported rectangle is relative to the label, so the label's left edge at 150 is added
    // before comparing it with the ink in the frame.
    const Rect2 text = label->get_text_rect();
    EXPECT_NEAR(150.0f + text.position.x, static_cast<float>(x0), 3.0f);
    EXPECT_NEAR(150.0f + text.end().x, static_cast<float>(x1), 3.0f);
    EXPECT_LE(text.end().x, 100.5f);
}

INSTANTIATE_TEST_SUITE_P(Aligns, ShrunkLabel, ::testing::Values(HAlign::Left, HAlign::Center, HAlign::Right));

// No frame is opened here, as the test reads only sizes and never draws.
TEST_F(LabelDrawing, MinimumSizeFollowsTheTextAndWrapping) {
    auto* label = static_cast<Label*>(tree.root()->add_child(std::make_unique<Label>("L")));
    label->set_text("alpha beta gamma delta");
    // No size was set, so the label must have grown to hold its text on one line.
    Vec2 one_line = label->get_size();
    EXPECT_GT(one_line.x, 200.0f);
    label->autowrap = true;
    // The height asked for is 0, so the height checked below has to come from the wrapped lines.
    // At 0.4 of the full width the text needs at least three of them.
    label->set_size({one_line.x * 0.4f, 0.0f});
    EXPECT_GE(label->get_line_count(), 3);
    EXPECT_NEAR(label->get_size().y, label->get_line_count() * label->get_line_height(), 1.0f);
}

}  // namespace
