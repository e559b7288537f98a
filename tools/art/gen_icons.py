"""Shop row icons (256 x 256 units), composed from the figure layer files so an icon always matches what
the character wears. Run after gen_figure.py and gen_wear.py.
"""

import os
import re
import subprocess
import tempfile

from svgkit import IMAGES, INK, fmt, write

ICON = 256


def layer_content(rel, prefix):
    """The drawing inside a layer file, with its ids renamed so several layers can share one document."""
    with open(os.path.join(IMAGES, rel), encoding="utf-8") as f:
        text = f.read()
    inner = text[text.index(">", text.index("<svg")) + 1: text.rindex("</svg>")]
    inner = re.sub(r"<title>.*?</title>", "", inner)
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}-{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}-{m.group(1)})", inner)
    return inner


def icon(layers, view_box):
    body = "".join(f"<g>{layer_content(rel, f'l{i}')}</g>\n" for i, rel in enumerate(layers))
    vb = " ".join(fmt(v) for v in view_box)
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON}" height="{ICON}" viewBox="{vb}">\n{body}</svg>\n'
    )


def fitted_box(layers, pad=0.12):
    """A square view box around what the layers draw, found by rendering them once at unit scale."""
    boxes = []
    with tempfile.TemporaryDirectory() as tmp:
        for i, rel in enumerate(layers):
            png = os.path.join(tmp, f"{i}.png")
            subprocess.run(["rsvg-convert", os.path.join(IMAGES, rel), "-o", png], check=True)
            out = subprocess.run(["/usr/bin/convert", png, "-trim", "-format", "%w %h %X %Y", "info:"],
                                 check=True, capture_output=True, text=True).stdout.split()
            w, h, x, y = (int(v.lstrip("+")) for v in out)
            boxes.append((x, y, x + w, y + h))
    x0 = min(b[0] for b in boxes)
    y0 = min(b[1] for b in boxes)
    x1 = max(b[2] for b in boxes)
    y1 = max(b[3] for b in boxes)
    side = max(x1 - x0, y1 - y0) * (1 + pad * 2)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return (round(cx - side / 2, 1), round(cy - side / 2, 1), round(side, 1), round(side, 1))


PORTRAIT = (100, 4, 220, 220)

SKIN_ICONS = {
    "default": ["Player/Eyes/standard_0.svg", "Player/Skins/Standart/player_std.svg",
                "Player/Skins/Standart/ear_normal.svg"],
    "shrik": ["Player/Eyes/standard_0.svg", "Player/Skins/Shrik/shrik.svg"],
    "joker": ["Player/Eyes/standard_0.svg", "Player/Skins/Joker/joker.svg", "Player/Skins/Standart/ear_normal.svg"],
    "velantra": ["Player/Eyes/Velantra/velantra_0.svg", "Player/Skins/Velantra/velantra.svg",
                 "Player/Skins/Velantra/velantra_hair.svg"],
    "bizantro": ["Player/Eyes/Bizantro/bizantro_0.svg", "Player/Skins/Bizantro/bizantro.svg"],
}

MOD_ICONS = {
    "visor_semi_test": "Player/Mods/visor_semi_test.svg",
    "visor_full": "Player/Mods/visor_full_MALE.svg",
    "pixel_glasses": "Player/Mods/pixel_glasses.svg",
    "deus_ex": "Player/Mods/deus_ex.svg",
    "3D_glasses": "Player/Mods/glasses_3D.svg",
}

HAT_ICONS = {
    "bandanna": ["Player/Hats/bandanna_under.svg", "Player/Hats/bandanna_above.svg"],
    "ushahka": ["Player/Hats/ushanka_under.svg", "Player/Hats/ushanka_above.svg"],
    "baseball_cap": ["Player/Hats/baseball_cap_copyright.svg"],
    "cheeki_breeki": ["Player/Hats/cheeki_breeki.svg"],
    "headphones": ["Player/Hats/headphones_under.svg", "Player/Hats/headphones_above.svg"],
}


def no_mods():
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON}" height="{ICON}" viewBox="0 0 {ICON} {ICON}">\n'
        f'  <circle cx="128" cy="128" r="84" fill="#f4f5fa" stroke="{INK}" stroke-width="14"/>\n'
        f'  <circle cx="128" cy="128" r="60" fill="none" stroke="#d3d7e3" stroke-width="8"/>\n'
        f'  <path d="M70,186 L186,70" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>\n'
        '  <path d="M70,186 L186,70" stroke="#e8464b" stroke-width="14" stroke-linecap="round"/>\n'
        '  <path d="M76,100 C86,80 104,66 124,62" fill="none" stroke="#ffffff" stroke-width="10" '
        'stroke-linecap="round"/>\n'
        "</svg>\n"
    )


def main():
    for name, layers in SKIN_ICONS.items():
        write(f"Player/Skins/Icons/{name}.svg", icon(layers, PORTRAIT))
    for name, rel in MOD_ICONS.items():
        write(f"Player/Mods/Icons/{name}.svg", icon([rel], fitted_box([rel])))
    for name, layers in HAT_ICONS.items():
        write(f"Player/Hats/Icons/{name}.svg", icon(layers, fitted_box(layers)))
    write("Player/no_mods.svg", no_mods())


if __name__ == "__main__":
    main()
