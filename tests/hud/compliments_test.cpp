// The remarks area: which texts each type draws, the limit of four, the quarters, the life of a remark and of
// the flex-effect banner, and remarks after the player's death.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/draw/canvas_layer.hpp"
#include "hud/compliment_label.hpp"
#include "hud/compliments_system.hpp"
#include "remarks_test_support.hpp"
#include "scenes/compliments_builder.hpp"

namespace {

using quorvel::ComplimentLabel;
using quorvel::ComplimentsSystem;
using Phase = ComplimentLabel::Phase;

// Builds a remarks area in a headless tree and gives access to its live remarks. A test calls
// `make`, steps once, then asks for remarks and lets time run.
class Compliments : public remarkstest::RemarksTree {
  protected:
    // The layer takes ownership of the built area, and `area` keeps a plain pointer to it for the
    // test.
    ComplimentsSystem* make(const ComplimentsLayout& layout = {}) {
        auto* layer = tree.root()->make_child<engine::CanvasLayer>("ComplimentsLayer");
        area = layer->add(build_compliments(layout));
        return area;
    }
    // Live remarks include the banner and those already on their way out. This number can
    // therefore differ from `compliments_q`, which leaves both out.
    std::vector<ComplimentLabel*> remarks() const { return area->live_remarks(); }
    /// The remark made by the last request, or null.
    ComplimentLabel* newest() const {
        // The list is in the order of the requests, so the last one is the newest. If the latest
        // request was refused, this is still an older remark.
        auto all = remarks();
        return all.empty() ? nullptr : all.back();
    }

