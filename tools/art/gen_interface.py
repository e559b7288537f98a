"""The run's interface: HUD, pause and end panel, level-and-cash display, dialog panel, notices,
training mock-ups and the loading screen.

One unit is one pixel of the 1920 x 1080 reference screen; every picture is drawn at the size the
layout shows it. Pieces that must read on any background (health bar, buttons, rings) are in full
colour; panels are light so the background tint colours them. Run by hand: python3 tools/art/gen_interface.py
"""

from svgkit import INK, document, fmt, linear, radial, write
from uikit import (
    BLUE_FACE,
    GOLD_FACE,
    GREEN_FACE,
    INK_SOFT,
    PALE_FACE,
    RED_FACE,
    VIOLET_FACE,
    arc_path,
    disc_button,
    embed,
    glow_filter,
    glyph_arrow,
    glyph_bulb,
    glyph_close,
    glyph_coin,
    glyph_gamepad,
    glyph_gear,
    glyph_hand,
    glyph_home,
    glyph_infinity,
    glyph_magnet,
    glyph_mission,
    glyph_note,
    glyph_pause,
    glyph_retry,
    glyph_shield,
    glyph_star,
    glyph_trophy,
    glyph_upload,
    heart_path,
    line_with_ink,
    outlined,
    place,
    polar,
    rrect,
    sparkle,
)


def button_pair(rel, size, face, glyph, glyph_size=None):
    """Writes `rel`.svg and `rel`_pressed.svg."""
    for pressed in (False, True):
        defs, body = disc_button(size, face, glyph, "face", pressed, glyph_size)
        write(f"{rel}{'_pressed' if pressed else ''}.svg", document(size, size, body, defs))


# ---------------------------------------------------------------- HUD: top bar

BAR_W, BAR_H = 520, 56


def capsule(x, y, w, h):
    return f"M{fmt(x + h / 2)},{fmt(y)} L{fmt(x + w - h / 2)},{fmt(y)} A{fmt(h / 2)},{fmt(h / 2)} 0 0 1 {fmt(x + w - h / 2)},{fmt(y + h)} " \
           f"L{fmt(x + h / 2)},{fmt(y + h)} A{fmt(h / 2)},{fmt(h / 2)} 0 0 1 {fmt(x + h / 2)},{fmt(y)} Z"


def bar_set(folder, name, w, h, fill_defs, fill, ticks=4, inset=None):
    """Under, progress and over textures of one linear gauge, all the same size so they stack."""
    inset = inset if inset is not None else max(5, h * 0.12)
    sw = max(4, h * 0.1)
    under = (
        f'<path d="{capsule(sw / 2, sw / 2, w - sw, h - sw)}" fill="{INK_SOFT}"/>\n'
        f'<path d="{capsule(inset, inset + h * 0.08, w - inset * 2, h - inset * 2 - h * 0.08)}" fill="#15131f" opacity="0.7"/>\n'
    )
    write(f"{folder}/{name}_under.svg", document(w, h, under))
    progress = f'<path d="{capsule(inset, inset, w - inset * 2, h - inset * 2)}" fill="{fill}"/>\n'
    progress += (
        f'<path d="{capsule(inset + h * 0.18, inset + (h - inset * 2) * 0.16, w - inset * 2 - h * 0.36, (h - inset * 2) * 0.26)}" '
        'fill="#ffffff" opacity="0.55"/>\n'
    )
    write(f"{folder}/{name}_progress.svg", document(w, h, progress, fill_defs))
    over = f'<path d="{capsule(sw / 2, sw / 2, w - sw, h - sw)}" fill="none" stroke="{INK}" stroke-width="{fmt(sw)}"/>\n'
    for i in range(1, ticks):
        x = w * i / ticks
        over += f'<path d="M{fmt(x)},{fmt(inset + 2)} L{fmt(x)},{fmt(h - inset - 2)}" stroke="{INK}" stroke-width="3" opacity="0.28"/>\n'
    write(f"{folder}/{name}_over.svg", document(w, h, over))


