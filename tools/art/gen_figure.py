"""The figure's skins, eyes (four gaze frames per set plus the flex look), eye glows, eyelids and ears.

Every file uses the figure view box of figure_parts (420 x 440). Gaze frames: 0 ahead, 1 towards +x (the
direction of travel), 2 up, 3 towards -x.
"""

from figure_parts import (
    ABS_LINES, ARM, ARM_LINES, ARM_SHADE, BELT, BROW_CUT_L, CX, DELTOID, EYE_L, EYE_R, EYE_RX, EYE_RY, FH, FIST,
    FIST_LINES, FW, HEAD_F, HEAD_M, HEAD_SHADE_M, LEG, LEG_LINES, LW, NECK, PEC_LINES, SKIN, SKIN_DEEP,
    SKIN_SHADE, SW, TORSO, TORSO_SHADE, TRUNKS, both, brow_cover_l, ellipse_d, line, mirror, path, sockets_d,
)
from svgkit import INK, document, fmt, linear, pts, radial, star_points, write

GAZE = [(0, 1), (7, 0), (0, -7), (-7, 0)]


class Skin:
    """Colours and extras of one skin; the body shapes are shared."""

    def __init__(self, **kw):
        self.skin = kw.get("skin", SKIN)
        self.shade = kw.get("shade", SKIN_SHADE)
        self.deep = kw.get("deep", SKIN_DEEP)
        self.trunks = kw.get("trunks", "#e6e9f2")
        self.trunks_shade = kw.get("trunks_shade", "#c9cedc")
        self.belt = kw.get("belt", "#5a7de8")
        self.female = kw.get("female", False)
        self.angry = kw.get("angry", False)
        self.back = kw.get("back", "")  # drawn behind everything
        self.face = kw.get("face", "")  # drawn on the head, inside the socket mask
        self.over = kw.get("over", "")  # drawn over the head, outside the mask
        self.torso_extra = kw.get("torso_extra", "")
        self.trunks_extra = kw.get("trunks_extra", "")
        self.head = kw.get("head", HEAD_F if self.female else HEAD_M)


# ---------------------------------------------------------------- shared body
def limbs(s):
    out = ""
    leg = path(LEG, s.skin) + "".join(line(d) for d in LEG_LINES)
    out += both(leg)
    out += path(TRUNKS, s.trunks)
    out += path("M246,336 L266,336 C268,346 272,354 274,362 C262,362 250,366 240,372 C246,360 248,348 246,336 Z",
                s.trunks_shade, None)
    out += s.trunks_extra
    out += path(TRUNKS, "none")
    out += path("M210,340 L210,378", "none", INK, LW, ' opacity="0.5"')
    out += path(BELT, s.belt)
    return out


def torso(s):
    out = path(NECK, s.skin)
    out += line("M234,172 C236,182 238,190 240,196", LW, INK, 0.5)
    if s.female:
        t = (
            "M136,196 C152,186 178,182 190,184 L230,184 C242,182 268,186 284,196 C298,214 298,236 288,252 "
            "C276,274 266,298 264,324 L156,324 C154,298 144,274 132,252 C122,236 122,214 136,196 Z"
        )
        out += path(t, s.skin)
        out += path(TORSO_SHADE, s.shade, None)
        out += path(t, "none")
        out += line("M210,262 L210,312") + line("M192,276 C198,272 204,272 208,274") + line("M192,296 C198,292 204,292 208,294")
        out += mirror(line("M192,276 C198,272 204,272 208,274") + line("M192,296 C198,292 204,292 208,294"))
    else:
        out += path(TORSO, s.skin)
        out += path(TORSO_SHADE, s.shade, None)
        out += path(TORSO, "none")
        out += "".join(line(d) for d in PEC_LINES)
        out += mirror(line(PEC_LINES[0]))
        out += "".join(line(d) for d in ABS_LINES)
        out += mirror("".join(line(d) for d in ABS_LINES[1:]))
    out += s.torso_extra
    return out


