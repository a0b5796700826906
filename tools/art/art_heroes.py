"""The 24 heroes, each drawn over its figure guide.

A guide (written by the figure_guides program) holds the hero's joint row
(head, wrists, soles, prop tip), its belt and chest heights and the contours
its performer cuts. `Figure` builds the standing hero from those points: legs
from the hips to the soles, arms from the shoulders through the elbows the rig
places to the wrists, the head at the head mark, the prop reaching the prop
tip. Heroes whose performer cuts named pieces get their limbs routed through
those contours (`FITS`), so that every cut piece holds only its own part.
"""

import math
import re

import art_figures as F
import art_fits as FIT

# School tints (main, light) as the catalogue gives them.
SCHOOL = {
    "fire": ("#ff7346", "#ffc178"), "ice": ("#79d9ff", "#c5f4ff"), "poison": ("#98d84f", "#d9ff8d"),
    "shadow": ("#ad86ff", "#dac7ff"), "light": ("#ffe2a1", "#fff6d6"), "lightning": ("#65c9ff", "#c5efff"),
    "necro": ("#62d6ac", "#b0ffe1"), "blood": ("#f05b79", "#ffb1c0"), "velkor": ("#e17bff", "#f6c8ff"),
    "tactics": ("#aebdd1", "#e6eef7"),
}

SKINS = {"fair": "#f3cfb0", "warm": "#d9a27c", "tan": "#b97d57", "deep": "#8a5a3e", "pale": "#e4e6ee",
         "ash": "#b9c2cc", "green": "#9fbf8a", "stone": "#9a9aa6"}

# id: schools, prop, hair or head-piece, skin, build (limb scale), robe, cape.
HEROES = {
    "ignis": dict(schools=("fire", "lightning"), prop="staff", hair="ignis", skin="fair", build=1.0, robe=True, cape=True),
    "slyva": dict(armour="plate", schools=("ice", "light"), prop="hammer", hair="slyva", skin="pale", build=1.05),
    "morwen": dict(schools=("poison", "necro"), prop="staff", hair="morwen", skin="ash", build=0.95, robe=True, cape=True),
    "kage": dict(schools=("shadow", "poison"), prop="dagger", hair="kage", skin="tan", build=0.95, cape=True, back_blade=True),
    "aurea": dict(armour="pauldron", schools=("light", "blood"), prop="mace", hair="aurea", skin="fair", build=1.0, wings=True),
    "volt": dict(schools=("lightning", "velkor"), prop="orb", hair="volt", skin="fair", build=0.95, twin=True),
    "thrag": dict(armour="pauldron", schools=("lightning", "tactics"), prop="totem", hair="feathers", skin="deep", build=1.2),
    "bombur": dict(schools=("fire", "tactics"), prop="cannon", hair="goggles", skin="warm", build=1.3),
    "elowen": dict(schools=("light", "poison"), prop="staff", hair="leaves", skin="warm", build=0.95, cape=True),
    "vlad": dict(armour="pauldron", schools=("blood", "shadow"), prop="sword", hair="slick", skin="pale", build=1.0, cape=True),
    "rune": dict(armour="plate", schools=("tactics", "light"), prop="fists", hair="helm", skin="stone", build=1.5),
    "pest": dict(schools=("poison", "necro"), prop="flask", hair="plague", skin="ash", build=1.0),
    "lyra": dict(schools=("lightning", "velkor"), prop="orb", hair="long", skin="fair", build=0.9, robe=True, cape=True),
    "orin": dict(armour="pauldron", schools=("ice", "tactics"), prop="trident", hair="shell", skin="tan", build=1.15),
    "saira": dict(schools=("shadow", "blood"), prop="fan", hair="bun", skin="warm", build=0.92, cape=True),
    "bran": dict(armour="pauldron", schools=("tactics", "light"), prop="bell", hair="beard", skin="warm", build=1.35),
    "nima": dict(schools=("poison", "light"), prop="pod", hair="cap", skin="tan", build=0.92, cape=True),
    "eid": dict(schools=("velkor", "ice"), prop="clock", hair="tophat", skin="fair", build=0.92, cape=True),
    "solan": dict(armour="plate", schools=("light", "tactics"), prop="buckler", hair="sunhelm", skin="deep", build=1.2, cape=True),
    "vesna": dict(schools=("tactics", "shadow"), prop="bow", hair="braid", skin="fair", build=0.95, cape=True),
    "nyxar": dict(schools=("velkor", "ice"), prop="orb", hair="crown", skin="pale", build=0.92, robe=True, cape=True),
    "selene": dict(schools=("necro", "light"), prop="palm", hair="veil", skin="pale", build=0.92, robe=True, cape=True),
    "ragnar": dict(armour="pauldron", schools=("blood", "shadow"), prop="axe", hair="horned", skin="warm", build=1.35),
    "iskra": dict(armour="pauldron", schools=("fire", "tactics"), prop="hammer", hair="bandana", skin="tan", build=1.25),
}

# What each hero wears over the body the performers move, from its catalogue
# record: the cut of the top, what crosses the chest, the belt, the footwear and
# the trousers' tone ("trim": the second school colour, else a colour).
#   top:   tunic, coat (tails to the knee), vest (open over a shirt), hide (fur
#          edged), mail (iron rings), stone, scale, leaf, jerkin (laced leather),
#          motley (a dancer's diamonds), gown (under a robe)
#   cross: sash, bandolier, straps (an X), tabard, chain, none
#   belt:  leather, rope, girdle, chain, cloth (a wrap with hanging ends), none
#   feet:  boots, greaves, sandals, wraps, pointed, fur
COSTUMES = {
    "ignis": dict(top="gown", cross="chain", belt="cloth", feet="pointed", legs="#5a2a2a"),
    "slyva": dict(top="tunic", cross="none", belt="girdle", feet="greaves", legs="#5a6f86"),
    "morwen": dict(top="gown", cross="none", belt="rope", feet="wraps", legs="#3a4a2a"),
    "kage": dict(top="jerkin", cross="straps", belt="cloth", feet="wraps", legs="#2f2a40"),
    "aurea": dict(top="tunic", cross="tabard", belt="chain", feet="greaves", legs="#7a3446"),
    "volt": dict(top="coat", cross="chain", belt="leather", feet="pointed", legs="#3a3a6a"),
    "thrag": dict(top="hide", cross="bandolier", belt="rope", feet="fur", legs="#4a4450"),
    "bombur": dict(top="vest", cross="bandolier", belt="girdle", feet="boots", legs="#55535e"),
    "elowen": dict(top="leaf", cross="none", belt="rope", feet="sandals", legs="#4a6a3a"),
    "vlad": dict(top="coat", cross="none", belt="chain", feet="pointed", legs="#2a1a24"),
    "rune": dict(top="stone", cross="none", belt="none", feet="greaves", legs="#7a7466"),
    "pest": dict(top="coat", cross="bandolier", belt="leather", feet="boots", legs="#3a3a30"),
    "lyra": dict(top="gown", cross="sash", belt="cloth", feet="sandals", legs="#3a4a70"),
    "orin": dict(top="scale", cross="sash", belt="rope", feet="sandals", legs="#2a5a6a"),
    "saira": dict(top="motley", cross="none", belt="cloth", feet="pointed", legs="#2a1a30"),
    "bran": dict(top="vest", cross="tabard", belt="leather", feet="boots", legs="#5a4a3a"),
    "nima": dict(top="vest", cross="straps", belt="cloth", feet="wraps", legs="#5a6a3a"),
    "eid": dict(top="coat", cross="chain", belt="leather", feet="boots", legs="#6a7890"),
    "solan": dict(top="tunic", cross="tabard", belt="girdle", feet="greaves", legs="#6a5a3a"),
    "vesna": dict(top="jerkin", cross="bandolier", belt="leather", feet="boots", legs="#3a4a32"),
    "nyxar": dict(top="gown", cross="none", belt="chain", feet="pointed", legs="#2a2450"),
    "selene": dict(top="gown", cross="sash", belt="cloth", feet="sandals", legs="#2a4a44"),
    "ragnar": dict(top="mail", cross="straps", belt="girdle", feet="fur", legs="#4a2228"),
    "iskra": dict(top="vest", cross="straps", belt="girdle", feet="boots", legs="#4a4650"),
}
# The body under the costume, from the hero's record: how far the shoulders
# reach past the shoulder joints (art units; broad warriors out, slim casters
# in), the waist against the common one, the head's size, the thickness of
# the arms and of the legs, and a belly pushed out in front.
FRAMES = {
    "ignis": (-3, 0.86, 1.08, 0.88, 0.86, 0),   # a slender fire mage in a flared gown
    "slyva": (7, 1.2, 0.98, 1.3, 1.3, 0),       # the ice bastion: a wall of plate
    "morwen": (-4, 0.7, 1.05, 0.66, 0.7, 0),    # the archlich: bones under a tattered robe
    "kage": (-4, 0.76, 1.0, 0.82, 0.82, 0),     # a lean assassin
    "aurea": (6, 0.88, 1.02, 1.08, 1.0, 0),     # the prince: a wide chest over a narrow waist
    "volt": (-2, 0.92, 0.96, 0.84, 0.84, 0),    # the two-headed archmage
    "thrag": (7, 1.12, 1.08, 1.3, 1.18, 0),     # a burly storm shaman in furs
    "bombur": (3, 1.34, 1.42, 1.38, 1.5, 12),    # the cannoneer: short, stout, a big head
    "elowen": (-4, 0.8, 1.06, 0.82, 0.84, 0),   # a willowy druid
    "vlad": (-3, 0.74, 1.02, 0.84, 0.78, 0),    # the count: narrow, long-legged
    "rune": (11, 1.4, 0.78, 1.6, 1.55, 0),      # the monolith: a small head on a block of stone
    "pest": (-5, 0.76, 1.1, 0.76, 0.74, 0),     # the plague alchemist: a thin crow
    "lyra": (-5, 0.78, 1.08, 0.78, 0.82, 0),    # the wind weaver
    "orin": (6, 1.1, 1.02, 1.22, 1.15, 0),      # the tide keeper, broad in scale mail
    "saira": (-4, 0.78, 1.08, 0.84, 0.84, 0),   # the mask dancer
    "bran": (5, 1.28, 1.2, 1.32, 1.32, 14),    # the bell ringer, barrel-bellied
    "nima": (-2, 0.98, 1.3, 0.84, 0.9, 5),      # the spore gardener, small and round
    "eid": (-2, 1.02, 1.28, 0.8, 0.84, 7),      # the clockmaker, big-headed and round
    "solan": (6, 1.04, 1.0, 1.2, 1.15, 0),      # the noon guard in plate
    "vesna": (-3, 0.82, 1.04, 0.94, 0.9, 0),    # the ranger
    "nyxar": (-3, 0.84, 1.04, 0.84, 0.84, 0),   # the rift walker
    "selene": (-5, 0.76, 0.98, 0.8, 0.8, 0),    # the soul guide: tall and narrow
    "ragnar": (10, 1.18, 1.04, 1.52, 1.38, 0),  # the jarl: the broadest of all
    "iskra": (4, 1.0, 1.1, 1.28, 1.16, 0),      # the smith: strong arms, a leather apron
}
# The cut of a cape: "short" to the hips, "long" and "wide" to the ground,
# its hem in "flame" tongues, "tatter" strips or a "bat" wing's points.
CAPES = {"ignis": "flame", "morwen": "tatter", "vlad": "bat", "lyra": "long", "saira": "short",
         "nima": "wide", "eid": "short", "solan": "long", "nyxar": "wide"}
# A cape not dyed in the second school's colour: the assassin's night cloak.
CAPE_TONES = {"kage": "#3b3060"}
# The cut of a robe's hem.
ROBES = {"ignis": "flare", "morwen": "tatter", "lyra": "flare", "nyxar": "flare", "selene": "straight"}

# Cloth that is not the first school's colour: the plague doctor's waxed
# coat, the rift walker's night robe, the lich's grave cloth, the jarl's mail.
CLOTHS = {"pest": "#3e3a2e", "nyxar": "#231d4a", "morwen": "#434c38", "ragnar": "#6c7280"}

# Pieces of costume that change the outline: the hem of a coat's tails (below
# the belt) and a bolt stitched down them, an apron, a kilt, a mantle over the
# shoulders.
OUTLINES = {
    "pest": dict(hem=104), "vlad": dict(hem=80), "volt": dict(hem=92, zigzag=True), "saira": dict(kilt=True), "eid": dict(hem=58),
    "iskra": dict(apron="#8a5a34"), "nima": dict(apron="#6f8a3a"), "bran": dict(apron="#7a5a3a"),
    "orin": dict(kilt=True), "kage": dict(kilt=True), "aurea": dict(kilt=True), "solan": dict(kilt=True),
    "ragnar": dict(mantle="#8a8478"), "thrag": dict(mantle="#6b5a48"), "vesna": dict(mantle="#3a5a32"),
}

