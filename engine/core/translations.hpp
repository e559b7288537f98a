#pragma once
// Translations from .po catalogues per locale, with a locale that can change at run time.

#include <map>
#include <set>
#include <string>

namespace engine {

/// The translation table of every locale and the current locale.
class Translations {
public:
    /// The process-wide table.
    static Translations& get();
    /// Loads a .po file for a locale; false (and a log line) when it cannot be read.
    bool load_po_file(const std::string& locale, const std::string& path);
    /// Loads .po text for a locale; returns the number of entries read.
    int load_po_text(const std::string& locale, const std::string& text);
    /// Loads every "<locale>.po" file of a folder.
    int load_folder(const std::string& folder);
    /// Sets the current locale.
    void set_locale(const std::string& locale) { locale_ = locale; }
    /// The current locale.
    const std::string& locale() const { return locale_; }
    /// The text of a key in the current locale; a missing key gives the key itself (logged once).
    const std::string& tr(const std::string& key);
    /// True when the current locale has the key.
    bool has(const std::string& key) const;
    /// Every key of a locale.
    std::set<std::string> keys(const std::string& locale) const;
    /// Forgets every catalogue.
    void clear() { tables_.clear(); }

private:
    std::map<std::string, std::map<std::string, std::string>> tables_;
    std::string locale_ = "en";
    // Per locale, the keys whose absence was logged, looked up as they are: a text shown every frame that
    // is no key costs no new string.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> missing_logged_;
    std::set<std::string> fallback_texts_;  // stable storage for keys handed out as their own text
};

/// Shorthand for `Translations::get().tr(key)`.
inline const std::string& tr(const std::string& key) { return Translations::get().tr(key); }

}  // namespace engine
