"""The Van boss: body with its four faces, the wheel, the flying underpants it shoots, its clouds, the
dungeon gate it leaves through, and the two dialog portraits of the Van's side.

The body is 640 x 440 units, drawn facing +x (the fight turns it towards the player and flips it
when the player is on its left); it is shown at scale 0.8, about 512 px long on the reference
screen. Wheel hubs sit at (136, 346) and (420, 346) of the body; the wheel picture is centred on its
hub. The whole scene is tinted by the background colour, so the base art is white and pale grey.
Run by hand: python3 tools/art/gen_van.py
"""

import math

from svgkit import INK, document, fmt, linear, pts, radial, write
from uikit import arc_path, embed, outlined, polar, sparkle

W, H = 640, 440
LIFT = 40  # room above the roof for smoke, sweat and popped eyes
SW = 7
HUBS = ((136, 306), (420, 306))
WHEEL_R = 66

BODY = (
    "M62,44 L414,44 C444,44 462,52 478,70 L556,150 C596,156 614,176 614,208 L614,282 "
    "C614,298 604,306 588,306 L52,306 C36,306 26,296 26,280 L26,80 C26,58 40,44 62,44 Z"
)
CAB_WINDOW = "M398,64 L466,64 C476,64 482,68 488,74 L548,142 C550,146 548,150 542,150 L398,150 C392,150 388,146 388,140 L388,74 C388,68 392,64 398,64 Z"


def body_defs():
    return (
        linear("paint", [(0, "#ffffff"), (0.55, "#f1f3f8"), (1, "#cfd4e2")])
        + linear("glass", [(0, "#5d6688"), (1, "#2c2f48")])
        + linear("stripe", [(0, "#b6cbff"), (1, "#7f9fe8")])
        + radial("lamp", [(0, "#fffbe0"), (0.6, "#ffe27a"), (1, "#f2b43a")], 0.4, 0.35, 0.7)
        + linear("mouth", [(0, "#3a1430"), (1, "#1d0b19")])
    )


def wheel_wells():
    """Dark arches cut into the sill; the wheel sprites are drawn over them."""
    out = ""
    for cx, cy in HUBS:
        r = WHEEL_R + 12
        out += f'<path d="{arc_path(cx, cy, r, 180, 360)} Z" fill="#2a2840" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        out += f'<path d="M{cx - r + 4},{cy + SW / 2} L{cx + r - 4},{cy + SW / 2}" stroke="#2a2840" stroke-width="{SW}"/>\n'
        out += f'<path d="{arc_path(cx, cy, r + 10, 196, 344)}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
    return out


def roof_horn():
    # The loudspeaker it talks through.
    out = f'<rect x="104" y="26" width="16" height="22" fill="#dde1ec" stroke="{INK}" stroke-width="5"/>\n'
    out += outlined("M96,14 L124,14 L170,0 L170,40 L124,28 L96,28 Z", "#eef0f6", 6)
    out += '<path d="M130,18 L162,8" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
    out += f'<ellipse cx="170" cy="20" rx="7" ry="20" fill="#bfc4d4" stroke="{INK}" stroke-width="5"/>\n'
    # Roof rack rails.
    out += f'<path d="M210,44 L210,30 L360,30 L360,44 M250,30 L250,44 M300,30 L300,44" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    out += '<path d="M214,33 L356,33" stroke="#ffffff" stroke-width="2.5"/>\n'
    return out


