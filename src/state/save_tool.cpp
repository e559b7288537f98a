#include "state/save_tool.hpp"

#include <unistd.h>

#include <iostream>

#include "engine/core/storage.hpp"
#include "state/durable_writer.hpp"
#include "state/save_container.hpp"
#include "state/save_file.hpp"

namespace quorvel {

namespace {

// Largest input taken: far more than any save, and a stop for endless sources such as /dev/zero.
constexpr std::size_t k_max_input = SaveFile::k_max_text + SaveContainer::k_header_size + 64;

int decode(const std::string& file, const std::string& pass, std::ostream& out, std::ostream& err) {
    engine::Storage::ReadResult read = engine::Storage::read_regular(file, k_max_input);
    switch (read.status) {
        case engine::Storage::ReadStatus::Ok:
            break;
        case engine::Storage::ReadStatus::TooLarge:
            err << "quorvel-save: " << file << ": far larger than any save\n";
            return SaveTool::k_damaged;
        case engine::Storage::ReadStatus::Missing:
            err << "quorvel-save: " << file << ": no such file\n";
            return SaveTool::k_missing;
        case engine::Storage::ReadStatus::NotRegular:
            err << "quorvel-save: " << file << ": not a regular file (a folder, a FIFO or a device)\n";
            return SaveTool::k_missing;
        case engine::Storage::ReadStatus::Unreadable:
            err << "quorvel-save: " << file << ": cannot be read\n";
            return SaveTool::k_missing;
    }
    std::string bytes = std::move(read.data);
    if (SaveContainer::looks_sealed(bytes)) {
        SaveContainer container(pass);
        auto opened = container.open(bytes);
        if (opened.status != SaveContainer::Status::Ok) {
            err << "quorvel-save: " << file << ": " << SaveContainer::describe(opened.status) << "\n";
            return opened.status == SaveContainer::Status::WrongPassPhrase ? SaveTool::k_wrong_pass
                                                                           : SaveTool::k_damaged;
        }
        bytes = std::move(opened.plain);
    } else {
        SaveFile::Json parsed;
        if (!SaveFile::parse_text(bytes, parsed)) {
            err << "quorvel-save: " << file << ": neither a sealed save nor plain JSON\n";
            return SaveTool::k_damaged;
        }
    }
    out << bytes;
    if (!bytes.empty() && bytes.back() != '\n') out << '\n';
    return SaveTool::k_ok;
}

// At most `limit` bytes of a stream, and whether there was more.
std::string read_bounded(std::istream& in, std::size_t limit, bool& too_long) {
    std::string text;
    char buf[16384];
    too_long = false;
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) {
            too_long = true;
            break;
        }
    }
    return text;
}

std::string folder_of(const std::string& file) {
    auto slash = file.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// As the game does before it writes: an unreadable main file is kept under a dated name and never becomes
// the backup (which may be the only good copy left), and an unreadable backup is kept aside before a good
// main file replaces it. `backup` comes back empty when the write must leave the backup as it is. False
// when an unreadable file could not be kept: then nothing may be written.
bool keep_unreadable_aside(const std::string& file, std::string& backup, SaveContainer& container,
                           std::ostream& err) {
    const SaveFile::FileState main = SaveFile::read_file(file, container).state;
    const bool main_good = main == SaveFile::FileState::Ok;
    const std::string& judged = main_good ? backup : file;
    const SaveFile::FileState state = main_good ? SaveFile::read_file(backup, container).state : main;
    if (!main_good && main != SaveFile::FileState::Missing) backup.clear();
    if (!SaveFile::worth_keeping(state)) return true;
    const std::string aside = SaveFile::keep_aside_as_dated(judged);
    if (aside.empty()) {
        err << "quorvel-save: " << judged << " is " << SaveFile::describe(state)
            << " and could not be kept aside; nothing was written\n";
        return false;
    }
    err << "quorvel-save: " << judged << " was " << SaveFile::describe(state) << "; kept aside as " << aside
        << "\n";
    return true;
}

int encode(const std::string& file, const std::string& pass, std::istream& in, std::ostream& err) {
    if (std::string why = engine::Storage::check_writable(file); !why.empty()) {
        err << "quorvel-save: " << file << ": " << why << "\n";
        return SaveTool::k_write_failed;
    }
    // A game running on the folder would write over the edit at its next save.
    int lock = -1;
    if (!engine::Storage::try_lock_dir(folder_of(file), lock, false)) {
        err << "quorvel-save: " << file << ": a running game holds this folder; quit it first\n";
        return SaveTool::k_in_use;
    }
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{lock};
    bool too_long = false;
    std::string text = read_bounded(in, SaveFile::k_max_text, too_long);
    SaveFile::Json parsed;
    if (too_long || !SaveFile::parse_text(text, parsed)) {
        err << "quorvel-save: standard input is not a JSON object"
            << (too_long ? " (larger than any save)" : "") << "\n";
        return SaveTool::k_bad_input;
    }
    SaveContainer container(pass);
    std::string backup = file + ".bak";
    if (!keep_unreadable_aside(file, backup, container, err)) return SaveTool::k_write_failed;
    // The file holds what the game writes: one line of JSON and a line break.
    const std::string sealed =
        container.seal(parsed.dump(-1, ' ', false, SaveFile::Json::error_handler_t::replace) + "\n");
    // The same durable replace as the game's, so a readable save that was there stays as the backup.
    DurableWriter writer;
    std::string error;
    if (sealed.empty() || !writer.write(file, backup, sealed, &error)) {
        err << "quorvel-save: " << file << ": cannot be written" << (error.empty() ? "" : " (" + error + ")")
            << "\n";
        return SaveTool::k_write_failed;
    }
    if (!writer.last_backup_error.empty())
        err << "quorvel-save: " << file << ": written, but the previous file could not be kept as " << file
            << ".bak (" << writer.last_backup_error << ")\n";
    return SaveTool::k_ok;
}

}  // namespace

const char* SaveTool::usage() {
    return "usage: quorvel-save [--pass PHRASE] decode FILE      print a save as plain JSON\n"
           "       quorvel-save [--pass PHRASE] encode FILE      seal plain JSON from standard input into "
           "FILE\n"
           "       quorvel-save --version                        print the version\n";
}

int SaveTool::run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    std::string pass = QUORVEL_SAVE_PASS;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--pass") {
            if (i + 1 >= args.size()) {
                err << "quorvel-save: --pass needs a phrase\n" << usage();
                return k_usage;
            }
            pass = args[++i];
        } else if (args[i] == "--help" || args[i] == "-h") {
            out << usage();
            return k_ok;
        } else if (args[i] == "--version") {
            out << "quorvel-save " << QUORVEL_VERSION_STRING << "\n";
            return k_ok;
        } else {
            words.push_back(args[i]);
        }
    }
    if (words.size() != 2 || (words[0] != "decode" && words[0] != "encode")) {
        err << usage();
        return k_usage;
    }
    return words[0] == "decode" ? decode(words[1], pass, out, err) : encode(words[1], pass, in, err);
}

}  // namespace quorvel
