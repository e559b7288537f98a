"""Shield and magnet rings, the touch joystick, the space background, stars, smoke and particle textures."""

import math
import random

from svgkit import INK, document, fmt, linear, pts, radial, rotate, star_points, write


# ---------------------------------------------------------------- rings round the player (500 x 500)
R = 500
RC = R / 2


def shield_ring():
    defs = radial("inside", [(0, "#ffffff", 0), (0.72, "#dff6ff", 0.08), (0.92, "#bfeeff", 0.35), (1, "#e8fbff", 0.6)])
    defs += linear("band", [(0, "#ffffff"), (0.5, "#d6f5ff"), (1, "#9fe2f6")], 0, 0, 1, 1)
    body = f'<circle cx="{RC}" cy="{RC}" r="232" fill="url(#inside)"/>\n'
    body += f'<circle cx="{RC}" cy="{RC}" r="232" fill="none" stroke="{INK}" stroke-width="30" opacity="0.85"/>\n'
    body += f'<circle cx="{RC}" cy="{RC}" r="232" fill="none" stroke="url(#band)" stroke-width="20"/>\n'
    # Hexagon cells along the band.
    cells = ""
    for i in range(24):
        a = math.radians(i * 15)
        cx, cy = RC + 232 * math.cos(a), RC + 232 * math.sin(a)
        hexagon = [(cx + 7 * math.cos(math.radians(60 * k + i * 15)), cy + 7 * math.sin(math.radians(60 * k + i * 15)))
                   for k in range(6)]
        cells += f'<polygon points="{pts(hexagon)}" fill="#ffffff" opacity="0.9"/>'
    body += cells + "\n"
    body += f'<path d="M{RC - 180},{RC - 110} A210,210 0 0 1 {RC - 60},{RC - 200}" fill="none" stroke="#ffffff" ' \
            'stroke-width="14" stroke-linecap="round" opacity="0.9"/>\n'
    body += f'<path d="M{RC + 150},{RC + 150} A210,210 0 0 1 {RC + 60},{RC + 200}" fill="none" stroke="#ffffff" ' \
            'stroke-width="8" stroke-linecap="round" opacity="0.6"/>\n'
    return document(R, R, body, defs)


def magnet_ring():
    defs = linear("field", [(0, "#ffb3c8"), (0.5, "#f1e6ff"), (1, "#a9c2ff")], 0, 0, 1, 1)
    body = f'<circle cx="{RC}" cy="{RC}" r="234" fill="none" stroke="{INK}" stroke-width="22" opacity="0.8"/>\n'
    body += f'<circle cx="{RC}" cy="{RC}" r="234" fill="none" stroke="url(#field)" stroke-width="12"/>\n'
    body += f'<circle cx="{RC}" cy="{RC}" r="196" fill="none" stroke="url(#field)" stroke-width="6" ' \
            'stroke-dasharray="14 20" opacity="0.9"/>\n'
    for i in range(12):
        a = i * 30
        tip = rotate((RC + 200, RC), a, (RC, RC))
        left = rotate((RC + 222, RC - 16), a, (RC, RC))
        right = rotate((RC + 222, RC + 16), a, (RC, RC))
        body += f'<polyline points="{pts([left, tip, right])}" fill="none" stroke="{INK}" stroke-width="14" ' \
                'stroke-linecap="round" stroke-linejoin="round"/>'
        body += f'<polyline points="{pts([left, tip, right])}" fill="none" stroke="#ffffff" stroke-width="6" ' \
                'stroke-linecap="round" stroke-linejoin="round"/>\n'
    return document(R, R, body, defs)


# ---------------------------------------------------------------- joystick (ring 585, knob 300)
def joystick_ring():
    s = 585
    c = s / 2
    defs = radial("disc", [(0, "#ffffff", 0.05), (0.8, "#ffffff", 0.16), (1, "#ffffff", 0.3)])
    body = f'<circle cx="{c}" cy="{c}" r="272" fill="url(#disc)"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="272" fill="none" stroke="{INK}" stroke-width="24" opacity="0.55"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="272" fill="none" stroke="#ffffff" stroke-width="12" opacity="0.9"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="232" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.45" ' \
            'stroke-dasharray="10 18"/>\n'
    for a in (0, 90, 180, 270):
        tri = [rotate(p, a, (c, c)) for p in ((c + 250, c), (c + 214, c - 26), (c + 214, c + 26))]
        body += f'<polygon points="{pts(tri)}" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round" ' \
                'opacity="0.85"/>\n'
    return document(s, s, body, defs)