    ComplimentsSystem* area = nullptr;
};

// Checks a key list by its ends and its length, which is enough to catch a list that was cut
// short, extended or swapped for another.
struct TypeCase {
    std::string type;
    std::string first_key;
    std::string last_key;
    size_t count;
};

TEST_F(Compliments, EveryTypeDrawsFromItsKeysInBothLanguages) {
    // Several types share a list: four of the dodges use the same eight keys, and bombs and
    // rockets destroyed during the flex effect use the same five.
    const std::vector<TypeCase> cases = {
        {"bomb_dodge", "comp_dodge_1", "comp_dodge_8", 8},
        {"rocket_dodge", "comp_dodge_1", "comp_dodge_8", 8},
        {"laser_dodge", "comp_dodge_1", "comp_dodge_8", 8},
        {"van_underpants_dodge", "comp_dodge_1", "comp_dodge_8", 8},
        {"van_dodge", "comp_van_dodge_1", "comp_van_dodge_4", 4},
        {"almost_dead", "comp_almost_dead_1", "comp_almost_dead_4", 4},
        {"100_points", "comp_100_points_1", "comp_100_points_4", 4},
        {"event_survived", "comp_event_survived_1", "comp_event_survived_6", 6},
        {"flex_effect", "comp_flex_effect", "comp_flex_effect", 1},
        {"death", "comp_death_1", "comp_death_9", 9},
        {"bomb_destroyed_in_flex_effect", "comp_bomb_flex_1", "comp_bomb_flex_5", 5},
        {"rocket_destroyed_in_flex_effect", "comp_bomb_flex_1", "comp_bomb_flex_5", 5},
        {"comp_low_flex", "comp_low_flex_1", "comp_low_flex_5", 5},
        {"charged_catch", "comp_charged_catch1", "comp_charged_catch7", 7},
    };
    auto& translations = engine::Translations::get();
    const auto en = translations.keys("en");
    const auto ru = translations.keys("ru");
    for (const auto& c : cases) {
        const auto& keys = ComplimentsSystem::keys_for(c.type);
        // Stops the test on a wrong count, since `front` and `back` must not be called on an empty
        // list.
        ASSERT_EQ(keys.size(), c.count) << c.type;
        EXPECT_EQ(keys.front(), c.first_key) << c.type;
        EXPECT_EQ(keys.back(), c.last_key) << c.type;
        for (const auto& key : keys) {
            EXPECT_TRUE(en.count(key)) << key << " has no English text";
            EXPECT_TRUE(ru.count(key)) << key << " has no Russian text";
            // A missing text has been reported just above, so the comparison is made only when
            // both languages have one.
            if (en.count(key) && ru.count(key)) {
                translations.set_locale("en");
                const std::string english = translations.tr(key);
                translations.set_locale("ru");
                // Equal texts would mean that one language was copied into the other and left
                // untranslated.
                EXPECT_NE(english, translations.tr(key)) << key << " is not translated";
            }
        }
    }
    // The translations are shared by the whole process, so the locale is put back for the checks
    // that follow.
    translations.set_locale("en");
    // An unknown type gives an empty list and not an error; `show_compliment` is tested with the
    // same name further down.
    EXPECT_TRUE(ComplimentsSystem::keys_for("pants_overdrive").empty());
}

TEST_F(Compliments, EveryRemarkFitsItsQuarterInBothLanguages) {
    // A remark wider than 0.3 of the screen has no room left in its quarter and spills into the next one.
    for (const char* locale : {"en", "ru"}) {
        engine::Translations::get().set_locale(locale);
        g->LANGUAGE = locale;
        auto* layer = tree.root()->make_child<engine::CanvasLayer>(std::string("Layer_") + locale);
        area = layer->add(build_compliments());
        step();
        // One type stands for each list of keys; the types left out share a list with one that is
        // here. The banner is measured on its own below, since it is not bound to a quarter.
        for (const char* type :
             {"bomb_dodge", "van_dodge", "almost_dead", "100_points", "event_survived", "death",
              "bomb_destroyed_in_flex_effect", "comp_low_flex", "charged_catch"}) {
            for (const auto& text : area->texts_for(type)) {
                auto* probe = area->get_node<ComplimentLabel>("ComplimentLabel");
                ASSERT_NE(probe, nullptr);
                // The size is cleared first so that the new text alone decides it; otherwise a
                // long text measured earlier could leave its size behind.
                probe->set_size({0.0f, 0.0f});
                // Adds a second line with four digits, so the height of two lines is measured and
                // a large award is allowed for.
                probe->set_text(ComplimentsSystem::compose(text, 1000));
                const engine::Vec2 size = probe->get_size();
                ASSERT_GT(size.x, 0.0f) << "no size; are the fonts built?";
                // The limits are 576 pixels across and 324 down.
                EXPECT_LE(size.x, 0.3f * 1920.0f) << locale << ": \"" << text << "\" is too wide";
                EXPECT_LE(size.y, 0.3f * 1080.0f) << locale << ": \"" << text << "\" is too tall";
            }
        }
        auto* banner = area->get_node<ComplimentLabel>("Label2");
        banner->set_size({0.0f, 0.0f});
        banner->set_text(area->texts_for("flex_effect").front());
        // The banner grows to 1.5 times its size about its centre and should stay on the screen.
        EXPECT_LE(banner->get_size().x * 1.5f, 1920.0f) << locale;
        // Removes this language's area before the next one is built. The step lets the queued
        // removal take place, and `area` is not used again until it has been replaced.
        layer->queue_free();
        step();
    }
}

TEST_F(Compliments, ARemarkShowsATextOfItsTypeInTheRunsLanguage) {
    // The language is set before the area is built, both in the run's state and in the
    // translations.
    g->LANGUAGE = "ru";
    engine::Translations::get().set_locale("ru");
    make();
    step();
    std::set<std::string> russian;
    // Collects the nine possible texts in Russian, as the test cannot know which of them will be
    // picked.
    for (const auto& key : ComplimentsSystem::keys_for("death")) russian.insert(engine::tr(key));
    area->show_compliment("death", 0);
    ASSERT_NE(newest(), nullptr);
    EXPECT_TRUE(russian.count(newest()->get_text())) << newest()->get_text();
    EXPECT_EQ(area->texts_for("death").size(), 9u);
}

TEST_F(Compliments, PointsMakeASecondLine) {
    struct Case {
        int points;
        std::string suffix;
    };
    // Only a positive number adds a line: 5 gives "+ 5" below the text, while 0 and -3 leave the
    // text alone.
    const std::vector<Case> cases = {{0, ""}, {5, "\n+ 5"}, {120, "\n+ 120"}, {-3, ""}};
    make();
    step();
    const auto& texts = area->texts_for("charged_catch");
    for (const auto& c : cases) {
        area->show_compliment("charged_catch", c.points);
        ComplimentLabel* r = newest();
        ASSERT_NE(r, nullptr);
        const std::string& text = r->get_text();
        // Any text of the type is accepted, but it must be followed by exactly the expected
        // ending, so a stray line for 0 or -3 would fail.
        const bool matches = std::any_of(texts.begin(), texts.end(),
                                         [&](const std::string& t) { return text == t + c.suffix; });
        EXPECT_TRUE(matches) << "points " << c.points << " gave \"" << text << "\"";
        // Let it leave so the next case has room.
        run_for(3.0);
    }
}

TEST_F(Compliments, AFifthRemarkIsDroppedButTheBannerAlwaysShows) {
    make();
    step();
    // Four requests without a step between them fill the limit at once; places are counted when a
    // remark is asked for and not when it is first drawn.
    for (int i = 0; i < 4; ++i) area->show_compliment("bomb_dodge", 5);
    EXPECT_EQ(area->compliments_q, 4);
    EXPECT_EQ(remarks().size(), 4u);
    // Requests over the limit are dropped and not queued. A death remark gets no special treatment
    // here.
    area->show_compliment("rocket_dodge", 5);
    area->show_compliment("death", 0);
    EXPECT_EQ(remarks().size(), 4u);
    EXPECT_EQ(area->compliments_q, 4);

    // The banner is made although the limit is reached, so five labels live while the count stays
    // at four.
    area->show_compliment("flex_effect", 0);
    EXPECT_EQ(remarks().size(), 5u);
    EXPECT_EQ(area->compliments_q, 4) << "the banner does not count";

    // Once the four have risen, held and started to leave, there is room again.
    run_for(0.25 + 2.0 + 0.1);
    // A place is given back when leaving begins, at 0.25 + 2.0 = 2.25 s, so a new remark can be
    // made while the old four are still fading.
    EXPECT_EQ(area->compliments_q, 0);
    area->show_compliment("bomb_dodge", 0);
    EXPECT_EQ(area->compliments_q, 1);
}

TEST_F(Compliments, FourRemarksTakeTheFourQuarters) {
    make();
    step();
    const float w = 1920.0f, h = 1080.0f;
    // Repeating the round shows that the anchors are handed back properly and that the next four
    // remarks again spread over all the quarters.
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 4; ++i) area->show_compliment("event_survived", 50);
        std::set<int> quarters;
        for (ComplimentLabel* r : remarks()) {
            const engine::Vec2 p = r->get_position();
            const engine::Vec2 s = r->get_size();
            ASSERT_GT(s.x, 0.0f) << "the remark has no size; are the fonts built?";
            // Each quarter's box, for a remark of this size: x in [0.1 W, 0.4 W - w] or [0.6 W, 0.8 W - w].
            const bool left = p.x >= 0.1f * w - 0.5f && p.x <= 0.4f * w - s.x + 0.5f;
            // For a remark 300 pixels wide, the left box allows x from 192 to 468 and the right
            // one from 1152 to 1236. Half a pixel of slack absorbs rounding.
            const bool right = p.x >= 0.6f * w - 0.5f && p.x <= 0.8f * w - s.x + 0.5f;
            const bool top = p.y >= 0.1f * h - 0.5f && p.y <= 0.4f * h - s.y + 0.5f;
            const bool bottom = p.y >= 0.6f * h - 0.5f && p.y <= 0.8f * h - s.y + 0.5f;
            EXPECT_TRUE((left || right) && (top || bottom)) << "remark at " << p.x << ", " << p.y;
            // Numbers the quarters 0 to 3: right adds 1 and bottom adds 2. Four remarks give four
            // different numbers only if no quarter is used twice.
            quarters.insert((right ? 1 : 0) + (bottom ? 2 : 0));
        }
        EXPECT_EQ(quarters.size(), 4u) << "two remarks share a quarter";
        // Each anchor is either in `pos_types`, when free, or in `used_poses`, when taken. Four
        // remarks empty the first list, and once they have gone it is full again.
        EXPECT_TRUE(area->pos_types.empty());
        run_for(3.0);
        EXPECT_EQ(area->pos_types.size(), 4u);
        EXPECT_TRUE(area->used_poses.empty());
    }
}

