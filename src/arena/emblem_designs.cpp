/*
 * Draws one emblem per hero by looking the id up in a table of plain functions and handing the
 * chosen one the scene. Each function places its shapes around the scene's points and sends them
 * to the brush, dark or wide parts first and highlights mostly last, because later shapes cover
 * earlier ones. Lengths are mostly multiples of s, while z is used where a shape must stay
 * attached to the figure. The functions keep nothing between frames: motion comes only from the
 * scene values. Negative y is up.
 */
#include "arena/emblem_designs.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <span>
#include <utility>

namespace velkor {
namespace {

using engine::Color;
using engine::Vec2;
using Scene = EmblemDesigns::Scene;

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180.0;

// Unit vector at an angle in radians; with y pointing down, -PI / 2 is straight up and growing
// angles turn clockwise.
Vec2 ray(double angle) {
  return Vec2(std::cos(angle), std::sin(angle));
}
// hex must be a valid colour, because the parsed result is dereferenced without a test. The alpha
// is replaced by strength, not multiplied with it.
Color at_alpha(const char* hex, double strength) {
  return Color::from_html(hex)->with_alpha(static_cast<float>(strength));
}

void ignis(const Scene& e) {
  const double s = e.s;
  e.brush.glow(e.tip, e.c, 41 * s);
  for (int k = -1; k <= 1; ++k) {
    const Vec2 base = e.tip + Vec2(7 * k, 4) * s;
    // The middle facet reaches up 48 units and the outer two 32, leaning outwards; adding k to the
    // sine's phase keeps them from swaying in step.
    const Vec2 reach = Vec2(11 * k + 4 * std::sin(9 * e.spin + k), -48 + 16 * std::abs(k)) * s;
    e.brush.facet(base, reach, 11 * s, e.c);
    e.brush.facet(base, reach * 0.59, 5 * s, e.light);
  }
  // A quiet scene keeps the three facets and drops just the rising stars.
  if (e.quiet) return;
  for (int k = 0; k <= 4; ++k) {
    const Vec2 spark = e.tip + Vec2(23 * std::sin(2.7 * k + 4 * e.t), -12 - 7 * k - 18 * e.t) * s;
    e.brush.star(spark, (3 + k % 2) * s, e.light);
  }
}

void slyva(const Scene& e) {
  const double s = e.s;
  const Vec2 centre = e.b + Vec2(12, -5) * s;
  e.brush.glow(centre, e.c, 38 * s);
  for (int k = 0; k < 6; ++k) {
    const double angle = k * 60 * DEG + 0.65 * e.spin;
    e.brush.facet(centre, ray(angle) * (40 * s), 6 * s, e.c);
    // Each of the six arms gets a pair of barbs, from 16 units out to 30, turned 0.31 to either
    // side.
    for (const double turn : {-0.31, 0.31}) {
      e.brush.line(centre + ray(angle) * (16 * s), centre + ray(angle + turn) * (30 * s), e.light, 2 * s);
    }
  }
  e.brush.star(centre, 12 * s, e.light);
}

void morwen(const Scene& e) {
  const double s = e.s;
  for (int k = 0; k < 3; ++k) {
    std::array<Vec2, 16> wisp;
    for (int j = 0; j < 16; ++j) {
      const double u = j / 15.0;
      // The three wisps start 120 degrees apart and wind as u grows, while their sideways swing
      // narrows from 24 to 14 units towards the top.
      const double phase = k * 120 * DEG + 3 * (e.spin + u);
      wisp[j] = e.tip + Vec2(std::sin(phase) * (24 - 10 * u), -u * (44 + 19 * e.t) - 8 * k) * s;
    }
    e.brush.stroke(wisp, e.c, 2 * s);
    e.brush.glow(wisp.back(), e.c, 15 * s);
    e.brush.disc(wisp.back(), 5 * s, e.light);
  }
}

void kage(const Scene& e) {
  const double s = e.s;
  const Vec2 focus = e.b + Vec2(19, -28) * s;
  for (const int d : {-1, 1}) {
    const Vec2 dir = Vec2(0.8 * d, -1).normalized();
    // The two blades start 32 units off in opposite vertical directions and slide into their
    // crossing at focus as rise reaches 1.
    const Vec2 start = focus - dir * (40 * s) + Vec2(0, (1 - e.rise) * 32 * s * d);
    e.brush.facet(start, dir * (84 * s), 6 * s, e.c);
    e.brush.facet(start, dir * (77 * s), 2 * s, e.light);
  }
  e.brush.star(focus, 10 * s, e.light);
}

void aurea(const Scene& e) {
  const double s = e.s;
  const double z = e.z;
  for (const int d : {-1, 1}) {
    for (int i = 0; i < 4; ++i) {
      // Roots scale with z and the facets with s, so the feathers pulse while their roots keep
      // their place beside the head.
      const Vec2 root = e.head + Vec2(d * (53 + 4 * i), 25 + 11 * i) * z;
      e.brush.facet(root, Vec2(d * (51 - 4 * i), -46 + 8 * i) * s, 6 * s, e.c);
    }
  }
  e.brush.loop(e.crest, Vec2(35, 9) * s, 0.0, e.c, 3 * s);
  e.brush.star(e.crest + Vec2(31, -3) * s, 8 * s, e.light);
}

void volt(const Scene& e) {
  const double s = e.s;
  const Vec2 arch(e.head.x, e.head.y - 75 * e.z);
  std::array<Vec2, 21> bolt;
  for (int j = 0; j <= 20; ++j) {
    bolt[j] = j <= 10 ? e.a.lerp(arch, j / 10.0) : arch.lerp(e.b, (j - 10) / 10.0);
    // The first and last points get no jitter, so the bolt stays joined to a and b. The others are
    // pushed out by 10 or 16 units in turn.
    if (j >= 1 && j <= 19) bolt[j] += ray(2.78 * j + 7 * e.spin) * ((10 + 6 * (j % 2)) * s);
  }
  e.brush.stroke(bolt, e.c, 2.4 * s);
  e.brush.star(arch, 14 * s, e.light);
}

void thrag(const Scene& e) {
  const double s = e.s;
  const Vec2 focus = e.tip + Vec2(0, -54) * s;
  e.brush.glow(focus, e.c, 38 * s);
  for (int i = 0; i < 3; ++i) {
    const Vec2 dir = ray(-90 * DEG + i * 120 * DEG + 2 * e.spin);
    // Each hook runs from its point at 41 units over a bend at 20, turned by 0.57, back to 21 and
    // into the centre; three of them stand 120 degrees apart.
    const std::array<Vec2, 4> hook = {focus + dir * (41 * s), focus + dir.rotated(0.57) * (20 * s),
                                      focus + dir * (21 * s), focus};
    e.brush.stroke(hook, e.c, 3 * s);
  }
  e.brush.star(focus, 10 * s, e.light);
}

void bombur(const Scene& e) {
  const double s = e.s;
  const Color smoke = e.light.with_alpha(static_cast<float>(0.12 * e.strength));
  for (int k = 0; k < 4; ++k) {
    // The rise is multiplied by k, so the first puff stays low and the last climbs 27 units per
    // unit of t, pulling the column apart.
    e.brush.disc(e.tip + Vec2(20, -29) * s + Vec2(8 * std::sin(2.6 * k), -9 * k * e.t) * s, (8 + 2 * k) * s,
                 smoke);
  }
  for (int k = 0; k < 7; ++k) {
    // The fan opens from straight up clockwise to about 0.65 radians, just below the horizontal on
    // the right.
    const Vec2 dir = ray(-PI / 2 + 0.37 * k);
    e.brush.facet(e.tip + dir * (15 * s), dir * ((18 + 8 * (k % 3)) * s), 3 * s, k % 2 == 1 ? e.light : e.c);
  }
}

void elowen(const Scene& e) {
  const double s = e.s;
  for (const int d : {-1, 1}) {
    const Vec2 hand = d < 0 ? e.a : e.b;
    std::array<Vec2, 10> vine;
    for (int j = 0; j < 10; ++j) {
      // w runs from -1.6 to 0.83, so the vine begins almost exactly at the hand and ends about 43
      // units above it, bowed outwards by d.
      const double w = 0.27 * j - 1.6;
      vine[j] = hand + Vec2(25 * d * std::cos(w), -25 - 25 * std::sin(w)) * s;
      // Leaves sit on even points and are drawn before the stroke, which therefore covers their
      // roots.
      if (j % 2 == 0) e.brush.facet(vine[j], Vec2(d * (16 - j), -10 - j) * s, 5 * s, e.c);
    }
    e.brush.stroke(vine, e.c, 1.6 * s);
    e.brush.star(vine.back(), 11 * s, e.light);
  }
}

void vlad(const Scene& e) {
  const double s = e.s;
  const Vec2 moon = e.tip + Vec2(0, 15) * s;
  e.brush.glow(moon, e.c, 40 * s);
  for (int k = 0; k < 22; ++k) {
    const double start = -1.42 + 4.0 * k / 22 + 0.81 * e.spin;
    // Each dash is 0.19 long but the starts are only about 0.182 apart, so the dashes overlap
    // without gaps. Their width swells from 1 to 8 at k = 11 and shrinks again, which shapes a
    // crescent.
    e.brush.dash(moon, 34 * s, start, 0.19, e.c, (1 + 7 * std::sin(PI * k / 22)) * s);
  }
  e.brush.facet(moon - Vec2(0, 17) * s, Vec2(0, 34) * s, 10 * s, e.c);
  e.brush.star(moon, 7 * s, e.light);
}

void rune(const Scene& e) {
  const double s = e.s;
  const Color dark = at_alpha("3b2b21", e.strength);
  for (int k = -2; k <= 2; ++k) {
    const Vec2 root = e.ground + Vec2(46 * k, -19 + 5 * std::abs(k)) * e.z;
    // The middle stone floats 51 units above its root, its neighbours 34 and the outer two 17,
    // giving an arch.
    const Vec2 focus = root - Vec2(0, 17 * (3 - std::abs(k)) * s);
    e.brush.facet(focus + Vec2(0, 18) * s, Vec2(0, -36) * s, 11 * s, e.c);
    // The dark core is the outer facet's length times 0.64 (36 * 0.64 = 23.04), so both are
    // centred on focus.
    e.brush.facet(focus + Vec2(0, 11.52) * s, Vec2(0, -23.04) * s, 5 * s, dark);
    e.brush.star(focus, 6 * s, e.light);
  }
}

void pest(const Scene& e) {
  const double s = e.s;
  for (int i = 0; i < 5; ++i) {
    const Vec2 centre = e.tip + Vec2(16 * std::sin(1.7 * i + 5 * e.spin), -13 * i - 28 * e.t) * s;
    // r already contains s, so the offsets and radii below must not be scaled again.
    const double r = (5 + 3 * (i % 3)) * s;
    e.brush.disc(centre, r, e.c.with_alpha(e.c.a * 0.3f));
    e.brush.loop(centre, Vec2(r, r), 0.0, e.c, 1.5 * s, 22);
    e.brush.disc(centre - Vec2(0.39 * r, 0.39 * r), 0.25 * r, e.light);
  }
}

void lyra(const Scene& e) {
  const double s = e.s;
  for (const int d : {-1, 1}) {
    std::array<Vec2, 33> ribbon;
    for (int j = 0; j < 33; ++j) {
      const double u = j / 32.0;
      // Both ribbons share the sag of 47 units in the middle; d mirrors only the ripple, so they
      // weave around each other.
      ribbon[j] = e.a + (e.b - e.a) * u +
                  Vec2(0, 16 * d * std::sin(3 * PI * u + 5 * e.spin) + 47 * std::sin(PI * u)) * s;
    }
    e.brush.stroke(ribbon, e.c, 2 * s);
    e.brush.star(ribbon[d < 0 ? 22 : 8], 9 * s, e.light);
  }
}

void orin(const Scene& e) {
  const double s = e.s;
  for (int k = 0; k < 3; ++k) {
    std::array<Vec2, 23> wave;
    for (int j = 0; j < 23; ++j) {
      const double u = j / 22.0;
      wave[j] =
          e.ground +
          Vec2(-111 + 212 * u, 9 * std::sin(2 * PI * u + 6 * e.spin) - 12 * k - 74 * std::pow(u, 5)) * s;
    }
    e.brush.stroke(wave, e.c, (3 - 0.6 * k) * s);
    e.brush.disc(wave.back(), 4 * s, e.light);
  }
}

void saira(const Scene& e) {
  const double s = e.s;
  const Vec2 mask = e.a + Vec2(-11, -45) * s;
  constexpr std::array<Vec2, 7> SHAPE = {Vec2(-23, -24), Vec2(-9, -12), Vec2(9, -12), Vec2(23, -24),
                                         Vec2(18, 6),    Vec2(0, 23),   Vec2(-18, 6)};
  std::array<Vec2, 7> outline;
  for (size_t i = 0; i < SHAPE.size(); ++i) outline[i] = mask + SHAPE[i] * s;
  e.brush.fill(outline, at_alpha("391940", e.strength));
  // The seven corners do not repeat the first, so the stroke has to be closed here.
  e.brush.stroke(outline, e.c, 2 * s, true);
  for (const int d : {-1, 1}) e.brush.facet(mask + Vec2(2 * d, 4) * s, Vec2(13 * d, -7) * s, 3 * s, e.light);
  e.brush.star(mask - Vec2(0, 11) * s, 6 * s, e.c);
}

void bran(const Scene& e) {
  const double s = e.s;
  for (int i = 0; i < 3; ++i) {
    const double r = (20 + 10 * i + 12 * e.t) * s;
    // One arc faces right and one left, each 1.46 radians wide, and t widens all three radii
    // alike.
    for (const double middle : {0.0, PI}) {
      std::array<Vec2, 13> arc;
      for (int j = 0; j < 13; ++j) arc[j] = e.tip + ray(middle - 0.73 + 1.46 * j / 12) * r;
      e.brush.stroke(arc, e.c, 2.5 * s);
    }
  }
  e.brush.star(e.tip, 14 * s, e.light);
}

void nima(const Scene& e) {
  const double s = e.s;
  const Vec2 centre = e.b - Vec2(0, 36) * s;
  e.brush.glow(centre, e.c, 35 * s);
  for (int i = 0; i < 8; ++i) {
    const Vec2 dir = ray(i * 45 * DEG + 0.88 * e.spin);
    e.brush.facet(centre, dir * (30 * s), 7 * s, e.c);
    // The beads lie at 38 units, clear of the facets' points at 30.
    e.brush.disc(centre + dir * (38 * s), (2 + i % 2) * s, e.light);
  }
  e.brush.disc(centre, 7 * s, e.light);
}

void eid(const Scene& e) {
  const double s = e.s;
  e.brush.glow(e.tip, e.c, 37 * s);
  e.brush.loop(e.tip, Vec2(31, 31) * s, 0.0, e.c, 2.6 * s, 44);
  for (int k = 0; k < 12; ++k) {
    const Vec2 dir = ray(k * 30 * DEG);
    e.brush.line(e.tip + dir * (25 * s), e.tip + dir * (29 * s), e.light, 2 * s);
  }
  // The long hand starts straight up and makes a full turn as spin goes from 0 to 1; the short one
  // moves only 0.8 radians.
  e.brush.line(e.tip, e.tip + ray(e.spin * 2 * PI - PI / 2) * (23 * s), e.light, 3 * s);
  e.brush.line(e.tip, e.tip + ray(0.8 * e.spin - 0.25) * (17 * s), e.light, 4 * s);
  e.brush.star(e.tip, 8 * s, e.light);
}

void solan(const Scene& e) {
  const double s = e.s;
  const Vec2 sun = e.b - Vec2(2, 7) * s;
  e.brush.glow(sun, e.c, 55 * s);
  for (int k = 0; k < 12; ++k) {
    const Vec2 dir = ray(k * 30 * DEG + 0.82 * e.spin);
    // The rays begin at 26 units, outside the ring of 22, and are 17 and 30 units long in turn.
    e.brush.facet(sun + dir * (26 * s), dir * ((17 + 13 * (k % 2)) * s), 4 * s, e.c);
  }
  e.brush.loop(sun, Vec2(22, 22) * s, 0.0, e.light, 2 * s, 36);
  e.brush.star(sun, 14 * s, e.light);
}

void vesna(const Scene& e) {
  const double s = e.s;
  std::array<Vec2, 13> branch;
  for (int k = 0; k <= 12; ++k) {
    const double angle = -0.99 + 2.0 * k / 12;
    // The direction is scaled by 36 across and 90 down, so the branch follows a tall ellipse from
    // upper right to lower right, and front() is its upper end.
    branch[k] = e.b + ray(angle) * Vec2(36, 90) * s;
    if (k % 2 == 0) {
      e.brush.facet(branch[k], ray(angle - 0.46) * (19 * s), 5 * s, e.c);
      e.brush.facet(branch[k], ray(angle - 2.39) * (15 * s), 4 * s, e.c);
    }
  }
  e.brush.stroke(branch, e.c, 2 * s);
  e.brush.star(branch.front(), 9 * s, e.light);
}

void selene(const Scene& e) {
  const double s = e.s;
  e.brush.glow(e.a + Vec2(0, 39) * s, e.c, 36 * s);
  for (int i = 0; i < 3; ++i) {
    // The lights hang 24 units apart and climb together with spin, each swaying in its own phase.
    const Vec2 light = e.a + Vec2(18 * std::sin(4 * e.spin + 2 * i), 28 - 24 * i - 39 * e.spin) * s;
    e.brush.glow(light, e.c, 15 * s);
    e.brush.star(light, 7 * s, e.light);
  }
}

void ragnar(const Scene& e) {
  const double s = e.s;
  e.brush.glow(e.tip, e.c, 36 * s);
  for (const int i : {-1, 1}) {
    const Vec2 horn = Vec2(28 * i, -31) * s;
    e.brush.facet(e.tip, horn, 5 * s, e.c);
    e.brush.star(e.tip + horn, 7 * s, e.light);
  }
}

void iskra(const Scene& e) {
  const double s = e.s;
  e.brush.glow(e.tip, e.c, 40 * s);
  for (int i = 0; i < 5; ++i) {
    const Vec2 dir = Vec2(0, -1).rotated((i - 2) * 0.55);
    // Five sparks fan out 0.55 radians apart with i = 2 straight up; spin moves their roots from 9
    // to 31 units, so they fly outwards.
    e.brush.facet(e.tip + dir * ((9 + 22 * e.spin) * s), dir * ((13 + 9 * (i % 2)) * s), 3 * s, e.light);
  }
}

void nyxar(const Scene& e) {
  const double s = e.s;
  const Vec2 centre = e.b - Vec2(0, 10) * s;
  e.brush.glow(centre, e.c, 38 * s);
  // Must follow the glow, which it covers in the middle to leave a dark core inside the ring.
  e.brush.disc(centre, 17 * s, at_alpha("21142f", e.strength));
  e.brush.loop(centre, Vec2(17, 17) * s, 0.0, e.light, 2 * s, 44);
  for (const int d : {-1, 1}) {
    const double turn = 0.41 * d + 0.41 * e.spin;
    e.brush.loop(centre, Vec2(41, 10) * s, turn, e.c, 2 * s);
    // The star sits on the end of its loop's long axis, 41 units out, on the left for d = -1 and
    // on the right for 1.
    e.brush.star(centre + ray(turn) * (41 * s * d), 6 * s, e.light);
  }
}

using Design = void (*)(const Scene&);
// A new hero needs an entry here as well as a function; the array size must grow with it.
constexpr std::array<std::pair<std::string_view, Design>, 24> DESIGNS = {{
    {"ignis", ignis},   {"slyva", slyva},   {"morwen", morwen}, {"kage", kage},     {"aurea", aurea},
    {"volt", volt},     {"thrag", thrag},   {"bombur", bombur}, {"elowen", elowen}, {"vlad", vlad},
    {"rune", rune},     {"pest", pest},     {"lyra", lyra},     {"orin", orin},     {"saira", saira},
    {"bran", bran},     {"nima", nima},     {"eid", eid},       {"solan", solan},   {"vesna", vesna},
    {"selene", selene}, {"ragnar", ragnar}, {"iskra", iskra},   {"nyxar", nyxar},
}};

Design design_of(std::string_view hero) {
  for (const auto& [id, design] : DESIGNS) {
    if (id == hero) return design;
  }
  return nullptr;
}

}  // namespace

// Uses the same lookup as draw, so a true answer means that draw will find a design.
bool EmblemDesigns::has(std::string_view hero) {
  return design_of(hero) != nullptr;
}

bool EmblemDesigns::draw(std::string_view hero, const Scene& scene) {
  const Design design = design_of(hero);
  if (!design) return false;
  design(scene);
  return true;
}

}  // namespace velkor
