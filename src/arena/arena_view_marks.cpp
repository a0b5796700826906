// Hero signature marks and the wind-up glyphs.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "arena/arena_view.h"
#include "arena/strike_trails.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;
using Kind = ArenaEffect::Kind;
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * PI;

constexpr double MARK_LIFE = 0.27;
constexpr double ULT_MARK_LIFE = 0.58;
constexpr Color BOMBUR_MOTE = Color::hex(0xd8cbb7ff);
constexpr Color NIGHT = Color(0.07f, 0.025f, 0.18f, 1.0f);
constexpr Color STORM_FORK = Color(0.3f, 0.87f, 1.0f, 1.0f);
constexpr double WIND_GRACE = 0.06;  // a glyph shows this long past the wind-up

Vec2 u(double a) { return Vec2::from_angle(a); }
constexpr auto* at = &Ink::at_alpha;  // the colour at that alpha
bool is(std::string_view id, std::initializer_list<std::string_view> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// One mark being drawn: its point, size, striker's facing, progress and inks.
struct Mark {
  // The canvas is held by reference, so a Mark must not outlive the draw call that made it. Both
  // inks arrive already faded by 1 - t; a shape that brings another colour has to fade it itself,
  // as nyxar and flame_ring do.
  Canvas& canvas;
  Vec2 p;
  double r, dir, t;
  Color c, light;

  void arc(Vec2 centre, double radius, double from, double to, int segments, Color colour, double width) const {
    canvas.draw_arc(centre, radius, from, to, segments, colour, width);
  }
  void ray(Vec2 d, double from, double to, Color colour, double width) const {
    // Distances are multiples of the mark's radius, so shapes scale with it: from 0.5 to 1.35 at r
    // = 40 is a line from 20 to 54 px.
    canvas.draw_line(p + d * (from * r), p + d * (to * r), colour, width);
  }
};

void selene(const Mark& m) {
  for (int i = 0; i < 3; ++i) {
    // The angle is the leading end of the arc, which trails 0.89 radians behind it. The dot sits
    // at that end, so it seems to pull the arc round.
    const double a = TAU * i / 3.0 + 2.7 * m.t;
    m.arc(m.p, m.r, a - 0.89, a, 15, m.c, 5.0);
    m.canvas.draw_circle(m.p + u(a) * m.r, 6.0, m.light);
  }
}

void ragnar(const Mark& m) {
  for (int k = 0; k < 3; ++k) {
    // The centre lies 0.62 of the radius above the point and the arcs use the lower half of the
    // circle, so they sweep through the struck place. The copies step 17 px along the striker's
    // facing and get thinner: 7, 6, 5.
    const Vec2 centre = m.p + Vec2(17.0 * k * m.dir, -0.62 * m.r);
    m.arc(centre, m.r, 0.13 * PI + 0.37 * m.t, 0.77 * PI + 0.37 * m.t, 20, m.c, 7.0 - k);
    m.arc(centre, m.r + 4.0, 0.19 * PI + 0.37 * m.t, 0.65 * PI + 0.37 * m.t, 20, m.light, 2.0);
  }
}

void iskra(const Mark& m) {
  for (int k = 0; k < 7; ++k) {
    // The seven directions run from PI to TAU, and as y grows downward, they fan over the upper
    // half only.
    const Vec2 d = u(PI + k * PI / 6.0);
    m.ray(d, 0.5, 1.35, m.c, 5.0);
    m.ray(d, 1.0, 1.43, m.light, 2.0);
  }
}

void solan(const Mark& m) {
  for (int i = 0; i < 9; ++i) m.ray(u(TAU * i / 9.0 + 0.33 * m.t), 0.42, i % 3 == 0 ? 1.55 : 0.98, m.c, 3.8);
  m.arc(m.p, 0.72 * m.r, 0.0, TAU, 32, m.light, 2.4);
}

void vesna(const Mark& m) {
  for (int i = 0; i < 5; ++i) {
    const Vec2 d = u(TAU * i / 5.0 + 0.92 * m.t);
    StrikeTrails::_spark(m.canvas, m.p + d * m.r, d, 0.28 * m.r, i % 2 == 1 ? m.light : m.c);
  }
}

void nyxar(const Mark& m) {
  m.canvas.draw_circle(m.p, 0.69 * m.r, at(NIGHT, 0.57 * (1.0 - m.t)));
  for (int i = 0; i < 4; ++i) {
    const double a = i * PI / 2.0 + 2.7 * m.t;
    // The factor falls from 1.3 to 0.58 while m.r itself grows, so the arcs nearly hold their
    // size: an ordinary mark goes from about 25.6 px to 31.2 px.
    m.arc(m.p, m.r * (1.3 - 0.72 * m.t), a, a + 1.23, 11, m.c, 3.0);
    m.ray(u(a), 0.47, 0.83, m.light, 2.1);
  }
}

void flame_ring(const Mark& m, bool storm) {
  for (int i = 0; i < 7; ++i) {
    const double a = TAU * i / 7.0 + 0.14 * m.t;
    m.arc(m.p, 1.1 * m.r, a, a + 0.68, 11, m.c, 6.0);
    if (!storm) continue;
    // The fork starts and ends on the same ray; only its middle point is turned aside by 0.23
    // radians, which makes the kink.
    const std::array<Vec2, 3> fork = {m.p + u(a) * (0.46 * m.r), m.p + u(a + 0.23) * m.r, m.p + u(a) * (1.6 * m.r)};
    m.canvas.draw_polyline(fork, at(STORM_FORK, 1.0 - m.t), 3.0);
  }
}

void spikes(const Mark& m, double length) {
  for (int i = -2; i <= 2; ++i) {
    const Vec2 base = m.p + Vec2(0.33 * i * m.r, 0.75 * m.r);
    // The lean follows the base's place, so the outer spikes tilt outward and the middle one
    // stands straight up. Normalizing makes the five equally long whatever their tilt.
    const Vec2 d = Vec2(0.33 * i, -1.0).normalized();
    const Vec2 half = Vec2(d.y, -d.x) * (0.16 * m.r);
    const std::array<Vec2, 3> spike = {base - half, base + d * (length * m.r), base + half};
    m.canvas.draw_polygon(spike, m.c);
    // The inner line is one radius long whatever length says: it ends inside a spike of 1.34 and
    // runs 0.15 of the radius past the tip of one of 0.85.
    m.canvas.draw_line(base, base + d * m.r, m.light, 2.0);
  }
}

void bolts(const Mark& m, int count) {
  for (int i = 0; i < count; ++i) {
    // Steps of 2.7 radians, about 155 degrees, throw successive bolts to nearly opposite sides.
    // The third point is turned back by 0.43 radians at almost the same distance as the second,
    // which gives the jag.
    const Vec2 d = u(2.7 * i - m.t);
    const std::array<Vec2, 4> bolt = {m.p, m.p + d * (0.63 * m.r), m.p + u(2.7 * i - m.t - 0.43) * (0.64 * m.r),
                                      m.p + d * (1.7 * m.r)};
    m.canvas.draw_polyline(bolt, m.light, 3.0);
  }
}

void bubbles(const Mark& m, std::string_view hero) {
  const double radius = (hero == "nima" ? 0.13 : 0.31) * m.r;
  for (int i = 0; i < 10; ++i) {
    const Vec2 d = u(2.4 * i + m.t);
    // Steps of 2.4 radians with a growing distance lay the bubbles out in a spiral, from 0.5 of
    // the radius for the first to 1.166 for the tenth. The whole group sinks 39 px over the life.
    m.canvas.draw_circle(m.p + d * ((0.5 + 0.074 * i) * m.r) + Vec2(0.0, 39.0 * m.t), radius,
                         at(m.c, 0.51 * (1.0 - m.t)));
    if (hero == "pest") m.ray(d, 1.0, 1.45, m.light, 2.0);
  }
}

void slashes(const Mark& m, std::string_view hero) {
  const std::array<Vec2, 2> cross = {Vec2(-1.0, 0.9), Vec2(1.0, 0.9)};
  const std::array<Vec2, 2> cut = {Vec2(1.0, 0.13), Vec2(1.0, 0.13)};
  for (const Vec2 d : hero == "vlad" ? cut : cross) {
    m.canvas.draw_line(m.p - d * (1.46 * m.r), m.p + d * (1.13 * m.r), m.c, 6.0);
    m.canvas.draw_line(m.p - d * (1.22 * m.r), m.p + d * (0.96 * m.r), m.light, 2.0);
  }
}

void rings(const Mark& m, std::string_view hero) {
  m.arc(m.p, m.r, 0.0, TAU, 32, m.c, 4.0);
  if (hero == "eid") {
    for (int i = 0; i < 12; ++i) m.ray(u(i * PI / 6.0 + m.t), 0.85, 1.17, m.light, 2.0);
  }
  if (hero == "bran") m.arc(m.p, 1.38 * m.r, 0.0, TAU, 32, m.light, 2.0);
  if (hero == "bombur") {
    for (const double side : {-1.0, 1.0}) m.arc(m.p + Vec2(side * m.r, 0.65 * m.r), 0.49 * m.r, 0.0, TAU, 16, m.light, 2.0);
  }
}

void guard_arc(const Mark& m) {
  // Facing right, the arc is centred on PI and bulges to the left, back to where the blow came
  // from. The copies step 10 px further that way and thin from 5 to 3.
  const double a0 = m.dir > 0 ? PI : 0.0;  // toward the striker
  for (int i = 0; i < 3; ++i) {
    m.arc(m.p + Vec2(-10.0 * i * m.dir, 0.0), m.r, a0 - 1.1 + 0.3 * m.t, a0 + 1.24, 21, i == 1 ? m.light : m.c, 5.0 - i);
  }
}

void sun_rays(const Mark& m, bool leaves) {
  for (int i = 0; i < 8; ++i) {
    const Vec2 d = u(0.81 * i + m.t);
    m.ray(d, 0.58, 1.5, m.c, 4.0);
    if (leaves) m.canvas.draw_circle(m.p + d * (1.28 * m.r), 5.0, m.light);
  }
}

void draw_shape(const Mark& m, std::string_view hero) {
  // The names are tested in turn and the first match draws. A hero without a shape here draws
  // nothing, though the mark's record still lives out its time.
  if (hero == "selene") return selene(m);
  if (hero == "ragnar") return ragnar(m);
  if (hero == "iskra") return iskra(m);
  if (hero == "solan") return solan(m);
  if (hero == "vesna") return vesna(m);
  if (hero == "nyxar") return nyxar(m);
  if (hero == "ignis" || hero == "stormfire") return flame_ring(m, hero == "stormfire");
  if (hero == "slyva" || hero == "rune") return spikes(m, hero == "slyva" ? 1.34 : 0.85);
  if (hero == "thrag" || hero == "volt") return bolts(m, hero == "thrag" ? 5 : 2);
  if (is(hero, {"pest", "morwen", "nima"})) return bubbles(m, hero);
  if (is(hero, {"kage", "saira", "vlad"})) return slashes(m, hero);
  if (is(hero, {"bran", "eid", "bombur"})) return rings(m, hero);
  if (hero == "orin" || hero == "lyra") return guard_arc(m);
  if (hero == "aurea" || hero == "elowen") return sun_rays(m, hero == "elowen");
}

}  // namespace