def health_bar():
    # The run tints the fill from white (full) to red (empty), so the fill itself is white with grey shade.
    defs = linear("fill", [(0, "#ffffff"), (0.55, "#f4f5fa"), (1, "#c9cedc")])
    bar_set("HUD", "health_bar", BAR_W, BAR_H, defs, "url(#fill)", ticks=4)
    size = 96
    d = heart_path(48, 50, 36)
    body = f'<path d="{heart_path(48, 55, 36)}" fill="#1d1b2e" opacity="0.35"/>\n'
    body += f'<path d="{d}" fill="url(#heart)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    body += '<path d="M24,34 C26,26 34,22 40,26" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n'
    body += '<circle cx="24" cy="44" r="3.5" fill="#ffffff"/>\n'
    # A heartbeat line across the heart: this is health as time of life.
    body += line_with_ink("M26,54 L38,54 L44,42 L52,66 L58,52 L70,52", "#ffffff", 4, 2.5)
    defs = linear("heart", [(0, "#ff8a8d"), (0.5, "#f0484d"), (1, "#c23a44")])
    write("HUD/health_heart.svg", document(size, size, body, defs))


def x2_ring():
    size, c = 150, 75
    r_out, r_in = 70, 50
    ring = (
        f"M{c + r_out},{c} A{r_out},{r_out} 0 1 0 {c - r_out},{c} A{r_out},{r_out} 0 1 0 {c + r_out},{c} Z "
        f"M{c + r_in},{c} A{r_in},{r_in} 0 1 1 {c - r_in},{c} A{r_in},{r_in} 0 1 1 {c + r_in},{c} Z"
    )
    under = f'<path d="{ring}" fill="{INK_SOFT}" fill-rule="evenodd"/>\n'
    under += f'<circle cx="{c}" cy="{c}" r="{r_in - 2}" fill="url(#core)"/>\n'
    under += f'<circle cx="{c}" cy="{c}" r="{r_in - 9}" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.12"/>\n'
    write("HUD/x2_ring_under.svg", document(size, size, under, radial("core", [(0, "#3b3656"), (1, "#1d1b2e")], 0.45, 0.4, 0.6)))
    band = (r_out + r_in) / 2
    prog = f'<path d="{ring}" fill="url(#gold)" fill-rule="evenodd"/>\n'
    prog += f'<path d="{arc_path(c, c, band + 5, 200, 320)}" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>\n'
    write("HUD/x2_ring_progress.svg", document(size, size, prog, linear("gold", [(0, "#fff3b0"), (0.4, "#ffd23f"), (1, "#f29a1d")])))
    over = f'<circle cx="{c}" cy="{c}" r="{r_out}" fill="none" stroke="{INK}" stroke-width="6"/>\n'
    over += f'<circle cx="{c}" cy="{c}" r="{r_in}" fill="none" stroke="{INK}" stroke-width="5"/>\n'
    for k in range(12):
        x0, y0 = polar(c, c, r_in + 3, k * 30 - 90)
        x1, y1 = polar(c, c, r_in + 8, k * 30 - 90)
        over += f'<path d="M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}" stroke="{INK}" stroke-width="3" opacity="0.4"/>\n'
    over += sparkle(128, 22, 14, "#ffffff", 4)
    write("HUD/x2_ring_over.svg", document(size, size, over))


def start_bar():
    defs = linear("fill", [(0, "#c9f6ff"), (0.45, "#6fd8f0"), (1, "#2f9fc8")])
    bar_set("HUD", "start_bar", 640, 40, defs, "url(#fill)", ticks=3, inset=6)


def countdown_badge():
    size, c = 220, 110
    body = f'<circle cx="{c}" cy="{c + 6}" r="96" fill="#1d1b2e" opacity="0.3"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="96" fill="url(#gold)" stroke="{INK}" stroke-width="7"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="76" fill="url(#core)" stroke="{INK}" stroke-width="6"/>\n'
    for k in range(24):
        x0, y0 = polar(c, c, 82, k * 15)
        x1, y1 = polar(c, c, 90 if k % 2 == 0 else 87, k * 15)
        body += f'<path d="M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}" stroke="{INK}" stroke-width="3.5" stroke-linecap="round" opacity="0.55"/>\n'
    body += f'<path d="{arc_path(c, c, 66, 200, 300)}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.18"/>\n'
    body += sparkle(186, 36, 16, "#ffffff", 4)
    defs = linear("gold", [(0, "#fff3b0"), (0.45, "#ffd23f"), (1, "#e99a1c")])
    defs += radial("core", [(0, "#4a4468"), (1, "#1d1b2e")], 0.45, 0.38, 0.65)
    write("HUD/countdown_badge.svg", document(size, size, body, defs))