def arm_block(s):
    out = path(ARM, s.skin)
    out += path(ARM_SHADE, s.shade, None)
    out += path(ARM, "none")
    out += "".join(line(d) for d in ARM_LINES)
    out += path(DELTOID, s.skin)
    out += line("M118,190 C128,186 138,188 146,194", LW, INK, 0.45)
    out += path(FIST, s.skin)
    out += path("M40,112 C46,128 58,136 70,136 C60,128 52,118 48,104 Z", s.shade, None)
    out += path(FIST, "none")
    out += "".join(line(d) for d in FIST_LINES)
    return out


def arms(s):
    return both(arm_block(s))


def sockets_mask(s, mid):
    cover = ""
    if s.angry:
        cover = f'<path d="{brow_cover_l()}" fill="#fff"/>' + f'<g transform="translate({FW},0) scale(-1,1)"><path d="{brow_cover_l()}" fill="#fff"/></g>'
    return (
        f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{FW}" height="{FH}">'
        f'<rect width="{FW}" height="{FH}" fill="#fff"/><path d="{sockets_d()}" fill="#000"/>{cover}</mask>\n'
    )


def socket_rims(s):
    if not s.angry:
        return path(sockets_d(), "none", INK, LW)
    (x0, y0), (x1, y1) = BROW_CUT_L
    rim = (
        f'<clipPath id="brow-below"><path d="M{x0 - 10},{y0 - 3} L{x1 + 6},{y1 + 2} L{x1 + 6},160 L{x0 - 10},160 Z"/></clipPath>'
        f'<path clip-path="url(#brow-below)" d="{ellipse_d(*EYE_L, EYE_RX, EYE_RY)}" fill="none" stroke="{INK}" stroke-width="{LW}"/>'
        f'<path d="M{x0},{y0} L{x1},{y1}" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
    )
    return rim + mirror(rim.replace('id="brow-below"', 'id="brow-below-r"').replace("url(#brow-below)", "url(#brow-below-r)"))


def skin_svg(s):
    mid = "sockets"
    defs = sockets_mask(s, mid)
    inner = s.back
    inner += limbs(s)
    inner += torso(s)
    inner += arms(s)
    inner += path(s.head, s.skin)
    inner += path(HEAD_SHADE_M, s.shade, None)
    inner += path(s.head, "none")
    inner += s.face
    body = f'<g mask="url(#{mid})">\n{inner}</g>\n'
    body += socket_rims(s)
    body += s.over
    return document(FW, FH, body, defs)


# ---------------------------------------------------------------- faces
def velantro_face():
    hair = (
        "M150,100 C144,62 172,38 210,38 C248,38 276,62 270,100 C264,86 254,74 240,70 "
        "C232,78 220,82 206,80 C194,78 186,74 180,68 C166,74 156,86 150,100 Z"
    )
    out = path(hair, "#c6cad8")
    out += line("M182,68 C194,60 214,58 232,62", LW, INK, 0.5) + line("M200,46 C214,48 228,54 238,64", LW, INK, 0.4)
    out += both(path("M172,96 C180,89 194,88 203,93", "none", INK, 6.5))
    out += line("M207,136 C204,146 209,151 217,148", LW, INK, 0.8)
    out += path("M186,158 C198,166 222,166 234,158 C232,172 222,180 210,180 C198,180 188,172 186,158 Z", "#ffffff", INK, 4)
    out += line("M190,164 C202,168 218,168 230,164", 2.5, INK, 0.5)
    out += line("M205,185 C208,187 212,187 215,185", 3, INK, 0.6)
    out += both('<ellipse cx="168" cy="148" rx="10" ry="6" fill="#f6b3b0" opacity="0.45"/>')
    return out