def side_details(slaves_look="peek"):
    out = ""
    # Two rear windows: dark glass, someone looking out from inside.
    for x in (58, 186):
        out += f'<rect x="{x}" y="70" width="108" height="78" rx="16" fill="url(#glass)" stroke="{INK}" stroke-width="{SW}"/>\n'
        out += f'<path d="M{x + 14},{84} L{x + 40},{84} L{x + 14},{126} Z" fill="#ffffff" opacity="0.22"/>\n'
    eyes = {"peek": [(88, 118), (112, 114), (214, 120), (236, 124), (256, 112)],
            "scared": [(84, 104), (106, 100), (210, 106), (232, 104), (262, 98)]}[slaves_look]
    for i, (x, y) in enumerate(eyes):
        r = 5.5 if slaves_look == "peek" else 7
        out += f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 1.15}" fill="#fff3b0"/>\n'
        out += f'<circle cx="{x + (1.5 if slaves_look == "peek" else 0)}" cy="{y + 1}" r="{r * 0.45}" fill="#1d1b2e"/>\n'
    # Sliding door seam, handle and track.
    out += f'<path d="M226,162 L226,300 M336,162 L336,228" stroke="{INK}" stroke-width="4" opacity="0.55"/>\n'
    out += f'<path d="M226,162 L336,162" stroke="{INK}" stroke-width="4" opacity="0.35"/>\n'
    out += f'<rect x="306" y="214" width="22" height="9" rx="4.5" fill="#bfc4d4" stroke="{INK}" stroke-width="4"/>\n'
    # The belt stripe with the pants emblem on the door.
    out += f'<path d="M28,186 L600,186 L610,206 L28,206 Z" fill="url(#stripe)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    out += f'<circle cx="281" cy="240" r="30" fill="#ffffff" stroke="{INK}" stroke-width="5"/>\n'
    out += f'<circle cx="281" cy="240" r="23" fill="none" stroke="#8fb1ff" stroke-width="4"/>\n'
    pants = "M265,229 L297,229 L299,240 C292,242 286,247 284,255 L278,255 C276,247 270,242 263,240 Z"
    out += outlined(pants, "#eef0f6", 4)
    out += '<path d="M266,233 L296,233" stroke="#5a7de8" stroke-width="3"/>\n'
    # Rear lamp, exhaust, bumpers.
    out += f'<rect x="20" y="214" width="18" height="36" rx="6" fill="#f36b6f" stroke="{INK}" stroke-width="5"/>\n'
    out += f'<rect x="10" y="282" width="56" height="18" rx="8" fill="#dde1ec" stroke="{INK}" stroke-width="5"/>\n'
    out += f'<path d="M44,314 L12,322" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>\n'
    out += '<path d="M44,314 L12,322" stroke="#bfc4d4" stroke-width="7" stroke-linecap="round"/>\n'
    out += f'<rect x="576" y="278" width="56" height="22" rx="10" fill="#dde1ec" stroke="{INK}" stroke-width="5"/>\n'
    out += '<path d="M584,285 L622,285" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
    # Mirror on the cab door.
    out += f'<path d="M392,150 L376,166" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>\n'
    out += f'<rect x="352" y="156" width="30" height="24" rx="9" fill="#eef0f6" stroke="{INK}" stroke-width="5"/>\n'
    out += '<path d="M358,162 L368,162" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'
    return out


def body_shading():
    out = f'<path d="M40,64 C40,54 48,52 62,52 L410,52" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>\n'
    out += '<path d="M36,262 L600,262 L606,292 C606,298 600,300 590,300 L50,300 C42,300 36,296 36,290 Z" fill="#1d1b2e" opacity="0.06"/>\n'
    return out


# ---------------------------------------------------------------- faces

EYES = ((432, 108), (508, 116))


