/*
 * Turns a school key and a card id into a drawn scene by replaying rows of constant data. `draw`
 * finds the school's table, walks it from top to bottom and hands each row of the card to
 * `draw_row`, which resolves the colour and calls either one stroke or a helper that lays out a
 * repeated pattern. Coordinates are scene units around the origin, with y growing downwards, and
 * the caller has already set the transform. Since later rows paint over earlier ones, the order
 * within a card is part of the picture. Nothing is stored between calls.
 */
#include "kit/skill_painting_scenes.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "engine/canvas.h"
#include "kit/skill_painting.h"
#include "kit/skill_painting_strokes.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;
using Stroke = SkillPaintingScenes::Stroke;
using enum SkillPaintingScenes::Op;
using enum SkillPaintingScenes::Tone;

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;

// ---- the tables, one per school, rows in drawing order

constexpr Stroke FIRE[] = {
    {.card = "fire_ember", .op = trails, .at = {24, 7}, .size = 160, .turn = 0.29},
    {.card = "fire_ember", .op = crest, .at = {26, 3}, .size = 138, .turn = -0.17},

    {.card = "fire_cinder_step", .op = crest, .at = {-73, 22}, .size = 52, .turn = 0.84},
    {.card = "fire_cinder_step", .op = crest, .at = {-14, 6}, .size = 78, .turn = 0.84},
    {.card = "fire_cinder_step", .op = crest, .at = {45, -10}, .size = 104, .turn = 0.84},
    {.card = "fire_cinder_step", .op = orbit, .at = {0, 14}, .to = {112, 12}, .turn = -0.26, .tone = light},

    {.card = "fire_inferno_orb", .op = orbit, .to = {98, 29}, .turn = 0.25, .tone = accent},
    {.card = "fire_inferno_orb", .op = crest, .size = 142},
    {.card = "fire_inferno_orb", .op = orbit, .to = {94, 24}, .turn = -0.29, .tone = gold},

    {.card = "fire_blast", .op = burst, .size = 145, .count = 26},
    {.card = "fire_blast", .op = crest, .size = 131, .turn = -0.64},
    {.card = "fire_blast", .op = orbit, .at = {0, 32}, .to = {108, 11}, .tone = gold},

    {.card = "fire_incinerate", .op = crest, .at = {-46, 18}, .size = 98, .turn = 0.53, .mirrored = true},
    {.card = "fire_incinerate", .op = crest, .at = {46, 18}, .size = 98, .turn = -0.53},
    {.card = "fire_incinerate", .op = crest, .at = {0, -9}, .size = 127, .turn = -0.58},

    {.card = "fire_meteor", .op = trails, .at = {-76, 21}, .size = 98, .turn = 0.64},
    {.card = "fire_meteor", .op = crest, .at = {-76, 21}, .size = 45, .turn = -0.12},
    {.card = "fire_meteor", .op = trails, .at = {76, -21}, .size = 98, .turn = 0.64},
    {.card = "fire_meteor", .op = crest, .at = {76, -21}, .size = 45, .turn = -0.12},
    {.card = "fire_meteor", .op = trails, .at = {10, 8}, .size = 168, .turn = 0.64},
    {.card = "fire_meteor", .op = crest, .at = {10, 7}, .size = 132, .turn = 0.1},
};

// What a field means depends on the op. In the `gem_ring` row `size` is a fraction, not a length:
// 0.57 starts each gem at 57% of the way to its outer point, so the first runs from (59.85, 0) to
// (105, 0). In the `rings` row it is a radius in scene units. The rings follow their crest and so
// lie across it, whereas the shield and the spokes come before theirs and stay behind.
constexpr Stroke ICE[] = {
    {.card = "ice_shard", .op = crest, .at = {-44, 13}, .size = 107, .turn = 1.13},
    {.card = "ice_shard", .op = gem, .at = {-56, 20}, .to = {93, -34}, .width = 21, .tone = accent},
    {.card = "ice_shard", .op = star, .at = {87, -32}, .size = 9, .tone = light},

    {.card = "ice_rime", .op = icicles, .width = 10, .tone = accent},
    {.card = "ice_rime", .op = crest, .size = 147},

    {.card = "ice_bulwark", .op = shield},
    {.card = "ice_bulwark", .op = crest, .size = 108},

    {.card = "ice_freeze", .op = crest, .size = 151},
    {.card = "ice_freeze", .op = rings, .size = 10.8, .width = 4.5, .tone = hex, .hex = 0x174684ff},

    {.card = "ice_brittle", .op = gem_ring, .to = {105, 65}, .size = 0.57, .width = 5, .count = 13, .tone = accent},
    {.card = "ice_brittle", .op = crest, .size = 111, .turn = 0.23},

    {.card = "ice_absolute_zero", .op = spokes},
    {.card = "ice_absolute_zero", .op = crest, .size = 131},
};