def velantra_face():
    out = both(path("M172,95 C180,90 192,89 201,92", "none", INK, 5))
    # Lashes on the upper socket rim.
    lash = (
        f'<path d="M172,112 C176,100 190,96 202,104" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        f'<path d="M174,106 L166,100 M178,102 L172,95" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>'
    )
    out += both(lash)
    out += line("M208,138 C206,146 210,150 215,147", LW, INK, 0.7)
    out += path("M194,162 C202,158 218,158 226,162 C220,172 200,172 194,162 Z", "#f48aa0", INK, 3.5)
    out += line("M196,163 C204,166 216,166 224,163", 2, INK, 0.5)
    out += both('<ellipse cx="170" cy="146" rx="10" ry="6" fill="#f6a8b4" opacity="0.55"/>')
    return out


def joker_face():
    # Clown paint: white face, blue diamonds through the eyes, red nose and painted smile, orange curls.
    out = path("M158,92 C170,84 250,84 262,92 C268,120 266,150 256,168 C244,184 228,190 210,190 "
               "C192,190 176,184 164,168 C154,150 152,120 158,92 Z", "#ffffff", None)
    diamond = "M189,86 L198,118 L189,150 L180,118 Z"
    out += both(path(diamond, "#8fa8ff", INK, 3))
    out += both(path("M170,94 C178,84 194,82 204,88", "none", INK, 6))
    out += path("M186,160 C196,172 224,172 234,160 C236,166 234,174 228,178 C218,186 202,186 192,178 C186,174 184,166 186,160 Z",
                "#f05a5f", INK, 4)
    out += path("M194,166 C204,172 216,172 226,166 C222,176 198,176 194,166 Z", "#ffffff", None)
    out += path("M210,131 m-12,0 a12,12 0 1 0 24,0 a12,12 0 1 0 -24,0", "#ff4b4b", INK, 4)
    out += '<circle cx="206" cy="127" r="4" fill="#ffffff"/>\n'
    curls = ""
    for cx, cy, r in [(154, 70, 16), (142, 92, 14), (170, 54, 14)]:
        curls += path(f"M{cx - r},{cy} a{r},{r} 0 1 1 {r * 2},0 a{r},{r} 0 1 1 {-r * 2},0", "#ffb45a", INK, 4)
        curls += line(f"M{cx - r * 0.4},{cy} a{r * 0.4},{r * 0.4} 0 1 1 {r * 0.8},0", 3, INK, 0.5)
    out += both(curls)
    return out


def joker_over():
    # A jester ruff round the neck, drawn over the torso top.
    points = ""
    out = ""
    for i, x in enumerate(range(166, 256, 18)):
        colour = "#ffd23f" if i % 2 == 0 else "#8fa8ff"
        out += path(f"M{x},186 L{x + 18},186 L{x + 9},{208 if i % 2 == 0 else 204} Z", colour, INK, 3.5)
    return points + out


def joker_trunks():
    out = '<clipPath id="trunks-clip"><path d="' + TRUNKS + '"/></clipPath>\n'
    diamonds = ""
    for row, y in enumerate(range(336, 384, 16)):
        for x in range(140 + (row % 2) * 12, 290, 24):
            diamonds += f"M{x},{y - 8} L{x + 8},{y} L{x},{y + 8} L{x - 8},{y} Z "
    out += f'<path clip-path="url(#trunks-clip)" d="{diamonds}" fill="#8fa8ff" opacity="0.8"/>\n'
    return out


SHRIK_HOOD = (
    "M136,194 C128,150 132,98 152,66 C168,42 190,32 210,32 C230,32 252,42 268,66 C288,98 292,150 284,194 "
    "C262,204 238,208 210,208 C182,208 158,204 136,194 Z"
)


def shrik_back():
    # Shark hood: the hood's mass behind the head, with its dorsal fin.
    fin = "M194,40 C198,22 212,10 232,6 C228,20 228,32 236,46 Z"
    return path(fin, "#d5dbe8") + path(SHRIK_HOOD, "#dfe4ef")


def shrik_face():
    out = both(path("M172,96 C180,90 194,89 203,94", "none", INK, 6.5))
    out += line("M207,136 C204,146 209,151 217,148", LW, INK, 0.8)
    out += path("M188,160 C198,168 222,168 232,160 C230,172 222,180 210,180 C198,180 190,172 188,160 Z", "#ffffff", INK, 4)
    return out


