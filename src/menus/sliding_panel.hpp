#pragma once
// SlidingPanel: what the settings and small panels share: a plate drawn at a size in reference units,
// scaled to the screen, that slides to the screen's centre and away again, and asks its holder to clear
// the other panels when it arrives.

#include <string>

#include "engine/core/math.hpp"
#include "engine/ui/panel.hpp"
#include "hud/quick_settings_panel_base.hpp"

namespace engine {
class Tween;
}  // namespace engine

namespace quorvel {

class QuickSettingsMenu;

/// A panel with `is_showed`, a slide tween "SlideTween" and a holder it may ask to hide the other panels.
class SlidingPanel : public engine::Panel, public QuickSettingsPanelBase {
  public:
    /// A hidden panel of that name.
    explicit SlidingPanel(std::string name);

    /// Raised when the main menu's buttons should come back (by Back or close buttons, and by every hiding
    /// when `shows_main_menu_on_hide` is set).
    engine::Signal<> show_main_menu;

    /// True while the panel is on the screen or sliding onto it.
    bool is_showed = false;
    /// Seconds a slide lasts.
    double slide_time = 0.35;
    /// Height the panel hides at, in reference units (negative: above the screen).
    float hidden_y = -1000.0f;
    /// Showing it hides every other shown panel of its holder.
    bool hides_others = true;
    /// Hiding it saves the game.
    bool saves_on_hide = false;
    /// Every hiding raises `show_main_menu` (for panels that always give the screen back to the menu).
    bool shows_main_menu_on_hide = false;
    /// Room at the top of the screen, and as much at its foot, that the shown panel keeps clear (screen
    /// units; the main menu's top row of small buttons stays in reach); a tall panel shrinks to keep it.
    float clear_top = 0.0f;
    /// A direct child "CloseButton" hides the panel (panels with their own close handling turn this off).
    bool close_button_hides = true;

    bool panel_is_showed() const override { return is_showed; }
    /// Slides to the screen's centre and clears the holder's other panels.
    void showing() override;
    /// Slides up to `hidden_y`.
    void hiding() override;
    /// Shows the panel when hidden, hides it when shown.
    void move();

    /// Factor from reference units to the screen: the panel keeps its shape and fits the screen.
    static float screen_scale();
    /// The factor this panel is drawn at: `screen_scale()`, or less when it must keep `clear_top` free.
    float panel_scale() const;
    /// The top-left corner that centres the panel on the screen.
    engine::Vec2 centre_position() const;
    /// The top-left corner that centres a box of `size` (screen units) on the screen.
    static engine::Vec2 centred_corner(engine::Vec2 size);
    /// The holder ("Panels" of the menu or "QuickSettingsMenu" of a run), or null.
    QuickSettingsMenu* holder() const;
    /// A sibling panel in the holder by name, or null when there is none (optional by design: some holders
    /// lack some panels).
    QuickSettingsPanelBase* sibling(const std::string& name) const;
    /// True when the panel stands in the main menu's panel layer rather than in a run.
    bool in_main_menu() const;

    void ready() override;

  protected:
    /// Where the panel rests when shown, in layer coordinates (the screen's centre).
    virtual engine::Vec2 shown_position() const { return centre_position(); }
    /// Where the panel goes when hidden, in layer coordinates (`hidden_y`, centred across).
    virtual engine::Vec2 hidden_position() const;
    /// A descendant the panel needs, by name; logs one clear line naming it when the scene lacks it.
    template <class T>
    T* part(const char* name) const {
        auto* found = dynamic_cast<T*>(find_child(name));
        if (!found) report_missing(name);
        return found;
    }
    /// Animates the panel's corner to a layer position.
    void slide_to(engine::Vec2 global_target, double seconds);
    /// The same over `slide_time`.
    void slide_to(engine::Vec2 global_target) { slide_to(global_target, slide_time); }
    /// Called when a slide has finished.
    virtual void slide_finished() {}
    /// Places the panel at its hidden height, centred across, without a slide.
    void place_hidden();

  private:
    void report_missing(const char* name) const;
    void _on_CloseButton_pressed();

    engine::Tween* tween_ = nullptr;
};

}  // namespace quorvel
