/*
 * Paints the pictures of a relic sigil from circles, lines, arcs and polygons, where a later call
 * covers an earlier one. RelicSigil::draw fills an Ink with canvas, id and colours and enters
 * through event_mark, glyph or artifact. event_mark picks its symbol by relic id, while glyph and
 * artifact choose by tag. Symbols, glyphs and artifacts are placed through a Grid, which turns
 * unit coordinates into canvas positions with y growing downward. No state is kept between calls.
 */
#include "kit/relic_artwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "catalog/game_database.h"
#include "kit/emblem_paint.h"
#include "kit/relic_sigil.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = EmblemPaint::PI;
constexpr Color MARK_INK = Color::hex(0x12101eff);
constexpr Color SYMBOL_INK = Color::hex(0x171327ff);
constexpr Color HIGHLIGHT = Color::hex(0xffe6aaff);
constexpr Color ARTIFACT_SHINE = Color::hex(0xfff1b7ff);
constexpr Color BRONZE = Color::hex(0x895029ff);

Color lighter(Color color, double f) { return UiKit::lightened(color, f); }

// Points and lengths in units of `unit` around `c`.
struct Grid {
  Canvas& canvas;
  Vec2 c;
  double unit;

  Vec2 at(double x, double y) const { return EmblemPaint::at(c, unit, x, y); }
  void disc(double x, double y, double radius, Color color) const {
    canvas.draw_circle(at(x, y), radius * unit, color);
  }
  // Only positions are scaled by `unit`; `width` goes to the canvas as given. With unit 40 a line
  // from x -0.5 to 0.5 is 40 long, but a width of 2 stays 2.
  void line(double x1, double y1, double x2, double y2, Color color, double width) const {
    canvas.draw_line(at(x1, y1), at(x2, y2), color, width);
  }
  std::vector<Vec2> shape(const std::vector<Vec2>& points) const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2 p : points) out.push_back(at(p.x, p.y));
    return out;
  }
  void fill(const std::vector<Vec2>& points, Color color) const { canvas.draw_polygon(shape(points), color); }
  void outline(const std::vector<Vec2>& points, Color color, double width, bool closed = true) const {
    canvas.draw_polyline(shape(points), color, width, true, closed);
  }
  void ring(double x, double y, double radius, Color color, double width) const {
    canvas.draw_arc(at(x, y), radius * unit, 0.0, 2 * PI, 40, color, width);
  }
  void arc(double x, double y, double radius, double from, double to, Color color, double width) const {
    canvas.draw_arc(at(x, y), radius * unit, from, to, EmblemPaint::arc_points(24), color, width);
  }
  void spark(double x, double y, double radius, Color color) const {
    RelicArtwork::spark(canvas, at(x, y), radius * unit, color);
  }
};

}  // namespace

