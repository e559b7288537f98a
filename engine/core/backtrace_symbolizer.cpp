/*
 * Splits a crash note's text into frame addresses and mapped objects, then finds for an address
 * the object whose range holds it and the address inside that object's file. The constructor does
 * this parsing and placing once. describe() then groups the frames by object, runs the external
 * tool on each group under one shared deadline and turns the answers into text lines in frame
 * order. Frames point into objects_, so that vector must not change once the frames are built.
 * describe_note() wraps the whole path from file to log entry.
 */
#include "engine/core/backtrace_symbolizer.hpp"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace engine {

namespace {

// Both headings are compared with a whole line of the note, so they must match the crash handler's
// text exactly.
constexpr const char* k_backtrace_heading = "Backtrace:";
constexpr const char* k_objects_heading = "Loaded objects:";
// What placing every frame may take in all, at a start: past it the tool is stopped and the rest stay
// addresses.
constexpr std::chrono::seconds k_tool_budget{10};

// Moves `at` past the digits it reads, so a caller can check the separator that follows. Extra
// digits would wrap `value`; the final length test refuses them, allowing 16 digits where a
// pointer has 8 bytes. A bare "0x" is refused too.
bool read_hex(const std::string& text, std::size_t& at, std::uintptr_t& value) {
    if (text.compare(at, 2, "0x") != 0) return false;
    at += 2;
    const std::size_t from = at;
    value = 0;
    while (at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]))) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++])));
        value = value * 16 + static_cast<std::uintptr_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    return at > from && at - from <= 2 * sizeof(std::uintptr_t);
}

std::string hex(std::uintptr_t value) {
    // The longest 64-bit result is "0x", 16 digits and the terminator, 19 bytes in all.
    char text[24];
    std::snprintf(text, sizeof text, "0x%jx", static_cast<std::uintmax_t>(value));
    return text;
}

// "  0xSTART-0xEND 0xBASE PATH", as the crash handler writes it.
bool parse_object(const std::string& line, BacktraceSymbolizer::LoadedObject& object) {
    // Comparing at the end of the line yields a mismatch and no exception, so a line cut short
    // simply fails here.
    std::size_t at = line.find_first_not_of(' ');
    if (at == std::string::npos || !read_hex(line, at, object.start) || line.compare(at, 1, "-") != 0)
        return false;
    ++at;
    if (!read_hex(line, at, object.end) || line.compare(at, 1, " ") != 0) return false;
    ++at;
    if (!read_hex(line, at, object.base) || line.compare(at, 1, " ") != 0) return false;
    object.path = line.substr(at + 1);
    // An empty or reversed range is refused, since no address could lie in it.
    return !object.path.empty() && object.start < object.end;
}

// A backtrace line ends with the frame's address in brackets: "path(name+0x1f) [0x55d0c3a1b2c4]".
bool parse_frame(const std::string& line, std::uintptr_t& address) {
    // Searches from the right because the path or the symbol name before the address may hold
    // brackets of its own.
    const std::size_t open = line.rfind("[0x");
    if (open == std::string::npos) return false;
    std::size_t at = open + 1;
    return read_hex(line, at, address) && line.compare(at, 1, "]") == 0;
}

// A position-independent file (a shared object, or a program built as one) is placed at its base; an
// old-style program lies at the addresses its file names.
bool loads_anywhere(const std::string& path) {
    // Reads just the first 18 bytes of the ELF header: 16 of identification, then the two-byte
    // file type. A file that can't be read or isn't ELF counts as position-independent, so its
    // base is subtracted.
    std::ifstream in(path, std::ios::binary);
    unsigned char head[18] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return true;
    if (std::memcmp(head,
                    "\x7f"
                    "ELF",
                    4) != 0)
        return true;
    constexpr int k_executable = 2;  // ET_EXEC
    // Byte 5 gives the file's byte order, 2 being big-endian. The type is put together by hand so
    // that the result doesn't depend on the order of the machine running this.
    const int type = head[5] == 2 ? head[16] << 8 | head[17] : head[17] << 8 | head[16];
    return type != k_executable;
}

