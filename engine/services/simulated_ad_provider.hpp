#pragma once
// A desktop stand-in for an advert network: a full-screen house advert drawn by the game, with a network's
// latency, events in either order, and an optional failure mode.

#include <string>

#include "engine/core/timer.hpp"
#include "engine/services/ad_provider.hpp"

namespace engine {

class CanvasLayer;
class Button;
class Label;

/// What the house advert shows; the game fills it with its own translation keys and picture, so the texts
/// follow the language in use whenever the advert shows.
struct HouseAdvert {
    std::string title;         ///< big line at the top
    std::string body;          ///< a sentence or two
    std::string picture_path;  ///< resource path of the picture in the middle
    std::string close_text;    ///< caption of the close button
    std::string reward_text;   ///< caption shown while a rewarded advert counts down
};

/// Timings of the simulated network.
struct SimulatedAdTiming {
    double load_latency = 0.8;         ///< seconds from a load request to `loaded`
    double interstitial_length = 3.0;  ///< seconds before an interstitial can be closed
    double rewarded_length = 5.0;      ///< seconds a rewarded advert must play to pay
};

/// Shows house adverts as a real network would behave, from the main thread.
class SimulatedAdProvider : public AdProvider {
  public:
    /// A provider; with `fail_every_load` each load reports error code 3 (no fill) instead.
    SimulatedAdProvider(HouseAdvert advert, bool fail_every_load, SimulatedAdTiming timing = {});

    void load(AdKind kind) override;
    bool is_loaded(AdKind kind) const override;
    void show(AdKind kind) override;
    bool is_showing() const override { return showing_; }

    /// Closes the advert as the close button does (also for tests and the pilot).
    void close();
    /// Closes the advert when its close button may be used (the back keys); false while it must play on.
    bool close_if_allowed();
    /// The layer the advert is drawn on, so a keyboard or pad focus can live on its close button.
    CanvasLayer* screen() const { return screen_; }

    void ready() override;
    void process(double dt) override;

    /// The error code every failing load reports.
    static constexpr int k_no_fill_error = 3;

  private:
    void finish_load(AdKind kind);
    void build_screen();
    static int index(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }

    HouseAdvert advert_;
    bool fail_every_load_;
    SimulatedAdTiming timing_;
    bool loaded_[2] = {false, false};
    double load_left_[2] = {-1.0, -1.0};
    bool showing_ = false;
    AdKind showing_kind_ = AdKind::Interstitial;
    double shown_for_ = 0.0;
    bool reward_paid_ = false;
    bool was_master_muted_ = false;
    CanvasLayer* screen_ = nullptr;
    Button* close_button_ = nullptr;
    Label* countdown_ = nullptr;
};

}  // namespace engine