// Two cards name a school in a row, which swaps in the necro crest in place of the card's own; the
// hex tone on those rows replaces the colour it is drawn with. Both list the borrowed crest after
// the poison one, so it overlaps it. In the reap card the orbit comes last and crosses both.
constexpr Stroke POISON[] = {
    {.card = "poison_dart", .op = crest, .at = {-47, 5}, .size = 107, .turn = 0.7},
    {.card = "poison_dart", .op = gem, .at = {-28, 12}, .to = {107, -27}, .width = 12, .tone = accent},

    {.card = "poison_blood", .op = droplet, .at = {-65, -21}, .size = 14, .tone = accent},
    {.card = "poison_blood", .op = droplet, .at = {65, 21}, .size = 14, .tone = accent},
    {.card = "poison_blood", .op = crest, .at = {0, -7}, .size = 124},

    {.card = "poison_plague_bomb", .op = burst, .size = 130, .count = 21},
    {.card = "poison_plague_bomb", .op = crest, .at = {0, -5}, .size = 126, .turn = 0.52},

    {.card = "poison_decay", .op = crest, .at = {-16, -5}, .size = 124, .turn = -0.26},
    {.card = "poison_decay", .op = crest, .at = {42, 14}, .size = 75, .turn = 0.14, .tone = hex, .hex = 0xd4ff76ff,
     .school = "necro"},

    {.card = "poison_acid_rain", .op = rain},
    {.card = "poison_acid_rain", .op = crest, .at = {0, -2}, .size = 124, .turn = 0.18},

    {.card = "poison_plague_reap", .op = crest, .at = {-34, -8}, .size = 118, .turn = -0.42},
    {.card = "poison_plague_reap", .op = crest, .at = {22, 0}, .size = 115, .turn = 0.1, .tone = hex,
     .hex = 0xcfef75ff, .school = "necro"},
    {.card = "poison_plague_reap", .op = orbit, .at = {0, 4}, .to = {99, 16}, .turn = -0.38, .tone = light},
};

// The veil's disc stands between its orbit and its crest, so it paints over the orbit where they
// meet and backs the emblem. The backstab pair is 26 units apart, with the mirrored copy
// underneath. The verdict's three droplets step by (23, -12), from (-43, 27) through (-20, 15) to
// (3, 3), and have to follow that step if one of them is moved.
constexpr Stroke SHADOW[] = {
    {.card = "shadow_dagger", .op = trails, .at = {2, 7}, .size = 140, .turn = 2.72},
    {.card = "shadow_dagger", .op = crest, .size = 143, .turn = 0.28},

    {.card = "shadow_veil", .op = orbit, .to = {84, 46}, .tone = light},
    {.card = "shadow_veil", .op = disc, .size = 47, .tone = hex, .hex = 0x14092cdc},
    {.card = "shadow_veil", .op = crest, .size = 118, .turn = -0.63},

    {.card = "shadow_backstab", .op = crest, .at = {13, 0}, .size = 128, .mirrored = true},
    {.card = "shadow_backstab", .op = crest, .at = {-13, 0}, .size = 128},

    {.card = "shadow_dance", .op = crest, .at = {-57, -1}, .size = 106, .turn = -0.56},
    {.card = "shadow_dance", .op = crest, .at = {0, -9}, .size = 106, .turn = -0.23},
    {.card = "shadow_dance", .op = crest, .at = {57, -1}, .size = 106, .turn = 0.1},

    {.card = "shadow_verdict", .op = crest, .size = 143, .turn = 0.33},
    {.card = "shadow_verdict", .op = droplet, .at = {-43, 27}, .size = 6, .tone = hex, .hex = 0xff3151ff},
    {.card = "shadow_verdict", .op = droplet, .at = {-20, 15}, .size = 6, .tone = hex, .hex = 0xff3151ff},
    {.card = "shadow_verdict", .op = droplet, .at = {3, 3}, .size = 6, .tone = hex, .hex = 0xff3151ff},

    {.card = "shadow_execution", .op = burst, .size = 110, .count = 17},
    {.card = "shadow_execution", .op = crest, .size = 143, .turn = -0.69},
    {.card = "shadow_execution", .op = orbit, .at = {0, 30}, .to = {80, 13}, .turn = 0.04, .tone = light},
};

