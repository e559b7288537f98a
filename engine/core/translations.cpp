/*
 * Loads .po files into one table per locale and looks up texts for the current locale. Text flows
 * from `load_folder` through `load_po_file` to `load_po_text`, which fills the table that `tr`,
 * `has` and `keys` read. A key without a translation stands for itself and is logged.
 */
#include "engine/core/translations.hpp"

#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/storage.hpp"

namespace engine {

namespace {

// The body of a quoted .po string, with its escapes resolved; false when the line is not a quoted string.
bool unquote(const std::string& line, size_t from, std::string& out) {
    size_t open = line.find('"', from);
    // Searching from the end skips escaped quotes inside the text; a line with a single quote mark
    // makes both positions equal and is refused.
    size_t close = line.rfind('"');
    if (open == std::string::npos || close == open) return false;
    for (size_t i = open + 1; i < close; ++i) {
        char c = line[i];
        // The bound keeps a final backslash from swallowing the closing quote. Unknown escapes
        // keep their backslash.
        if (c == '\\' && i + 1 < close) {
            char n = line[++i];
            switch (n) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                default: out += '\\'; out += n; break;
            }
        } else {
            out += c;
        }
    }
    return true;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

Translations& Translations::get() {
    static Translations t;
    return t;
}

bool Translations::load_po_file(const std::string& locale, const std::string& path) {
    auto text = Storage::read_file(path);
    if (!text) {
        log_line("Cannot read translations: " + path);
        return false;
    }
    load_po_text(locale, *text);
    return true;
}

// Adds to the locale's existing table, and a repeated id replaces the earlier text. The count is
// of entries stored, so a repeat counts twice.
int Translations::load_po_text(const std::string& locale, const std::string& text) {
    auto& table = tables_[locale];
    std::istringstream in(text);
    std::string raw, id, str;
    enum { None, InId, InStr } state = None;
    int count = 0;
    auto commit = [&]() {
        // Skips the header, whose id is empty, and untranslated entries, so that `tr` falls back
        // to the key for them.
        if (state == InStr && !id.empty() && !str.empty()) {
            table[id] = str;
            ++count;
        }
        id.clear();
        str.clear();
        state = None;
    };
    while (std::getline(in, raw)) {
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') {
            // A blank line or comment ends an entry only once its msgstr has begun.
            if (state == InStr) commit();
            continue;
        }
        if (line.rfind("msgid ", 0) == 0) {
            commit();
            state = InId;
            // `unquote` appends, so an empty msgid followed by "Hel" and "lo" builds "Hello".
            unquote(line, 5, id);
        } else if (line.rfind("msgstr ", 0) == 0) {
            state = InStr;
            unquote(line, 6, str);
        } else if (line[0] == '"') {
            // A continuation line adds to whichever string is open.
            if (state == InId) unquote(line, 0, id);
            if (state == InStr) unquote(line, 0, str);
        }
    }
    // The last entry has no following line to close it.
    commit();
    return count;
}

// The file name gives the locale: "es.po" loads as "es". A bare ".po" is passed over, and the
// result counts files read, not entries.
int Translations::load_folder(const std::string& folder) {
    int loaded = 0;
    for (const auto& name : Storage::list_dir(folder)) {
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".po") == 0) {
            if (load_po_file(name.substr(0, name.size() - 3), folder + "/" + name)) ++loaded;
        }
    }
    return loaded;
}

// Logs each missing key once per locale, however often it is asked for; an empty key is not
// logged.
const std::string& Translations::tr(const std::string& key) {
    auto t = tables_.find(locale_);
    if (t != tables_.end()) {
        auto it = t->second.find(key);
        if (it != t->second.end()) return it->second;
    }
    if (!key.empty()) {
        auto& logged = missing_logged_[locale_];
        if (logged.find(key) == logged.end()) {
            logged.insert(key);
            log_line("Missing translation for \"" + key + "\" in " + locale_);
        }
    }
    // The key stands in for its text; keep a stable copy to hand out by reference.
    return *fallback_texts_.insert(key).first;
}

// Looks without logging, unlike `tr`.
bool Translations::has(const std::string& key) const {
    auto t = tables_.find(locale_);
    return t != tables_.end() && t->second.count(key) > 0;
}

// Takes the locale by name, not the current one; an unknown locale gives an empty set.
std::set<std::string> Translations::keys(const std::string& locale) const {
    std::set<std::string> out;
    auto t = tables_.find(locale);
    if (t != tables_.end())
        for (const auto& [k, v] : t->second) out.insert(k);
    return out;
}

}  // namespace engine
