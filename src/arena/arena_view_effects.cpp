// The effect pass: every live effect record by its kind, and the school seals.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/affinity_fx.h"
#include "arena/arena_view.h"
#include "arena/impact_art.h"
#include "arena/living_guard.h"
#include "arena/school_seal.h"
#include "arena/strike_trails.h"
#include "arena/velkor_hud_ink.h"

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;
using Kind = ArenaEffect::Kind;
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2.0 * PI;

constexpr double HOMING_FROM = StrikeTrails::HOMING_FROM;
constexpr double SEAL_RADIUS = 126.0;
constexpr double CROWDED_SEAL_RADIUS = 114.0;  // with more than two figures on the field

constexpr auto* at = &Ink::at_alpha;  // the colour at that alpha

// The kinds the pass draws itself. t: progress through the life; a = 1 − t.
void slash(Canvas& canvas, const ArenaEffect& fx, double t, double a) {
  // The arc is centred 66 px behind the struck point, so the blade edge passes just beyond it: the
  // radius starts at 72, 6 px past fx.pos, and ends at 98, 32 px past it. The same offset holds
  // for both facings because fx.dir carries the sign.
  const Vec2 hilt = fx.pos - Vec2(66.0 * fx.dir, 0.0);
  const double r = 72.0 + 26.0 * t;
  const double base = fx.dir >= 0 ? 0.0 : PI;
  canvas.draw_arc(hilt, r, base - 1.14, base + 1.12, 32, at(fx.color, 0.55 * a), 18.0 * a + 1.0);
  canvas.draw_arc(hilt, r, base - 1.1, base + 1.05, 32, at(Ink::lightened(fx.color, 0.85), a), 5.0 * a + 1.0);
}

void ring(Canvas& canvas, const ArenaEffect& fx, double t, double a) {
  // The radius runs from 0.25 to 1.1 of fx.radius, so a record with radius 100 grows from 25 to
  // 110 px. There is no default here as explosion and cloud have, so the record has to bring its
  // own radius.
  const double r = fx.radius * (0.25 + 0.85 * t);
  canvas.draw_arc(fx.pos, r, 0.0, TAU, 48, at(fx.color, 0.65 * a), 2.2);
  canvas.draw_circle(fx.pos, 0.92 * r, at(fx.color, 0.018 * a));
}

void explosion(Canvas& canvas, const ArenaEffect& fx, double t, double a, bool crowded) {
  // A radius of zero or less means none was given and takes the default for the field. With 120,
  // the blast grows from 24 px at t = 0 to 132 px at t = 1.
  const double r0 = fx.radius > 0.0 ? fx.radius : (crowded ? 90.0 : 120.0);
  const double big = r0 * (0.2 + 0.9 * t);
  const Color bright = Ink::lightened(fx.color, 0.3);
  canvas.draw_circle(fx.pos, big, at(fx.color, 0.11 * a));
  canvas.draw_circle(fx.pos, 0.55 * big, at(bright, 0.18 * a));
  canvas.draw_arc(fx.pos, big, 0.0, TAU, 48, at(fx.color, 0.75 * a), 3.0);
  for (int i = 0; i < 7; ++i) {
    // The seven sparks sit evenly on the circle and turn by 2 radians over the life. They ride at
    // 0.85 of the growing radius, so they move outward while their own size shrinks from 3 to 0.
    const double angle = TAU * i / 7.0 + 2.0 * t;
    canvas.draw_circle(fx.pos + Vec2(std::cos(angle), std::sin(angle)) * (0.85 * big), 3.0 * (1.0 - t), at(bright, a));
  }
}

void beam(Canvas& canvas, const ArenaEffect& fx, double t, double a) {
  // The width swells from 2 to 9 at half life and falls back to 2, while the alpha only falls. The
  // faint wide line goes first so that the bright core lies on top of it.
  const double w = 2.0 + 7.0 * std::sin(PI * t);
  canvas.draw_line(fx.from, fx.to, at(fx.color, 0.18 * a), 3.0 * w);
  canvas.draw_line(fx.from, fx.to, at(Ink::lightened(fx.color, 0.2), 0.8 * a), w);
}

void cloud(Canvas& canvas, const ArenaEffect& fx, double a, double time) {
  const double r0 = fx.radius > 0.0 ? fx.radius : 100.0;
  for (int i = 0; i < 5; ++i) {
    // The puffs turn with the view's clock and not with t, so long and short clouds drift at the
    // same speed. The 0.4 on the sine flattens their orbit into an ellipse, as if it lay on the
    // ground.
    const double angle = TAU * i / 5.0 + 0.2 * time;
    canvas.draw_circle(fx.pos + Vec2(std::cos(angle), 0.4 * std::sin(angle)) * (0.45 * r0), 28.0 + 4.0 * i,
                       at(fx.color, 0.045 * a));
  }
  canvas.draw_circle(fx.pos, 50.0, at(fx.color, 0.035 * a));
}