# The fifteen numbered heroes, the champions' sheet and the adepts' sheet.
HERO_NUMBERS = {"volt": 1, "aurea": 2, "ignis": 3, "slyva": 4, "morwen": 5, "kage": 6, "thrag": 7, "bombur": 8,
                "elowen": 9, "vlad": 10, "rune": 11, "pest": 12, "selene": 13, "ragnar": 14, "iskra": 15}
CHAMPIONS = {"solan": (0, 0, 640, 802), "vesna": (640, 0, 650, 802), "nyxar": (1310, 0, 650, 802)}
ADEPTS = {"lyra": (0, 0, 512, 504), "orin": (512, 0, 512, 504), "saira": (1024, 0, 512, 504),
          "bran": (0, 504, 512, 520), "nima": (512, 504, 512, 520), "eid": (1024, 504, 512, 520)}


def picture_size(hero):
    if hero in CHAMPIONS:
        return CHAMPIONS[hero][2:]
    if hero in ADEPTS:
        return ADEPTS[hero][2:]
    return (640, 800)


class Guide:
    """The joint row, belt, chest and contours read from a figure guide."""

    def __init__(self, text):
        self.points = {m.group(1): (float(m.group(2)), float(m.group(3))) for m in re.finditer(
            r'<circle id="([a-z_]+)" cx="([-0-9.]+)" cy="([-0-9.]+)"', text)}
        rules = {m.group(1): float(m.group(2)) for m in re.finditer(r'<line id="([a-z]+)" x1="0" y1="([-0-9.]+)"', text)}
        self.belt = rules["belt"]
        self.chest = rules["chest"]
        self.contours = {}
        for m in re.finditer(r'<path id="([^"]+)" d="([^"]+)"', text):
            nums = [float(v) for v in re.findall(r"[-0-9.]+", m.group(2))]
            self.contours[m.group(1)] = list(zip(nums[0::2], nums[1::2]))


# What the performers lift off the body and move: the under-picture (the body
# as it is beneath them) is drawn without these, and the picture keeps them
# inside the contours the performer cuts, so that no scrap of a moved arm or
# weapon stays behind on the body.
MOVING = ("arm", "routed_arm", "haft_arms", "back_blade", "prop", "slyva_hammer", "planted_staff", "hand",
          "vesna_arms", "selene_light", "selene_palm", "vlad_sword", "draw_bow", "long_haft", "casting_hand",
          "blood_claws", "slyva_shield", "night_moon", "tide_net", "pauldron")