TEST_F(Compliments, AnchorsComeBackOldestFirst) {
    make();
    step();
    area->show_compliment("bomb_dodge", 0);
    // The gap sets the first remark apart from the next two, so that it starts to leave half a
    // second before them.
    run_for(0.5);
    area->show_compliment("bomb_dodge", 0);
    area->show_compliment("bomb_dodge", 0);
    ASSERT_EQ(area->used_poses.size(), 3u);
    // A copy, because the area changes its own list as the remarks leave.
    const std::vector<engine::Vec2> taken = area->used_poses;
    const engine::Vec2 still_free = area->pos_types.front();

    // The first remark starts to leave 2.25 s after it was asked for; its anchor is the oldest.
    run_for(2.25 - 0.5 + 0.05);
    // At 2.3 s only the first remark has begun to leave; the other two do so at 2.75 s.
    ASSERT_EQ(area->used_poses.size(), 2u);
    ASSERT_EQ(area->pos_types.size(), 2u);
    // A returned anchor joins the back of the free list, behind the one that was never used, so it
    // is the last to be taken again.
    EXPECT_EQ(area->pos_types.back(), taken[0]);
    EXPECT_EQ(area->pos_types.front(), still_free);
    EXPECT_EQ(area->used_poses.front(), taken[1]);
}

