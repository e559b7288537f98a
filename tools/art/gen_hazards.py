"""Hazard-scene art: the laser divider's beam and emitter, the event force field, the spinning decoration.

The beam runs along +x from its root at x = 0 and only varies across its height, so the laser can
stretch it to the screen diagonal without distortion. The force field is a screen overlay drawn for the
1920 x 1080 reference screen: clear in the middle, a glowing honeycomb towards the edges.
Run by hand: python3 tools/art/gen_hazards.py
"""

import math

from svgkit import INK, document, fmt, linear, radial, write
from uikit import arc_path, glow_filter, outlined, polar, sparkle


def beam():
    w, h = 256, 72
    c = h / 2
    glow = linear("glow", [(0, "#ff2d55", 0), (0.3, "#ff2d55", 0.35), (0.5, "#ff4d6d", 0.6), (0.7, "#ff2d55", 0.35), (1, "#ff2d55", 0)])
    mid = linear("mid", [(0, "#ff3b5c"), (0.5, "#ff8fa3"), (1, "#ff3b5c")])
    body = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#glow)"/>\n'
    body += f'<rect x="0" y="{c - 13}" width="{w}" height="26" rx="0" fill="url(#mid)"/>\n'
    body += f'<rect x="0" y="{c - 5}" width="{w}" height="10" fill="#ffffff"/>\n'
    body += f'<rect x="0" y="{c - 13}" width="{w}" height="2" fill="#c8102e" opacity="0.8"/>\n'
    body += f'<rect x="0" y="{c + 11}" width="{w}" height="2" fill="#c8102e" opacity="0.8"/>\n'
    write("Laser/beam.svg", document(w, h, body, glow + mid))
    # The thin aiming line the beam grows from while it appears.
    h2 = 24
    glow2 = linear("glow", [(0, "#ff2d55", 0), (0.5, "#ff2d55", 0.55), (1, "#ff2d55", 0)])
    body = f'<rect x="0" y="0" width="{w}" height="{h2}" fill="url(#glow)"/>\n'
    body += f'<rect x="0" y="{h2 / 2 - 2}" width="{w}" height="4" fill="#ffd0d8"/>\n'
    write("Laser/beam_warning.svg", document(w, h2, body, glow2))


def emitter():
    """The cannon at the beam's root; it faces +x, along the beam, and sits astride the screen edge."""
    size, c = 180, 90
    body = ""
    # Mounting plate against the edge.
    body += f'<rect x="18" y="22" width="44" height="136" rx="14" fill="url(#metal)" stroke="{INK}" stroke-width="6"/>\n'
    for y in (42, 90, 138):
        body += f'<circle cx="40" cy="{y}" r="6" fill="#bfc4d4" stroke="{INK}" stroke-width="3.5"/>\n'
    # Body with cooling fins.
    for k, y in enumerate((46, 64, 116, 134)):
        body += f'<rect x="62" y="{y - 5}" width="{36 if k in (1, 2) else 28}" height="10" rx="4" fill="#9ea4b8" stroke="{INK}" stroke-width="4"/>\n'
    body += f'<path d="M58,56 L112,56 C136,56 150,72 150,90 C150,108 136,124 112,124 L58,124 Z" fill="url(#metal)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    body += '<path d="M70,66 L110,66" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>\n'
    # Warning stripes on the collar.
    body += f'<clipPath id="collar"><rect x="74" y="100" width="44" height="16" rx="3"/></clipPath>\n'
    body += '<g clip-path="url(#collar)"><rect x="74" y="100" width="44" height="16" fill="#ffd23f"/>'
    for x in range(66, 124, 12):
        body += f'<path d="M{x},116 L{x + 8},100 L{x + 14},100 L{x + 6},116 Z" fill="#1d1b2e"/>'
    body += "</g>\n"
    body += f'<rect x="74" y="100" width="44" height="16" rx="3" fill="none" stroke="{INK}" stroke-width="3.5"/>\n'
    # The lens.
    body += f'<circle cx="150" cy="{c}" r="22" fill="url(#lens)" stroke="{INK}" stroke-width="6"/>\n'
    body += f'<circle cx="144" cy="{c - 7}" r="6" fill="#ffffff" opacity="0.9"/>\n'
    defs = linear("metal", [(0, "#f4f5fa"), (0.5, "#c9cedc"), (1, "#8a90a6")])
    defs += radial("lens", [(0, "#ffffff"), (0.35, "#ff8fa3"), (0.75, "#ff2d55"), (1, "#a0102a")], 0.45, 0.45, 0.6)
    write("Laser/emitter.svg", document(size, size, body, defs))