def shrik_over():
    # The hood's face opening with a ring of teeth, gills and the hood's front edge.
    hood = (
        SHRIK_HOOD + " M210,80 C176,80 158,102 158,132 C158,168 182,194 210,194 C238,194 262,168 262,132 C262,102 244,80 210,80 Z"
    )
    out = f'<path d="{hood}" fill="#dfe4ef" fill-rule="evenodd" stroke="{INK}" stroke-width="{SW}" stroke-linejoin="round"/>\n'
    out += path("M262,66 C280,96 286,150 282,192 C276,194 270,196 264,198 C272,158 270,110 262,66 Z", "#c9d0df", None)
    out += path("M152,178 C172,200 248,200 268,178 C272,186 276,192 284,194 C262,204 238,208 210,208 C182,208 158,204 136,194 "
                "C144,192 148,186 152,178 Z", "#ffffff", INK, 4)
    teeth = ""
    for i in range(7):
        x = 170 + i * 13.3
        y = 86 + abs(i - 3) * 3.2
        teeth += f"M{fmt(x - 6.5)},{fmt(y - 2)} L{fmt(x)},{fmt(y + 11)} L{fmt(x + 6.5)},{fmt(y - 2)} "
    out += f'<path d="{teeth}" fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
    out += both(line("M146,118 C142,126 142,134 146,142") + line("M140,126 C136,134 136,142 140,150"))
    return out


def bizantro_face():
    hair = (
        "M150,104 C142,80 148,58 160,48 L166,24 L180,44 L192,18 L204,42 L218,16 L228,42 L244,20 L250,46 "
        "L266,32 L266,58 C276,72 276,90 270,104 C256,86 236,76 210,76 C184,76 164,86 150,104 Z"
    )
    out = path(hair, "#8e93a8")
    out += line("M176,60 C190,54 210,52 232,56", LW, INK, 0.5)
    out += line("M207,136 C204,146 209,151 217,148", LW, INK, 0.8)
    mouth = "M184,160 C196,170 224,170 236,158 C232,174 222,180 210,180 C198,180 188,172 184,160 Z"
    out += path(mouth, "#ffffff", INK, 4)
    out += path("M194,164 L198,172 L202,165 Z M218,165 L222,172 L226,164 Z", INK, None)
    out += path("M198,184 C204,200 216,200 222,184 C216,188 204,188 198,184 Z", "#8e93a8", INK, 3.5)
    out += line("M244,98 L252,140", 3, INK, 0.55) + line("M240,112 L256,116", 2.5, INK, 0.55)
    return out


def bizantro_over():
    # Pointed ears of his own (he wears no extras).
    ear = path("M152,112 C138,104 120,94 102,76 C104,100 114,124 128,138 C136,146 146,146 152,140 Z", "#e6e2ef")
    ear += line("M146,120 C134,112 124,104 114,94")
    return both(ear)


def velantra_back():
    hair = (
        "M144,112 C132,64 168,34 210,34 C252,34 288,64 276,112 C284,148 292,186 282,214 "
        "C262,222 244,218 232,206 L188,206 C176,218 158,222 138,214 C128,186 136,148 144,112 Z"
    )
    return path(hair, "#b3b8ca") + line("M156,150 C154,176 152,196 148,210", LW, INK, 0.4) + line(
        "M264,150 C266,176 268,196 272,210", LW, INK, 0.4)


def velantra_top():
    top = (
        "M150,200 C168,190 196,192 208,202 L212,202 C224,192 252,190 270,200 C280,216 278,240 266,252 "
        "C248,262 226,258 210,248 C194,258 172,262 154,252 C142,240 140,216 150,200 Z"
    )
    return path(top, "#cfe9f2") + line("M160,210 C172,204 190,204 200,210", 3, "#ffffff", 0.9) + path(
        "M206,246 L214,246 L214,262 L206,262 Z", "#cfe9f2", INK, 3)


