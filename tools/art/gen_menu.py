"""The menu scene's art: the main menu's buttons, the top row, the side screens' arrows, the mode chooser's
cards, icons and lock, and the plate of the exit notice.

One unit is one pixel of the 1920 x 1080 reference screen; every picture is drawn at the size the layout
shows it. Buttons are in full colour so they read on any background. The mode cards are light, because
the chooser tints the open ones with a dark share of the background colour. Run by hand after
gen_all.py: python3 tools/art/gen_menu.py
"""

from svgkit import INK, document, fmt, linear, pts, radial, write
from uikit import (
    BLUE_FACE,
    GOLD_FACE,
    GREEN_FACE,
    PALE_FACE,
    RED_FACE,
    VIOLET_FACE,
    _star,
    disc_button,
    glyph_arrow,
    glyph_coin,
    glyph_gear,
    glyph_mission,
    glyph_note,
    line_with_ink,
    outlined,
    place,
    rrect,
    sparkle,
)

TEAL_FACE = ("#b8f3ec", "#3fc7c0", "#23918f")


def button_pair(rel, size, face, glyph, glyph_size=None):
    for pressed in (False, True):
        defs, body = disc_button(size, face, glyph, "face", pressed, glyph_size)
        write(f"{rel}{'_pressed' if pressed else ''}.svg", document(size, size, body, defs))


def wide_button(rel, w, h, face, glyph=None, glyph_size=None, glyph_x=None):
    """A rounded push button with a lip, a gloss line and an optional glyph near its left end."""
    light, base, dark = face
    depth = max(10, h * 0.07)
    r = (h - 6 - depth) * 0.42
    for pressed in (False, True):
        dy = depth if pressed else 0
        body = rrect(3, 3 + depth, w - 6, h - 6 - depth, r, dark, INK, 6)
        body += rrect(3, 3 + dy, w - 6, h - 6 - depth, r, "url(#face)", INK, 6)
        body += rrect(14, 12 + dy, w - 28, h - 28 - depth, r * 0.8, "none", light, 4, ' opacity="0.55"')
        body += f'<path d="M{fmt(r + 12)},{fmt(20 + dy)} L{fmt(w * 0.55)},{fmt(20 + dy)}" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.75"/>\n'
        if glyph:
            gs = glyph_size or (h - depth) * 0.62
            gx = glyph_x if glyph_x is not None else (h - depth) * 0.55
            body += place(glyph, gx, (h - depth) / 2 + dy, gs)
        if pressed:
            body += rrect(3, 3 + dy, w - 6, h - 6 - depth, r, INK, "none", 0, ' opacity="0.1"')
        defs = linear("face", [(0, light), (0.5, base), (1, dark)])
        write(f"{rel}{'_pressed' if pressed else ''}.svg", document(w, h, body, defs))


# ---------------------------------------------------------------- glyphs (nominal 100 x 100)

def glyph_play(colour="#ffffff"):
    return outlined("M-26,-38 L40,0 L-26,38 Z", colour, 10) + (
        '<path d="M-16,-20 L12,-3" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n')


def glyph_bag():
    bag = "M-38,-12 L38,-12 L32,42 L-32,42 Z"
    handle = "M-18,-12 C-18,-42 18,-42 18,-12"
    return (line_with_ink(handle, "#ffffff", 7, 5) + outlined(bag, "#ffffff", 9)
            + place(glyph_coin(), 0, 16, 40))


def glyph_bars():
    out = ""
    for x, h, c in ((-30, 36, "#6fd36a"), (0, 62, "#ffd23f"), (30, 48, "#6f93f0")):
        out += rrect(x - 11, 36 - h, 22, h, 4, c, INK, 7)
    return out + line_with_ink("M-46,40 L46,40", "#ffffff", 6, 4)


def glyph_policy():
    sheet = "M-30,-42 L30,-42 L30,42 L-30,42 Z"
    lock_body = rrect(-14, 6, 28, 24, 5, "#ffd23f", INK, 6)
    shackle = line_with_ink("M-8,6 L-8,-2 C-8,-12 8,-12 8,-2 L8,6", "#eef0f6", 4, 3)
    lines = "".join(f'<path d="M-18,{y} L18,{y}" stroke="#bfc4d4" stroke-width="5" stroke-linecap="round"/>\n'
                    for y in (-28, -18))
    return outlined(sheet, "#ffffff", 9) + lines + shackle + lock_body


