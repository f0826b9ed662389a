#!/usr/bin/env python3
"""Fails when a source file includes a folder above its own layer.

The layer order and the lower layers' rules are below; the upward includes that the design needs
are read from the table "Upward includes" of ARCHITECTURE.md (the rows after the
"layer-exceptions" marker), so the list there is the only list.
"""
import fnmatch
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# What each lower layer may include.
FIXED = {
    "engine": {"engine"},
    "klondike": {"klondike"},
    "framework": {"engine", "framework"},
    "native": {"engine", "framework", "native"},
}
# The upper group, lowest first: each may include the fixed layers and the group below it.
GROUP = ["app", "table", "shop", "screens", "meta", "ads", "online"]
BASE_OF_GROUP = {"engine", "klondike", "framework", "native"}
SOURCE_FOLDERS = set(FIXED) | set(GROUP)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def allowed_folders(folder):
    if folder in FIXED:
        return FIXED[folder]
    rank = GROUP.index(folder)
    return BASE_OF_GROUP | set(GROUP[: rank + 1])


def read_exceptions():
    text = (ROOT / "ARCHITECTURE.md").read_text(encoding="utf-8")
    marker = text.find("layer-exceptions")
    if marker < 0:
        sys.exit("check_layers: ARCHITECTURE.md has no layer-exceptions table")
    rows = []
    for line in text[marker:].splitlines()[1:]:
        line = line.strip()
        if not line.startswith("|"):
            if rows:
                break
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        if len(cells) < 3 or cells[0] in ("file", "") or set(cells[0]) <= set("-: "):
            continue
        files = [f.strip().strip("`") for f in cells[0].split(",")]
        folders = set(cells[1].split())
        rows.append((files, folders))
    return rows


def tracked_sources():
    out = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                         cwd=ROOT, capture_output=True, text=True, check=True).stdout
    for name in out.splitlines():
        if name.endswith((".h", ".hpp", ".cpp", ".cc")) and name.split("/")[0] in SOURCE_FOLDERS:
            yield name


def main():
    exceptions = read_exceptions()
    problems = []
    for name in tracked_sources():
        path = ROOT / name
        if not path.exists():
            continue
        folder = name.split("/")[0]
        allowed = allowed_folders(folder)
        extra = set()
        for files, folders in exceptions:
            if any(fnmatch.fnmatch(name, pattern) for pattern in files):
                extra |= folders
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            if kind == "<":
                # The rules model is the standard library alone.
                if folder == "klondike" and ("/" in target or "." in target):
                    problems.append(f"{name}:{number}: klondike/ includes <{target}> (standard library only)")
                continue
            top = target.split("/")[0] if "/" in target else folder
            if top not in SOURCE_FOLDERS or top in allowed or top in extra:
                continue
            problems.append(f"{name}:{number}: {folder}/ includes {target} (above its layer)")
    if problems:
        print("Includes across the layer order (see ARCHITECTURE.md, Layers):")
        print("\n".join(problems))
        return 1
    print("layer check: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
