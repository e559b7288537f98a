// Files that come after the first screen (the web page fetches them while the menu shows): a picture asked
// for before its file is there is no missing picture but an empty one of the right size, and it shows its
// pixels once the files have arrived; a sound plays silent until then.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_stream.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/draw/sdl_platform.hpp"
#include "engine/draw/sprite.hpp"
#include "engine/draw/viewport.hpp"
#include "support/headless_test_support.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Follows one picture and one sound from being listed as late to being there, through the loader's
// and the audio stream's own calls. The fixture fills a scratch asset directory with one present
// picture, the late picture's units file and the late list, then points the loader at it. Each
// test asks for a file too early, announces the arrival, with or without copying the file in
// first, and looks at what is drawn, read or logged. The loader is one shared object, so its
// directory is put back at the end.
const std::string k_late_picture = "Custom/Images/Items/Bombs/bomb.png";
const std::string k_first_picture = "Gallery/star.png";
const std::string k_late_sound = "Custom/Sounds/Effects/Chpok.wav";

class LateFiles : public ::testing::Test {
  protected:
    // The order matters: the built directory is remembered before the loader is pointed elsewhere,
    // because the copy helpers read from it and TearDown restores it. A skip leaves here early
    // with dir_ still empty.
    void SetUp() override {
        testsupport::capture_log(log);
        built_ = ResourceLoader::get().asset_dir();
        if (!fs::is_regular_file(fs::path(built_) / k_late_picture))
            GTEST_SKIP() << "assets not built in " << built_;
        dir_ = testsupport::make_scratch_dir("quorvel-late-files");
        copy_in(k_first_picture);
        copy_units(k_late_picture);
        // Loaded while the loader still points at the built assets, since the list needs the real
        // pixel size and the scratch directory will hold only the units file.
        const auto built_picture = ResourceLoader::get().load_texture(k_late_picture);
        const int w = built_picture->pixel_width(), h = built_picture->pixel_height();
        // A picture's line holds its path, width and height, a sound's only its path. The stream
        // is a temporary, so the list is closed and complete on disk before the loader gets the
        // directory.
        std::ofstream(fs::path(dir_) / ResourceLoader::k_late_list)
            << k_late_picture << ' ' << w << ' ' << h << '\n'
            << k_late_sound << '\n';
        ResourceLoader::get().set_asset_dir(dir_);
    }
    void TearDown() override {
        // An empty dir_ means SetUp skipped before redirecting the loader, so there is nothing to
        // undo.
        if (!dir_.empty()) {
            ResourceLoader::get().set_asset_dir(built_);
            testsupport::remove_scratch_dir(dir_);
        }
        testsupport::release_log();
        Viewport::get().set_size({1920.0f, 1080.0f});
    }

    void copy_in(const std::string& rel) {
        // copy_file does not create directories, so the parents of the relative path are made
        // first.
        fs::create_directories((fs::path(dir_) / rel).parent_path());
        fs::copy_file(fs::path(built_) / rel, fs::path(dir_) / rel, fs::copy_options::overwrite_existing);
    }
    // Brings only the side file, "bomb.png.units" for "bomb.png"; the picture itself stays absent
    // until a test copies it.
    void copy_units(const std::string& rel) { copy_in(rel + ".units"); }

    // Matches any part of a line, so a test can give just the start of a message and leave out the
    // path.
    bool logged(const std::string& part) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    }

    std::vector<std::string> log;
    std::string built_;
    std::string dir_;
};

// The frame's pixels with one sprite of `texture` in its middle, drawn by the headless renderer.
std::vector<Uint32> draw_alone(const std::shared_ptr<Texture>& texture) {
    AppConfig config;
    config.headless = true;
    config.width = 640;
    config.height = 360;
    auto platform = make_platform(config);
    SceneTree tree;
    auto* sprite = tree.root()->make_child<Sprite>("Picture");
    sprite->texture = texture;
    // The middle of the 1920 by 1080 logical frame, which a 640 by 360 picture shows at a third of
    // its size.
    sprite->position = {960.0f, 540.0f};
    platform->draw(tree);
    SDL_Surface* s = static_cast<SdlPlatform*>(platform.get())->frame_surface();
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which may be more than the width times four, so the pixels
        // are copied row by row, and before the platform goes out of scope.
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// The baseline runs through the same sprite and renderer as the real pictures, so a difference can
// come only from the texture.
std::vector<Uint32> draw_nothing() {
    return draw_alone(Texture::create_blank(1, 1));
}

}  // namespace