def glyph_terminal():
    screen = rrect(-44, -34, 88, 68, 10, "#2b2840", INK, 8)
    prompt = line_with_ink("M-28,-12 L-12,0 L-28,12", "#6fd36a", 7, 0)
    return screen + prompt + '<path d="M-4,14 L22,14" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>\n'


def glyph_door():
    frame = rrect(-30, -44, 48, 88, 6, "#b5835a", INK, 8)
    leaf = outlined("M-22,-36 L10,-30 L10,38 L-22,44 Z", "#e0a46f", 7)
    knob = '<circle cx="2" cy="6" r="5" fill="#ffd23f" stroke="#1d1b2e" stroke-width="3"/>\n'
    arrow = outlined("M22,-12 L44,4 L22,20 L22,10 L8,10 L8,-2 L22,-2 Z", "#ffffff", 6)
    return frame + leaf + knob + arrow


def glyph_sliders():
    out = ""
    for y, k in ((-26, 16), (0, -18), (26, 4)):
        out += line_with_ink(f"M-40,{y} L40,{y}", "#eef0f6", 6, 4)
        out += f'<circle cx="{k}" cy="{y}" r="11" fill="#ffd23f" stroke="{INK}" stroke-width="6"/>\n'
    return out


def glyph_back():
    return glyph_arrow("#ffffff", left=True)


def glyph_up():
    return f'<g transform="rotate(-90)">\n{glyph_arrow("#ffffff")}</g>\n'


def glyph_bang():
    return ('<path d="M0,-36 L0,8" stroke="#ffffff" stroke-width="18" stroke-linecap="round"/>\n'
            '<circle cx="0" cy="30" r="10" fill="#ffffff"/>\n')


# ---------------------------------------------------------------- main menu

def main_menu():
    wide_button("Menu/start_button", 640, 200, GREEN_FACE, glyph_play(), 110, 96)
    wide_button("Menu/notes_button", 400, 150, VIOLET_FACE, glyph_note(), 92, 80)
    wide_button("Menu/shop_button", 400, 150, GOLD_FACE, glyph_bag(), 92, 80)
    wide_button("Menu/missions_button", 400, 150, TEAL_FACE, glyph_mission(), 92, 80)
    button_pair("Menu/settings_button", 112, PALE_FACE, glyph_gear(), 66)
    button_pair("Menu/statistics_button", 112, PALE_FACE, glyph_bars(), 66)
    button_pair("Menu/policy_button", 112, PALE_FACE, glyph_policy(), 66)
    button_pair("Menu/logs_button", 112, PALE_FACE, glyph_terminal(), 66)
    button_pair("Menu/custom_button", 112, BLUE_FACE, glyph_sliders(), 66)
    button_pair("Menu/exit_button", 112, RED_FACE, glyph_door(), 66)
    button_pair("Menu/back_button", 112, PALE_FACE, glyph_back(), 60)
    button_pair("Menu/arrow_left", 132, PALE_FACE, glyph_back(), 70)
    button_pair("Menu/arrow_right", 132, PALE_FACE, glyph_arrow("#ffffff"), 70)
    button_pair("Menu/arrow_up", 132, PALE_FACE, glyph_up(), 70)
    defs, body = disc_button(72, RED_FACE, glyph_bang(), "face", False, 44, 4)
    write("Menu/new_badge.svg", document(72, 72, body, defs))
    notice = rrect(4, 4, 1032, 102, 40, "#1d1b2e", "#ffd23f", 5, ' fill-opacity="0.88"')
    notice += rrect(16, 14, 1008, 82, 32, "none", "#ffffff", 2, ' opacity="0.25"')
    write("Menu/notice_plate.svg", document(1040, 110, notice))


# ---------------------------------------------------------------- mode chooser