def eyes(look):
    out = ""
    (lx, ly), (rx, ry) = EYES
    if look == "normal":
        for i, ((x, y), s) in enumerate((((lx, ly), 1.0), ((rx, ry), 0.92))):
            ball = f'<ellipse cx="{x}" cy="{y}" rx="{30 * s}" ry="{34 * s}"'
            out += f'<clipPath id="eye{i}">{ball}/></clipPath>\n'
            out += f'{ball} fill="#ffffff"/>\n'
            out += f'<g clip-path="url(#eye{i})">\n'
            out += f'<ellipse cx="{x + 10 * s}" cy="{y + 6}" rx="{14 * s}" ry="{17 * s}" fill="#1d1b2e"/>\n'
            out += f'<circle cx="{x + 15 * s}" cy="{y - 1}" r="{5 * s}" fill="#ffffff"/>\n'
            # Heavy lids: a smug, scheming look.
            out += f'<path d="M{x - 34 * s},{y - 6} C{x - 20 * s},{y - 26 * s} {x + 20 * s},{y - 26 * s} {x + 34 * s},{y - 10} L{x + 34 * s},{y - 40 * s} L{x - 34 * s},{y - 40 * s} Z" fill="#dfe3ee" stroke="{INK}" stroke-width="{SW}"/>\n'
            out += "</g>\n"
            out += f'{ball} fill="none" stroke="{INK}" stroke-width="{SW}"/>\n'
        out += brows((lx - 30, ly - 44, lx + 28, ly - 30), (rx - 26, ry - 34, rx + 28, ry - 48))
    elif look == "blink":
        for (x, y), s in (((lx, ly), 1.0), ((rx, ry), 0.92)):
            out += f'<ellipse cx="{x}" cy="{y}" rx="{30 * s}" ry="{34 * s}" fill="#dfe3ee" stroke="{INK}" stroke-width="{SW}"/>\n'
            out += f'<path d="M{x - 26 * s},{y + 2} C{x - 12 * s},{y + 16} {x + 12 * s},{y + 16} {x + 26 * s},{y + 2}" fill="none" stroke="{INK}" stroke-width="{SW}" stroke-linecap="round"/>\n'
            for k in (-14, 0, 14):
                out += f'<path d="M{x + k * s},{y + 13} L{x + k * s * 1.2},{y + 22}" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
        out += brows((lx - 30, ly - 40, lx + 28, ly - 28), (rx - 26, ry - 32, rx + 28, ry - 44))
    elif look == "panic":
        # Popped eyes: they burst out of the windscreen.
        for (x, y), s in (((lx - 4, ly - 10), 1.25), ((rx + 6, ry - 8), 1.2)):
            out += f'<circle cx="{x}" cy="{y}" r="{36 * s}" fill="#ffffff" stroke="{INK}" stroke-width="{SW}"/>\n'
            out += f'<circle cx="{x + 2}" cy="{y + 2}" r="{6 * s}" fill="#1d1b2e"/>\n'
            out += f'<path d="{arc_path(x, y, 28 * s, 110, 160)}" fill="none" stroke="#ff9a9a" stroke-width="3" stroke-linecap="round"/>\n'
            out += f'<path d="{arc_path(x, y, 28 * s, 20, 60)}" fill="none" stroke="#ff9a9a" stroke-width="3" stroke-linecap="round"/>\n'
            out += f'<path d="{arc_path(x, y, 26 * s, 205, 250)}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.9"/>\n'
        out += brows((lx - 40, ly - 64, lx + 24, ly - 76), (rx - 20, ry - 78, rx + 40, ry - 66), up=True)
        # Sweat drops flying off.
        for x, y, a in ((378, 50, -30), (566, 62, 30), (590, 100, 50)):
            out += f'<g transform="translate({x},{y}) rotate({a})">' + outlined("M0,-14 C6,-4 10,2 10,8 C10,14 5,18 0,18 C-5,18 -10,14 -10,8 C-10,2 -6,-4 0,-14 Z", "#b6e4ff", 4) + "</g>\n"
    elif look == "defeat":
        for (x, y), s in (((lx, ly), 1.0), ((rx, ry), 0.92)):
            out += f'<ellipse cx="{x}" cy="{y}" rx="{30 * s}" ry="{34 * s}" fill="#ffffff" stroke="{INK}" stroke-width="{SW}"/>\n'
            # Dizzy spirals.
            spiral = []
            for i in range(60):
                t = i / 59
                a = math.radians(t * 720 + (0 if s == 1.0 else 180))
                r = 22 * s * t
                spiral.append((x + r * math.cos(a), y + r * math.sin(a)))
            out += f'<path d="M{pts(spiral).replace(" ", " L")}" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>\n'
        out += brows((lx - 28, ly - 36, lx + 26, ly - 48), (rx - 24, ry - 50, rx + 26, ry - 38), up=True)
        # A cracked windscreen and a crooked bandage.
        out += '<path d="M470,70 L480,88 L472,100 L486,116 L480,132" fill="none" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>\n'
        out += '<path d="M480,88 L496,84 M486,116 L500,122" fill="none" stroke="#ffffff" stroke-width="3"/>\n'
        out += '<g transform="translate(560,176) rotate(-30)">' + f'<rect x="-30" y="-11" width="60" height="22" rx="8" fill="#ffe0c8" stroke="{INK}" stroke-width="5"/>' + \
               '<path d="M-6,-5 L6,5 M6,-5 L-6,5" stroke="#d9a48a" stroke-width="3"/></g>\n'
    return out


