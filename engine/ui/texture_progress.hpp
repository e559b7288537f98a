#pragma once
// A progress display made of pictures: filled along a direction or around a centre (a ring).

#include <memory>
#include <vector>

#include "engine/ui/range.hpp"

namespace engine {

/// Draws `texture_under`, then the revealed part of `texture_progress`, then `texture_over`.
class TextureProgress : public Range {
    QV_DUPLICABLE(TextureProgress)
  public:
    /// How the progress picture is revealed.
    enum class FillMode { LeftToRight, RightToLeft, TopToBottom, BottomToTop, Clockwise, CounterClockwise };

    /// A display that ignores touches.
    explicit TextureProgress(std::string name = "TextureProgress");

    std::shared_ptr<Texture> texture_under;     ///< drawn whole, below
    std::shared_ptr<Texture> texture_progress;  ///< revealed by the value
    std::shared_ptr<Texture> texture_over;      ///< drawn whole, above
    Color tint_under;                           ///< tint of the lower picture
    Color tint_progress;                        ///< tint of the revealed picture
    Color tint_over;                            ///< tint of the upper picture
    /// How the progress picture is revealed.
    FillMode fill_mode = FillMode::LeftToRight;
    /// Where a ring starts, in degrees clockwise from straight up.
    float radial_initial_angle = 0.0f;
    /// How far a full ring reaches, in degrees.
    float radial_fill_degrees = 360.0f;
    /// Shift of the ring's centre from the picture's centre.
    Vec2 radial_center_offset;

    Vec2 get_minimum_size() const override;
    void draw(Canvas& canvas) override;

  private:
    void draw_radial(Canvas& canvas, const Texture& t, float ratio);
    std::vector<CanvasVertex> fan_;
    std::vector<int> indices_;
};

}  // namespace engine
