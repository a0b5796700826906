#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/vec2.h"

namespace velkor {

class SkillPaintingStrokes;

// The scenes of the drawn cards: one constant table of stroke rows per
// school, in drawing order, read by one interpreter. A row names its card,
// its stroke and the stroke's parameters; the few patterned scenes (rings,
// icicles, rain) are rows of their own kinds, worked out by the interpreter.
class SkillPaintingScenes {
 public:
  enum class Op : uint8_t {
    crest,     // at, size = diameter, turn, mirrored, tone/hex tint, school
    orbit,     // at, to = radii, turn, tone
    trails,    // at, turn, size = length
    burst,     // count rays reaching size
    gem,       // at → to, width, tone
    droplet,   // at, size = r, tone or hex
    star,      // at, size = r, tone
    ray,       // at → to, width, tone
    shield,    //
    disc,      // at, size = r, hex
    arc,       // at, size = radius, to = (start, end) angles, width, hex
    gem_ring,  // count gems from size × p to p, p on the ellipse `to`, width, tone
    icicles,   // nine icicles along the bottom
    rings,     // two crossing rows of rings, size = ring radius, width, hex
    spokes,    // eight crystal spokes with side twigs
    rain,      // slanting rays each ending in a droplet
    drops_arch,  // seven droplets on an arch, size = r, tone
    bones,     // two crossed bones, hex
    clock,     // twelve ticks and the hands
    tendrils,  // count tendrils
  };
  enum class Tone : uint8_t { white, accent, light, gold, hex };

  struct Stroke {
    std::string_view card;
    Op op = Op::crest;
    engine::Vec2 at{};
    engine::Vec2 to{};
    double size = 0.0;
    double width = 0.0;
    int count = 0;
    double turn = 0.0;
    Tone tone = Tone::white;
    uint32_t hex = 0;  // 0xRRGGBBAA, for Tone::hex
    bool mirrored = false;
    std::string_view school = {};  // a crest of another school
  };

  SkillPaintingScenes() = delete;

  // The school's rows (empty for a school without a scene table).
  static std::span<const Stroke> table(std::string_view school);
  // Whether the school has a scene table (else the painting shows one crest).
  static bool has_table(std::string_view school);
  // Whether `card_id` has rows in its school's table.
  static bool has_scene(std::string_view school, std::string_view card_id);
  // Draws the card's scene: its rows, or one crest of 136 for a school
  // without a table; a lightning card without rows still draws two tendrils.
  static void draw(SkillPaintingStrokes& strokes, std::string_view school, std::string_view card_id);
  // Draws one row.
  static void draw_row(SkillPaintingStrokes& strokes, const Stroke& row);
};

}  // namespace velkor
