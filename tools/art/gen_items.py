"""Bonuses, bombs (with their light frames), the chasing bomb, the rush rocket and the edge warning marker.

Unit sizes follow the item scales: bonuses 550 units at 0.2 (about 110 px), bombs 1100 at 0.11 (about
120 px), the rush rocket 1400 long at 0.1 (about 140 px). Rockets point their nose to -x (the game turns
them by heading + 180 degrees) and their nozzle exit sits 550 units behind the centre, where the
exhaust emitter is placed.
"""

import math

from svgkit import INK, document, fmt, linear, pts, radial, rotate, star_points, write


# ---------------------------------------------------------------- bonuses (550 x 550)
B = 550
BC = B / 2
BSW = 18


def bubble_defs():
    return (
        radial("bubble", [(0, "#ffffff"), (0.7, "#f1f3f9"), (1, "#cfd4e3")], 0.42, 0.38, 0.62)
        + linear("rim", [(0, "#ffffff"), (1, "#b9bfd1")])
    )


def bubble():
    return (
        f'<circle cx="{BC}" cy="{BC}" r="240" fill="url(#bubble)" stroke="{INK}" stroke-width="{BSW}"/>\n'
        f'<circle cx="{BC}" cy="{BC}" r="204" fill="none" stroke="#c7ccdb" stroke-width="10"/>\n'
        '<path d="M112,214 C132,150 186,100 252,88" fill="none" stroke="#ffffff" stroke-width="22" '
        'stroke-linecap="round"/>\n'
        '<circle cx="100" cy="260" r="11" fill="#ffffff"/>\n'
    )


def outlined_stroke(d, colour, width, outline=BSW):
    """A stroked shape with an ink border: the ink stroke underneath, the colour on top."""
    return (
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + outline * 2}" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
        f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
        'stroke-linecap="round" stroke-linejoin="round"/>\n'
    )


def x2():
    body = bubble()
    body += f'<circle cx="{BC}" cy="{BC}" r="170" fill="#fff6d6" stroke="#e8c15a" stroke-width="10"/>\n'
    # "x" and "2" drawn as strokes so no font is needed.
    body += outlined_stroke("M150,222 L226,318 M226,222 L150,318", "#ffc93c", 34)
    body += outlined_stroke(
        "M276,212 C290,180 352,172 374,206 C396,240 360,270 330,296 L276,340 L392,340", "#ffc93c", 40
    )
    body += '<path d="M282,204 C300,186 338,182 356,198" fill="none" stroke="#fff3c2" stroke-width="10" ' \
            'stroke-linecap="round"/>\n'
    body += sparkle(418, 150, 30, "#ffe89a") + sparkle(132, 400, 22, "#ffe89a")
    return document(B, B, body, bubble_defs())


