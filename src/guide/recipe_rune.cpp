/*
 * Turns a recipe or formation id into polylines around the origin and paints them with a glow,
 * fills and moving sparks. The id picks the shape in strokes(), and the school counts pick the
 * colours through schools(), so shape and colour stay independent. draw() joins the two: it
 * collects the tones, scales the unit strokes to the canvas, then paints from back to front.
 * Nothing is kept between calls; the motion comes from the phase argument alone.
 */
#include "guide/recipe_rune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "catalog/game_database.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color OUTLINE = Color(0x13 / 255.0f, 0x0f / 255.0f, 0x24 / 255.0f, 0.85f);
constexpr int BRACKET_POINTS = 19;
constexpr double BRACKET_SPAN = 1.28;

bool known(std::string_view recipe) { return GameDatabase::has_recipe(recipe) || GameDatabase::has_formation(recipe); }

Color parsed(std::string_view text, Color fallback) { return Color::from_html(text).value_or(fallback); }

// Two brackets bulging outward: arcs about the horizontal axis.
std::vector<std::vector<Vec2>> brackets() {
  std::vector<Vec2> right;
  for (int i = 0; i < BRACKET_POINTS; ++i) {
    // The first factor is a double, so i is not divided as an integer. The angle runs from -1.28
    // to 1.28 radians, and the middle point, i = 9, lies at (0.9, 0).
    const double angle = -BRACKET_SPAN + 2 * BRACKET_SPAN * i / (BRACKET_POINTS - 1);
    right.push_back(Vec2(0.9 * std::cos(angle), 0.9 * std::sin(angle)));
  }
  std::vector<Vec2> left;
  for (const Vec2& point : right) left.push_back(Vec2(-point.x, point.y));
  return {right, left};
}

std::array<Vec2, 3> triangle() {
  std::array<Vec2, 3> corners;
  for (int i = 0; i < 3; ++i) {
    const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 3;
    corners[static_cast<std::size_t>(i)] = Vec2(std::cos(angle), std::sin(angle));
  }
  return corners;
}

// Three faces, each a closed outline from one vertex to the next and the centre.
std::vector<std::vector<Vec2>> faces() {
  const std::array<Vec2, 3> corners = triangle();
  std::vector<std::vector<Vec2>> made;
  // Repeating the first corner closes the polyline; draw() relies on that extra point when it cuts
  // the last one off for the fill.
  for (std::size_t i = 0; i < 3; ++i) made.push_back({corners[i], corners[(i + 1) % 3], Vec2(0, 0), corners[i]});
  return made;
}

std::vector<std::vector<Vec2>> star() {
  std::vector<Vec2> points;
  // Thirteen points for twelve corners: i % 12 sends the last one back to the first angle, and as
  // 12 is even it gets the long reach again, so the outline closes exactly.
  for (int i = 0; i <= 12; ++i) {
    const double angle = -std::numbers::pi / 2 + (i % 12) * std::numbers::pi / 6;
    const double reach = i % 2 == 0 ? 1.0 : 0.5;
    points.push_back(Vec2(reach * std::cos(angle), reach * std::sin(angle)));
  }
  return {points};
}

std::vector<std::vector<Vec2>> lozenges() {
  std::vector<std::vector<Vec2>> made;
  for (const double side : {1.0, -1.0}) {
    made.push_back({Vec2(0, 0), Vec2(side * 0.5, -0.74), Vec2(side, 0), Vec2(side * 0.5, 0.74), Vec2(0, 0)});
  }
  return made;
}

}  // namespace

