#!/usr/bin/env python3
"""Checks the Flatpak manifest without building it (that needs network access): its JSON, the shape of every
module and source, that every download is pinned (a tag, a commit or a checksum), that every local path it
names exists, and that its app id and command agree with the launcher entry and metainfo in packaging/."""
import json
import os
import re
import sys

SOURCE_TYPES = {"git", "archive", "file", "dir", "patch", "shell"}
BUILD_SYSTEMS = {"autotools", "cmake", "cmake-ninja", "meson", "simple", "qmake"}


def problems(manifest_path):
    here = os.path.dirname(os.path.abspath(manifest_path))
    packaging = os.path.dirname(here)
    with open(manifest_path, encoding="utf-8") as f:
        manifest = json.load(f)
    for key in ("app-id", "runtime", "runtime-version", "sdk", "command", "finish-args", "modules"):
        if key not in manifest:
            yield f"no '{key}'"
    app_id = manifest.get("app-id", "")
    for suffix in (".desktop", ".metainfo.xml"):
        if not os.path.isfile(os.path.join(packaging, app_id + suffix)):
            yield f"app-id {app_id!r}: packaging/{app_id}{suffix} does not exist"
    desktop = os.path.join(packaging, app_id + ".desktop")
    if os.path.isfile(desktop):
        with open(desktop, encoding="utf-8") as f:
            exec_line = re.search(r"^Exec=(\S+)", f.read(), re.M)
        if not exec_line or exec_line.group(1) != manifest.get("command"):
            yield f"command {manifest.get('command')!r} is not the launcher entry's Exec"
    names = set()
    for module in manifest.get("modules", []):
        name = module.get("name", "")
        if not name or name in names:
            yield f"a module without a name of its own: {name!r}"
        names.add(name)
        if module.get("buildsystem") not in BUILD_SYSTEMS:
            yield f"{name}: unknown buildsystem {module.get('buildsystem')!r}"
        if module.get("buildsystem") == "simple" and not module.get("build-commands"):
            yield f"{name}: a simple module needs build-commands"
        if not module.get("sources"):
            yield f"{name}: no sources"
        for source in module.get("sources", []):
            yield from source_problems(name, source, here)


def source_problems(module, source, here):
    kind = source.get("type")
    if kind not in SOURCE_TYPES:
        yield f"{module}: unknown source type {kind!r}"
        return
    if kind == "git":
        if not re.match(r"https://", source.get("url", "")):
            yield f"{module}: git source without an https url"
        commit = source.get("commit", "")
        if not source.get("tag") and not re.fullmatch(r"[0-9a-f]{7,40}", commit):
            yield f"{module}: git source pinned by neither a tag nor a commit"
    elif kind in ("archive", "file") and "url" in source:
        if not re.match(r"https?://", source["url"]):
            yield f"{module}: download without an http(s) url"
        if not re.fullmatch(r"[0-9a-f]{64}", source.get("sha256", "")):
            yield f"{module}: download without a sha256"
    elif kind in ("dir", "file", "patch"):
        path = source.get("path", "")
        if not path or not os.path.exists(os.path.join(here, path)):
            yield f"{module}: {path!r} does not exist beside the manifest"
    elif kind == "shell" and not source.get("commands"):
        yield f"{module}: a shell source without commands"


def main(argv):
    if len(argv) != 2:
        print("usage: check_manifest.py MANIFEST.json", file=sys.stderr)
        return 2
    try:
        found = list(problems(argv[1]))
    except (OSError, json.JSONDecodeError) as e:
        found = [str(e)]
    for problem in found:
        print(f"{argv[1]}: {problem}", file=sys.stderr)
    if not found:
        print(f"{argv[1]}: fine")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