def sparkle(cx, cy, r, colour):
    return (
        f'<path d="M{cx},{cy - r} Q{cx + r * 0.18},{cy - r * 0.18} {cx + r},{cy} Q{cx + r * 0.18},{cy + r * 0.18} '
        f'{cx},{cy + r} Q{cx - r * 0.18},{cy + r * 0.18} {cx - r},{cy} Q{cx - r * 0.18},{cy - r * 0.18} {cx},{cy - r} Z" '
        f'fill="{colour}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    )


def shield():
    crest = "M275,118 C320,146 370,156 410,156 C412,270 370,372 275,436 C180,372 138,270 140,156 C180,156 230,146 275,118 Z"
    inner = "M275,160 C306,180 340,188 370,190 C368,272 336,346 275,392 C214,346 182,272 180,190 C210,188 244,180 275,160 Z"
    defs = bubble_defs() + linear("crest", [(0, "#ffffff"), (1, "#d3d8e6")], 0, 0, 0.4, 1)
    body = bubble()
    body += f'<path d="{crest}" fill="url(#crest)" stroke="{INK}" stroke-width="{BSW}" stroke-linejoin="round"/>\n'
    body += f'<path d="{inner}" fill="#8fb1ff" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
    body += '<clipPath id="inner-clip"><path d="' + inner + '"/></clipPath>\n'
    body += '<path clip-path="url(#inner-clip)" d="M180,150 L275,150 L275,400 L180,400 Z" fill="#b6cbff"/>\n'
    body += f'<polygon points="{pts(star_points(275, 268, 62, 26))}" fill="#ffffff" stroke="{INK}" ' \
            'stroke-width="8" stroke-linejoin="round"/>\n'
    body += '<path d="M166,176 C168,240 186,300 218,346" fill="none" stroke="#ffffff" stroke-width="12" ' \
            'stroke-linecap="round" opacity="0.8"/>\n'
    return document(B, B, body, defs)


def magnet():
    u = "M178,150 L178,284 C178,346 222,392 275,392 C328,392 372,346 372,284 L372,150"
    defs = bubble_defs()
    body = bubble()
    # Field lines over the pole tips.
    for sx in (178, 372):
        for i, r in enumerate((52, 86)):
            body += (
                f'<path d="M{sx - r * 0.7},{118 - i * 10} Q{sx},{118 - r * 0.9} {sx + r * 0.7},{118 - i * 10}" '
                f'fill="none" stroke="#9aa3c2" stroke-width="9" stroke-linecap="round" stroke-dasharray="18 16"/>\n'
            )
    body += f'<path d="{u}" fill="none" stroke="{INK}" stroke-width="{92 + BSW * 2}" stroke-linejoin="round"/>\n'
    body += f'<path d="{u}" fill="none" stroke="#f36b6f" stroke-width="92" stroke-linejoin="round"/>\n'
    body += '<path d="M152,230 L152,288 C152,330 176,366 212,384" fill="none" stroke="#ffb3b5" ' \
            'stroke-width="14" stroke-linecap="round"/>\n'
    # Bare metal pole tips.
    for sx in (178, 372):
        body += f'<rect x="{sx - 46}" y="140" width="92" height="70" fill="#f4f5fa" stroke="{INK}" ' \
                f'stroke-width="{BSW}" stroke-linejoin="round"/>\n'
        body += f'<rect x="{sx - 30}" y="154" width="22" height="42" rx="8" fill="#ffffff"/>\n'
    body += f'<path d="M132,140 L224,140 M326,140 L418,140" stroke="{INK}" stroke-width="{BSW}" ' \
            'stroke-linecap="square"/>\n'
    return document(B, B, body, defs)


# ---------------------------------------------------------------- bombs (1100 x 1100)
M = 1100
MC = M / 2
MSW = 30
SPIKE_ANGLES = [i * 45 for i in range(8)]
LAMP_ANGLES = [67.5 + i * 90 for i in range(4)]
LAMP_R = 296


def spike(cx, cy, angle, r0, r1, w0, w1, cap):
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    p = [
        (cx + ux * r0 + nx * w0 / 2, cy + uy * r0 + ny * w0 / 2),
        (cx + ux * r1 + nx * w1 / 2, cy + uy * r1 + ny * w1 / 2),
        (cx + ux * r1 - nx * w1 / 2, cy + uy * r1 - ny * w1 / 2),
        (cx + ux * r0 - nx * w0 / 2, cy + uy * r0 - ny * w0 / 2),
    ]
    tip = (cx + ux * r1, cy + uy * r1)
    return (
        f'<polygon points="{pts(p)}" fill="url(#spike)" stroke="{INK}" stroke-width="{MSW}" stroke-linejoin="round"/>\n'
        f'<circle cx="{fmt(tip[0])}" cy="{fmt(tip[1])}" r="{cap}" fill="#aeb4c6" stroke="{INK}" stroke-width="{MSW}"/>\n'
    )


def bomb_defs():
    return (
        radial("sphere", [(0, "#ffffff"), (0.45, "#eef0f6"), (0.85, "#c4c9d8"), (1, "#a9afc2")], 0.38, 0.34, 0.72)
        + linear("spike", [(0, "#f4f5fa"), (1, "#b7bdcf")])
        + radial("glass", [(0, "#5f6482"), (1, "#2b2a40")], 0.4, 0.35, 0.7)
    )


def bomb():
    body = ""
    for a in SPIKE_ANGLES:
        body += spike(MC, MC, a, 340, 486, 170, 44, 30)
    body += f'<circle cx="{MC}" cy="{MC}" r="400" fill="url(#sphere)" stroke="{INK}" stroke-width="{MSW}"/>\n'
    body += f'<circle cx="{MC}" cy="{MC}" r="236" fill="none" stroke="#aab0c3" stroke-width="16"/>\n'
    for a in SPIKE_ANGLES:
        x, y = rotate((MC + 236, MC), a, (MC, MC))
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="16" fill="#c4c9d8" stroke="{INK}" stroke-width="10"/>\n'
    body += f'<circle cx="{MC}" cy="{MC}" r="124" fill="#e3e6ef" stroke="{INK}" stroke-width="{MSW}"/>\n'
    for i in range(6):
        x, y = rotate((MC + 84, MC), 30 + i * 60, (MC, MC))
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="14" fill="#9aa1b6"/>\n'
    body += f'<circle cx="{MC}" cy="{MC}" r="44" fill="#c4c9d8" stroke="{INK}" stroke-width="16"/>\n'
    for a in LAMP_ANGLES:
        x, y = rotate((MC + LAMP_R, MC), a, (MC, MC))
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="62" fill="#d6dae6" stroke="{INK}" stroke-width="{MSW}"/>\n'
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="40" fill="url(#glass)"/>\n'
    hx0, hy0 = rotate((MC + 350, MC), 186, (MC, MC))
    hx1, hy1 = rotate((MC + 350, MC), 232, (MC, MC))
    body += f'<path d="M{fmt(hx0)},{fmt(hy0)} A350,350 0 0 1 {fmt(hx1)},{fmt(hy1)}" fill="none" stroke="#ffffff" ' \
            'stroke-width="40" stroke-linecap="round"/>\n'
    body += '<ellipse cx="318" cy="452" rx="62" ry="34" transform="rotate(-62 318 452)" fill="#ffffff" opacity="0.9"/>\n'
    return document(M, M, body, bomb_defs())


LIGHT_LOOKS = {
    "default": [("#ff4b4b", "#ffd0d0", "#ff3030", 0.85, 1.0), ("#a8262f", "#e06a6a", "#ff3030", 0.0, 0.0)],
    "flex": [("#c21a78", "#ff8cc6", "#3a0830", 0.8, 1.0), ("#5e1240", "#a04a7a", "#3a0830", 0.0, 0.0)],
}


def bomb_lights(look, frame):
    """The lamps over the bomb's sockets; lit on frame 0, dim on frame 1. Same view box as the bomb."""
    lamp, core, halo, halo_op, core_op = LIGHT_LOOKS[look][frame]
    defs = radial("halo", [(0, halo, halo_op), (0.45, halo, halo_op * 0.45), (1, halo, 0)])
    body = ""
    for a in LAMP_ANGLES:
        x, y = rotate((MC + LAMP_R, MC), a, (MC, MC))
        if halo_op > 0:
            body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="150" fill="url(#halo)"/>\n'
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="40" fill="{lamp}"/>\n'
        body += f'<circle cx="{fmt(x - 10)}" cy="{fmt(y - 10)}" r="16" fill="{core}" opacity="{fmt(0.5 + core_op / 2)}"/>\n'
    return document(M, M, body, defs)


# ---------------------------------------------------------------- chasing bomb (1200 x 900, centre 600,450)
def chasing_bomb():
    cx, cy = 540, 450
    defs = (
        bomb_defs()
        + linear("booster", [(0, "#ffffff"), (0.5, "#e7eaf2"), (1, "#aeb4c7")], 0, 0, 0, 1)
        + linear("fin", [(0, "#f6f7fb"), (1, "#c1c6d6")], 0, 0, 1, 0)
        + radial("iris", [(0, "#ff9a9a"), (0.5, "#ff3b3b"), (1, "#a3141e")], 0.45, 0.4, 0.6)
    )
    body = ""
    # Fins behind the booster.
    body += f'<path d="M840,352 L1010,352 C1080,300 1140,230 1186,150 C1120,152 1040,186 960,240 Z" ' \
            f'fill="url(#fin)" stroke="{INK}" stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    body += f'<path d="M840,548 L1010,548 C1080,600 1140,670 1186,750 C1120,748 1040,714 960,660 Z" ' \
            f'fill="url(#fin)" stroke="{INK}" stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    # Booster and nozzle; the nozzle exit is at x = 1150 (centre + 550).
    body += f'<path d="M1060,370 L1150,320 L1150,580 L1060,530 Z" fill="#9ca3b8" stroke="{INK}" ' \
            f'stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    body += '<path d="M1100,356 L1130,342 L1130,558 L1100,544 Z" fill="#c7ccda"/>\n'
    body += f'<rect x="760" y="338" width="310" height="224" rx="40" fill="url(#booster)" stroke="{INK}" ' \
            f'stroke-width="{MSW}"/>\n'
    body += f'<path d="M940,338 L940,562" stroke="{INK}" stroke-width="16"/>\n'
    body += '<rect x="790" y="370" width="130" height="26" rx="13" fill="#ffffff"/>\n'
    body += f'<path d="M968,362 L1030,362 L1030,538 L968,538 Z" fill="#f36b6f" stroke="{INK}" stroke-width="12"/>\n'
    # Spikes on the sphere.
    for a in (90, 135, 225, 270):
        body += spike(cx, cy, a, 262, 380, 160, 54, 34)
    body += f'<circle cx="{cx}" cy="{cy}" r="310" fill="url(#sphere)" stroke="{INK}" stroke-width="{MSW}"/>\n'
    body += f'<path d="M{cx + 150},{cy - 270} C{cx + 230},{cy - 160} {cx + 230},{cy + 160} {cx + 150},{cy + 270}" ' \
            'fill="none" stroke="#aab0c3" stroke-width="16"/>\n'
    # The homing eye looks ahead (to -x) under a frowning brow plate.
    ex, ey = 360, 470
    body += f'<circle cx="{ex}" cy="{ey}" r="112" fill="#dfe2ec" stroke="{INK}" stroke-width="{MSW}"/>\n'
    body += f'<circle cx="{ex}" cy="{ey}" r="80" fill="url(#iris)"/>\n'
    body += f'<ellipse cx="{ex - 18}" cy="{ey}" rx="20" ry="52" fill="{INK}"/>\n'
    body += f'<circle cx="{ex + 18}" cy="{ey - 30}" r="16" fill="#ffffff"/>\n'
    body += f'<path d="M236,356 L500,300 L520,370 L260,412 Z" fill="#c1c6d6" stroke="{INK}" stroke-width="{MSW}" ' \
            'stroke-linejoin="round"/>\n'
    body += '<path d="M380,240 C440,200 520,186 600,196" fill="none" stroke="#ffffff" stroke-width="36" ' \
            'stroke-linecap="round"/>\n'
    return document(1200, 900, body, defs)


# ---------------------------------------------------------------- rush rocket (1400 x 440, centre 700,220)
def rush_rocket():
    defs = (
        linear("hull", [(0, "#ffffff"), (0.45, "#eef0f6"), (1, "#b3b9cb")], 0, 0, 0, 1)
        + linear("fin", [(0, "#f6f7fb"), (1, "#bfc4d4")], 0, 0, 1, 0)
        + linear("nose", [(0, "#ff8a8d"), (1, "#c92e36")], 0, 0, 0, 1)
    )
    body = ""
    fin_top = "M900,96 L1120,96 C1200,70 1300,36 1392,14 C1330,14 1200,20 1080,36 Z"
    fin_bot = "M900,344 L1120,344 C1200,370 1300,404 1392,426 C1330,426 1200,420 1080,404 Z"
    body += f'<path d="{fin_top}" fill="url(#fin)" stroke="{INK}" stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    body += f'<path d="{fin_bot}" fill="url(#fin)" stroke="{INK}" stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    # Nozzle: the exit is at x = 1250 (centre + 550).
    body += f'<path d="M1150,140 L1250,112 L1250,328 L1150,300 Z" fill="#9ca3b8" stroke="{INK}" ' \
            f'stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    body += '<path d="M1196,134 L1228,126 L1228,314 L1196,306 Z" fill="#c9ceda"/>\n'
    hull = "M330,92 L1110,92 C1140,92 1160,110 1160,140 L1160,300 C1160,330 1140,348 1110,348 L330,348 Z"
    body += f'<path d="{hull}" fill="url(#hull)" stroke="{INK}" stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    # Hazard band.
    body += '<clipPath id="band"><rect x="720" y="92" width="120" height="256"/></clipPath>\n'
    body += f'<rect x="720" y="92" width="120" height="256" fill="#ffe27a"/>\n'
    stripes = "".join(f"M{x},92 L{x + 60},92 L{x - 40},348 L{x - 100},348 Z " for x in range(700, 960, 110))
    body += f'<path clip-path="url(#band)" d="{stripes}" fill="{INK}"/>\n'
    body += f'<path d="M720,92 L720,348 M840,92 L840,348" stroke="{INK}" stroke-width="{MSW}"/>\n'
    # Side fin seen edge-on.
    body += f'<path d="M930,196 L1180,196 C1260,196 1330,204 1384,220 C1330,236 1260,244 1180,244 L930,244 ' \
            f'C914,244 904,232 904,220 C904,208 914,196 930,196 Z" fill="url(#fin)" stroke="{INK}" ' \
            f'stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    # Nose cone with a mean face.
    nose = "M330,92 C220,96 110,150 30,220 C110,290 220,344 330,348 Z"
    body += f'<path d="{nose}" fill="url(#nose)" stroke="{INK}" stroke-width="{MSW}" stroke-linejoin="round"/>\n'
    body += f'<path d="M330,92 L330,348" stroke="{INK}" stroke-width="{MSW}"/>\n'
    body += f'<ellipse cx="470" cy="176" rx="60" ry="52" fill="#ffffff" stroke="{INK}" stroke-width="22"/>\n'
    body += f'<circle cx="446" cy="184" r="26" fill="{INK}"/>\n'
    body += '<circle cx="438" cy="174" r="9" fill="#ffffff"/>\n'
    body += f'<path d="M392,112 L548,150" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>\n'
    teeth = "M380,268 L600,268 C590,306 560,318 520,318 L420,318 C400,318 384,300 380,268 Z"
    body += f'<path d="{teeth}" fill="#ffffff" stroke="{INK}" stroke-width="20" stroke-linejoin="round"/>\n'
    body += f'<path d="M416,268 L436,300 L456,268 L476,300 L496,268 L516,300 L536,268 L556,300 L576,268" ' \
            f'fill="none" stroke="{INK}" stroke-width="10" stroke-linejoin="round"/>\n'
    body += '<path d="M620,126 L1080,126" stroke="#ffffff" stroke-width="26" stroke-linecap="round"/>\n'
    body += '<path d="M120,196 C170,160 230,132 290,120" fill="none" stroke="#ffc9cb" stroke-width="18" ' \
            'stroke-linecap="round"/>\n'
    return document(1400, 440, body, defs)


# ---------------------------------------------------------------- warning marker (240 x 140)
def alert(charged):
    w, h = 240, 140
    face = "#ffd23f" if charged else "#ff4b4b"
    face_deep = "#f29a1d" if charged else "#b8202a"
    stripe = "#7a5cff" if charged else INK
    defs = (
        linear("plate", [(0, "#fff6c4" if charged else "#ffe27a"), (1, "#f6c343")], 0, 0, 0, 1)
        + radial("badge", [(0, "#ffffff"), (0.35, face), (1, face_deep)], 0.42, 0.38, 0.7)
        + radial("glow", [(0, face, 0.7), (1, face, 0)])
    )
    body = f'<ellipse cx="120" cy="70" rx="118" ry="68" fill="url(#glow)"/>\n'
    plate = "M28,34 L212,34 C224,34 232,42 232,54 L232,86 C232,98 224,106 212,106 L28,106 C16,106 8,98 8,86 " \
            "L8,54 C8,42 16,34 28,34 Z"
    body += '<clipPath id="plate-clip"><path d="' + plate + '"/></clipPath>\n'
    body += f'<path d="{plate}" fill="url(#plate)"/>\n'
    stripes = "".join(f"M{x},34 L{x + 18},34 L{x - 18},106 L{x - 36},106 Z " for x in range(-10, 280, 36))
    body += f'<path clip-path="url(#plate-clip)" d="{stripes}" fill="{stripe}"/>\n'
    body += f'<path d="{plate}" fill="none" stroke="{INK}" stroke-width="7"/>\n'
    body += f'<circle cx="120" cy="70" r="58" fill="url(#badge)" stroke="{INK}" stroke-width="7"/>\n'
    if charged:
        body += f'<polygon points="{pts(star_points(120, 70, 36, 15))}" fill="#ffffff" stroke="{INK}" ' \
                'stroke-width="5" stroke-linejoin="round"/>\n'
    else:
        body += f'<circle cx="120" cy="70" r="32" fill="none" stroke="#ffffff" stroke-width="8"/>\n'
        body += '<path d="M120,26 L120,52 M120,88 L120,114 M76,70 L102,70 M138,70 L164,70" stroke="#ffffff" ' \
                'stroke-width="8" stroke-linecap="round"/>\n'
        body += '<circle cx="120" cy="70" r="9" fill="#ffffff"/>\n'
    body += '<path d="M84,50 C92,34 108,24 126,22" fill="none" stroke="#ffffff" stroke-width="6" ' \
            'stroke-linecap="round" opacity="0.8"/>\n'
    return document(w, h, body, defs)


def main():
    write("Items/Bonuses/x2.svg", x2())
    write("Items/Bonuses/shield.svg", shield())
    write("Items/Bonuses/magnet.svg", magnet())
    write("Items/Bombs/bomb.svg", bomb())
    for frame in range(2):
        write(f"Items/Bombs/bomb_lights_{frame}.svg", bomb_lights("default", frame))
        write(f"Items/Bombs/bomb_lights_flex_{frame}.svg", bomb_lights("flex", frame))
    write("Items/Bombs/chasing_bomb.svg", chasing_bomb())
    write("Items/Bombs/rush_rocket.svg", rush_rocket())
    write("Items/Alert/rocket_alert.svg", alert(False))
    write("Items/Alert/charged_alert.svg", alert(True))


if __name__ == "__main__":
    main()