// The two retribution gems are mirror images: they start at x -26 and 26, end at x 76 and -76, and
// cross on the centre line near y 10. Changing one end means changing its counterpart, or the
// cross tilts. The crest is listed after them and hides the middle of the crossing.
constexpr Stroke LIGHT[] = {
    {.card = "light_bolt", .op = trails, .at = {-25, 7}, .size = 119, .turn = -0.38},
    {.card = "light_bolt", .op = gem, .at = {-21, 6}, .to = {108, -38}, .width = 15, .tone = gold},
    {.card = "light_bolt", .op = crest, .at = {-22, 8}, .size = 134, .turn = -0.38},

    {.card = "light_blessing", .op = orbit, .at = {0, -41}, .to = {60, 12}, .tone = gold},
    {.card = "light_blessing", .op = crest, .at = {0, 6}, .size = 172},

    {.card = "light_barrier", .op = shield},
    {.card = "light_barrier", .op = crest, .size = 143},

    {.card = "light_grace", .op = orbit, .at = {0, -15}, .to = {114, 12}, .turn = -0.28, .tone = light},
    {.card = "light_grace", .op = orbit, .at = {0, 15}, .to = {114, 12}, .turn = -0.28, .tone = light},
    {.card = "light_grace", .op = crest, .size = 145},

    {.card = "light_retribution", .op = gem, .at = {-26, 33}, .to = {76, -58}, .width = 10, .tone = gold},
    {.card = "light_retribution", .op = gem, .at = {26, 33}, .to = {-76, -58}, .width = 10, .tone = gold},
    {.card = "light_retribution", .op = crest, .size = 143},

    {.card = "light_judgment", .op = burst, .size = 149, .count = 23},
    {.card = "light_judgment", .op = crest, .size = 179},
};

// These ids begin with "storm_" although the table is filed under "lightning". That works because
// rows are matched by the whole id and the table by the school key, never by a prefix. The
// `tendrils` rows come last in their cards, so the sparks run over the emblems; they carry just a
// count, since the stroke takes no position or colour from the row.
constexpr Stroke LIGHTNING[] = {
    {.card = "storm_spark", .op = crest, .at = {-28, 0}, .size = 124, .turn = 0.64},
    {.card = "storm_spark", .op = crest, .at = {49, 4}, .size = 80, .turn = 0.64},
    {.card = "storm_spark", .op = tendrils, .count = 2},

    {.card = "storm_static", .op = crest, .size = 142},
    {.card = "storm_static", .op = tendrils, .count = 2},

    {.card = "storm_orb", .op = disc, .size = 47, .tone = hex, .hex = 0x193a68df},
    {.card = "storm_orb", .op = orbit, .to = {48, 48}, .turn = 0.17, .tone = light},
    {.card = "storm_orb", .op = crest, .size = 98},
    {.card = "storm_orb", .op = tendrils, .count = 6},

    {.card = "storm_conduit", .op = gem, .at = {0, 64}, .to = {0, -65}, .width = 18, .tone = accent},
    {.card = "storm_conduit", .op = crest, .size = 116, .turn = 1.21},
    {.card = "storm_conduit", .op = tendrils, .count = 4},

    {.card = "storm_chain", .op = crest, .at = {-62, 0}, .size = 79, .turn = -0.17},
    {.card = "storm_chain", .op = crest, .size = 117, .turn = -0.17},
    {.card = "storm_chain", .op = crest, .at = {62, 0}, .size = 79, .turn = -0.17},
    {.card = "storm_chain", .op = tendrils, .count = 4},

    {.card = "storm_tempest", .op = burst, .size = 126, .count = 12},
    {.card = "storm_tempest", .op = crest, .size = 145},
    {.card = "storm_tempest", .op = tendrils, .count = 8},
};

