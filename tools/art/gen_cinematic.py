"""The new-game cinematic: the wide space backdrop, the two halves of the wrecked space gym, its debris, the
glow of the blast and the fire and spark particles. Full colour: the cinematic is not tinted."""

import math
import random

from svgkit import INK, document, fmt, linear, pts, radial, star_points, write

W, H = 3840, 1080


# ---------------------------------------------------------------- the backdrop (3840 x 1080)
def nebula(rng, x, y, rx, ry, colour, opacity):
    return (f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{colour}" '
            f'opacity="{fmt(opacity)}" transform="rotate({rng.randint(-35, 35)} {fmt(x)} {fmt(y)})"/>')


def space_wide():
    rng = random.Random(1213)
    defs = linear("deep", [(0, "#0b0a1f"), (0.45, "#17123a"), (1, "#241445")], 0, 0, 0.35, 1)
    defs += '<filter id="cloud" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="70"/></filter>\n'
    defs += '<filter id="wisp" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="22"/></filter>\n'
    defs += radial("halo", [(0, "#ffffff", 0.9), (0.3, "#dfe6ff", 0.35), (1, "#ffffff", 0)])
    defs += radial("planet", [(0, "#ffc98a"), (0.45, "#e0785a"), (0.8, "#7a3260"), (1, "#2c1238")], 0.32, 0.3, 0.8)
    defs += radial("moon", [(0, "#d9e4ff"), (0.6, "#8b9ad0"), (1, "#343c6e")], 0.35, 0.3, 0.8)
    defs += radial("core", [(0, "#fff4dc", 0.95), (0.25, "#ffc2e6", 0.5), (1, "#7b5cff", 0)])
    body = f'<rect width="{W}" height="{H}" fill="url(#deep)"/>\n'

    # Nebulae: violet and teal on the near side, warm magenta where the ship blew up (far side, low).
    clouds = ""
    for x, y, rx, ry, colour, op in [
        (500, 260, 620, 260, "#5a3bc4", 0.55), (1300, 820, 700, 240, "#1f7f9a", 0.45),
        (2000, 380, 520, 300, "#3b2a8c", 0.5), (2900, 700, 760, 300, "#b23a8c", 0.5),
        (3300, 300, 520, 220, "#ff7a59", 0.28), (3600, 880, 420, 200, "#6a2bb8", 0.45),
        (900, 600, 380, 160, "#7a5cff", 0.3), (2500, 120, 600, 150, "#2a5bb8", 0.35),
    ]:
        clouds += nebula(rng, x, y, rx, ry, colour, op)
    body += f'<g filter="url(#cloud)">{clouds}</g>\n'
    wisps = ""
    for _ in range(26):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        length = rng.uniform(200, 700)
        a = rng.uniform(-0.5, 0.5)
        x2, y2 = x + length * math.cos(a), y + length * math.sin(a)
        cx, cy = (x + x2) / 2 + rng.uniform(-120, 120), (y + y2) / 2 + rng.uniform(-120, 120)
        colour = rng.choice(["#c9a6ff", "#8fe3ff", "#ff9ad5", "#ffffff"])
        wisps += (f'<path d="M{fmt(x)},{fmt(y)} Q{fmt(cx)},{fmt(cy)} {fmt(x2)},{fmt(y2)}" fill="none" '
                  f'stroke="{colour}" stroke-width="{rng.randint(14, 40)}" stroke-linecap="round" '
                  f'opacity="{fmt(rng.uniform(0.08, 0.2))}"/>')
    body += f'<g filter="url(#wisp)">{wisps}</g>\n'

    # A spiral galaxy far away on the near side, high up (low once the sky turns over).
    gx, gy = 1500, 200
    arms = ""
    for arm in range(2):
        points = []
        for i in range(60):
            t = i / 59
            a = arm * math.pi + t * 3.4 * math.pi
            r = 8 + t * 120
            points.append((gx + r * math.cos(a), gy + r * math.sin(a) * 0.42))
        arms += f'<polyline points="{pts(points)}" fill="none" stroke="#e2d4ff" stroke-width="10" ' \
                'stroke-linecap="round" opacity="0.35"/>'
    body += f'<g filter="url(#wisp)">{arms}</g>\n'
    body += f'<ellipse cx="{gx}" cy="{gy}" rx="70" ry="34" fill="url(#core)"/>\n'

    # A big ringed planet at the bottom of the far side, and a small moon up on the near side.
    px, py, pr = 3350, 1010, 300
    body += f'<ellipse cx="{px}" cy="{py}" rx="{pr * 1.9}" ry="{pr * 0.42}" fill="none" stroke="#ffcf9a" ' \
            f'stroke-width="26" opacity="0.45" transform="rotate(-12 {px} {py})"/>\n'
    body += f'<circle cx="{px}" cy="{py}" r="{pr}" fill="url(#planet)"/>\n'
    defs += f'<clipPath id="disc"><circle cx="{px}" cy="{py}" r="{pr}"/></clipPath>\n'
    for i, (dy, op) in enumerate([(-150, 0.18), (-60, 0.14), (40, 0.12)]):
        body += f'<path clip-path="url(#disc)" d="M{px - pr + 30},{py + dy} Q{px},{py + dy - 40} {px + pr - 30},{py + dy}" fill="none" ' \
                f'stroke="#fff0d8" stroke-width="{22 - i * 5}" opacity="{op}"/>\n'
    body += f'<path d="M{px - pr * 1.9},{py} A{pr * 1.9},{pr * 0.42} 0 0 0 {px + pr * 1.9},{py}" fill="none" ' \
            f'stroke="#ffe2b8" stroke-width="26" opacity="0.7" transform="rotate(-12 {px} {py})"/>\n'
    mx, my, mr = 420, 170, 70
    body += f'<circle cx="{mx}" cy="{my}" r="{mr}" fill="url(#moon)"/>\n'
    body += f'<circle cx="{mx + 18}" cy="{my + 12}" r="14" fill="#6f7cb4" opacity="0.6"/>' \
            f'<circle cx="{mx - 24}" cy="{my - 18}" r="9" fill="#6f7cb4" opacity="0.5"/>\n'

    # Stars: fine dust, brighter dots with halos, a few four-pointed sparkles.
    dots = ""
    for _ in range(1300):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        colour = rng.choice(["#ffffff", "#ffffff", "#dfe8ff", "#ffe9d6"])
        dots += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rng.uniform(0.8, 2.3))}" fill="{colour}" ' \
                f'opacity="{fmt(rng.uniform(0.35, 1))}"/>'
    body += dots + "\n"
    bright = ""
    for _ in range(110):
        x, y = rng.uniform(0, W), rng.uniform(0, H)
        bright += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="12" fill="url(#halo)"/>' \
                  f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rng.uniform(2.4, 3.6))}" fill="#ffffff"/>'
    body += bright + "\n"
    sparkles = ""
    for _ in range(30):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(10, 22)
        sparkles += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 1.5)}" fill="url(#halo)"/>'
        sparkles += f'<polygon points="{pts(star_points(x, y, r, r * 0.16, 4, -90))}" fill="#ffffff"/>'
    body += sparkles + "\n"
    return document(W, H, body, defs)


# ---------------------------------------------------------------- the wreck
def jagged(x, y0, y1, rng, depth=34, steps=9):
    """A torn edge from (x, y0) to (x, y1), zigzagging across x."""
    points = []
    for i in range(steps + 1):
        t = i / steps
        off = 0 if i in (0, steps) else rng.uniform(-depth, depth)
        points.append((x + off, y0 + (y1 - y0) * t))
    return points


def rivets(x0, x1, top, bottom):
    row = ""
    for x in range(x0, x1, 44):
        row += f'<circle cx="{x}" cy="{top}" r="5" fill="#8d93aa"/><circle cx="{x}" cy="{bottom}" r="5" fill="#8d93aa"/>'
    return row + "\n"


def hot_edge(edge, inward):
    """The torn edge glowing hot, with a pale seam `inward` units inside it."""
    out = f'<polyline points="{pts(edge)}" fill="none" stroke="url(#hot)" stroke-width="16" ' \
          'stroke-linejoin="round" opacity="0.95"/>\n'
    out += f'<polyline points="{pts([(x + inward, y) for x, y in edge])}" fill="none" stroke="#ffe7a0" ' \
           'stroke-width="5" stroke-linejoin="round" opacity="0.8"/>\n'
    return out


def hull_defs():
    defs = linear("hull", [(0, "#ffffff"), (0.5, "#dfe3ee"), (1, "#a9b0c6")], 0, 0, 0, 1)
    defs += linear("stripe", [(0, "#ff6b6b"), (1, "#d93c52")], 0, 0, 0, 1)
    defs += linear("glass", [(0, "#bff3ff"), (0.6, "#5fb8e8"), (1, "#2a5fa8")], 0, 0, 0.4, 1)
    defs += linear("hot", [(0, "#fff6c8"), (0.4, "#ffb347"), (1, "#ff5a36")], 0, 0, 1, 0)
    return defs


def dumbbell(cx, cy, s, colour="#3a3658"):
    """The gym's sign: a dumbbell."""
    bar = f'<rect x="{fmt(cx - 34 * s)}" y="{fmt(cy - 6 * s)}" width="{fmt(68 * s)}" height="{fmt(12 * s)}" rx="{fmt(5 * s)}" fill="{colour}"/>'
    plates = ""
    for side in (-1, 1):
        for k, (w, h) in enumerate([(16, 56), (12, 40)]):
            x = cx + side * (30 + k * 15) * s - (w * s) / 2
            plates += f'<rect x="{fmt(x)}" y="{fmt(cy - h / 2 * s)}" width="{fmt(w * s)}" height="{fmt(h * s)}" ' \
                      f'rx="{fmt(4 * s)}" fill="{colour}"/>'
    return bar + plates


def hull_nose():
    """The front half, nose to the left, torn open on the right."""
    w, h = 640, 380
    rng = random.Random(41)
    edge = jagged(560, 70, 320, rng)
    body = ""
    path = f"M{edge[0][0]},{edge[0][1]} L250,60 C120,60 40,140 30,190 C40,240 120,320 250,320 L{edge[-1][0]},{edge[-1][1]} "
    path += " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in reversed(edge)) + " Z"
    body += f'<path d="{path}" fill="url(#hull)" stroke="{INK}" stroke-width="12" stroke-linejoin="round"/>\n'
    # A red stripe with the gym's sign, the cockpit glass and rivets.
    body += f'<path d="M130,230 L540,230 L548,262 L170,262 C150,262 138,250 130,230 Z" fill="url(#stripe)" ' \
            f'stroke="{INK}" stroke-width="6"/>\n'
    body += f'<path d="M70,170 C90,120 150,100 210,104 L230,180 L80,190 Z" fill="url(#glass)" stroke="{INK}" ' \
            'stroke-width="9" stroke-linejoin="round"/>\n'
    body += '<path d="M100,160 C115,135 145,122 180,120" fill="none" stroke="#ffffff" stroke-width="9" ' \
            'stroke-linecap="round" opacity="0.85"/>\n'
    body += f'<circle cx="400" cy="150" r="46" fill="#ffffff" stroke="{INK}" stroke-width="7"/>\n'
    body += dumbbell(400, 150, 0.9) + "\n"
    body += rivets(270, 540, 84, 300)
    body += hot_edge(edge, -10)
    return document(w, h, body, hull_defs())


def hull_tail():
    """The back half with the engines on the right, torn open on the left."""
    w, h = 700, 440
    rng = random.Random(77)
    edge = jagged(90, 90, 350, rng)
    path = f"M{edge[0][0]},{edge[0][1]} L470,96 L560,40 L610,46 L580,140 L600,300 L610,394 L560,400 L470,344 " \
           f"L{edge[-1][0]},{edge[-1][1]} "
    path += " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in reversed(edge)) + " Z"
    body = f'<path d="{path}" fill="url(#hull)" stroke="{INK}" stroke-width="12" stroke-linejoin="round"/>\n'
    body += f'<path d="M90,250 L520,250 L520,282 L90,282 Z" fill="url(#stripe)" stroke="{INK}" stroke-width="6"/>\n'
    # Two nozzles, cold now.
    for y in (160, 280):
        body += f'<path d="M590,{y - 40} L660,{y - 58} L660,{y + 58} L590,{y + 40} Z" fill="#c4c9d8" ' \
                f'stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>\n'
        body += f'<ellipse cx="660" cy="{y}" rx="14" ry="56" fill="#3a3658" stroke="{INK}" stroke-width="6"/>\n'
    body += f'<rect x="230" y="140" width="170" height="70" rx="16" fill="#eef0f6" stroke="{INK}" stroke-width="7"/>\n'
    for i in range(3):
        body += f'<rect x="{250 + i * 50}" y="156" width="36" height="38" rx="8" fill="#5fb8e8" ' \
                f'stroke="{INK}" stroke-width="5"/>'
    body += "\n"
    body += rivets(130, 470, 112, 330)
    body += hot_edge(edge, 10)
    return document(w, h, body, hull_defs())


def debris(kind):
    rng = random.Random(300 + kind)
    defs = hull_defs()
    if kind == 0:  # a torn plate
        s = 170
        c = s / 2
        poly = [(c + r * math.cos(a), c + r * math.sin(a) * 0.7)
                for a, r in ((i / 7 * math.tau, rng.uniform(44, 76)) for i in range(7))]
        body = f'<polygon points="{pts(poly)}" fill="url(#hull)" stroke="{INK}" stroke-width="9" stroke-linejoin="round"/>\n'
        body += f'<circle cx="{c - 20}" cy="{c}" r="5" fill="#8d93aa"/><circle cx="{c + 18}" cy="{c - 8}" r="5" fill="#8d93aa"/>\n'
        body += f'<polyline points="{pts(poly[2:5])}" fill="none" stroke="url(#hot)" stroke-width="7" opacity="0.9"/>\n'
    elif kind == 1:  # a bent pipe
        s = 180
        body = f'<path d="M30,130 C60,60 110,110 150,40" fill="none" stroke="{INK}" stroke-width="34" stroke-linecap="round"/>\n'
        body += '<path d="M30,130 C60,60 110,110 150,40" fill="none" stroke="#c4c9d8" stroke-width="20" stroke-linecap="round"/>\n'
        body += '<path d="M34,122 C62,66 108,104 146,44" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n'
    elif kind == 2:  # a cog
        s = 150
        c = s / 2
        teeth = []
        for i in range(20):
            a = i / 20 * math.tau
            r = 62 if i % 2 == 0 else 50
            teeth.append((c + r * math.cos(a), c + r * math.sin(a)))
        body = f'<polygon points="{pts(teeth)}" fill="#dfe3ee" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
        body += f'<circle cx="{c}" cy="{c}" r="18" fill="#3a3658" stroke="{INK}" stroke-width="6"/>\n'
    else:  # a dumbbell from the gym
        s = 200
        body = f'<rect x="40" y="90" width="120" height="20" rx="8" fill="#c4c9d8" stroke="{INK}" stroke-width="6"/>\n'
        for x in (22, 146):
            body += f'<rect x="{x}" y="52" width="32" height="96" rx="8" fill="#3a3658" stroke="{INK}" stroke-width="7"/>\n'
            body += f'<rect x="{x + 6}" y="60" width="8" height="80" rx="4" fill="#6a6690"/>\n'
    return document(s, s, body, defs)


def blast_glow():
    s = 512
    c = s / 2
    defs = radial("g", [(0, "#ffffff", 1), (0.12, "#fff2c0", 0.95), (0.35, "#ffb45a", 0.6),
                        (0.65, "#ff5a7a", 0.22), (1, "#7a3cff", 0)])
    return document(s, s, f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n', defs)


def ember():
    s = 64
    c = s / 2
    defs = radial("g", [(0, "#ffffff", 1), (0.3, "#ffffff", 0.8), (1, "#ffffff", 0)])
    return document(s, s, f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n', defs)


def spark():
    s = 64
    c = s / 2
    defs = radial("g", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)])
    body = f'<circle cx="{c}" cy="{c}" r="{c * 0.6}" fill="url(#g)"/>\n'
    body += f'<polygon points="{pts(star_points(c, c, c * 0.95, c * 0.12, 4, -90))}" fill="#ffffff"/>\n'
    return document(s, s, body, defs)


def main():
    write("Cinematic/space_wide.svg", space_wide())
    write("Cinematic/hull_nose.svg", hull_nose())
    write("Cinematic/hull_tail.svg", hull_tail())
    for kind in range(4):
        write(f"Cinematic/debris_{kind}.svg", debris(kind))
    write("Cinematic/blast_glow.svg", blast_glow())
    write("Cinematic/ember.svg", ember())
    write("Cinematic/spark.svg", spark())


if __name__ == "__main__":
    main()
