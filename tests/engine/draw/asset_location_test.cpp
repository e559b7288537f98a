// Finding the built assets from the program's own folder: installed layouts, build trees, and what is
// refused, on real folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/draw/asset_location.hpp"
#include "support/case_names.hpp"
#include "support/headless_test_support.hpp"

namespace fs = std::filesystem;

namespace {

struct LocationCase {
    const char* what;
    std::vector<std::string> folders;  ///< made below the scratch root
    // Must be one of the folders above or a parent of one: writing the note creates no folder, and
    // a failed write goes unnoticed.
    const char* note_in;               ///< folder holding a build tree's note, or null
    const char* note_text;             ///< the note's line; "@" stands for the scratch root
    const char* program_dir;           ///< the program's folder, as SDL gives it (trailing '/')
    const char* expected;              ///< the folder found, below the root; empty: none
};

// The rows fix the order of the search: share beside the program's folder first, then a note in
// that folder or the one directly above it, and no higher. A note counts only if the folder it
// names exists. The empty note needs its own row because an empty relative path could be taken for
// the note's own folder, which does exist.
const LocationCase k_cases[] = {
    {"installed in games beside share",
     {"usr/games", "usr/share/quorvel/assets"},
     nullptr,
     "",
     "usr/games/",
     "usr/share/quorvel/assets"},
    {"installed in bin of a prefix",
     {"opt/q/bin", "opt/q/share/quorvel/assets"},
     nullptr,
     "",
     "opt/q/bin/",
     "opt/q/share/quorvel/assets"},
    {"build tree program beside its note",
     {"build/default", "build/assets"},
     "build/default",
     "@/build/assets",
     "build/default/",
     "build/assets"},
    {"test program one folder below the note",
     {"build/default/tests", "build/assets"},
     "build/default",
     "@/build/assets",
     "build/default/tests/",
     "build/assets"},
    {"relative note is read from its own folder",
     {"b/clang", "b/assets"},
     "b/clang",
     "../assets",
     "b/clang/",
     "b/assets"},
    {"installed data wins over a note left beside it",
     {"usr/games", "usr/share/quorvel/assets", "elsewhere"},
     "usr/games",
     "@/elsewhere",
     "usr/games/",
     "usr/share/quorvel/assets"},
    {"note naming a missing folder finds nothing",
     {"build/default"},
     "build/default",
     "@/build/gone",
     "build/default/",
     ""},
    {"empty note finds nothing",
     {"build/default", "build/assets"},
     "build/default",
     "",
     "build/default/",
     ""},
    {"bare folder finds nothing", {"usr/games"}, nullptr, "", "usr/games/", ""},
    {"note two folders up is not looked for",
     {"build/default/tests/deep", "build/assets"},
     "build/default",
     "@/build/assets",
     "build/default/tests/deep/",
     ""},
};

// Each case gets a scratch root of its own, so folders made for one layout cannot be found by
// another.
class AssetLocation : public ::testing::TestWithParam<LocationCase> {
  protected:
    void SetUp() override { root_ = testsupport::make_scratch_dir("asset-location"); }
    void TearDown() override { testsupport::remove_scratch_dir(root_); }

    std::string root_;
};

TEST_P(AssetLocation, FindsTheDataFolderForThisLayout) {
    const LocationCase& c = GetParam();
    const fs::path root(root_);
    for (const std::string& folder : c.folders) fs::create_directories(root / folder);
    if (c.note_in) {
        std::string line = c.note_text;
        // The root is known only at run time, so "@" is replaced here to make an absolute path. A
        // line without it, such as "../assets", stays relative.
        if (line.starts_with("@")) line = root_ + line.substr(1);
        // The line ends in a newline, which the search must not take as part of the path; the
        // empty note is therefore a file holding just that newline.
        std::ofstream(root / c.note_in / engine::k_build_asset_note) << line << "\n";
    }
    const std::string found = engine::find_asset_dir(root_ + "/" + c.program_dir);
    // The comparison is by text, so the result must come back normalised: "../assets" noted in
    // b/clang has to read as b/assets below the root, without the dots.
    const std::string expected = *c.expected ? (root / c.expected).lexically_normal().string() : "";
    EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetLocation, ::testing::ValuesIn(k_cases), testsupport::CaseName{});

}  // namespace
