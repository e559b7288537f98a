"""The run's leaderboard panel: its plate, the list rows, the record and place marks, the trophy of
the headline and the spinning loading mark.

One unit is one pixel of the 1920 x 1080 reference screen. The plate and the rows are light, so the
background tint colours them; the marks are in full colour. Run by hand: python3 tools/art/gen_leaderboard.py
"""

from gen_interface import panel
from svgkit import INK, document, fmt, linear, write
from uikit import arc_path, glyph_star, glyph_trophy, place, polar, rrect, sparkle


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


def main():
    panel("GUI/LeaderBoard/panel.svg", 1040, 990, 56)
    row()
    record_icon()
    place_icon()
    trophy()
    loading()


if __name__ == "__main__":
    main()
