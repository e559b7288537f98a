/*
 * Checks the .po files in the source tree's assets/i18n folder by comparing sets of keys. Both
 * tests read one file at a time through keys_of, which loads it into the shared Translations
 * object. They empty that object when they finish, so the loaded texts don't leak into later
 * tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/core/storage.hpp"
#include "engine/core/translations.hpp"

namespace fs = std::filesystem;

namespace {

std::set<std::string> keys_of(const fs::path& file, const std::string& locale) {
    auto& t = engine::Translations::get();
    // Without this, keys of files loaded earlier would be counted as this file's own.
    t.clear();
    t.load_po_file(locale, file.string());
    return t.keys(locale);
}

}  // namespace

// Every area's English and Russian files must hold the same keys, each with a text.
TEST(Translations, EveryAreaHasBothLanguagesWithTheSameKeys) {
    const fs::path dir = fs::path(QUORVEL_SOURCE_DIR) / "assets" / "i18n";
    int areas = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".en.po";
        // The size test skips a bare ".en.po" and keeps the subtraction from wrapping below zero.
        // "menu.en.po" has 10 characters, so the compare starts at 4 and the area is "menu".
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        ++areas;
        const std::string area = name.substr(0, name.size() - suffix.size());
        const fs::path ru = dir / (area + ".ru.po");
        ASSERT_TRUE(fs::exists(ru)) << area << " has no Russian file";
        auto en_keys = keys_of(entry.path(), "en");
        auto ru_keys = keys_of(ru, "ru");
        EXPECT_FALSE(en_keys.empty()) << area;
        for (const auto& k : en_keys) EXPECT_TRUE(ru_keys.count(k)) << area << ": \"" << k << "\" has no Russian text";
        for (const auto& k : ru_keys) EXPECT_TRUE(en_keys.count(k)) << area << ": \"" << k << "\" has no English text";
    }
    // With no matching file the loop checks nothing and would pass.
    EXPECT_GT(areas, 0);
    engine::Translations::get().clear();
}

// A key may live in one area only, or the merged catalogue would depend on file order.
TEST(Translations, NoKeyIsDefinedByTwoAreas) {
    const fs::path dir = fs::path(QUORVEL_SOURCE_DIR) / "assets" / "i18n";
    std::map<std::string, std::string> owner;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 7 || name.compare(name.size() - 6, 6, ".en.po") != 0) continue;
        for (const auto& k : keys_of(entry.path(), "en")) {
            // On a repeated key emplace keeps the first entry, so the message can name both files.
            auto [it, fresh] = owner.emplace(k, name);
            EXPECT_TRUE(fresh) << "\"" << k << "\" is in " << it->second << " and " << name;
        }
    }
    engine::Translations::get().clear();
}
