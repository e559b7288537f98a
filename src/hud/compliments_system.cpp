/*
 * Turns a remark type into text, puts it on a label in a random quarter of the area and starts
 * that label's animation. show_compliment looks up the translated texts, reuses a finished label
 * or copies one from a template, and hands an ordinary one to place_remark before playing it. The
 * count compliments_q and the lists pos_types and used_poses work together: a placed remark takes
 * an anchor, and the label's hiding signal lowers the count and gives an anchor back. The
 * flex-effect banner stays outside that bookkeeping.
 */
#include "hud/compliments_system.hpp"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/translations.hpp"
#include "hud/compliment_label.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {

constexpr const char* k_remark_template = "ComplimentLabel";
constexpr const char* k_banner_template = "Label2";
constexpr const char* k_tween_template = "Tween";
constexpr const char* k_timer_template = "HoldTimer";

// Counting starts at 1, so numbered("comp_dodge_", 8) gives comp_dodge_1 to comp_dodge_8.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// Type → keys. Several types share one list of texts.
const std::map<std::string, std::vector<std::string>>& key_table() {
    // Built on the first call and kept for the whole program, so the references keys_for hands out
    // stay valid.
    static const std::map<std::string, std::vector<std::string>> table = [] {
        std::map<std::string, std::vector<std::string>> t;
        const auto dodge = numbered("comp_dodge_", 8);
        for (const char* type : {"bomb_dodge", "rocket_dodge", "laser_dodge", "van_underpants_dodge"})
            t[type] = dodge;
        t["van_dodge"] = numbered("comp_van_dodge_", 4);
        t["almost_dead"] = numbered("comp_almost_dead_", 4);
        t["100_points"] = numbered("comp_100_points_", 4);
        t["event_survived"] = numbered("comp_event_survived_", 6);
        t[ComplimentsSystem::k_flex_effect] = {"comp_flex_effect"};
        t["death"] = numbered("comp_death_", 9);
        const auto smashed = numbered("comp_bomb_flex_", 5);
        t["bomb_destroyed_in_flex_effect"] = smashed;
        t["rocket_destroyed_in_flex_effect"] = smashed;
        t["comp_low_flex"] = numbered("comp_low_flex_", 5);
        // This prefix has no closing underscore: the keys are comp_charged_catch1 to
        // comp_charged_catch7.
        t["charged_catch"] = numbered("comp_charged_catch", 7);
        return t;
    }();
    return table;
}

}  // namespace

ComplimentsSystem::ComplimentsSystem(std::string name) : engine::Control(std::move(name)) {
    // Remarks float over the play; they never take a touch from the buttons below.
    mouse_filter = MouseFilter::Ignore;
}

const std::vector<std::string>& ComplimentsSystem::keys_for(const std::string& type) {
    // Static because the function returns a reference, which must outlive the call when the type
    // is unknown.
    static const std::vector<std::string> none;
    const auto& table = key_table();
    auto it = table.find(type);
    return it == table.end() ? none : it->second;
}

const std::vector<std::string>& ComplimentsSystem::texts_for(const std::string& type) const {
    static const std::vector<std::string> none;
    auto it = texts_.find(type);
    return it == texts_.end() ? none : it->second;
}

std::string ComplimentsSystem::compose(const std::string& text, int points) {
    // Zero or negative points leave the text bare; 50 points add a second line "+ 50".
    if (points <= 0) return text;
    return text + "\n+ " + std::to_string(points);
}

engine::Vec2 ComplimentsSystem::area_size() const {
    return test_mode ? get_size() : G().SCREEN_SIZE;
}

std::vector<ComplimentLabel*> ComplimentsSystem::live_remarks() const {
    std::vector<ComplimentLabel*> out;
    for (const auto& child : get_children()) {
        auto* remark = dynamic_cast<ComplimentLabel*>(child.get());
        // The templates are ComplimentLabel children too, so they are told apart by name;
        // make_remark renames its copies for this reason.
        if (!remark || remark->get_name() == k_remark_template || remark->get_name() == k_banner_template)
            continue;
        // Gone remarks remain children so that spare_remark can reuse them, but they no longer
        // count as alive.
        if (remark->is_queued_for_deletion() || remark->phase() == ComplimentLabel::Phase::Gone) continue;
        out.push_back(remark);
    }
    return out;
}

