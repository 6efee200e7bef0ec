#!/usr/bin/env python3
"""Checks that every project include goes down the layer table.

Each folder below may include only its own headers and those of the layers it
names. The table is the one docs/ARCHITECTURE.md shows; change both together.
Usage: check_layers.py <source root>   (exit 1 and one line per breach)
"""
import os
import re
import sys

# folder -> folders it may include (besides itself)
LAYERS = {
    "platform": [],
    "engine/core": ["platform"],
    "engine/base": ["engine/core", "platform"],
    "engine/data": ["engine/core", "engine/base"],
    "engine/world": ["engine/core", "engine/base", "engine/data"],
    "engine/graphics": ["engine/core", "engine/base", "engine/data", "platform"],
    "engine/resources": ["engine/core", "engine/base", "engine/data", "engine/graphics", "engine/world",
                         "engine/resources/skeleton/kit"],
    # The skeleton kit stands alone (the standard library and json-c only),
    # so that another kit can replace it behind its one header.
    "engine/resources/skeleton/kit": [],
    "engine/audio": ["engine/core", "engine/base", "engine/data", "platform"],
    "engine/objects": ["engine/core"],
    "engine/services": ["engine/core", "engine/base", "engine/data", "platform"],
    "engine/vm": ["engine/core", "engine/base", "engine/data", "engine/world", "engine/objects"],
    "engine/runner": ["engine/core", "engine/base", "engine/data", "engine/world", "engine/graphics",
                      "engine/resources", "engine/audio", "engine/objects", "engine/services", "engine/vm",
                      "platform"],
    "game": ["engine"],
    "samples": ["engine", "game"],
    "app": ["engine", "game", "samples"],
    "tools": ["engine", "game"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    best = None
    for name in LAYERS:
        if (path == name or path.startswith(name + "/")) and (best is None or len(name) > len(best)):
            best = name
    return best


def allowed(src, target_path):
    if folder_of(target_path) == src:
        return True
    return any(target_path == a or target_path.startswith(a + "/") for a in LAYERS[src])


def main(root):
    breaches = []
    for top in ("platform", "engine", "game", "samples", "app", "tools"):
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if not f.endswith((".h", ".hpp", ".cpp", ".cc", ".c")):
                    continue
                full = os.path.join(dirpath, f)
                rel = os.path.relpath(full, root)
                src = folder_of(rel)
                if src is None:
                    breaches.append(f"{rel}: folder missing from the layer table")
                    continue
                with open(full, errors="replace") as fh:
                    for n, line in enumerate(fh, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        if folder_of(target) is None or allowed(src, target):
                            continue  # a header of the same folder or of the build tree
                        breaches.append(f"{rel}:{n}: {src} may not include {target}")
    for b in breaches:
        print(b)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
