/*
 * Opens, closes and toggles child panels by name, and reports when one has come or gone. The
 * commands just call the panel; the signals come from process(), which compares each panel's state
 * with the one remembered in shown_. A panel that opens or closes by itself is therefore reported
 * too.
 */
#include "menus/panels.hpp"

#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "hud/quick_settings_panel_base.hpp"

namespace quorvel {

Panels::Panels(std::string name) : QuickSettingsMenu(std::move(name)) {}

void Panels::ready() {
    QuickSettingsMenu::ready();
    // Panels already showing at the start are remembered as such, so the first frame doesn't
    // report them as opened.
    for (const auto& child : get_children())
        if (auto* panel = dynamic_cast<QuickSettingsPanelBase*>(child.get()))
            shown_[child->get_name()] = panel->panel_is_showed();
    set_process(true);
}

void Panels::process(double) {
    watch_panels();
}

void Panels::watch_panels() {
    // Panels come from several modules and show in several ways, so their state is read rather than told.
    for (const auto& child : get_children()) {
        auto* panel = dynamic_cast<QuickSettingsPanelBase*>(child.get());
        if (!panel) continue;
        const std::string& name = child->get_name();
        const bool now = panel->panel_is_showed();
        // A panel added after ready() gets a new entry that starts as false, so it is reported as
        // opened once it shows.
        bool& before = shown_[name];
        if (now == before) continue;
        // Stored before the signal goes out, so each change is reported once.
        before = now;
        engine::Report::get().milestone(now ? "panel_opened" : "panel_closed", name);
        (now ? panel_opened : panel_closed).emit(name);
    }
}

QuickSettingsPanelBase* Panels::require(const std::string& name) const {
    QuickSettingsPanelBase* panel = get_panel(name);
    if (!panel) engine::log_line("Panels: there is no panel \"" + name + "\" in " + get_path());
    return panel;
}

bool Panels::open_panel(const std::string& name) {
    QuickSettingsPanelBase* panel = require(name);
    if (panel) panel->showing();
    return panel != nullptr;
}

bool Panels::close_panel(const std::string& name) {
    QuickSettingsPanelBase* panel = require(name);
    if (panel) panel->hiding();
    return panel != nullptr;
}

bool Panels::toggle_panel(const std::string& name) {
    QuickSettingsPanelBase* panel = require(name);
    if (!panel) return false;
    if (panel->panel_is_showed())
        panel->hiding();
    else
        panel->showing();
    return true;
}

}  // namespace quorvel