def brows(left, right, up=False):
    out = ""
    for x0, y0, x1, y1 in (left, right):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2 - (8 if up else 3)
        d = f"M{x0},{y0} Q{mx},{my} {x1},{y1}"
        out += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="15" stroke-linecap="round"/>\n'
        out += f'<path d="{d}" fill="none" stroke="#4a4468" stroke-width="6" stroke-linecap="round"/>\n'
    return out


def mouth(look):
    out = ""
    if look in ("normal", "blink"):
        # A wide, pleased grin across the grille.
        lip = "M462,216 C500,222 556,220 600,204 C604,232 590,268 548,276 C508,282 474,262 462,216 Z"
        out += f'<path d="{lip}" fill="url(#mouth)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        out += f'<path d="M472,228 C506,236 560,232 596,214 L594,226 C560,242 506,246 476,238 Z" fill="#ffffff" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
        for x in (494, 518, 542, 566):
            out += f'<path d="M{x},{232 if x < 560 else 228} L{x + 1},{243 if x < 560 else 237}" stroke="{INK}" stroke-width="3"/>\n'
        out += '<path d="M506,268 C520,256 546,256 560,266 C548,276 520,278 506,268 Z" fill="#f36b8a"/>\n'
        out += f'<path d="M454,210 C458,216 462,218 468,218" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
    elif look == "panic":
        lip = "M488,226 C500,206 560,200 584,222 C600,240 588,284 546,288 C506,290 476,256 488,226 Z"
        out += f'<path d="{lip}" fill="url(#mouth)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        out += f'<path d="M500,222 C520,212 556,210 574,220 L570,230 C550,222 522,224 504,232 Z" fill="#ffffff" stroke="{INK}" stroke-width="3"/>\n'
        out += '<path d="M516,276 C530,262 556,262 566,274 C552,284 528,286 516,276 Z" fill="#f36b8a"/>\n'
        # Uvula: the scream goes all the way down.
        out += '<path d="M540,232 C536,244 546,246 542,236" fill="#f36b8a" stroke="#1d1b2e" stroke-width="2"/>\n'
    elif look == "defeat":
        # A trembling frown with the tongue hanging out of one corner.
        wave = "M474,262 C486,248 498,248 508,254 C518,260 528,244 540,242 C552,240 560,252 572,246 C582,240 592,238 602,244"
        out += f'<path d="{wave}" fill="none" stroke="{INK}" stroke-width="{SW + 10}" stroke-linecap="round" stroke-linejoin="round"/>\n'
        out += f'<path d="{wave}" fill="none" stroke="#3a1430" stroke-width="{SW}" stroke-linecap="round" stroke-linejoin="round"/>\n'
        tongue = "M556,250 C554,270 560,292 576,292 C592,292 592,270 584,246 Z"
        out += outlined(tongue, "#f36b8a", 5)
        out += '<path d="M571,258 L574,282" stroke="#c23a5c" stroke-width="3" stroke-linecap="round"/>\n'
        out += f'<path d="M470,252 C466,258 466,266 472,270" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
    return out