// Corners in units of the badge radius, the farthest about 0.877 out. They run in order around the
// shape, and draft_symbol lights facets counted from the first one, so starting a list at another
// corner moves the facets. The transparent comparator lets a string_view be looked up without
// building a string.
const std::map<std::string, std::vector<Vec2>, std::less<>> RelicSigil::EMBLEMS = {
    {"blood_chalice", {{-0.58, -0.34}, {0.58, -0.34}, {0.34, 0.06}, {0, 0.24}, {-0.34, 0.06}}},
    {"mirror_codex", {{0, -0.62}, {0.42, -0.42}, {0.4, 0.18}, {0, 0.62}, {-0.4, 0.18}, {-0.42, -0.42}}},
    {"golden_idol", {{-0.3, -0.55}, {0.3, -0.55}, {0.44, 0.0}, {0.22, 0.45}, {-0.22, 0.45}, {-0.44, 0.0}}},
    {"gambler_coin", {{0, -0.36}, {0.36, 0}, {0, 0.36}, {-0.36, 0}}},
    {"star_forge",
     {{-0.66, -0.28}, {0.58, -0.28}, {0.5, -0.06}, {0.2, 0.04}, {0.32, 0.42}, {-0.32, 0.42}, {-0.2, 0.04},
      {-0.42, -0.04}, {-0.7, -0.14}}},
    {"velkor_battery", {{-0.28, -0.48}, {0.28, -0.48}, {0.28, 0.52}, {-0.28, 0.52}}},
    {"executioner_mask", {{-0.5, -0.4}, {0.5, -0.4}, {0.44, 0.16}, {0.12, 0.56}, {-0.12, 0.56}, {-0.44, 0.16}}},
    {"storm_seed", {{0.14, -0.66}, {-0.38, 0.06}, {-0.04, 0.06}, {-0.2, 0.66}, {0.4, -0.12}, {0.06, -0.12}, {0.3, -0.66}}},
    {"phoenix_heart",
     {{0, -0.2}, {0.3, -0.5}, {0.62, -0.62}, {0.5, -0.12}, {0, 0.56}, {-0.5, -0.12}, {-0.62, -0.62}, {-0.3, -0.5}}},
    {"thorn_crown", {{-0.56, 0.36}, {-0.56, -0.3}, {-0.26, 0.0}, {0, -0.52}, {0.26, 0.0}, {0.56, -0.3}, {0.56, 0.36}}},
    {"vampire_fang", {{-0.36, -0.5}, {0.36, -0.5}, {0.28, 0.0}, {0.04, 0.6}, {-0.12, 0.1}, {-0.3, -0.18}}},
    {"oracle_eye",
     {{-0.66, 0}, {-0.34, -0.3}, {0, -0.38}, {0.34, -0.3}, {0.66, 0}, {0.34, 0.3}, {0, 0.38}, {-0.34, 0.3}}},
    {"mana_prism", {{0, -0.66}, {0.38, 0}, {0, 0.66}, {-0.38, 0}}},
    {"poison_flask",
     {{-0.14, -0.5}, {0.14, -0.5}, {0.14, -0.18}, {0.48, 0.2}, {0.36, 0.52}, {-0.36, 0.52}, {-0.48, 0.2},
      {-0.14, -0.18}}},
    {"titan_gauntlet",
     {{-0.46, -0.44}, {0.42, -0.44}, {0.52, -0.08}, {0.4, 0.14}, {0.26, 0.18}, {0.26, 0.6}, {-0.26, 0.6},
      {-0.3, 0.18}}},
    {"serrated_edge", {{0, -0.7}, {0.16, -0.5}, {0.12, 0.2}, {0, 0.3}, {-0.12, 0.2}, {-0.16, -0.5}}},
};

// With radius 10, k = 0 gives the upper tip at (0, -10) and k = 1 the notch at about (2.05,
// -2.05), both relative to the centre.
void RelicArtwork::spark(Canvas& canvas, Vec2 centre, double radius, Color color) {
  std::vector<Vec2> star;
  star.reserve(8);
  for (int k = 0; k < 8; ++k) {
    const double a = -PI / 2 + k * PI / 4;
    const double reach = (k % 2 == 0 ? 1.0 : 0.29) * radius;
    star.emplace_back(centre.x + std::cos(a) * reach, centre.y + std::sin(a) * reach);
  }
  canvas.draw_polygon(star, color);
}

