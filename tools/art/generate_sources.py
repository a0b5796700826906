#!/usr/bin/env python3
"""Writes the SVG sources of the game's pictures into assets/src/.

The committed SVG files are the sources the build renders (tools/art/manifest.txt);
this script is how most of them were made, from the parameter tables below and
the shapes of art_motifs.py, art_style.py and art_scenes.py. Run it after
changing a table, review the renders (the velkor_art_contact_sheets target) and
commit the SVG files it changed.

    tools/art/generate_sources.py [--only FOLDER]
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_scenes as scenes  # noqa: E402
import art_style as S  # noqa: E402
import art_ui as ui  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "src"))

# School crests: (motif) in school order; numbered files start at 1.
SCHOOL_MOTIFS = ["flame", "snowflake", "drop", "shadow_eye", "sun", "bolt", "skull", "heart", "compass_star", "swords"]

# Seals: id -> (motif, enamel).
SEALS = {
    "fracture": ("cracked_stone", "#7a3a2a"),
    "eclipse": ("eclipse", "#3b2a6e"),
    "banish": ("portal", "#2a3f78"),
    "bastion": ("tower", "#3c536c"),
    "freedom": ("broken_chain", "#2f6f63"),
    "antidote": ("flask", "#3f6a2c"),
    "echo": ("waves", "#245a7a"),
    "thorns": ("thorn_ring", "#5a2a3e"),
    "breath": ("wind", "#2a6a72"),
}

# Kit medallions: id -> (motif, enamel).
MEDALLIONS = {
    "book": ("book", "#23405a"),
    "duel": ("swords", "#5a2430"),
    "squad": ("three_shields", "#1f4a58"),
    "stars": ("three_stars", "#2b2a63"),
    "season": ("laurel", "#3a2f5e"),
    "clan": ("banner", "#4a2a24"),
    "settings": ("cog", "#2a3a52"),
}

# Marks: id -> (motif, enamel).
MARKS = {
    "heal": ("cross", "#1f7a5a"),
    "shield": ("shield", "#2a5a8a"),
    "poison": ("drop", "#4f7a1f"),
    "control": ("spiral", "#5a3a8a"),
    "aid": ("heart_plus", "#1f6a72"),
    "intent": ("gem", "#7a4a1a"),
}

# Relic pictures by number: (motif, colour).
RELICS = {
    1: ("coin", "#efc579"),
    2: ("crown", "#f0b45c"),
    3: ("prism", "#89ceff"),
    4: ("chalice", "#f05b79"),
    5: ("crescent", "#c2aaff"),
    6: ("hourglass", "#79d9ff"),
    7: ("mask", "#aebdd1"),
    8: ("bell", "#ff9a52"),
    9: ("crystals", "#8fe3ff"),
    10: ("spool", "#c9a6ff"),
    11: ("feather", "#b48cff"),
    12: ("sundial", "#ffd27a"),
    13: ("lotus", "#ff6f8e"),
    14: ("shard", "#ff8a4a"),
    15: ("flask", "#9fe6ff"),
    16: ("tuning_fork", "#9fd8ff"),
    17: ("clover", "#74e08a"),
    18: ("two_books", "#c99a5c"),
    19: ("boot", "#b9835a"),
}

# Grand-spell motifs: key -> (motif, colour).
GRAND = {
    "aegis": ("shield", "#ffe2a1"), "arrow": ("arrow", "#aee87a"), "blood": ("drop", "#f05b79"),
    "bolt": ("bolt", "#65c9ff"), "cage": ("cage", "#c2aaff"), "clock": ("clock", "#ffd98a"),
    "cobra": ("cobra", "#98d84f"), "comet": ("comet", "#89ceff"), "cracks": ("cracks", "#ff9a52"),
    "dragon": ("dragon", "#ff7346"), "eclipse": ("eclipse", "#ad86ff"), "geyser": ("geyser", "#79d9ff"),
    "glacier": ("glacier", "#c5f4ff"), "leaves": ("leaves", "#74e08a"), "meteor": ("meteor", "#ff8a4a"),
    "phoenix": ("phoenix", "#ffb347"), "pillar": ("pillar", "#fff1d2"), "raven": ("raven", "#9b7bd8"),
    "skull": ("skull", "#62d6ac"), "slash": ("slash", "#ff8291"), "solar": ("sun", "#ffd27a"),
    "star": ("dawn_star", "#fff1d2"), "void": ("void", "#8a5cff"), "wolf": ("wolf", "#aebdd1"),
}

# Awakening pictures: key -> (motif, colour).
AWAKENING = {
    "blade": ("sword", "#aebdd1"), "blood": ("heart", "#f05b79"), "fire": ("flame", "#ff7346"),
    "ice": ("snowflake", "#79d9ff"), "meteor": ("meteor", "#ff8a4a"), "poison": ("drop", "#98d84f"),
    "shadow": ("shadow_eye", "#ad86ff"), "shield": ("shield", "#ffe2a1"), "storm": ("storm", "#65c9ff"),
    "velkor": ("compass_star", "#e17bff"), "spirit": ("skull", "#62d6ac"), "heal": ("cross", "#63e4ca"),
}

# Accents the arena lays over a fighter (a critical hit, a hero's fall, the
# winner's crown): bursts on transparency, like the grand-spell motifs.
ACCENTS = {"critical": ("burst", "#ff8291"), "shock": ("ring_bolt", "#89ceff"), "triumph": ("crown", "#efc579")}

# League crests in tier order (Медь … Звёздная): the league's metal as the
# enamel, an emblem that grows grander with the tier, a richer rim from gold on.
LEAGUE_CRESTS = [("coin", "#c07a4a", "circle"), ("shield", "#b98b5c", "circle"), ("swords", "#c9d3dd", "circle"),
                 ("crown", "#efc579", "scallop"), ("laurel", "#8fe3d6", "scallop"), ("gem", "#89ceff", "octagon"),
                 ("compass_star", "#c2aaff", "octagon")]

# Invocation cards in school order: the school's emblem in a scene of its own.
# fire_anvil, ice_comet, poison_leech, shadow_hunt, light_halo, storm_rod, necro_chorus, blood_vow, velkor_fold, tactics_trap
INVOCATION_MOTIFS = ["anvil", "comet", "leech", "wolf", "halo", "rod", "chorus", "vow", "portal", "trap"]


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def emblems():
    for n, (school, main, light) in enumerate(S.SCHOOLS, start=1):
        write(f"icons/school_{n}.svg", S.medallion(512, SCHOOL_MOTIFS[n - 1], S.darken(main, 0.35),
                                                   motif_fill="url(#mgold)", motif_line=S.darken(main, 0.6),
                                                   shape="scallop", motif_scale=0.58))
    for key, (shape, enamel) in SEALS.items():
        write(f"forge/{key}.svg", S.medallion(256, shape, enamel, shape="octagon", motif_scale=0.54))
    for key, (shape, enamel) in MEDALLIONS.items():
        write(f"forge/{key}.svg", S.medallion(256, shape, enamel, motif_scale=0.56))
    for key, (shape, enamel) in MARKS.items():
        write(f"marks/{key}.svg", S.medallion(192, shape, enamel, motif_fill=S.GOLD_2, motif_line=S.darken(enamel, 0.5),
                                              motif_scale=0.54))
    for tier, (shape, metal, outline) in enumerate(LEAGUE_CRESTS):
        write(f"leagues/{tier}.svg", S.medallion(256, shape, S.darken(metal, 0.3), motif_fill="url(#mgold)",
                                                 motif_line=S.darken(metal, 0.65), shape=outline, motif_scale=0.58))
    write("observatory/moon.svg", S.medallion(256, "crescent", "#1e2f5a", motif_fill="url(#mgold)", motif_scale=0.6))
    write("observatory/star.svg", S.medallion(256, "compass_star", "#2b2a63", motif_scale=0.62))
    write("observatory/orbit.svg", S.medallion(256, "planet", "#263e6e", motif_scale=0.64))


def relics():
    for n, (shape, color) in RELICS.items():
        name = f"relics/treasure_{n}.svg" if n >= 18 else f"relics/relic_{n}.svg"
        write(name, S.relic(256, shape, color))


def spells():
    for key, (shape, color) in GRAND.items():
        write(f"grand/{key}.svg", S.spell(512, shape, color))
    for i, (key, (shape, color)) in enumerate(AWAKENING.items()):
        write(f"awakening/{key}.svg", S.vignette(512, shape, color, seed=700 + i))
    for key, (shape, color) in ACCENTS.items():
        write(f"awakening/{key}.svg", S.spell(512, shape, color))
    for n, (school, main, light) in enumerate(S.SCHOOLS):
        write(f"schools/invocation_{n}.svg", S.vignette(512, INVOCATION_MOTIFS[n], main, seed=900 + n, motif_scale=0.66))


FOLDERS = {
    "emblems": emblems,
    "relics": relics,
    "spells": spells,
    "ui": lambda: ui.write_all(write),
    "scenes": lambda: scenes.write_all(write),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--only", choices=sorted(FOLDERS), help="write one group of sources")
    args = parser.parse_args()
    for name, make in FOLDERS.items():
        if args.only in (None, name):
            make()


if __name__ == "__main__":
    main()
