#pragma once
// The run's advertising node: interstitials after some deaths, through whichever provider the app installed.

#include "engine/core/node.hpp"
#include "engine/services/ad_provider.hpp"
#include "engine/services/simulated_ad_provider.hpp"

namespace quorvel {

/// Loads and shows interstitials for the run and loads the next one after each is closed.
class AdSlot : public engine::Node {
  public:
    /// A slot that uses `provider` (not owned; null means no plug-in).
    explicit AdSlot(engine::AdProvider* provider = nullptr);
    /// Asks for an interstitial.
    void load_interstitial();
    /// Shows the interstitial if one is loaded.
    void show_interstitial();
    void ready() override;

    /// The provider the app installed (simulated, missing or failing), or null.
    static engine::AdProvider* installed_provider();
    /// Installs the app's provider; the app owns it as an autoload.
    static void install_provider(engine::AdProvider* provider);
    /// The game's own house advert for the simulated network: translation keys, so it shows in whatever
    /// language is in use when it shows.
    static engine::HouseAdvert house_advert();

  private:
    engine::AdProvider* provider_;
};

}  // namespace quorvel
