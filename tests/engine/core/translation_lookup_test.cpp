// Looking up a text that is no key (a name, a number) hands the text back, logs its absence once per
// locale, and allocates nothing after the first time, since such texts are looked up every frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/translations.hpp"
#include "support/allocation_counter.hpp"

using namespace engine;
using test_support::AllocationCount;

namespace {

TEST(TranslationLookup, ATextThatIsNoKeyIsLoggedOncePerLocaleAndThenCostsNothing) {
    Translations& t = Translations::get();
    const std::string old_locale = t.locale();
    t.load_po_text("xx", "msgid \"hello_key\"\nmsgstr \"Hello\"\n");
    int logged = 0;
    const int watcher = Log::get().add_watcher([&](const std::string& line) {
        if (line.find("a text that is not a key, long enough for the heap") != std::string::npos) ++logged;
    });
    const std::string text = "a text that is not a key, long enough for the heap";
    t.set_locale("xx");
    EXPECT_EQ(t.tr("hello_key"), "Hello");
    EXPECT_EQ(t.tr(text), text);
    long allocations = 0;
    {
        AllocationCount count;
        for (int frame = 0; frame < 100; ++frame) {
            if (t.tr(text) != text) ADD_FAILURE() << "the text comes back as itself";
            if (t.tr("hello_key") != "Hello") ADD_FAILURE() << "a key still finds its text";
        }
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0);
    t.set_locale("yy");
    EXPECT_EQ(t.tr(text), text);
    EXPECT_EQ(t.tr(text), text);
    EXPECT_EQ(logged, 2) << "once in each locale";
    Log::get().remove_watcher(watcher);
    t.set_locale(old_locale);
}

}  // namespace