// The siphon's crests move by (-55, -9) and grow by 39 each time, 48, 87, 126, so the largest is
// painted last and overlaps the smaller ones. The lich uses the same rule with two small crests at
// the sides and the large one over them. In the legion both crests are the same size, and the
// right one lies on top.
constexpr Stroke NECRO[] = {
    {.card = "necro_skeleton", .op = crest, .size = 138},
    {.card = "necro_skeleton", .op = orbit, .at = {0, 46}, .to = {67, 9}, .tone = accent},

    {.card = "necro_bones", .op = bones, .tone = hex, .hex = 0xefe6b9ff},
    {.card = "necro_bones", .op = crest, .size = 116},

    {.card = "necro_siphon", .op = crest, .at = {77, 15}, .size = 48, .turn = -0.18},
    {.card = "necro_siphon", .op = crest, .at = {22, 6}, .size = 87, .turn = -0.18},
    {.card = "necro_siphon", .op = crest, .at = {-33, -3}, .size = 126, .turn = -0.18},
    {.card = "necro_siphon", .op = orbit, .to = {102, 15}, .turn = 0.14, .tone = accent},

    {.card = "necro_corpse_burst", .op = burst, .size = 142, .count = 24},
    {.card = "necro_corpse_burst", .op = crest, .size = 112, .turn = -0.2},

    {.card = "necro_legion", .op = crest, .at = {-46, 1}, .size = 118, .turn = -0.12},
    {.card = "necro_legion", .op = crest, .at = {46, 1}, .size = 118, .turn = 0.12},

    {.card = "necro_lich", .op = crest, .at = {-66, 5}, .size = 74, .turn = -0.23},
    {.card = "necro_lich", .op = crest, .at = {66, 5}, .size = 74, .turn = 0.23},
    {.card = "necro_lich", .op = crest, .at = {0, -7}, .size = 135},
};

// In the moon's `arc` row `to` is not a point but a pair of angles in radians: the arc starts at
// -0.65 and ends at 2.1, a sweep of 2.75 or about 158 degrees. It comes after the disc and the
// full orbit, so it reads as a lit edge on the dark moon. The butchery pair differs in sign of x
// and turn, and the second copy is mirrored too.
constexpr Stroke BLOOD[] = {
    {.card = "blood_cut", .op = crest, .size = 134},
    {.card = "blood_cut", .op = gem, .at = {-91, 37}, .to = {91, -44}, .width = 6, .tone = accent},

    {.card = "blood_thirst", .op = droplet, .at = {-63, 12}, .size = 11, .tone = accent},
    {.card = "blood_thirst", .op = droplet, .at = {63, 12}, .size = 11, .tone = accent},
    {.card = "blood_thirst", .op = crest, .size = 124, .turn = 0.19},

    {.card = "blood_feast", .op = drops_arch, .size = 7, .tone = accent},
    {.card = "blood_feast", .op = crest, .size = 135, .turn = -0.21},

    {.card = "blood_berserk", .op = burst, .size = 122, .count = 15},
    {.card = "blood_berserk", .op = crest, .size = 136, .turn = -0.75},

    {.card = "blood_butchery", .op = crest, .at = {-32, 0}, .size = 124, .turn = -0.07},
    {.card = "blood_butchery", .op = crest, .at = {32, 0}, .size = 124, .turn = 0.07, .mirrored = true},

    {.card = "blood_moon", .op = disc, .size = 60, .tone = hex, .hex = 0x52082bff},
    {.card = "blood_moon", .op = orbit, .to = {60, 60}, .tone = accent},
    {.card = "blood_moon", .op = arc, .at = {5, -3}, .to = {-0.65, 2.1}, .size = 52, .width = 5, .tone = hex,
     .hex = 0xef305dff},
    {.card = "blood_moon", .op = crest, .size = 101, .turn = -0.4},
};

