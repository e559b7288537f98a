#pragma once
// Maps the game's resource paths ("Custom/Images/.../x.png") to the built asset folder and caches pictures.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/draw/texture.hpp"

namespace engine {

class SceneTree;

/// Finds built assets and loads pictures once; a missing picture becomes a visible stand-in.
class ResourceLoader {
  public:
    /// The process-wide loader.
    static ResourceLoader& get();
    /// The folder the built assets are read from.
    const std::string& asset_dir() const { return asset_dir_; }
    /// Reads assets from another folder (the command line or the install folder); clears the cache.
    void set_asset_dir(std::string dir);
    /// The file a resource path names, or empty when the path tries to leave the asset folder.
    std::string resolve(std::string_view resource_path) const;
    /// True when the resource's file exists.
    bool exists(std::string_view resource_path) const;
    /// The picture for a resource path, cached; never null (a missing file gives the stand-in, logged once).
    std::shared_ptr<Texture> load_texture(std::string_view resource_path);
    /// Uses the double-resolution pictures from now on (the platform decides by the screen's size).
    void set_high_resolution(bool on);
    /// True when the double-resolution pictures are used.
    bool high_resolution() const { return high_res_; }
    /// Forgets every cached picture.
    void clear_cache() { cache_.clear(); }
    /// Forgets the cached pictures that nothing else holds any more.
    void release_unused();
    /// Releases the pictures the old scene alone used each time `tree` changes scene.
    void release_on_scene_change(SceneTree& tree);
    /// Number of cached pictures.
    int cached_count() const { return static_cast<int>(cache_.size()); }

    /// The list in the asset folder of the files that come after the first screen (the web page fetches
    /// them while the menu shows): one line each, the path below the folder and, for a picture, its pixel
    /// width and height. Without the list every file is there from the start.
    static constexpr const char* k_late_list = "late-files.txt";
    /// True when `file` (a path `resolve` gave) is on the late list and not in the folder yet.
    bool on_its_way(std::string_view file) const;
    /// True while the late files have not all been announced as arrived.
    bool late_files_pending() const { return !late_.empty(); }
    /// Tells the loader that the late files are in the folder: the pictures handed out while they were on
    /// their way (drawn transparent at their size meanwhile) decode their pixels at their next use.
    void late_files_arrived();

  private:
    // A file on the late list: the pixel size a picture will have (zero for other files).
    struct LateFile {
        int width = 0;
        int height = 0;
    };
    ResourceLoader();
    std::shared_ptr<Texture> load_file(const std::string& file, const std::string& resource_path, Vec2 units);
    std::shared_ptr<Texture> make_placeholder(const std::string& resource_path);
    std::shared_ptr<Texture> load_awaited(const std::string& file, const std::string& resource_path);
    void read_late_list();

    std::string asset_dir_;
    bool high_res_ = false;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache_;
    std::map<std::string, LateFile, std::less<>> late_;  // by the file path `resolve` gives
    std::vector<std::weak_ptr<Texture>> awaiting_;       // handed out before their file arrived
};

/// Shorthand for `ResourceLoader::get().load_texture(path)`.
inline std::shared_ptr<Texture> load_texture(std::string_view path) {
    return ResourceLoader::get().load_texture(path);
}

}  // namespace engine