class Figure:
    def __init__(self, hero, guide, pen, under=False):
        self.hero = hero
        self.under = under
        self.g = guide
        self.pen = pen
        self._cuts = [c for name, c in guide.contours.items() if not name.startswith("+")]
        # A hand or tip that no piece holds stays with the body, and so does
        # its paint: the under-picture has it too.
        kept = [pen.ellipse(guide.points[mark], 10) for mark in ("back_wrist", "front_wrist", "prop")
                if not self._cut(guide.points[mark])]
        outlines = kept if under else self._cuts + kept
        self._clip = pen.clip_of(outlines) if outlines and self._cuts else None
        self._moving = 0
        for name in MOVING:
            setattr(self, name, self._inside_cuts(getattr(self, name)))
        self.row = HEROES[hero]
        self.costume = COSTUMES[hero]
        c1, c2 = self.row["schools"]
        self.main, self.main_light = SCHOOL[c1]
        self.second, self.second_light = SCHOOL[c2]
        self.skin = SKINS[self.row["skin"]]
        self.cloth = CLOTHS.get(hero, F.mix(self.main, "#2a2438", 0.28))
        self.sleeve = F.mix(self.cloth, self.main, 0.3) if hero in CLOTHS else self.main
        self.trim = F.mix(self.second, "#2a2438", 0.1)
        self.dark = F.mix(self.second, "#120c1c", 0.62)
        self.cape_tone = CAPE_TONES.get(hero, self.dark)
        self.leather = "#5a3b2c"
        self.metal = F.mix("#aab3c2", self.second, 0.18)
        self.bracer = self.leather if not self.row.get("armour") else self.metal
        p = guide.points
        self.head = p["head"]
        self.wb, self.wf = p["back_wrist"], p["front_wrist"]
        self.sb, self.sf = p["back_sole"], p["front_sole"]
        self.tip = p["prop"]
        self.belt = guide.belt
        self.chest = guide.chest
        b = self.row["build"]
        self.build = b
        self.broad, self.waist, self.head_size, arms, legs, self.belly = FRAMES[hero]
        self.arm_scale = 0.25 + 0.85 * arms
        self.leg_scale = 0.25 + 0.85 * legs
        self.shoulder_b = (106.0, self.chest - 8)
        self.shoulder_f = (194.0, self.chest - 8)
        self.elbow_b = F.add(F.lerp((103.0, self.chest), self.wb, 0.55), (0, 12))
        self.elbow_f = F.add(F.lerp((193.0, self.chest), self.wf, 0.55), (0, 13))
        self.hip_b = (122.0, self.belt + 9)
        self.hip_f = (181.0, self.belt + 9)
        self.head_centre = (self.head[0], self.head[1] + 14)
        self.head_r = 20.0

    def _cut(self, point):
        return point is None or any(FIT.inside(c, point) for c in self._cuts)

    def _inside_cuts(self, draw):
        """`draw`, its shapes clipped to the performer's cut pieces (in the
        under-picture: to what of it stays with the body). An arm or a hand
        whose wrist no piece holds stays with the body whole."""
        def clipped(*args, **kw):
            if draw.__name__ in ("arm", "hand") and not self._cut(args[2] if draw.__name__ == "arm" else args[0]):
                return draw(*args, **kw)
            if self.under and not self._clip:
                return None
            start = len(self.pen.body)
            self._moving += 1
            try:
                return draw(*args, **kw)
            finally:
                self._moving -= 1
                if self._moving == 0 and self._clip and len(self.pen.body) > start:
                    self.pen.body[start:] = ['<g clip-path="url(#%s)">%s</g>' % (self._clip, "".join(self.pen.body[start:]))]
        return clipped

    # ---- parts ----
    def cape(self):
        x, y = self.head
        cut = CAPES.get(self.hero, "plain")
        hem = {"short": self.belt + 24, "long": 268.0, "wide": 266.0}.get(cut, min(262.0, self.belt + 96))
        back = {"short": (82, self.chest + 30), "wide": (40, hem - 26)}.get(cut, (70, self.chest + 40))
        low = [(150, hem), (100, hem + 6), (62, hem - 12)]
        if cut in ("flame", "tatter", "bat"):  # the hem broken into tongues, strips or a bat wing's points
            deep = {"flame": 16, "tatter": 10, "bat": 22}[cut]
            low = [(150 - 11 * i, hem + (deep if i % 2 else 0) - (14 if cut == "bat" and i % 2 == 0 else 0)) for i in range(9)]
        pts = [(x - 8, y + 30), (self.shoulder_f[0] - 6, self.chest - 10), (172, self.belt + 8)] + low + \
            [back, (self.shoulder_b[0] - 6, self.chest - 6)]
        if self.hero == "selene":  # clear of the light hanging at the left
            pts = [(x - 8, y + 30), (self.shoulder_f[0] - 6, self.chest - 10), (172, self.belt + 8), (150, 262),
                   (100, 268), (70, 252), (84, 196), (92, 130), (self.shoulder_b[0] - 4, self.chest - 6)]
        if self.hero == "elowen":  # the leaf cape flares out behind the back shoulder
            pts = pts[:-1] + [(48, self.chest + 16), pts[-1]]
        if self.hero == "vesna":  # the cloak and its lining behind the back arm
            pts = [(x - 10, y + 34), (168, self.chest - 4), (170, self.belt + 10), (150, 246), (96, 250),
                   (56, 232), (54, 160), (60, 112), (80, 98), (104, 86)]
        light = F.mix(self.main, "#ffffff", 0.1) if self.hero in CAPE_TONES else F.mix(self.second, "#ffffff", 0.2)
        self.pen.shape(pts, self.cape_tone, light=light, smooth=cut not in ("flame", "tatter", "bat"))

    def limb(self, points, widths, fill, scale=None, **kw):
        scale = self.arm_scale if scale is None else scale
        self.pen.shape(self.pen.tube(points, [w * scale for w in widths]), fill, **kw)

    def leg(self, hip, sole, back):
        knee = F.add(F.lerp(hip, sole, 0.48), (6 if back else 5, 0))
        ankle = (sole[0] - 3, sole[1] - 15)
        if self.hero == "vesna" and not back:  # the front leg stays left of the bow's column
            hip, knee, ankle = (172, hip[1]), (176, 222), (180, 270)
        shade = 0.12 if back else 0.0
        trousers = F.darken(self.costume["legs"], shade)
        self.limb([hip, knee, ankle], [19, 15, 13], trousers, scale=self.leg_scale)
        if self.costume["feet"] == "greaves":  # plate over the shin
            self.limb([F.lerp(knee, ankle, 0.05), F.lerp(knee, ankle, 0.95)], [15, 13], F.darken(self.metal, shade), scale=self.leg_scale,
                      light="#ffffff")
            self.pen.shape(self.pen.ellipse(knee, 6.5), F.darken(self.metal, shade + 0.1), light="#ffffff", line=1.2)
        elif self.costume["feet"] in ("wraps", "fur"):  # cloth or fur wound round the calf
            for t in (0.35, 0.55, 0.75):
                a = F.lerp(knee, ankle, t)
                self.pen.stroke([(a[0] - 7, a[1] - 3), (a[0] + 7, a[1] + 3)], F.darken(trousers, 0.35), 1.6, 0.9)
        self.boot(sole, F.darken(self.shoe_tone(), shade))

    def between_legs(self):
        """What shows between the legs: a long cape's lining down to the boots,
        else the shadow of the trousers' seat. A striding leg then uncovers
        cloth beside it, not a sliver of the ground."""
        b = self.belt
        low = min(self.sb[1], self.sf[1]) - 26
        if self.row.get("cape") and not self.row.get("robe") and CAPES.get(self.hero) != "short":
            pts = [(self.hip_b[0] - 2, b + 6), (self.hip_f[0] + 2, b + 6), (self.sf[0] - 4, low), (self.sb[0] + 6, low)]
            tone = F.darken(self.cape_tone, 0.15)
        else:
            knee_f, knee_b = F.lerp(self.hip_f, self.sf, 0.6), F.lerp(self.hip_b, self.sb, 0.6)
            pts = [(self.hip_b[0] + 2, b + 6), (self.hip_f[0] - 2, b + 6), (knee_f[0] - 6, knee_f[1]), (151, b + 44),
                   (knee_b[0] + 6, knee_b[1])]
            tone = F.darken(self.costume["legs"], 0.3)
        self.pen.shape(pts, tone, light=F.lighten(tone, 0.25), line=1.0)

    def shoe_tone(self):
        return {"boots": "#4a3328", "greaves": F.darken(self.metal, 0.2), "sandals": "#8a6a44", "wraps": "#6a5a48",
                "pointed": F.mix(self.main, "#1a1020", 0.55), "fur": "#8a7560"}[self.costume["feet"]]

    def boot(self, sole, color):
        x, y = sole
        s = self.pen.sx
        b = self.build ** 0.5
        bottom = min(y + 3.5, 297.0)
        feet = self.costume["feet"]
        if feet == "sandals":  # a sole with straps over a bare foot
            self.pen.shape([(x - 7 * s * b, y - 12), (x + 4 * s * b, y - 12), (x + 17 * s * b, y - 3), (x + 18 * s * b, bottom),
                            (x - 9 * s * b, bottom)], self.skin, smooth=False)
            self.pen.shape([(x - 10 * s * b, bottom - 3), (x + 19 * s * b, bottom - 3), (x + 19 * s * b, bottom),
                            (x - 10 * s * b, bottom)], color, smooth=False, line=1.0)
            for dy in (-10, -5):
                self.pen.stroke([(x - 7 * s * b, y + dy), (x + 8 * s * b, y + dy + 3)], color, 1.8)
            return
        if feet == "pointed":  # a slipper curling up at the toe
            pts = [(x - 8 * s * b, y - 16), (x + 5 * s * b, y - 16), (x + 10 * s * b, y - 6), (x + 26 * s * b, y - 7),
                   (x + 18 * s * b, bottom), (x - 9 * s * b, bottom)]
            self.pen.shape(pts, color, light=F.lighten(color, 0.4), smooth=False)
            return
        top = y - (30 if feet == "fur" else 24)
        pts = [(x - 8 * s * b, top), (x + 5 * s * b, top), (x + 7 * s * b, y - 9), (x + 19 * s * b, y - 5),
               (x + 20 * s * b, bottom), (x - 10 * s * b, bottom)]
        self.pen.shape(pts, color, smooth=False, light=F.lighten(color, 0.35) if feet == "greaves" else None)
        if feet == "fur":
            self.pen.shape([(x - 10 * s * b, top + 2), (x + 8 * s * b, top + 2), (x + 9 * s * b, top + 9), (x - 11 * s * b, top + 9)],
                           "#d8ccb0", line=1.0)
        elif feet == "greaves":
            self.pen.stroke([(x - 8 * s * b, y - 14), (x + 10 * s * b, y - 10)], F.lighten(color, 0.5), 1.6)
        else:
            self.pen.stroke([(x - 8 * s * b, y - 20), (x + 5 * s * b, y - 20)], self.trim, 2.2)

    def robe(self):
        cut = ROBES.get(self.hero, "flare")
        hem = 250.0 if cut == "short" else 276.0
        reach = {"flare": 16, "straight": -8, "tatter": 6, "short": 4}[cut]
        b = self.belt
        front = [(124, b - 6), (180, b - 6), (200, b + 40), (214 + reach, hem - 4)]
        back = [(84 - reach, hem - 6), (104, b + 40)]
        if cut == "tatter":  # torn into strips at the hem
            low = [(214 + reach - 12 * i, hem + (10 if i % 2 else -8)) for i in range(1, 11)]
        else:
            low = [(190, hem + 3), (150, hem), (110, hem + 4)]
        self.pen.shape(front + low + back, self.cloth, light=self.main_light, smooth=cut != "tatter")
        if cut != "tatter":
            self.pen.stroke([(112 - reach * 0.6, hem - 10), (150, hem - 6), (204 + reach * 0.6, hem - 12)], self.trim, 3.0)

    def torso(self):
        c, b = self.chest, self.belt
        sb, sf = self.shoulder_b, self.shoulder_f
        w = 1.0 + (self.build - 1.0) * 0.4
        top = self.costume["top"]
        cloth = self.cloth
        if top == "stone":
            cloth = "#8d877a"
        elif top == "hide":
            cloth = F.mix(self.cloth, "#6b5a48", 0.45)
        elif top == "jerkin":
            cloth = F.mix(self.cloth, "#5a3b2c", 0.5)
        shape = OUTLINES.get(self.hero, {})
        if top == "coat":  # tails falling behind the legs
            hem = b + shape.get("hem", 70)
            self.pen.shape([(151 - 30 * w, b - 4), (151 + 30 * w, b - 4), (151 + 40 * w, hem), (166, hem - 12),
                            (151, b + 28), (136, hem - 12), (151 - 42 * w, hem + 4)], F.darken(cloth, 0.12), light=self.main_light)
            if shape.get("zigzag"):  # a bolt stitched down the tails' edge
                for top, low in (((151 - 30 * w, b + 4), (151 - 41 * w, hem)), ((151 + 30 * w, b + 4), (151 + 39 * w, hem - 2))):
                    pts = [F.add(F.lerp(top, low, k / 6), (3 if k % 2 else -3, 0)) for k in range(7)]
                    self.pen.stroke(pts, self.second_light, 2.0, 0.95)
        waist = {"jerkin": 0.86, "stone": 1.22, "hide": 1.08, "mail": 1.08, "vest": 1.06}.get(top, 1.0) * self.waist / w
        wide = self.broad
        belly = [(151 + 27 * w * waist + self.belly, (c + b) / 2 + 8)] if self.belly else []
        pts = [(sb[0] + 2 - wide, sb[1] - 5), (151, c - 22), (sf[0] - 2 + wide, sf[1] - 5), (sf[0] + 4 + wide, sf[1] + 6)] + \
            belly + [(151 + 27 * w * waist, b - 6), (self.hip_f[0] + 7, b + 14), (151, b + 18), (self.hip_b[0] - 7, b + 14),
                     (151 - 27 * w * waist, b - 6), (sb[0] - 4 - wide, sb[1] + 6)]
        self.pen.shape(pts, cloth, light=self.main_light, smooth=top != "stone")
        if shape.get("kilt"):  # a skirt of panels over the thighs
            tone = F.mix(cloth, self.trim, 0.35)
            for i, x in enumerate((151 - 26 * w, 151 - 9 * w, 151 + 8 * w)):
                self.pen.shape([(x, b + 2), (x + 18 * w, b + 2), (x + 20 * w, b + 38), (x - 2 * w, b + 40)],
                               F.darken(tone, 0.08 * (i % 2)), light=self.main_light, smooth=False, line=1.2)
        if shape.get("apron"):  # a smith's or gardener's apron from the chest to the knee
            self.pen.shape([(151 - 14 * w, c - 12), (151 + 14 * w, c - 12), (151 + 22 * w, b + 52), (151 - 22 * w, b + 52)],
                           shape["apron"], light=F.lighten(shape["apron"], 0.4), smooth=False)
            self.pen.shape(self.pen.ellipse((151, b + 20), 8 * w, 6), F.darken(shape["apron"], 0.25), line=1.0)
        self.texture(top, c, b, w)
        if shape.get("mantle"):  # fur or a hooded mantle over the shoulders
            pts = [(sb[0] - 8, sb[1] + 10)]
            for i in range(9):
                t = i / 8
                pts.append((sb[0] + (sf[0] - sb[0]) * t, c - 20 - 5 * math.sin(math.pi * t)))
            pts.append((sf[0] + 8, sf[1] + 10))
            pts += [(sb[0] + (sf[0] - sb[0]) * (1 - i / 6), c + 4 + 6 * (i % 2)) for i in range(7)]
            self.pen.shape(pts, shape["mantle"], light=F.lighten(shape["mantle"], 0.5))
        if self.row.get("armour") == "plate":
            plate = [(sb[0] + 10, sb[1] + 2), (151, c - 14), (sf[0] - 10, sf[1] + 2), (151 + 22 * w, b - 14),
                     (151, b - 6), (151 - 22 * w, b - 14)]
            self.pen.shape(plate, self.metal, light="#ffffff")
            self.pen.shape(self.pen.ellipse((151, c + 6), 7), self.second, line=1.2)
        self.crossing(self.costume["cross"], c, b, w)
        self.girdle(self.costume["belt"], b, w)

    def texture(self, top, c, b, w):
        """What the cut of the top shows on the chest."""
        sb, sf = self.shoulder_b, self.shoulder_f
        if top == "vest":  # a shirt in the open front
            self.pen.shape([(151 - 9 * w, c - 18), (151 + 9 * w, c - 18), (151 + 12 * w, b - 6), (151 - 12 * w, b - 6)],
                           "#efe4cf", light="#ffffff", line=1.2)
            for y in (c - 4, c + 10, c + 24):
                self.pen.dot((151, y), 1.6, "#8a6a44")
        elif top == "hide":  # a ragged fur edge at the hem and the collar
            for i in range(8):
                x = 151 - 28 * w + i * 8 * w
                self.pen.shape([(x, b - 8), (x + 4 * w, b + 2), (x + 8 * w, b - 8)], "#d8ccb0", smooth=False, line=1.0)
            self.pen.shape(self.pen.ellipse((151, c - 18), 24 * w, 8), "#d8ccb0", line=1.2)
        elif top == "stone":  # cracks lit by runes
            for a, z in (((128, c - 6), (146, c + 14)), ((168, c - 10), (158, c + 20)), ((140, b - 26), (164, b - 14))):
                self.pen.stroke([a, F.lerp(a, z, 0.5), z], "#3a3630", 1.8)
            for at in ((138, c + 4), (164, c + 8), (151, b - 20)):
                self.pen.glow(at, 7, self.second_light, 0.9)
                self.pen.dot(at, 2.2, self.second_light)
        elif top == "scale":  # fish scales in rows
            for row in range(5):
                y = c - 12 + row * 11
                for i in range(6):
                    x = 151 - 25 * w + i * 10 * w + (5 * w if row % 2 else 0)
                    if abs(x - 151) < 26 * w:
                        self.pen.stroke([(x - 5 * w, y), (x, y + 5), (x + 5 * w, y)], F.lighten(self.cloth, 0.35), 1.4, 0.9)
        elif top == "leaf":  # overlapping leaves
            for row in range(4):
                for i in range(4):
                    at = (151 - 18 * w + i * 12 * w + (6 * w if row % 2 else 0), c - 8 + row * 13)
                    self.pen.shape(self.pen.ellipse(at, 6, 4, steps=12, turn=0.5), F.mix("#6fae4a", self.cloth, 0.3), line=0.9)
        elif top == "mail":  # rows of iron rings
            for row in range(7):
                y = c - 14 + row * 8
                for i in range(8):
                    x = 151 - 28 * w + i * 8 * w + (4 * w if row % 2 else 0)
                    if abs(x - 151) < 27 * w * self.waist and y < b - 8:
                        self.pen.stroke([(x - 3.5 * w, y), (x, y + 3.5), (x + 3.5 * w, y)], "#3c404a", 1.3, 0.85)
        elif top == "motley":  # a dancer's diamonds in both school colours
            for row in range(4):
                y = c - 8 + row * 12
                for i in range(-2, 3):
                    x = 151 + i * 12 * w + (6 * w if row % 2 else 0)
                    if abs(x - 151) <= 24 - 2 * row:
                        tone = self.trim if (i + row) % 2 == 0 else self.dark
                        self.pen.flat([(x, y - 6), (x + 6 * w, y), (x, y + 6), (x - 6 * w, y)], tone, 0.9, smooth=False)
        elif top == "jerkin":  # laces down the front
            for i in range(5):
                y = c - 12 + i * 9
                self.pen.stroke([(146, y), (156, y + 5)], "#e0c89a", 1.3)
                self.pen.stroke([(156, y), (146, y + 5)], "#e0c89a", 1.3)
        elif top == "coat":  # lapels and a row of buttons
            self.pen.flat([(151 - 14 * w, c - 20), (151, c + 6), (151 - 4 * w, c - 20)], F.darken(self.cloth, 0.3), smooth=False)
            self.pen.flat([(151 + 14 * w, c - 20), (151, c + 6), (151 + 4 * w, c - 20)], F.darken(self.cloth, 0.3), smooth=False)
            for y in (c + 10, c + 22, c + 34):
                self.pen.dot((153, y), 2.0, "#f1c375")

    def crossing(self, kind, c, b, w):
        """What crosses the chest."""
        sf = self.shoulder_f
        sb = self.shoulder_b
        if kind == "sash":
            self.pen.flat([(sf[0] - 6, sf[1] - 2), (sf[0] + 2, sf[1] + 6), (151 - 20 * w, b - 4), (151 - 28 * w, b - 12)],
                          self.trim, opacity=0.85, smooth=False)
        elif kind == "bandolier":  # a leather strap with pouches or shells
            a, z = (sf[0] - 2, sf[1] - 4), (151 - 24 * w, b - 6)
            self.pen.shape(self.pen.tube([a, z], 6), self.leather, smooth=False, line=1.2)
            for t in (0.25, 0.5, 0.75):
                at = F.lerp(a, z, t)
                self.pen.shape(self.pen.ellipse(at, 4, 5), "#c49a52" if self.hero != "pest" else "#98d84f", line=1.0)
        elif kind == "straps":  # two straps crossing in an X
            for a, z in (((sf[0] - 4, sf[1] - 2), (151 - 24 * w, b - 6)), ((sb[0] + 4, sb[1] - 2), (151 + 24 * w, b - 6))):
                self.pen.shape(self.pen.tube([a, z], 4.5), F.darken(self.leather, 0.15), smooth=False, line=1.0)
            self.pen.shape(self.pen.ellipse((151, (c + b) / 2 - 6), 4), "#f1c375", line=1.0)
        elif kind == "tabard":  # a panel down the front with the school's mark
            self.pen.shape([(151 - 12 * w, c - 16), (151 + 12 * w, c - 16), (151 + 14 * w, b + 34), (151, b + 42),
                            (151 - 14 * w, b + 34)], self.trim, light=self.second_light, smooth=False)
            self.pen.shape(self.pen.ellipse((151, c + 10), 7), self.main_light, light="#ffffff", line=1.2)
        elif kind == "chain":  # a chain of office with a medallion
            pts = [(sb[0] + 8, sb[1] - 2), (151, c + 10), (sf[0] - 8, sf[1] - 2)]
            self.pen.stroke(pts, "#f1c375", 2.2)
            self.pen.shape(self.pen.ellipse((151, c + 12), 5.5), "#f1c375", light="#ffffff", line=1.0)
            self.pen.dot((151, c + 12), 2.2, self.second)

    def girdle(self, kind, b, w):
        if kind == "none":
            return
        if kind == "rope":
            self.pen.stroke([(151 - 29 * w, b - 1), (151 + 29 * w, b + 1)], "#c8a870", 3.2)
            self.pen.stroke([(151 + 10, b), (151 + 12, b + 22)], "#c8a870", 2.2)
            self.pen.dot((151 + 12, b + 24), 2.6, "#c8a870")
            return
        if kind == "cloth":  # a wrap in the second colour with hanging ends
            self.pen.shape([(151 - 29 * w, b - 6), (151 + 29 * w, b - 6), (151 + 30 * w, b + 4), (151 - 30 * w, b + 4)],
                           self.trim, smooth=False, line=1.2)
            self.pen.shape([(151 + 8, b + 2), (151 + 18, b + 2), (151 + 22, b + 30), (151 + 12, b + 28)], self.trim,
                           light=self.second_light, smooth=False, line=1.0)
            return
        tall = 12 if kind == "girdle" else 9
        tone = self.metal if kind in ("girdle", "chain") and self.row.get("armour") else self.leather
        self.pen.shape([(151 - 29 * w, b - tall + 4), (151 + 29 * w, b - tall + 4), (151 + 30 * w, b + 4), (151 - 30 * w, b + 4)],
                       tone, smooth=False, line=1.2)
        if kind == "chain":
            for i in range(7):
                self.pen.dot((151 - 24 * w + i * 8 * w, b), 1.6, "#f1c375")
        self.pen.shape(self.pen.ellipse((157, b - 0.5), 4.2 if kind != "girdle" else 6.2), "#f1c375", line=1.0)

    def arm(self, shoulder, elbow, wrist, back):
        sleeve = self.sleeve_tone(back)
        self.limb([shoulder, elbow], [13.5, 12], sleeve, light=self.main_light)
        self.limb([elbow, wrist], [12, 9.5], F.mix(sleeve, self.trim, 0.35), light=self.main_light)
        self.limb([F.lerp(elbow, wrist, 0.55), F.lerp(elbow, wrist, 0.88)], [11.5, 10.5], self.bracer, line=1.2)
        if self.row.get("armour"):
            self.pauldron(shoulder, back)
        self.hand(wrist)

    def sleeve_tone(self, back):
        return F.darken(self.sleeve if not back else F.mix(self.sleeve, self.cloth, 0.5), 0.1 if back else 0.0)

    def shoulders(self):
        """The tops of both sleeves, painted where the arms join the body so
        that a lifted arm leaves cloth behind, not a gap."""
        for shoulder, back in ((self.shoulder_b, True), (self.shoulder_f, False)):
            sleeve = self.sleeve_tone(back)
            x, y = shoulder
            r = 11.0 * (0.25 + 0.85 * self.build)
            self.pen.shape(self.pen.ellipse((x, y + 6), r, r * 1.25), sleeve, light=self.main_light)

    def pauldron(self, shoulder, back):
        x, y = shoulder
        s = self.pen.sx * self.build ** 0.5 * (1 + max(0, self.broad) / 14)
        pts = [(x - 11 * s, y + 8), (x - 10 * s, y - 4), (x, y - 9), (x + 11 * s, y - 4), (x + 12 * s, y + 8), (x, y + 12)]
        self.pen.shape(pts, F.darken(self.metal, 0.12 if back else 0.0), light="#ffffff")
        self.pen.stroke([(x - 9 * s, y + 6), (x, y + 9), (x + 10 * s, y + 6)], self.second, 1.6, 0.9)

    def hand(self, at):
        self.pen.shape(self.pen.ellipse(at, 6.4 * self.build ** 0.6), self.skin, line=1.4)

    def yoke(self):
        """The neck's root between the jaw and the shoulders, under the top of
        the costume: a nod or a lean never opens a gap beside the neck."""
        x, y = self.head_centre
        base = 151 + (x - 151) * 0.35
        self.pen.shape([(x - 12, y + 8), (x + 12, y + 8), (base + 36, self.chest - 6), (base - 36, self.chest - 6)],
                       F.darken(self.skin, 0.12), smooth=False, line=1.2)

    def head_and_neck(self):
        x, y = self.head_centre
        neck_base = (151 + (x - 151) * 0.35, self.chest - 14)
        self.limb([(x - 2, y + 14), neck_base], [12, 22], F.darken(self.skin, 0.06), scale=0.7 + 0.3 * self.arm_scale)

    def draw_head(self):
        x, y = self.head_centre
        r = self.head_r
        self.pen.shape(self.pen.ellipse((x, y), r * 0.93, r), self.skin, light=F.lighten(self.skin, 0.5))
        self.face(x, y, r)

    def face(self, x, y, r):
        s = self.pen.sx
        eye = (x + 7 * s, y - 1)
        self.pen.dot(eye, 2.3, INK_EYE)
        self.pen.dot((eye[0] + 0.7 * s, eye[1] - 0.8), 0.8, "#ffffff")
        self.pen.dot((x - 3 * s, y - 1.5), 1.8, INK_EYE, 0.8)
        self.pen.stroke([(x + 2 * s, y - 6), (x + 10 * s, y - 7)], F.darken(self.skin, 0.55), 1.4)
        self.pen.stroke([(x + 4 * s, y + 9), (x + 9 * s, y + 8.5)], F.darken(self.skin, 0.45), 1.3)
        self.pen.dot((x + 12 * s, y + 4), 2.2, F.mix(self.skin, "#ff8080", 0.3), 0.6)

    # ---- hair and head-pieces ----
    def hair(self):
        x, y = self.head_centre
        r = self.head_r
        s = self.pen.sx
        kind = self.row["hair"]
        E = self.pen.ellipse
        shape = self.pen.shape

        def cap(color, lift=0.0, back=1.0):
            shape([(x - 20 * s, y + 6 * back), (x - 21 * s, y - 10), (x - 10 * s, y - 21 - lift), (x + 6 * s, y - 22 - lift),
                   (x + 19 * s, y - 12), (x + 18 * s, y - 5), (x + 4 * s, y - 12), (x - 8 * s, y - 4), (x - 12 * s, y + 14 * back)],
                  color)

        def hood(color, edge):
            shape([(x - 23 * s, y + 22), (x - 26 * s, y - 4), (x - 14 * s, y - 24), (x + 6 * s, y - 26),
                   (x + 22 * s, y - 14), (x + 24 * s, y + 2), (x + 16 * s, y - 10), (x + 2 * s, y - 14),
                   (x - 10 * s, y - 4), (x - 10 * s, y + 22)], color, light=edge)

        if kind == "ignis":
            shape([(x - 8 * s, y - 16), (x - 2 * s, y - 46), (x + 8 * s, y - 28), (x + 10 * s, y - 16)], "#472125")
            self.pen.shape(E((x + 1 * s, y - 30), 2.6), self.main_light, line=1.0)
            cap("#3b1b1f")
        elif kind == "slyva":
            hood("#cfefff", "#ffffff")
        elif kind == "morwen":
            # the archlich: a skull under the hood, green fire in its sockets,
            # a crown of black iron spikes rising from the hood
            for dx, tall in ((-12, 16), (-3, 22), (6, 16)):
                shape([(x + (dx - 3) * s, y - 18), (x + dx * s, y - 18 - tall), (x + (dx + 3) * s, y - 18)], "#2a2f26",
                      light=self.main_light, smooth=False, line=1.0)
            hood("#283120", "#6f8a4a")
            bone = "#e6e2c8"
            shape([(x - 6 * s, y - 14), (x + 10 * s, y - 15), (x + 18 * s, y - 6), (x + 18 * s, y + 4), (x + 12 * s, y + 8),
                   (x + 12 * s, y + 16), (x + 2 * s, y + 17), (x - 2 * s, y + 8), (x - 7 * s, y)], bone, light="#ffffff")
            for at in ((x + 4 * s, y - 4), (x + 13 * s, y - 4)):
                self.pen.shape(E(at, 3.4, 3.8), "#141a10", line=0)
                self.pen.glow(at, 6, self.main, 0.9)
                self.pen.dot(at, 1.5, self.main_light)
            shape([(x + 15 * s, y + 2), (x + 17 * s, y + 6), (x + 13 * s, y + 6)], "#141a10", smooth=False, line=0)
            for k in range(4):
                self.pen.stroke([(x + (3 + 2.5 * k) * s, y + 11), (x + (3 + 2.5 * k) * s, y + 15)], "#8a8670", 0.9)
        elif kind == "kage":
            hood("#231b37", self.main_light)
            shape([(x - 8 * s, y - 6), (x + 20 * s, y - 7), (x + 20 * s, y + 2), (x - 8 * s, y + 2)], "#161321", line=1.0)
            self.pen.dot((x + 7 * s, y - 2), 2.0, self.main_light)
            self.pen.dot((x + 15 * s, y - 2.5), 1.6, self.main_light)
            self.pen.glow((x + 10 * s, y - 2), 9, self.main_light, 0.5)
        elif kind == "aurea":
            shape([(x - 22 * s, y + 22), (x - 22 * s, y - 10), (x - 8 * s, y - 22), (x + 10 * s, y - 21), (x + 20 * s, y - 8),
                   (x + 8 * s, y - 12), (x - 6 * s, y - 6), (x - 10 * s, y + 24)], "#f6e8c0")
            # the halo rests on the hair, so that a nod never shows sky between them
            arc = [(x + 21 * s * math.cos(a), y - 3 - 21 * math.sin(a)) for a in [math.pi * i / 16 for i in range(17)]]
            self.pen.stroke(arc, self.main_light, 2.6, 0.9)
            self.pen.shape(E((x, y - 29), 2.6), "#ffffff", line=1.0)
        elif kind == "volt":
            shape([(x - 20 * s, y + 2), (x - 30 * s, y - 14), (x - 14 * s, y - 18), (x - 14 * s, y - 38), (x - 2 * s, y - 22),
                   (x + 6 * s, y - 40), (x + 10 * s, y - 20), (x + 24 * s, y - 24), (x + 18 * s, y - 8), (x + 4 * s, y - 12),
                   (x - 10 * s, y - 4)], "#e9f5da", smooth=False)
        elif kind == "feathers":
            cap("#2b2220")
            for i, (dx, tall) in enumerate([(-12, 30), (-4, 36), (4, 28)]):
                col = self.main if i % 2 == 0 else self.second
                shape([(x + dx * s, y - 18), (x + (dx - 3) * s, y - 18 - tall * 0.6), (x + (dx + 1) * s, y - 18 - tall),
                       (x + (dx + 4) * s, y - 18 - tall * 0.5)], col)
        elif kind == "goggles":
            shape([(x - 22 * s, y - 4), (x - 20 * s, y - 18), (x, y - 26), (x + 20 * s, y - 18), (x + 22 * s, y - 6)], "#6b4a33")
            shape(E((x + 8 * s, y - 12), 6), "#f1c375", line=1.2)
            self.pen.dot((x + 8 * s, y - 12), 3.6, self.main_light)
            shape([(x - 18 * s, y + 6), (x + 18 * s, y + 6), (x + 12 * s, y + 24), (x - 2 * s, y + 28), (x - 14 * s, y + 20)],
                  "#b5542c")
        elif kind == "leaves":
            shape([(x - 20 * s, y + 18), (x - 21 * s, y - 10), (x - 6 * s, y - 21), (x + 12 * s, y - 19), (x + 19 * s, y - 8),
                   (x + 4 * s, y - 10), (x - 10 * s, y + 22)], "#7a5230")
            for a in range(-4, 5):
                ang = math.pi / 2 + a * 0.32
                cx, cy = x + 21 * s * math.cos(ang) * 0.95, y - 6 - 19 * math.sin(ang)
                shape(E((cx, cy), 4.6, 2.6, steps=12, turn=-ang), self.second if a % 2 else self.main, line=1.0)
        elif kind == "slick":
            shape([(x - 20 * s, y + 6), (x - 21 * s, y - 10), (x - 8 * s, y - 22), (x + 10 * s, y - 22), (x + 20 * s, y - 10),
                   (x + 8 * s, y - 14), (x + 2 * s, y - 6), (x - 8 * s, y - 8), (x - 12 * s, y + 12)], "#1c1422")
            shape([(x - 16 * s, y + 14), (x - 4 * s, y + 16), (x - 2 * s, y + 26), (x - 16 * s, y + 26)], self.main, line=1.2)
        elif kind == "helm":
            shape([(x - 22 * s, y + 12), (x - 23 * s, y - 8), (x - 10 * s, y - 22), (x + 10 * s, y - 22), (x + 23 * s, y - 8),
                   (x + 23 * s, y + 2), (x + 2 * s, y + 2), (x + 2 * s, y + 14)], "#7d8794", light="#e6eef7")
            self.pen.stroke([(x + 4 * s, y - 4), (x + 20 * s, y - 4)], self.second, 2.4)
            self.pen.glow((x + 12 * s, y - 4), 8, self.second_light, 0.6)
        elif kind == "plague":
            shape([(x - 24 * s, y - 6), (x - 14 * s, y - 18), (x + 14 * s, y - 18), (x + 26 * s, y - 8)], "#2a2a22")
            shape([(x - 12 * s, y - 16), (x - 8 * s, y - 34), (x + 10 * s, y - 34), (x + 12 * s, y - 16)], "#2a2a22")
            shape([(x + 6 * s, y - 4), (x + 18 * s, y - 2), (x + 32 * s, y + 12), (x + 14 * s, y + 12)], "#c9c2a0")
            self.pen.shape(E((x + 8 * s, y - 2), 3.6), self.main_light, line=1.0)
        elif kind == "long":
            shape([(x - 16 * s, y - 12), (x - 6 * s, y - 22), (x + 12 * s, y - 20), (x + 20 * s, y - 8), (x + 8 * s, y - 12),
                   (x - 4 * s, y - 4), (x - 10 * s, y + 20), (x - 18 * s, y + 52), (x - 30 * s, y + 40), (x - 24 * s, y + 8)], "#3e2f5a")
            self.pen.stroke([(x - 16 * s, y - 16), (x + 12 * s, y - 18)], self.second_light, 1.6)
        elif kind == "shell":
            cap("#20445a", lift=4)
            shape([(x - 16 * s, y - 20), (x - 4 * s, y - 34), (x + 6 * s, y - 22)], "#f0b59a")
        elif kind == "bun":
            cap("#2a1620")
            shape(E((x - 18 * s, y - 16), 8), "#2a1620")
            self.pen.stroke([(x - 28 * s, y - 26), (x - 8 * s, y - 8)], self.second_light, 1.6)
            shape([(x + 4 * s, y - 7), (x + 22 * s, y - 7), (x + 21 * s, y + 2), (x + 4 * s, y + 1)], self.main, line=1.0)
        elif kind == "beard":
            cap("#8a5a2c")
            shape([(x - 8 * s, y + 6), (x + 18 * s, y + 4), (x + 14 * s, y + 24), (x + 2 * s, y + 32), (x - 8 * s, y + 22)], "#8a5a2c")
        elif kind == "cap":
            shape([(x - 26 * s, y - 4), (x - 18 * s, y - 22), (x + 4 * s, y - 30), (x + 24 * s, y - 18), (x + 28 * s, y - 4)],
                  self.main)
            for dx, dy in [(-10, -14), (4, -20), (14, -10)]:
                self.pen.dot((x + dx * s, y + dy), 2.6, self.second_light)
        elif kind == "tophat":
            cap("#d8d8e8")
            shape([(x - 20 * s, y - 16), (x + 22 * s, y - 16), (x + 20 * s, y - 10), (x - 18 * s, y - 10)], "#2a1f3c")
            shape([(x - 12 * s, y - 14), (x - 11 * s, y - 38), (x + 13 * s, y - 38), (x + 12 * s, y - 14)], "#2a1f3c",
                  smooth=False)
            self.pen.stroke([(x - 11 * s, y - 20), (x + 12 * s, y - 20)], self.main, 2.4)
            self.pen.shape(E((x + 10 * s, y - 1), 5.2), "#f1c375", line=1.0)
        elif kind == "sunhelm":
            for i in range(9):
                a = math.pi * (0.08 + 0.84 * i / 8)
                self.pen.stroke([(x + 18 * s * math.cos(a), y - 6 - 18 * math.sin(a)),
                                 (x + 30 * s * math.cos(a), y - 6 - 30 * math.sin(a))], self.main, 3.2)
            shape([(x - 22 * s, y + 8), (x - 23 * s, y - 8), (x - 10 * s, y - 22), (x + 10 * s, y - 22), (x + 23 * s, y - 8),
                   (x + 22 * s, y - 2), (x + 2 * s, y - 4), (x - 4 * s, y + 12)], "#e0b45c", light="#fff6d6")
        elif kind == "braid":
            cap("#b8682e")
            shape([(x - 20 * s, y), (x - 28 * s, y + 24), (x - 30 * s, y + 46), (x - 22 * s, y + 48), (x - 16 * s, y + 10)],
                  "#b8682e")
            shape(E((x - 12 * s, y - 18), 4, 3), "#4c8a3a", line=1.0)
        elif kind == "crown":
            shape([(x - 20 * s, y + 22), (x - 21 * s, y - 10), (x - 8 * s, y - 21), (x + 10 * s, y - 20), (x + 19 * s, y - 8),
                   (x + 6 * s, y - 12), (x - 8 * s, y - 4), (x - 10 * s, y + 24)], "#dfe4ff")
            pts = [(x - 14 * s, y - 16), (x - 12 * s, y - 30), (x - 6 * s, y - 22), (x, y - 34), (x + 6 * s, y - 22),
                   (x + 12 * s, y - 30), (x + 14 * s, y - 16)]
            shape(pts, self.second, smooth=False)
            self.pen.glow((x, y - 26), 7, self.main_light, 0.6)
        elif kind == "veil":
            shape([(x - 24 * s, y + 40), (x - 26 * s, y - 8), (x - 12 * s, y - 24), (x + 8 * s, y - 25), (x + 22 * s, y - 12),
                   (x + 14 * s, y - 12), (x, y - 14), (x - 10 * s, y - 2), (x - 12 * s, y + 44)], "#d4efe6", light="#ffffff")
            self.pen.shape(E((x + 2 * s, y - 20), 3), self.main, line=1.0)
        elif kind == "horned":
            for side in (-1, 1):
                shape([(x + side * 16 * s, y - 14), (x + side * 30 * s, y - 22), (x + side * 34 * s, y - 40),
                       (x + side * 24 * s, y - 26), (x + side * 12 * s, y - 20)], "#efe3c8")
            shape([(x - 22 * s, y + 8), (x - 23 * s, y - 8), (x - 10 * s, y - 22), (x + 10 * s, y - 22), (x + 23 * s, y - 8),
                   (x + 22 * s, y - 2), (x + 4 * s, y - 4), (x + 2 * s, y + 12), (x - 6 * s, y + 14)], "#5d5a66", light="#dac7ff")
            shape([(x - 6 * s, y + 10), (x + 18 * s, y + 8), (x + 16 * s, y + 22), (x + 2 * s, y + 30), (x - 8 * s, y + 20)],
                  "#7a2a20")
        elif kind == "bandana":
            # the smith's red hair tied back in a long tail that swings behind her
            shape([(x - 18 * s, y - 6), (x - 30 * s, y + 2), (x - 40 * s, y + 20), (x - 38 * s, y + 36), (x - 30 * s, y + 24),
                   (x - 24 * s, y + 8), (x - 14 * s, y + 2)], "#c2462a", light="#ff9a6a")
            self.pen.shape(E((x - 21 * s, y - 3), 3.4), self.second, line=0.9)
            cap("#c2462a")
            shape([(x - 22 * s, y - 12), (x - 12 * s, y - 22), (x + 10 * s, y - 22), (x + 21 * s, y - 12), (x + 20 * s, y - 7),
                   (x - 22 * s, y - 5)], self.second)
            shape([(x - 22 * s, y - 10), (x - 34 * s, y - 2), (x - 30 * s, y + 6), (x - 20 * s, y - 4)], self.second)
        else:
            cap("#3a2a1c")

    def twin(self):
        x, y = 194.0, 59.0
        r = 13.0
        self.pen.glow((x, y), 26, self.second_light, 0.5)
        self.pen.shape(self.pen.ellipse((x, y), r * 0.93, r), F.mix(self.skin, self.second_light, 0.4))
        s = self.pen.sx
        self.pen.shape([(x - 12 * s, y + 2), (x - 18 * s, y - 10), (x - 6 * s, y - 12), (x - 2 * s, y - 26), (x + 6 * s, y - 12),
                        (x + 16 * s, y - 16), (x + 12 * s, y - 4)], self.second_light, smooth=False)
        self.pen.dot((x + 5 * s, y), 1.8, INK_EYE)

    def wings(self, front):
        root = (140, self.chest - 4) if not front else (170, self.chest - 6)
        tip = (41, 63) if not front else (256, 59)
        side = -1 if not front else 1
        s = self.pen.sx
        pts = [root, (tip[0] - side * 8, tip[1] + 10), (tip[0], tip[1] - 12), (tip[0] + side * 12 * s, tip[1] + 4),
               (tip[0] - side * 2, tip[1] + 40), (tip[0] - side * 26, tip[1] + 68), (root[0] - side * 6, root[1] + 50)]
        self.pen.shape(pts, "#fff3da" if front else "#eadcc0", light="#ffffff")
        for i in range(1, 4):
            a = F.lerp(root, tip, 0.3 + 0.2 * i)
            self.pen.stroke([a, F.add(a, (-side * 8, 26 + i * 4))], self.main, 1.6, 0.8)

    # ---- props ----
    def prop_hand(self):
        return self.wb if self.hero in ("bran", "pest", "vlad") else self.wf

    def prop(self):
        kind = self.row["prop"]
        hand, tip = self.prop_hand(), self.tip
        E = self.pen.ellipse
        shape = self.pen.shape
        d = (tip[0] - hand[0], tip[1] - hand[1])
        length = math.hypot(d[0], d[1]) or 1.0
        u = (d[0] / length, d[1] / length)
        if kind in ("staff", "totem", "spear"):
            down = min(1.2 * length, (284 - hand[1]) / max(0.2, -u[1]) if u[1] < 0 else 40)
            foot = (hand[0] - u[0] * down, hand[1] - u[1] * down)
            wood = "#7a5230" if kind != "spear" else "#d7e7ee"
            self.pen.shape(self.pen.tube([foot, tip], [5, 4.6]), wood, line=1.4)
            if kind == "staff":
                self.pen.glow(tip, 20, self.main_light, 0.7)
                shape([F.add(tip, (-7, 12)), F.add(tip, (0, 4)), F.add(tip, (7, 12)), F.add(tip, (3, 16)), F.add(tip, (-3, 16))],
                      "#c9a56a", smooth=False, line=1.2)
                shape(E(tip, 8.5), self.main, light="#ffffff")
            elif kind == "totem":
                shape([F.add(tip, (-9, 26)), F.add(tip, (-10, 2)), F.add(tip, (0, -6)), F.add(tip, (10, 2)), F.add(tip, (9, 26))],
                      "#8a6a44")
                self.pen.dot(F.add(tip, (-3, 8)), 2.4, self.main_light)
                self.pen.dot(F.add(tip, (4, 8)), 2.4, self.main_light)
                self.pen.glow(tip, 16, self.main_light, 0.55)
                shape([F.add(tip, (-2, -4)), F.add(tip, (8, -16)), F.add(tip, (3, -2)), F.add(tip, (10, 4)), F.add(tip, (-1, 0))],
                      self.main, smooth=False, line=1.0)
            else:
                n = (-u[1], u[0])
                base = (tip[0] - u[0] * 16, tip[1] - u[1] * 16)
                shape([F.add(tip, (u[0] * 4, u[1] * 4)), (base[0] + n[0] * 6 + u[0] * 8, base[1] + n[1] * 6 + u[1] * 8),
                       base, (base[0] - n[0] * 6 + u[0] * 8, base[1] - n[1] * 6 + u[1] * 8)], self.main, smooth=False)
        elif kind in ("dagger", "sword"):
            self.sword_shape((hand[0] + u[0] * 5, hand[1] + u[1] * 5), (tip[0] + u[0] * 3, tip[1] + u[1] * 3),
                             3.6 if kind == "dagger" else 4.4)
        elif kind == "mace":
            self.pen.shape(self.pen.tube([F.add(hand, (-u[0] * 10, -u[1] * 10)), tip], 4.4), "#e8dcc0", line=1.3)
            self.pen.glow(tip, 16, self.main_light, 0.6)
            for a in range(8):
                ang = a * math.pi / 4
                self.pen.stroke([tip, F.add(tip, (11 * math.cos(ang) * self.pen.sx, 11 * math.sin(ang)))], "#f1c375", 3)
            shape(E(tip, 7.5), self.main, light="#ffffff")
        elif kind in ("orb", "pod", "clock"):
            centre = tip
            self.pen.glow(centre, 22, self.main_light, 0.7)
            if kind == "orb":
                self.orb(centre)
            elif kind == "pod":
                shape([F.add(centre, (-8, 6)), F.add(centre, (-9, -4)), F.add(centre, (0, -12)), F.add(centre, (9, -4)),
                       F.add(centre, (8, 6))], self.main)
                for dx, dy in [(-4, -3), (3, -6), (4, 2)]:
                    self.pen.dot(F.add(centre, (dx, dy)), 1.8, self.second_light)
            else:
                shape(E(centre, 9.5), "#f1c375", light="#fff1d2")
                shape(E(centre, 7), "#fdf6e6", line=1.0)
                self.pen.stroke([centre, F.add(centre, (0, -5.5))], INK_EYE, 1.4)
                self.pen.stroke([centre, F.add(centre, (4, 1))], INK_EYE, 1.4)
                self.pen.stroke([F.add(centre, (0, -9.5)), F.add(centre, (0, -13))], "#f1c375", 2.4)
        elif kind == "cannon":
            # the cannon shouldered along the piece the performer swings, its
            # breech over the powder sack, and a lit linstock in the front hand
            bar = self.g.contours["hand"]
            breech = F.lerp(F.lerp(bar[0], bar[-1], 0.5), F.lerp(bar[4], bar[5], 0.5), 0.04)
            muzzle = F.lerp(F.lerp(bar[0], bar[-1], 0.5), F.lerp(bar[4], bar[5], 0.5), 0.9)
            self.pen.shape(self.pen.tube([breech, muzzle], [19, 24]), "#5b5f6a", light="#c8ccd6")
            along = (muzzle[0] - breech[0], muzzle[1] - breech[1])
            size = math.hypot(*along)
            a = (along[0] / size, along[1] / size)
            n = (-a[1], a[0])
            for t in (0.3, 0.36, 0.86):
                p, half = F.lerp(breech, muzzle, t), (19 + 5 * t) / 2 + 1.5
                self.pen.shape([(p[0] + a[0] * s2 + n[0] * half * k, p[1] + a[1] * s2 + n[1] * half * k)
                                for s2, k in ((-2.5, 1), (2.5, 1), (2.5, -1), (-2.5, -1))], "#c49a52", smooth=False, line=1.2)
            shape(E(muzzle, 8.5), "#2a2030", light=self.main, line=1.2)
            self.pen.stroke([F.add(hand, (-8, 12)), tip], "#7a5230", 4.2)
            self.pen.glow(tip, 12, self.main_light, 0.8)
            shape(E(tip, 5), self.main, light="#ffffff", line=1.0)
        elif kind == "flask":
            self.pen.stroke([hand, F.lerp(hand, tip, 0.6)], "#b49a6a", 1.6)
            shape([F.add(tip, (-3, -12)), F.add(tip, (3, -12)), F.add(tip, (3, -6)), F.add(tip, (10, 2)), F.add(tip, (6, 11)),
                   F.add(tip, (-6, 11)), F.add(tip, (-10, 2)), F.add(tip, (-3, -6))], "#cfe8c8", light="#ffffff")
            shape([F.add(tip, (-8, 3)), F.add(tip, (8, 3)), F.add(tip, (5, 9)), F.add(tip, (-5, 9))], self.main, line=0)
            self.pen.glow(tip, 14, self.main_light, 0.5)
        elif kind == "bell":
            self.pen.stroke([hand, F.add(tip, (0, -14))], "#9b804f", 2.0)
            shape([F.add(tip, (-4, -16)), F.add(tip, (4, -16)), F.add(tip, (11, 6)), F.add(tip, (14, 10)), F.add(tip, (-14, 10)),
                   F.add(tip, (-11, 6))], "#e0b45c", light="#fff1d2")
            self.pen.dot(F.add(tip, (0, 12)), 2.6, "#6b4a2a")
            # a striking hammer in the front hand
            f = self.wf
            self.pen.shape(self.pen.tube([F.add(f, (-6, 10)), F.add(f, (10, -16))], 4), "#7a5230", line=1.2)
            self.pen.shape(self.pen.tube([F.add(f, (4, -20)), F.add(f, (18, -12))], 9), "#aebdd1", line=1.2)
        elif kind == "trident":
            self.pen.shape(self.pen.tube([F.add(hand, (-u[0] * 14, -u[1] * 14)), tip], 4), "#d7e7ee", line=1.3)
            n = (-u[1], u[0])
            base = (tip[0] - u[0] * 10, tip[1] - u[1] * 10)
            for side in (-1, 1):
                self.pen.stroke([(base[0] + n[0] * 7 * side, base[1] + n[1] * 7 * side), base], self.main, 2.6)
                self.pen.stroke([(base[0] + n[0] * 7 * side, base[1] + n[1] * 7 * side),
                                 (base[0] + n[0] * 7 * side + u[0] * 12, base[1] + n[1] * 7 * side + u[1] * 12)], self.main, 2.6)
            self.pen.stroke([base, F.add(tip, (u[0] * 3, u[1] * 3))], self.main, 3.0)
            self.pen.dot(tip, 3.4, self.main_light)
        elif kind == "fan":
            pts = [hand]
            for i in range(7):
                a = math.atan2(u[1], u[0]) - 0.8 + 1.6 * i / 6
                pts.append((hand[0] + math.cos(a) * (length + 8) * self.pen.sx, hand[1] + math.sin(a) * (length + 8)))
            shape(pts, self.main, light=self.main_light, smooth=False)
            for p in pts[1::2]:
                self.pen.stroke([hand, p], self.dark, 1.0, 0.8)
        elif kind == "buckler":
            centre = F.lerp(self.wf, tip, 0.4)
            shape(E(centre, 17), "#e0b45c", light="#fff6d6")
            shape(E(centre, 11), self.second, line=1.2)
            for a in range(8):
                ang = a * math.pi / 4
                self.pen.stroke([F.add(centre, (4 * math.cos(ang) * self.pen.sx, 4 * math.sin(ang))),
                                 F.add(centre, (9 * math.cos(ang) * self.pen.sx, 9 * math.sin(ang)))], "#fff6d6", 2)
        elif kind == "fists":
            for at in (self.wb, self.wf):
                shape(E(at, 12), "#7d8794", light="#e6eef7")
                self.pen.glow(at, 14, self.second_light, 0.5)
                self.pen.stroke([F.add(at, (-4, -3)), F.add(at, (4, -3)), F.add(at, (0, 5))], self.second_light, 1.8)

    def orb(self, centre):
        """What a caster holds up in the open hand, each its own: the storm
        mage's crackling sphere, the wind weaver's knot of wind, the rift
        walker's ringed void."""
        E = self.pen.ellipse
        sx = self.pen.sx

        def ray(angle, r):
            return F.add(centre, (r * math.cos(angle) * sx, r * math.sin(angle)))
        if self.hero == "volt":
            for k in range(6):  # sparks jumping off the sphere
                a = k * math.pi / 3 + 0.3
                self.pen.stroke([ray(a, 7), ray(a + 0.25, 11), ray(a - 0.1, 13), ray(a + 0.15, 16)], self.second_light, 1.6)
            self.pen.shape(E(centre, 8), self.main, light="#ffffff")
            self.pen.stroke([F.add(centre, (-4, -4)), F.add(centre, (1, -1)), F.add(centre, (-1, 1)), F.add(centre, (4, 5))],
                            "#ffffff", 1.8)
        elif self.hero == "lyra":
            spiral = [ray(t * 0.9, 2 + t * 1.25) for t in range(13)]
            self.pen.stroke(spiral, self.second_light, 3.2, 0.9)
            self.pen.stroke(spiral, "#ffffff", 1.2)
            for a in (0.6, 2.7, 4.6):  # loose threads of the wind
                self.pen.stroke([ray(a, 12), ray(a + 0.5, 16), ray(a + 1.0, 17)], self.main_light, 1.2, 0.8)
            self.pen.dot(centre, 2.6, "#ffffff")
        elif self.hero == "nyxar":
            ring = E(centre, 15, 4.5, turn=-0.35)
            self.pen.stroke(ring[14:] + ring[:1], self.second_light, 2.2, 0.9)  # the far half of the ring
            self.pen.shape(E(centre, 8), "#140f2e", light=self.main, line=1.2)
            for d in ((-3, -2), (2, 2), (3, -3)):
                self.pen.dot(F.add(centre, d), 0.9, "#fff6d6")
            self.pen.stroke(ring[:15], self.second_light, 2.2)  # and the near half over it
        else:
            self.pen.shape(E(centre, 9), self.main, light="#ffffff")

    def back_blade(self):
        """kage's second blade in the back hand, reaching back along the
        blade's contour."""
        c = self.g.contours["blade"]
        hilt = F.lerp(c[0], c[2], 0.5)
        point = F.lerp(hilt, F.lerp(c[4], c[6], 0.5), 0.86)
        self.sword_shape(F.lerp(hilt, point, 0.06), point, 3.4)

    def sword_shape(self, start, tip, w):
        """A straight blade from its hilt to its point, with a cross-guard."""
        d = (tip[0] - start[0], tip[1] - start[1])
        length = math.hypot(*d) or 1.0
        u = (d[0] / length, d[1] / length)
        n = (-u[1], u[0])
        self.pen.shape([(start[0] + n[0] * w, start[1] + n[1] * w),
                        (tip[0] - u[0] * 10 + n[0] * w * 0.7, tip[1] - u[1] * 10 + n[1] * w * 0.7), tip,
                        (tip[0] - u[0] * 10 - n[0] * w * 0.7, tip[1] - u[1] * 10 - n[1] * w * 0.7),
                        (start[0] - n[0] * w, start[1] - n[1] * w)], "#dfe6f0", light="#ffffff", smooth=False, line=1.3)
        self.pen.stroke([start, F.lerp(start, tip, 0.8)], self.main, 1.2, 0.8)
        self.pen.shape(self.pen.tube([(start[0] + n[0] * 9, start[1] + n[1] * 9), (start[0] - n[0] * 9, start[1] - n[1] * 9)],
                                     3.6), "#f1c375", line=1.2)

    def vlad_sword(self, hand):
        """vlad's sword raised from the back hand across the body, inside
        the blade's contour."""
        c = self.g.contours["blade"]
        point = F.lerp(F.lerp(c[0], c[-1], 0.5), c[3], 0.93)
        self.sword_shape(F.add(hand, (3, -2)), point, 4.4)
        self.hand(hand)

    def scabbard(self):
        """vlad's empty scabbard slung across the back, its tip low at the
        left."""
        mouth, tip = (98.0, 138.0), self.tip
        self.pen.shape(self.pen.tube([mouth, F.lerp(mouth, tip, 0.55), F.add(tip, (-1, 3))], [9, 8.5, 7]), "#2a1a22",
                       light=self.main, line=1.4)
        self.pen.shape(self.pen.tube([F.lerp(mouth, tip, 0.02), F.lerp(mouth, tip, 0.08)], 11), "#f1c375", line=1.2)
        self.pen.shape(self.pen.ellipse(F.add(tip, (-1, 3)), 4.2), "#f1c375", line=1.0)

    # ---- the heroes whose performer cuts named pieces ----
    def draw_bow(self):
        """vesna: the bow in the front hand, its limbs inside their columns, the
        string where the performer erases and redraws it."""
        wood = "#f9ce79"
        upper = [(244, 124), (249, 114), (262, 103), (270, 95), (274, 80), (268, 50), (250, 30), (218, 22)]
        lower = [(244, 124), (249, 134), (262, 146), (270, 158), (273, 180), (265, 205), (245, 222), (218, 229)]
        self.pen.stroke([(215, 24), (215, 228)], "#e1e9ab", 1.6)
        for limb in (upper, lower):
            self.pen.shape(self.pen.tube(limb, [7.5, 7, 6.5, 6.4, 6, 5, 4.4, 3.6]), wood, light="#fff1d2", line=1.4)
        self.pen.shape(self.pen.tube([(244, 120), (244, 129)], 8), "#5a3b2c", line=1.2)

    def vesna_arms(self, front):
        if not front:
            self.limb([(115, 94), (109, 114)], [14, 13], F.mix(self.main, self.cloth, 0.5))
            self.limb([(109, 116), (102, 146)], [12.5, 10.5], self.leather)
            self.hand((102, 157))
        else:
            self.limb([(188, 97), (197, 111)], [13, 12], self.main, light=self.main_light)
            self.limb([(203, 115), (230, 122)], [11.5, 10], self.leather)
            self.pen.shape(self.pen.ellipse((243, 123), 7.5), self.skin, line=1.4)

    def quiver(self):
        self.pen.shape([(72, 150), (88, 146), (96, 200), (82, 204)], "#6b4a33", smooth=False)
        for dx in (0, 6, 12):
            self.pen.shape([(74 + dx, 150), (79 + dx, 148), (81 + dx, 160), (76 + dx, 162)], "#f1e6d0", smooth=False, line=1.0)

    def selene_light(self):
        self.pen.stroke([(44, 88), (44, 124)], "#9b804f", 1.8)
        self.pen.glow((42, 156), 34, self.main_light, 0.7)
        self.pen.shape([(34, 124), (52, 124), (60, 138), (58, 172), (44, 184), (28, 172), (26, 138)], "#1d3a33",
                       light=self.main_light, smooth=False)
        self.pen.shape(self.pen.ellipse((43, 154), 9, 14), self.main_light, light="#ffffff", line=1.0)
        self.pen.shape([(36, 118), (50, 118), (52, 126), (34, 126)], "#f1c375", smooth=False, line=1.2)

    def selene_palm(self):
        self.limb([(194, 81), (212, 70)], [12, 11], self.main, light=self.main_light)
        self.limb([(214, 69), (262, 49)], [11, 9], F.mix(self.main, self.trim, 0.35), light=self.main_light)
        self.pen.glow((278, 40), 18, self.main_light, 0.7)
        hand = (268, 46)
        self.pen.shape(self.pen.ellipse(hand, 7), self.skin, line=1.4)
        for dx, dy in [(12, -10), (16, -5), (17, 0)]:
            self.pen.shape(self.pen.tube([F.add(hand, (3, -2)), F.add(hand, (dx, dy))], 3.6), self.skin, line=1.0)
        self.pen.shape(self.pen.ellipse((285, 40), 3.6), self.main_light, line=0.8)

    def long_haft(self):
        """ragnar's axe or iskra's hammer: the haft from the lower left to the
        head at the upper right, held by both forearms."""
        ragnar = self.hero == "ragnar"
        if ragnar:
            low, high = (46, 163), (242, 89)
        else:
            low, high = (30, 156), (244, 97)
        self.pen.shape(self.pen.tube([low, high], 8), "#6b4a2a", light="#b58a5a", line=1.4)
        if ragnar:
            blade = [(246, 92), (256, 66), (258, 44), (268, 30), (282, 40), (292, 62), (296, 86), (292, 110),
                     (282, 130), (270, 140), (262, 130), (264, 112), (256, 100)]
            self.pen.shape(blade, "#c7ccd8", light="#ffffff")
            self.pen.stroke([(270, 36), (284, 50), (291, 76), (289, 104), (278, 126)], "#ffffff", 1.6, 0.8)
            self.pen.shape([(244, 84), (258, 80), (260, 104), (246, 100)], "#4a3a3a", smooth=False, line=1.2)
            self.pen.shape(self.pen.ellipse((276, 90), 6), self.main, line=1.0)
            # a pennant tied under the head
            self.pen.shape([(248, 104), (256, 108), (258, 160), (252, 170), (246, 160)], F.darken(self.main, 0.35),
                           smooth=False)
        else:  # a smith's sledge: a square iron block across the haft, its face glowing from the forge
            d = (0.964, -0.266)   # along the haft
            n = (0.266, 0.964)    # across it
            centre = (262.0, 94.0)

            def at(u, v):
                return (centre[0] + d[0] * u + n[0] * v, centre[1] + d[1] * u + n[1] * v)
            self.pen.shape([at(-15, -40), at(15, -40), at(15, 40), at(-15, 40)], "#5d626e", light="#e6eef7", smooth=False)
            self.pen.shape([at(15, -40), at(24, -36), at(24, 36), at(15, 40)], "#3c3f48", light="#8a8f9c", smooth=False,
                           line=1.2)
            for v in (-26, 26):
                self.pen.stroke([at(-15, v), at(15, v)], "#30323a", 2.0, 0.9)
            self.pen.glow(at(20, 0), 10, self.main_light, 0.8)
            self.pen.stroke([at(24, -30), at(24, 30)], self.main_light, 3.0, 0.9)
            # sparks falling from the hot face
            self.pen.shape([(246, 126), (254, 126), (254, 160), (248, 166), (242, 160)], self.main, light=self.main_light,
                           smooth=False)
            self.pen.glow((248, 146), 9, self.main_light, 0.6)

    def haft_arms(self, front):
        """Both arms on the haft: the jarl's in mail with leather bracers, the
        smith's sleeves rolled up over bare forearms."""
        ragnar = self.hero == "ragnar"
        upper = self.sleeve_tone(not front)
        fore = F.mix(self.sleeve, self.trim, 0.3) if ragnar else F.darken(self.skin, 0.0 if front else 0.1)
        if not front:
            pivot = (46, 119) if ragnar else (47, 117)
            end = (91, 146) if ragnar else (92, 138)
            start = self.shoulder_b
        else:
            pivot = (186, 119) if ragnar else (190, 118)
            end = (206, 100) if ragnar else (214, 104)
            start = self.shoulder_f
        self.limb([start, F.add(pivot, (4 if not front else -2, 0))], [16, 15], upper, light=self.main_light)
        self.limb([F.add(pivot, (2, 0) if not front else (1, -1)), F.add(end, (-4, -2) if not front else (-2, 2))], [14, 12], fore,
                  light=F.lighten(fore, 0.4))
        if ragnar:  # a leather bracer over the wrist
            self.limb([F.lerp(pivot, end, 0.45), F.lerp(pivot, end, 0.85)], [14.5, 13], self.leather, line=1.2)
        else:  # the rolled cuff at the elbow
            self.limb([F.lerp(pivot, end, -0.05), F.lerp(pivot, end, 0.15)], [16, 15.5], F.lighten(upper, 0.15), line=1.2)
        self.pen.shape(self.pen.ellipse(end, 8), self.skin, line=1.4)

    def hide_skirt(self):
        """ragnar and iskra: a hide skirt flaring back over the back hand's row."""
        b = self.belt
        pts = [(124, b - 4), (182, b - 4), (196, b + 40), (160, b + 50), (120, b + 52), (80, b + 36), (92, b + 10)]
        if self.hero == "ragnar":  # a black bearskin, shaggy at the hem
            hem = [(196, b + 40)] + [(190 - 11 * i, b + (60 if i % 2 else 46) - (i - 5) ** 2 * 0.25) for i in range(1, 11)] + \
                [(80, b + 36), (76, b + 22)]
            self.pen.shape(pts[:2] + hem + pts[-1:], "#3e2c24", light="#8a6a50", smooth=False)
            for i in range(7):
                x = 96 + i * 15
                self.pen.stroke([(x, b + 18), (x + 5, b + 40)], "#1e1612", 1.6, 0.8)
        else:  # the smith's leather apron, riveted, a pocket of tools, scorched at the hem
            self.pen.shape(pts, "#a8743e", light="#e8c090")
            for x, y in ((120, b + 6), (180, b + 6), (110, b + 30), (186, b + 30)):
                self.pen.dot((x, y), 2.2, "#f1c375")
            self.pen.shape([(150, b + 14), (176, b + 14), (178, b + 38), (148, b + 38)], "#7a5028", smooth=False, line=1.2)
            self.pen.stroke([(156, b + 16), (152, b - 2)], "#4a4c56", 2.6)  # the tongs' handles
            self.pen.stroke([(164, b + 16), (166, b - 2)], "#4a4c56", 2.6)
            self.pen.stroke([(86, b + 38), (120, b + 50), (160, b + 48), (194, b + 38)], "#2a1a14", 3.2, 0.7)

    # ---- what sets a hero apart ----
    def behind(self):
        """Gear carried on the back, drawn before the body."""
        c, hero = self.chest, self.hero
        s = self.pen.sx
        if hero == "bombur":  # a powder keg on the back
            self.pen.shape([(96, c - 18), (128, c - 22), (132, c + 40), (100, c + 44)], "#8a5a34", light="#c49a6a")
            for y in (c - 6, c + 26):
                self.pen.stroke([(98, y), (130, y - 2)], "#5b5f6a", 2.6)
            self.pen.glow((112, c - 24), 10, self.main_light, 0.8)
        elif hero == "vlad":  # a high collar rising behind the head
            x, y = self.head_centre
            self.pen.shape([(x - 26 * s, y + 30), (x - 30 * s, y - 4), (x - 12 * s, y + 20), (x + 8 * s, y + 24),
                            (x + 20 * s, y + 4), (x + 18 * s, y + 32)], F.darken(self.main, 0.45), light=self.main)
        elif hero == "kage":  # a scarf streaming back
            x, y = self.head_centre
            self.pen.shape([(x - 8 * s, y + 26), (x - 40 * s, y + 30), (x - 62 * s, y + 44), (x - 44 * s, y + 40),
                            (x - 30 * s, y + 38), (x - 6 * s, y + 34)], F.darken(self.second, 0.3), light=self.second_light)
            # and the front tail of its sash, blown forward off the belt
            self.pen.shape([(176, 146), (206, 158), (248, 166), (268, 178), (268, 206), (250, 228), (222, 236), (198, 242),
                            (192, 212), (180, 170)], F.darken(self.second, 0.3), light=self.second_light)
        elif hero == "lyra":  # wind ribbons
            for k, (dy, tone) in enumerate(((0, self.main_light), (22, self.second_light))):
                y = c + 10 + dy
                self.pen.stroke([(196, y - 20), (160, y - 30 + k * 6), (110, y - 18), (70, y - 30), (44, y - 16)], tone, 2.2, 0.85)
        elif hero == "pest":  # coat tails
            b = self.belt
            self.pen.shape([(120, b - 4), (184, b - 4), (192, b + 50), (170, b + 44), (150, b + 10), (130, b + 46),
                            (104, b + 54)], F.darken(self.cloth, 0.25), light=self.main_light)

    def emblems(self):
        """Marks on the costume, drawn over the body."""
        c, b, hero = self.chest, self.belt, self.hero
        s = self.pen.sx
        if False:
            pass
        elif hero == "nyxar":
            for dx, dy in [(-16, 40), (8, 60), (24, 90), (-20, 100), (0, 120), (30, 130)]:
                self.pen.dot((151 + dx, b + dy - 30), 1.6, "#fff6d6", 0.9)
        elif hero == "eid":  # a watch wheel on the coat's breast
            g = (136, c + 20)
            for a in range(8):
                ang = a * math.pi / 4
                self.pen.stroke([g, (g[0] + 9 * s * math.cos(ang), g[1] + 9 * math.sin(ang))], "#f1c375", 3)
            self.pen.shape(self.pen.ellipse(g, 6), "#f1c375", line=1.0)
            self.pen.dot(g, 2.4, self.dark)
        elif hero == "elowen":
            for k in range(5):
                at = F.lerp((self.shoulder_f[0] - 6, self.shoulder_f[1]), (151 - 24, b - 8), 0.15 + 0.18 * k)
                self.pen.shape(self.pen.ellipse(at, 4, 2.4, steps=12, turn=-0.6), "#6fae4a", line=0.9)
        elif hero == "volt":
            self.pen.stroke([(140, c - 4), (150, c + 8), (144, c + 10), (156, c + 26)], self.second_light, 2.2)


    # ---- fitting the picture to the performer's pieces ----
    def tone(self, name):
        kind = FIT.tone_of(name)
        return {"cape": self.cape_tone, "trousers": F.mix(self.trim, "#3a3040", 0.45), "leather": self.leather,
                "metal": self.metal, "sleeve": self.sleeve,
                "leaf": self.cloth if self.hero in CLOTHS else "#6fae4a", "cloth": self.cloth}[kind]

    def backing(self):
        """Cloth under the patches that reach past the body, drawn first so
        that the body keeps its own look wherever it is painted."""
        for name in FIT.BACKED.get(self.hero, []):
            contour = self.g.contours.get(name)
            if contour:
                tone = self.tone(name)
                self.pen.shape(FIT.scaled(contour, 1.2), tone, light=F.lighten(tone, 0.45), line=1.2)

    def routed(self, side):
        return FIT.ROUTES.get(self.hero, {}).get(side)

    def routed_arm(self, side):
        """An arm drawn through the pieces the performer moves it by; gives
        back where its hand is."""
        back = side == "back"
        route = self.routed(side)
        points, widths = FIT.chain(self.g.contours, [name for name in route if name[0] != "@"])
        if route[-1] == "@wrist":  # the forearm runs on to the joint row's wrist
            points.append(self.wb if back else self.wf)
            widths.append(widths[-1] * 0.8)
        shoulder = self.shoulder_b if back else self.shoulder_f
        sleeve = self.sleeve_tone(back)
        w = [min(15.0, v * 0.72) for v in widths]
        self.limb([shoulder, points[0]], [13.5, w[0]], sleeve, light=self.main_light)
        self.pen.shape(self.pen.tube(points[:2], w[:2]), sleeve, light=self.main_light)
        rest = points[1:]
        self.pen.shape(self.pen.tube(rest, w[1:]), F.mix(sleeve, self.trim, 0.35), light=self.main_light)
        fore = rest[-2], rest[-1]
        self.pen.shape(self.pen.tube([F.lerp(fore[0], fore[1], 0.5), F.lerp(fore[0], fore[1], 0.85)],
                                     [w[-1] * 1.05, w[-1]]), self.bracer, line=1.2)
        if self.row.get("armour"):
            self.pauldron(shoulder, back)
        self.hand(rest[-1])
        return rest[-1]

    def planted_staff(self):
        """morwen's and thrag's staff, planted at the left in the back hand:
        the shaft and the head inside the staff's contour."""
        c = self.g.contours["staff"]
        foot = F.lerp(c[0], c[-1], 0.5)
        neck = F.lerp(c[1], c[-2], 0.5)
        head = FIT.centroid(c[2:-2])
        r = sum(math.dist(head, p) for p in c[2:-2]) / len(c[2:-2])
        foot = F.lerp(foot, neck, max(0.0, (foot[1] - 289.0) / (foot[1] - neck[1])))  # clear of the picture's edge
        self.pen.shape(self.pen.tube([foot, neck], [5.2, 4.8]), "#7a5230", smooth=False, line=1.4)
        if self.hero == "morwen":
            self.pen.glow(head, 20, self.main_light, 0.7)
            self.pen.shape([F.add(neck, (-7, 2)), F.add(neck, (0, -6)), F.add(neck, (7, 2)), F.add(neck, (3, 6)),
                            F.add(neck, (-3, 6))], "#c9a56a", smooth=False, line=1.2)
            self.pen.shape(self.pen.ellipse(head, r * 0.72), self.main, light="#ffffff")
            self.pen.dot(F.add(head, (-2.5, -1)), 1.8, "#1b1813")
            self.pen.dot(F.add(head, (2.5, -1)), 1.8, "#1b1813")
        else:
            self.pen.shape([F.add(head, (-r * 0.7, r)), F.add(head, (-r * 0.8, -r * 0.2)), F.add(head, (0, -r * 0.8)),
                            F.add(head, (r * 0.8, -r * 0.2)), F.add(head, (r * 0.7, r))], "#8a6a44")
            self.pen.dot(F.add(head, (-3, 2)), 2.4, self.main_light)
            self.pen.dot(F.add(head, (4, 2)), 2.4, self.main_light)
            self.pen.glow(head, 16, self.main_light, 0.55)

    def casting_hand(self, wrist):
        """The free hand of morwen and thrag inside its contour, and what it
        calls up at the prop mark: a soul for morwen, a bolt for thrag."""
        c = self.g.contours["hand"]
        centre = FIT.centroid(c)
        palm = F.lerp(wrist, centre, 0.55)
        self.pen.shape(self.pen.tube([wrist, palm], [9, 10]), self.skin, line=1.3)
        reach = F.lerp(palm, centre, 1.6)
        for k in (-1, 0, 1):
            d = (reach[0] - palm[0], reach[1] - palm[1])
            n = (-d[1], d[0])
            length = math.hypot(*d) or 1.0
            tip = (reach[0] + n[0] / length * 4 * k, reach[1] + n[1] / length * 4 * k)
            self.pen.shape(self.pen.tube([palm, tip], 3.6), self.skin, line=1.0)
        self.pen.shape(self.pen.ellipse(palm, 6.6), self.skin, line=1.4)
        tip = self.tip
        if self.hero == "morwen":
            self.pen.glow(tip, 22, self.main_light, 0.7)
            self.pen.shape(self.pen.tube([self.wf, F.lerp(self.wf, tip, 0.45), tip], [5, 4, 8]),
                           self.second, light="#ffffff", line=1.0, opacity=0.9)
            self.pen.shape(self.pen.ellipse(tip, 8.5), self.second, light="#ffffff")
            self.pen.dot(F.add(tip, (-2.5, -1)), 1.8, "#1b1813")
            self.pen.dot(F.add(tip, (2.5, -1)), 1.8, "#1b1813")
        else:
            self.pen.glow(tip, 20, self.second_light, 0.6)
            self.pen.shape(self.pen.ellipse(F.add(tip, (-5, 0)), 10, 7) + [], "#c8ccd6", light="#ffffff")
            self.pen.shape(self.pen.ellipse(F.add(tip, (6, 2)), 9, 6), "#aab3c2", light="#ffffff")
            wf = self.wf
            bolt = [F.add(tip, (-3, 4)), F.add(tip, (5, 4)), F.lerp(tip, wf, 0.45), F.add(F.lerp(tip, wf, 0.5), (7, 0)),
                    F.add(wf, (4, 9)), F.add(wf, (-4, 5)), F.add(F.lerp(tip, wf, 0.62), (-2, 0)), F.add(F.lerp(tip, wf, 0.55), (-8, 0))]
            self.pen.shape(bolt, self.main_light, light="#ffffff", smooth=False, line=1.2)

    def slyva_hammer(self, hand):
        """slyva's war hammer in the back hand, lying over the back thigh
        inside the hammer's contour."""
        head = (118.0, 222.0)
        self.pen.shape(self.pen.tube([F.add(hand, (-6, -2)), head], 5.5), "#6b4a2a", light="#b58a5a", line=1.4)
        d = (head[0] - hand[0], head[1] - hand[1])
        length = math.hypot(*d)
        u = (d[0] / length, d[1] / length)
        n = (-u[1], u[0])
        pts = [F.add(head, (n[0] * 22 - u[0] * 9, n[1] * 22 - u[1] * 9)), F.add(head, (n[0] * 22 + u[0] * 9, n[1] * 22 + u[1] * 9)),
               F.add(head, (-n[0] * 20 + u[0] * 9, -n[1] * 20 + u[1] * 9)), F.add(head, (-n[0] * 20 - u[0] * 9, -n[1] * 20 - u[1] * 9))]
        self.pen.shape(pts, "#c7ccd8", light="#ffffff", smooth=False)
        self.pen.shape(self.pen.ellipse(head, 5), self.main, line=1.0)
        self.hand(hand)

    def mail_skirt(self):
        """slyva's mail skirt over the thighs, the cloth the performer copies
        over the place the hammer leaves."""
        pts = [(126, 176), (184, 176), (193, 246), (152, 251), (114, 244)]
        self.pen.shape(pts, self.metal, light="#ffffff")
        for y in (196, 216, 236):
            self.pen.stroke([(124 - (y - 176) * 0.15, y), (186 + (y - 176) * 0.1, y)], F.darken(self.metal, 0.3), 1.2, 0.8)
        self.pen.stroke([(126, 180), (184, 180)], self.main, 3.0)

    def slyva_shield(self):
        """slyva's tower shield on the front arm, inside the shield's contour,
        its crest on the prop mark."""
        pts = [(221, 100), (250, 88), (290, 98), (291, 190), (258, 232), (226, 206), (217, 152)]
        self.pen.shape(pts, "#cfefff", light="#ffffff")
        inner = FIT.scaled(pts, 0.68)
        self.pen.shape(inner, self.main, line=1.0)
        c = FIT.centroid(pts)
        self.pen.stroke([(c[0], c[1] - 40), (c[0], c[1] + 40)], self.second_light, 3.0)
        self.pen.stroke([(c[0] - 24, c[1] - 8), (c[0] + 24, c[1] - 8)], self.second_light, 3.0)
        self.pen.shape(self.pen.ellipse(self.tip, 6.5), self.second, light="#ffffff", line=1.2)


    def blood_claws(self, palm):
        """vlad's raised, clawed front hand, a ring on it and drops of blood
        falling from the claws to the wrist mark."""
        for dx, dy in [(6, -12), (10, -8), (12, -3)]:
            self.pen.shape(self.pen.tube([palm, F.add(palm, (dx, dy))], 3.2), self.skin, line=1.0)
            self.pen.stroke([F.add(palm, (dx, dy)), F.add(palm, (dx + 3, dy - 3))], "#f1e6d0", 1.4)
        self.pen.shape(self.pen.ellipse(palm, 3), self.main_light, line=0.8)
        drop = self.wf
        self.pen.stroke([F.add(palm, (3, 6)), F.add(drop, (0, -8))], self.main, 1.6, 0.8)
        self.pen.shape([F.add(drop, (0, -9)), F.add(drop, (4, 0)), F.add(drop, (0, 4.5)), F.add(drop, (-4, 0))],
                       self.main, light=self.main_light, line=1.0)

    def powder_sack(self):
        """bombur's powder sack slung behind the back shoulder, inside the
        piece the performer swings with the cannon."""
        a, b, w = FIT.axis(self.g.contours["upper"])
        self.pen.stroke([F.lerp(a, b, 0.1), (120, self.chest - 12)], self.leather, 4)
        self.pen.shape(self.pen.tube([a, b], [w * 0.62, w * 0.75]), "#a07a4a", light="#e0c08a")
        for t in (0.3, 0.7):
            p = F.lerp(a, b, t)
            self.pen.stroke([F.add(p, (-8, 4)), F.add(p, (8, -4))], self.leather, 2.2)

    def night_moon(self):
        """nyxar's crescent moon above the raised front hand."""
        centre, r = (256.0, 56.0), 24.0
        self.pen.glow(centre, 36, self.second_light, 0.6)
        sx = self.pen.sx
        half = [math.pi * (i / 12 - 0.5) for i in range(13)]
        crescent = [(centre[0] + r * math.cos(a) * sx, centre[1] + r * math.sin(a)) for a in half]
        crescent += [(centre[0] + 0.4 * r * math.cos(a) * sx, centre[1] + 0.92 * r * math.sin(a)) for a in half[::-1][1:-1]]
        self.pen.shape(crescent, "#e8ecff", light="#ffffff")
        for dx, dy in [(-20, 30), (26, 40), (-10, -20)]:
            self.pen.dot(F.add(centre, (dx * self.pen.sx, dy)), 1.8, "#fff6d6", 0.95)

    def tide_net(self):
        """orin's net of shells hanging from the back hand, inside the
        piece the back arm carries down to the ground."""
        top = F.add(self.wb, (-4, 8))
        low = (76.0, 232.0)
        self.pen.shape([top, F.add(low, (12, -6)), F.add(low, (2, 8)), F.add(low, (-12, 2))], F.mix(self.second, "#f1e6d0", 0.5),
                       light="#ffffff", line=1.2, opacity=0.95)
        for t in (0.35, 0.6, 0.85):
            a = F.lerp(top, F.add(low, (-12, 2)), t)
            b = F.lerp(top, F.add(low, (12, -6)), t)
            self.pen.stroke([a, b], self.dark, 1.0, 0.8)
        for d in [(0, 6), (-8, 0), (8, -4)]:
            self.pen.shape(self.pen.ellipse(F.add(low, d), 3.2), "#f0b59a", line=0.9)

    # ---- the whole hero ----
    def draw(self):
        hero = self.hero
        row = self.row
        self.backing()
        if row.get("wings"):
            self.wings(False)
            self.wings(True)
        if row.get("cape"):
            self.cape()
        if hero == "vesna":
            self.quiver()
        self.behind()
        if hero == "bombur":
            self.powder_sack()
        # back limbs
        back_hand = None
        if hero == "vesna":
            pass
        elif hero in ("ragnar", "iskra"):
            self.haft_arms(False)
        elif self.routed("back"):
            back_hand = self.routed_arm("back")
        elif hero != "selene":
            self.arm(self.shoulder_b, self.elbow_b, self.wb, True)
        if row.get("back_blade"):
            self.back_blade()
        if hero in ("bran", "pest"):
            self.prop()
        if hero == "vlad":
            self.scabbard()
        self.between_legs()
        self.leg(self.hip_b, self.sb, True)
        self.leg(self.hip_f, self.sf, False)
        if row.get("robe"):
            self.robe()
        self.yoke()
        self.torso()
        if self.under:
            self.shoulders()
        self.emblems()
        if hero in ("ragnar", "iskra"):
            self.hide_skirt()
        if hero == "slyva":
            self.mail_skirt()
            self.slyva_hammer(back_hand)
        if hero in ("morwen", "thrag"):
            self.planted_staff()
            self.hand(back_hand)
        if hero == "vesna":
            self.vesna_arms(False)
        if hero == "selene":
            self.arm(self.shoulder_b, (72, 96), self.wb, True)
            self.selene_light()
        self.head_and_neck()
        x, y = self.head_centre
        self.pen.raw('<g transform="translate(%s,%s) scale(%s) translate(%s,%s)">' % (
            F.fmt(x), F.fmt(y), F.fmt(1.15 * self.head_size), F.fmt(-x), F.fmt(-y)))
        self.draw_head()
        self.hair()
        self.pen.raw("</g>")
        if row.get("twin"):
            self.twin()
        # front limbs and the prop
        if hero == "vlad":
            self.vlad_sword(back_hand)
        if hero == "vesna":
            self.draw_bow()
            self.vesna_arms(True)
        elif hero == "selene":
            self.selene_palm()
        elif hero in ("ragnar", "iskra"):
            self.long_haft()
            self.haft_arms(True)
        elif self.routed("front"):
            hand = self.routed_arm("front")
            if hero in ("morwen", "thrag"):
                self.casting_hand(hand)
            elif hero == "vlad":
                self.blood_claws(hand)
            elif hero not in ("bran", "pest"):
                self.prop()
        elif hero == "slyva":
            self.arm(self.shoulder_f, self.elbow_f, self.wf, False)
            self.slyva_shield()
        else:
            if row["prop"] in ("staff", "totem", "spear", "trident", "mace", "cannon"):
                self.prop()
                if hero == "bombur":  # the linstock arm comes out from under the cannon, clear of its piece
                    self.arm((206.0, 146.0), F.lerp((206.0, 146.0), self.wf, 0.5), self.wf, False)
                else:
                    self.arm(self.shoulder_f, self.elbow_f, self.wf, False)
            else:
                self.arm(self.shoulder_f, self.elbow_f, self.wf, False)
                if hero not in ("bran", "pest", "vlad"):
                    self.prop()
        if hero == "nyxar":
            self.night_moon()
        if hero == "orin":
            self.tide_net()