void ArenaView::_signature(std::string_view hero, Vec2 point, Color color, int side, bool ult) {
  // The record is filled completely before any helper is called, because adding to _effects can
  // move its storage and leave this reference dangling. It also goes in before the striker is
  // looked up, so without an engine or a hero only the sparkle and sounds are lost.
  ArenaEffect& mark = _effects.emplace_back();
  mark.kind = Kind::mark;
  mark.hero = std::string(hero);
  mark.pos = point;
  mark.side = side;
  mark.color = color;
  mark.life = ult ? ULT_MARK_LIFE : MARK_LIFE;
  mark.ult = ult;
  // The hit sound comes from the striking side's hero, so it pans by side.
  const BattleUnit* striker = engine ? engine->get_side_hero(side) : nullptr;
  if (striker == nullptr) return;
  if (hero == "bombur") {
    _sparkle(_hand(striker->uid), BOMBUR_MOTE, 3);
  } else if (hero == "pest") {
    _voice("glass", striker->uid, -11.0);
  } else if (hero == "thrag") {
    _voice("lightning_impact", striker->uid, -13.0);
  } else if (hero == "ignis") {
    _voice("fire_impact", striker->uid, -13.0);
  } else if (hero == "slyva") {
    _voice("frozen", striker->uid, -16.0);
  }
}

