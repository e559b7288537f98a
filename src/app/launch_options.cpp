/*
 * Turns the command line into a set of options or a single error text. Two tables map option names
 * to small functions: flags take no value, while the others store their text and return false to
 * reject it. One loop splits each argument, refuses repeats and calls the matching function. Rules
 * that join several options run after the loop, so the order on the command line does not matter
 * to them. The first problem ends the parse, and the caller gets the collected options only when
 * everything passed.
 */
#include "app/launch_options.hpp"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Succeeds only when the whole text is one number in T's range: "12a", "+5", " 5" and an empty
// text all fail, and so does "-1" for an unsigned T. A failure can still have written to `out`, as
// "12a" leaves 12 there, so callers must look at the result first.
template <class T>
bool to_number(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc{} && p == end && !s.empty();
}

// An http or https address with a host and, when it names one, a port from 1 to 65535.
bool is_service_url(const std::string& v) {
    // rfind with position 0 is a starts-with test, and the number kept is the prefix's length,
    // where the host begins. The match is case-sensitive.
    const std::size_t scheme = v.rfind("http://", 0) == 0 ? 7 : v.rfind("https://", 0) == 0 ? 8 : 0;
    if (scheme == 0) return false;
    // Cuts out the part before the path, query or fragment, such as "host:8080". When none of
    // these follows, npos minus the prefix is still longer than the text, and substr stops at its
    // end.
    const std::string authority = v.substr(scheme, v.find_first_of("/?#", scheme) - scheme);
    const std::size_t colon = authority.rfind(':');
    const bool bracketed = !authority.empty() && authority.front() == '[';
    // An IPv6 host has colons of its own, so in brackets only a colon after the closing one starts
    // a port: "[::1]" has none, "[::1]:80" has port 80.
    const bool has_port = colon != std::string::npos && (!bracketed || colon > authority.find(']'));
    const std::string host = has_port ? authority.substr(0, colon) : authority;
    if (host.empty() || host == "[]") return false;
    if (!has_port) return true;
    int port = 0;
    // Digits must follow the colon; nothing after it, 0 and 65536 are all refused.
    return to_number(authority.substr(colon + 1), port) && port >= 1 && port <= 65535;
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a number. Sizes from 320x240 to 7680x4320 pass, both limits included.
bool parse_window(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    return to_number(s.substr(0, x), w) && to_number(s.substr(x + 1), h) && w >= 320 && h >= 240 &&
           w <= 7680 && h <= 4320;
}

}  // namespace

const char* launch_usage() {
    // The adjacent literals join into one static string that the caller must not free. The list is
    // kept by hand, so a change to the option tables below needs one here too.
    return "usage: quorvel [options]\n"
           "  --data-dir DIR          user data directory (save, logs)\n"
           "  --headless              no window, no audio device, virtual clock (1/60 s a frame)\n"
           "  --fixed-step            in a window, one 1/60 s tick per drawn frame whatever the clock\n"
           "  --frames N              stop after N frames\n"
           "  --seed N                fixed random seed: the same run every time\n"
           "  --scene NAME            first scene: menu, run, credits, gallery, arena or a full name\n"
           "  --mode MODE             with the run scene: STORY, CHILL, GOLDEN, EVENTS or SPEED\n"
           "  --input FILE            scripted input by frame\n"
           "  --autoplay              a built-in pilot plays runs\n"
           "  --invulnerable          hazards and drain cannot kill (a test aid)\n"
           "  --screenshot FILE.png   write a screenshot (at --screenshot-frame, else at the end)\n"
           "  --screenshot-frame N    frame of the screenshot (1 to --frames)\n"
           "  --report FILE.json      write a run report at exit\n"
           "  --record FILE.qrun      write the log of the session's first run when it ends\n"
           "  --replay FILE.qrun      play a run log (Space pauses, F runs fast, Escape leaves)\n"
           "  --ads MODE              simulated (default), none or fail\n"
           "  --leaderboard WHERE     local (default) or a service URL\n"
           "  --lang en|ru            language for this session\n"
           "  --window WxH            size of the drawn frame, e.g. 1280x720\n"
           "  --fullscreen            start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --version               print the version and exit\n"
           "  --help                  this text\n";
}