// The rewind card depends on two sets of numbers agreeing: `draw_clock` has fixed ticks that end
// 52 units from the centre, just inside the orbit's 54. Resizing the orbit in this row does not
// move the ticks. The clock is listed after the crest so that its hands stay visible. The mirror's
// two gems differ only in the sign of x, which makes them lean apart evenly.
constexpr Stroke VELKOR[] = {
    {.card = "velkor_bolt", .op = trails, .at = {13, 1}, .size = 148, .turn = -0.29},
    {.card = "velkor_bolt", .op = crest, .at = {20, 0}, .size = 146},

    {.card = "velkor_flow", .op = orbit, .to = {111, 16}, .turn = 0.29, .tone = light},
    {.card = "velkor_flow", .op = orbit, .to = {111, 16}, .turn = -0.29, .tone = light},
    {.card = "velkor_flow", .op = crest, .size = 156},

    {.card = "velkor_echo", .op = crest, .at = {-39, 0}, .size = 127, .turn = -0.24},
    {.card = "velkor_echo", .op = crest, .at = {39, 0}, .size = 127, .turn = 0.24},

    {.card = "velkor_rewind", .op = orbit, .to = {54, 54}, .tone = gold},
    {.card = "velkor_rewind", .op = crest, .size = 131},
    {.card = "velkor_rewind", .op = clock, .tone = gold},

    {.card = "velkor_mirror", .op = gem, .at = {-15, 54}, .to = {-67, -58}, .width = 26, .tone = accent},
    {.card = "velkor_mirror", .op = gem, .at = {15, 54}, .to = {67, -58}, .width = 26, .tone = accent},
    {.card = "velkor_mirror", .op = crest, .size = 138},

    {.card = "velkor_grand", .op = burst, .size = 132, .count = 15},
    {.card = "velkor_grand", .op = orbit, .to = {95, 40}, .tone = accent},
    {.card = "velkor_grand", .op = crest, .size = 169},
};

// The unbreakable card stacks five layers: burst, two small side crests, shield, then the main
// crest. The shield therefore overlaps the side crests but not the main one. For the thorns, 16
// gems stand 22.5 degrees apart, and a `size` of 0.46 starts the first at x 39.1 and ends it at x
// 85.
constexpr Stroke TACTICS[] = {
    {.card = "tactics_shield_bash", .op = trails, .at = {0, 4}, .size = 139, .turn = -0.14},
    {.card = "tactics_shield_bash", .op = crest, .at = {13, 0}, .size = 128, .turn = -0.19},

    {.card = "tactics_stance", .op = shield},
    {.card = "tactics_stance", .op = crest, .size = 102, .turn = 0.21},

    {.card = "tactics_thorns", .op = gem_ring, .to = {85, 67}, .size = 0.46, .width = 9, .count = 16, .tone = accent},
    {.card = "tactics_thorns", .op = crest, .size = 111},

    {.card = "tactics_counter", .op = crest, .at = {-38, 0}, .size = 112},
    {.card = "tactics_counter", .op = crest, .at = {38, 0}, .size = 112, .mirrored = true},

    {.card = "tactics_stun", .op = crest, .at = {0, 5}, .size = 119, .turn = -0.23},
    {.card = "tactics_stun", .op = orbit, .at = {0, -31}, .to = {76, 11}, .turn = -0.04, .tone = gold},
    {.card = "tactics_stun", .op = star, .at = {-63, -38}, .size = 9, .tone = gold},
    {.card = "tactics_stun", .op = star, .at = {63, -38}, .size = 9, .tone = gold},

    {.card = "tactics_unbreakable", .op = burst, .size = 128, .count = 19},
    {.card = "tactics_unbreakable", .op = crest, .at = {-58, 1}, .size = 75, .turn = -0.14},
    {.card = "tactics_unbreakable", .op = crest, .at = {58, 1}, .size = 75, .turn = 0.14, .mirrored = true},
    {.card = "tactics_unbreakable", .op = shield},
    {.card = "tactics_unbreakable", .op = crest, .size = 99},
};

// A school is drawn from rows only if it is listed here; any other key gets the single crest in
// `draw`. The spans point at the constant arrays above, so they stay valid for the whole run.
constexpr std::pair<std::string_view, std::span<const Stroke>> TABLES[] = {
    {"fire", FIRE},     {"ice", ICE},     {"poison", POISON}, {"shadow", SHADOW}, {"light", LIGHT},
    {"lightning", LIGHTNING}, {"necro", NECRO}, {"blood", BLOOD}, {"velkor", VELKOR}, {"tactics", TACTICS},
};

// `accent` and `light` come from the card being painted, so one row can change colour with its
// school, while `gold` and `hex` are the same on any card. `row.hex` is read for the `hex` tone
// alone.
Color tone_of(const SkillPaintingStrokes& strokes, const Stroke& row) {
  switch (row.tone) {
    case accent: return strokes.tones().accent;
    case light: return strokes.tones().light;
    case gold:
      return UiKit::PAINTING_GOLD;
    case hex: return Color::hex(row.hex);
    case white: break;
  }
  return Color::white();
}

