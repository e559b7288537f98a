#include "engine/draw/resource_loader.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/asset_location.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int k_placeholder_px = 64;

// No path of the machine that built the program is compiled in: the data is found from the program's own
// folder, so an installed game and one run from its build tree both work wherever they are.
std::string default_asset_dir() {
    if (const char* env = std::getenv("QUORVEL_ASSET_DIR"); env && *env) return env;
#ifdef QUORVEL_PLATFORM_ASSET_DIR
    // A platform that keeps the data at one fixed place of its own file system (the browser's preloaded
    // folder) names it at build time; it is never a path of the build machine.
    return QUORVEL_PLATFORM_ASSET_DIR;
#else
    fs::path program_dir = ".";
    if (char* base = SDL_GetBasePath()) {
        program_dir = base;
        SDL_free(base);
    }
    if (std::string found = find_asset_dir(program_dir); !found.empty()) return found;
    const std::string expected = installed_asset_dir(program_dir).string();
    log_line("No game data found: neither " + expected + " nor a build tree's " + k_build_asset_note +
             " beside " + program_dir.string());
    return expected;
#endif
}

// The unit size written beside a rasterised picture: "width height" of its view box.
Vec2 read_unit_size(const std::string& file) {
    std::ifstream in(file + ".units");
    float w = 0, h = 0;
    if (in >> w >> h && w > 0 && h > 0) return {w, h};
    return {};
}

// The pixel size from a PNG file's header, without decoding it.
bool read_png_size(const std::string& file, int& w, int& h) {
    unsigned char head[24];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static constexpr unsigned char k_signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(k_signature, k_signature + 8, head) || !std::equal(head + 12, head + 16, "IHDR"))
        return false;
    auto be32 = [&](int at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    const std::uint32_t pw = be32(16), ph = be32(20);
    // A picture larger than any screen is a broken file, not art.
    constexpr std::uint32_t k_max_side = 16384;
    if (pw == 0 || ph == 0 || pw > k_max_side || ph > k_max_side) return false;
    w = static_cast<int>(pw), h = static_cast<int>(ph);
    return true;
}

}  // namespace

ResourceLoader& ResourceLoader::get() {
    static ResourceLoader loader;
    return loader;
}

ResourceLoader::ResourceLoader() : asset_dir_(default_asset_dir()) {
    read_late_list();
}

void ResourceLoader::set_asset_dir(std::string dir) {
    asset_dir_ = std::move(dir);
    cache_.clear();
    read_late_list();
}

void ResourceLoader::read_late_list() {
    late_.clear();
    awaiting_.clear();
    std::ifstream in(fs::path(asset_dir_) / k_late_list);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string rel;
        LateFile late;
        if (!(fields >> rel)) continue;
        fields >> late.width >> late.height;
        if (std::string file = resolve(rel); !file.empty())
            late_.emplace(fs::path(file).lexically_normal().string(), late);
    }
}

bool ResourceLoader::on_its_way(std::string_view file) const {
    if (late_.empty()) return false;
    const auto it = late_.find(fs::path(file).lexically_normal().string());
    std::error_code ec;
    return it != late_.end() && !fs::is_regular_file(it->first, ec);
}

void ResourceLoader::late_files_arrived() {
    late_.clear();
    for (const auto& weak : awaiting_)
        if (auto tex = weak.lock()) tex->reload_pixels();
    awaiting_.clear();
}

void ResourceLoader::set_high_resolution(bool on) {
    if (on != high_res_) cache_.clear();
    high_res_ = on;
}

void ResourceLoader::release_unused() {
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void ResourceLoader::release_on_scene_change(SceneTree& tree) {
    tree.scene_changed.connect([this](const std::string&) { release_unused(); });
}

std::string ResourceLoader::resolve(std::string_view path) const {
    if (path.substr(0, 6) == "res://") path.remove_prefix(6);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    fs::path rel(std::string{path});
    for (const auto& part : rel)
        if (part == "..") return {};
    std::string out = (fs::path(asset_dir_) / rel).string();
    if (rel.extension() == ".svg") out = out.substr(0, out.size() - 4) + ".png";
    return out;
}

bool ResourceLoader::exists(std::string_view path) const {
    std::string file = resolve(path);
    std::error_code ec;
    return !file.empty() && fs::is_regular_file(file, ec);
}

std::shared_ptr<Texture> ResourceLoader::load_texture(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    std::string key{path};
    std::string file = resolve(path);
    std::shared_ptr<Texture> tex;
    std::error_code ec;
    if (!file.empty()) {
        if (high_res_ && file.ends_with(".png")) {
            std::string twice = file.substr(0, file.size() - 4) + "@2x.png";
            if (fs::is_regular_file(twice, ec)) {
                // The double raster shows the same units as the single one.
                Vec2 units = read_unit_size(file);
                tex = load_file(twice, key, units);
                if (tex && units.x <= 0) tex = load_file(twice, key, tex->get_size() * 0.5f);
            }
        }
        if (!tex && fs::is_regular_file(file, ec)) tex = load_file(file, key, read_unit_size(file));
        if (!tex) tex = load_awaited(file, key);
    }
    if (!tex) tex = make_placeholder(key);
    cache_.emplace(key, tex);
    return tex;
}

std::shared_ptr<Texture> ResourceLoader::load_file(const std::string& file, const std::string& resource_path,
                                                   Vec2 units) {
    // Only the header is read now; the pixels are decoded when the picture is first drawn.
    int w = 0, h = 0;
    if (!read_png_size(file, w, h)) return nullptr;
    return Texture::from_file(file, w, h, units, resource_path);
}

std::shared_ptr<Texture> ResourceLoader::load_awaited(const std::string& file,
                                                      const std::string& resource_path) {
    if (!on_its_way(file)) return nullptr;
    const LateFile& late = late_.find(fs::path(file).lexically_normal().string())->second;
    if (late.width <= 0 || late.height <= 0) return nullptr;
    auto tex = Texture::awaiting(file, late.width, late.height, read_unit_size(file), resource_path);
    awaiting_.push_back(tex);
    return tex;
}

std::shared_ptr<Texture> ResourceLoader::make_placeholder(const std::string& resource_path) {
    log_once("Missing resource: " + resource_path);
    return Texture::create_missing(k_placeholder_px, k_placeholder_px, resource_path);
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page calls this once it has written its late package into the asset folder.
extern "C" EMSCRIPTEN_KEEPALIVE void quorvel_late_files_arrived() {
    engine::ResourceLoader::get().late_files_arrived();
}
#endif