def joystick_knob():
    s = 300
    c = s / 2
    defs = radial("knob", [(0, "#ffffff"), (0.7, "#eef0f6"), (1, "#c9cedc")], 0.42, 0.36, 0.66)
    body = f'<circle cx="{c}" cy="{c + 6}" r="136" fill="{INK}" opacity="0.25"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="134" fill="url(#knob)" stroke="{INK}" stroke-width="10"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="84" fill="none" stroke="#c3c8d6" stroke-width="10"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="50" fill="#f4f5fa" stroke="#c3c8d6" stroke-width="6"/>\n'
    body += f'<path d="M{c - 92},{c - 46} A104,104 0 0 1 {c - 36},{c - 98}" fill="none" stroke="#ffffff" ' \
            'stroke-width="14" stroke-linecap="round"/>\n'
    return document(s, s, body, defs)


# ---------------------------------------------------------------- background, stars, smoke
def background(w, h, seed):
    """Grey space with soft nebulae; the game tints it with its drifting colour."""
    rng = random.Random(seed)
    defs = radial("base", [(0, "#6a6880"), (0.55, "#3e3b52"), (1, "#1e1c2b")], 0.5, 0.5, 0.75)
    defs += '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="60"/></filter>\n'
    defs += '<filter id="softer" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="26"/></filter>\n'
    body = f'<rect width="{w}" height="{h}" fill="url(#base)"/>\n'
    clouds = ""
    for _ in range(9):
        x, y = rng.uniform(0.05, 0.95) * w, rng.uniform(0.1, 0.9) * h
        rx, ry = rng.uniform(0.12, 0.26) * w, rng.uniform(0.08, 0.2) * h
        grey = rng.choice(["#a9a7c0", "#c9c7dc", "#8c8aa6", "#dcdaea"])
        clouds += f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{grey}" ' \
                  f'opacity="{fmt(rng.uniform(0.25, 0.5))}" transform="rotate({rng.randint(-40, 40)} {fmt(x)} {fmt(y)})"/>'
    body += f'<g filter="url(#soft)">{clouds}</g>\n'
    wisps = ""
    for _ in range(14):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        length = rng.uniform(0.1, 0.3) * w
        a = rng.uniform(-0.6, 0.6)
        x2, y2 = x + length * math.cos(a), y + length * math.sin(a)
        cx, cy = (x + x2) / 2 + rng.uniform(-80, 80), (y + y2) / 2 + rng.uniform(-80, 80)
        wisps += f'<path d="M{fmt(x)},{fmt(y)} Q{fmt(cx)},{fmt(cy)} {fmt(x2)},{fmt(y2)}" fill="none" stroke="#e6e4f2" ' \
                 f'stroke-width="{rng.randint(18, 46)}" stroke-linecap="round" opacity="{fmt(rng.uniform(0.12, 0.25))}"/>'
    body += f'<g filter="url(#softer)">{wisps}</g>\n'
    # Two far planets, one with a ring.
    defs += radial("planet", [(0, "#d8d6e6"), (0.6, "#9a98b2"), (1, "#5a5872")], 0.35, 0.32, 0.75)
    for i in range(2):
        x, y, r = rng.uniform(0.12, 0.88) * w, rng.uniform(0.18, 0.82) * h, rng.uniform(0.025, 0.045) * w
        tilt = rng.randint(-25, 25)
        ring = f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r * 1.9)}" ry="{fmt(r * 0.45)}" fill="none" stroke="#b9b7cc" ' \
               f'stroke-width="{fmt(r * 0.14)}" transform="rotate({tilt} {fmt(x)} {fmt(y)})"/>'
        body += f'<g opacity="0.6">{ring if i == 0 else ""}<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#planet)"/>'
        if i == 0:
            front = f'<path d="M{fmt(x - r * 1.9)},{fmt(y)} A{fmt(r * 1.9)},{fmt(r * 0.45)} 0 0 0 {fmt(x + r * 1.9)},{fmt(y)}" ' \
                    f'fill="none" stroke="#c9c7da" stroke-width="{fmt(r * 0.14)}" transform="rotate({tilt} {fmt(x)} {fmt(y)})"/>'
            body += front
        body += "</g>\n"
    return document(w, h, body, defs)