SKINS = {
    "Standart/player_std.svg": Skin(face=velantro_face()),
    "Joker/joker.svg": Skin(face=joker_face(), over=joker_over(), trunks="#fff2cf", trunks_shade="#e9d49a",
                            belt="#f05a5f", trunks_extra=joker_trunks()),
    "Shrik/shrik.svg": Skin(face=shrik_face(), back=shrik_back(), over=shrik_over(), trunks="#d9e6f7",
                            trunks_shade="#b7c6de", belt="#4fb3d9"),
    "Velantra/velantra.svg": Skin(female=True, face=velantra_face(), back=velantra_back(),
                                  torso_extra=velantra_top(), trunks="#cfe9f2", trunks_shade="#a9cfdc",
                                  belt="#f48aa0"),
    "Bizantro/bizantro.svg": Skin(skin="#ebe6f2", shade="#d6cfe2", deep="#c0b8d0", angry=True, face=bizantro_face(),
                                  over=bizantro_over(), trunks="#8e93a8", trunks_shade="#6f748a", belt="#e8464b"),
}


# ---------------------------------------------------------------- eyes
def sclera_defs():
    return linear("sclera", [(0, "#dfe3ee"), (0.35, "#ffffff"), (1, "#ffffff")], 0, 0, 0, 1)


def eye_clip(angry, cid):
    shapes = f'<path d="{sockets_d()}"/>'
    if not angry:
        return f'<clipPath id="{cid}">{shapes}</clipPath>\n'
    (x0, y0), (x1, y1) = BROW_CUT_L
    left = f"M{x0 - 10},{y0 - 3} L{x1 + 6},{y1 + 2} L{x1 + 6},160 L{x0 - 10},160 Z"
    return (
        f'<clipPath id="{cid}-half"><path d="{left}"/><path transform="translate({FW},0) scale(-1,1)" d="{left}"/></clipPath>'
        f'<clipPath id="{cid}" clip-path="url(#{cid}-half)">{shapes}</clipPath>\n'
    )


def eyes_svg(kind, frame):
    dx, dy = GAZE[frame]
    angry = kind == "bizantro"
    defs = sclera_defs() + eye_clip(angry, "socket")
    if kind == "velantra":
        defs += radial("iris", [(0, "#d8f6ff"), (0.55, "#6fc9e6"), (1, "#2f8fb4")], 0.4, 0.35, 0.65)
    if kind == "bizantro":
        defs += radial("iris", [(0, "#ffb0a8"), (0.55, "#ff3b3b"), (1, "#9e1320")], 0.4, 0.35, 0.65)
    if kind == "flex_effect":
        defs += radial("shine", [(0, "#ffffff"), (0.7, "#fff7d0"), (1, "#ffe680")])
    inner = ""
    for ex, ey in (EYE_L, EYE_R):
        px, py = ex + dx, ey + dy
        if kind == "standard":
            inner += f'<circle cx="{px}" cy="{py}" r="8" fill="{INK}"/>'
            inner += f'<circle cx="{px - 3}" cy="{py - 3}" r="2.8" fill="#ffffff"/>'
        elif kind == "velantra":
            inner += f'<circle cx="{px}" cy="{py}" r="10" fill="url(#iris)" stroke="{INK}" stroke-width="2"/>'
            inner += f'<circle cx="{px}" cy="{py}" r="4.6" fill="{INK}"/>'
            inner += f'<circle cx="{px - 3.5}" cy="{py - 3.5}" r="2.8" fill="#ffffff"/>'
            inner += f'<circle cx="{px + 3}" cy="{py + 3}" r="1.4" fill="#ffffff"/>'
        elif kind == "bizantro":
            inner += f'<circle cx="{px}" cy="{py + 2}" r="8" fill="url(#iris)" stroke="{INK}" stroke-width="2"/>'
            inner += f'<ellipse cx="{px}" cy="{py + 2}" rx="2.4" ry="6.5" fill="{INK}"/>'
            inner += f'<circle cx="{px - 3}" cy="{py - 1}" r="1.8" fill="#ffffff"/>'
        else:
            inner += f'<polygon points="{pts(star_points(px, py, 11, 4.6, 4, -90))}" fill="#ffd23f" stroke="{INK}" ' \
                     'stroke-width="2.2" stroke-linejoin="round"/>'
            inner += f'<circle cx="{px}" cy="{py}" r="2.2" fill="#ffffff"/>'
    fill = "url(#shine)" if kind == "flex_effect" else "url(#sclera)"
    body = f'<g clip-path="url(#socket)">\n<path d="{sockets_d()}" fill="{fill}"/>\n{inner}\n'
    body += f'<path d="M170,104 C180,98 196,98 206,104 M212,104 C222,98 238,98 248,104" fill="none" stroke="#c9cfdd" ' \
            'stroke-width="4" opacity="0.8"/>\n' if kind != "flex_effect" else ""
    body += "</g>\n"
    body += f'<path d="{sockets_d()}" fill="none" stroke="{INK}" stroke-width="{LW}"/>\n'
    return document(FW, FH, body, defs)


