"""Winged underpants: the standard pair, its "chill" look and the charged pair, four wing frames each.

View box 360 x 300, centre (180, 150). The waistband points up: the game turns a pair so that its top
leads along the heading. At the item scale 0.35 a pair shows about 126 px wide.
"""

from svgkit import INK, document, fmt, linear, radial, write

W, H = 360, 300
SW = 9  # outline width in units (about 3 px at scale 0.35)

# Wing frames: (lift in degrees, span factor). Frame 0 is also the resting pose the game holds.
WING_FRAMES = [(0, 1.0), (24, 0.92), (4, 0.74), (-18, 0.9)]

PIVOT_L = (112, 110)
PIVOT_R = (W - 112, 110)

WING = (
    "M2,-8 C-22,-34 -62,-54 -98,-50 C-108,-49 -110,-38 -102,-33 "
    "C-104,-22 -96,-16 -86,-16 C-90,-4 -80,2 -68,0 C-70,12 -58,18 -46,14 "
    "C-44,25 -28,28 -18,20 C-10,26 2,22 4,12 Z"
)
FEATHERS = ["M-84,-16 C-66,-22 -40,-22 -14,-10", "M-68,0 C-50,-4 -30,-4 -10,2", "M-46,14 C-34,10 -20,10 -6,12"]

PANTS = (
    "M108,112 L252,112 C254,132 256,148 260,160 C236,168 214,186 205,214 "
    "L155,214 C146,186 124,168 100,160 C104,148 106,132 108,112 Z"
)
WAIST = "M104,92 C150,86 210,86 256,92 L256,118 C210,113 150,113 104,118 Z"


def wing(side, lift, span, fill, vein):
    px, py = PIVOT_L if side < 0 else PIVOT_R
    mirror = "" if side < 0 else " scale(-1,1)"
    tr = f"translate({px},{py}){mirror} rotate({fmt(float(lift))}) scale({fmt(span)},1)"
    veins = "".join(
        f'<path d="{d}" fill="none" stroke="{vein}" stroke-width="5" stroke-linecap="round"/>' for d in FEATHERS
    )
    return (
        f'<g transform="{tr}">'
        f'<path d="{WING}" fill="{fill}" stroke="{INK}" stroke-width="{SW / span:.1f}" stroke-linejoin="round"/>'
        f"{veins}</g>\n"
    )


def standard_body(frame):
    return (
        f'<path d="{PANTS}" fill="url(#pants)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        '<path d="M118,122 C116,140 114,152 112,158 C124,160 134,166 142,174 C136,156 132,138 130,122 Z" '
        'fill="#ffffff" opacity="0.9"/>\n'
        f'<path d="M160,214 C168,196 192,196 200,214" fill="none" stroke="{INK}" stroke-width="6" '
        'stroke-linecap="round" opacity="0.55"/>\n'
        f'<path d="M180,122 L180,176" stroke="{INK}" stroke-width="5" stroke-linecap="round" opacity="0.35"/>\n'
        f'<path d="{WAIST}" fill="url(#band)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        '<path d="M112,104 C150,99 210,99 248,104" fill="none" stroke="#5a7de8" stroke-width="6" '
        'stroke-linecap="round"/>\n'
    )


def chill_body(frame):
    dots = ""
    for x, y in [(126, 130), (166, 128), (208, 126), (246, 132), (144, 152), (188, 150), (228, 150),
                 (122, 160), (164, 172), (206, 172), (244, 160), (180, 196), (140, 176)]:
        dots += f'<circle cx="{x}" cy="{y}" r="7" fill="#9fb4f0"/>'
    hearts = ""
    for x, y, s in [(150, 138, 1.0), (222, 140, 1.0), (186, 170, 0.9)]:
        hearts += (
            f'<path transform="translate({x},{y}) scale({s})" d="M0,7 C-10,0 -12,-7 -7,-10 C-3,-12 0,-9 0,-6 '
            'C0,-9 3,-12 7,-10 C12,-7 10,0 0,7 Z" fill="#f27d9a"/>'
        )
    return (
        '<clipPath id="pants-clip"><path d="' + PANTS + '"/></clipPath>\n'
        f'<path d="{PANTS}" fill="url(#pants)"/>\n'
        f'<g clip-path="url(#pants-clip)">{dots}{hearts}</g>\n'
        '<path d="M118,122 C116,140 114,152 112,158 C124,160 134,166 142,174 C136,156 132,138 130,122 Z" '
        'fill="#ffffff" opacity="0.55"/>\n'
        f'<path d="{PANTS}" fill="none" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        f'<path d="M160,214 C168,196 192,196 200,214" fill="none" stroke="{INK}" stroke-width="6" '
        'stroke-linecap="round" opacity="0.55"/>\n'
        f'<path d="{WAIST}" fill="url(#band)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        '<path d="M170,102 C160,92 150,98 158,106 C150,114 162,118 170,108 Z M190,102 C200,92 210,98 202,106 '
        f'C210,114 198,118 190,108 Z" fill="#f27d9a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
        f'<circle cx="180" cy="104" r="6" fill="#f27d9a" stroke="{INK}" stroke-width="4"/>\n'
    )


