#pragma once
// NotifyField: the row of notices at the bottom edge that tell of a new note, a completed mission or a new
// game mode, and saves the game when a mission or a mode comes.

#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/container.hpp"
#include "items/note_notify_receiver.hpp"

namespace quorvel {

class Notify;

/// The notifications field "Main/GUI/NotifyLayer/NotifiesField"; the HUD sets its `alignment` to its side.
class NotifyField : public engine::HBoxContainer, public NoteNotifyReceiver {
  public:
    /// An empty row named "NotifiesField"; the scene builder adds "Note", "Mission" and "Gamemode".
    explicit NotifyField(std::string name = "NotifiesField");

    /// Raised when any notice's animation ends.
    engine::Signal<> note_notify_showed;

    /// True in a run, where a save counts the running score into the total for the moment of the write.
    bool counts_running_score = true;

    /// Shows the notice of a newly opened note.
    void show_note_notify() override;
    /// Shows the notice of a completed mission and saves with the running score counted.
    void show_mission_notify();
    /// Shows the notice of a newly opened game mode and saves with the running score counted.
    void show_gamemode_notify();

    /// Saves the game with the score of the run under way counted into the total, which stays as it was.
    void save_with_running_score();
    /// The part of the current score the total does not hold yet: the live STORY run's score, else 0.
    int running_score() const;

    /// A notice by name ("Note", "Mission", "Gamemode"), or null.
    Notify* get_notice(const std::string& name) const;

    void ready() override;

  private:
    void appear(const std::string& notice_name);
    void on_notice_finished(Notify* notice);
};

}  // namespace quorvel
