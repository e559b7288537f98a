#pragma once
// What the Van dialogs need of the run's root, "Main", when the dialog sits under its interface.

#include <string>

namespace quorvel {

/// The run's root as the dialog sees it: the listeners of the two events the dialog connects to it.
class DialogSystemHost {
  public:
    virtual ~DialogSystemHost() = default;
    /// A dialog has zoomed back out (connected to the dialog's `dialog_end`).
    virtual void _on_DialogSystem_dialog_end(const std::string& dialog_name) = 0;
    /// Shows or hides the event force field (connected to `change_energy_barrier_visibility`).
    virtual void energy_barrier_visibility_control(bool state) = 0;
};

}  // namespace quorvel
