"""Hair extras of the female skin, face accessories and hats, all in the figure view box (420 x 440).

"Above" hat parts are drawn over the ear or hair layer, "under" parts below it; the female bandanna is
one picture used for both layers, so it is opaque.
"""

from figure_parts import EYE_L, EYE_R, FH, FW, LW, SW, both, line, mirror, path
from svgkit import INK, document, linear, radial, write

HAIR = "#b3b8ca"
HAIR_LIGHT = "#cfd3df"


# ---------------------------------------------------------------- female hair (extra layer)
SIDE_LOCK = "M152,100 C142,126 138,156 144,184 C148,194 158,192 160,182 C156,160 156,132 162,108 Z"


def side_locks():
    lock = path(SIDE_LOCK, HAIR) + line("M152,122 C148,140 148,160 150,176", LW, INK, 0.45)
    return both(lock)


def hair_normal():
    top = (
        "M146,118 C134,66 170,34 210,34 C252,34 286,66 274,118 C272,102 266,88 256,78 "
        "L250,90 C240,80 230,76 222,74 L214,86 C204,78 194,72 186,66 L180,80 C172,88 160,102 146,118 Z"
    )
    body = side_locks()
    body += path(top, HAIR)
    body += path("M170,52 C186,42 214,40 236,46 C220,46 200,50 186,58 Z", HAIR_LIGHT, None)
    body += line("M180,64 C196,56 224,54 246,60") + line("M190,44 C206,44 226,50 240,60", LW, INK, 0.45)
    body += line("M252,76 C258,66 262,58 262,50", LW, INK, 0.45)
    return document(FW, FH, body)


def hair_hat():
    # Under a hat: the top is hidden, a few bangs and the side locks show below the brim.
    bangs = (
        "M162,86 C168,100 178,106 190,104 C196,110 206,112 214,106 C222,112 236,110 242,102 "
        "C250,106 256,100 258,86 Z"
    )
    body = side_locks()
    body += both(path("M150,86 C144,100 144,112 148,122 L160,112 C158,102 158,94 162,86 Z", HAIR))
    body += path(bangs, HAIR)
    body += line("M190,104 C192,96 192,90 190,86") + line("M214,106 C216,98 216,92 214,86")
    return document(FW, FH, body)


def hair_bandanna():
    # With the bandanna the hair puffs up above the band and a few strands fall below it.
    top = (
        "M150,84 C140,54 164,28 196,24 L204,14 L212,24 L224,12 L228,26 C258,30 280,54 270,84 Z"
    )
    body = side_locks()
    body += path(top, HAIR)
    body += path("M172,40 C186,32 206,30 224,32 C208,36 192,42 180,50 Z", HAIR_LIGHT, None)
    body += line("M176,56 C192,46 222,44 244,52", LW, INK, 0.45)
    strands = "M198,86 C196,96 198,104 204,108 C206,100 208,94 210,86 Z M214,86 C216,94 222,100 230,100 C228,94 226,90 226,86 Z"
    body += path(strands, HAIR, INK, 4)
    return document(FW, FH, body)


# ---------------------------------------------------------------- face accessories
def visor_semi():
    band = "M160,102 C180,95 240,95 260,102 C267,112 267,126 258,134 C238,141 182,141 162,134 C153,126 153,112 160,102 Z"
    defs = linear("glass", [(0, "#bff3ff", 0.65), (1, "#5fc8ea", 0.45)], 0, 0, 0, 1)
    body = both(path("M146,110 L160,108 L160,122 L147,124 Z", "#dfe3ee", INK, 4))
    body += path(band, "url(#glass)", INK, 5)
    body += line("M168,108 C190,102 230,102 252,108", 4, "#ffffff", 0.9)
    body += line("M240,128 L250,118", 3.5, "#ffffff", 0.8)
    return document(FW, FH, body, defs)


def visor_full(female):
    if female:
        shape = (
            "M144,98 C160,100 194,100 210,108 C226,100 260,100 276,98 C278,114 276,130 268,140 "
            "C250,150 226,148 210,140 C194,148 170,150 152,140 C144,130 142,114 144,98 Z"
        )
    else:
        shape = "M146,100 C160,88 260,88 274,100 C282,116 280,136 268,146 C240,154 180,154 152,146 C140,136 138,116 146,100 Z"
    defs = linear("dark", [(0, "#6b7399"), (0.5, "#30304e"), (1, "#1f1e33")], 0, 0, 0, 1)
    defs += linear("sheen", [(0, "#ffffff", 0), (0.5, "#ffffff", 0.7), (1, "#ffffff", 0)], 0, 0, 1, 0)
    body = path(shape, "url(#dark)", INK, SW)
    body += path(shape, "none", "#c9cfdd", 2.5, ' transform="translate(210,122) scale(0.93) translate(-210,-122)"')
    body += '<path d="M164,106 L196,100 L188,138 L160,140 Z" fill="url(#sheen)" opacity="0.6"/>\n'
    body += line("M230,100 L250,100", 4, "#ffffff", 0.7)
    body += f'<circle cx="258" cy="134" r="4" fill="#6fd8f0"/>\n'
    return document(FW, FH, body, defs)


