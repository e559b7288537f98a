#!/usr/bin/env python3
"""Frame times of the menu and of a run at 1280x720: the web page in headless Chromium with its software WebGL
(the page measures itself, tests/web/run.mjs --bench) beside the desktop build in a window under Xvfb (the
time of each presented frame, taken by a preloaded shim). Prints one table of p50 and p95 over 600 frames.

    bench/frame_times/measure.py [--web build/web] [--desktop build/default]

A returning player's save (the first launch answered, the training seen) is used on both sides.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HERE = os.path.dirname(os.path.abspath(__file__))
WARM_UP = 600
MEASURED = 600
RETURNING_SAVE = '{"WAS_TRAINING_SHOWED": true, "WAS_LANGUAGE_SELECTED": true, "WAS_GRAPHICS_SET": true, "LANGUAGE": "en"}'
SCENES = {
    "menu": [],
    "run": ["--scene", "Scenes&Scripts/Main", "--mode", "STORY", "--seed", "7", "--autoplay", "--invulnerable"],
}


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(p / 100 * len(ordered)))]


def build_shim(work):
    shim = os.path.join(work, "present_clock.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim, os.path.join(HERE, "present_clock.c"), "-ldl"],
                   check=True)
    return shim


def returning_data_dir(desktop, work, name):
    data = os.path.join(work, "data-" + name)
    os.makedirs(data)
    subprocess.run([os.path.join(desktop, "quorvel-save"), "encode", os.path.join(data, "quorvel_saves.json")],
                   input=RETURNING_SAVE, text=True, check=True, stdout=subprocess.DEVNULL)
    return data


def desktop_frames(desktop, work, shim, name, args):
    log = os.path.join(work, name + ".present")
    env = dict(os.environ, LD_PRELOAD=shim, QUORVEL_PRESENT_LOG=log, SDL_AUDIODRIVER="dummy")
    command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", os.path.join(desktop, "quorvel"),
               "--window", "1280x720", "--frames", str(WARM_UP + MEASURED + 1),
               "--data-dir", returning_data_dir(desktop, work, name)] + args
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(log) as f:
        stamps = [int(line) for line in f if line.strip()]
    stamps = stamps[-(MEASURED + 1):]
    gaps = [(b - a) / 1e6 for a, b in zip(stamps, stamps[1:])]
    return {"frames": len(gaps), "interval": {"p50": percentile(gaps, 50), "p95": percentile(gaps, 95)}}


def page_frames(web, desktop, work):
    out = os.path.join(work, "web")
    subprocess.run([os.path.join(ROOT, "tests", "web", "run.sh"), "--bench", "--web", web, "--desktop", desktop,
                    "--out", out], check=True, stdout=sys.stderr)
    with open(os.path.join(out, "frame-times.json")) as f:
        return json.load(f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "default"))
    args = parser.parse_args()
    for tool in ("xvfb-run", "cc"):
        if not shutil.which(tool):
            sys.exit(f"measure.py: {tool} is missing (Debian: xvfb, build-essential)")
    with tempfile.TemporaryDirectory(prefix="quorvel-frame-times-") as work:
        shim = build_shim(work)
        desktop = {name: desktop_frames(args.desktop, work, shim, name, a) for name, a in SCENES.items()}
        page = page_frames(args.web, args.desktop, work)
    print("| 1280x720, 600 frames | page p50 | page p95 | desktop p50 | desktop p95 |")
    print("|---|---|---|---|---|")
    for name in SCENES:
        p, d = page[name]["interval"], desktop[name]["interval"]
        print(f"| {name} | {p['p50']:.1f} ms | {p['p95']:.1f} ms | {d['p50']:.1f} ms | {d['p95']:.1f} ms |")
    print(json.dumps({"page": page, "desktop": desktop}), file=sys.stderr)


if __name__ == "__main__":
    main()
