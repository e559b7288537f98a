#pragma once
// Named frame animations for animated sprites: each a list of pictures, a speed and a loop flag.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw/texture.hpp"

namespace engine {

/// A set of named animations shared by the sprites that play them.
class SpriteFrames {
  public:
    /// One animation.
    struct Animation {
        std::vector<std::shared_ptr<Texture>> frames;  ///< pictures in order
        double speed = 5.0;                            ///< frames per second
        bool loop = true;                              ///< starts over at the end
    };

    /// Adds (or replaces) an animation.
    void add_animation(const std::string& name, double speed = 5.0, bool loop = true);
    /// Adds a picture at the end of an animation (the animation is made when missing).
    void add_frame(const std::string& name, std::shared_ptr<Texture> frame);
    /// Adds pictures by resource path.
    void add_frames(const std::string& name, const std::vector<std::string>& paths);
    /// True when the animation exists.
    bool has_animation(const std::string& name) const { return animations_.count(name) > 0; }
    /// The animation, or null.
    const Animation* get(const std::string& name) const;
    /// Number of frames of an animation (0 when missing).
    int get_frame_count(const std::string& name) const;
    /// A frame's picture, or null.
    std::shared_ptr<Texture> get_frame(const std::string& name, int index) const;
    /// Sets an animation's frames per second.
    void set_animation_speed(const std::string& name, double fps);
    /// Sets whether an animation loops.
    void set_animation_loop(const std::string& name, bool loop);
    /// The animation names.
    std::vector<std::string> get_animation_names() const;

  private:
    std::map<std::string, Animation> animations_;
};

}  // namespace engine
