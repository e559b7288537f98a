/*
 * Holds the sliding panels as children and shows, hides or queries them through their common base.
 * Panels are looked up at each call, so ones added later are found too. The exception is the
 * leaderboard signal of "Panel", which is connected once in ready and needs that child to be there
 * already.
 */
#include "hud/quick_settings_menu.hpp"

#include "hud/quick_settings_panel.hpp"
#include "hud/quick_settings_panel_base.hpp"
#include "state/global_state.hpp"

namespace quorvel {

QuickSettingsMenu::QuickSettingsMenu(std::string name) : engine::Control(std::move(name)) {
    mouse_filter = MouseFilter::Ignore;
}

void QuickSettingsMenu::ready() {
    const engine::Vec2 screen = G().SCREEN_SIZE;
    // On a screen 1080 high the holder's top lies at -1080, so its bottom edge meets the screen's
    // top.
    set_rect({{0.0f, -screen.y}, screen});
    // The pause/end panel is there in a run; the menu's holder of the same panels has none.
    if (auto* panel = get_node_or_null<QuickSettingsPanel>("Panel"))
        panel->show_leaderboard.connect(this, &QuickSettingsMenu::_on_Panel_show_leaderboard);
}

void QuickSettingsMenu::show_panel(const std::string& name) const {
    if (QuickSettingsPanelBase* panel = get_panel(name)) panel->showing();
}

// Panels already off the screen are skipped, so they get no second slide out.
void QuickSettingsMenu::hide_inactives(const std::string& active_name) {
    for (const auto& child : get_children()) {
        auto* panel = dynamic_cast<QuickSettingsPanelBase*>(child.get());
        if (!panel || !panel->panel_is_showed()) continue;
        if (!active_name.empty() && child->get_name() == active_name) continue;
        panel->hiding();
    }
}

// Gives null both for a missing child and for one that is not a sliding panel.
QuickSettingsPanelBase* QuickSettingsMenu::get_panel(const std::string& name) const {
    return dynamic_cast<QuickSettingsPanelBase*>(get_node_or_null(name));
}

bool QuickSettingsMenu::is_panel_showed(const std::string& name) const {
    const QuickSettingsPanelBase* panel = get_panel(name);
    return panel && panel->panel_is_showed();
}

bool QuickSettingsMenu::is_any_panel_showed() const {
    for (const auto& child : get_children()) {
        auto* panel = dynamic_cast<QuickSettingsPanelBase*>(child.get());
        if (panel && panel->panel_is_showed()) return true;
    }
    return false;
}

}  // namespace quorvel