// Overpainting makes the rim: with m = 40, w is 3.8, so a dark disc of 43.8, a coloured one of 40
// and a dark one of 35.2 leave a coloured band 4.8 wide. The badge thus reaches w beyond m.
void RelicArtwork::event_mark(const Ink& ink, Vec2 centre, double m) {
  const double w = std::max(1.0, 0.095 * m);
  const Color shine = lighter(ink.color, 0.36);
  ink.canvas.draw_circle(centre, m + w, MARK_INK);
  ink.canvas.draw_circle(centre, m, ink.color);
  ink.canvas.draw_circle(centre, 0.88 * m, MARK_INK);
  const bool event = GameDatabase::is_event_relic(ink.relic_id);
  // Glow and highlights go on before the symbol, so they stay beneath it. Outside the draft look,
  // a relic that is no event relic ends as a plain badge.
  if (ink.draft) {
    // Eight faint discs shrink from 0.86 m to 0.30 m. All eight overlap at the centre, so the glow
    // fades toward the rim.
    for (int k = 0; k < 8; ++k) ink.canvas.draw_circle(centre, m * (0.86 - 0.08 * k), EmblemPaint::alpha(ink.color, 0.038));
    ink.canvas.draw_arc(centre, 0.91 * m, -2.8, -0.25, EmblemPaint::arc_points(20), HIGHLIGHT, 0.4 * w);
    ink.canvas.draw_arc(centre, 0.82 * m, 0.2, 2.4, EmblemPaint::arc_points(20), EmblemPaint::alpha(ink.color, 0.45), 0.28 * w);
    if (!event) {
      draft_symbol(ink, centre, m);
      return;
    }
  }
  if (event) event_symbol(ink, centre, m, shine);
}

// Six ids have a symbol; for another id nothing is drawn on the badge. `w` repeats event_mark's
// formula, so strokes keep their proportion to the rim.
void RelicArtwork::event_symbol(const Ink& ink, Vec2 centre, double m, Color shine) {
  const Grid g{ink.canvas, centre, m};
  const double w = std::max(1.0, 0.095 * m);
  const std::string_view id = ink.relic_id;
  if (id == "familiar_echo") {
    g.disc(0, 0.21, 0.31, shine);
    g.disc(-0.38, -0.26, 0.15, shine);
    g.disc(0, -0.39, 0.15, shine);
    g.disc(0.38, -0.26, 0.15, shine);
  } else if (id == "time_pulse") {
    // Left open: closing it would draw a line back across the pulse from right to left.
    g.outline({{-0.72, 0}, {-0.3, 0}, {-0.12, -0.55}, {0.14, 0.55}, {0.32, 0}, {0.72, 0}}, shine, 1.35 * w, false);
  } else if (id == "seal_pair") {
    g.ring(-0.25, 0, 0.38, shine, 1.3 * w);
    g.ring(0.25, 0, 0.38, shine, 1.3 * w);
  } else if (id == "kaleidoscope") {
    for (int k = 0; k < 4; ++k) {
      const double a = k * PI / 2;
      const Vec2 along(std::cos(a), std::sin(a));
      const Vec2 across(-along.y, along.x);
      // A kite from the centre. For k = 0 its corners are (0, 0), (0.32, 0.22), (0.72, 0) and
      // (0.32, -0.22); each further k turns it a quarter.
      g.fill({{0, 0}, along * 0.32 + across * 0.22, along * 0.72, along * 0.32 - across * 0.22}, shine);
    }
  } else if (id == "soul_lamp") {
    g.fill({{0, -0.65}, {0.3, -0.2}, {0.38, 0.08}, {0.22, 0.3}, {0, 0.37}, {-0.22, 0.3}, {-0.38, 0.08}, {-0.3, -0.2}},
           shine);
    g.line(-0.38, 0.47, 0.38, 0.47, shine, w);
  } else if (id == "moon_mantle") {
    g.disc(0, 0, 0.61, shine);
    // Cuts the disc to a crescent by painting the badge's ground colour over it, so the two inks
    // must match. The cut reaches 0.28 + 0.51 = 0.79 from the centre, short of the coloured rim at
    // 0.88.
    g.disc(0.23, -0.16, 0.51, MARK_INK);
  }
}