def charged_body(frame):
    bolt = "M190,122 L160,166 L180,166 L168,204 L204,152 L184,152 L198,122 Z"
    return (
        f'<path d="{PANTS}" fill="url(#pants)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        '<path d="M118,122 C116,140 114,152 112,158 C124,160 134,166 142,174 C136,156 132,138 130,122 Z" '
        'fill="#fff6c4" opacity="0.9"/>\n'
        f'<path d="M160,214 C168,196 192,196 200,214" fill="none" stroke="{INK}" stroke-width="6" '
        'stroke-linecap="round" opacity="0.5"/>\n'
        f'<path d="{bolt}" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<path d="{WAIST}" fill="url(#band)" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
        '<path d="M112,104 C150,99 210,99 248,104" fill="none" stroke="#8ff3ff" stroke-width="6" '
        'stroke-linecap="round"/>\n'
        + sparkles(frame)
    )


# Glints round the charged pair, twinkling from frame to frame: (x, y, size per frame).
GLINTS = [(92, 76, (1.0, 0.6, 0.2, 0.7)), (282, 202, (0.3, 0.8, 1.0, 0.5)), (300, 60, (0.6, 0.2, 0.7, 1.0)),
          (62, 200, (0.5, 1.0, 0.4, 0.1))]


def sparkles(frame):
    out = ""
    for x, y, sizes in GLINTS:
        r = 16 * sizes[frame]
        if r < 3:
            continue
        q = r * 0.22
        out += (
            f'<path d="M{x},{fmt(y - r)} Q{fmt(x + q)},{fmt(y - q)} {fmt(x + r)},{y} Q{fmt(x + q)},{fmt(y + q)} {x},{fmt(y + r)} '
            f'Q{fmt(x - q)},{fmt(y + q)} {fmt(x - r)},{y} Q{fmt(x - q)},{fmt(y - q)} {x},{fmt(y - r)} Z" fill="#fffbe0"/>\n'
        )
    return out


LOOKS = {
    "standard": dict(
        defs=linear("pants", [(0, "#ffffff"), (1, "#d9dde8")], 0, 0, 0.6, 1)
        + linear("band", [(0, "#f4f5fa"), (1, "#c9cedc")])
        + linear("wing", [(0, "#ffffff"), (1, "#dfe3ee")], 1, 0, 0, 1),
        body=standard_body,
        wing_fill="url(#wing)",
        vein="#b9bfd0",
    ),
    "chill": dict(
        defs=linear("pants", [(0, "#ffffff"), (1, "#e3e7f2")], 0, 0, 0.6, 1)
        + linear("band", [(0, "#f6f7fb"), (1, "#d3d8e6")])
        + linear("wing", [(0, "#ffffff"), (1, "#e6e9f3")], 1, 0, 0, 1),
        body=chill_body,
        wing_fill="url(#wing)",
        vein="#c3c9da",
    ),
    "charged": dict(
        defs=linear("pants", [(0, "#ffe36b"), (0.55, "#ffc23a"), (1, "#f08a1c")], 0, 0, 0.6, 1)
        + linear("band", [(0, "#9b85ff"), (1, "#5a3fd6")])
        + linear("wing", [(0, "#ffffff"), (0.6, "#fff3b8"), (1, "#ffd45c")], 1, 0, 0, 1)
        + radial("aura", [(0, "#fff3a0", 0.75), (0.6, "#ffc93c", 0.35), (1, "#ffb020", 0)]),
        body=charged_body,
        wing_fill="url(#wing)",
        vein="#e0a732",
    ),
}


def pair(look, frame):
    look_def = LOOKS[look]
    lift, span = WING_FRAMES[frame]
    body = '<ellipse cx="180" cy="150" rx="172" ry="128" fill="url(#aura)"/>\n' if look == "charged" else ""
    body += wing(-1, lift, span, look_def["wing_fill"], look_def["vein"])
    body += wing(1, lift, span, look_def["wing_fill"], look_def["vein"])
    return body + look_def["body"](frame)


def build(look, frame):
    return document(W, H, pair(look, frame), LOOKS[look]["defs"])


# The menu's flyby draws the same pairs far smaller (0.075 to 0.1), so its pictures are the items' art on a
# larger view box: at 0.1 a pair shows about 126 px wide.
FLYBY_FACTOR = 3.5
FLYBY_LOOKS = {"winged": "standard", "charged": "charged"}


def build_flyby(look, frame):
    scaled = f'<g transform="scale({fmt(FLYBY_FACTOR)})">\n{pair(look, frame)}</g>\n'
    return document(W * FLYBY_FACTOR, H * FLYBY_FACTOR, scaled, LOOKS[look]["defs"])


def main():
    for look in LOOKS:
        for frame in range(len(WING_FRAMES)):
            write(f"Items/Underpants/{look}_{frame}.svg", build(look, frame))
    for name, look in FLYBY_LOOKS.items():
        for frame in range(len(WING_FRAMES)):
            write(f"Background/Underpants/{name}_{frame}.svg", build_flyby(look, frame))


if __name__ == "__main__":
    main()
