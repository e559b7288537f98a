"""Small helpers shared by the art generators: palette, document wrapper, gradients, file output.

The generators are run by hand when the art changes (python3 tools/art/gen_all.py); the SVG files they
write under assets/ are committed, and nothing runs them at build time.
"""

import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "Custom", "Images")

# Palette. Tinted art stays light (white to pale grey) with small accents; the outline is one dark ink.
INK = "#1d1b2e"
WHITE = "#ffffff"
PALE = "#eef0f6"
LIGHT = "#dde1ec"
MID = "#bfc4d4"
SHADE = "#9ea4b8"
DEEP = "#7c8298"
GOLD = "#ffd23f"
GOLD_DEEP = "#f29a1d"
RED = "#e8464b"
BLUE = "#5a7de8"
CYAN = "#6fd8f0"
VIOLET = "#7a5cff"


def fmt(v):
    """Numbers print short and stable, so regenerated files diff cleanly."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def pts(points):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def document(width, height, body, defs="", view_box=None, title=None):
    """A complete SVG document whose size in units equals its view box."""
    vb = view_box or (0, 0, width, height)
    head = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(vb[2])}" height="{fmt(vb[3])}" '
        f'viewBox="{" ".join(fmt(v) for v in vb)}">\n'
    )
    out = head
    if title:
        out += f"  <title>{title}</title>\n"
    if defs:
        out += "  <defs>\n" + indent(defs, 4) + "  </defs>\n"
    out += indent(body, 2)
    out += "</svg>\n"
    return out


def indent(text, n):
    pad = " " * n
    lines = [line for line in text.strip("\n").split("\n") if line.strip()]
    return "".join(pad + line.strip() + "\n" for line in lines)


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    attrs = f'id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"'
    if units:
        attrs += f' gradientUnits="{units}"'
    return f"<linearGradient {attrs}>" + stop_list(stops) + "</linearGradient>\n"


def radial(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    attrs = f'id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
    if fx is not None:
        attrs += f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
    if units:
        attrs += f' gradientUnits="{units}"'
    return f"<radialGradient {attrs}>" + stop_list(stops) + "</radialGradient>\n"


def stop_list(stops):
    out = ""
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else None
        extra = f' stop-opacity="{fmt(opacity)}"' if opacity is not None else ""
        out += f'<stop offset="{fmt(offset)}" stop-color="{colour}"{extra}/>'
    return out


def write(rel_path, text):
    path = os.path.join(IMAGES, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    points = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def rotate(point, angle_deg, origin=(0, 0)):
    a = math.radians(angle_deg)
    x, y = point[0] - origin[0], point[1] - origin[1]
    return (origin[0] + x * math.cos(a) - y * math.sin(a), origin[1] + x * math.sin(a) + y * math.cos(a))