def headlight(look):
    out = f'<ellipse cx="598" cy="180" rx="16" ry="20" fill="url(#lamp)" stroke="{INK}" stroke-width="5"/>\n'
    out += '<ellipse cx="594" cy="173" rx="5" ry="7" fill="#ffffff"/>\n'
    if look == "defeat":
        out += '<path d="M586,170 L606,192 M606,168 L590,190" stroke="#1d1b2e" stroke-width="3" opacity="0.6"/>\n'
    return out


def smoke():
    """Puffs out of the bent hood of a beaten Van."""
    out = ""
    for x, y, r, o in ((560, 132, 13, 0.95), (578, 104, 19, 0.9), (600, 68, 25, 0.8), (586, 24, 20, 0.6)):
        out += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#cfd4e2" stroke="{INK}" stroke-width="4" opacity="{o}"/>\n'
        out += f'<path d="{arc_path(x, y, r * 0.6, 200, 270)}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="{o}"/>\n'
    return out


def van(look):
    body = f'<path d="{BODY}" fill="url(#paint)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    body += body_shading()
    body += wheel_wells()
    body += side_details("scared" if look in ("panic", "defeat") else "peek")
    body += roof_horn()
    # Cab window: the eye sockets of the face.
    body += f'<path d="{CAB_WINDOW}" fill="url(#glass)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    body += '<path d="M404,74 L432,74 L404,110 Z" fill="#ffffff" opacity="0.18"/>\n'
    body += headlight(look)
    body += eyes(look)
    body += mouth(look)
    if look == "defeat":
        body += smoke()
    return document(W, H, f'<g transform="translate(0,{LIFT})">\n{body}</g>\n', body_defs())


# ---------------------------------------------------------------- wheel


def wheel():
    size, c = 150, 75
    body = f'<circle cx="{c}" cy="{c}" r="{WHEEL_R}" fill="#4a4660" stroke="{INK}" stroke-width="{SW}"/>\n'
    for k in range(14):
        a = k * 360 / 14
        x0, y0 = polar(c, c, WHEEL_R - 2, a - 8)
        x1, y1 = polar(c, c, WHEEL_R - 2, a + 8)
        x2, y2 = polar(c, c, WHEEL_R - 12, a + 6)
        x3, y3 = polar(c, c, WHEEL_R - 12, a - 6)
        body += f'<path d="M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)} L{fmt(x2)},{fmt(y2)} L{fmt(x3)},{fmt(y3)} Z" fill="#2c2a3e"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="{WHEEL_R - 14}" fill="none" stroke="#6b6784" stroke-width="3"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="40" fill="url(#rim)" stroke="{INK}" stroke-width="6"/>\n'
    for k in range(5):
        x, y = polar(c, c, 26, k * 72 - 90)
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="5.5" fill="#bfc4d4" stroke="{INK}" stroke-width="3.5"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="14" fill="#8fb1ff" stroke="{INK}" stroke-width="5"/>\n'
    body += f'<path d="{arc_path(c, c, 33, 200, 260)}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n'
    # One bright tread mark so the spin is seen.
    x, y = polar(c, c, WHEEL_R - 7, -40)
    body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="4" fill="#ffd23f"/>\n'
    defs = radial("rim", [(0, "#ffffff"), (0.7, "#eef0f6"), (1, "#bfc4d4")], 0.4, 0.35, 0.7)
    write("Van/wheel.svg", document(size, size, body, defs))


# ---------------------------------------------------------------- projectile, clouds, dungeon


