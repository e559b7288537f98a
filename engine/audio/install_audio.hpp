#pragma once
// Hooks the mixer into the app: a real device, or the null device on the virtual clock.

namespace engine {

class App;

/// Opens the audio device (the null device when `headless` or when no device opens) and makes the app
/// call the mixer's `advance` once per frame.
void install_audio(App& app, bool headless);

}  // namespace engine