INK_EYE = "#1a1020"


def hero_markup(hero, guide, aspect, prefix, under=False):
    pen = F.Pen(aspect, prefix)
    Figure(hero, guide, pen, under).draw()
    return pen.markup()


def hero_svg(hero, guide, under=False):
    """The hero picture; with `under`, the body beneath the pieces its
    performer moves (arms, hands and what they hold left out)."""
    w, h = picture_size(hero)
    body = hero_markup(hero, guide, w / h, "u" if under else "h", under)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 300 300" '
            'preserveAspectRatio="none">\n%s\n</svg>\n' % (w, h, body))


def portrait_svg(hero, guide):
    """A head-and-shoulders painting: the same figure seen through a square
    window around its head, on a ground of its school colours."""
    w, h = picture_size(hero)
    aspect = w / h
    x, y = guide.points["head"]
    tall = 112.0
    wide = tall / aspect
    left, top = x - wide / 2, y + 12 - tall * 0.42
    main, light = SCHOOL[HEROES[hero]["schools"][0]]
    second = SCHOOL[HEROES[hero]["schools"][1]][0]
    ground = ('<defs><radialGradient id="pg" cx="0.5" cy="0.42" r="0.75">'
              '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
              '<stop offset="1" stop-color="%s"/></radialGradient></defs>'
              '<rect x="%s" y="%s" width="%s" height="%s" fill="url(#pg)"/>' % (
                  F.mix(light, "#ffffff", 0.2), F.mix(main, "#1a1326", 0.35), F.mix(second, "#0a0712", 0.7),
                  F.fmt(left - 1), F.fmt(top - 1), F.fmt(wide + 2), F.fmt(tall + 2)))
    body = hero_markup(hero, guide, aspect, "p")
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="%s %s %s %s" '
            'preserveAspectRatio="none">\n%s\n%s\n</svg>\n' % (
                F.fmt(left), F.fmt(top), F.fmt(wide), F.fmt(tall), ground, body))
