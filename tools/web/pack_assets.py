#!/usr/bin/env python3
"""Makes the web page's assets from the desktop build's asset folder.

The page downloads what a phone shows, not what a 4K screen would: the pictures at the size they are drawn on
a 1920 x 1080 screen (no double-resolution set), reduced to a palette where the eye cannot tell, and the music
at a web bit rate. The result is split in two: `first/` holds what the first screen needs (the page preloads it
before the game starts) with `late-files.txt` naming the rest; `late.bin` with its index `late.json` holds the
rest, which the page fetches while the player is in the menu with `late-assets.js` (copied beside them).

    tools/web/pack_assets.py --assets build/assets --out build/web-assets

Each converted file is remade only when its source changed. `sizes.json` in the output folder gives each
part's bytes as stored and as a web server sends them (gzip and brotli).
"""

import argparse
import concurrent.futures
import fnmatch
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FIRST_SCREEN_LIST = ROOT / "assets" / "web" / "first-screen.txt"
LATE_LOADER = Path(__file__).resolve().parent / "late-assets.js"
LATE_LIST_NAME = "late-files.txt"
# Vorbis quality 0 is about 64 kbit/s for our stereo music: clean on a phone's speaker and headphones.
MUSIC_QUALITY = "0"
# pngquant keeps a picture only when the palette version scores at least the lower bound; else the original.
PNG_QUALITY = "70-95"


def read_patterns(path):
    patterns = []
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            patterns.append(line)
    return patterns


def matches(rel, pattern):
    """True when the path below the asset folder is taken by one first-screen pattern."""
    if pattern.endswith("/"):
        return rel.startswith(pattern)
    parts, wanted = rel.split("/"), pattern.split("/")
    return len(parts) == len(wanted) and all(fnmatch.fnmatchcase(p, w) for p, w in zip(parts, wanted))


def goes_first(rel, patterns):
    """Only pictures and music can wait; everything else is small and needed from the start."""
    if not (rel.endswith(".png") or rel.endswith(".ogg")):
        return True
    return any(matches(rel, p) for p in patterns)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def convert_png(src, dst):
    subprocess.run(["pngquant", "--quality", PNG_QUALITY, "--speed", "3", "--strip", "--skip-if-larger",
                    "--force", "--output", str(dst), str(src)], check=False, capture_output=True)
    # Exit 98 (no smaller) and 99 (quality below the bound) leave no output: the original is kept.
    if not dst.exists():
        shutil.copyfile(src, dst)


def convert_ogg(src, dst):
    subprocess.run(["sox", "-q", str(src), "--comment", "", "-C", MUSIC_QUALITY, str(dst)], check=True)


def convert(src, dst):
    dst.parent.mkdir(parents=True, exist_ok=True)
    # The tools choose the format by the extension, so the half-written file keeps it.
    tmp = dst.with_name(dst.stem + ".part" + dst.suffix)
    tmp.unlink(missing_ok=True)
    if src.suffix == ".png":
        convert_png(src, tmp)
    elif src.suffix == ".ogg":
        convert_ogg(src, tmp)
    else:
        shutil.copyfile(src, tmp)
    os.replace(tmp, dst)


def up_to_date(src, dst):
    return dst.exists() and dst.stat().st_mtime_ns >= src.stat().st_mtime_ns


def collect(assets):
    files = []
    for path in sorted(assets.rglob("*")):
        if not path.is_file():
            continue
        rel = path.relative_to(assets).as_posix()
        # The web page draws at most one picture pixel per screen pixel of a 1080-high frame.
        if rel.endswith("@2x.png"):
            continue
        files.append(rel)
    return files


def compressed_sizes(data):
    """A part's bytes as stored and as a server compressing on the fly sends them (its usual levels)."""
    brotli = subprocess.run(["brotli", "-c", "-q", "6"], input=data, capture_output=True, check=True).stdout
    return {"bytes": len(data), "gzip": len(gzip.compress(data, 6)), "brotli": len(brotli)}