def mode_card():
    w, h = 430, 260
    for pressed in (False, True):
        dy = 8 if pressed else 0
        body = rrect(4, 12, w - 8, h - 16, 38, "#bfc4d4", INK, 6)
        body += rrect(4, 4 + dy, w - 8, h - 16, 38, "url(#face)", INK, 6)
        body += rrect(16, 16 + dy, w - 32, h - 40, 28, "none", "#ffffff", 4, ' opacity="0.8"')
        if pressed:
            body += rrect(4, 4 + dy, w - 8, h - 16, 38, INK, "none", 0, ' opacity="0.08"')
        defs = linear("face", [(0, "#ffffff"), (1, "#e4e7f0")])
        write(f"Menu/Modes/mode_card{'_pressed' if pressed else ''}.svg", document(w, h, body, defs))


def icon(rel, body, defs=""):
    write(f"Menu/Modes/{rel}.svg", document(150, 150, f'<g transform="translate(75,75) scale(1.5)">\n{body}</g>\n', defs))


def mode_icons():
    # STORY: a rocket on its way, with a flame and a trail of stars.
    rocket = "M0,-46 C16,-34 20,-10 16,18 L-16,18 C-20,-10 -16,-34 0,-46 Z"
    fins = outlined("M-16,4 L-30,26 L-14,22 Z", "#f36b6f", 6) + outlined("M16,4 L30,26 L14,22 Z", "#f36b6f", 6)
    flame = outlined("M-10,20 C-8,34 0,44 0,46 C0,44 8,34 10,20 Z", "#ffd23f", 5)
    window = '<circle cx="0" cy="-14" r="8" fill="#6f93f0" stroke="#1d1b2e" stroke-width="5"/>\n'
    icon("story", f'<g transform="rotate(30)">\n{flame}{fins}{outlined(rocket, "#ffffff", 8)}{window}</g>\n'
         + sparkle(-34, -30, 9, "#ffd23f", 3) + sparkle(36, 30, 7, "#ffffff", 3))
    # CHILL: a snowflake over a calm wave.
    arms = ""
    for a in range(0, 180, 60):
        arms += f'<g transform="rotate({a})">\n' + line_with_ink("M0,-40 L0,40", "#b6e3ff", 7, 4) + \
            line_with_ink("M-10,-30 L0,-22 L10,-30 M-10,30 L0,22 L10,30", "#b6e3ff", 5, 3) + "</g>\n"
    icon("chill", arms + '<circle cx="0" cy="0" r="9" fill="#ffffff" stroke="#1d1b2e" stroke-width="5"/>\n')
    # GOLDEN: a stack of golden coins with a glint.
    coins = place(glyph_coin(), -16, 14, 58) + place(glyph_coin(), 16, 14, 58) + place(glyph_coin(), 0, -14, 62)
    icon("golden", coins + sparkle(30, -34, 11, "#ffffff", 3))
    # EVENTS: a lightning bolt over a target ring.
    ring = '<circle cx="0" cy="0" r="38" fill="none" stroke="#1d1b2e" stroke-width="14"/>\n' \
           '<circle cx="0" cy="0" r="38" fill="none" stroke="#f36b6f" stroke-width="7"/>\n'
    bolt = outlined("M8,-46 L-22,6 L-2,6 L-10,46 L24,-8 L4,-8 Z", "#ffd23f", 7)
    icon("events", ring + bolt)
    # The lock of a closed mode.
    shackle = line_with_ink("M-20,-2 L-20,-18 C-20,-44 20,-44 20,-18 L20,-2", "#bfc4d4", 9, 6)
    body = shackle + rrect(-34, -4, 68, 52, 10, "#ffd23f", INK, 8)
    body += '<circle cx="0" cy="16" r="7" fill="#1d1b2e"/>\n<path d="M0,18 L0,34" stroke="#1d1b2e" stroke-width="7" stroke-linecap="round"/>\n'
    write("Menu/Modes/lock.svg", document(76, 76, f'<g transform="translate(38,40) scale(0.72)">\n{body}</g>\n'))


def main():
    main_menu()
    mode_card()
    mode_icons()


if __name__ == "__main__":
    main()