// Draws a faceted body if the id has an emblem, then details on top chosen by id. storm_seed has a
// body but no details, chrono_orb and twin_soul have details but no body, and an id in neither
// adds nothing to the badge.
void RelicArtwork::draft_symbol(const Ink& ink, Vec2 centre, double m) {
  const Grid g{ink.canvas, centre, m};
  const Color light = lighter(ink.color, 0.47);
  const std::string_view id = ink.relic_id;
  if (const auto it = RelicSigil::EMBLEMS.find(id); it != RelicSigil::EMBLEMS.end()) {
    const std::vector<Vec2>& outline = it->second;
    g.fill(outline, UiKit::darkened(ink.color, 0.22));
    // Five corners give the triangles 0-1-2 and 2-3-4, four give only 0-1-2. Writing the bound as
    // k + 1 avoids the unsigned wrap that size() - 1 would have on an empty outline.
    for (size_t k = 1; k + 1 < outline.size(); k += 2) {
      g.fill({outline[k - 1], outline[k], outline[k + 1]}, EmblemPaint::alpha(light, 0.6));
    }
    g.outline(outline, light, 0.048 * m);
  }
  const double u = m;
  if (id == "blood_chalice") {
    // The stem starts at the emblem's lowest corner, (0, 0.24), so moving that corner in the table
    // means moving the stem.
    g.line(0, 0.24, 0, 0.54, UiKit::RELIC_SYMBOL_GOLD, 0.09 * u);
    g.line(-0.35, 0.55, 0.35, 0.55, UiKit::RELIC_SYMBOL_GOLD, 0.1 * u);
    g.disc(0, -0.52, 0.12, ink.color);
  } else if (id == "mirror_codex" || id == "phoenix_heart" || id == "thorn_crown") {
    g.spark(0, id == "mirror_codex" ? 0.08 : 0.0, 0.26, UiKit::WHITE);
  } else if (id == "golden_idol") {
    g.disc(-0.2, -0.1, 0.095, SYMBOL_INK);
    g.disc(0.2, -0.1, 0.095, SYMBOL_INK);
    g.line(-0.41, 0.57, 0.41, 0.57, UiKit::RELIC_SYMBOL_GOLD, 0.13 * u);
  } else if (id == "gambler_coin") {
    g.ring(0, 0, 0.55, UiKit::RELIC_SYMBOL_GOLD, 0.11 * u);
  } else if (id == "star_forge") {
    g.spark(0, -0.55, 0.25, UiKit::RELIC_SYMBOL_GOLD);
  } else if (id == "velkor_battery") {
    g.line(-0.19, -0.56, 0.19, -0.56, light, 0.13 * u);
    g.spark(0, 0, 0.32, UiKit::RELIC_SYMBOL_GOLD);
  } else if (id == "executioner_mask") {
    g.line(-0.36, -0.18, -0.1, -0.06, SYMBOL_INK, 0.13 * u);
    g.line(0.36, -0.18, 0.1, -0.06, SYMBOL_INK, 0.13 * u);
    g.line(-0.22, 0.18, -0.08, 0.22, SYMBOL_INK, 0.07 * u);
    g.line(0.22, 0.18, 0.08, 0.22, SYMBOL_INK, 0.07 * u);
  } else if (id == "vampire_fang") {
    g.disc(0.34, 0.42, 0.13, ink.color);
  } else if (id == "oracle_eye") {
    g.disc(0, 0, 0.24, SYMBOL_INK);
    g.spark(0.08, -0.08, 0.14, UiKit::WHITE);
  } else if (id == "mana_prism") {
    g.line(-0.32, 0.1, 0.32, 0.1, UiKit::RELIC_SYMBOL_GOLD, 0.05 * u);
    g.spark(0.3, -0.36, 0.18, UiKit::WHITE);
  } else if (id == "poison_flask") {
    g.line(-0.18, -0.58, 0.18, -0.58, UiKit::RELIC_SYMBOL_GOLD, 0.1 * u);
    g.disc(-0.12, 0.26, 0.08, light);
    g.disc(0.14, 0.12, 0.06, light);
  } else if (id == "titan_gauntlet") {
    for (const double x : {-0.2, 0.02, 0.24}) g.line(x, -0.44, x, -0.18, SYMBOL_INK, 0.05 * u);
    g.spark(0, 0.36, 0.19, UiKit::RELIC_SYMBOL_GOLD);
  } else if (id == "serrated_edge") {
    g.line(-0.32, 0.3, 0.32, 0.3, UiKit::RELIC_SYMBOL_GOLD, 0.09 * u);
    g.line(0, 0.32, 0, 0.62, UiKit::RELIC_SYMBOL_GOLD, 0.13 * u);
  } else if (id == "chrono_orb") {
    g.ring(0, 0, 0.52, light, 0.08 * u);
    g.line(0, 0, 0, -0.36, UiKit::RELIC_SYMBOL_GOLD, 0.09 * u);
    g.line(0, 0, 0.22, 0.22, UiKit::RELIC_SYMBOL_GOLD, 0.09 * u);
    for (int k = 0; k < 4; ++k) {
      const double a = -PI / 2 + k * PI / 2;
      g.spark(std::cos(a) * 0.63, std::sin(a) * 0.63, 0.105, light);
    }
  } else if (id == "twin_soul") {
    g.ring(-0.21, 0, 0.35, UiKit::RELIC_SYMBOL_GOLD, 0.094 * u);
    g.ring(0.21, 0, 0.35, light, 0.094 * u);
    g.spark(-0.49, -0.38, 0.14, light);
    g.spark(0.49, 0.38, 0.14, light);
  }
}