def write_late_package(out, work, late):
    index, offset = [], 0
    tmp = out / "late.bin.part"
    with open(tmp, "wb") as pack:
        for rel in late:
            data = (work / rel).read_bytes()
            pack.write(data)
            index.append({"path": rel, "offset": offset, "size": len(data)})
            offset += len(data)
    os.replace(tmp, out / "late.bin")
    (out / "late.json").write_text(json.dumps({"size": offset, "files": index}, indent=1) + "\n")


def write_late_list(first, work, late):
    lines = []
    for rel in late:
        if rel.endswith(".png"):
            w, h = png_size(work / rel)
            lines.append(f"{rel} {w} {h}")
        else:
            lines.append(rel)
    (first / LATE_LIST_NAME).write_text("\n".join(lines) + ("\n" if lines else ""))


def fill_first(first, work, files):
    if first.exists():
        shutil.rmtree(first)
    for rel in files:
        dst = first / rel
        dst.parent.mkdir(parents=True, exist_ok=True)
        os.link(work / rel, dst)


def part_digest(root, rels):
    digest = hashlib.sha256()
    for rel in rels:
        digest.update(rel.encode() + b"\0" + (root / rel).read_bytes())
    return digest.hexdigest()


def part_sizes(root, rels, known):
    # Each part travels as one file, so it is measured as one; an unchanged part keeps its figures, since
    # compressing it again is most of a repeated packing's time.
    digest = part_digest(root, rels)
    if known.get("sha256") == digest:
        return known
    return {"files": len(rels), "sha256": digest,
            **compressed_sizes(b"".join((root / rel).read_bytes() for rel in rels))}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, required=True, help="the desktop build's asset folder")
    parser.add_argument("--out", type=Path, required=True, help="the folder the web assets are written to")
    parser.add_argument("--first-screen", type=Path, default=FIRST_SCREEN_LIST,
                        help="the patterns of what the first screen needs")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    for tool in ("pngquant", "sox", "brotli"):
        if not shutil.which(tool):
            sys.exit(f"pack_assets: {tool} is missing (Debian: pngquant, sox with libsox-fmt-base, brotli)")
    if not (args.assets / "i18n").is_dir():
        sys.exit(f"pack_assets: {args.assets} is not a built asset folder (build the desktop game first)")

    patterns = read_patterns(args.first_screen)
    files = collect(args.assets)
    work = args.out / "work"
    todo = [rel for rel in files if not up_to_date(args.assets / rel, work / rel)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for future in [pool.submit(convert, args.assets / rel, work / rel) for rel in todo]:
            future.result()

    first = [rel for rel in files if goes_first(rel, patterns)]
    late = [rel for rel in files if not goes_first(rel, patterns)]
    fill_first(args.out / "first", work, first)
    write_late_list(args.out / "first", work, late)
    sizes_file = args.out / "sizes.json"
    known = json.loads(sizes_file.read_text()) if sizes_file.exists() else {}
    sizes = {"first": part_sizes(args.out / "first", first + [LATE_LIST_NAME], known.get("first", {})),
             "late": part_sizes(work, late, known.get("late", {})),
             "desktop": {"bytes": sum(p.stat().st_size
                                      for p in args.assets.rglob("*") if p.is_file())}}
    # The files the web build depends on are written only when they change, so an unchanged packing
    # links and copies nothing again (the build relinks the game when sizes.json changes).
    if sizes["late"] != known.get("late") or not (args.out / "late.bin").exists():
        write_late_package(args.out, work, late)
    if not (args.out / LATE_LOADER.name).exists() or \
            (args.out / LATE_LOADER.name).read_bytes() != LATE_LOADER.read_bytes():
        shutil.copyfile(LATE_LOADER, args.out / LATE_LOADER.name)
    if sizes != known:
        sizes_file.write_text(json.dumps(sizes, indent=1) + "\n")
    mb = 1e6
    print(f"web assets: first {sizes['first']['brotli'] / mb:.2f} MB brotli ({sizes['first']['files']} files), "
          f"late {sizes['late']['brotli'] / mb:.2f} MB brotli ({sizes['late']['files']} files), "
          f"desktop {sizes['desktop']['bytes'] / mb:.2f} MB")


if __name__ == "__main__":
    main()
