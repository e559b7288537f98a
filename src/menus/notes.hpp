#pragma once
// Notes: the screen left of the main menu with the ten pieces of lore, unlocked by level and first
// sightings, each a text with a picture that can be viewed full screen.

#include <array>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "menus/menu_screen.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class Control;
class Label;
class ScrollContainer;
class TextureRect;
class Tween;
}  // namespace engine

namespace quorvel {

/// The screen "Notes": the list "NotesScroll/NotesList" of copies of "ExampleButton", "Headline",
/// "TextScroll/Text", the picture area "PictureArea" (with "Picture", "FullScreenButton", "EmptyPicture",
/// "UpscaleHint"), the full-screen view "FullScreen" (with "Darkening", "FullPicture", "CloseArea" and
/// the animation player "DarkeningPlayer"), the way back "MenuButton" and the animator "Reveal". It waits
/// left of the main menu.
class Notes : public MenuScreen {
  public:
    /// One row of the note table.
    struct Note {
        const char* key;       ///< "1" to "10"
        int level;             ///< lowest player level that unlocks it
        const char* flag;      ///< field of G that must be true, or null
        const char* text_key;  ///< translation key of the text
        const char* picture;   ///< the lore picture
    };
    /// The note table ("NOTES_LIST") in key order.
    static const std::array<Note, 10> NOTES_LIST;
    static constexpr const char* k_lock_icon = "Custom/Images/Icons/lock.png";        ///< a locked note
    static constexpr const char* k_warning_icon = "Custom/Images/Icons/warning.png";  ///< an unread note
    static constexpr const char* k_yes_icon = "Custom/Images/Icons/yes.png";          ///< a read note

    /// A screen named "Notes".
    explicit Notes(std::string name = "Notes");

    /// Raised once for every unread unlocked note when the list is built: the main menu shows its badge.
    engine::Signal<> has_new_note;
    /// Raised when the last unread note is opened: the main menu hides its badge.
    engine::Signal<> no_new_notes;

    /// Unread unlocked notes in the current list.
    int new_notes_q = 0;
    /// Number of the open note, 0 for none.
    int choosen_note = 0;
    /// The full-screen picture is showing.
    bool full_screen_enabled = false;
    /// G.CURRENT_LEVEL when the list was last built.
    int current_level = 0;
    /// Share of the list's height a note button is wide.
    float button_width_share = 0.75f;
    /// Characters a second a note's text is revealed at.
    double reveal_speed = 1500.0;

    /// A button of the list and the note it carries (negative for a locked note).
    struct NoteButton {
        engine::Button* button;
        int num;
    };
    /// The note buttons of the current list.
    std::vector<NoteButton> buttons_array;

    /// Rebuilds the list (after an advert reward raised the level).
    void update_notes();
    /// Back to the start texts with every button released (after a save reset).
    void reset_all();
    /// Shows the open note's picture full screen.
    void open_picture();
    /// Closes the full-screen picture, if it shows.
    void close_picture();
    /// A swipe back to the main menu closes the full-screen picture.
    void close_full_screen() override { close_picture(); }
    /// Presses the button of note `num` (negative for a locked one) as a tap would.
    void press_note(int num);
    /// Keys of the unlocked notes in unlock order, then the locked ones in key order, as the list shows them.
    std::vector<std::string> listed_keys() const;

    void ready() override;

  private:
    void read_level();
    void add_all_buttons();
    void set_start_texts();
    void release_buttons_except(const std::string& name);
    void _on_MenuButton_pressed();
    const Note* note(int num) const;

    engine::Control* list_ = nullptr;
    engine::Button* example_ = nullptr;
    engine::Label* headline_ = nullptr;
    engine::ScrollContainer* text_scroll_ = nullptr;
    engine::Label* text_ = nullptr;
    engine::Control* picture_area_ = nullptr;
    engine::TextureRect* picture_ = nullptr;
    engine::Control* full_screen_button_ = nullptr;
    engine::TextureRect* empty_picture_ = nullptr;
    engine::Label* hint_ = nullptr;
    engine::Control* close_area_ = nullptr;
    engine::TextureRect* full_picture_ = nullptr;
    engine::AnimationPlayer* darkening_ = nullptr;
    engine::Tween* reveal_tween_ = nullptr;
};

}  // namespace quorvel