// Follows one remark through its life: it rises for 0.25 s, holds for 2 s, then shrinks and fades
// out in about a quarter of a second.
TEST_F(Compliments, ARemarkRisesHoldsAndLeaves) {
    make();
    step();
    area->show_compliment("almost_dead", 10);
    ComplimentLabel* r = newest();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->is_visible());
    // The scale it will rest at is drawn once for both axes, from 0.85 to 1.15, and can be read
    // before the rise has started.
    const engine::Vec2 settled = r->settled_scale();
    EXPECT_GE(settled.x, 0.85f);
    EXPECT_LE(settled.x, 1.15f);
    EXPECT_EQ(settled.x, settled.y);
    // The pivot is the middle of the label, so scaling and tilting leave its centre in place. It
    // must be worked out after the text has set the size.
    EXPECT_NEAR(r->rect_pivot_offset.x, r->get_size().x * 0.5f, 1e-3);
    EXPECT_NEAR(r->rect_pivot_offset.y, r->get_size().y * 0.5f, 1e-3);

    step();
    // The bound is 2.5 and not 3 because the first step has already shrunk the remark a little.
    EXPECT_GT(r->rect_scale.x, settled.x * 2.5f) << "it starts at three times its size";
    EXPECT_LT(r->modulate.a, 0.1f);

    // Just past the end of the rise, so scale and opacity must have reached their resting values
    // exactly and not merely come close.
    run_for(0.3);
    EXPECT_EQ(r->phase(), Phase::Holding);
    EXPECT_NEAR(r->modulate.a, 0.7f, 1e-4);
    EXPECT_NEAR(r->rect_scale.x, settled.x, 1e-4);
    const float tilt = r->rect_rotation;
    EXPECT_GE(tilt, -20.0f);
    EXPECT_LE(tilt, 20.0f);

    // About 2.1 s into its life, shortly before the hold ends; the next 0.2 s carry it past 2.25
    // s.
    run_for(1.8);
    EXPECT_EQ(r->phase(), Phase::Holding);
    EXPECT_EQ(area->compliments_q, 1);
    run_for(0.2);
    EXPECT_EQ(r->phase(), Phase::Hiding);
    EXPECT_EQ(area->compliments_q, 0) << "the count falls when the remark starts to leave";

    // Most of the way out: still alive, nearly transparent, shrunk and tilted on towards the end of its
    // range.
    run_for(0.15);
    ASSERT_EQ(remarks().size(), 1u);
    // It goes on turning the way it already leans: a tilt of 7 degrees ends near 20, one of -7
    // near -20. A tilt of exactly 0 has no side, so that case is not judged.
    const float end_tilt = tilt > 0 ? 20.0f : tilt < 0 ? -20.0f : r->rect_rotation;
    EXPECT_NEAR(r->rect_rotation, end_tilt, 3.0f);
    EXPECT_LT(r->modulate.a, 0.15f);
    EXPECT_LT(r->rect_scale.x, settled.x * 0.45f);
    run_for(0.1);
    EXPECT_TRUE(remarks().empty());
}

TEST_F(Compliments, ADeathRemarkSettlesAQuarterLarger) {
    make();
    step();
    area->show_compliment("death", 0);
    ComplimentLabel* r = newest();
    ASSERT_NE(r, nullptr);
    // Read before the first step, while the label still has the scale drawn for it; the rise then
    // starts from three times the size.
    const float drawn = r->rect_scale.x;
    run_for(0.5);
    // A drawn scale of 1.0 rests at 1.25, and the largest, 1.15, at 1.4375. Half a second is well
    // into the hold, so the value is stable.
    EXPECT_NEAR(r->rect_scale.x, drawn * 1.25f, 1e-4);
    EXPECT_NEAR(r->rect_scale.y, drawn * 1.25f, 1e-4);
}