def van_underpants():
    """Boxer shorts flying waistband first, towards -y (the fight turns them by heading + 90 degrees)."""
    w, h = 130, 130
    shorts = "M26,34 L104,34 C108,60 112,84 118,100 L76,108 C72,92 68,80 65,72 C62,80 58,92 54,108 L12,100 C18,84 22,60 26,34 Z"
    body = ""
    for x, y0, y1 in ((34, 110, 128), (65, 112, 130), (96, 110, 128)):
        body += f'<path d="M{x},{y0} L{x},{y1}" stroke="{INK}" stroke-width="5" stroke-linecap="round" opacity="0.55"/>\n'
    body += f'<path d="{shorts}" fill="url(#cloth)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    clip = f'<clipPath id="shorts"><path d="{shorts}"/></clipPath>\n'
    dots = ""
    for x, y in ((38, 52), (66, 48), (92, 54), (30, 80), (54, 70), (80, 72), (102, 82), (24, 98), (106, 100)):
        dots += f'<circle cx="{x}" cy="{y}" r="6" fill="#f36b6f"/>\n'
    body += f'<g clip-path="url(#shorts)">\n{dots}</g>\n'
    body += f'<path d="M65,72 L65,52" stroke="{INK}" stroke-width="4" stroke-linecap="round" opacity="0.5"/>\n'
    body += f'<rect x="22" y="18" width="86" height="20" rx="6" fill="url(#band)" stroke="{INK}" stroke-width="6"/>\n'
    body += '<path d="M30,25 L100,25" stroke="#f36b6f" stroke-width="4" stroke-linecap="round"/>\n'
    defs = linear("cloth", [(0, "#ffffff"), (1, "#d9dde8")]) + linear("band", [(0, "#ffffff"), (1, "#c9cedc")]) + clip
    write("Van/van_underpants.svg", document(w, h, body, defs))


def clouds():
    # Arrival and departure puffs, white so the emitters tint and fade them.
    size = 128
    body = ""
    for cx, cy, r in ((44, 74, 30), (82, 70, 34), (64, 48, 30), (96, 86, 22), (30, 90, 18)):
        body += f'<circle cx="{cx}" cy="{cy}" r="{r + 5}" fill="#bfc4d4"/>\n'
    for cx, cy, r in ((44, 74, 30), (82, 70, 34), (64, 48, 30), (96, 86, 22), (30, 90, 18)):
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#puff)"/>\n'
    body += '<path d="M46,40 C52,30 66,26 76,32" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n'
    defs = radial("puff", [(0, "#ffffff"), (0.75, "#f4f5fa"), (1, "#dfe3ee")], 0.4, 0.3, 0.7)
    write("Van/cloud.svg", document(size, size, body, defs))
    size = 64
    body = f'<circle cx="32" cy="32" r="30" fill="url(#glow)"/>\n' + sparkle(32, 32, 26, "#ffffff") + sparkle(32, 32, 14, "#fff6c4")
    write("Van/shot_spark.svg", document(size, size, body, radial("glow", [(0, "#ffffff", 0.8), (1, "#ffffff", 0)])))


