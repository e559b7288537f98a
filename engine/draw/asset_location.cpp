#include "engine/draw/asset_location.hpp"

#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The folder a build tree's note in `dir` names, when the note and that folder exist.
std::string noted_asset_dir(const fs::path& dir) {
    std::ifstream note(dir / k_build_asset_note);
    std::string line;
    if (!note || !std::getline(note, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty()) return {};
    const fs::path named = fs::path(line).is_absolute() ? fs::path(line) : dir / line;
    std::error_code ec;
    return fs::is_directory(named, ec) ? named.lexically_normal().string() : std::string{};
}

}  // namespace

fs::path installed_asset_dir(const fs::path& program_dir) {
    return (program_dir / ".." / "share" / "quorvel" / "assets").lexically_normal();
}

std::string find_asset_dir(const fs::path& program_dir) {
    std::error_code ec;
    // An installed game uses its own data even where the build tree it came from still exists.
    const fs::path installed = installed_asset_dir(program_dir);
    if (fs::is_directory(installed, ec)) return installed.string();
    // SDL gives the folder with a trailing separator.
    const fs::path own = program_dir.has_filename() ? program_dir : program_dir.parent_path();
    for (const fs::path& dir : {own, own.parent_path()}) {
        if (dir.empty()) continue;
        if (std::string noted = noted_asset_dir(dir); !noted.empty()) return noted;
    }
    return {};
}

}  // namespace engine