// Texts are translated here, not when a remark is shown, so a later language change has no effect
// until this runs again.
void ComplimentsSystem::build_texts() {
    texts_.clear();
    for (const auto& [type, keys] : key_table()) {
        auto& texts = texts_[type];
        for (const auto& key : keys) texts.push_back(engine::tr(key));
    }
}

void ComplimentsSystem::reset_anchors() {
    const engine::Vec2 s = area_size();
    // Each anchor is the lower right corner of its quarter: a 1000 by 600 area gives (500, 300),
    // (1000, 300), (500, 600) and (1000, 600). place_remark measures back from that corner.
    pos_types = {{s.x / 2, s.y / 2}, {s.x, s.y / 2}, {s.x / 2, s.y}, {s.x, s.y}};
    used_poses.clear();
}

void ComplimentsSystem::ready() {
    build_texts();
    reset_anchors();
    if (test_mode)
        for (int i = 0; i < k_max_compliments; ++i) show_compliment(event_type, 0);
}

void ComplimentsSystem::show_compliment(const std::string& type, int points) {
    const bool is_banner = type == k_flex_effect;
    // The banner passes even when four ordinary remarks are counted, since it takes no anchor.
    if (compliments_q >= k_max_compliments && !is_banner) return;
    if (texts_.empty()) build_texts();
    const auto& texts = texts_for(type);
    if (texts.empty()) {
        engine::log_once("Unknown compliment type: " + type);
        return;
    }
    // A survived event is not praised once the player is dead, but it still takes its place in the count.
    if (!(type == "event_survived" && G().IS_PLAYER_DEAD)) {
        const char* template_name = is_banner ? k_banner_template : k_remark_template;
        ComplimentLabel* remark = spare_remark(template_name);
        const bool fresh = !remark;
        if (fresh) remark = make_remark(template_name);
        if (!remark) return;
        // The upper bound is the last index, so eight texts draw from 0 to 7; the empty list was
        // turned away above.
        const auto pick = engine::decor_rng().randi_range(0, static_cast<std::int64_t>(texts.size()) - 1);
        remark->set_text(compose(texts[static_cast<size_t>(pick)], points));
        if (is_banner) remark->set_size({area_size().x, 0.0f});
        // A fresh remark has no owner until this point; add_child takes it over, so an early
        // return between make_remark and here would leak it.
        if (fresh)
            add_child(std::unique_ptr<engine::Node>(remark));
        else
            move_child(remark, -1);  // the newest remark comes last, as a new one would
        // The pivot is half the size, so the remark scales about its middle. It is taken after the
        // text is set, because the size depends on the text.
        remark->rect_pivot_offset = remark->get_size() * 0.5f;
        if (is_banner) {
            const engine::Vec2 s = area_size();
            remark->set_position({0.0f, s.y / 2 - remark->get_size().y / 2});
            remark->play_banner();
        } else {
            const auto mult =
                static_cast<float>(engine::decor_rng().randf_range(min_scale_mult, max_scale_mult));
            // play_remark animates from the current scale, so this has to be set before it is
            // called.
            remark->rect_scale = {mult, mult};
            place_remark(remark);
            // A reused remark still has these connections from its first showing. Connecting again
            // would run on_remark_hiding twice for one remark and lower the count by two.
            if (fresh) {
                remark->hiding_started.connect(this, &ComplimentsSystem::on_remark_hiding);
                remark->removed.connect(this, &ComplimentsSystem::on_remark_removed);
            }
            remark->play_remark(type == "death");
        }
        remark->show();
    }
    // The banner is not counted, and its hiding signal is not connected here, so nothing is
    // lowered for it either.
    if (!is_banner) ++compliments_q;
}

