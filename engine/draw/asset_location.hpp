#pragma once
// Where the built assets are: beside an installed program, or in the folder a build tree names.

#include <filesystem>
#include <string>

namespace engine {

/// The note a build tree writes beside its programs (never installed): one line, its asset folder.
inline constexpr const char* k_build_asset_note = "asset-dir.txt";

/// The data folder an installed program in `program_dir` reads: `share/quorvel/assets` beside that folder.
std::filesystem::path installed_asset_dir(const std::filesystem::path& program_dir);

/// The asset folder for a program in `program_dir`: the installed data when it is there, else the folder
/// named by a build tree's note in `program_dir` or its parent (tests and benchmarks sit one level down);
/// empty when neither exists.
std::string find_asset_dir(const std::filesystem::path& program_dir);

}  // namespace engine
