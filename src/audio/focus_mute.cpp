#include "audio/focus_mute.hpp"

#include "engine/audio/mixer.hpp"
#include "state/global_state.hpp"

namespace quorvel {

namespace {
constexpr const char* k_master_bus = "Master";
}  // namespace

FocusMute::FocusMute(std::string name) : engine::Node(std::move(name)) {}

void FocusMute::notification(engine::Notification what) {
    auto& mixer = engine::Mixer::get();
    if (what == engine::Notification::FocusOut && !muting_ && G().MUTE_ON_FOCUS_LOSS) {
        volume_before_ = mixer.get_bus_volume_db(k_master_bus);
        mixer.set_bus_volume_db(k_master_bus, engine::Mixer::k_silence_db);
        muting_ = true;
    } else if (what == engine::Notification::FocusIn && muting_) {
        // Given back even if the setting was switched off meanwhile, so the game never stays silent.
        mixer.set_bus_volume_db(k_master_bus, volume_before_);
        muting_ = false;
    }
}

}  // namespace quorvel