def flare():
    size, c = 192, 96
    defs = radial("halo", [(0, "#ffffff", 1), (0.18, "#ffd0d8", 0.95), (0.45, "#ff2d55", 0.45), (1, "#ff2d55", 0)])
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#halo)"/>\n'
    for a in range(0, 360, 45):
        r = 88 if a % 90 == 0 else 60
        x, y = polar(c, c, r, a)
        nx, ny = polar(0, 0, 5 if a % 90 == 0 else 3.5, a + 90)
        body += f'<path d="M{fmt(c + nx)},{fmt(c + ny)} L{fmt(x)},{fmt(y)} L{fmt(c - nx)},{fmt(c - ny)} Z" fill="#ffffff" opacity="0.85"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="16" fill="#ffffff"/>\n'
    write("Laser/flare.svg", document(size, size, body, defs))
    size = 48
    body = f'<circle cx="24" cy="24" r="22" fill="url(#halo)"/>\n' + sparkle(24, 24, 20, "#ffffff")
    write("Laser/spark.svg", document(size, size, body, radial("halo", [(0, "#ffd0d8", 0.9), (1, "#ff2d55", 0)])))


def hexagon(cx, cy, r):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in (polar(cx, cy, r, 30 + 60 * k) for k in range(6))) + " Z"


def force_field():
    w, h = 1920, 1080
    r = 34
    dx, dy = r * math.sqrt(3), r * 1.5
    cells = []
    row = 0
    y = 0.0
    while y < h + r:
        x0 = 0 if row % 2 == 0 else dx / 2
        x = x0
        while x < w + r:
            # Only the cells near an edge are drawn; the mask fades them towards the middle anyway.
            edge = min(x, w - x, y, h - y)
            if edge < 260:
                cells.append(hexagon(x, y, r - 3))
            x += dx
        y += dy
        row += 1
    grid = " ".join(cells)
    defs = ""
    fade = 230
    # White fading to clear (not to black), so overlapping edge strips add up instead of hiding each other.
    defs += linear("fl", [(0, "#ffffff", 1), (1, "#ffffff", 0)], 0, 0, 1, 0)
    defs += linear("fr", [(0, "#ffffff", 0), (1, "#ffffff", 1)], 0, 0, 1, 0)
    defs += linear("ft", [(0, "#ffffff", 1), (1, "#ffffff", 0)], 0, 0, 0, 1)
    defs += linear("fb", [(0, "#ffffff", 0), (1, "#ffffff", 1)], 0, 0, 0, 1)
    defs += (
        '<mask id="edges" maskUnits="userSpaceOnUse" x="0" y="0" width="1920" height="1080">'
        f'<rect width="{w}" height="{h}" fill="#000000"/>'
        '<g>'
        f'<rect x="0" y="0" width="{fade}" height="{h}" fill="url(#fl)"/>'
        f'<rect x="{w - fade}" y="0" width="{fade}" height="{h}" fill="url(#fr)"/>'
        f'<rect x="0" y="0" width="{w}" height="{fade}" fill="url(#ft)"/>'
        f'<rect x="0" y="{h - fade}" width="{w}" height="{fade}" fill="url(#fb)"/>'
        "</g></mask>\n"
    )
    defs += glow_filter("soft", 10)
    body = '<g mask="url(#edges)">\n'
    body += f'<rect x="0" y="0" width="{w}" height="{h}" fill="#3fd6ff" opacity="0.16"/>\n'
    body += f'<path d="{grid}" fill="#6fe4ff" fill-opacity="0.1" stroke="#8ff0ff" stroke-width="4" stroke-opacity="0.6"/>\n'
    body += "</g>\n"
    # A bright rim just inside the screen edge, and brackets in the corners.
    body += f'<rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="36" fill="none" stroke="#3fd6ff" stroke-width="20" opacity="0.45" filter="url(#soft)"/>\n'
    body += f'<rect x="10" y="10" width="{w - 20}" height="{h - 20}" rx="36" fill="none" stroke="#c8f8ff" stroke-width="5" opacity="0.9"/>\n'
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = 34 if sx == 0 else w - 34
        y = 34 if sy == 0 else h - 34
        ux = 1 if sx == 0 else -1
        uy = 1 if sy == 0 else -1
        d = f"M{x},{y + uy * 90} L{x},{y} L{x + ux * 90},{y}"
        body += f'<path d="{d}" fill="none" stroke="#1d1b2e" stroke-width="16" stroke-linecap="round" stroke-linejoin="round" opacity="0.6"/>\n'
        body += f'<path d="{d}" fill="none" stroke="#c8f8ff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>\n'
    write("EnergyBarrier/force_field.svg", document(w, h, body, defs))


def spinning_star():
    """A turning twinkle for the hazard scenes; light, so the background tint colours it."""
    size, c = 128, 64
    body = f'<circle cx="{c}" cy="{c}" r="40" fill="url(#halo)"/>\n'
    star = []
    for i in range(8):
        r = 56 if i % 2 == 0 else 18
        star.append(polar(c, c, r, -90 + i * 45))
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in star) + " Z"
    body += outlined(d, "url(#face)", 6)
    body += f'<circle cx="{c}" cy="{c}" r="7" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>\n'
    body += f'<path d="{arc_path(c, c, 46, 200, 240)}" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
    defs = radial("halo", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)]) + linear("face", [(0, "#ffffff"), (1, "#cfd4e2")])
    write("Decor/spinning_star.svg", document(size, size, body, defs))


def main():
    beam()
    emitter()
    flare()
    force_field()
    spinning_star()


if __name__ == "__main__":
    main()
