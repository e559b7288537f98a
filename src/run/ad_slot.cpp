/*
 * Requests and shows interstitials through a provider that may be null, in which case loading and
 * showing do nothing. ready() hooks the closing of one interstitial to the loading of the next, so
 * the first load has to come from a call to load_interstitial().
 */
#include "run/ad_slot.hpp"

#include "engine/core/log.hpp"
#include "engine/core/report.hpp"

namespace quorvel {

namespace {
engine::AdProvider* g_installed = nullptr;
}

engine::AdProvider* AdSlot::installed_provider() {
    return g_installed;
}

void AdSlot::install_provider(engine::AdProvider* provider) {
    // Slots already constructed keep the provider they were given.
    g_installed = provider;
}

engine::HouseAdvert AdSlot::house_advert() {
    return {"ad_house_title", "ad_house_body", "Custom/Images/Loading/loading_underpants_charged.png",
            "ad_house_close", "ad_house_reward"};
}

AdSlot::AdSlot(engine::AdProvider* provider) : engine::Node("AdSlot"), provider_(provider) {}

void AdSlot::ready() {
    if (!provider_) return;
    provider_->closed.connect(this, [this](engine::AdKind kind) {
        if (kind == engine::AdKind::Interstitial) load_interstitial();
    });
    // A failed load is only logged; no new request is made from here.
    provider_->failed_to_load.connect(this, [](engine::AdKind kind, int code) {
        if (kind == engine::AdKind::Interstitial)
            engine::log_line("Interstitial failed to load, error " + std::to_string(code));
    });
}

void AdSlot::load_interstitial() {
    if (provider_) provider_->load(engine::AdKind::Interstitial);
}

void AdSlot::show_interstitial() {
    // Returning before the milestone keeps requests without a loaded advert out of the report.
    if (!provider_ || !provider_->is_loaded(engine::AdKind::Interstitial)) return;
    engine::Report::get().milestone("ad_shown", "interstitial");
    provider_->show(engine::AdKind::Interstitial);
}

}  // namespace quorvel