def quantity_badge():
    w, h = 76, 52
    body = rrect(3, 5, w - 6, h - 8, (h - 8) / 2, "#1d1b2e", "#1d1b2e", 0, ' opacity="0.3"')
    body += rrect(3, 3, w - 6, h - 8, (h - 8) / 2, INK_SOFT, INK, 4)
    body += f'<path d="M{fmt(18)},{fmt(11)} L{fmt(w - 18)},{fmt(11)}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.25"/>\n'
    write("HUD/quantity_badge.svg", document(w, h, body))


def hud_buttons():
    button_pair("HUD/pause_button", 112, PALE_FACE, glyph_pause("#4a4468"), 60)
    button_pair("HUD/settings_button", 112, PALE_FACE, glyph_gear("#ffffff"), 64)
    button_pair("HUD/shield_button", 150, BLUE_FACE, glyph_shield(), 84)
    button_pair("HUD/magnet_button", 150, VIOLET_FACE, glyph_magnet(), 88)


# ---------------------------------------------------------------- pause / end panel


def panel(rel, w, h, r, header=0):
    """A light rounded panel; the middle stretches, the corners and the border keep their size."""
    sw = 8
    body = rrect(sw / 2, sw / 2 + 8, w - sw, h - sw - 8, r, "#1d1b2e", "#1d1b2e", 0, ' opacity="0.28"')
    body += rrect(sw / 2, sw / 2, w - sw, h - sw - 8, r, "url(#face)", INK, sw)
    body += rrect(22, 22, w - 44, h - 52, r - 18, "none", "#c9cedc", 4, ' stroke-dasharray="2 14" stroke-linecap="round"')
    body += f'<path d="M{fmt(r + 8)},{fmt(sw + 10)} L{fmt(w - r - 8)},{fmt(sw + 10)}" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n'
    for x, y in ((34, 34), (w - 34, 34), (34, h - 50), (w - 34, h - 50)):
        body += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="7" fill="#dde1ec" stroke="{INK}" stroke-width="3"/>\n'
    defs = linear("face", [(0, "#ffffff"), (0.5, "#f4f5fa"), (1, "#dfe3ee")])
    write(rel, document(w, h, body, defs))


def pill_button(rel, w, h, face):
    light, base, dark = face
    depth = 10
    for pressed in (False, True):
        dy = depth if pressed else 0
        body = rrect(3, 3 + depth, w - 6, h - 6 - depth, (h - 6 - depth) / 2, dark, INK, 5)
        body += rrect(3, 3 + dy, w - 6, h - 6 - depth, (h - 6 - depth) / 2, "url(#face)", INK, 5)
        body += f'<path d="M{fmt(h * 0.45)},{fmt(16 + dy)} L{fmt(w - h * 0.45)},{fmt(16 + dy)}" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.7"/>\n'
        if pressed:
            body += rrect(3, 3 + dy, w - 6, h - 6 - depth, (h - 6 - depth) / 2, INK, "none", 0, ' opacity="0.1"')
        defs = linear("face", [(0, light), (0.5, base), (1, dark)])
        write(f"{rel}{'_pressed' if pressed else ''}.svg", document(w, h, body, defs))


def panel_icons():
    button_pair("GUI/Panel/retry_button", 160, GREEN_FACE, glyph_retry(), 92)
    button_pair("GUI/Panel/menu_button", 160, PALE_FACE, glyph_home(), 92)
    button_pair("GUI/Panel/settings_button", 160, PALE_FACE, glyph_gear(), 92)
    button_pair("GUI/Panel/leaderboard_button", 160, BLUE_FACE, glyph_trophy(), 96)
    button_pair("GUI/Panel/close_button", 96, RED_FACE, glyph_close(), 52)
    button_pair("GUI/Panel/publish_button", 112, GOLD_FACE, glyph_upload("#ffffff"), 62)
    pill_button("GUI/Panel/button", 360, 120, PALE_FACE)
    pill_button("GUI/Panel/button_green", 360, 120, GREEN_FACE)


