#pragma once
// Builds the notes screen: the strip of note cards, the text, the picture and its full-screen view.

#include <memory>

#include "engine/core/math.hpp"
#include "menus/notes.hpp"

/// Values of the notes screen set in the scene (reference pixels of the 1920 x 1080 screen).
struct NotesLayout {
    /// Top-left corner of the way back, measured from the top-right corner of the screen.
    engine::Vec2 back_from_right{152.0f, 24.0f};
    /// Top of the screen's title.
    float title_y = 30.0f;
    /// Font size of the screen's title.
    int title_font = 60;
    /// Top-left corner of the picture area.
    engine::Vec2 picture_pos{70.0f, 160.0f};
    /// Side of the square picture area.
    float picture_side = 580.0f;
    /// Size of the full-screen button in the picture's corner.
    engine::Vec2 upscale_size{96.0f, 96.0f};
    /// Left edge of the text panel.
    float text_x = 700.0f;
    /// Room kept right of the text panel.
    float right_margin = 70.0f;
    /// Font size of the headline.
    int headline_font = 46;
    /// Font size of a note's text.
    int text_font = 32;
    /// Font size of the full-screen hint.
    int hint_font = 26;
    /// Top of the strip of note cards, measured from the foot of the screen.
    float strip_from_bottom = 300.0f;
    /// Height of the strip of note cards; a card is 0.75 of it wide.
    float strip_height = 250.0f;
    /// Gap between note cards.
    float card_gap = 18.0f;
    /// Font size of a card's caption.
    int card_font = 30;
    /// Size of a card's icon.
    engine::Vec2 card_icon{56.0f, 56.0f};
    /// Share of the list's height a card is wide.
    float card_width_share = 0.75f;
    /// Seconds of the full-screen darkening.
    double darkening_time = 0.3;
    /// Alpha of the full-screen darkening.
    float darkening_alpha = 0.85f;
    /// Characters a second a note's text is revealed at.
    double reveal_speed = 1500.0;
};

/// The screen "Notes" with its cards, text, picture and full-screen view.
std::unique_ptr<quorvel::Notes> build_notes(const NotesLayout& layout = {});