// --help and --version only set a flag here and do not stop the parse, so a bad option beside them
// still gives an error.
LaunchParse parse_launch_options(int argc, const char* const* argv) {
    LaunchOptions o;
    LaunchParse result;
    using Taker = std::function<bool(const std::string&)>;
    // The functions in both tables write to `o` by reference, so the tables must not outlive this
    // call.
    const std::map<std::string, std::function<void()>> flags{
        {"--headless", [&] { o.headless = true; }},
        {"--autoplay", [&] { o.autoplay = true; }},
        {"--invulnerable", [&] { o.invulnerable = true; }},
        {"--fullscreen", [&] { o.fullscreen = true; }},
        {"--help", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
        {"--fixed-step", [&] { o.fixed_step = true; }},
    };
    const std::map<std::string, Taker> valued{
        {"--data-dir",
         [&](const std::string& v) {
             o.data_dir = v;
             return !v.empty();
         }},
        {"--frames", [&](const std::string& v) { return to_number(v, o.frames) && o.frames >= 1; }},
        {"--seed",
         [&](const std::string& v) {
             // Left unset because it is read only after a successful parse. The seed is stored
             // just then, which keeps an explicit 0 apart from no seed at all.
             std::uint64_t s;
             bool ok = to_number(v, s);
             if (ok) o.seed = s;
             return ok;
         }},
        {"--scene",
         [&](const std::string& v) {
             o.scene = v;
             return !v.empty();
         }},
        {"--mode",
         [&](const std::string& v) {
             o.mode = v;
             return v == "STORY" || v == "CHILL" || v == "GOLDEN" || v == "EVENTS" || v == "SPEED";
         }},
        {"--input",
         [&](const std::string& v) {
             o.input = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--screenshot-frame",
         [&](const std::string& v) { return to_number(v, o.screenshot_frame) && o.screenshot_frame >= 1; }},
        {"--report",
         [&](const std::string& v) {
             o.report = v;
             return !v.empty();
         }},
        {"--record",
         [&](const std::string& v) {
             o.record = v;
             return !v.empty();
         }},
        {"--replay",
         [&](const std::string& v) {
             o.replay = v;
             return !v.empty();
         }},
        {"--ads",
         [&](const std::string& v) {
             o.ads = v;
             return v == "simulated" || v == "none" || v == "fail";
         }},
        {"--leaderboard",
         [&](const std::string& v) {
             o.leaderboard = v;
             return v == "local" || is_service_url(v);
         }},
        {"--lang",
         [&](const std::string& v) {
             o.lang = v;
             return v == "en" || v == "ru";
         }},
        {"--window",
         [&](const std::string& v) {
             // Records that a size was asked for, which the numbers alone cannot tell when they
             // equal the defaults.
             o.window_set = true;
             return parse_window(v, o.width, o.height);
         }},
    };
    // Holds names without their values, so "--seed=1 --seed 2" counts as a repeat.
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_inline = false;
        // Only the first '=' splits, so "--input=a=b" gives the value "a=b". An inline value may
        // be empty: "--lang=" goes to its check as "" instead of taking the next argument.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            has_inline = true;
        }
        // A second value for one option would silently win over the first: say so instead.
        if ((flags.count(arg) || valued.count(arg)) && !given.insert(arg).second) {
            result.error = "option " + arg + " is given twice";
            return result;
        }
        if (auto f = flags.find(arg); f != flags.end() && !has_inline) {
            f->second();
            continue;
        }
        auto v = valued.find(arg);
        if (v == valued.end()) {
            // A flag written with a value, such as "--headless=1", also ends up here; argv[i]
            // shows it as typed, since `arg` has lost the value.
            result.error = "unknown option: " + std::string(argv[i]);
            return result;
        }
        if (!has_inline) {
            if (i + 1 >= argc) {
                result.error = "option " + arg + " needs a value";
                return result;
            }
            // Moving i on keeps the loop from reading the value as an option. The next argument is
            // taken as it is, even when it begins with dashes.
            value = argv[++i];
        }
        if (!v->second(value)) {
            result.error = "bad value for " + arg + ": \"" + value + "\"";
            return result;
        }
    }
    // Options that only make sense together are checked here, before anything is read or written.
    if (o.screenshot_frame >= 0 && o.screenshot.empty()) {
        result.error = "--screenshot-frame needs --screenshot FILE.png";
        return result;
    }
    // Frame 60 with --frames 60 passes and 61 does not. A negative number means the option was not
    // given, as the table accepts nothing below 1.
    if (o.screenshot_frame >= 0 && o.frames >= 0 && o.screenshot_frame > o.frames) {
        result.error = "--screenshot-frame " + std::to_string(o.screenshot_frame) +
                       " is after the last frame (--frames " + std::to_string(o.frames) + ")";
        return result;
    }
    if (!o.replay.empty()) {
        // A replay plays what its log holds and nothing else.
        for (const auto& [given, option] : {std::pair<bool, const char*>{!o.scene.empty(), "--scene"},
                                            {!o.mode.empty(), "--mode"},
                                            {!o.input.empty(), "--input"},
                                            {o.autoplay, "--autoplay"},
                                            {o.invulnerable, "--invulnerable"},
                                            {!o.record.empty(), "--record"}}) {
            if (!given) continue;
            // Names the first clash in the order of the list above, not of the command line.
            result.error = std::string("--replay plays the log as it is; it does not take ") + option;
            return result;
        }
    }
    // The only place the options reach the result, so values stored before an error are dropped.
    result.options = o;
    return result;
}