// With y growing downwards, angles run clockwise on screen: 0 points right and a quarter of TAU
// points down.
Vec2 polar(double angle, double radius) { return Vec2(std::cos(angle) * radius, std::sin(angle) * radius); }

// ---- the patterned rows

void draw_icicles(SkillPaintingStrokes& strokes, const Stroke& row, Color color) {
  // Nine gems rise from y 38 and lean outwards by 5 units per step, while the cosine varies their
  // height between 28 and 50. For j = 0 the tip is at (0, -12); for j = 2 the gem runs from (44,
  // 38) to about (54, 6).
  for (int j = -4; j <= 4; ++j) {
    const Vec2 root(22.0 * j, 38.0);
    strokes.gem(root, root + Vec2(5.0 * j, -39.0 - 11.0 * std::cos(2.0 * j)), row.width, color);
  }
}

void draw_rings(SkillPaintingStrokes& strokes, const Stroke& row, Color color) {
  engine::Canvas& canvas = strokes.canvas();
  // Two chains of eleven rings cross at the origin, reaching (105, 30) and (105, -30) on the
  // right. Neighbouring centres are about 21.8 apart, so with radius 10.8 and width 4.5 the
  // outlines overlap like links. The thin light arc goes over its own ring, and the next ring may
  // then cover part of it.
  for (const double slope : {6.0, -6.0}) {
    for (int i = -5; i <= 5; ++i) {
      const Vec2 c(21.0 * i, slope * i);
      canvas.draw_arc(c, row.size, 0.0, TAU, 32, color, row.width, true);
      canvas.draw_arc(c, row.size, 0.22, 4.7, 25, strokes.tones().light, 2.0, true);
    }
  }
}

void draw_gem_ring(SkillPaintingStrokes& strokes, const Stroke& row, Color color) {
  // A count of zero skips the loop, so the division by it is never reached. `to` holds the two
  // radii of an ellipse, which lets the ring be wider than it is high.
  for (int k = 0; k < row.count; ++k) {
    const double angle = TAU * k / row.count;
    const Vec2 p(std::cos(angle) * row.to.x, std::sin(angle) * row.to.y);
    strokes.gem(p * row.size, p, row.width, color);
  }
}

void draw_spokes(SkillPaintingStrokes& strokes) {
  const PaintingTones& tones = strokes.tones();
  for (int k = 0; k < 8; ++k) {
    const double angle = TAU * k / 8;
    const Vec2 v = polar(angle, 1.0);
    strokes.gem(v * 19.0, v * 92.0, 6.0, tones.accent);
    // Two barbs leave each spoke at 53 units, turned 0.83 radians to either side of it. On the
    // first spoke, which runs from (19, 0) to (92, 0), they end near (73.9, 22.9) and (73.9,
    // -22.9).
    for (const double side : {-0.83, 0.83}) strokes.gem(v * 53.0, v * 53.0 + polar(angle + side, 31.0), 3.0, tones.light);
  }
}

void draw_rain(SkillPaintingStrokes& strokes) {
  const PaintingTones& tones = strokes.tones();
  for (int i = -5; i <= 5; ++i) {
    // Here the cosine only scatters the heights, between -32 and 32. For i = 0 the drop is at (-8,
    // 32) and its streak reaches up and right to (35, -83); the droplet is drawn second and sits
    // on the streak's end.
    const Vec2 p(24.0 * i - 8.0, 32.0 * std::cos(3.0 * i));
    strokes.ray(p, p + Vec2(43, -115), 5.0, tones.accent);
    strokes.droplet(p, 5.0, tones.light);
  }
}

void draw_drops_arch(SkillPaintingStrokes& strokes, const Stroke& row, Color color) {
  // The middle drop hangs lowest, at (0, 25), and the outer ones rise to (-87, -17) and (87, -17).
  for (int i = -3; i <= 3; ++i) strokes.droplet(Vec2(29.0 * i, 25.0 - 14.0 * std::abs(i)), row.size, color);
}

void draw_bones(SkillPaintingStrokes& strokes, Color color) {
  engine::Canvas& canvas = strokes.canvas();
  const std::pair<Vec2, Vec2> shafts[] = {{Vec2(-70, 39), Vec2(70, -39)}, {Vec2(-70, -39), Vec2(70, 39)}};
  for (const auto& [from, to] : shafts) {
    canvas.draw_line(from, to, color, 6.0);
    // Two overlapping circles, 4 units above and below each end of the shaft, form the knobs of
    // the bone.
    for (const Vec2 end : {from, to}) {
      canvas.draw_circle(end + Vec2(0, -4), 5.0, color);
      canvas.draw_circle(end + Vec2(0, 4), 5.0, color);
    }
  }
}