def stars(w, h, seed):
    rng = random.Random(seed)
    area = w * h / (1920 * 1080)
    defs = radial("halo", [(0, "#ffffff", 0.9), (0.3, "#ffffff", 0.35), (1, "#ffffff", 0)])
    body = ""
    for _ in range(int(300 * area)):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rng.uniform(0.8, 2.2))}" fill="#ffffff" ' \
                f'opacity="{fmt(rng.uniform(0.35, 1))}"/>'
    body += "\n"
    for _ in range(int(36 * area)):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="10" fill="url(#halo)"/>' \
                f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rng.uniform(2.4, 3.4))}" fill="#ffffff"/>'
    body += "\n"
    for _ in range(int(12 * area)):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(9, 16)
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 1.4)}" fill="url(#halo)"/>'
        body += f'<polygon points="{pts(star_points(x, y, r, r * 0.18, 4, -90))}" fill="#ffffff"/>'
    body += "\n"
    return document(w, h, body, defs)


def puff(size, colour, seed, blur, lumps=7, core=None, spread=1.0):
    """A soft cloud blob; the base of smoke and puff particles."""
    rng = random.Random(seed)
    c = size / 2
    defs = f'<filter id="blur" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="{blur}"/></filter>\n'
    blobs = ""
    for i in range(lumps):
        a = i / lumps * math.tau + rng.uniform(-0.3, 0.3)
        d = size * rng.uniform(0.08, 0.16) * spread
        r = size * rng.uniform(0.16, 0.22) * spread
        blobs += f'<circle cx="{fmt(c + d * math.cos(a))}" cy="{fmt(c + d * math.sin(a))}" r="{fmt(r)}" fill="{colour}"/>'
    blobs += f'<circle cx="{c}" cy="{c}" r="{fmt(size * 0.2)}" fill="{core or colour}"/>'
    body = f'<g filter="url(#blur)">{blobs}</g>\n'
    return defs, body


def smoke():
    defs, body = puff(256, "#e8e8f0", 11, 12, 8, "#f6f6fa")
    return document(256, 256, body, defs)


# ---------------------------------------------------------------- particle textures
def glow_dot(size, inner, outer, core="#ffffff"):
    c = size / 2
    defs = radial("g", [(0, core, 1), (0.2, inner, 0.95), (0.55, outer, 0.45), (1, outer, 0)])
    return document(size, size, f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n', defs)


def twinkle(size, colour, glow, points=4):
    c = size / 2
    defs = radial("g", [(0, glow, 0.8), (0.4, glow, 0.25), (1, glow, 0)])
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n'
    body += f'<polygon points="{pts(star_points(c, c, c * 0.9, c * 0.14, points, -90))}" fill="{colour}"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="{fmt(c * 0.16)}" fill="#ffffff"/>\n'
    return document(size, size, body, defs)


def plus_glint(size, colour):
    c = size / 2
    defs = radial("g", [(0, colour, 0.6), (1, colour, 0)])
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n'
    body += f'<path d="M{c},{c * 0.35} L{c},{c * 1.65} M{c * 0.35},{c} L{c * 1.65},{c}" stroke="#ffffff" ' \
            f'stroke-width="{fmt(c * 0.26)}" stroke-linecap="round"/>\n'
    return document(size, size, body, defs)


def ring_burst(size):
    c = size / 2
    defs = radial("g", [(0, "#ffffff", 0), (0.62, "#ffffff", 0), (0.78, "#ffffff", 0.95), (0.9, "#ffffff", 0.4),
                        (1, "#ffffff", 0)])
    return document(size, size, f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n', defs)


def bubble(size):
    c = size / 2
    defs = radial("g", [(0, "#ffffff", 0.05), (0.75, "#ffffff", 0.2), (0.93, "#ffffff", 0.75), (1, "#ffffff", 0)])
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n'
    body += f'<path d="M{c * 0.45},{c * 0.8} A{c * 0.62},{c * 0.62} 0 0 1 {c * 0.85},{c * 0.42}" fill="none" ' \
            f'stroke="#ffffff" stroke-width="{fmt(c * 0.12)}" stroke-linecap="round"/>\n'
    return document(size, size, body, defs)


def fireball(size, seed):
    c = size / 2
    d1, b1 = puff(size, "#ff8a2a", seed, size * 0.05, 7, "#ffd23f")
    defs = d1 + radial("hot", [(0, "#ffffff", 1), (0.35, "#fff3a0", 0.95), (1, "#ffb020", 0)])
    body = b1 + f'<circle cx="{c}" cy="{c}" r="{fmt(size * 0.2)}" fill="url(#hot)"/>\n'
    return document(size, size, body, defs)


def blast_puff(size, seed):
    """Grey smoke round a fiery heart: the pop of a bomb."""
    c = size / 2
    d1, b1 = puff(size, "#a9a6b8", seed, size * 0.035, 9, "#bcb9c9", 1.35)
    d2, b2 = puff(size, "#ff8a2a", seed + 1, size * 0.03, 7, "#ffc23a", 0.8)
    defs = d1 + d2.replace('id="blur"', 'id="blur2"') + radial("hot", [(0, "#fffbe0", 1), (0.45, "#ffd23f", 0.9), (1, "#ff8a2a", 0)])
    body = b1 + b2.replace("url(#blur)", "url(#blur2)") + f'<circle cx="{c}" cy="{c}" r="{fmt(size * 0.14)}" fill="url(#hot)"/>\n'
    return document(size, size, body, defs)


def swirl_smoke(size, seed):
    c = size / 2
    d1, b1 = puff(size, "#8c8aa0", seed, size * 0.04, 7, "#a8a6bc", 1.25)
    body = b1 + f'<path d="M{c - 40},{c + 10} C{c - 40},{c - 36} {c + 30},{c - 40} {c + 34},{c - 4} ' \
                f'C{c + 36},{c + 24} {c + 2},{c + 30} {c - 6},{c + 8}" fill="none" stroke="#c9c7d8" stroke-width="12" ' \
                'stroke-linecap="round" opacity="0.7"/>\n'
    return document(size, size, body, d1)


def ember(size):
    c = size / 2
    defs = radial("g", [(0, "#ffffff", 1), (0.22, "#ffd0c0", 1), (0.45, "#ff4b4b", 0.7), (1, "#ff2a2a", 0)])
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="{fmt(c * 0.62)}" fill="none" stroke="#ff6a5a" stroke-width="{fmt(c * 0.08)}" ' \
            'opacity="0.8"/>\n'
    return document(size, size, body, defs)


def shard(size, seed):
    rng = random.Random(seed)
    c = size / 2
    outline = [(c + math.cos(a) * c * rng.uniform(0.45, 0.85), c + math.sin(a) * c * rng.uniform(0.3, 0.6))
               for a in (0.2, 1.3, 2.2, 3.4, 4.4, 5.5)]
    defs = linear("metal", [(0, "#f0f1f6"), (1, "#9ea4b8")], 0, 0, 1, 1)
    body = f'<polygon points="{pts(outline)}" fill="url(#metal)" stroke="{INK}" stroke-width="{fmt(size * 0.07)}" ' \
           'stroke-linejoin="round"/>\n'
    body += f'<path d="M{fmt(outline[3][0] + 10)},{fmt(outline[3][1])} L{fmt(c)},{fmt(c - 6)}" stroke="#ffffff" ' \
            f'stroke-width="{fmt(size * 0.05)}" stroke-linecap="round"/>\n'
    return document(size, size, body, defs)


def phantom(fill, glow):
    """The after-image of a pair in flight: the item's silhouette, soft and see-through (item view box)."""
    from gen_underpants import H, PANTS, PIVOT_L, PIVOT_R, W, WAIST, WING
    defs = '<filter id="blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>\n'
    defs += radial("g", [(0, glow, 0.6), (1, glow, 0)])
    defs += f'<mask id="gap" maskUnits="userSpaceOnUse" x="0" y="0" width="{W}" height="{H}"><rect width="{W}" height="{H}" ' \
            'fill="#fff"/><path d="M100,119 C150,114 210,114 260,119" stroke="#000" stroke-width="7" fill="none"/>' \
            '<path d="M160,214 C168,196 192,196 200,214" stroke="#000" stroke-width="6" fill="none"/></mask>\n'
    body = f'<ellipse cx="{W / 2}" cy="{H / 2}" rx="150" ry="110" fill="url(#g)"/>\n'
    wings = (
        f'<path transform="translate({PIVOT_L[0]},{PIVOT_L[1]})" d="{WING}" fill="{fill}"/>'
        f'<path transform="translate({PIVOT_R[0]},{PIVOT_R[1]}) scale(-1,1)" d="{WING}" fill="{fill}"/>'
    )
    body += f'<g filter="url(#blur)" opacity="0.75" mask="url(#gap)"><path d="{PANTS}" fill="{fill}"/><path d="{WAIST}" fill="{fill}"/>' \
            f'{wings}</g>\n'
    return document(W, H, body, defs)


def confetti_star(size):
    c = size / 2
    defs = radial("g", [(0, "#fff3a0", 0.8), (1, "#ffc23a", 0)])
    body = f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>\n'
    body += f'<polygon points="{pts(star_points(c, c, c * 0.66, c * 0.3, 5, -90))}" fill="#ffd23f" stroke="#f29a1d" ' \
            f'stroke-width="{fmt(size * 0.04)}" stroke-linejoin="round"/>\n'
    body += f'<circle cx="{fmt(c - c * 0.14)}" cy="{fmt(c - c * 0.18)}" r="{fmt(c * 0.1)}" fill="#ffffff"/>\n'
    return document(size, size, body, defs)


def flame(size, seed):
    c = size / 2
    d1, b1 = puff(size, "#ff7a1a", seed, size * 0.04, 6, "#ffb020")
    defs = d1 + radial("hot", [(0, "#ffffff", 1), (0.3, "#fff6b0", 1), (0.7, "#ffd23f", 0.7), (1, "#ff9a2a", 0)])
    body = b1 + f'<circle cx="{c}" cy="{c}" r="{fmt(size * 0.24)}" fill="url(#hot)"/>\n'
    return document(size, size, body, defs)


PARTICLES = {
    "underpants_spawn": lambda: twinkle(128, "#ffffff", "#e6f0ff"),
    "underpants_explosion": lambda: document(256, 256, puff(256, "#ffffff", 3, 10, 7, "#ffffff")[1],
                                             puff(256, "#ffffff", 3, 10)[0]),
    "items_spawn": lambda: swirl_smoke(256, 5),
    "invasion_bomb_spawn": lambda: ember(128),
    "invasion_bomb_explosion": lambda: fireball(256, 7),
    "underpants_phantom": lambda: phantom("#ffffff", "#ffffff"),
    "charged_underpants_phantom": lambda: phantom("#ffd45c", "#ffc23a"),
    "charged_underpants": lambda: twinkle(128, "#fff3a0", "#ffc23a"),
    "charged_underpants_spawn": lambda: glow_dot(128, "#ffe680", "#ffb020"),
    "charged_underpants_explosion": lambda: confetti_star(128),
    "bombs_spawn_end": lambda: blast_puff(256, 9),
    "bonuses_spawn_end": lambda: ring_burst(128),
    "bombs_death": lambda: shard(128, 13),
    "bonuses_death": lambda: bubble(128),
    "bonuses_spawn": lambda: plus_glint(128, "#e6f0ff"),
    "chasing_bomb": lambda: flame(256, 17),
    "magnet": lambda: glow_dot(64, "#f1e6ff", "#b08cff"),
}


def main():
    write("Player/Rings/shield_ring.svg", shield_ring())
    write("Player/Rings/magnet_ring.svg", magnet_ring())
    write("GUI/Joystick/ring.svg", joystick_ring())
    write("GUI/Joystick/knob.svg", joystick_knob())
    write("Background/background.svg", background(1920, 1080, 21))
    write("Background/background_square.svg", background(2048, 2048, 22))
    write("Background/stars.svg", stars(1920, 1080, 31))
    write("Background/stars_square.svg", stars(2048, 2048, 32))
    write("Background/smoke.svg", smoke())
    for name, make in PARTICLES.items():
        write(f"Particles/{name}.svg", make())


if __name__ == "__main__":
    main()
