"""The run's leaderboard panel: its plate, the list rows, the record and place marks, the trophy of
the headline, the spinning loading mark, and the verified mark and watch button of a row whose run the
board replayed.

One unit is one pixel of the 1920 x 1080 reference screen. The plate and the rows are light, so the
background tint colours them; the marks are in full colour. Run by hand: python3 tools/art/gen_leaderboard.py
"""

from gen_interface import button_pair, panel
from svgkit import INK, document, fmt, linear, write
from uikit import BLUE_FACE, arc_path, glyph_star, glyph_trophy, line_with_ink, outlined, place, polar, rrect, sparkle


def row():
    w, h = 912, 46
    body = rrect(2, 4, w - 4, h - 6, 16, "#1d1b2e", "none", 0, ' opacity="0.12"')
    body += rrect(2, 2, w - 4, h - 6, 16, "url(#face)", "#aab0c4", 3)
    body += f'<path d="M{fmt(20)},{fmt(9)} L{fmt(w - 20)},{fmt(9)}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.9"/>\n'
    write("GUI/LeaderBoard/row.svg", document(w, h, body, linear("face", [(0, "#ffffff"), (1, "#e8ebf3")])))


def record_icon():
    write("GUI/LeaderBoard/record_icon.svg", document(60, 60, place(glyph_star(), 30, 29, 56)))


def place_icon():
    # A podium of three steps, the middle one highest, with a star over it.
    steps = [(6, 34, 16, 20, "#c9d4ff"), (22, 22, 16, 32, "#ffd23f"), (38, 40, 16, 14, "#f2b38a")]
    body = ""
    for x, y, w, h, fill in steps:
        body += rrect(x, y, w, h, 3, fill, INK, 3.5)
    body += place(glyph_star("#ffffff"), 30, 12, 16)
    write("GUI/LeaderBoard/place_icon.svg", document(60, 60, body))


def trophy():
    size = 120
    body = '<circle cx="60" cy="62" r="50" fill="url(#glow)" opacity="0.35"/>\n'
    body += place(glyph_trophy(), 60, 60, 96)
    body += sparkle(104, 22, 9, "#ffffff", 3) + sparkle(16, 96, 7, "#ffffff", 3)
    defs = linear("glow", [(0, "#fff3b0"), (1, "#ffd23f")])
    write("GUI/LeaderBoard/trophy.svg", document(size, size, body, defs))


def loading():
    # Eight dots around a ring, fading round, so turning the picture reads as a spinner.
    size, c, r = 84, 42, 30
    body = ""
    for i in range(8):
        x, y = polar(c, c, r, i * 45 - 90)
        opacity = 0.25 + 0.75 * (i / 7)
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(5 + i * 0.6)}" fill="#6f93f0" stroke="{INK}" stroke-width="3" opacity="{fmt(opacity)}"/>\n'
    body += f'<path d="{arc_path(c, c, 12, 200, 320)}" fill="none" stroke="#b6cbff" stroke-width="4" stroke-linecap="round"/>\n'
    write("GUI/LeaderBoard/loading.svg", document(size, size, body))


def verified_mark():
    # A green crest with a white tick: the board replayed this run and reached its score.
    crest = "M0,-44 C16,-34 34,-30 46,-30 C46,4 34,34 0,48 C-34,34 -46,4 -46,-30 C-34,-30 -16,-34 0,-44 Z"
    glyph = outlined(crest, "url(#crest)", 10)
    glyph += line_with_ink("M-20,2 L-5,17 L22,-14", "#ffffff", 12, 6)
    glyph += '<path d="M-30,-22 C-22,-24 -12,-28 -4,-34" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
    defs = linear("crest", [(0, "#c8f7b0"), (0.5, "#6fd36a"), (1, "#3a9c45")])
    write("GUI/LeaderBoard/verified_mark.svg", document(40, 40, place(glyph, 20, 20, 38), defs))


def glyph_play(colour="#ffffff"):
    return outlined("M-18,-30 L32,0 L-18,30 Z", colour, 9)


def watch_button():
    button_pair("GUI/LeaderBoard/watch_button", 44, BLUE_FACE, glyph_play(), 26)


def main():
    panel("GUI/LeaderBoard/panel.svg", 1040, 990, 56)
    row()
    record_icon()
    place_icon()
    trophy()
    loading()
    verified_mark()
    watch_button()


if __name__ == "__main__":
    main()
