#!/usr/bin/env python3
"""Writes the SVG sources of the hero pictures, their under-pictures, the
portraits and the familiars into a folder of the build tree.

The art build runs it (tools/art/CMakeLists.txt): the heroes are drawn over
their figure guides, so the figure_guides program runs first:

    figure_guides <guides>
    tools/art/generate_heroes.py <guides> --out <folder>

A file whose text is unchanged is left alone, so that only the pictures of a
hero whose guide or drawing changed are rendered again.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_familiars as fam  # noqa: E402
import art_heroes as H  # noqa: E402


def write(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("guides", help="the folder the figure_guides program wrote")
    parser.add_argument("--out", required=True, help="the folder the SVG sources go to")
    args = parser.parse_args()
    for hero in H.HEROES:
        with open(os.path.join(args.guides, hero + ".svg"), encoding="utf-8") as f:
            guide = H.Guide(f.read())
        write(args.out, "heroes/%s.svg" % hero, H.hero_svg(hero, guide))
        write(args.out, "heroes/under_%s.svg" % hero, H.hero_svg(hero, guide, under=True))
        if hero in H.HERO_NUMBERS:
            write(args.out, "portraits/%s.svg" % hero, H.portrait_svg(hero, guide))
        write(args.out, "heroes/familiar_%s.svg" % hero, fam.familiar_svg(hero))


if __name__ == "__main__":
    main()
