"""Shop, missions and notes art: plates, tabs, buttons, gauges, mission badges, note icons and the ten lore
pictures. Run after gen_all.py and gen_interface.py: the badges and the lore pictures inline item, figure
and Van pictures so they always match the game's own.
"""

import math
import random

from svgkit import INK, document, fmt, linear, radial, star_points, pts, write
from uikit import (
    BLUE_FACE,
    GOLD_FACE,
    GREEN_FACE,
    PALE_FACE,
    RED_FACE,
    disc_button,
    embed,
    glyph_arrow,
    glyph_coin,
    line_with_ink,
    outlined,
    place,
    rrect,
    sparkle,
)

GREY_FACE = ("#e4e6ee", "#b9bdcb", "#8d92a6")
CYAN_FACE = ("#d4f6ff", "#8fdcf2", "#4aa8c8")
FONT = "DejaVu Sans"


def pill(w, h, face, sunk=False, glow=None):
    """A rounded button face with its lip; `sunk` draws it pressed in (the shown tab or category)."""
    light, base, dark = face
    depth = 8
    dy = depth if sunk else 0
    r = min(36, (h - 6 - depth) / 2)
    body = ""
    if glow:
        body += rrect(1, 1, w - 2, h - 2, r + 2, "none", glow, 6, ' opacity="0.9"')
    body += rrect(4, 4 + depth, w - 8, h - 8 - depth, r, dark, INK, 5)
    body += rrect(4, 4 + dy, w - 8, h - 8 - depth, r, "url(#face)", INK, 5)
    body += f'<path d="M{fmt(r + 6)},{fmt(16 + dy)} L{fmt(w - r - 6)},{fmt(16 + dy)}" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.7"/>\n'
    if sunk:
        body += rrect(4, 4 + dy, w - 8, h - 8 - depth, r, INK, "none", 0, ' opacity="0.08"')
    return document(w, h, body, linear("face", [(0, light), (0.5, base), (1, dark)]))


def plate(w, h, r, face=("#ffffff", "#f4f5fa", "#dfe3ee"), border=INK, opacity=1.0):
    sw = 7
    body = rrect(sw / 2, sw / 2 + 6, w - sw, h - sw - 6, r, INK, INK, 0, ' opacity="0.25"')
    body += rrect(sw / 2, sw / 2, w - sw, h - sw - 6, r, "url(#face)", border, sw, f' fill-opacity="{fmt(opacity)}"')
    body += f'<path d="M{fmt(r + 4)},{fmt(sw + 8)} L{fmt(w - r - 4)},{fmt(sw + 8)}" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n'
    return document(w, h, body, linear("face", [(0, face[0]), (0.5, face[1]), (1, face[2])]))


def shop_frame():
    write("Shop/plate.svg", plate(240, 240, 48, opacity=0.94))
    glow = rrect(6, 6, 228, 228, 40, "#fff3b0", "#f29a1d", 8, ' fill-opacity="0.55"')
    glow += rrect(16, 16, 208, 208, 32, "none", "#ffffff", 4, ' opacity="0.8"')
    write("Shop/row_selected.svg", document(240, 240, glow))
    write("Shop/tab.svg", pill(380, 100, PALE_FACE))
    write("Shop/tab_hover.svg", pill(380, 100, ("#ffffff", "#f6f8ff", "#cdd5ee")))
    write("Shop/tab_shown.svg", pill(380, 100, GOLD_FACE, sunk=True))
    write("Shop/category_normal.svg", pill(250, 96, CYAN_FACE))
    write("Shop/category_hover.svg", pill(250, 96, ("#eafcff", "#b4ebf8", "#6fc2dc")))
    write("Shop/category_shown.svg", pill(250, 96, CYAN_FACE, sunk=True, glow="#ffffff"))
    write("Shop/category_warning.svg", pill(250, 96, GOLD_FACE))
    write("Shop/category_warning_hover.svg", pill(250, 96, ("#fffbe0", "#ffe27a", "#f2b13a")))
    write("Shop/category_warning_shown.svg", pill(250, 96, GOLD_FACE, sunk=True, glow="#ffffff"))
    write("Shop/button.svg", pill(400, 110, GREEN_FACE))
    write("Shop/button_hover.svg", pill(400, 110, ("#e2ffd4", "#92e38c", "#4fae56")))
    write("Shop/button_disabled.svg", pill(400, 110, GREY_FACE, sunk=True))
    write("Shop/button_warning.svg", pill(400, 110, GOLD_FACE))
    cash = rrect(4, 10, 372, 86, 43, INK, INK, 0, ' opacity="0.3"')
    cash += rrect(4, 4, 372, 86, 43, "url(#face)", INK, 5)
    cash += rrect(14, 12, 352, 24, 12, "#ffffff", "none", 0, ' opacity="0.12"')
    write("Shop/cash_plate.svg", document(380, 100, cash, linear("face", [(0, "#4a4468"), (1, "#24203a")])))
    write("Shop/coin.svg", document(72, 72, place(glyph_coin(), 36, 36, 66)))
    for rel, rotate in (("Shop/back_button", -90), ("Missions/back_button", 180), ("Notes/back_button", 0)):
        for pressed in (False, True):
            defs, body = disc_button(112, PALE_FACE, f'<g transform="rotate({rotate})">\n{glyph_arrow("#6f93f0")}</g>\n', "face", pressed, 64)
            write(f"{rel}{'_pressed' if pressed else ''}.svg", document(112, 112, body, defs))
    # Watch an advert for cash: a play sign with a coin tucked under its corner.
    for pressed in (False, True):
        defs, body = disc_button(112, GREEN_FACE, watch_ad_glyph(), "face", pressed, 72)
        write(f"Shop/watch_ad_button{'_pressed' if pressed else ''}.svg", document(112, 112, body, defs))