// Missing ends the whole search for lines, as the tool would be absent for the next object too;
// Failed concerns one object and lets the others go on.
enum class ToolResult { Answered, Missing, Failed };

#ifndef __EMSCRIPTEN__
// Runs `argv` with its standard output read back; no shell ever sees the arguments.
ToolResult run_tool(const std::vector<std::string>& argv, std::string& output,
                    std::chrono::steady_clock::time_point deadline) {
    int pipe_ends[2];
    // Close-on-exec keeps both original pipe ends out of the tool. The copy that dup2 makes on its
    // standard output doesn't carry the flag and stays open.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return ToolResult::Failed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    // These pointers lead into the strings of `argv`, which must stay alive and unchanged until
    // the spawn returns.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    // The write end is already closed here in the parent. Were it left open, the read below would
    // never see end of file after the tool exits.
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        return spawned == ENOENT ? ToolResult::Missing : ToolResult::Failed;
    }
    char chunk[4096];
    bool stopped = false;
    for (;;) {
        // Tested before each wait, so a tool that keeps writing is stopped as surely as a silent
        // one.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            stopped = true;
            break;
        }
        pollfd p{pipe_ends[0], POLLIN, 0};
        // Waits 100 ms at most, which bounds how late a silent tool's deadline is noticed. A
        // timeout or an interrupted wait just goes round the loop again.
        const int ready = ::poll(&p, 1, 100);
        if (ready > 0) {
            const ssize_t n = ::read(pipe_ends[0], chunk, sizeof chunk);
            // Zero is end of file, the normal way out: the tool has closed its output.
            if (n <= 0) break;
            output.append(chunk, static_cast<std::size_t>(n));
        } else if (ready < 0 && errno != EINTR) {
            break;
        }
    }
    ::close(pipe_ends[0]);
    int status = 0;
    // Also needed after the kill, since a child that nobody waits for stays behind as a zombie.
    // The loop repeats a wait that a signal interrupted.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (stopped) return ToolResult::Failed;
    // A spawn can succeed and the exec still fail in the child, which then exits with 127; that
    // counts as a missing tool as well.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return ToolResult::Missing;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ToolResult::Answered : ToolResult::Failed;
}
#else
// A page cannot start programs; its notes carry the browser's own call stack, already named.
ToolResult run_tool(const std::vector<std::string>&, std::string&, std::chrono::steady_clock::time_point) {
    return ToolResult::Missing;
}
#endif

bool unknown(const std::string& text) {
    return text.empty() || text.rfind("??", 0) == 0;
}

// addr2line's "file:0" or "file:?" is a function it found without a line.
bool has_line(const std::string& place) {
    if (unknown(place) || place.size() < 2) return false;
    // Two characters are enough: "a.cpp:0" ends in ":0" and is refused, while "a.cpp:10" ends in
    // "10" and passes.
    const std::string tail = place.substr(place.size() - 2);
    return tail != ":0" && tail != ":?";
}

}  // namespace

BacktraceSymbolizer::BacktraceSymbolizer(const std::string& note_text) {
    std::istringstream in(note_text);
    std::string line;
    enum class Part { Head, Frames, Objects } part = Part::Head;
    // Addresses wait here until the whole note is read, because the object list may follow the
    // frames.
    std::vector<std::uintptr_t> addresses;
    while (std::getline(in, line)) {
        if (line == k_backtrace_heading) {
            part = Part::Frames;
        } else if (line == k_objects_heading) {
            part = Part::Objects;
        } else if (part == Part::Frames) {
            std::uintptr_t address = 0;
            // Lines that don't parse are dropped without a trace, so frame numbers count the
            // parsed frames, not the lines of the note.
            if (parse_frame(line, address)) addresses.push_back(address);
        } else if (part == Part::Objects) {
            LoadedObject object;
            if (parse_object(line, object)) objects_.push_back(std::move(object));
        }
    }
    // Starts only when objects_ is complete: growing the vector later could move its elements and
    // leave the frames' pointers dangling.
    for (std::uintptr_t address : addresses) {
        Frame frame;
        frame.address = address;
        for (const LoadedObject& object : objects_) {
            if (address < object.start || address >= object.end) continue;
            frame.object = &object;
            // The frames are return addresses: one byte back lies in the call, whose line is the one wanted.
            const std::uintptr_t in_call = address - 1;
            // With base 0x55d0c3a19000 and frame address 0x55d0c3a1b2c4, the offset is
            // 0x55d0c3a1b2c3 - 0x55d0c3a19000 = 0x22c3. A program linked at fixed addresses keeps
            // the full address.
            frame.offset = loads_anywhere(object.path) ? in_call - object.base : in_call;
            break;
        }
        frames_.push_back(frame);
    }
}

