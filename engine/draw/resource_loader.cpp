#include "engine/draw/resource_loader.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"

#ifndef QUORVEL_DEFAULT_ASSET_DIR
#define QUORVEL_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int k_placeholder_px = 64;

std::string default_asset_dir() {
    if (const char* env = std::getenv("QUORVEL_ASSET_DIR"); env && *env) return env;
    std::error_code ec;
    if (fs::is_directory(QUORVEL_DEFAULT_ASSET_DIR, ec)) return QUORVEL_DEFAULT_ASSET_DIR;
    // An installed game keeps its assets in share/quorvel beside bin/.
    if (char* base = SDL_GetBasePath()) {
        fs::path installed = fs::path(base) / ".." / "share" / "quorvel" / "assets";
        SDL_free(base);
        if (fs::is_directory(installed, ec)) return installed.lexically_normal().string();
    }
    return QUORVEL_DEFAULT_ASSET_DIR;
}

// The unit size written beside a rasterised picture: "width height" of its view box.
Vec2 read_unit_size(const std::string& file) {
    std::ifstream in(file + ".units");
    float w = 0, h = 0;
    if (in >> w >> h && w > 0 && h > 0) return {w, h};
    return {};
}

}  // namespace

ResourceLoader& ResourceLoader::get() {
    static ResourceLoader loader;
    return loader;
}

ResourceLoader::ResourceLoader() : asset_dir_(default_asset_dir()) {}

void ResourceLoader::set_asset_dir(std::string dir) {
    asset_dir_ = std::move(dir);
    cache_.clear();
}

void ResourceLoader::set_high_resolution(bool on) {
    if (on != high_res_) cache_.clear();
    high_res_ = on;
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
    }
    if (!tex) tex = make_placeholder(key);
    cache_.emplace(key, tex);
    return tex;
}

std::shared_ptr<Texture> ResourceLoader::load_file(const std::string& file, const std::string& resource_path,
                                                   Vec2 units) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!argb) return nullptr;
    return std::make_shared<Texture>(argb, units, resource_path);
}

std::shared_ptr<Texture> ResourceLoader::make_placeholder(const std::string& resource_path) {
    log_once("Missing resource: " + resource_path);
    auto tex = Texture::create_blank(k_placeholder_px, k_placeholder_px, resource_path);
    tex->set_placeholder(true);
    SDL_Surface* s = tex->surface();
    if (!s) return tex;
    // A magenta and black checker with a frame: impossible to mistake for art.
    const Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            bool edge = x < 2 || y < 2 || x >= s->w - 2 || y >= s->h - 2;
            row[x] = edge || ((x / 8 + y / 8) % 2 == 0) ? magenta : black;
        }
    }
    return tex;
}

}  // namespace engine