def watch_ad_glyph():
    play = outlined("M-30,-38 L34,-4 C38,-2 38,2 34,4 L-30,38 C-34,40 -38,38 -38,34 L-38,-34 C-38,-38 -34,-40 -30,-38 Z", "#ffffff", 8)
    return place(play, -8, -8, 78) + place(glyph_coin(), 28, 28, 46)


def gauges():
    seg, n, h = 197, 5, 64
    w = seg * n
    under = rrect(3, 9, w - 6, h - 12, 24, INK, INK, 0, ' opacity="0.3"')
    under += rrect(3, 3, w - 6, h - 12, 24, "#3b3656", INK, 5)
    prog = ""
    for i in range(n):
        x = i * seg + 10
        under += rrect(x, 11, seg - 20, h - 28, 14, "#25223a", "#56507a", 3)
        prog += rrect(x, 11, seg - 20, h - 28, 14, "url(#fill)", INK, 3)
        prog += f'<path d="M{fmt(x + 16)},{fmt(20)} L{fmt(x + seg - 36)},{fmt(20)}" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.75"/>\n'
    write("Shop/gauge_under.svg", document(w, h, under))
    write("Shop/gauge_progress.svg", document(w, h, prog, linear("fill", [(0, "#fff6a8"), (0.5, "#ffd23f"), (1, "#f29a1d")])))


def lock_glyph(body_colour="#d8dbe6", shackle="#9ea4b8"):
    return (
        line_with_ink("M-24,-8 L-24,-26 C-24,-50 24,-50 24,-26 L24,-8", shackle, 13, 6)
        + outlined("M-38,-10 L38,-10 C44,-10 46,-6 46,0 L46,34 C46,42 42,46 36,46 L-36,46 C-42,46 -46,42 -46,34 L-46,0 C-46,-6 -44,-10 -38,-10 Z", body_colour, 8)
        + outlined("M-7,8 C-7,-2 7,-2 7,8 C7,12 5,14 4,16 L6,30 L-6,30 L-4,16 C-5,14 -7,12 -7,8 Z", INK, 2)
        + '<path d="M-34,2 L-34,30" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n'
    )


def icons():
    write("Icons/lock.svg", document(200, 200, place(lock_glyph(), 100, 104, 180)))
    warn = outlined("M0,-44 L46,36 C48,40 46,44 40,44 L-40,44 C-46,44 -48,40 -46,36 Z", "#ffb02e", 8)
    warn += line_with_ink("M0,-16 L0,12", "#ffffff", 11, 5) + '<circle cx="0" cy="28" r="7" fill="#ffffff" stroke="#1d1b2e" stroke-width="4"/>\n'
    write("Icons/warning.svg", document(64, 64, place(warn, 32, 33, 62)))
    yes = '<circle cx="0" cy="0" r="44" fill="#6fd36a" stroke="#1d1b2e" stroke-width="8"/>\n'
    yes += line_with_ink("M-22,0 L-6,16 L24,-18", "#ffffff", 12, 6)
    write("Icons/yes.svg", document(64, 64, place(yes, 32, 32, 60)))


