#include "engine/audio/install_audio.hpp"

#include "engine/audio/mixer.hpp"
#include "engine/core/app.hpp"

namespace engine {

void install_audio(App& app, bool headless) {
    Mixer& mixer = Mixer::get();
    if (headless || !mixer.open_device()) mixer.open_null();
    app.frame_hooks.push_back([](double dt) { Mixer::get().advance(dt); });
    // The device thread must stop before the tree and its players are torn down.
    app.exit_hooks.push_back([] { Mixer::get().open_null(); });
}

}  // namespace engine