std::vector<std::string> BacktraceSymbolizer::describe(const std::string& tool) const {
    // One run of the tool per object, with all of that object's addresses.
    std::map<const LoadedObject*, std::vector<std::size_t>> by_object;
    // Indices go in ascending order, and the answers are matched to them by position alone. Frames
    // in no object aren't asked about.
    for (std::size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i].object) by_object[frames_[i].object].push_back(i);
    std::vector<std::string> functions(frames_.size()), places(frames_.size());
    std::vector<bool> unread(frames_.size(), false);
    bool tool_missing = false;
    // One deadline for all runs together, so many objects can't add up to many times the budget.
    const auto deadline = std::chrono::steady_clock::now() + k_tool_budget;
    for (const auto& [object, indices] : by_object) {
        std::vector<std::string> argv{tool, "-f", "-C", "-e", object->path};
        for (std::size_t i : indices) argv.push_back(hex(frames_[i].offset));
        std::string output;
        const ToolResult result = run_tool(argv, output, deadline);
        if (result == ToolResult::Missing) {
            tool_missing = true;
            break;
        }
        if (result != ToolResult::Answered) {
            for (std::size_t i : indices) unread[i] = true;
            continue;
        }
        std::istringstream answer(output);
        // With -f the tool prints two lines per address, function then place, in the order asked.
        // If the output ends early, the remaining frames keep empty strings and are shown as
        // addresses.
        for (std::size_t i : indices) {
            std::string function, place;
            if (!std::getline(answer, function) || !std::getline(answer, place)) break;
            // "file:line (discriminator 2)": the discriminator means nothing to a reader.
            if (const std::size_t cut = place.find(" (discriminator"); cut != std::string::npos)
                place.erase(cut);
            functions[i] = function;
            places[i] = place;
        }
    }
    std::vector<std::string> lines;
    bool any_line = false;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        // Typical results are "#0 f at a.cpp:12", "#1 g in /lib/x.so+0x22c3" when only the name is
        // known, and "#2 /lib/x.so+0x22c3" when neither is.
        std::string text = "#" + std::to_string(i) + " ";
        const bool named = !unknown(functions[i]);
        const bool placed = has_line(places[i]);
        if (named) text += functions[i];
        if (placed) {
            text += (named ? " at " : "?? at ") + places[i];
            any_line = true;
        } else if (f.object) {
            text += (named ? " in " : "") + f.object->path + "+" + hex(f.offset);
            if (unread[i]) text += " (the file cannot be read)";
        } else {
            text += hex(f.address) + " (in no loaded object)";
        }
        lines.push_back(std::move(text));
    }
    // The first matching reason wins, from the most basic to the most specific: no frames, no
    // objects, no tool, no line found.
    if (frames_.empty())
        lines.push_back("The note holds no frames.");
    else if (objects_.empty())
        lines.push_back("The note lists no loaded objects, so its frames cannot be placed in the source.");
    else if (tool_missing)
        lines.push_back("addr2line (from binutils) is not installed, so the frames stay as addresses.");
    else if (!any_line && !frames_.empty())
        lines.push_back("No frame has debug information (a stripped build?): the frames stay as addresses.");
    return lines;
}

std::string BacktraceSymbolizer::describe_note(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    // A note that can't be opened leaves the text empty, which ends in the line saying that it
    // holds no frames.
    text << in.rdbuf();
    const BacktraceSymbolizer symbolizer(text.str());
    std::string entry = "The crash note's frames, by function and source line:";
    for (const std::string& line : symbolizer.describe()) entry += "\n  " + line;
    return entry;
}

}  // namespace engine
