#pragma once
// ComplimentsSystem: short praising or mocking remarks that pop up in the four quarters of the screen during
// a run, and the large banner of the flex effect.

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/ui/control.hpp"
#include "player/compliments_receiver.hpp"

namespace quorvel {

class ComplimentLabel;

/// The remarks area "Main/GUI/ComplimentsLayer/ComplimentsSystem"; the player and the run ask it for remarks.
class ComplimentsSystem : public engine::Control, public ComplimentsReceiver {
  public:
    /// Tilt range of a remark, degrees.
    static constexpr double min_rot = -20.0, max_rot = 20.0;
    /// Random size range of an ordinary remark.
    static constexpr double min_scale_mult = 0.85, max_scale_mult = 1.15;
    /// An ordinary remark starts at this many times its size.
    static constexpr double scale_anim_mult = 3.0;
    /// Seconds of a remark's rise and of its leaving.
    static constexpr double showing_anim_time = 0.25, hiding_anim_time = 0.25;
    /// An ordinary remark shrinks to this share of its size when leaving.
    static constexpr double hiding_anim_scale_mult = 0.25;
    /// The flex-effect banner grows from the first to the second of these times its size.
    static constexpr double flex_effect_start_scale_mult = 0.85, hiding_flex_effect_scale_mult = 1.5;
    /// Placement factor of the quarters.
    static constexpr double pos_limit_mult = 0.8;
    /// Ordinary remarks counted on screen at most.
    static constexpr int k_max_compliments = 4;
    /// Opacity a remark is shown at.
    static constexpr float k_shown_alpha = 0.7f;
    /// Seconds the flex-effect banner lives.
    static constexpr double k_banner_time = 1.0;
    /// The type of the flex-effect banner.
    static constexpr const char* k_flex_effect = "flex_effect";

    /// An empty area; the scene builder adds its templates "ComplimentLabel", "Label2", "Tween", "HoldTimer".
    explicit ComplimentsSystem(std::string name = "ComplimentsSystem");

    /// Preview mode: the area uses its own size and keeps four remarks of `event_type` going.
    bool test_mode = false;
    /// The remark type the preview mode shows.
    std::string event_type = "bomb_dodge";

    /// Free placement anchors, one per quarter of the screen.
    std::vector<engine::Vec2> pos_types;
    /// Anchors in use, oldest first.
    std::vector<engine::Vec2> used_poses;
    /// Ordinary remarks counted on screen.
    int compliments_q = 0;

    /// Asks for a remark of a type with the points it earned (0 for none).
    void show_compliment(const std::string& type, int points) override;

    /// The translation keys a remark type draws its text from; empty for a type the area does not know.
    static const std::vector<std::string>& keys_for(const std::string& type);
    /// The texts a remark type draws from, as translated when the area started.
    const std::vector<std::string>& texts_for(const std::string& type) const;
    /// The remark's full text: the drawn entry, then "\n+ " and the points when there are any.
    static std::string compose(const std::string& text, int points);
    /// The size of the area remarks are placed in: the screen's, or the area's own in preview mode.
    engine::Vec2 area_size() const;
    /// The remarks alive now, oldest first (banners included).
    std::vector<ComplimentLabel*> live_remarks() const;

    void ready() override;

  private:
    void build_texts();
    void reset_anchors();
    // A gone remark of that template, made ready for a new text, or null when none is spare.
    ComplimentLabel* spare_remark(const char* template_name);
    ComplimentLabel* make_remark(const std::string& template_name);
    void place_remark(ComplimentLabel* remark);
    void on_remark_hiding();
    void on_remark_removed();

    std::map<std::string, std::vector<std::string>> texts_;
};

}  // namespace quorvel