# ---------------------------------------------------------------- eye glows (shown with the flex look)
def glow_svg(core, mid, outer, glasses):
    defs = radial("glow", [(0, "#ffffff", 1), (0.25, core, 0.95), (0.6, mid, 0.5), (1, outer, 0)])
    defs += linear("streak", [(0, outer, 0), (0.5, "#ffffff", 0.95), (1, outer, 0)], 0, 0, 1, 0)
    body = ""
    for ex, ey in (EYE_L, EYE_R):
        if glasses:
            body += f'<ellipse cx="{ex}" cy="{ey}" rx="44" ry="30" fill="url(#glow)"/>\n'
        else:
            body += f'<circle cx="{ex}" cy="{ey}" r="38" fill="url(#glow)"/>\n'
    if glasses:
        body += '<rect x="112" y="114" width="196" height="8" rx="4" fill="url(#streak)"/>\n'
        body += '<rect x="140" y="108" width="140" height="4" rx="2" fill="url(#streak)" opacity="0.7"/>\n'
    else:
        for ex, ey in (EYE_L, EYE_R):
            body += f'<path d="M{ex},{ey - 34} Q{ex + 3},{ey - 3} {ex + 34},{ey} Q{ex + 3},{ey + 3} {ex},{ey + 34} ' \
                    f'Q{ex - 3},{ey + 3} {ex - 34},{ey} Q{ex - 3},{ey - 3} {ex},{ey - 34} Z" fill="#ffffff" opacity="0.85"/>\n'
    return document(FW, FH, body, defs)


# ---------------------------------------------------------------- eyelids
def lid_svg(skin_colour, extra="", lashes=False, angry=False):
    lid_rx, lid_ry = EYE_RX + 2.5, EYE_RY + 2.5
    body = eye_clip(True, "brow") if angry else ""
    lids = ""
    for i, (ex, ey) in enumerate((EYE_L, EYE_R)):
        lids += f'<ellipse cx="{ex}" cy="{ey}" rx="{lid_rx}" ry="{lid_ry}" fill="{skin_colour}"/>\n'
    body += f'<g clip-path="url(#brow-half)">{lids}</g>\n' if angry else lids
    body += extra
    rims = ""
    closed = ""
    for i, (ex, ey) in enumerate((EYE_L, EYE_R)):
        if not angry:
            rims += f'<ellipse cx="{ex}" cy="{ey}" rx="{EYE_RX}" ry="{EYE_RY}" fill="none" stroke="{INK}" stroke-width="{LW}" opacity="0.35"/>'
        closed += f'M{ex - EYE_RX + 1},{ey + 2} C{ex - 6},{ey + 11} {ex + 6},{ey + 11} {ex + EYE_RX - 1},{ey + 2} '
    body += rims + "\n"
    body += f'<path d="{closed}" fill="none" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>\n'
    if lashes:
        for sign, (ex, ey) in ((-1, EYE_L), (1, EYE_R)):
            ox = ex + sign * (EYE_RX - 2)
            body += f'<path d="M{ox},{ey + 5} l{sign * 8},{4} M{ox - sign * 6},{ey + 9} l{sign * 5},{7}" ' \
                    f'stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
    if angry:
        (x0, y0), (x1, y1) = BROW_CUT_L
        brow = f'<path d="M{x0},{y0} L{x1},{y1}" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>'
        body += brow + mirror(brow)
    return document(FW, FH, body)