def name_field():
    w, h = 520, 96
    body = rrect(4, 4, w - 8, h - 8, 24, "#ffffff", INK, 6)
    body += rrect(12, 12, w - 24, 14, 7, "#1d1b2e", "none", 0, ' opacity="0.08"')
    # A pencil at the right end tells that the field takes typing.
    pencil = "M-30,22 L18,-26 L30,-14 L-18,34 L-34,38 Z"
    body += place(outlined(pencil, "#ffd23f", 7) + '<path d="M10,-18 L22,-6" stroke="#1d1b2e" stroke-width="6"/>\n'
                  + '<path d="M-34,38 L-30,22 L-18,34 Z" fill="#1d1b2e"/>\n', w - 52, h / 2, 58)
    write("GUI/Panel/name_field.svg", document(w, h, body))


def new_badge():
    size, c = 150, 75
    pts_out = []
    for i in range(28):
        r = 70 if i % 2 == 0 else 56
        pts_out.append(polar(c, c, r, i * 360 / 28 - 90))
    burst = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts_out) + " Z"
    body = f'<path d="{burst}" fill="url(#gold)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
    body += f'<circle cx="{c}" cy="{c}" r="44" fill="none" stroke="#fff6c4" stroke-width="5"/>\n'
    body += f'<path d="{arc_path(c, c, 36, 200, 290)}" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.8"/>\n'
    body += sparkle(128, 24, 14, "#ffffff", 4) + sparkle(22, 122, 10, "#ffffff", 3)
    write("GUI/Panel/new_badge.svg", document(size, size, body, linear("gold", [(0, "#fff3b0"), (0.5, "#ffd23f"), (1, "#f29a1d")])))


def tip_bulb():
    size = 88
    body = place(glyph_bulb(), 44, 46, 80)
    for a in (-150, -120, -60, -30):
        x0, y0 = polar(44, 40, 38, a)
        x1, y1 = polar(44, 40, 44, a)
        body += f'<path d="M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}" stroke="#f29a1d" stroke-width="4" stroke-linecap="round"/>\n'
    write("GUI/Panel/tip_bulb.svg", document(size, size, body))


# ---------------------------------------------------------------- level and cash display


def level_cash():
    panel("GUI/LevelCash/panel.svg", 760, 230, 40)
    defs = linear("fill", [(0, "#fff3b0"), (0.45, "#ffd23f"), (1, "#e99a1c")])
    bar_set("GUI/LevelCash", "gauge", 560, 44, defs, "url(#fill)", ticks=5, inset=6)
    w, h = 120, 60
    write("GUI/LevelCash/infinity.svg", document(w, h, place(glyph_infinity(), 60, 30, 100)))
    write("GUI/LevelCash/coin.svg", document(72, 72, place(glyph_coin(), 36, 35, 68)))
    write("GUI/LevelCash/xp_star.svg", document(72, 72, place(glyph_star(), 36, 35, 70)))
    # Particle of the climbing gauge: white, so the emitter's colour ramp tints it.
    body = f'<circle cx="24" cy="24" r="20" fill="url(#glow)"/>\n' + sparkle(24, 24, 18, "#ffffff")
    write("GUI/LevelCash/spark.svg", document(48, 48, body, radial("glow", [(0, "#ffffff", 0.9), (1, "#ffffff", 0)])))
    plate = rrect(3, 3, 144, 58, 29, INK_SOFT, INK, 5) + '<path d="M26,13 L124,13" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.22"/>\n'
    write("GUI/LevelCash/level_plate.svg", document(150, 66, plate))


# ---------------------------------------------------------------- notifications