// Picks by tag, not by id, so star_forge and storm_seed here are separate from the emblems of the
// same name. Stroke widths are plain numbers that do not grow with `g_unit`, so lines look
// relatively thinner on a larger sigil.
void RelicArtwork::glyph(const Ink& ink, std::string_view tag, Vec2 centre, double g_unit) {
  const Grid g{ink.canvas, centre, g_unit};
  const Color c = ink.color;
  if (tag == "lifesteal" || tag == "vampire") {
    g.fill({{-0.75, -0.45}, {0.75, -0.45}, {0.5, 0.1}, {0, 0.3}, {-0.5, 0.1}}, EmblemPaint::alpha(c, 0.82));
    g.line(0, 0.3, 0, 0.75, c, 2);
    g.line(-0.4, 0.78, 0.4, 0.78, c, 2);
    g.disc(0, -0.72, 0.16, lighter(c, 0.25));
  } else if (tag == "start_shield") {
    g.fill({{0, -0.95}, {0.8, -0.6}, {0.72, 0.25}, {0, 0.95}, {-0.72, 0.25}, {-0.8, -0.6}}, EmblemPaint::alpha(c, 0.72));
    g.line(-0.7, 0, 0.7, 0, ink.dark, 2);
  } else if (tag == "thorns") {
    g.fill({{-0.85, 0.3}, {-0.85, -0.55}, {-0.42, -0.1}, {0, -0.85}, {0.42, -0.1}, {0.85, -0.55}, {0.85, 0.3},
            {0, 0.85}},
           EmblemPaint::alpha(c, 0.78));
  } else if (tag == "crit_dmg" || tag == "serrated") {
    g.fill({{0, -1.0}, {0.3, -0.6}, {0.2, 0.7}, {0, 0.95}, {-0.2, 0.7}}, EmblemPaint::alpha(c, 0.86));
    g.line(0, -0.8, 0, 0.75, ink.dark, 2);
  } else if (tag == "mana" || tag == "cdr") {
    g.ring(0, 0, 0.7, EmblemPaint::alpha(c, 0.8), 1.8);
    for (int k = 0; k < 4; ++k) {
      const double a = PI / 4 + k * PI / 2;
      g.line(0, 0, std::cos(a) * 0.7, std::sin(a) * 0.7, EmblemPaint::alpha(c, 0.7), 1.2);
    }
    g.disc(0, 0, 0.2, lighter(c, 0.25));
    g.disc(0.95, 0.2, 0.1, c);
    g.disc(-0.95, -0.2, 0.08, EmblemPaint::alpha(c, 0.7));
  } else if (tag == "gold" || tag == "free_reroll") {
    g.disc(0, 0, 0.75, EmblemPaint::alpha(c, 0.8));
    g.ring(0, 0, 0.55, ink.dark, 2);
    g.disc(0, 0, 0.14, ink.dark);
    g.line(-0.7, 0, 0.7, 0, EmblemPaint::alpha(lighter(c, 0.2), 0.65), 1);
  } else if (tag == "star_forge") {
    std::vector<Vec2> star;
    // Ten points at 36 degree steps alternate between reach 1 and 0.42, which gives a five-pointed
    // star with its first tip up.
    for (int k = 0; k < 10; ++k) {
      const double a = -PI / 2 + k * PI / 5;
      const double reach = k % 2 == 0 ? 1.0 : 0.42;
      star.emplace_back(std::cos(a) * reach, std::sin(a) * reach);
    }
    g.fill(star, c);
    g.disc(0, 0, 0.18, ink.dark);
  } else if (tag == "storm_seed") {
    g.fill({{0.25, -1.0}, {-0.55, 0.12}, {-0.05, 0.12}, {-0.25, 1.0}, {0.55, -0.15}, {0.05, -0.15}}, c);
  } else if (tag == "phoenix") {
    g.fill({{0, -0.9}, {0.9, -0.5}, {0.35, 0.1}, {0, 0.85}, {-0.35, 0.1}, {-0.9, -0.5}}, EmblemPaint::alpha(c, 0.8));
    g.disc(0, 0.22, 0.22, lighter(c, 0.35));
  } else if (tag == "poison_on_hit") {
    g.fill({{0, -1.0}, {0.55, -0.1}, {0.62, 0.4}, {0, 0.9}, {-0.62, 0.4}, {-0.55, -0.1}}, EmblemPaint::alpha(c, 0.84));
    g.disc(-0.22, 0.3, 0.11, lighter(c, 0.3));
  } else if (tag == "twin") {
    g.disc(-0.25, 0, 0.52, EmblemPaint::alpha(c, 0.58));
    g.disc(0.3, 0, 0.42, EmblemPaint::alpha(c, 0.35));
    g.ring(-0.25, 0, 0.52, c, 1.4);
  } else if (tag == "titan") {
    g.fill({{-0.9, 0.7}, {-0.6, -0.1}, {-0.3, 0.2}, {0, -0.9}, {0.3, 0.1}, {0.6, -0.25}, {0.9, 0.7}}, EmblemPaint::alpha(c, 0.75));
  } else {
    g.disc(0, 0, 0.66, EmblemPaint::alpha(c, 0.75));
    g.disc(0, 0, 0.28, lighter(c, 0.3));
  }
}