def joker_lid_paint():
    diamond = "M189,86 L198,118 L189,150 L180,118 Z"
    clip = f'<clipPath id="lids"><path d="{ellipse_d(*EYE_L, EYE_RX + 2.5, EYE_RY + 2.5)} {ellipse_d(*EYE_R, EYE_RX + 2.5, EYE_RY + 2.5)}"/></clipPath>'
    return clip + f'<g clip-path="url(#lids)">' + both(path(diamond, "#8fa8ff", INK, 3)) + "</g>\n"


# ---------------------------------------------------------------- ears
EAR_NORMAL = "M152,106 C138,100 122,88 108,74 C104,96 110,122 124,136 C132,144 144,146 152,140 Z"
EAR_BENT = "M152,108 C138,104 124,104 108,112 C98,118 96,130 106,134 C116,138 126,142 136,144 C144,146 150,144 152,140 Z"


def ear_svg(bent):
    d = EAR_BENT if bent else EAR_NORMAL
    ear = path(d, SKIN)
    if bent:
        ear += path("M152,112 C140,110 128,112 118,118 C128,118 140,120 150,126 Z", SKIN_SHADE, None)
        ear += line("M146,118 C134,118 122,122 112,128") + line("M124,110 C122,116 122,122 126,126", LW, INK, 0.5)
    else:
        ear += path("M150,112 C138,106 126,96 116,86 C116,104 122,120 134,130 C140,134 146,134 150,130 Z", SKIN_SHADE, None)
        ear += line("M146,118 C134,112 124,102 116,92")
    return document(FW, FH, both(ear))


def main():
    for rel, skin in SKINS.items():
        write(f"Player/Skins/{rel}", skin_svg(skin))
    for frame in range(4):
        write(f"Player/Eyes/standard_{frame}.svg", eyes_svg("standard", frame))
        write(f"Player/Eyes/Velantra/velantra_{frame}.svg", eyes_svg("velantra", frame))
        write(f"Player/Eyes/Bizantro/bizantro_{frame}.svg", eyes_svg("bizantro", frame))
        write(f"Player/Eyes/flex_effect_{frame}.svg", eyes_svg("flex_effect", frame))
    write("Player/Eyes/eyes_glow_velantro.svg", glow_svg("#fff2a8", "#ffd23f", "#ffb020", False))
    write("Player/Eyes/glow_glasses_velantro.svg", glow_svg("#fff2a8", "#ffd23f", "#ffb020", True))
    write("Player/Eyes/Velantra/eyes_glow_velantra.svg", glow_svg("#ffd6f0", "#ff8fd0", "#e04fb0", False))
    write("Player/Eyes/Velantra/glow_glasses_velantra.svg", glow_svg("#ffd6f0", "#ff8fd0", "#e04fb0", True))
    write("Player/Eyes/Bizantro/eyes_glow_bizantro.svg", glow_svg("#ffc2b0", "#ff5a3c", "#d0201c", False))
    write("Player/Skins/Standart/eyes_patch.svg", lid_svg(SKIN))
    write("Player/Skins/Joker/joker_patch.svg", lid_svg("#ffffff", joker_lid_paint()))
    write("Player/Skins/Shrik/shrik_patch.svg", lid_svg(SKIN))
    write("Player/Skins/Velantra/velantra_patch.svg", lid_svg(SKIN, lashes=True))
    write("Player/Skins/Bizantro/bizantro_patch.svg", lid_svg("#ebe6f2", angry=True))
    write("Player/Skins/Standart/ear_normal.svg", ear_svg(False))
    write("Player/Skins/Standart/ear_bent.svg", ear_svg(True))


if __name__ == "__main__":
    main()
