"""Shapes shared by the interface and boss-fight art: buttons, plates, glyphs.

Glyphs are drawn in a nominal 100 x 100 box centred on (0, 0) and placed with a transform, so one
glyph serves every button size. Interface pictures use one unit per pixel of the 1920 x 1080
reference screen; their outlines are 4 to 6 units, about the weight of the item art at its scale.
"""

import math
import os
import re

from svgkit import IMAGES, INK, fmt, linear, pts

# Face colours of the full-colour interface pieces: (light, base, dark).
PALE_FACE = ("#ffffff", "#eef0f6", "#bfc4d4")
BLUE_FACE = ("#b6cbff", "#6f93f0", "#3f5fc4")
VIOLET_FACE = ("#c9b8ff", "#8a6cff", "#5a3fd0")
GOLD_FACE = ("#fff3b0", "#ffd23f", "#e99a1c")
GREEN_FACE = ("#c8f7b0", "#6fd36a", "#3a9c45")
RED_FACE = ("#ffc9cb", "#f36b6f", "#c23a44")
INK_SOFT = "#2b2840"


def place(glyph_body, cx, cy, size, rotate=0):
    """Put a nominal 100-unit glyph at (cx, cy), drawn `size` units across."""
    s = size / 100
    rot = f" rotate({fmt(rotate)})" if rotate else ""
    return f'<g transform="translate({fmt(cx)},{fmt(cy)}){rot} scale({fmt(s)})">\n{glyph_body}</g>\n'


def face_gradient(gid, face):
    light, base, dark = face
    return linear(gid, [(0, light), (0.45, base), (1, dark)])


def disc_button(size, face, glyph, gid, pressed=False, glyph_size=None, depth=None):
    """A round push button: ink rim, shaded face, top gloss and a glyph; pressed sinks into its lip."""
    c = size / 2
    r = size / 2 - size * 0.06
    depth = depth if depth is not None else max(4, size * 0.05)
    sw = max(4, size * 0.045)
    dy = depth if pressed else 0
    light, base, dark = face
    defs = face_gradient(gid, face)
    body = ""
    # The lip the face rests on; a pressed face sits down on it.
    body += f'<circle cx="{fmt(c)}" cy="{fmt(c - depth / 2 + depth)}" r="{fmt(r)}" fill="{dark}" stroke="{INK}" stroke-width="{fmt(sw)}"/>\n'
    body += f'<g transform="translate(0,{fmt(dy - depth / 2)})">\n'
    body += f'<circle cx="{fmt(c)}" cy="{fmt(c)}" r="{fmt(r)}" fill="url(#{gid})" stroke="{INK}" stroke-width="{fmt(sw)}"/>\n'
    body += f'<circle cx="{fmt(c)}" cy="{fmt(c)}" r="{fmt(r - sw * 1.6)}" fill="none" stroke="{light}" stroke-width="{fmt(sw * 0.7)}" opacity="0.7"/>\n'
    gr = r - sw * 2.2
    body += (
        f'<path d="M{fmt(c - gr * 0.78)},{fmt(c - gr * 0.25)} A{fmt(gr)},{fmt(gr)} 0 0 1 {fmt(c + gr * 0.3)},{fmt(c - gr * 0.93)}" '
        f'fill="none" stroke="#ffffff" stroke-width="{fmt(sw * 1.3)}" stroke-linecap="round" opacity="0.75"/>\n'
    )
    if pressed:
        body += f'<circle cx="{fmt(c)}" cy="{fmt(c)}" r="{fmt(r)}" fill="{INK}" opacity="0.12"/>\n'
    body += place(glyph, c, c, glyph_size or size * 0.56)
    body += "</g>\n"
    return defs, body


def rrect(x, y, w, h, r, fill, stroke=INK, sw=5, extra=""):
    return (
        f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}" '
        f'fill="{fill}" stroke="{stroke}" stroke-width="{fmt(sw)}"{extra}/>\n'
    )


def outlined(d, fill, sw=9, extra=""):
    """A filled glyph path with its ink outline under the fill, so the outline stays bold and clean."""
    return (
        f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{fmt(sw)}" stroke-linejoin="round" '
        f'stroke-linecap="round" paint-order="stroke"{extra}/>\n'
    )


