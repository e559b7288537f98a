// What the packages promise, checked against the programs and the texts they ship: every program answers
// --version, every manual page lists exactly the options its program takes, and the credits name every
// component that the copyright file names.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch_options.hpp"
#include "board_options.hpp"
#include "state/save_tool.hpp"
#include "support/case_names.hpp"

namespace {

const std::string k_source = QUORVEL_SOURCE_DIR;

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Standard output and exit status of a command line.
struct Ran {
    std::string out;
    int code = -1;
};

Ran run(const std::string& command) {
    Ran ran;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return ran;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) ran.out += buffer;
    const int status = ::pclose(pipe);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// The game's programs are built beside the board server.
std::string program_path(const std::string& name) {
    return (std::filesystem::path(QUORVEL_BOARD_BINARY).parent_path() / name).string();
}

class ProgramVersion : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramVersion, PrintsItsNameAndVersionAndSucceeds) {
    const std::string name = GetParam();
    const Ran ran = run("'" + program_path(name) + "' --version");
    EXPECT_EQ(ran.code, 0);
    EXPECT_EQ(ran.out, name + " " + QUORVEL_VERSION_STRING + "\n");
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramVersion,
                         ::testing::Values("quorvel", "quorvel-save", "quorvel-board"),
                         testsupport::CaseName{});

// Every "--option" in a text.
std::set<std::string> options_in(const std::string& text) {
    static const std::regex option(R"(--[a-z][a-z0-9-]*)");
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

// The options a manual page's OPTIONS section describes: its "*--name*" headings.
std::set<std::string> options_described(const std::string& page) {
    const std::size_t from = page.find("\n# OPTIONS");
    const std::size_t to = page.find("\n# ", from + 1);
    if (from == std::string::npos) return {};
    const std::string section = page.substr(from, to - from);
    static const std::regex heading(R"(\n\*(--[a-z][a-z0-9-]*)\*)");
    std::set<std::string> found;
    for (std::sregex_iterator it(section.begin(), section.end(), heading), end; it != end; ++it)
        found.insert((*it)[1].str());
    return found;
}

struct ManualCase {
    const char* what;
    std::string usage;
    const char* page;
};

class ManualPage : public ::testing::TestWithParam<ManualCase> {};

TEST_P(ManualPage, DescribesEveryOptionOfItsProgramAndNoOther) {
    const ManualCase& c = GetParam();
    const std::string page = read_file(k_source + "/packaging/man/" + c.page);
    ASSERT_FALSE(page.empty()) << c.page;
    const std::set<std::string> taken = options_in(c.usage);
    const std::set<std::string> described = options_described(page);
    for (const std::string& option : taken)
        EXPECT_TRUE(described.count(option)) << c.page << " does not describe " << option;
    for (const std::string& option : described)
        // The usage text is what --help prints, so it need not name --help itself.
        EXPECT_TRUE(taken.count(option) || option == "--help")
            << c.page << " describes " << option << ", which the program does not take";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ManualPage,
    ::testing::Values(ManualCase{"quorvel", launch_usage(), "quorvel.6.scd"},
                      ManualCase{"quorvel-save", quorvel::SaveTool::usage(), "quorvel-save.6.scd"},
                      ManualCase{"quorvel-board", board::usage(), "quorvel-board.1.scd"}),
    testsupport::CaseName{});

// The components made by others that the copyright file names: each of its notes starts with the
// component's name and its Debian package, "Comment: SDL2 (Debian package libsdl2-2.0-0): ...".
std::vector<std::string> copyright_components() {
    std::string text = read_file(k_source + "/packaging/copyright");
    text = std::regex_replace(text, std::regex("\n "), " ");
    static const std::regex note(R"(\nComment: (.+?) \(Debian package)");
    std::vector<std::string> names;
    for (std::sregex_iterator it(text.begin(), text.end(), note), end; it != end; ++it)
        names.push_back((*it)[1].str());
    return names;
}

// The credits' line of libraries in one language.
std::string credited_libraries(const std::string& lang) {
    const std::string po = read_file(k_source + "/assets/i18n/credits." + lang + ".po");
    std::smatch m;
    static const std::regex entry(R"re(msgid "ending_libraries"\nmsgstr "([^\n]*)")re");
    return std::regex_search(po, m, entry) ? m[1].str() : std::string{};
}

TEST(PackagingCredits, NameEveryComponentOfTheCopyrightFileInBothLanguages) {
    const std::vector<std::string> components = copyright_components();
    ASSERT_GE(components.size(), 10u) << "the copyright file's notes are not read";
    for (const char* lang : {"en", "ru"}) {
        const std::string credits = credited_libraries(lang);
        ASSERT_FALSE(credits.empty()) << lang;
        for (const std::string& name : components)
            EXPECT_NE(credits.find(name), std::string::npos)
                << "the " << lang << " credits leave out " << name;
    }
}

}  // namespace
