/*
 * Finds log files in a folder, sorts them into one current file and a list of archives, and prints
 * a chosen one into a label. refresh() rebuilds the two stored paths and then the buttons, and the
 * show methods read only those stored paths, so a file that has gone since the listing is noticed
 * when it is read. Opening the panel places it and lists the folder again, and both opening and
 * hiding keep the global visibility flag in step.
 */
#include "menus/logs_panel.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menus/sliding_panel.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace fs = std::filesystem;

namespace {

constexpr const char* k_current_marker = "log.txt";
constexpr std::size_t k_archive_buttons = 3;

std::string file_name(const std::string& path) {
    return fs::path(path).filename().string();
}

// Reads a regular file whole; false for anything else (gone, a folder, unreadable).
bool read_whole(const std::string& path, std::string& out) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // The size is only a first guess, because a log may change while it is read. The second resize
    // trims the text to the bytes that really arrived, so a file that shrank leaves no padding of
    // zero bytes.
    const auto size = fs::file_size(path, ec);
    if (ec) return false;
    out.resize(static_cast<std::size_t>(size));
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

}  // namespace

LogsPanel::LogsPanel(std::string name) : engine::Panel(std::move(name)) {}

void LogsPanel::ready() {
    hide();
    place_in_frame();
    view_ = dynamic_cast<engine::Label*>(find_child("LogView"));
    if (!view_) engine::log_once("Node not found: \"LogView\" below " + get_path());
    if (auto* b = dynamic_cast<engine::BaseButton*>(find_child("Current")))
        b->pressed.connect([this] { show_current(); });
    for (std::size_t i = 0; i < k_archive_buttons; ++i)
        if (auto* b = dynamic_cast<engine::BaseButton*>(find_child("Log" + std::to_string(i + 1))))
            b->pressed.connect([this, i] { show_log(static_cast<int>(i)); });
    if (auto* b = dynamic_cast<engine::BaseButton*>(find_child("Close")))
        b->pressed.connect([this] { toggle(); });
    if (auto* title = dynamic_cast<engine::Label*>(find_child("Title"))) title->set_text("logs_panel_title");
    refresh();
}

void LogsPanel::refresh() {
    // Both results are emptied before the folder is opened. If it can't be opened they stay empty,
    // and the buttons below are still refreshed, so none is left pointing at a path from an
    // earlier listing.
    archived_.clear();
    current_.clear();
    const std::string dir = logs_dir.empty() ? engine::Storage::get().user_dir() + "/logs" : logs_dir;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) {
        engine::log_line("An error occurred when trying to access the path.");
    } else {
        for (const auto& entry : it) {
            const std::string path = dir + "/" + entry.path().filename().string();
            if (entry.is_directory(ec)) {
                engine::log_line("Access at: " + path);
                continue;
            }
            // The marker may stand anywhere in the name: "log.txt" becomes the current log, while
            // "log.1.txt" doesn't contain it and goes to the archives. If several names match, the
            // last one the iterator yields is kept.
            if (file_name(path).find(k_current_marker) != std::string::npos) {
                current_ = path;
            } else {
                archived_.push_back(path);
            }
        }
        // "log.1.txt" is the newest archive; the names sort that way.
        std::sort(archived_.begin(), archived_.end());
    }
    refresh_buttons();
}

void LogsPanel::refresh_buttons() {
    if (auto* b = dynamic_cast<engine::Button*>(find_child("Current"))) {
        b->set_visible(!current_.empty());
        b->set_text("logs_panel_current");
    }
    for (std::size_t i = 0; i < k_archive_buttons; ++i) {
        auto* b = dynamic_cast<engine::Button*>(find_child("Log" + std::to_string(i + 1)));
        if (!b) continue;
        // Buttons beyond the number of archives are hidden: with two files, "Log1" and "Log2" show
        // and "Log3" doesn't. Archives past the third get no button but stay in the list, where
        // show_log() can reach them.
        b->set_visible(i < archived_.size());
        if (i < archived_.size()) b->set_text(file_name(archived_[i]));
    }
}

void LogsPanel::show_log(int num) {
    if (num < 0 || static_cast<std::size_t>(num) >= archived_.size()) return;
    show_file(archived_[static_cast<std::size_t>(num)]);
}

void LogsPanel::show_current() {
    if (!current_.empty()) show_file(current_);
}

void LogsPanel::show_file(const std::string& path) {
    if (!view_) return;
    std::string body;
    if (!read_whole(path, body)) {
        view_->set_text(path + "\n\n" + engine::tr("logs_panel_unreadable"));
        engine::log_line("The log file cannot be read: " + path);
        return;
    }
    if (body.size() > max_shown_bytes) {
        // The end of a log is what a developer looks for; start at a line break.
        body = body.substr(body.size() - max_shown_bytes);
        // The cut usually lands inside a line. With 30000 bytes and a limit of 24000 the text
        // starts at byte 6000, then moves on to just after the next line break; a tail without a
        // break is kept as it is.
        if (auto cut = body.find('\n'); cut != std::string::npos) body = body.substr(cut + 1);
        body = engine::tr("logs_panel_cut") + "\n" + body;
    }
    view_->set_text(path + "\n\n" + body);
}

void LogsPanel::toggle() {
    if (is_visible()) {
        hiding();
    } else {
        showing();
    }
}

void LogsPanel::place_in_frame() {
    // Laid out like the sliding panels: the same scale, centred in the frame whatever its width.
    float k = SlidingPanel::screen_scale();
    // The panel may only shrink here, since the smaller scale wins. On a screen 1080 high with
    // `clear_top` 90, a panel 1000 high gets at most (1080 - 180) / 1000 = 0.9. The height test
    // also prevents a division by zero.
    if (clear_top > 0.0f && get_size().y > 0.0f)
        k = std::min(k, (G().SCREEN_SIZE.y - 2.0f * clear_top) / get_size().y);
    rect_scale = {k, k};
    set_global_position(SlidingPanel::centred_corner(get_size() * k));
}

void LogsPanel::showing() {
    place_in_frame();
    show();
    refresh();
    G().IS_LOGS_PANEL_VISIBLE = true;
}

void LogsPanel::hiding() {
    hide();
    G().IS_LOGS_PANEL_VISIBLE = false;
}

}  // namespace quorvel