def notices():
    w, h = 600, 124
    body = f'<path d="M4,{h} L4,36 Q4,4 36,4 L{w - 36},4 Q{w - 4},4 {w - 4},36 L{w - 4},{h}" fill="url(#face)" stroke="{INK}" stroke-width="7"/>\n'
    body += f'<path d="M40,16 L{w - 40},16" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>\n'
    body += f'<circle cx="70" cy="68" r="46" fill="#dde1ec" stroke="{INK}" stroke-width="5"/>\n'
    body += f'<circle cx="70" cy="68" r="36" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8"/>\n'
    write("Notifications/notice_plate.svg", document(w, h, body, linear("face", [(0, "#ffffff"), (1, "#e3e6ef")])))
    for name, glyph, face in (("note_icon", glyph_note(), GOLD_FACE), ("mission_icon", glyph_mission(), GREEN_FACE),
                              ("gamemode_icon", glyph_gamepad(), BLUE_FACE)):
        light, base, dark = face
        body = f'<circle cx="48" cy="50" r="42" fill="{dark}" stroke="{INK}" stroke-width="5"/>\n'
        body += f'<circle cx="48" cy="47" r="42" fill="url(#face)" stroke="{INK}" stroke-width="5"/>\n'
        body += place(glyph, 48, 47, 62)
        write(f"Notifications/{name}.svg", document(96, 96, body, linear("face", [(0, light), (0.5, base), (1, dark)])))


# ---------------------------------------------------------------- dialog


def dialog():
    # The line panel spans the screen's width and stands on its bottom edge.
    w, h = 1920, 300
    body = f'<path d="M4,{h} L4,48 Q4,12 40,12 L{w - 40},12 Q{w - 4},12 {w - 4},48 L{w - 4},{h} Z" fill="#1d1b2e" opacity="0.25" transform="translate(0,-6)"/>\n'
    body += f'<path d="M4,{h + 8} L4,52 Q4,16 40,16 L{w - 40},16 Q{w - 4},16 {w - 4},52 L{w - 4},{h + 8} Z" fill="url(#face)" stroke="{INK}" stroke-width="8"/>\n'
    body += f'<path d="M48,32 L{w - 48},32" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>\n'
    body += rrect(36, 56, w - 72, h - 80, 28, "none", "#c9cedc", 4, ' stroke-dasharray="2 14" stroke-linecap="round"')
    write("Dialog/line_panel.svg", document(w, h, body, linear("face", [(0, "#ffffff"), (0.6, "#f4f5fa"), (1, "#e3e6ef")])))
    # The speaker's name tab, standing on the panel's top edge.
    w, h = 440, 84
    body = rrect(4, 10, w - 8, h - 14, 30, "#1d1b2e", "#1d1b2e", 0, ' opacity="0.28"')
    body += rrect(4, 4, w - 8, h - 14, 30, "url(#plate)", INK, 6)
    body += f'<path d="M34,16 L{w - 34},16" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.35"/>\n'
    body += sparkle(30, 40, 10, "#ffd23f", 3) + sparkle(w - 30, 40, 10, "#ffd23f", 3)
    write("Dialog/name_plate.svg", document(w, h, body, linear("plate", [(0, "#4a4468"), (1, "#24213a")])))
    button_pair("Dialog/next_button", 120, GOLD_FACE, glyph_arrow(), 64)
    button_pair("Dialog/back_button", 120, PALE_FACE, glyph_arrow(left=True), 64)
    # The small marker that bobs at the end of a fully shown line.
    body = outlined("M8,10 L56,10 L32,40 Z", "#ffd23f", 6) + '<path d="M18,16 L34,16" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
    write("Dialog/tap_hint.svg", document(64, 48, body))


# ---------------------------------------------------------------- training


MOCK_MARGIN = 24


def glow_frame(x, y, w, h, r):
    """A gold halo and a dashed ring around a mock-up, so the eye finds the element being explained."""
    out = rrect(x, y, w, h, r, "none", "#ffd23f", 14, ' opacity="0.35" filter="url(#soft)"')
    out += rrect(x, y, w, h, r, "none", "#ffd23f", 5, ' stroke-dasharray="16 10" stroke-linecap="round"')
    return out


