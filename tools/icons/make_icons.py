#!/usr/bin/env python3
"""Draws the project's images and writes them as PNG files where the build takes them from:
    python3 tools/icons/make_icons.py
the platform's own images into platform/resources/, the plug-in's ribbon buttons into
plugin/lorvane_data/. Run it after changing a drawing; the output is deterministic, so unchanged
drawings give unchanged files. Standard library only."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import platform_icons  # noqa: E402
import ribbon_icons  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SETS = (("platform/resources", platform_icons), ("plugin/lorvane_data", ribbon_icons))


def main():
    for folder, module in SETS:
        out = os.path.join(ROOT, folder)
        os.makedirs(out, exist_ok=True)
        for name, data in module.images().items():
            with open(os.path.join(out, name + ".png"), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