void impact_ring(Canvas& canvas, const ArenaEffect& fx, double t, double a) {
  // The constant 8 keeps the ring open even with a radius of zero. With radius 40 it grows from 20
  // to 60 px.
  const double r = 8.0 + fx.radius * (0.3 + t);
  canvas.draw_arc(fx.pos, r, 0.0, TAU, 32, at(fx.color, 0.55 * a), 2.2);
  const Color spoke = at(Ink::lightened(fx.color, 0.3), 0.45 * a);
  for (int i = 0; i < 4; ++i) {
    const Vec2 e = Vec2::from_angle(PI * i / 2.0 + 1.7 * t);
    canvas.draw_line(fx.pos + e * (0.55 * r), fx.pos + e * r, spoke, 1.2);
  }
}

void mote(Canvas& canvas, const ArenaEffect& fx, double t, double a) {
  // The place is worked out anew from the starting point, since t * life is the age capped at the
  // life. Nothing is added to fx.pos, so the path does not depend on the frame rate.
  canvas.draw_circle(fx.pos + fx.vel * (t * fx.life), fx.size * (1.0 - t), at(fx.color, 0.8 * a));
}

void rays(Canvas& canvas, const ArenaEffect& fx, double t, double a) {
  for (int i = 0; i < 8; ++i) {
    const Vec2 e = Vec2::from_angle(TAU * i / 8.0 + 0.6 * t);
    canvas.draw_line(fx.pos + e * 20.0, fx.pos + e * (80.0 + 180.0 * t), at(fx.color, 0.3 * a), 2.0);
  }
}

}  // namespace

void ArenaView::_draw_effects(Canvas& canvas) {
  _draw_source_waves(canvas);
  const bool crowded = rigs.size() > 2;
  // Indexed: a painter may append records while the pass runs.
  for (std::size_t i = 0; i < _effects.size(); ++i) {
    const ArenaEffect& fx = _effects[i];
    // The floor of 0.001 avoids a division by zero for a record without a life, and the clamp
    // keeps a record that has outlived its time at t = 1, where a = 0. Age 0.1 of life 0.4 gives t
    // = 0.25 and a = 0.75.
    const double t = std::clamp(fx.age / std::max(0.001, fx.life), 0.0, 1.0);
    const double a = 1.0 - t;
    switch (fx.kind) {
      case Kind::slash:
        slash(canvas, fx, t, a);
        break;
      case Kind::ring:
        ring(canvas, fx, t, a);
        break;
      case Kind::explosion:
        explosion(canvas, fx, t, a, crowded);
        break;
      case Kind::beam:
        beam(canvas, fx, t, a);
        break;
      case Kind::cloud:
        cloud(canvas, fx, a, time);
        break;
      case Kind::hitflash:
        canvas.draw_circle(fx.pos, 28.0 * (1.0 - 0.5 * t), at(Ink::lightened(fx.color, 0.4), 0.14 * a));
        break;
      case Kind::impactring:
        impact_ring(canvas, fx, t, a);
        break;
      case Kind::mote:
        mote(canvas, fx, t, a);
        break;
      case Kind::rays:
        rays(canvas, fx, t, a);
        break;
      case Kind::sky_arc:
        _draw_sky_arc(canvas, fx, t, crowded);
        break;
      case Kind::stroke:
      case Kind::projectile:
        // The record is passed as _effects[i] because fx is a const reference and _draw_strike
        // writes to the record.
        _draw_strike(canvas, _effects[i]);
        break;
      case Kind::living_guard:
        LivingGuard::paint(canvas, *this, fx, t);
        break;
      case Kind::affinity:
        AffinityFx::paint(canvas, *this, fx, t);
        break;
      case Kind::accent:
        _paint_accent(canvas, fx.art, fx.pos, t, fx.diameter);
        break;
      case Kind::mark:
        _draw_mark(canvas, fx, t);
        break;
      case Kind::evade:
      case Kind::guard:
      case Kind::shatter:
      case Kind::fusion:
        ImpactArt::draw(canvas, fx, t, _low, _reduced);
        break;
      case Kind::proc_rune:
        _draw_proc_rune(canvas, fx, t);
        break;
      case Kind::bloom:
        _draw_bloom(canvas, fx, t);
        break;
      case Kind::resonance:
        _draw_resonance(canvas, fx, t);
        break;
      case Kind::primary_relic:
        _draw_primary_relic(canvas, fx, t);
        break;
      case Kind::formation:
        _draw_formation(canvas, fx, t);
        break;
      case Kind::seal:  // under the figures, by the seal pass
        break;
    }
  }
}