// Draws the medallion, then the motif whose tag matches. RelicSigil::draw returns right after this
// call, so an artifact tag without a line here would show only the empty medallion. The basic
// stroke `e` is 1.75 at r = 50 and does not fall below 1.
void RelicArtwork::artifact(const Ink& ink, std::string_view tag, Vec2 centre, double r) {
  const Grid g{ink.canvas, centre, r};
  const double e = std::max(1.0, 0.035 * r);
  g.disc(0, 0, 0.74, MARK_INK);
  for (const double radius : {0.71, 0.65, 0.59, 0.53, 0.47, 0.41}) g.disc(0, 0, radius, EmblemPaint::alpha(ink.color, 0.045));
  g.ring(0, 0, 0.72, EmblemPaint::alpha(UiKit::ARTIFACT_GOLD, 0.62), 0.62 * e);
  if (tag == "lead_pendulum") pendulum(ink, centre, r);
  if (tag == "hourglass") hourglass(ink, centre, r);
  if (tag == "moon_mirror") moon_mirror(ink, centre, r);
  if (tag == "griffin_egg") griffin_egg(ink, centre, r);
}

// Everything but the last two stars is placed from the pivot, 0.52 r above the centre. The bob at
// (-0.24, 0.76) from the pivot is thus at (-0.24, 0.24) in the sigil.
void RelicArtwork::pendulum(const Ink& ink, Vec2 c, double r) {
  const double e = std::max(1.0, 0.035 * r);
  const Grid pivot{ink.canvas, c + Vec2(0, -0.52 * r), r};
  // With y downward, angles 0.94 to 2.2 hang below the pivot, and their middle, 1.57, is about
  // half of PI, which makes the scale symmetric.
  pivot.arc(0, 0, 0.97, 0.94, 2.2, Color::hex(0x191320ff), 3.1 * e);
  pivot.arc(0, 0, 0.97, 0.94, 2.2, EmblemPaint::alpha(ink.color, 0.6), 1.6 * e);
  for (int k = 0; k < 7; ++k) {
    const double a = 0.94 + (2.2 - 0.94) * k / 6.0;
    pivot.line(std::cos(a) * 0.89, std::sin(a) * 0.89, std::cos(a) * 1.03, std::sin(a) * 1.03, UiKit::ARTIFACT_GOLD, e);
  }
  pivot.line(-0.36, 0.044, 0.36, 0.044, BRONZE, 1.6 * e);
  pivot.line(-0.3, 0, 0.3, 0, UiKit::ARTIFACT_GOLD, 1.6 * e);
  pivot.line(-0.24, -0.044, 0.24, -0.044, ARTIFACT_SHINE, 1.6 * e);
  const Vec2 bob(-0.24, 0.76);
  pivot.line(0, 0, bob.x, bob.y, BRONZE, 3.5 * e);
  pivot.line(0, 0, bob.x, bob.y, UiKit::ARTIFACT_GOLD, 2.3 * e);
  // Grid positions are multiplied by r again, so the stroke width is divided by it here: the shine
  // lies e canvas units left of the rod's middle. This needs r above 0, which RelicSigil::draw
  // ensures by returning early.
  const double shift = e / r;
  pivot.line(-shift, 0, bob.x - shift, bob.y, ARTIFACT_SHINE, 0.7 * e);
  pivot.disc(0, 0, 0.11, BRONZE);
  pivot.disc(0, 0, 0.085, ARTIFACT_SHINE);
  pivot.disc(0, 0, 0.056, UiKit::darkened(ink.color, 0.2));
  pivot.disc(bob.x, bob.y, 0.3, BRONZE);
  pivot.disc(bob.x, bob.y, 0.27, UiKit::ARTIFACT_GOLD);
  pivot.arc(bob.x, bob.y, 0.26, PI + 0.3, 2 * PI - 0.3, ARTIFACT_SHINE, e);
  pivot.disc(bob.x, bob.y, 0.23, Color::hex(0x32445dff));
  pivot.disc(bob.x - 0.035, bob.y - 0.035, 0.17, EmblemPaint::alpha(ink.color, 0.38));
  pivot.arc(bob.x, bob.y, 0.19, 0.3, 2.4, ink.color, 1.3 * e);
  pivot.spark(bob.x, bob.y, 0.125, ARTIFACT_SHINE);
  const Grid g{ink.canvas, c, r};
  g.spark(0.33, -0.1, 0.14, ink.color);
  g.spark(0.2, 0.1, 0.045, ARTIFACT_SHINE);
}