def medal(rel, face, inner, label=None, label_size=64, sparkles=True):
    """A round achievement badge: ribbon tails, a rimmed disc and what the mission is about."""
    light, base, dark = face
    body = '<path d="M62,120 L40,190 L70,176 L86,198 L100,128 Z" fill="#e8464b" stroke="#1d1b2e" stroke-width="6" stroke-linejoin="round"/>\n'
    body += '<path d="M138,120 L160,190 L130,176 L114,198 L100,128 Z" fill="#5a7de8" stroke="#1d1b2e" stroke-width="6" stroke-linejoin="round"/>\n'
    body += f'<circle cx="100" cy="92" r="82" fill="{dark}" stroke="{INK}" stroke-width="7"/>\n'
    body += '<circle cx="100" cy="88" r="80" fill="url(#rim)" stroke="#1d1b2e" stroke-width="7"/>\n'
    body += f'<circle cx="100" cy="88" r="64" fill="url(#disc)" stroke="{INK}" stroke-width="5"/>\n'
    body += inner
    if label:
        body += (f'<text x="100" y="{fmt(88 + label_size * 0.36)}" text-anchor="middle" font-family="{FONT}" font-weight="bold" '
                 f'font-size="{label_size}" fill="#ffffff" stroke="{INK}" stroke-width="6" paint-order="stroke">{label}</text>\n')
    body += '<path d="M42,60 A64,64 0 0 1 84,26" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.8"/>\n'
    if sparkles:
        body += sparkle(164, 34, 12) + sparkle(30, 140, 8)
    defs = linear("rim", [(0, light), (0.5, base), (1, dark)]) + radial("disc", [(0, "#5b5688"), (1, "#2a2644")])
    write(rel, document(200, 200, body, defs))


def no_shield(thing):
    """A hazard beside a crossed-out shield: the feat of getting through without one."""
    cross = embed("Items/Bonuses/shield.svg", 96, 70, 70, 70)
    cross += line_with_ink("M104,78 L158,132", "#e8464b", 10, 5)
    return thing + cross


def achievements():
    a = "Icons/Achievements/"
    medal(a + "no_shield_bombs.svg", GOLD_FACE, no_shield(embed("Items/Bombs/bomb.svg", 34, 30, 90, 90)))
    medal(a + "no_shield_rockets.svg", GOLD_FACE, no_shield(embed("Items/Bombs/rush_rocket.svg", 26, 46, 118, 37)))
    beam = embed("Laser/beam.svg", 36, 62, 128, 36) + embed("Laser/emitter.svg", 24, 50, 56, 56)
    medal(a + "no_shield_laser.svg", GOLD_FACE, no_shield(beam))
    medal(a + "no_shield_boss.svg", RED_FACE, no_shield(embed("Van/van_normal.svg", 30, 40, 110, 76)))
    medal(a + "x4.svg", BLUE_FACE, embed("Items/Bonuses/x2.svg", 54, 30, 48, 48) + embed("Items/Bonuses/x2.svg", 98, 30, 48, 48), "x4", 54)
    medal(a + "500.svg", GREEN_FACE, embed("Items/Underpants/standard_0.svg", 64, 26, 72, 60), "500", 50)
    medal(a + "1k.svg", PALE_FACE, embed("Items/Underpants/standard_0.svg", 64, 26, 72, 60), "1K", 58)
    medal(a + "2k.svg", CYAN_FACE, embed("Items/Underpants/charged_0.svg", 64, 26, 72, 60), "2K", 58)
    medal(a + "3k.svg", GOLD_FACE, embed("Items/Underpants/charged_0.svg", 64, 26, 72, 60), "3K", 58)
    burst = f'<polygon points="{pts(star_points(100, 88, 56, 26, 12))}" fill="#ffffff" stroke="#1d1b2e" stroke-width="5" stroke-linejoin="round"/>\n'
    flex = burst + embed("Player/Skins/Icons/default.svg", 58, 44, 84, 84)
    medal(a + "flex_effect_enter.svg", PALE_FACE, flex)
    medal(a + "flex_effect_enter_3.svg", GOLD_FACE, flex, "x3", 44)
    medal(a + "flex_effect_x4.svg", VIOLET_FACE, flex, "x4", 44)
    medal(a + "69.svg", ("#ffd6ec", "#ff8cc6", "#d84c95"), "", "69", 74)