void draw_clock(SkillPaintingStrokes& strokes, Color color) {
  engine::Canvas& canvas = strokes.canvas();
  for (int k = 0; k < 12; ++k) {
    const double angle = TAU * k / 12;
    canvas.draw_line(polar(angle, 45.0), polar(angle, 52.0), color, 2.0);
  }
  // One polyline through the centre makes both hands: a short one of about 26 units to the upper
  // left and a long one of about 40 upwards.
  const Vec2 hands[] = {Vec2(-20, -17), Vec2(0, 0), Vec2(11, -39)};
  canvas.draw_polyline(hands, color, 3.0);
}

}  // namespace

// An unknown school gives an empty span, which callers can loop over without a test; `has_table`
// takes emptiness to mean that there is no table.
std::span<const Stroke> SkillPaintingScenes::table(std::string_view school) {
  for (const auto& [key, rows] : TABLES) {
    if (key == school) return rows;
  }
  return {};
}

bool SkillPaintingScenes::has_table(std::string_view school) { return !table(school).empty(); }

bool SkillPaintingScenes::has_scene(std::string_view school, std::string_view card_id) {
  for (const Stroke& row : table(school)) {
    if (row.card == card_id) return true;
  }
  return false;
}

// There are three outcomes. A school without a table gets one crest; a card with rows gets all of
// them, wherever they stand in the table; a card without rows in a known school adds nothing here,
// except two tendrils for lightning. The loop must not stop at the first match, as a scene usually
// spans several rows.
void SkillPaintingScenes::draw(SkillPaintingStrokes& strokes, std::string_view school, std::string_view card_id) {
  if (!has_table(school)) {
    strokes.crest(Vec2(), 136.0, 0.0, false, Color::white(), strokes.tones().school);
    return;
  }
  bool drawn = false;
  for (const Stroke& row : table(school)) {
    if (row.card != card_id) continue;
    draw_row(strokes, row);
    drawn = true;
  }
  if (!drawn && school == "lightning") strokes.tendrils(2);
}

// Each op reads just the fields passed on here, and the rest of the row is ignored: a tone on
// `trails`, `burst`, `shield`, `spokes`, `rain` or `tendrils` changes nothing. Argument order
// differs between strokes, for example turn before size for `trails` but size before turn for
// `crest`, and swapped numbers would still compile. A new op needs a case here, since a value
// without one paints nothing.
void SkillPaintingScenes::draw_row(SkillPaintingStrokes& strokes, const Stroke& row) {
  const Color color = tone_of(strokes, row);
  switch (row.op) {
    case crest:
      // A row without a school of its own takes the crest of the card being painted.
      strokes.crest(row.at, row.size, row.turn, row.mirrored, color,
                    row.school.empty() ? std::string_view(strokes.tones().school) : row.school);
      break;
    case orbit: strokes.orbit(row.to, row.turn, row.at, color); break;
    case trails: strokes.trails(row.at, row.turn, row.size); break;
    case burst: strokes.burst(row.at, row.count, row.size); break;
    case gem: strokes.gem(row.at, row.to, row.width, color); break;
    case droplet: strokes.droplet(row.at, row.size, color); break;
    case star: strokes.star(row.at, row.size, color); break;
    case ray: strokes.ray(row.at, row.to, row.width, color); break;
    case shield: strokes.shield(); break;
    case disc: strokes.disc(row.at, row.size, color); break;
    case arc:
      // `to.x` and `to.y` are the start and end angles here, and `size` is the radius.
      strokes.canvas().draw_arc(row.at, row.size, row.to.x, row.to.y, 33, color, row.width, true);
      break;
    case gem_ring: draw_gem_ring(strokes, row, color); break;
    case icicles: draw_icicles(strokes, row, color); break;
    case rings: draw_rings(strokes, row, color); break;
    case spokes: draw_spokes(strokes); break;
    case rain: draw_rain(strokes); break;
    case drops_arch: draw_drops_arch(strokes, row, color); break;
    case bones: draw_bones(strokes, color); break;
    case clock: draw_clock(strokes, color); break;
    case tendrils: strokes.tendrils(row.count); break;
  }
}

}  // namespace velkor
