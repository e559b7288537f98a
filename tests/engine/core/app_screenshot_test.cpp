// A requested screenshot is written through to its file, and one that cannot be written is reported.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/app.hpp"
#include "support/headless_test_support.hpp"

namespace {

// A frame source whose "pictures" are a fixed text, or that fails to encode.
class TextPlatform : public engine::Platform {
  public:
    explicit TextPlatform(bool encodes) : encodes_(encodes) {}
    bool poll(engine::SceneTree&) override { return true; }
    void draw(engine::SceneTree&) override {}
    bool save_screenshot(const std::string& path) override {
        if (!encodes_) return false;
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the caller hears success. True is returned even if the path could not be opened:
        // this class reports only a failure to encode.
        std::ofstream(path) << "picture";
        return true;
    }

  private:
    bool encodes_;
};

std::string read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// TextPlatform's poll never asks to stop, so the run is bounded by these three frames.
engine::AppConfig config(const std::string& shot, std::int64_t at) {
    engine::AppConfig c;
    c.headless = true;
    c.frames = 3;
    c.screenshot = shot;
    c.screenshot_frame = at;
    return c;
}

TEST(AppScreenshot, WrittenThroughALinkAtItsFrame) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-shot");
    const std::string target = dir + "/real.png";
    // The link dangles at this point: real.png does not exist yet, and the screenshot has to
    // create it through shot.png.
    ASSERT_EQ(::symlink(target.c_str(), (dir + "/shot.png").c_str()), 0);
    engine::App app(config(dir + "/shot.png", 2));
    app.set_platform(std::make_unique<TextPlatform>(true));
    app.run();
    EXPECT_TRUE(app.screenshot_error().empty()) << app.screenshot_error();
    EXPECT_EQ(read(target), "picture");
    // lstat looks at the link itself, where stat would follow it to real.png. It shows that
    // shot.png is still a link and was not replaced by a plain file.
    struct stat st {};
    ASSERT_EQ(::lstat((dir + "/shot.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    testsupport::remove_scratch_dir(dir);
}

TEST(AppScreenshot, FailuresAreReportedNotSwallowed) {
    const std::string dir = testsupport::make_scratch_dir("quorvel-shot");
    struct Case {
        const char* label;
        std::string path;
        bool encodes;
    };
    // Only the first case fails in the platform. In the other three save_screenshot would return
    // true, so the error has to come from the app's own handling of the path.
    const Case cases[] = {
        {"cannot encode", dir + "/a.png", false},
        {"folder in the way", dir, true},
        {"no such folder", dir + "/missing/a.png", true},
        {"device", "/dev/null", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::App app(config(c.path, -1));
        app.set_platform(std::make_unique<TextPlatform>(c.encodes));
        app.run();
        EXPECT_FALSE(app.screenshot_error().empty());
    }
    testsupport::remove_scratch_dir(dir);
}

}  // namespace