VIOLET_FACE = ("#c9b8ff", "#8a6cff", "#5a3fd0")


def notes_ui():
    write("Notes/card.svg", plate(188, 250, 36))
    write("Notes/card_hover.svg", plate(188, 250, 36, face=("#ffffff", "#f7fbff", "#d6e4f6")))
    write("Notes/card_open.svg", plate(188, 250, 36, face=("#fff9d8", "#ffe98a", "#f5c14a"), border="#b36b00"))
    expand = "".join(line_with_ink(d, "#ffffff", 9, 5) for d in ("M-30,-10 L-30,-30 L-10,-30", "M10,-30 L30,-30 L30,-10", "M30,10 L30,30 L10,30", "M-10,30 L-30,30 L-30,10"))
    for pressed in (False, True):
        defs, body = disc_button(96, BLUE_FACE, expand, "face", pressed, 56)
        write(f"Notes/upscale_button{'_pressed' if pressed else ''}.svg", document(96, 96, body, defs))
    sheet = outlined("M-120,-150 L80,-150 L130,-100 L130,150 L-120,150 Z", "#ffffff", 10)
    sheet += outlined("M80,-150 L80,-100 L130,-100 Z", "#dde1ec", 8)
    for y, x in ((-90, 50), (-50, 90), (-10, 90), (30, 60)):
        sheet += f'<path d="M-80,{y} L{x},{y}" stroke="#bfc4d4" stroke-width="12" stroke-linecap="round"/>\n'
    sheet += (f'<text x="0" y="120" text-anchor="middle" font-family="{FONT}" font-weight="bold" font-size="110" '
              f'fill="#ffd23f" stroke="{INK}" stroke-width="8" paint-order="stroke">?</text>\n')
    write("Notes/empty.svg", document(532, 532, space_backdrop(532, 7) + place(sheet, 266, 270, 110)))


def space_backdrop(size, seed, top="#1b1740", bottom="#3a2a6e"):
    rng = random.Random(seed)
    body = f'<rect x="0" y="0" width="{size}" height="{size}" rx="{fmt(size * 0.04)}" fill="url(#sky{seed})"/>\n'
    body = f'<defs>{linear(f"sky{seed}", [(0, top), (1, bottom)])}</defs>\n' + body
    for _ in range(int(size / 6)):
        x, y, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(0.8, 2.6) * size / 540
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#ffffff" opacity="{fmt(rng.uniform(0.35, 0.95))}"/>\n'
    for _ in range(5):
        body += sparkle(rng.uniform(30, size - 30), rng.uniform(30, size - 30), size / 60)
    return body


S = 1080


def planet(cx, cy, r, c1, c2, ring=False):
    body = f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{c1}" stroke="{INK}" stroke-width="10"/>\n'
    body += f'<path d="M{fmt(cx - r * 0.7)},{fmt(cy + r * 0.2)} A{fmt(r)},{fmt(r)} 0 0 0 {fmt(cx + r * 0.8)},{fmt(cy + r * 0.4)}" fill="none" stroke="{c2}" stroke-width="{fmt(r * 0.18)}" opacity="0.6"/>\n'
    if ring:
        body += f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(r * 1.7)}" ry="{fmt(r * 0.38)}" fill="none" stroke="#ffd23f" stroke-width="14" transform="rotate(-14 {fmt(cx)} {fmt(cy)})"/>\n'
    return body


def rays(cx, cy, colour, n=16, r0=120, r1=900, opacity=0.25):
    body = ""
    for i in range(n):
        a0, a1 = math.radians(i * 360 / n), math.radians(i * 360 / n + 360 / n / 2)
        body += f'<polygon points="{pts([(cx + r0 * math.cos(a0), cy + r0 * math.sin(a0)), (cx + r1 * math.cos(a0), cy + r1 * math.sin(a0)), (cx + r1 * math.cos(a1), cy + r1 * math.sin(a1)), (cx + r0 * math.cos(a1), cy + r0 * math.sin(a1))])}" fill="{colour}" opacity="{fmt(opacity)}"/>\n'
    return body


