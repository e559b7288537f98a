/*
 * Carries one rewarded advert from the player's request to its payment. attach() connects the
 * panel's choices and ready() the provider's answers, which are checked against the shared flags
 * so that one that no longer fits the request is dropped. The experience is added here; the cash,
 * the advert count and the save follow in the panel when it enters "success".
 */
#include "menus/reward_advert_flow.hpp"

#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/services/ad_provider.hpp"
#include "menus/reward_panel.hpp"
#include "state/global_state.hpp"

namespace quorvel {

using engine::AdKind;

RewardAdvertFlow::RewardAdvertFlow(engine::AdProvider* provider, std::string name)
    : engine::Node(std::move(name)), provider_(provider) {}

void RewardAdvertFlow::ready() {
    if (!provider_) return;
    provider_->loaded.connect(this, &RewardAdvertFlow::on_loaded);
    provider_->rewarded.connect(this, &RewardAdvertFlow::on_rewarded);
    provider_->left_application.connect(this, &RewardAdvertFlow::on_left_application);
    provider_->failed_to_load.connect(this, &RewardAdvertFlow::on_failed);
    provider_->closed.connect(this, &RewardAdvertFlow::on_closed);
}

void RewardAdvertFlow::attach(RewardPanel& panel) {
    panel_ = &panel;
    panel.start_ad_loading.connect(this, &RewardAdvertFlow::_on_RewardPanel_start_ad_loading);
    panel.stop_ad_loading.connect(this, &RewardAdvertFlow::_on_RewardPanel_stop_ad_loading);
}

void RewardAdvertFlow::show_state(const std::string& state) {
    if (panel_) panel_->showing(state);
}

void RewardAdvertFlow::_on_RewardPanel_start_ad_loading() {
    reward_given = false;
    ad_loading_cancelled = false;
    if (provider_ && provider_->is_active()) {
        waiting_for_reward_ = true;
        provider_->load(AdKind::Rewarded);
        show_state("loading");
    } else {
        show_state("error");
    }
}

// The request already sent is not withdrawn: on_loaded and on_failed see the flag and drop its
// answer, and the next start clears it.
void RewardAdvertFlow::_on_RewardPanel_stop_ad_loading() {
    ad_loading_cancelled = true;
}

void RewardAdvertFlow::on_loaded(AdKind kind) {
    if (kind != AdKind::Rewarded || ad_loading_cancelled || !waiting_for_reward_) return;
    provider_->show(AdKind::Rewarded);
    // The milestone depends on the provider reporting an advert on screen, not on show() having
    // been called.
    if (provider_->is_showing()) engine::Report::get().milestone("ad_shown", "rewarded");
}

// reward_given keeps a repeated report from paying twice. The score is raised before "success" is
// shown because the panel saves on entering that state, and the experience has to be in that save.
void RewardAdvertFlow::on_rewarded() {
    if (!waiting_for_reward_ || reward_given) return;
    GlobalState& g = G();
    const int before = g.TOTAL_SCORE;
    g.TOTAL_SCORE += GlobalState::XP_REWARD;
    reward_given = true;
    experience_added.emit(before);
    show_state("success");
    g.set_levels_and_points();
    update_notes.emit();
}

// Setting reward_given also makes a later on_rewarded for the same advert return early, so no
// experience follows.
void RewardAdvertFlow::on_left_application(AdKind kind) {
    if (kind != AdKind::Rewarded || !waiting_for_reward_ || reward_given) return;
    // Leaving through the advert pays the cash only.
    reward_given = true;
    show_state("success");
}

void RewardAdvertFlow::on_failed(AdKind kind, int code) {
    if (kind != AdKind::Rewarded || ad_loading_cancelled || !waiting_for_reward_) return;
    waiting_for_reward_ = false;
    engine::log_line("The rewarded advert failed to load, error " + std::to_string(code));
    show_state("error");
}

void RewardAdvertFlow::on_closed(AdKind kind) {
    // The reward may still arrive after the close (networks report either order); it then shows success.
    if (kind != AdKind::Rewarded || !waiting_for_reward_) return;
    // waiting_for_reward_ stays set, which is what lets on_rewarded accept a reward after this
    // point.
    if (!reward_given) show_state("exited");
}

}  // namespace quorvel
