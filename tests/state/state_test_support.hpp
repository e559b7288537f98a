#pragma once
// Helpers shared by the state tests: a scratch folder, file access, and a log capture.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>

#include "engine/core/log.hpp"
#include "state/global_state.hpp"
#include "state/save_container.hpp"
#include "support/headless_test_support.hpp"

namespace quorvel::test {

/// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
  public:
    ScratchDir() { path_ = testsupport::make_scratch_dir("quorvel-state"); }
    ~ScratchDir() { testsupport::remove_scratch_dir(path_); }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    /// The folder.
    const std::string& path() const { return path_; }
    /// A path inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    /// Names of the entries, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::string path_;
};

/// The whole content of a file, empty when missing.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// Replaces a file's content.
inline void write_file(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

/// The plain text of a save file, opened the way the game opens it; empty when it does not open.
inline std::string decode_save_text(const std::string& path) {
    std::string bytes = read_file(path);
    if (!SaveContainer::looks_sealed(bytes)) return bytes;
    SaveContainer c(QUORVEL_SAVE_PASS);
    auto opened = c.open(bytes);
    return opened.status == SaveContainer::Status::Ok ? opened.plain : std::string();
}

/// The plain content of a save file as JSON (discarded when it does not parse).
inline nlohmann::ordered_json decode_save(const std::string& path) {
    return nlohmann::ordered_json::parse(decode_save_text(path), nullptr, false);
}

/// Collects log lines while alive and keeps the console quiet.
class LogCapture {
  public:
    LogCapture() { testsupport::capture_log(lines); }
    ~LogCapture() { testsupport::release_log(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// True when some line contains the text.
    bool has(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    /// How many lines equal the text exactly.
    int count(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines) n += l == text;
        return n;
    }

    std::vector<std::string> lines;
};

/// A scratch save folder with a capture of the log and helpers that leave a history of saves in it.
class SaveHistoryTest : public ::testing::Test {
  protected:
    std::unique_ptr<GlobalState> fresh() { return std::make_unique<GlobalState>(path); }

    // A save on disk with CASH at each of the given values in turn, so the backup holds the one before last.
    void write_history(std::initializer_list<int> cash) {
        auto g = fresh();
        g->loading();
        for (int c : cash) {
            g->CASH = c;
            g->save_all();
        }
    }

    int cash_in(const std::string& file) {
        nlohmann::ordered_json j = decode_save(file);
        return j.is_object() && j.contains("CASH") ? j["CASH"].get<int>() : -1;
    }

    LogCapture log;
    ScratchDir dir;
    std::string path = dir.file("quorvel_saves.json");
};

}  // namespace quorvel::test