def dungeon():
    """The gate the beaten Van drives off into: a floating stone arch over a swirling dark opening."""
    w, h = 520, 560
    cx = w / 2
    body = ""
    # Floating rock base.
    rock = "M40,440 L480,440 C470,480 420,500 380,512 L330,548 L290,520 L230,556 L186,516 L120,512 C80,498 50,478 40,440 Z"
    body += outlined(rock, "#cfd4e2", SW)
    body += '<path d="M70,456 C150,470 370,470 450,456" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n'
    body += '<path d="M150,486 L190,500 M300,496 L340,486 M240,520 L256,530" stroke="#9ea4b8" stroke-width="5" stroke-linecap="round"/>\n'
    # Opening with a swirl.
    opening = f"M120,440 L120,230 C120,150 180,96 {cx},96 C340,96 400,150 400,230 L400,440 Z"
    body += f'<path d="{opening}" fill="url(#void)" stroke="{INK}" stroke-width="{SW}"/>\n'
    swirl = ""
    for k in range(3):
        pts_ = []
        for i in range(50):
            t = i / 49
            a = math.radians(t * 540 + k * 120)
            r = 10 + 120 * t
            pts_.append((cx + r * math.cos(a), 300 + r * math.sin(a) * 1.05))
        swirl += f'<path d="M{pts(pts_).replace(" ", " L")}" fill="none" stroke="#a58cff" stroke-width="{9 - k * 2}" stroke-linecap="round" opacity="{0.75 - k * 0.15}"/>\n'
    body += f'<clipPath id="hole"><path d="{opening}"/></clipPath>\n<g clip-path="url(#hole)">{swirl}</g>\n'
    # Two pairs of eyes in the dark.
    for x, y in ((190, 380), (318, 352)):
        body += f'<ellipse cx="{x}" cy="{y}" rx="8" ry="5" fill="#fff3b0"/><ellipse cx="{x + 24}" cy="{y}" rx="8" ry="5" fill="#fff3b0"/>\n'
    # Arch stones.
    stones = []
    n = 9
    for i in range(n):
        a0 = 180 + i * 180 / n
        a1 = 180 + (i + 1) * 180 / n
        ro, ri = 178, 140
        p = [polar(cx, 230, ro, a0 + 1), polar(cx, 230, ro, a1 - 1), polar(cx, 230, ri, a1 - 1), polar(cx, 230, ri, a0 + 1)]
        stones.append(p)
    for i, p in enumerate(stones):
        shade = "#f4f5fa" if i % 2 == 0 else "#dfe3ee"
        body += f'<path d="M{pts(p).replace(" ", " L")} Z" fill="{shade}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    # Pillars of blocks.
    for x in (82, 400):
        for j, y in enumerate(range(230, 440, 42)):
            off = 0 if j % 2 == 0 else 6
            body += f'<rect x="{x + off - 3}" y="{y}" width="{38 - off}" height="42" rx="6" fill="{"#eef0f6" if j % 2 else "#dde1ec"}" stroke="{INK}" stroke-width="6"/>\n'
    # Keystone with the pants crest.
    key = [polar(cx, 230, 190, 262), polar(cx, 230, 190, 278), polar(cx, 230, 132, 276), polar(cx, 230, 132, 264)]
    body += f'<path d="M{pts(key).replace(" ", " L")} Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    body += f'<path d="M{cx - 11},62 L{cx + 11},62 L{cx + 12},70 C{cx + 6},72 {cx + 2},76 {cx + 1},82 L{cx - 1},82 C{cx - 2},76 {cx - 6},72 {cx - 12},70 Z" fill="#a58cff" stroke="{INK}" stroke-width="3"/>\n'
    # Torches on the pillars.
    for x in (100, 420):
        body += f'<rect x="{x - 6}" y="196" width="12" height="30" rx="4" fill="#bfc4d4" stroke="{INK}" stroke-width="4"/>\n'
        body += outlined(f"M{x},152 C{x + 16},170 {x + 14},190 {x},196 C{x - 14},190 {x - 16},170 {x},152 Z", "#ffd23f", 4)
        body += f'<path d="M{x},170 C{x + 6},178 {x + 5},188 {x},192 C{x - 5},188 {x - 6},178 {x},170 Z" fill="#f36b6f"/>\n'
    # Hanging chain on the arch.
    for i in range(4):
        body += f'<ellipse cx="{cx + 98}" cy="{98 + i * 16}" rx="6" ry="9" fill="none" stroke="{INK}" stroke-width="4"/>\n'
    defs = radial("void", [(0, "#5a3fd0"), (0.6, "#2a1f5a"), (1, "#120c26")], 0.5, 0.55, 0.6)
    write("Van/dungeon.svg", document(w, h, body, defs))


# ---------------------------------------------------------------- dialog portraits