TEST_F(LateFiles, APictureOnItsWayIsEmptyAtItsSizeThenShowsItsPixelsOnArrival) {
    auto& loader = ResourceLoader::get();
    ASSERT_TRUE(loader.late_files_pending());
    ASSERT_TRUE(loader.on_its_way(loader.resolve(k_late_picture)));
    // This pointer is kept across the arrival: the same object must go from empty to showing
    // pixels, without being loaded again.
    auto waiting = loader.load_texture(k_late_picture);
    EXPECT_FALSE(waiting->is_placeholder());
    const std::vector<Uint32> empty = draw_nothing();
    EXPECT_EQ(draw_alone(waiting), empty) << "a picture on its way drew something";

    // The file has to be in place before the arrival is announced, because a listed file still
    // absent at that point counts as a fault.
    copy_in(k_late_picture);
    loader.late_files_arrived();
    EXPECT_FALSE(loader.late_files_pending());
    const std::vector<Uint32> arrived = draw_alone(waiting);
    EXPECT_NE(arrived, empty);
    // Without this the next load could hand back the waiting texture itself, and the comparisons
    // would set it against itself.
    loader.clear_cache();
    auto fresh = loader.load_texture(k_late_picture);
    EXPECT_EQ(waiting->get_size(), fresh->get_size()) << "the units changed when the file arrived";
    EXPECT_EQ(arrived, draw_alone(fresh));
    EXPECT_FALSE(logged("Missing resource")) << "a late picture was reported missing";
    EXPECT_FALSE(logged("Cannot decode"));
}

TEST_F(LateFiles, OnlyListedFilesWaitAndAListedFileThatNeverCameIsReportedMissing) {
    auto& loader = ResourceLoader::get();
    EXPECT_FALSE(loader.on_its_way(loader.resolve(k_first_picture)))
        << "a file that is here is not on its way";
    EXPECT_FALSE(loader.on_its_way(loader.resolve("Custom/Images/Nowhere/none.png")));
    EXPECT_TRUE(loader.load_texture("Custom/Images/Nowhere/none.png")->is_placeholder());
    EXPECT_TRUE(logged("Missing resource: Custom/Images/Nowhere/none.png"));

    // Loaded while still expected, so it starts as a waiting picture; its file is never copied in.
    auto waiting = loader.load_texture(k_late_picture);
    loader.late_files_arrived();
    EXPECT_FALSE(loader.on_its_way(loader.resolve(k_late_picture)));
    // The page said everything arrived, yet this file is not there: now it is a fault, drawn and logged.
    EXPECT_NE(draw_alone(waiting), draw_nothing());
    EXPECT_TRUE(logged("Cannot decode the picture"));
    // Drops the texture from the waiting time, so the next load has to look for the file again and
    // finds neither a file nor a promise of one.
    loader.clear_cache();
    EXPECT_TRUE(loader.load_texture(k_late_picture)->is_placeholder());
}

TEST_F(LateFiles, ASoundOnItsWayPlaysSilentUntilItArrives) {
    auto& loader = ResourceLoader::get();
    // The stream is opened by full path, so the asset directory is put in front by hand, while
    // load_texture takes the relative name.
    const std::string file = loader.asset_dir() + "/" + k_late_sound;
    auto stream = AudioStream::open(file);
    ASSERT_NE(stream, nullptr) << "a sound on its way was refused";
    // Room for 512 frames of two samples each, 1024 floats.
    std::vector<float> out(2 * 512, 1.0f);
    EXPECT_EQ(stream->instantiate()->read(out.data(), 512), 0);

    copy_in(k_late_sound);
    loader.late_files_arrived();
    // A new instance of the stream opened before the arrival now reads in full, so the stream
    // itself need not be opened again.
    EXPECT_EQ(stream->instantiate()->read(out.data(), 512), 512);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float v) { return v != 0.0f; }));
    EXPECT_FALSE(logged("Cannot read the sound"));
    // A null stream is kept for a sound that is neither there nor listed, which sets it apart from
    // one on its way.
    EXPECT_EQ(AudioStream::open(loader.asset_dir() + "/Custom/Sounds/Effects/none.wav"), nullptr);
}