// A bolt from the sky onto the struck point, with the arc it jumped along.
void ArenaView::_draw_sky_arc(Canvas& canvas, const ArenaEffect& fx, double t, bool crowded) const {
  // The bolt holds full power until t = 0.23 and then fades to nothing at t = 1. Reduced effects
  // multiply in a soft start over the first 32 %, so there it has reached only about 0.81 at t =
  // 0.23 and never flashes on at once.
  double power = 1.0 - Ink::smoothstep(0.23, 1.0, t);
  if (_reduced) power *= Ink::smoothstep(0.0, 0.32, t);
  const double k = crowded ? 0.68 : 1.0;
  // Equal endpoints mean the bolt did not jump from another point, so only the strike from the sky
  // is drawn.
  if (fx.from != fx.to) canvas.draw_line(fx.from, fx.to, at(fx.color, 0.58 * power), 2.4);
  AffinityFx::bolt(canvas, *this, fx.to + Vec2(32.0, -305.0) * k, fx.to, power, k);
}

// A strike in flight: not over the end of the battle or a fallen target;
// over its last 27 % a hit homes onto where its target stands now.
void ArenaView::_draw_strike(Canvas& canvas, ArenaEffect& fx) {
  if (_ending || _down.contains(fx.target_uid)) return;
  // The homing bends this copy and leaves fx.end alone. Writing the result back would blend an
  // already blended point again on the next frame and pull the strike in too fast.
  Vec2 end = fx.end;
  // Progress is measured over the flight and not the life, so a strike that has landed but still
  // lives stays at p = 1, fully on its aim.
  const double p = std::clamp(fx.age / std::max(0.0001, fx.flight), 0.0, 1.0);
  if (p > HOMING_FROM && !fx.miss && fx.target_uid > 0) {
    const Vec2 aim = _aim_at(fx.target_uid);
    // A zero vector stands for no aim point, and the strike then keeps its recorded end instead of
    // veering to the corner of the field.
    if (aim != Vec2()) end = end.lerp(aim, Ink::smoothstep(HOMING_FROM, 1.0, p));
  }
  // The trail painter is not given the view, so the current zoom and camera offset travel in the
  // record. They are refreshed before each paint, since both change from frame to frame.
  if (fx.sunset) {
    fx.sunset_zoom = spells.zoom;
    fx.sunset_offset = _camera_offset;
  }
  StrikeTrails::paint(canvas, fx, end, _low);
}

void ArenaView::_draw_seals(Canvas& canvas) {
  if (_ending) return;
  const double radius = rigs.size() > 2 ? CROWDED_SEAL_RADIUS : SEAL_RADIUS;
  for (const ArenaEffect& fx : _effects) {
    if (fx.kind != Kind::seal || _down.contains(fx.uid)) continue;
    // The seal follows the unit's present position and ignores fx.pos, so it stays underfoot when
    // the unit moves.
    const Vec2 feet = _unit_pos(fx.uid);
    if (feet == Vec2()) continue;  // no position
    const double t = std::clamp(fx.age / std::max(0.001, fx.life), 0.0, 1.0);
    SchoolSeal::draw(canvas, feet, fx.school, fx.color, t, radius, _low);
  }
}

// At most one impact picture per unit and kind: a new one restarts the live
// one (under reduced effects the live one runs on), and a shatter takes over
// a live guard of the same unit, keeping its facing.
void ArenaView::_impact(int uid, Kind kind, Vec2 pos, int dir, Color color, Color partner) {
  if (_rig(uid) == nullptr || _down.contains(uid)) return;
  const double life = ImpactArt::life_of(kind);
  for (ArenaEffect& fx : _effects) {
    // A record past its life may still be in the list. It is passed over, so a new impact does not
    // revive it.
    if (fx.uid != uid || fx.age >= fx.life) continue;
    if (fx.kind != kind && !(fx.kind == Kind::guard && kind == Kind::shatter)) continue;
    if (_reduced && fx.kind == kind) return;
    // The live record is rewritten in place, except for its dir. The dir argument therefore counts
    // only when a new record is made below.
    fx.kind = kind;
    fx.pos = pos;
    fx.age = 0.0;
    fx.life = life;
    fx.color = color;
    fx.partner = partner;
    return;
  }
  ArenaEffect made;
  made.kind = kind;
  made.uid = uid;
  made.pos = pos;
  made.dir = dir;
  made.life = life;
  made.color = color;
  made.partner = partner;
  _effects.push_back(std::move(made));
}

}  // namespace velkor