std::vector<std::string> RecipeRune::schools(std::string_view recipe, const SchoolCounts& counts) {
  std::vector<std::string> pool;
  // A recipe uses 2 and 2, with its own schools as the pool; a formation replaces both numbers and
  // draws from every school in SCHOOL_ORDER.
  int threshold = 2;
  int groups = 2;
  if (GameDatabase::has_recipe(recipe)) {
    const RecipeRecord& record = GameDatabase::recipe(recipe);
    pool.assign(record.schools.begin(), record.schools.end());
  } else if (GameDatabase::has_formation(recipe)) {
    const FormationRecord& record = GameDatabase::formation(recipe);
    pool.assign(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
    threshold = record.threshold;
    groups = record.groups;
  } else {
    return {};
  }
  int highest = 0;
  for (const auto& [school, count] : counts.entries) highest = std::max(highest, count);
  std::vector<std::string> taken;
  // Walking down from the highest count sorts without a sort, and ties keep the pool's order. With
  // counts 2, 4 and 3, threshold 2 and groups 2, the schools with 4 and 3 are taken.
  for (int n = highest; n >= threshold; --n) {
    for (const std::string& school : pool) {
      if (counts.of(school) != n) continue;
      taken.push_back(school);
      if (static_cast<int>(taken.size()) >= groups) return taken;
    }
  }
  return taken;
}

Color RecipeRune::tint(std::string_view recipe) {
  if (GameDatabase::has_formation(recipe)) return parsed(GameDatabase::formation(recipe).color, UiKit::GOLD);
  return UiKit::GOLD;
}

// A formation whose id is not named here gets no strokes, so draw() paints just its glow and
// centre dot.
std::vector<std::vector<Vec2>> RecipeRune::strokes(std::string_view recipe) {
  if (recipe == "balance") return brackets();
  if (recipe == "prism") return faces();
  if (recipe == "mastery") return star();
  if (GameDatabase::has_recipe(recipe)) return lozenges();
  return {};
}

void RecipeRune::draw(engine::Canvas& canvas, Vec2 center, double radius, std::string_view recipe,
                      const SchoolCounts& counts, double phase) {
  // Written as a negation so that a NaN radius is turned away as well.
  if (!(radius > 0) || !known(recipe)) return;
  const Color own = tint(recipe);
  // Padding to three tones gives each prism face a colour even when fewer schools qualify; with
  // none, the whole rune takes its own tint.
  std::vector<Color> tones;
  for (const std::string& school : schools(recipe, counts)) {
    tones.push_back(UiKit::lightened(parsed(GameDatabase::school_color(school), own), 0.14));
  }
  while (tones.size() < 3) tones.push_back(own);

  // The floor of 2.5 holds for radii below about 18; a radius of 21 gives 2.94.
  const double width = std::max(2.5, radius * 0.14);
  const double power = 0.7 + 0.15 * std::sin(phase * 2.8);
  const double glow = 3.5 * radius;
  canvas.draw_texture_rect(UiKit::glow_texture(), engine::Rect2(center - Vec2(glow, glow) / 2, Vec2(glow, glow)),
                           UiKit::soft_color(own, power));

  std::vector<std::vector<Vec2>> lines = strokes(recipe);
  for (auto& line : lines) {
    for (Vec2& point : line) point = center + point * radius;
  }
  if (recipe == "prism") {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The fill goes in before the lines so that they stay on top of it.
      const std::vector<Vec2> face(lines[i].begin(), lines[i].end() - 1);
      canvas.draw_polygon(face, UiKit::soft_color(tones[i % tones.size()], 0.56));
    }
  }
  // The dark outlines get a pass of their own. Drawn stroke by stroke, a later outline would cover
  // the coloured line of an earlier one where strokes meet, as at the centre of the prism.
  for (const auto& line : lines) canvas.draw_polyline(line, OUTLINE, width + 3);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<Vec2>& line = lines[i];
    canvas.draw_polyline(line, tones[i % tones.size()], width);
    canvas.draw_polyline(line, Color(1, 1, 1, static_cast<float>(power)), 1.1);
    // Neighbouring sparks run in opposite phase.
    const double travel = 0.5 + 0.4 * std::sin(phase * 1.9 + static_cast<double>(i) * std::numbers::pi);
    // The travel stays within 0.1 to 0.9, so the index stays in range. On a 19-point bracket it
    // moves between points 2 and 16, stepping from point to point.
    const auto at = static_cast<std::size_t>(std::lround(static_cast<double>(line.size() - 1) * travel));
    canvas.draw_circle(line[at], 0.68 * width, Color::white());
  }
  canvas.draw_circle(center, std::max(2.0, 0.14 * radius), Color::white());
}

}  // namespace velkor