def training():
    m = MOCK_MARGIN
    soft = glow_filter("soft", 6)
    # Health bar: the heart overlaps the bar's left end as it does in the HUD.
    w, h = BAR_W + 40 + m * 2, 96 + m * 2
    body = glow_frame(m - 10, m + 10, w - 2 * m + 20, 96 - 20, 38)
    body += embed("HUD/health_bar_under.svg", m + 40, m + 20)
    body += embed("HUD/health_bar_progress.svg", m + 40, m + 20)
    body += embed("HUD/health_bar_over.svg", m + 40, m + 20)
    body += embed("HUD/health_heart.svg", m - 4, m)
    write("Training/hp_mockup.svg", document(w, h, body, soft))
    # Bonus box: the shield row above the magnet row, each with its stock badge.
    w, h = 150 + 90 + m * 2, 150 * 2 + 24 + m * 2
    body = glow_frame(m - 8, m - 8, w - 2 * m + 16, h - 2 * m + 16, 44)
    body += embed("HUD/shield_button.svg", m, m)
    body += embed("HUD/magnet_button.svg", m, m + 174)
    body += embed("HUD/quantity_badge.svg", m + 158, m + 50)
    body += embed("HUD/quantity_badge.svg", m + 158, m + 224)
    body += place(glyph_hand(), m + 120, m + 150, 80)
    write("Training/bonuses_mockup.svg", document(w, h, body, soft))
    # Pause button.
    w = h = 112 + m * 2
    body = f'<circle cx="{w / 2}" cy="{h / 2}" r="{56 + 10}" fill="none" stroke="#ffd23f" stroke-width="14" opacity="0.35" filter="url(#soft)"/>\n'
    body += f'<circle cx="{w / 2}" cy="{h / 2}" r="{56 + 10}" fill="none" stroke="#ffd23f" stroke-width="5" stroke-dasharray="16 10" stroke-linecap="round"/>\n'
    body += embed("HUD/pause_button.svg", m, m)
    write("Training/pause_mockup.svg", document(w, h, body, soft))
    # Hands: a tap with a ripple, and a drag with arrows either side.
    body = ""
    for r, o in ((46, 0.9), (66, 0.5)):
        body += f'<circle cx="90" cy="82" r="{r}" fill="none" stroke="#ffffff" stroke-width="6" opacity="{o}"/>\n'
    body += place(glyph_hand(), 90, 152, 150)
    write("Training/hand_tap.svg", document(180, 250, body))
    body = ""
    for sx in (-1, 1):
        arrow = "M0,-22 L34,0 L0,22 Z" if sx > 0 else "M0,-22 L-34,0 L0,22 Z"
        x = 150 + sx * 96
        body += f'<g transform="translate({x},70)">' + outlined(arrow, "#ffd23f", 7) + "</g>\n"
        body += f'<path d="M{150 + sx * 30},70 L{150 + sx * 86},70" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-dasharray="4 12"/>\n'
    body += place(glyph_hand(), 150, 140, 150)
    write("Training/hand_drag.svg", document(300, 240, body))


# ---------------------------------------------------------------- loading screen


def loading():
    # The fade overlay: black with the faintest lift in the middle, stretched to the view.
    body = '<rect width="96" height="54" fill="url(#dark)"/>\n'
    write("Loading/black_screen.svg", document(96, 54, body, radial("dark", [(0, "#0d0b18"), (1, "#000000")], 0.5, 0.5, 0.6)))
    # The loading picture: a pair of underpants racing along with speed lines; the rare one is charged.
    for name, item, tint in (("loading_underpants", "Items/Underpants/standard_1.svg", "#ffffff"),
                             ("loading_underpants_charged", "Items/Underpants/charged_1.svg", "#ffd23f")):
        w, h = 520, 340
        body = f'<ellipse cx="290" cy="170" rx="220" ry="120" fill="url(#halo)"/>\n'
        for y, x0, x1 in ((120, 20, 130), (170, 0, 110), (220, 30, 130)):
            body += f'<path d="M{x0},{y} L{x1},{y}" stroke="{tint}" stroke-width="10" stroke-linecap="round" opacity="0.55"/>\n'
        body += embed(item, 110, 20)
        if tint != "#ffffff":
            body += sparkle(460, 60, 20, "#fff6c4", 4) + sparkle(140, 280, 14, "#fff6c4", 3) + sparkle(470, 260, 12, "#fff6c4", 3)
        defs = radial("halo", [(0, tint, 0.22), (1, tint, 0)])
        write(f"Loading/{name}.svg", document(w, h, body, defs))


def main():
    health_bar()
    x2_ring()
    start_bar()
    countdown_badge()
    quantity_badge()
    hud_buttons()
    panel("GUI/Panel/panel.svg", 1000, 760, 56)
    panel_icons()
    name_field()
    new_badge()
    tip_bulb()
    level_cash()
    notices()
    dialog()
    training()
    loading()


if __name__ == "__main__":
    main()
