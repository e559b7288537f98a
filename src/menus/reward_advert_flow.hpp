#pragma once
// RewardAdvertFlow: the main menu's rewarded-advert flow: it loads and shows the advert through the
// installed advertising plug-in, pays the experience, and tells the reward panel which state to show.

#include <string>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"

namespace engine {
class AdProvider;
enum class AdKind;
}  // namespace engine

namespace quorvel {

class RewardPanel;

/// The node "RewardAdvertFlow" of the main menu. Late answers of the plug-in after the player cancelled,
/// and a close after the reward was paid, change nothing.
class RewardAdvertFlow : public engine::Node {
  public:
    /// A flow named "RewardAdvertFlow" over `provider` (not owned; null means no plug-in).
    explicit RewardAdvertFlow(engine::AdProvider* provider, std::string name = "RewardAdvertFlow");

    /// Raised with the total score before the experience was added: the level display animates from it.
    engine::Signal<int> experience_added;
    /// Raised after the experience was added: the notes screen rebuilds its list.
    engine::Signal<> update_notes;

    /// The player left the reward panel while an advert was loading.
    bool ad_loading_cancelled = false;
    /// The current advert has paid its reward.
    bool reward_given = false;

    /// Connects the panel's choices to the flow; the flow sets the panel's states from then on.
    void attach(RewardPanel& panel);

    void ready() override;

  private:
    void _on_RewardPanel_start_ad_loading();
    void _on_RewardPanel_stop_ad_loading();
    void on_loaded(engine::AdKind kind);
    void on_rewarded();
    void on_left_application(engine::AdKind kind);
    void on_failed(engine::AdKind kind, int code);
    void on_closed(engine::AdKind kind);
    void show_state(const std::string& state);

    engine::AdProvider* provider_;
    RewardPanel* panel_ = nullptr;
    bool waiting_for_reward_ = false;
};

}  // namespace quorvel
