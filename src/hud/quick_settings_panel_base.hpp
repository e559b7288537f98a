#pragma once
// What every sliding panel offers to the holder it sits in.

namespace quorvel {

/// A panel that slides onto the screen and off it again; holders hide the others when one shows.
class QuickSettingsPanelBase {
  public:
    virtual ~QuickSettingsPanelBase() = default;
    /// True while the panel is on the screen (or sliding onto it).
    virtual bool panel_is_showed() const = 0;
    /// Slides the panel onto the screen.
    virtual void showing() = 0;
    /// Slides the panel off the screen.
    virtual void hiding() = 0;
};

}  // namespace quorvel