def line_with_ink(d, colour, width, outline=7, cap="round"):
    return (
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(width + outline * 2)}" stroke-linecap="{cap}" stroke-linejoin="round"/>\n'
        f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" stroke-linecap="{cap}" stroke-linejoin="round"/>\n'
    )


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_path(cx, cy, r, a0, a1):
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{fmt(x0)},{fmt(y0)} A{fmt(r)},{fmt(r)} 0 {large} 1 {fmt(x1)},{fmt(y1)}"


def sparkle(cx, cy, r, colour="#ffffff", sw=0):
    """A four-point twinkle."""
    k = r * 0.22
    d = (
        f"M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + k)},{fmt(cy - k)} {fmt(cx + r)},{fmt(cy)} "
        f"Q{fmt(cx + k)},{fmt(cy + k)} {fmt(cx)},{fmt(cy + r)} Q{fmt(cx - k)},{fmt(cy + k)} {fmt(cx - r)},{fmt(cy)} "
        f"Q{fmt(cx - k)},{fmt(cy - k)} {fmt(cx)},{fmt(cy - r)} Z"
    )
    if sw:
        return outlined(d, colour, sw)
    return f'<path d="{d}" fill="{colour}"/>\n'


# ---------------------------------------------------------------- glyphs (nominal 100 x 100)

def glyph_pause(colour="#ffffff"):
    return (
        f'<rect x="-30" y="-36" width="22" height="72" rx="8" fill="{colour}" stroke="{INK}" stroke-width="9" paint-order="stroke"/>\n'
        f'<rect x="8" y="-36" width="22" height="72" rx="8" fill="{colour}" stroke="{INK}" stroke-width="9" paint-order="stroke"/>\n'
        '<rect x="-25" y="-30" width="6" height="40" rx="3" fill="#ffffff" opacity="0.8"/>\n'
        '<rect x="13" y="-30" width="6" height="40" rx="3" fill="#ffffff" opacity="0.8"/>\n'
    )


def gear_path(r_out, r_in, teeth, hole):
    points = []
    for i in range(teeth):
        a = 360 / teeth * i
        half = 360 / teeth / 2
        for da, r in ((-half * 0.95, r_in), (-half * 0.5, r_out), (half * 0.5, r_out), (half * 0.95, r_in)):
            points.append(polar(0, 0, r, a + da))
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points) + " Z"
    d += f" M{fmt(hole)},0 A{fmt(hole)},{fmt(hole)} 0 1 0 {fmt(-hole)},0 A{fmt(hole)},{fmt(hole)} 0 1 0 {fmt(hole)},0 Z"
    return d


def glyph_gear(colour="#ffffff"):
    return (
        f'<path d="{gear_path(44, 32, 8, 13)}" fill="{colour}" fill-rule="evenodd" stroke="{INK}" stroke-width="9" '
        'stroke-linejoin="round" paint-order="stroke"/>\n'
        '<path d="M-22,-12 A25,25 0 0 1 -6,-24" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
    )


def glyph_home(colour="#ffffff", door="#6f93f0"):
    d = "M0,-42 L44,-4 L32,-4 L32,38 L-32,38 L-32,-4 L-44,-4 Z"
    return (
        outlined(d, colour, 9)
        + '<rect x="22" y="-38" width="10" height="22" fill="#ffffff" stroke="#1d1b2e" stroke-width="6"/>\n'
        + outlined("M-11,38 L-11,10 Q0,2 11,10 L11,38 Z", door, 6)
    )


