/*
 * Builds the list of lore notes from a fixed table and the save, and shows the note that is
 * tapped. read_level() must run before add_all_buttons(), which records new unlocks in NOTES_ORDER
 * and makes one button per note. Each button calls press_note(), which opens or closes a note,
 * marks it read in SHOWEN_NOTES and counts down new_notes_q. A locked note carries its number
 * negated from the button through to press_note(). The full-screen view borrows the texture of the
 * open note and is guarded by full_screen_enabled.
 */
#include "menus/notes.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/report.hpp"
#include "engine/core/tween.hpp"
#include "engine/draw/resource_loader.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menus/typewriter.hpp"
#include "state/global_state.hpp"

namespace quorvel {

// A note's number is its position here plus one, and its key must be that same number as text:
// note() goes by position, while the read check in add_all_buttons() builds the key from the
// number. Inserting or reordering rows would also change what existing saves refer to.
const std::array<Notes::Note, 10> Notes::NOTES_LIST{{
    {"1", 0, "NOT_FIRST_START", "note_1", "Custom/Images/Notes/Done/1.png"},
    {"2", 1, nullptr, "note_2", "Custom/Images/Notes/Done/2.png"},
    {"3", 3, nullptr, "note_3", "Custom/Images/Notes/Done/3.png"},
    {"4", 4, nullptr, "note_4", "Custom/Images/Notes/Done/4.png"},
    {"5", 5, nullptr, "note_5", "Custom/Images/Notes/Done/5.png"},
    {"6", 6, nullptr, "note_6", "Custom/Images/Notes/Done/6.png"},
    {"7", 7, "WAS_VAN_DEFEATED", "note_7", "Custom/Images/Notes/Done/7.png"},
    {"8", 1, "DID_BOMB_APPEARS", "note_bomb", "Custom/Images/Notes/Done/8.png"},
    {"9", 2, "DID_ROCKET_APPEARS", "note_rocket", "Custom/Images/Notes/Done/9.png"},
    {"10", 0, "WAS_FLEX_EFFECT_ACHIEVED", "note_flex_effect", "Custom/Images/Notes/Done/10.png"},
}};

namespace {

// A value that is not a list counts as empty, and entries that are not strings are passed over, so
// a damaged save reads as "not listed".
bool listed(const nlohmann::ordered_json& list, const std::string& key) {
    if (!list.is_array()) return false;
    return std::any_of(list.begin(), list.end(), [&key](const auto& v) { return v.is_string() && v == key; });
}

void append(nlohmann::ordered_json& list, const std::string& key) {
    // A save may hold something other than a list here; it becomes one rather than losing the note.
    if (!list.is_array()) list = nlohmann::ordered_json::array();
    list.push_back(key);
}

}  // namespace

Notes::Notes(std::string name) : MenuScreen(std::move(name), Side::Left) {
    notifier_name = "Notes";
}

// Numbers start at 1: note(7) returns the row at index 6, while 0, 11 and the negative numbers of
// locked notes return null.
const Notes::Note* Notes::note(int num) const {
    return num >= 1 && num <= static_cast<int>(NOTES_LIST.size())
               ? &NOTES_LIST[static_cast<std::size_t>(num) - 1]
               : nullptr;
}

void Notes::ready() {
    list_ = get_node<engine::Control>("NotesScroll/NotesList");
    example_ = get_node<engine::Button>("NotesScroll/NotesList/ExampleButton");
    headline_ = get_node<engine::Label>("Headline");
    text_scroll_ = get_node<engine::ScrollContainer>("TextScroll");
    text_ = get_node<engine::Label>("TextScroll/Text");
    picture_area_ = get_node<engine::Control>("PictureArea");
    picture_ = get_node<engine::TextureRect>("PictureArea/Picture");
    full_screen_button_ = get_node<engine::Control>("PictureArea/FullScreenButton");
    empty_picture_ = get_node<engine::TextureRect>("PictureArea/EmptyPicture");
    hint_ = get_node<engine::Label>("PictureArea/UpscaleHint");
    close_area_ = get_node<engine::Control>("FullScreen/CloseArea");
    full_picture_ = get_node<engine::TextureRect>("FullScreen/FullPicture");
    darkening_ = get_node<engine::AnimationPlayer>("FullScreen/DarkeningPlayer");
    reveal_tween_ = get_node<engine::Tween>("Reveal");

    MenuScreen::ready();
    if (example_ && list_) example_->rect_min_size.x = button_width_share * list_->get_size().y;
    // The level is needed first, because add_all_buttons() compares it with each row.
    read_level();
    add_all_buttons();
    set_start_texts();
    // read_level() hides the placeholder at any level but 0; it is shown again here because no
    // note is open yet.
    if (empty_picture_) empty_picture_->show();
    if (hint_) {
        hint_->hide();
        hint_->set_text("notes_press_to_upscale");
    }
    if (auto* back = get_node<engine::BaseButton>("MenuButton"))
        back->pressed.connect(this, [this] { _on_MenuButton_pressed(); });
    if (auto* full = dynamic_cast<engine::BaseButton*>(full_screen_button_))
        full->pressed.connect(this, [this] { open_picture(); });
    if (auto* close = get_node<engine::BaseButton>("FullScreen/CloseArea"))
        close->pressed.connect(this, [this] { close_picture(); });
    if (full_picture_) full_picture_->hide();
    if (close_area_) close_area_->hide();
}

void Notes::read_level() {
    current_level = G().CURRENT_LEVEL;
    engine::log_line("----------> Current level: " + std::to_string(current_level));
    if (empty_picture_) empty_picture_->set_visible(current_level == 0);
}

void Notes::set_start_texts() {
    if (headline_) headline_->set_text("notes_none_headline");
    if (text_) {
        text_->set_text("notes_none_text");
        // A reveal may have left the label partly visible, so the whole text is switched back on.
        text_->set_percent_visible(1.0f);
    }
}

std::vector<std::string> Notes::listed_keys() const {
    std::vector<std::string> keys;
    // abs() drops the minus sign of locked notes, so note 7 gives "7" either way.
    for (const auto& b : buttons_array) keys.push_back(std::to_string(std::abs(b.num)));
    return keys;
}

void Notes::add_all_buttons() {
    auto& g = G();
    for (const auto& n : NOTES_LIST) {
        // A note already recorded stays unlocked and keeps its place, whatever the level and flags
        // say now. New ones go to the end: at level 1 with no flag set, "2" is recorded; if
        // NOT_FIRST_START is true at a later build, "1" lands behind it.
        if (listed(g.NOTES_ORDER, n.key)) continue;
        // A row without a flag needs the level alone; note 7 needs both level 7 and
        // WAS_VAN_DEFEATED.
        const bool flag_ok = !n.flag || g.get(n.flag) == true;
        if (current_level >= n.level && flag_ok) append(g.NOTES_ORDER, n.key);
    }
    // Unlocks are recorded above even when the list nodes are absent; just the buttons are
    // skipped.
    if (!list_ || !example_) return;

    std::vector<int> unlocked, locked;
    // Turns saved keys into numbers in saved order. Unknown keys and repeats fall out: "3", "x",
    // "3", "2" becomes 3, 2.
    for (const auto& key : g.NOTES_ORDER) {
        if (!key.is_string()) continue;
        for (std::size_t i = 0; i < NOTES_LIST.size(); ++i)
            if (key == NOTES_LIST[i].key &&
                std::find(unlocked.begin(), unlocked.end(), i + 1) == unlocked.end())
                unlocked.push_back(static_cast<int>(i) + 1);
    }
    for (int i = 1; i <= static_cast<int>(NOTES_LIST.size()); ++i)
        if (std::find(unlocked.begin(), unlocked.end(), i) == unlocked.end()) locked.push_back(i);

    std::string active_keys, left_keys;
    // The sign of num picks the name: 7 makes "Note_7" and -7 makes "Note_7_LOCKED".
    // release_buttons_except() finds the open note by that name, so the two must be changed
    // together.
    auto add_button = [this](int num, const char* icon, const std::string& caption) {
        const std::string n = std::to_string(std::abs(num));
        auto copy = example_->duplicate();
        auto* button = static_cast<engine::Button*>(list_->add(std::move(copy)));
        button->set_name("Note_" + n + (num < 0 ? "_LOCKED" : ""));
        button->toggle_mode = true;
        button->set_pressed_no_signal(false);
        button->icon = engine::load_texture(icon);
        button->set_text(caption);
        button->show();
        button->pressed.connect(this, [this, num] { press_note(num); });
        buttons_array.push_back({button, num});
    };
    for (int num : unlocked) {
        const std::string key = std::to_string(num);
        const bool unread = !listed(g.SHOWEN_NOTES, key);
        add_button(num, unread ? k_warning_icon : k_yes_icon, "#" + key);
        if (unread) {
            // Counts up from the present value, so a rebuild has to zero new_notes_q beforehand,
            // as update_notes() does. During ready() the signal reaches just those listeners that
            // are already connected.
            ++new_notes_q;
            has_new_note.emit();
        }
        active_keys += (active_keys.empty() ? "" : ", ") + key;
    }
    for (int num : locked) {
        add_button(-num, k_lock_icon, "#" + std::to_string(num));
        left_keys += (left_keys.empty() ? "" : ", ") + std::to_string(num);
    }
    engine::log_line("ACTIVE NOTES: " + active_keys);
    engine::log_line("LEFT NOTES: " + left_keys);
    example_->hide();
}

void Notes::update_notes() {
    for (const auto& b : buttons_array) {
        // The old buttons may still be under the list while the new ones are added, so they give
        // up their names first; otherwise a new "Note_3" could clash with the old one.
        b.button->set_name(b.button->get_name() + "_old");
        b.button->hide();
        b.button->queue_free();
    }
    // The template is visible while it is copied; add_all_buttons() hides it again at the end.
    if (example_) example_->show();
    buttons_array.clear();
    new_notes_q = 0;
    read_level();
    add_all_buttons();
}

void Notes::reset_all() {
    for (const auto& b : buttons_array) b.button->set_text("");
    if (empty_picture_) empty_picture_->show();
    read_level();
    set_start_texts();
    choosen_note = 0;
    release_buttons_except("");
}

void Notes::press_note(int num) {
    auto& g = G();
    const Note* open = note(num);
    // Closes the open note in three cases: its own button is pressed again, a locked note is
    // pressed, or the number has no row. So press_note(4) twice opens and closes note 4, and
    // press_note(-7) closes it too.
    if (num == choosen_note || num < 0 || !open) {
        SOUNDS().play_effect("button_click_back");
        set_start_texts();
        if (picture_) picture_->hide();
        if (full_screen_button_) full_screen_button_->hide();
        if (empty_picture_) empty_picture_->show();
        choosen_note = 0;
        // Must follow set_start_texts(), which would overwrite it. For -7 the text key is
        // "note7_desc", under the headline for no note.
        if (num < 0 && text_) text_->set_text("note" + std::to_string(-num) + "_desc");
    } else {
        SOUNDS().play_effect("button_click_choice");
        if (picture_area_) picture_area_->show();
        // The flag is set when the hint is shown, not when the picture is enlarged, so later notes
        // don't bring the hint up again.
        if (!g.WAS_UPSCALE_PRESSED) {
            if (hint_) hint_->show();
            g.WAS_UPSCALE_PRESSED = true;
            g.save_all();
        }
        choosen_note = num;
        if (empty_picture_) empty_picture_->hide();
        if (text_) {
            text_->set_text(open->text_key);
            // The previous note may have been scrolled down; the new one starts at its top.
            if (text_scroll_) text_scroll_->set_v_scroll(0.0f);
            // The length is taken after set_text(), so it belongs to the new note. At 1500
            // characters a second, 3000 characters take about two seconds.
            Typewriter::reveal(reveal_tween_, text_, text_->get_shown_text().size(), reveal_speed);
        }
        if (picture_) {
            picture_->texture = engine::load_texture(open->picture);
            picture_->show();
        }
        if (full_screen_button_) full_screen_button_->show();
        engine::Report::get().milestone("note_opened", open->key);
        // Runs on the first opening alone, so reopening a note can't lower the count twice. With
        // two unread notes the first opening leaves 1, and the second reaches 0 and raises
        // no_new_notes.
        if (!listed(g.SHOWEN_NOTES, open->key)) {
            for (auto& b : buttons_array)
                if (b.num == num) b.button->icon = engine::load_texture(k_yes_icon);
            append(g.SHOWEN_NOTES, open->key);
            g.save_all();
            if (--new_notes_q <= 0) {
                new_notes_q = 0;
                no_new_notes.emit();
            }
        }
    }
    // A tap has already toggled the button itself; this brings every button in line with
    // choosen_note.
    release_buttons_except(choosen_note > 0 ? "Note_" + std::to_string(choosen_note) : "");
}

void Notes::release_buttons_except(const std::string& name) {
    // The silent setter keeps this from raising button signals. An empty name matches no button
    // and releases them all.
    for (auto& b : buttons_array) b.button->set_pressed_no_signal(b.button->get_name() == name);
}

void Notes::open_picture() {
    // With no note open there is no picture to enlarge.
    if (choosen_note <= 0) return;
    if (full_screen_button_) full_screen_button_->hide();
    if (darkening_) darkening_->play("enabling_picture");
    if (full_picture_) {
        full_picture_->texture = picture_ ? picture_->texture : nullptr;
        full_picture_->show();
    }
    if (close_area_) close_area_->show();
    if (hint_) hint_->hide();
    full_screen_enabled = true;
}

void Notes::close_picture() {
    // Without this check, a call while nothing is enlarged would bring the full-screen button back
    // even with no note open.
    if (!full_screen_enabled) return;
    if (darkening_) darkening_->play("disabling_picture");
    if (full_picture_) full_picture_->hide();
    if (close_area_) close_area_->hide();
    if (full_screen_button_) full_screen_button_->show();
    full_screen_enabled = false;
}

void Notes::_on_MenuButton_pressed() {
    SOUNDS().play_effect("button_click_back");
    move_to_main_menu.emit();
}

}  // namespace quorvel