def portrait_frame(rel, inner, defs=""):
    """A round frame around the speaker, 220 units across."""
    size = 220
    body = '<circle cx="110" cy="114" r="100" fill="#1d1b2e" opacity="0.3"/>\n'
    body += f'<circle cx="110" cy="110" r="100" fill="url(#back)" stroke="{INK}" stroke-width="7"/>\n'
    body += '<clipPath id="frame"><circle cx="110" cy="110" r="96"/></clipPath>\n'
    body += f'<g clip-path="url(#frame)">\n{inner}</g>\n'
    body += f'<circle cx="110" cy="110" r="100" fill="none" stroke="{INK}" stroke-width="7"/>\n'
    body += f'<path d="{arc_path(110, 110, 88, 200, 250)}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.7"/>\n'
    defs += radial("back", [(0, "#ffffff"), (1, "#cfd4e2")], 0.5, 0.4, 0.7)
    write(rel, document(size, size, body, defs))


def portrait_van():
    inner = f'<g transform="translate(110,112) scale(0.64) translate(-508,-170)">\n{van_inner("normal")}</g>\n'
    portrait_frame("Dialog/portrait_van.svg", inner, body_defs())


def portrait_velantro():
    """The player's side of the dialog: the default figure's shop portrait inside the same frame."""
    inner = '<rect x="0" y="0" width="220" height="220" fill="url(#back)"/>\n'
    inner += embed("Player/Skins/Icons/default.svg", 6, 10, 208, 208)
    portrait_frame("Dialog/portrait_velantro.svg", inner)


def portrait_slaves():
    """The voices from inside the Van: frightened eyes and hands pressed to the dark rear window."""
    inner = f'<rect x="0" y="0" width="220" height="220" fill="url(#paint)"/>\n'
    inner += f'<rect x="24" y="36" width="172" height="140" rx="26" fill="url(#glass)" stroke="{INK}" stroke-width="8"/>\n'
    inner += '<path d="M40,52 L84,52 L40,118 Z" fill="#ffffff" opacity="0.16"/>\n'
    for x, y, r in ((66, 96, 11), (98, 92, 11), (140, 82, 8), (162, 84, 8), (124, 134, 7), (146, 136, 7), (52, 146, 6), (70, 148, 6)):
        inner += f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 1.2}" fill="#fff3b0"/>\n'
        inner += f'<circle cx="{x}" cy="{y + 1}" r="{r * 0.4}" fill="#1d1b2e"/>\n'
    # Two sets of little hands against the glass.
    for hx, hy, rot in ((46, 118, -14), (176, 120, 16)):
        hand = "M-10,14 L-12,-6 C-12,-10 -7,-10 -7,-6 L-6,-14 C-6,-18 -1,-18 -1,-14 L0,-16 C0,-20 5,-20 5,-16 L6,-12 C6,-16 11,-16 11,-12 L10,12 C8,20 -6,22 -10,14 Z"
        inner += f'<g transform="translate({hx},{hy}) rotate({rot})">' + outlined(hand, "#eef0f6", 4) + "</g>\n"
    inner += '<path d="M86,118 C92,112 104,112 110,118" fill="none" stroke="#fff3b0" stroke-width="3" stroke-linecap="round"/>\n'
    inner += f'<rect x="0" y="186" width="220" height="20" fill="url(#stripe)" stroke="{INK}" stroke-width="5"/>\n'
    portrait_frame("Dialog/portrait_slaves.svg", inner, body_defs())


def van_inner(look):
    body = f'<path d="{BODY}" fill="url(#paint)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    body += wheel_wells()
    body += side_details("scared" if look == "defeat" else "peek")
    body += f'<path d="{CAB_WINDOW}" fill="url(#glass)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    body += headlight(look) + eyes(look) + mouth(look)
    return body


def main():
    for look in ("normal", "blink", "panic", "defeat"):
        write(f"Van/van_{look}.svg", van(look))
    wheel()
    van_underpants()
    clouds()
    dungeon()
    portrait_van()
    portrait_slaves()
    portrait_velantro()


if __name__ == "__main__":
    main()