def pixel_glasses():
    u = 6
    cells = []
    # Rows of (y, x0, x1) in pixel cells; the frame is drawn at 6-unit resolution.
    rows = [
        (102, 148, 274),
        (108, 164, 208), (108, 212, 256),
        (114, 164, 208), (114, 212, 256),
        (120, 170, 208), (120, 218, 256),
        (126, 176, 202), (126, 224, 250),
    ]
    for y, x0, x1 in rows:
        cells.append(f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="{u}"/>')
    glints = [(176, 110), (182, 116), (224, 110), (230, 116)]
    body = f'<g fill="{INK}" shape-rendering="crispEdges">{"".join(cells)}</g>\n'
    body += f'<rect x="206" y="108" width="10" height="{u}" fill="{INK}"/>\n'
    body += "".join(f'<rect x="{x}" y="{y}" width="{u}" height="{u}" fill="#ffffff"/>' for x, y in glints) + "\n"
    return document(FW, FH, body)


def deus_ex():
    lens = "M166,104 L206,106 L204,120 C198,130 182,134 170,128 C164,122 162,112 166,104 Z"
    defs = linear("amber", [(0, "#ffcf7a"), (0.45, "#c77a1c"), (1, "#5a3410")], 0, 0, 0, 1)
    body = both(path("M148,108 L166,104", "none", "#8d93a8", 5))
    body += both(path(lens, "url(#amber)", INK, 4.5))
    body += path("M206,106 C209,103 211,103 214,106", "none", INK, 4)
    body += both(line("M172,110 L190,110", 3, "#ffffff", 0.8))
    return document(FW, FH, body, defs)


def glasses_3d():
    frame = (
        "M158,102 L262,102 L262,136 L222,136 C220,126 214,122 210,122 C206,122 200,126 198,136 L158,136 Z "
        "M166,108 L202,108 L202,130 L166,130 Z M218,108 L254,108 L254,130 L218,130 Z"
    )
    body = both(path("M146,106 L158,104 L158,112 L147,113 Z", "#ffffff", INK, 3.5))
    body += '<rect x="166" y="108" width="36" height="22" fill="#ff4b5a" opacity="0.62"/>\n'
    body += '<rect x="218" y="108" width="36" height="22" fill="#3fd0ff" opacity="0.62"/>\n'
    body += f'<path d="{frame}" fill="#ffffff" fill-rule="evenodd" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    body += line("M170,112 L182,112", 3, "#ffffff", 0.9) + line("M222,112 L234,112", 3, "#ffffff", 0.9)
    return document(FW, FH, body)


# ---------------------------------------------------------------- hats
RED = "#e0464b"


def dots_in(clip_id, shape, spots, colour, r):
    out = f'<clipPath id="{clip_id}"><path d="{shape}"/></clipPath>\n'
    out += f'<g clip-path="url(#{clip_id})">' + "".join(
        f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}"/>' for x, y in spots) + "</g>\n"
    return out


BAND_M = "M144,92 C170,76 250,76 276,92 L276,68 C252,54 168,54 144,68 Z"


def bandanna_above():
    spots = [(x, y) for y in (62, 74, 86) for x in range(150 + (y // 12 % 2) * 12, 276, 24)]
    body = path(BAND_M, RED)
    body += dots_in("band", BAND_M, spots, "#ffffff", 3.5)
    body += path(BAND_M, "none")
    body += line("M150,72 C176,62 244,62 270,72", 3.5, "#ffb3b5", 0.8)
    body += path("M136,80 C136,72 142,68 148,68 C156,68 160,74 160,80 C160,88 154,92 148,92 C142,92 136,88 136,80 Z", RED)
    body += line("M142,78 C146,76 152,76 156,80", 3, INK, 0.5)
    return document(FW, FH, body)


def bandanna_under():
    tail1 = "M146,72 C128,60 110,54 92,56 C98,64 100,72 96,80 C114,78 130,80 144,86 Z"
    tail2 = "M144,86 C126,92 110,102 98,116 C108,116 114,120 116,128 C126,114 136,104 150,94 Z"
    body = path(tail1, RED) + path(tail2, RED)
    body += line("M132,68 C120,64 110,62 100,64", 3, INK, 0.45) + line("M132,98 C122,104 114,110 106,118", 3, INK, 0.45)
    body += dots_in("tail", tail1 + " " + tail2, [(112, 66), (124, 74), (118, 106), (130, 98)], "#ffffff", 3)
    return document(FW, FH, body)


def bandanna_female():
    band = "M146,88 C170,72 250,72 274,88 L274,66 C252,52 168,52 146,66 Z"
    spots = [(x, y) for y in (60, 72, 84) for x in range(152 + (y // 12 % 2) * 12, 276, 24)]
    body = path(band, "#f27d9a")
    body += dots_in("band", band, spots, "#ffffff", 3.5)
    body += path(band, "none")
    loop_l = "M256,52 C236,30 224,40 226,52 C228,64 244,62 256,56 Z"
    loop_r = "M262,52 C282,30 296,40 294,52 C292,64 276,62 262,56 Z"
    body += path(loop_l, "#f27d9a") + path(loop_r, "#f27d9a")
    body += line("M252,52 C244,46 236,44 232,48", 3, INK, 0.5) + line("M266,52 C274,46 282,44 288,48", 3, INK, 0.5)
    body += path("M252,46 C256,42 264,42 266,46 C268,52 266,60 260,60 C254,60 250,52 252,46 Z", "#f27d9a")
    return document(FW, FH, body)


FUR = "#ddd6cb"
FUR_SHADE = "#c4bcae"


def ushanka_above():
    crown = "M146,70 C144,32 176,16 210,16 C244,16 276,32 274,70 Z"
    fold = (
        "M128,98 C124,72 160,58 210,58 C260,58 296,72 292,98 C294,110 282,116 270,112 "
        "C240,104 180,104 150,112 C138,116 126,110 128,98 Z"
    )
    body = path(crown, "#a6abbe")
    body += line("M210,18 L210,58", LW, INK, 0.5) + line("M176,26 C180,38 182,50 182,60", LW, INK, 0.4) + line(
        "M244,26 C240,38 238,50 238,60", LW, INK, 0.4)
    body += path("M160,30 C176,22 196,20 206,20 C190,28 176,38 168,50 Z", "#c2c6d4", None)
    body += path(fold, FUR)
    body += path("M134,100 C150,92 180,90 210,90 C240,90 270,92 286,100 C282,108 274,110 268,108 C240,100 180,100 152,108 "
                 "C144,110 136,106 134,100 Z", FUR_SHADE, None)
    body += path(fold, "none")
    tufts = ""
    for x in range(140, 286, 14):
        tufts += f"M{x},{76 - (6 if x % 28 else 0)} l4,8 "
    body += f'<path d="{tufts}" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round" opacity="0.45"/>\n'
    body += f'<circle cx="210" cy="80" r="11" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>\n'
    body += '<circle cx="207" cy="77" r="3.5" fill="#fff3b0"/>\n'
    return document(FW, FH, body)


def ushanka_flaps(ties):
    flap = "M136,100 C126,116 124,144 130,166 C136,176 150,176 156,168 C154,144 154,120 158,104 Z"
    out = path(flap, FUR)
    out += path("M138,150 C138,160 142,168 150,170 C152,160 152,150 152,140 Z", FUR_SHADE, None)
    out += path(flap, "none")
    out += line("M136,122 l5,6 M134,138 l5,6 M136,154 l5,6", 2.5, INK, 0.45)
    if ties:
        out += path("M144,172 C142,184 146,196 140,210", "none", "#a6abbe", 4)
        out += f'<circle cx="140" cy="212" r="5" fill="#a6abbe" stroke="{INK}" stroke-width="3"/>\n'
    return both(out)


def ushanka_under(female):
    return document(FW, FH, ushanka_flaps(female))


def baseball_cap():
    crown = "M146,90 C140,46 170,18 210,18 C250,18 280,46 274,90 Z"
    brim = "M134,90 C170,78 250,78 286,90 C292,98 288,108 278,108 C246,98 174,98 142,108 C132,108 128,98 134,90 Z"
    body = path(crown, "#eef0f6")
    body += path("M210,18 C232,22 256,40 262,68 C264,76 264,84 262,90 L274,90 C280,46 250,18 210,18 Z", "#d4d8e4", None)
    body += path(crown, "none")
    body += line("M210,20 C206,40 204,64 204,88", LW, INK, 0.45) + line("M186,24 C172,40 166,62 166,88", LW, INK, 0.4)
    body += line("M236,24 C250,40 256,62 256,88", LW, INK, 0.4)
    body += f'<ellipse cx="210" cy="19" rx="9" ry="5" fill="#5a7de8" stroke="{INK}" stroke-width="3.5"/>\n'
    body += path(brim, "#5a7de8")
    body += line("M146,96 C180,88 240,88 274,96", 3, "#9fb4f0", 0.9)
    # The badge: a copyright sign.
    body += f'<circle cx="210" cy="58" r="17" fill="#ffffff" stroke="{INK}" stroke-width="4"/>\n'
    body += f'<path d="M218,52 C214,46 202,46 200,56 C198,66 212,70 218,64" fill="none" stroke="{RED}" stroke-width="4.5" ' \
            'stroke-linecap="round"/>\n'
    return document(FW, FH, body)


def flat_cap():
    crown = "M142,92 C136,64 158,42 198,38 C238,36 270,46 280,70 C284,80 282,88 278,92 Z"
    brim = "M146,90 C178,82 246,82 278,90 C280,98 272,104 262,104 C232,96 188,96 158,104 C148,104 144,98 146,90 Z"
    body = path(crown, "#b6bac9")
    clip = f'<clipPath id="tweed"><path d="{crown}"/></clipPath>'
    lines = ""
    for x in range(130, 300, 10):
        lines += f"M{x},36 L{x + 8},96 "
    body += clip + f'<path clip-path="url(#tweed)" d="{lines}" fill="none" stroke="#8f94a8" stroke-width="2.5" opacity="0.7"/>\n'
    body += path("M238,40 C262,48 276,60 280,72 C282,80 282,88 278,92 L258,92 C262,74 254,56 238,40 Z", "#9ea3b6", None)
    body += path(crown, "none")
    body += line("M150,78 C180,62 236,60 270,74", LW, INK, 0.45)
    body += f'<circle cx="204" cy="42" r="5" fill="#8f94a8" stroke="{INK}" stroke-width="3"/>\n'
    body += path(brim, "#a2a7b8")
    body += line("M156,96 C186,90 240,90 268,96", 2.5, "#d6d9e4", 0.9)
    return document(FW, FH, body)


def headphones_above():
    band = "M140,104 C134,44 170,20 210,20 C250,20 286,44 280,104"
    body = f'<path d="{band}" fill="none" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>\n'
    body += f'<path d="{band}" fill="none" stroke="#e6e9f2" stroke-width="14" stroke-linecap="round"/>\n'
    body += path("M176,22 C196,16 224,16 244,22 C248,28 246,34 240,34 C222,30 198,30 180,34 C174,34 172,28 176,22 Z", "#5a7de8")
    cup = (
        f'<rect x="122" y="88" width="40" height="66" rx="18" fill="#f4f5fa" stroke="{INK}" stroke-width="{SW}"/>'
        f'<rect x="150" y="94" width="16" height="54" rx="7" fill="#bfc4d4" stroke="{INK}" stroke-width="4"/>'
        f'<circle cx="140" cy="121" r="12" fill="#6fd8f0" stroke="{INK}" stroke-width="4"/>'
        '<circle cx="136" cy="117" r="4" fill="#ffffff"/>'
    )
    body += both(cup)
    return document(FW, FH, body)


def headphones_under():
    back = "M148,96 C146,52 176,32 210,32 C244,32 274,52 272,96"
    body = f'<path d="{back}" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round"/>\n'
    body += f'<path d="{back}" fill="none" stroke="#a6abbe" stroke-width="7" stroke-linecap="round"/>\n'
    cord = "M140,154 C142,170 128,176 132,190 C136,202 150,196 150,208 C150,218 140,222 142,232"
    body += f'<path d="{cord}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
    body += f'<path d="{cord}" fill="none" stroke="#a6abbe" stroke-width="3.5" stroke-linecap="round"/>\n'
    return document(FW, FH, body)


def main():
    write("Player/Skins/Velantra/velantra_hair.svg", hair_normal())
    write("Player/Skins/Velantra/velantra_hair_hat.svg", hair_hat())
    write("Player/Skins/Velantra/velantra_hair_bandanna.svg", hair_bandanna())
    write("Player/Mods/visor_semi_test.svg", visor_semi())
    write("Player/Mods/visor_full_MALE.svg", visor_full(False))
    write("Player/Mods/visor_full_FEMALE.svg", visor_full(True))
    write("Player/Mods/pixel_glasses.svg", pixel_glasses())
    write("Player/Mods/deus_ex.svg", deus_ex())
    write("Player/Mods/glasses_3D.svg", glasses_3d())
    write("Player/Hats/bandanna_above.svg", bandanna_above())
    write("Player/Hats/bandanna_under.svg", bandanna_under())
    write("Player/Hats/bandanna_female_all.svg", bandanna_female())
    write("Player/Hats/ushanka_above.svg", ushanka_above())
    write("Player/Hats/ushanka_under.svg", ushanka_under(False))
    write("Player/Hats/ushanka_under_female.svg", ushanka_under(True))
    write("Player/Hats/baseball_cap_copyright.svg", baseball_cap())
    write("Player/Hats/cheeki_breeki.svg", flat_cap())
    write("Player/Hats/headphones_above.svg", headphones_above())
    write("Player/Hats/headphones_under.svg", headphones_under())


if __name__ == "__main__":
    main()
