#!/usr/bin/env python3
"""Writes the SVG sources of the hero pictures, portraits and familiars into
assets/src/heroes/ and assets/src/portraits/.

The heroes are drawn over their figure guides, so the guides come first:

    build/ci/tools/figure_guides/figure_guides /tmp/guides
    tools/art/generate_heroes.py /tmp/guides

Review the renders (the velkor_art_contact_sheets target) and commit the SVG
files it changed. The manifest rows that name these sources are in
tools/art/manifest.txt.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_familiars as fam  # noqa: E402
import art_heroes as H  # noqa: E402
from generate_sources import ROOT, write  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("guides", help="the folder the figure_guides program wrote")
    args = parser.parse_args()
    for hero in H.HEROES:
        with open(os.path.join(args.guides, hero + ".svg"), encoding="utf-8") as f:
            guide = H.Guide(f.read())
        write("heroes/%s.svg" % hero, H.hero_svg(hero, guide))
        if hero in H.HERO_NUMBERS:
            write("portraits/%s.svg" % hero, H.portrait_svg(hero, guide))
        write("heroes/familiar_%s.svg" % hero, fam.familiar_svg(hero))
    print("heroes: %d pictures written under %s" % (len(H.HEROES), ROOT))


if __name__ == "__main__":
    main()