void RelicArtwork::hourglass(const Ink& ink, Vec2 c, double r) {
  const double e = std::max(1.0, 0.035 * r);
  const Grid g{ink.canvas, c, r};
  // Builds both bulbs from one list: -1 is the upper, 1 the lower. Their necks stop 0.035 short of
  // the centre on either side.
  for (const double side : {-1.0, 1.0}) {
    const std::vector<Vec2> bulb = {{-0.32, side * 0.49}, {0.32, side * 0.49}, {0.27, side * 0.26},
                                    {0.035, side * 0.035}, {-0.035, side * 0.035}, {-0.27, side * 0.26}};
    g.fill(bulb, Color::hex(0x38445cff));
    g.outline(bulb, Color::hex(0xb4efffff), e);
    g.line(-0.42, side * 0.49, 0.42, side * 0.49, UiKit::ARTIFACT_GOLD, 3 * e);
    g.line(-0.36, side * 0.49, 0.36, side * 0.49, ARTIFACT_SHINE, e);
  }
  // The sand must follow the loop, since the bulbs are filled opaquely. The stream ends at 0.32,
  // below the heap's top at 0.23, so it runs into the heap without a gap.
  g.fill({{-0.23, -0.3}, {0.23, -0.3}, {0, 0}}, ink.color);
  g.fill({{-0.28, 0.43}, {0.28, 0.43}, {0, 0.23}}, UiKit::ARTIFACT_GOLD);
  g.line(0, 0, 0, 0.32, ARTIFACT_SHINE, e);
  g.spark(0.39, -0.23, 0.14, ARTIFACT_SHINE);
  g.spark(-0.42, 0.16, 0.09, ink.color);
}

