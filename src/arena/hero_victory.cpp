/*
 * Turns the progress of a victory salute into a glowing emblem at the winning figure. paint gets
 * timing, size and strength from frame, takes the hero's colour, and passes them with the figure's
 * points to EmblemDesigns, which does the drawing. The table of salute poses is separate data that
 * paint does not read.
 */
#include "arena/hero_victory.h"

#include <cmath>
#include <numbers>

#include "arena/emblem_brush.h"
#include "arena/emblem_designs.h"
#include "arena/figure_math.h"
#include "arena/strike_trails.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

// Values are read by position, so rows and the Column enum must change together. slyva's row leans
// by -4 degrees, moves the back wrist by (12, -20) and peaks at 0.48 of the salute. The ignis row
// must stay, because row() falls back to it without a further check.
const HeroTable<9> HeroVictory::POSES = {{{
    {"ignis", {-6, -8, -15, -17, 7, -30, -10, -8, 0.42}},
    {"slyva", {-4, 6, 12, -20, -7, -9, -8, 2, 0.48}},
    {"morwen", {8, -9, -10, 4, 12, -27, 12, -9, 0.58}},
    {"kage", {13, 13, -7, -7, -9, 13, 10, 13, 0.44}},
    {"aurea", {-5, -9, -15, -23, 14, -24, -4, -9, 0.5}},
    {"volt", {5, -8, -8, -23, 8, -19, 9, -7, 0.41}},
    {"thrag", {-6, 9, -5, 14, 10, -16, 7, 5, 0.52}},
    {"bombur", {-8, -6, 14, -13, -5, -22, -13, -5, 0.49}},
    {"elowen", {-4, -6, -10, -18, 8, -19, 9, -9, 0.51}},
    {"vlad", {10, 11, -9, -11, 5, 14, 13, 9, 0.55}},
    {"rune", {4, 8, 13, -18, -9, -24, -8, 3, 0.47}},
    {"pest", {-8, -5, -10, -30, -6, 6, 12, -2, 0.54}},
    {"lyra", {6, -7, -13, -28, 13, -13, -9, -9, 0.4}},
    {"orin", {-4, 8, 14, -28, -8, -14, 9, 3, 0.48}},
    {"saira", {9, 6, -6, -12, -9, -18, -14, -5, 0.4}},
    {"bran", {5, 8, 12, -21, -8, 6, 16, 5, 0.47}},
    {"nima", {5, -5, 5, -15, 10, -14, 7, 7, 0.5}},
    {"eid", {-6, -5, 15, -16, -5, -15, -7, -6, 0.6}},
    {"solan", {-7, -9, 12, -14, 4, -24, -10, -7, 0.45}},
    {"vesna", {6, 9, 12, -21, -7, -8, -4, 2, 0.54}},
    {"nyxar", {-5, -8, -12, -21, -4, -27, -6, -8, 0.56}},
    {"selene", {-4, -6, -10, -15, -9, -18, -7, -5, 0.49}},
    {"ragnar", {3, 5, 8, -9, -8, -24, -9, 3, 0.51}},
    {"iskra", {5, 7, 9, -6, -7, -19, -11, 6, 0.43}},
}}};

// The default is dereferenced unchecked, so DEFAULT_COLOUR has to remain a string that from_html
// accepts.
Color HeroVictory::colour(std::string_view hero) {
  if (const auto tint = StrikeTrails::tint(hero)) return *tint;
  return *Color::from_html(DEFAULT_COLOUR);
}

// rise completes at 0.49 while t runs on to 0.93. With rise at 1 and t at 0.5 the pulse peaks and
// s is 1.16 times size_scale, or 1.0 when quiet. Strength fades late, to 0.73 at the end.
HeroVictory::Frame HeroVictory::frame(double p, double size_scale, bool quiet) {
  Frame f;
  f.t = FigureMath::cubic(0.18, 0.93, p);
  f.rise = FigureMath::cubic(0.18, 0.49, p);
  f.pulse = std::sin(std::numbers::pi * f.t);
  f.strength = f.rise * (1.0 - 0.27 * FigureMath::cubic(0.72, 1.0, p)) * (quiet ? 0.75 : 1.0);
  f.s = size_scale * (0.42 + 0.58 * f.rise + (quiet ? 0.0 : 0.16 * f.pulse));
  f.spin = quiet ? 0.33 * f.t : f.t;
  return f;
}

bool HeroVictory::has_design(std::string_view hero) {
  return EmblemDesigns::has(hero);
}

void HeroVictory::paint(engine::Canvas& view, std::string_view hero, double p, double size_scale, Vec2 head,
                        Vec2 a, Vec2 b, Vec2 tip, bool quiet) {
  // Both tests come before any work, so a hero without a design costs only the look-up.
  if (p < FIRST_SHOWN || !EmblemDesigns::has(hero)) return;
  const Frame f = frame(p, size_scale, quiet);
  const auto alpha = static_cast<float>(f.strength);
  const Color c = colour(hero).with_alpha(alpha);
  const EmblemBrush brush(view);
  // Filled by position, so the order must match the fields of Scene. The point above the head uses
  // size_scale and not f.s, so it keeps still while the emblem pulses: at scale 2 it is 132 pixels
  // up.
  const EmblemDesigns::Scene scene{brush,
                                   head,
                                   a,
                                   b,
                                   tip,
                                   head - Vec2(0.0, 66.0 * size_scale),
                                   Vec2(0.0, -16.0 * size_scale),
                                   f.s,
                                   size_scale,
                                   f.t,
                                   f.rise,
                                   f.spin,
                                   f.strength,
                                   quiet,
                                   c,
                                   FigureMath::lighten(c, 0.75).with_alpha(alpha)};
  EmblemDesigns::draw(hero, scene);
}

}  // namespace velkor
