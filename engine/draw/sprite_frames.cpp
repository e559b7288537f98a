/*
 * Stores animations in a map by name; writers create a missing entry on first use, while the read
 * paths share one lookup and answer null or zero for an unknown name.
 */
#include "engine/draw/sprite_frames.hpp"

#include "engine/draw/resource_loader.hpp"

namespace engine {

void SpriteFrames::add_animation(const std::string& name, double speed, bool loop) {
    // Replaces the whole entry, frames included, so call this before adding frames to the name.
    animations_[name] = Animation{{}, speed, loop};
}

void SpriteFrames::add_frame(const std::string& name, std::shared_ptr<Texture> frame) {
    animations_[name].frames.push_back(std::move(frame));
}

void SpriteFrames::add_frames(const std::string& name, const std::vector<std::string>& paths) {
    for (const auto& p : paths) add_frame(name, load_texture(p));
}

const SpriteFrames::Animation* SpriteFrames::get(const std::string& name) const {
    auto it = animations_.find(name);
    // The pointer leads into the map, whose entries do not move when others are added.
    return it == animations_.end() ? nullptr : &it->second;
}

int SpriteFrames::get_frame_count(const std::string& name) const {
    const Animation* a = get(name);
    return a ? static_cast<int>(a->frames.size()) : 0;
}

std::shared_ptr<Texture> SpriteFrames::get_frame(const std::string& name, int index) const {
    const Animation* a = get(name);
    if (!a || index < 0 || index >= static_cast<int>(a->frames.size())) return nullptr;
    return a->frames[index];
}

void SpriteFrames::set_animation_speed(const std::string& name, double fps) {
    // A missing name gets an entry with no frames here, looping by default.
    animations_[name].speed = fps;
}

void SpriteFrames::set_animation_loop(const std::string& name, bool loop) {
    animations_[name].loop = loop;
}

std::vector<std::string> SpriteFrames::get_animation_names() const {
    std::vector<std::string> names;
    for (const auto& [n, a] : animations_) names.push_back(n);
    return names;
}

}  // namespace engine