ComplimentLabel* ComplimentsSystem::spare_remark(const char* template_name) {
    const auto* text_template = get_node_or_null<ComplimentLabel>(template_name);  // make_remark reports it
    if (!text_template) return nullptr;
    for (const auto& child : get_children()) {
        auto* remark = dynamic_cast<ComplimentLabel*>(child.get());
        // Matching the template keeps banners and ordinary remarks apart; a banner reused as an
        // ordinary remark would lack the signal connections that give back its anchor.
        if (!remark || remark->made_from() != text_template || !remark->is_spare()) continue;
        remark->make_ready_again();
        remark->set_text("");
        remark->set_size({0.0f, 0.0f});
        // Set after make_ready_again, which restores the template's look, so that the remark
        // starts out transparent.
        remark->modulate.a = 0.0f;
        return remark;
    }
    return nullptr;
}

// Returns a remark that the caller must add to the tree, or null when a template is missing or the
// text template is not a ComplimentLabel.
ComplimentLabel* ComplimentsSystem::make_remark(const std::string& template_name) {
    auto* text_template = get_node_or_null(template_name);
    auto* tween_template = get_node_or_null(k_tween_template);
    auto* timer_template = get_node_or_null(k_timer_template);
    if (!dynamic_cast<ComplimentLabel*>(text_template) || !tween_template || !timer_template) {
        engine::log_once("The remarks area lacks its templates; no remark is shown");
        return nullptr;
    }
    std::unique_ptr<engine::Node> copy = text_template->duplicate();
    auto* remark = static_cast<ComplimentLabel*>(copy.release());
    remark->set_made_from(static_cast<const ComplimentLabel*>(text_template));
    remark->set_name("Compliment");
    remark->set_text("");
    remark->set_size({0.0f, 0.0f});
    // Each copy gets its own tween and timer, so remarks on screen at the same time run
    // independently.
    remark->add_child(tween_template->duplicate());
    remark->add_child(timer_template->duplicate());
    remark->modulate.a = 0.0f;
    return remark;
}

void ComplimentsSystem::place_remark(ComplimentLabel* remark) {
    const engine::Vec2 s = area_size();
    engine::Vec2 anchor{s.x / 2, s.y / 2};
    if (pos_types.empty()) {
        // The count keeps a free anchor for every remark it lets through; this only guards the draw below.
        engine::log_once("No free anchor for a remark; it goes to the first quarter");
    } else {
        const auto i = static_cast<size_t>(
            engine::decor_rng().randi_range(0, static_cast<std::int64_t>(pos_types.size()) - 1));
        anchor = pos_types[i];
        // The drawn anchor leaves the free list, so another remark cannot draw it until
        // on_remark_hiding returns it.
        pos_types.erase(pos_types.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Done for the fallback as well, so each placement leaves one entry for on_remark_hiding to
    // take.
    used_poses.push_back(anchor);
    const engine::Vec2 size = remark->get_size();
    const auto limit = static_cast<float>(pos_limit_mult);
    // In a 1000 by 600 area with anchor (500, 300), a 100 by 40 remark gets x from 500 - 400 = 100
    // to 400 - 100 = 300, and y from 300 - 240 = 60 to 240 - 40 = 200. Subtracting the size keeps
    // the unscaled remark's far edge within the limit.
    const double x = engine::decor_rng().randf_range(anchor.x - s.x / 2 * limit, anchor.x * limit - size.x);
    const double y = engine::decor_rng().randf_range(anchor.y - s.y / 2 * limit, anchor.y * limit - size.y);
    remark->set_position({static_cast<float>(x), static_cast<float>(y)});
}

// Runs when the hold ends, not when the remark is gone, so a new remark may appear while the old
// one is still leaving.
void ComplimentsSystem::on_remark_hiding() {
    --compliments_q;
    // The oldest anchor comes back, which need not be the one the leaving remark took.
    if (!used_poses.empty()) {
        pos_types.push_back(used_poses.front());
        used_poses.erase(used_poses.begin());
    }
}

void ComplimentsSystem::on_remark_removed() {
    // The count was already lowered when this remark began to hide, so the limit leaves room for
    // its replacement.
    if (test_mode) show_compliment(event_type, 0);
}

}  // namespace quorvel
