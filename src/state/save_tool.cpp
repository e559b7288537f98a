#include "state/save_tool.hpp"

#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "state/durable_writer.hpp"
#include "state/save_container.hpp"
#include "state/save_file.hpp"

namespace quorvel {

namespace {

int decode(const std::string& file, const std::string& pass, std::ostream& out, std::ostream& err) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        err << "quorvel-save: " << file << ": no such file\n";
        return SaveTool::k_missing;
    }
    if (S_ISDIR(st.st_mode)) {
        err << "quorvel-save: " << file << ": is a folder, not a save file\n";
        return SaveTool::k_missing;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        err << "quorvel-save: " << file << ": cannot be read\n";
        return SaveTool::k_missing;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        err << "quorvel-save: " << file << ": cannot be read\n";
        return SaveTool::k_missing;
    }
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

int encode(const std::string& file, const std::string& pass, std::istream& in, std::ostream& err) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SaveFile::Json parsed;
    if (!SaveFile::parse_text(text, parsed)) {
        err << "quorvel-save: standard input is not a JSON object\n";
        return SaveTool::k_bad_input;
    }
    SaveContainer container(pass);
    // The file holds what the game writes: one line of JSON and a line break.
    const std::string sealed =
        container.seal(parsed.dump(-1, ' ', false, SaveFile::Json::error_handler_t::replace) + "\n");
    DurableWriter writer;
    std::string error;
    if (sealed.empty() || !writer.write(file, "", sealed, &error)) {
        err << "quorvel-save: " << file << ": cannot be written" << (error.empty() ? "" : " (" + error + ")")
            << "\n";
        return SaveTool::k_write_failed;
    }
    return SaveTool::k_ok;
}

}  // namespace

const char* SaveTool::usage() {
    return "usage: quorvel-save [--pass PHRASE] decode FILE      print a save as plain JSON\n"
           "       quorvel-save [--pass PHRASE] encode FILE      seal plain JSON from standard input into "
           "FILE\n";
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
