// libFuzzer entry: any bytes as the save file must load without a crash or a hang, and leave a healthy save.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "state/global_state.hpp"
#include "state/save_file.hpp"
#include "state/save_schema.hpp"

namespace {

// Makes the directory on the first call and returns the same one for the rest of the process. It
// prefers /dev/shm, which Linux keeps in memory, since each input writes files. mkdtemp replaces
// the X's inside `pattern` itself, so the string returned is the real path.
const std::string& scratch_dir() {
    static const std::string dir = [] {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "quorvel-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        engine::Log::get().set_console(false);
        return pattern;
    }();
    return dir;
}

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and libFuzzer
// keeps the input that failed.
void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = scratch_dir();
    // Leftovers of the previous input would make a result depend on the order of inputs.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    const std::string path = dir + "/quorvel_saves.json";
    {
        // The inner scope closes the stream, so the bytes have left its buffer before the save is
        // loaded.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    quorvel::GlobalState g(path);
    g.loading();
    const auto schema = quorvel::SaveSchema::defaults();
    for (const auto& entry : schema.items()) check(g.CURR_SAVE.contains(entry.key()));
    check(g.PLAYER_SKINS_DICT.is_object() && g.PLAYER_MODS_DICT.is_object() &&
          g.PLAYER_HATS_DICT.is_object() && g.MISSIONS_LIST.is_object());
    // Whatever came in, what went out is a save this game opens.
    std::ifstream in(path, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto opened = g.save_file().container().open(written);
    check(opened.status == quorvel::SaveContainer::Status::Ok);
    quorvel::SaveFile::Json file;
    check(quorvel::SaveFile::parse_text(opened.plain, file));
    // An extra key carried over from the input would make this count differ.
    check(file.size() == schema.size());
    return 0;
}