def glyph_retry(colour="#ffffff"):
    a0, a1, r = -75, 195, 30
    arc = arc_path(0, 2, r, a0, a1)
    px, py = polar(0, 2, r, a1)
    a = math.radians(a1)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    head = [(px + tx * 30, py + ty * 30), (px + nx * 19 - tx * 6, py + ny * 19 - ty * 6), (px - nx * 19 - tx * 6, py - ny * 19 - ty * 6)]
    return line_with_ink(arc, colour, 14, 5) + outlined("M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in head) + " Z", colour, 9)


def glyph_close(colour="#ffffff"):
    d = "M-26,-26 L26,26 M26,-26 L-26,26"
    return line_with_ink(d, colour, 18, 6)


def glyph_trophy(colour="#ffd23f"):
    cup = "M-30,-38 L30,-38 L28,-8 C26,12 12,22 0,22 C-12,22 -26,12 -28,-8 Z"
    handles = "M-29,-28 C-48,-28 -48,0 -24,4 M29,-28 C48,-28 48,0 24,4"
    return (
        line_with_ink(handles, colour, 7, 5)
        + outlined("M-8,20 L8,20 L10,32 L-10,32 Z", colour, 8)
        + outlined("M-26,32 L26,32 L26,44 L-26,44 Z", "#ffffff", 8)
        + outlined(cup, colour, 9)
        + '<path d="M-18,-30 L-17,-8 C-16,4 -10,10 -4,14" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.85"/>\n'
        + sparkle(30, -42, 11, "#ffffff", 4)
    )


def glyph_upload(colour="#ffffff"):
    arrow = "M0,-42 L32,-6 L12,-6 L12,18 L-12,18 L-12,-6 L-32,-6 Z"
    tray = "M-38,14 L-38,38 L38,38 L38,14"
    return line_with_ink(tray, colour, 9, 5) + outlined(arrow, colour, 9)


def glyph_arrow(colour="#ffffff", left=False):
    d = "M-28,-14 L4,-14 L4,-36 L40,0 L4,36 L4,14 L-28,14 Z"
    body = outlined(d, colour, 9) + '<path d="M-20,-7 L8,-7" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
    if left:
        return f'<g transform="scale(-1,1)">\n{body}</g>\n'
    return body


def glyph_shield(inner="#8fb1ff"):
    """The shield crest of the bonus item, redrawn for the nominal box."""
    crest = "M0,-42 C16,-32 34,-28 48,-28 C48,6 34,36 0,50 C-34,36 -48,6 -48,-28 C-34,-28 -16,-32 0,-42 Z"
    core = "M0,-26 C11,-19 24,-16 34,-16 C33,6 24,26 0,38 C-24,26 -33,6 -34,-16 C-24,-16 -11,-19 0,-26 Z"
    star = pts([(x, y + 4) for x, y in _star(0, 0, 17, 7.5)])
    return (
        outlined(crest, "#ffffff", 10)
        + outlined(core, inner, 5)
        + f'<polygon points="{star}" fill="#ffffff" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    )


def _star(cx, cy, ro, ri, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        out.append(polar(cx, cy, r, rot + i * 180 / n))
    return out


def glyph_star(colour="#ffd23f", r=44):
    return (
        f'<polygon points="{pts(_star(0, 3, r, r * 0.46))}" fill="{colour}" stroke="{INK}" stroke-width="9" '
        'stroke-linejoin="round" paint-order="stroke"/>\n'
        f'<path d="M-8,-{fmt(r * 0.55)} L-14,-{fmt(r * 0.1)}" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.85"/>\n'
    )


def glyph_magnet():
    """The horseshoe of the magnet bonus, nominal box."""
    u = "M-26,-30 L-26,4 C-26,22 -13,34 0,34 C13,34 26,22 26,4 L26,-30"
    return (
        f'<path d="{u}" fill="none" stroke="{INK}" stroke-width="36" stroke-linejoin="round"/>\n'
        f'<path d="{u}" fill="none" stroke="#f36b6f" stroke-width="22" stroke-linejoin="round"/>\n'
        '<path d="M-33,-4 L-33,6 C-33,18 -26,28 -16,33" fill="none" stroke="#ffb3b5" stroke-width="4" stroke-linecap="round"/>\n'
        f'<rect x="-37" y="-44" width="22" height="20" fill="#f4f5fa" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<rect x="15" y="-44" width="22" height="20" fill="#f4f5fa" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        '<rect x="-33" y="-40" width="5" height="11" rx="2" fill="#ffffff"/>\n'
        '<rect x="19" y="-40" width="5" height="11" rx="2" fill="#ffffff"/>\n'
    )


def heart_path(cx, cy, s):
    """A plump heart about 2s wide."""
    return (
        f"M{fmt(cx)},{fmt(cy + s * 0.9)} C{fmt(cx - s * 0.3)},{fmt(cy + s * 0.6)} {fmt(cx - s)},{fmt(cy + s * 0.2)} "
        f"{fmt(cx - s)},{fmt(cy - s * 0.3)} C{fmt(cx - s)},{fmt(cy - s * 0.75)} {fmt(cx - s * 0.6)},{fmt(cy - s * 0.95)} "
        f"{fmt(cx - s * 0.45)},{fmt(cy - s * 0.95)} C{fmt(cx - s * 0.2)},{fmt(cy - s * 0.95)} {fmt(cx)},{fmt(cy - s * 0.75)} "
        f"{fmt(cx)},{fmt(cy - s * 0.55)} C{fmt(cx)},{fmt(cy - s * 0.75)} {fmt(cx + s * 0.2)},{fmt(cy - s * 0.95)} "
        f"{fmt(cx + s * 0.45)},{fmt(cy - s * 0.95)} C{fmt(cx + s * 0.6)},{fmt(cy - s * 0.95)} {fmt(cx + s)},{fmt(cy - s * 0.75)} "
        f"{fmt(cx + s)},{fmt(cy - s * 0.3)} C{fmt(cx + s)},{fmt(cy + s * 0.2)} {fmt(cx + s * 0.3)},{fmt(cy + s * 0.6)} "
        f"{fmt(cx)},{fmt(cy + s * 0.9)} Z"
    )


def glyph_bulb():
    glass = "M0,-44 C-24,-44 -36,-26 -36,-10 C-36,6 -22,14 -18,26 L18,26 C22,14 36,6 36,-10 C36,-26 24,-44 0,-44 Z"
    return (
        outlined(glass, "#ffe27a", 9)
        + '<path d="M-10,22 L-6,-6 L0,4 L6,-6 L10,22" fill="none" stroke="#e99a1c" stroke-width="4" stroke-linejoin="round"/>\n'
        + outlined("M-18,26 L18,26 L16,38 L-16,38 Z", "#eef0f6", 8)
        + outlined("M-10,38 L10,38 L6,46 L-6,46 Z", "#bfc4d4", 6)
        + '<path d="M-22,-14 C-22,-26 -14,-34 -4,-36" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n'
    )


def glyph_coin():
    dollar_s = "M12,-14 C8,-20 -14,-22 -14,-10 C-14,2 12,-2 12,10 C12,22 -10,20 -14,14"
    return (
        '<circle cx="0" cy="4" r="42" fill="#e99a1c" stroke="#1d1b2e" stroke-width="9"/>\n'
        '<circle cx="0" cy="0" r="42" fill="#ffd23f" stroke="#1d1b2e" stroke-width="9"/>\n'
        '<circle cx="0" cy="0" r="31" fill="none" stroke="#f2a72a" stroke-width="5"/>\n'
        + line_with_ink("M0,-28 L0,28", "#fff6c4", 6, 3)
        + line_with_ink(dollar_s, "#fff6c4", 8, 3)
        + '<path d="M-30,-12 A32,32 0 0 1 -12,-30" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.9"/>\n'
    )


def glyph_note():
    sheet = "M-32,-42 L18,-42 L34,-26 L34,42 L-32,42 Z"
    fold = "M18,-42 L18,-26 L34,-26 Z"
    lines = "".join(
        f'<path d="M-20,{y} L{x},{y}" stroke="#bfc4d4" stroke-width="5" stroke-linecap="round"/>\n'
        for y, x in ((-24, 8), (-12, 22), (0, 22), (12, 10))
    )
    return (
        outlined(sheet, "#ffffff", 9)
        + outlined(fold, "#dde1ec", 6)
        + lines
        + f'<polygon points="{pts(_star(16, 24, 17, 7.5))}" fill="#ffd23f" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
    )


def glyph_mission():
    flag = "M-22,-36 C-6,-44 6,-28 22,-36 L34,-36 L34,4 C18,12 6,-4 -10,4 L-22,4 Z"
    return (
        line_with_ink("M-26,-40 L-26,44", "#eef0f6", 7, 5)
        + outlined(flag, "#6fd36a", 8)
        + line_with_ink("M-8,-16 L2,-6 L20,-26", "#ffffff", 6, 4)
        + '<ellipse cx="-26" cy="44" rx="18" ry="6" fill="#1d1b2e"/>\n'
    )


def glyph_gamepad():
    pad = (
        "M-30,-22 L30,-22 C44,-22 50,-8 50,8 C50,26 42,36 32,36 C22,36 18,22 10,22 L-10,22 "
        "C-18,22 -22,36 -32,36 C-42,36 -50,26 -50,8 C-50,-8 -44,-22 -30,-22 Z"
    )
    return (
        outlined(pad, "#ffffff", 9)
        + '<path d="M-36,-4 L-16,-4 M-26,-14 L-26,6" stroke="#1d1b2e" stroke-width="8" stroke-linecap="round"/>\n'
        + '<circle cx="22" cy="-8" r="6" fill="#f36b6f" stroke="#1d1b2e" stroke-width="4"/>\n'
        + '<circle cx="34" cy="2" r="6" fill="#6f93f0" stroke="#1d1b2e" stroke-width="4"/>\n'
        + '<circle cx="10" cy="2" r="6" fill="#6fd36a" stroke="#1d1b2e" stroke-width="4"/>\n'
        + '<circle cx="22" cy="12" r="6" fill="#ffd23f" stroke="#1d1b2e" stroke-width="4"/>\n'
        + '<path d="M-40,-10 C-40,-16 -36,-18 -30,-18" fill="none" stroke="#dde1ec" stroke-width="4" stroke-linecap="round"/>\n'
        + sparkle(40, -38, 12, "#ffd23f", 4)
    )


def glyph_hand(colour="#ffffff"):
    """A pointing hand, index finger up, fingertip at (0, -46)."""
    hand = (
        "M-8,-40 C-8,-48 8,-48 8,-40 L8,-8 C10,-14 24,-14 24,-6 C26,-12 38,-10 38,-2 "
        "C40,-8 50,-6 50,2 L50,20 C50,36 38,48 20,48 L2,48 C-10,48 -16,42 -22,34 "
        "L-38,10 C-42,4 -36,-4 -28,0 L-8,14 Z"
    )
    return (
        outlined(hand, colour, 8)
        + '<path d="M24,-4 L24,10 M38,0 L38,12" stroke="#bfc4d4" stroke-width="4" stroke-linecap="round"/>\n'
        + '<path d="M-3,-38 L-3,-14" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
        + '<rect x="-2" y="42" width="44" height="14" rx="6" fill="#6f93f0" stroke="#1d1b2e" stroke-width="6"/>\n'
    )


def glyph_infinity(colour="#ffd23f"):
    d = "M0,0 C-12,-22 -46,-22 -46,0 C-46,22 -12,22 0,0 C12,-22 46,-22 46,0 C46,22 12,22 0,0 Z"
    return line_with_ink(d, colour, 12, 6) + (
        '<path d="M-38,-6 C-34,-14 -24,-14 -18,-8" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
    )


def glow_filter(fid, blur):
    return (
        f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{fmt(blur)}"/></filter>\n'
    )



def embed(rel, x, y, w=None, h=None):
    """Inline another picture at (x, y), optionally resized, so a composite always matches its parts.

    Its ids are prefixed so two embedded pictures never share a gradient or a clip by accident.
    """
    with open(os.path.join(IMAGES, rel), encoding="utf-8") as f:
        text = f.read()
    prefix = re.sub(r"[^A-Za-z0-9]", "_", rel[:-4])
    text = text.replace('id="', f'id="{prefix}_').replace("url(#", f"url(#{prefix}_")
    head_end = text.index(">", text.index("<svg")) + 1
    head = text[:head_end]
    if w is not None:
        head = re.sub(r'width="[^"]*"', f'width="{fmt(w)}"', head, count=1)
        head = re.sub(r'height="[^"]*"', f'height="{fmt(h)}"', head, count=1)
    head = head.replace("<svg ", f'<svg x="{fmt(x)}" y="{fmt(y)}" ', 1)
    return head + text[head_end:] + "\n"
