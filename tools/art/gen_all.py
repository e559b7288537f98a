"""Regenerates every picture made by the art generators (run by hand; the output is committed)."""

import gen_cinematic
import gen_figure
import gen_icons
import gen_items
import gen_space
import gen_underpants
import gen_wear

for module in (gen_underpants, gen_items, gen_space, gen_cinematic, gen_figure, gen_wear, gen_icons):
    module.main()