TEST_F(Compliments, TheFlexBannerCrossesTheScreenAndIsGoneInASecond) {
    make();
    step();
    area->show_compliment("flex_effect", 0);
    ComplimentLabel* banner = newest();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->get_text(), engine::tr("comp_flex_effect"));
    // The banner's box is as wide as the screen and starts at its left edge, with its middle at
    // half the height, 540.
    EXPECT_FLOAT_EQ(banner->get_size().x, 1920.0f);
    EXPECT_FLOAT_EQ(banner->get_position().x, 0.0f);
    EXPECT_FLOAT_EQ(banner->get_position().y, 540.0f - banner->get_size().y / 2);
    EXPECT_TRUE(area->used_poses.empty()) << "the banner takes no anchor";
    EXPECT_EQ(area->compliments_q, 0);

    run_for(0.5);
    // Halfway through, the opacity is at 0.7 while the scale has covered half the way from 0.85 to
    // 1.5, which is 1.175.
    EXPECT_NEAR(banner->modulate.a, 0.7f, 0.03f);
    EXPECT_NEAR(banner->rect_scale.x, (0.85f + 1.5f) / 2, 0.03f);
    run_for(0.45);
    EXPECT_LT(banner->modulate.a, 0.1f);
    // At 0.95 s an even growth has reached about 1.47, so 0.05 is enough slack to accept it as
    // nearly full size.
    EXPECT_NEAR(banner->rect_scale.x, 1.5f, 0.05f);
    run_for(0.1);
    EXPECT_TRUE(remarks().empty());
}

// The request takes a place in the count before the player's death stops it. With no label to
// leave later, nothing gives that place back.
TEST_F(Compliments, ASurvivedEventAfterDeathShowsNothingAndKeepsItsPlace) {
    make();
    step();
    g->IS_PLAYER_DEAD = true;
    area->show_compliment("event_survived", 45);
    EXPECT_TRUE(remarks().empty());
    EXPECT_EQ(area->compliments_q, 1);
    // Longer than a whole life of a remark, so a place that was going to come back would have done
    // so by now.
    run_for(4.0);
    EXPECT_EQ(area->compliments_q, 1) << "that count is never given back";

    // Other remarks still show after death, within what is left of the limit.
    area->show_compliment("death", 0);
    EXPECT_EQ(remarks().size(), 1u);
    // Two places are taken at this point, one by the event and one by the death remark. Two of
    // these three requests fill the count to four and the third is refused.
    for (int i = 0; i < 3; ++i) area->show_compliment("event_survived", 45);
    EXPECT_EQ(area->compliments_q, 4);
    area->show_compliment("death", 0);
    // The limit is now full, so this request is dropped although a single remark is on the screen.
    EXPECT_EQ(remarks().size(), 1u);
}

TEST_F(Compliments, AnUnknownTypeMakesNothingAndTakesNoPlace) {
    make();
    step();
    area->show_compliment("pants_overdrive", 10);
    area->show_compliment("", 0);
    EXPECT_TRUE(remarks().empty());
    EXPECT_EQ(area->compliments_q, 0);
    // No anchor may be taken either, or later remarks would run short of quarters.
    EXPECT_EQ(area->pos_types.size(), 4u);
}

TEST_F(Compliments, HidingTheAreaHidesItsRemarksWhileTheyLive) {
    make();
    step();
    area->show_compliment("comp_low_flex", 0);
    ComplimentLabel* r = newest();
    ASSERT_NE(r, nullptr);
    area->hide();
    EXPECT_FALSE(r->is_visible_in_tree());
    // Longer than the 0.25 s rise, so the remark can be holding afterwards only if its time ran on
    // while it was hidden.
    run_for(0.5);
    area->show();
    EXPECT_TRUE(r->is_visible_in_tree());
    EXPECT_EQ(r->phase(), Phase::Holding) << "a hidden remark goes on with its life";
}

