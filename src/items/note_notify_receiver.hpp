#pragma once
// The receiver of the "a new lore note has opened" notice.

namespace quorvel {

/// Anything that shows the notice of a newly opened lore note (the run's notifications field).
class NoteNotifyReceiver {
  public:
    virtual ~NoteNotifyReceiver() = default;
    /// Shows the notice of a newly opened note.
    virtual void show_note_notify() = 0;
};

}  // namespace quorvel