void ArenaView::_draw_mark(Canvas& canvas, const ArenaEffect& entry, double t) {
  // Reduced effects drop only the ultimate's mark; ordinary marks are still drawn.
  if (entry.ult && _reduced) return;
  const bool team = engine != nullptr && engine->sides.size() > 2;
  // An ordinary mark grows from about 20 to 54 px. An ultimate grows from about 49 to 127 px with
  // two sides, and from about 33 to 86 px with more.
  const double r = entry.ult ? (team ? 53.0 : 78.0) * (0.63 + t) : 34.0 * (0.58 + t);
  const Mark mark{canvas, entry.pos, r, static_cast<double>(_facing(entry.side)), t, at(entry.color, 1.0 - t),
                  at(Ink::lightened(entry.color, 0.7), 1.0 - t)};
  draw_shape(mark, entry.hero);
}

// Runs while _draw_unit still has the figure's transform set, so the points here are local to the
// figure and take its scale and facing. Heroes not named below get no glyph.
void ArenaView::_draw_preparation(Canvas& canvas, const ArenaFigure& figure, Color accent) const {
  if (_low || !figure.route_active() || figure.control()) return;
  if (figure.action_time() > figure.wind() + WIND_GRACE) return;
  // The floor of 0.05 covers a wind-up of zero. Past the end of the wind-up t stays at 1, so the
  // glyph does not start a second cycle.
  const double t = std::clamp(figure.action_time() / std::max(0.05, figure.wind()), 0.0, 1.0);
  // Power rises from 0 to 1 at the middle of the wind-up and sinks back to 0, so the glyph has no
  // hard start or end.
  const double power = std::sin(PI * t);
  const Vec2 tip = figure.socket();
  // Read before the hero is known, so the pose needs at least five points for any hero that gets
  // this far.
  const Vec2 rear = figure.local_point(figure.pose()[4]);
  const std::string_view hero = figure.hero();
  const Color ink = StrikeTrails::ink(hero, accent);
  const Color c = at(ink, 0.85 * power);
  if (hero == "solan") {
    std::array<Vec2, 24> ring;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const double a = TAU * static_cast<double>(i) / 24.0;
      // The ring is taller than wide and opens with the wind-up, from 23 by 36 to 30 by 44.
      ring[i] = tip + Vec2(std::cos(a) * (23.0 + 7.0 * t), std::sin(a) * (36.0 + 8.0 * t));
    }
    canvas.draw_polyline(ring, c, 2.4, true, true);
  } else if (hero == "nyxar" || hero == "eid") {
    for (int i = 0; i < 3; ++i) {
      // One full turn over the wind-up while the radius closes from 30 to 18, so the arcs draw in
      // on the tip.
      const double a = TAU * t + TAU * i / 3.0;
      canvas.draw_arc(tip, 30.0 - 12.0 * t, a, a + 1.6, 18, c, 2.5);
      canvas.draw_circle(tip + u(a) * (30.0 - 12.0 * t), 2.6, c);
    }
  } else if (hero == "saira") {
    const double drive = figure.route_drive();
    // The streaks are as long as the drive is strong, so below this they would be mere stubs.
    if (drive <= 0.08) return;
    for (int i = 0; i < 3; ++i) {
      const Vec2 from(-58.0, -39.0 - 23.0 * i);
      canvas.draw_line(from, from + Vec2(-43.0 * drive, 8.0), at(ink, 0.43 * power), 2.4);
    }
  } else if (is(hero, {"volt", "nima", "pest"})) {
    for (int i = 0; i < 5; ++i) {
      // The dots gather into the tip: their distance goes from 31 through 17.5 at half time to 4.
      // The remainder makes their sizes alternate between 2 and 3.
      canvas.draw_circle(tip + u(TAU * i / 5.0 + t) * (31.0 + (4.0 - 31.0) * t), 2.0 + (i % 2), c);
    }
  } else if (is(hero, {"bran", "rune", "orin", "aurea", "bombur"})) {
    // These arcs keep fixed angles and only breathe with the power: the one at the tip opens from
    // 11 to 25 px and closes again.
    canvas.draw_arc(tip, 11.0 + 14.0 * power, -1.2, 1.4, 16, c, 2.0);
    canvas.draw_arc(rear, 9.0 + 12.0 * power, 2.0, 4.0, 16, c, 2.0);
  }
}

}  // namespace velkor