// In this mode the area asks for remarks of the layout's type by itself; the test makes no request
// at all.
TEST_F(Compliments, PreviewModeKeepsFourRemarksGoingInItsOwnSize) {
    ComplimentsLayout layout;
    layout.test_mode = true;
    layout.event_type = "van_dodge";
    auto* layer = tree.root()->make_child<engine::CanvasLayer>("ComplimentsLayer");
    auto built = build_compliments(layout);
    built->set_anchors_preset(engine::Control::LayoutPreset::TopLeft);
    // A size unlike the screen's shows that remarks are placed by the area: x must lie between 160
    // and 1280, and y between 90 and 720.
    built->set_size({1600.0f, 900.0f});
    area = layer->add(std::move(built));
    step();
    EXPECT_EQ(area->area_size(), (engine::Vec2{1600.0f, 900.0f}));
    EXPECT_EQ(remarks().size(), 4u);
    for (ComplimentLabel* r : remarks()) {
        EXPECT_GE(r->get_position().x, 1600.0f * 0.1f - 0.5f);
        EXPECT_LE(r->get_position().x, 1600.0f * 0.8f);
        EXPECT_GE(r->get_position().y, 900.0f * 0.1f - 0.5f);
        EXPECT_LE(r->get_position().y, 900.0f * 0.8f);
    }
    std::set<std::string> texts(area->texts_for("van_dodge").begin(), area->texts_for("van_dodge").end());
    for (int i = 0; i < 3; ++i) {
        // Each wait outlasts a full life, so the four remarks seen afterwards are replacements and
        // not the earlier ones.
        run_for(2.6);
        EXPECT_EQ(remarks().size(), 4u);
        for (ComplimentLabel* r : remarks()) EXPECT_TRUE(texts.count(r->get_text())) << r->get_text();
    }
}

// A gone remark is hidden and played again by a later one, looking as a new copy of its template would:
// many remarks over a run leave no pile of hidden ones behind, and a replayed one rises as the first did.
TEST_F(Compliments, GoneRemarksArePlayedAgainAsNew) {
    make();
    step();
    // Counted before any remark is made, so the children the area starts with do not enter into
    // the final check.
    const int children_at_start = area->get_child_count();
    // A death remark goes first because it rests at a larger scale, which would show in the next
    // play if it were carried over.
    area->show_compliment("death", 0);
    ComplimentLabel* first = newest();
    ASSERT_NE(first, nullptr);
    run_for(3.0);
    ASSERT_TRUE(remarks().empty());
    EXPECT_FALSE(first->is_visible());

    area->show_compliment("almost_dead", 10);
    ComplimentLabel* again = newest();
    // The same pointer proves that the label was reused; the checks after it make sure that its
    // phase, scale, pivot and opacity were all set afresh.
    ASSERT_EQ(again, first) << "the gone remark is played again";
    EXPECT_TRUE(again->is_visible());
    EXPECT_EQ(again->phase(), Phase::Showing);
    EXPECT_LE(again->settled_scale().x, 1.15f) << "not the death remark's larger scale";
    EXPECT_NEAR(again->rect_pivot_offset.x, again->get_size().x * 0.5f, 1e-3);
    step();
    EXPECT_GT(again->rect_scale.x, again->settled_scale().x * 2.5f) << "it starts at three times its size";
    EXPECT_LT(again->modulate.a, 0.1f);
    run_for(0.3);
    EXPECT_EQ(again->phase(), Phase::Holding);
    EXPECT_NEAR(again->modulate.a, 0.7f, 1e-4);
    run_for(2.0);
    // If each play added another handler for the leaving, the second one would lower the count
    // twice and leave it at -1.
    EXPECT_EQ(area->compliments_q, 0) << "its leaving gives its place back once, not once per play";
    run_for(1.0);

    // Forty labels are asked for in ten waves, each with three remarks and a banner. Waiting 3 s
    // lets all of them go before the next wave.
    for (int wave = 0; wave < 10; ++wave) {
        for (int k = 0; k < 3; ++k) area->show_compliment("bomb_dodge", 0);
        area->show_compliment("flex_effect", 0);
        EXPECT_EQ(remarks().size(), 4u) << "wave " << wave;
        run_for(3.0);
    }
    EXPECT_TRUE(remarks().empty());
    EXPECT_EQ(area->compliments_q, 0);
    // The area may grow by the most that were live at once, three remarks and one banner, and not
    // by the forty that were played.
    EXPECT_LE(area->get_child_count(), children_at_start + 4) << "three remarks and a banner are kept";
}

}  // namespace