def frame():
    return (rrect(10, 10, S - 20, S - 20, 44, "none", INK, 20)
            + rrect(30, 30, S - 60, S - 60, 30, "none", "#ffffff", 6, ' opacity="0.5"'))


def figure(x, y, w):
    """The whole flexing man in his bandanna, from the figure's own layers."""
    h = w * 440 / 420
    layers = ("Player/Hats/bandanna_under.svg", "Player/Eyes/standard_0.svg", "Player/Skins/Standart/player_std.svg",
              "Player/Skins/Standart/ear_bent.svg", "Player/Hats/bandanna_above.svg")
    return "".join(embed(rel, x, y, w, h) for rel in layers)


def lore():
    pants = "Items/Underpants/standard_0.svg"
    charged = "Items/Underpants/charged_0.svg"
    pics = {
        1: planet(820, 860, 200, "#6fd8f0", "#3f8fb0", True) + figure(240, 200, 560)
        + embed(pants, 90, 760, 200, 166) + embed(pants, 760, 120, 240, 200),
        2: planet(200, 220, 130, "#ff9ad0", "#c05090") + "".join(
            embed(pants, x, y, w, w * 0.83) for x, y, w in ((120, 560, 260), (420, 360, 300), (700, 620, 250), (640, 140, 200), (300, 800, 180))),
        3: rays(540, 520, "#8fdcf2", 20) + embed(charged, 240, 270, 600, 500)
        + line_with_ink("M160,200 L260,330 L210,340 L320,480", "#fff36b", 22, 10)
        + line_with_ink("M900,240 L820,380 L870,390 L760,540", "#fff36b", 22, 10),
        4: planet(860, 240, 150, "#ffb36b", "#c06a2a") + embed("Van/van_normal.svg", 520, 180, 360, 248)
        + figure(120, 520, 460),
        5: rays(540, 540, "#ffd23f", 18) + embed("Items/Bonuses/x2.svg", 120, 380, 320, 320)
        + embed("Items/Bonuses/shield.svg", 380, 140, 320, 320) + embed("Items/Bonuses/magnet.svg", 640, 400, 320, 320),
        6: rays(540, 600, "#ffffff", 24, opacity=0.18) + embed("Player/Skins/Standart/player_std.svg", 240, 180, 600, 628),
        7: rays(620, 420, "#ffd23f", 14) + embed("Van/van_defeat.svg", 360, 150, 560, 385)
        + embed("Van/wheel.svg", 160, 200, 150, 150) + embed("Van/wheel.svg", 860, 620, 130, 130)
        + figure(100, 560, 420),
        8: rays(520, 560, "#ff6b6b", 16) + embed("Items/Bombs/bomb.svg", 190, 210, 700, 700)
        + sparkle(780, 200, 40, "#fff36b") + sparkle(860, 300, 24, "#ffb02e"),
        9: "".join(f'<path d="M{fmt(80 + i * 40)},{fmt(760 - i * 90)} L{fmt(420 + i * 40)},{fmt(560 - i * 90)}" stroke="#ffb02e" stroke-width="{fmt(26 - i * 4)}" stroke-linecap="round" opacity="0.6"/>\n' for i in range(4))
        + f'<g transform="rotate(-28 540 540)">{embed("Items/Bombs/rush_rocket.svg", 180, 420, 800, 251)}</g>\n'
        + figure(700, 700, 300),
        10: f'<rect x="0" y="0" width="{S}" height="{S}" rx="40" fill="#ffffff" opacity="0.75"/>\n'
        + rays(540, 540, "#ffd23f", 28, 60, 900, 0.35) + figure(200, 200, 680),
    }
    clip = f'<clipPath id="inside"><rect x="30" y="30" width="{S - 60}" height="{S - 60}" rx="30"/></clipPath>\n'
    for n, art in pics.items():
        body = f'<g clip-path="url(#inside)">\n{space_backdrop(S, n)}{art}</g>\n' + frame()
        write(f"Notes/Done/{n}.svg", document(S, S, body, clip))


def main():
    shop_frame()
    gauges()
    icons()
    achievements()
    notes_ui()
    lore()


if __name__ == "__main__":
    main()
