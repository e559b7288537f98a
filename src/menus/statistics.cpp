/*
 * Binds the panel's title and Exit button to its behaviour. The child parts are looked up once in
 * ready(), the counters are refreshed before the base class starts the slide, and Exit begins
 * hiding the panel before show_main_menu is raised.
 */
#include "menus/statistics.hpp"

#include "audio/sounds.hpp"
#include "engine/ui/base_button.hpp"
#include "engine/ui/label.hpp"
#include "menus/statistics_list.hpp"

namespace quorvel {

Statistics::Statistics(std::string name) : SlidingPanel(std::move(name)) {
    hidden_y = -1080.0f;
}

void Statistics::ready() {
    SlidingPanel::ready();
    list_ = part<StatisticsList>("StatisticsList");
    if (auto* title = part<engine::Label>("Title")) title->set_text("stats_title");
    if (auto* exit = part<engine::BaseButton>("Exit"))
        exit->pressed.connect(this, &Statistics::_on_Exit_pressed);
}

void Statistics::showing() {
    // The counters may have grown in a run since the menu was built.
    if (list_) list_->set_quantities();
    SlidingPanel::showing();
}

void Statistics::_on_Exit_pressed() {
    hiding();
    show_main_menu.emit();
    SOUNDS().play_effect("button_click_back");
}

}  // namespace quorvel
