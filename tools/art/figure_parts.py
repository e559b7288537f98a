"""Geometry shared by every layer of the character figure.

All figure layers use one view box, 420 x 440 units, so they line up when stacked with their centres on
one point. The figure is drawn at scale 0.6 (about 240 px tall on the reference screen). The eyes sit
behind the skin, which has transparent sockets; the eyelids, accessories, ears or hair and hats are drawn
over it.
"""

from svgkit import INK

FW, FH = 420, 440
CX = 210
SW = 6  # main outline
LW = 3.5  # inner lines

# Eye sockets (same place for every eye set).
EYE_L = (189, 118)
EYE_R = (231, 118)
EYE_RX, EYE_RY = 15, 18

# Skin tones.
SKIN = "#fff6ee"
SKIN_SHADE = "#f0e0d6"
SKIN_DEEP = "#e2cdc1"


def mirror(fragment):
    """The same drawing flipped about the figure's vertical centre line."""
    return f'<g transform="translate({FW},0) scale(-1,1)">{fragment}</g>\n'


def both(fragment):
    return fragment + mirror(fragment)


def path(d, fill, stroke=INK, width=SW, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>\n'


def line(d, width=LW, colour=INK, opacity=0.7):
    return (
        f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
        f'stroke-linejoin="round" opacity="{opacity}"/>\n'
    )


# ---------------------------------------------------------------- body parts (left side; the right is mirrored)
ARM = (
    "M138,244 C118,252 84,256 60,250 C40,246 30,228 34,208 C38,184 40,158 44,136 "
    "L88,134 C86,152 86,174 92,190 C98,164 124,152 140,178 Z"
)
ARM_LINES = ["M92,190 C80,204 66,214 50,218", "M60,250 C72,236 90,228 108,230", "M58,150 C54,170 52,186 52,200"]
ARM_SHADE = "M44,136 L60,136 C56,160 54,190 58,210 C64,226 84,236 110,238 C90,248 66,250 52,244 C36,236 32,222 34,206 C38,184 40,158 44,136 Z"
FIST = (
    "M38,100 C36,80 50,68 66,68 C86,68 98,80 96,100 C96,118 88,136 66,136 C48,136 38,122 38,104 Z"
)
FIST_LINES = ["M96,88 C90,88 86,90 84,94", "M97,104 C91,104 86,106 84,110", "M93,120 C88,120 84,122 82,126",
              "M54,80 C62,76 74,78 80,86 C82,94 78,100 70,100"]
DELTOID = "M104,202 C104,180 124,168 146,176 C158,190 156,222 142,238 C122,244 104,228 104,202 Z"

TORSO = (
    "M132,196 C150,186 176,182 190,184 L230,184 C244,182 270,186 288,196 C302,214 302,238 292,254 "
    "C282,278 268,300 262,324 L158,324 C152,300 138,278 128,254 C118,238 118,214 132,196 Z"
)
TORSO_SHADE = "M262,198 C282,202 292,216 294,236 C292,256 280,280 270,304 L262,324 L246,324 C254,296 270,264 276,240 C280,222 274,206 262,198 Z"
PEC_LINES = ["M146,234 C164,252 194,254 208,238", "M210,204 L210,244"]
ABS_LINES = [
    "M210,252 L210,318", "M190,270 C198,266 204,266 208,268", "M188,292 C196,288 204,288 208,290",
    "M188,256 C184,276 184,300 190,318", "M156,262 C164,276 170,292 172,306",
]

NECK = "M186,168 L186,196 L234,196 L234,168 Z"

TRUNKS = (
    "M156,318 L264,318 C268,332 272,346 274,362 C254,364 234,370 220,380 L200,380 "
    "C186,370 166,364 146,362 C148,346 152,332 156,318 Z"
)
BELT = "M154,318 L266,318 L268,336 L152,336 Z"

LEG = (
    "M148,358 C148,382 156,400 166,414 C168,422 172,430 182,434 C190,436 198,430 198,422 "
    "C200,412 204,394 206,376 L206,362 Z"
)
LEG_LINES = ["M166,414 C174,418 184,418 194,414", "M160,378 C166,388 174,394 182,396"]

HEAD_M = (
    "M210,46 C250,46 272,70 272,108 C272,128 270,146 264,160 C256,178 236,190 210,190 "
    "C184,190 164,178 156,160 C150,146 148,128 148,108 C148,70 170,46 210,46 Z"
)
HEAD_F = (
    "M210,48 C250,48 270,72 270,108 C270,130 266,148 258,162 C248,180 232,188 210,188 "
    "C188,188 172,180 162,162 C154,148 150,130 150,108 C150,72 170,48 210,48 Z"
)
HEAD_SHADE_M = "M250,60 C266,72 272,90 272,110 C272,130 270,146 264,160 C258,172 248,182 236,186 C250,168 258,146 258,120 C258,96 256,76 250,60 Z"


def ellipse_d(cx, cy, rx, ry):
    return (
        f"M{cx - rx},{cy} A{rx},{ry} 0 1 0 {cx + rx},{cy} A{rx},{ry} 0 1 0 {cx - rx},{cy} Z"
    )


def sockets_d():
    return ellipse_d(*EYE_L, EYE_RX, EYE_RY) + " " + ellipse_d(*EYE_R, EYE_RX, EYE_RY)


# The angry brow that cuts the top of Bizantro's sockets: a half-plane above this line (left eye; mirrored).
BROW_CUT_L = [(168, 100), (208, 113)]


def brow_cover_l():
    (x0, y0), (x1, y1) = BROW_CUT_L
    return f"M{x0 - 10},{y0 - 3} L{x1 + 6},{y1 + 2} L{x1 + 6},{y0 - 30} L{x0 - 10},{y0 - 30} Z"