void RelicArtwork::moon_mirror(const Ink& ink, Vec2 c, double r) {
  const double e = std::max(1.0, 0.035 * r);
  const Grid g{ink.canvas, c, r};
  // The handle goes first, because the glass, raised by 0.12 r with radius 0.45, covers it down to
  // 0.33; only 0.33 to 0.61 shows.
  g.line(0, 0, 0, 0.61, UiKit::ARTIFACT_GOLD, 3.8 * e);
  g.line(0, 0, 0, 0.61, ARTIFACT_SHINE, e);
  const Grid glass{ink.canvas, c + Vec2(0, -0.12 * r), r};
  glass.disc(0, 0, 0.45, UiKit::ARTIFACT_GOLD);
  glass.disc(0, 0, 0.41, ARTIFACT_SHINE);
  glass.disc(0, 0, 0.36, Color::hex(0x335299ff));
  glass.disc(0, 0, 0.26, ink.color);
  // Turns the disc before it into a crescent by repeating the glass colour, so both hex values
  // must stay equal. It reaches about 0.117 + 0.226 = 0.343, within the glass of 0.36.
  glass.disc(0.1, -0.06, 0.226, Color::hex(0x335299ff));
  glass.spark(0.14, -0.07, 0.11, UiKit::WHITE);
  glass.spark(0.32, -0.24, 0.155, ARTIFACT_SHINE);
  g.spark(0, 0.54, 0.14, ink.color);
}

void RelicArtwork::griffin_egg(const Ink& ink, Vec2 c, double r) {
  const double e = std::max(1.0, 0.035 * r);
  const Grid g{ink.canvas, c, r};
  for (const double side : {-1.0, 1.0}) {
    // Feathers go on from top to bottom, each after the one above. Their inner corners, at x 0.17
    // and 0.18, lie under the egg, which is painted afterwards.
    for (int k = 0; k < 3; ++k) {
      const Color feather = UiKit::mixed(ARTIFACT_SHINE, UiKit::ARTIFACT_GOLD, 0.42 * k);
      g.fill({{side * 0.17, 0.08 + 0.1 * k},
              {side * (0.63 - 0.04 * k), -0.26 + 0.2 * k},
              {side * (0.53 - 0.06 * k), 0.04 + 0.17 * k},
              {side * 0.18, 0.36}},
             feather);
    }
  }
  std::vector<Vec2> egg;
  constexpr int STEPS = 40;
  for (int i = 0; i < STEPS; ++i) {
    const double a = 2 * PI * i / STEPS;
    // sin(a) is positive in the lower half, as y points down, so the egg is broader there: the
    // half width is about 0.25 at 45 degrees and 0.19 at -45. The loop stops short of 2 PI because
    // the outline closes itself.
    egg.emplace_back(std::cos(a) * (0.315 + 0.062 * std::sin(a)), std::sin(a) * 0.49);
  }
  g.fill(egg, Color::hex(0x238c84ff));
  g.outline(egg, ARTIFACT_SHINE, e);
  g.disc(-0.07, -0.15, 0.14, ink.color);
  // An open zigzag whose ends, at x = -0.3 and 0.3, lie just inside the shell.
  g.outline({{-0.3, -0.015}, {-0.08, 0.14}, {0.07, -0.03}, {0.3, 0.08}}, ARTIFACT_SHINE, 1.35 * e, false);
  g.spark(-0.09, -0.21, 0.14, UiKit::WHITE);
  g.spark(0.32, -0.39, 0.12, ARTIFACT_SHINE);
}

}  // namespace velkor
