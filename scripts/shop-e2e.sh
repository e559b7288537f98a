#!/usr/bin/env bash
# Earn cash in runs, buy and equip a skin in the shop, start a run that wears it, and check the purchase survives
# a restart. Usage: scripts/shop-e2e.sh [build folder] (default build/default). Leaves its files in a temporary
# folder and prints where.
set -euo pipefail
build=${1:-build/default}
game="$build/quorvel"
work=$(mktemp -d /tmp/quorvel-shop-e2e-XXXXXX)
data="$work/data"
field() { python3 -c "import json,sys; r=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))" "$@"; }

# 1. Runs until the cash buys the jester skin (1500).
seed=1
cash=0
while [ "$cash" -lt 1500 ] && [ "$seed" -le 8 ]; do
    "$game" --headless --seed "$seed" --scene "Scenes&Scripts/Main" --mode STORY --autoplay --frames 30000 \
        --data-dir "$data" --report "$work/run$seed.json" >/dev/null
    cash=$(field "$work/run$seed.json" "r['G']['CASH']")
    echo "run with seed $seed: cash $cash"
    seed=$((seed + 1))
done
[ "$cash" -ge 1500 ] || { echo "FAIL: the runs earned only $cash"; exit 1; }

# The first menu of a save asks for a language and a graphics level; this player has answered already.
"$build/quorvel-save" decode "$data/quorvel_saves.json" |
    python3 -c "import json,sys; d=json.load(sys.stdin); d.update(WAS_LANGUAGE_SELECTED=True, WAS_GRAPHICS_SET=True, LANGUAGE='en'); print(json.dumps(d))" |
    "$build/quorvel-save" encode "$data/quorvel_saves.json"

# 2. The menu: up to the shop, the jester's row, buy, equip, back to the menu.
cat > "$work/shop.in" <<'SCRIPT'
# the shop lies below the main menu
60 press ShopButton
# the list's third row is the jester (Standard_Velantro, Velantra, Joker, ...)
140 tap 210 750
170 press BuyButton
200 press BuyButton
230 press BackButton
SCRIPT
"$game" --headless --seed 1 --frames 320 --input "$work/shop.in" --data-dir "$data" --lang en \
    --screenshot "$work/shop.png" --screenshot-frame 215 --report "$work/shop.json" >/dev/null
field "$work/shop.json" "[m['name'] + ' ' + m.get('detail', '') for m in r['milestones'] if m['name'] in ('purchase', 'equip')]"
[ "$(field "$work/shop.json" "r['G']['CHOOSEN_SKIN']")" = "Joker" ] || { echo "FAIL: the jester is not worn"; exit 1; }
[ "$(field "$work/shop.json" "r['G']['CASH']")" -eq $((cash - 1500)) ] || { echo "FAIL: the price was not paid once"; exit 1; }

# 3. A new start of the game (the save is read again) runs with the jester.
"$game" --headless --seed 2 --scene "Scenes&Scripts/Main" --mode STORY --autoplay --frames 320 --data-dir "$data" \
    --screenshot "$work/run_wears.png" --screenshot-frame 300 --report "$work/next_run.json" >/dev/null
skin=$(field "$work/next_run.json" "r['G']['CHOOSEN_SKIN']")
bought=$(field "$work/next_run.json" "r['G']['PLAYER_SKINS_DICT']['Joker']['Is_Bought']")
echo "next run: skin $skin, jester bought $bought"
[ "$skin" = "Joker" ] && [ "$bought" = "True" ] || { echo "FAIL"; exit 1; }
echo "PASS ($work)"
