/*
 * Decides from damage events when a hero's warning ring starts, then ages it and draws it. impact
 * marks the hero in shown and, if warnings may show, starts an age of 0 in active; tick advances
 * those ages and paint turns them into size and strength. The mark in shown outlives the ring, so
 * a hero whose ring has ended or was dropped raises no other until reset. Entries of both maps
 * come from and return to the spare-node stores, which is what lets a later ring reuse them.
 */
#include "arena/health_ring.h"

#include <array>

#include <cmath>
#include <vector>

#include "arena/velkor_hud.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_event.h"
#include "engine/rect2.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;
using Ink = VelkorHudInk;

namespace {
constexpr Color DEEP = Color::hex(0x5c071eff);
constexpr int SEGMENTS = 36;
}  // namespace

void HealthRing::keep_room(std::size_t heroes) {
  _shown_room.keep(heroes, [](bool&) {});
  _active_room.keep(heroes, [](double&) {});
}

void HealthRing::reset() {
  _shown_room.retire_all(shown);
  drop_all();
}

void HealthRing::drop(int uid) {
  if (const auto it = active.find(uid); it != active.end()) _active_room.retire(active, it);
}

void HealthRing::drop_all() { _active_room.retire_all(active); }

void HealthRing::impact(const BattleEvent& event, const Hero& hero, bool visible) {
  if (!hero.is_hero || shown.contains(event.uid)) return;
  // A missing hp_after counts as 0 and so raises no ring.
  const double after = event.hp_after.value_or(0.0);
  const double loss = event.hp_loss;
  const double limit = LIMIT * hero.max_hp;
  // With 200 maximum HP the limit is 50: a loss of 15 that leaves 45 began at 60 and raises the
  // ring, as does a drop from 50 to 49. Landing on exactly 50 does not.
  if (!(after > 0 && after < limit && after + loss >= limit)) return;
  _shown_room.slot(shown, event.uid) = true;
  if (visible) _active_room.slot(active, event.uid) = 0.0;
}

void HealthRing::tick(double delta) {
  for (auto it = active.begin(); it != active.end();) {
    it->second += delta;
    // retire hands back the following entry, so the loop does not step on from a removed one.
    it = it->second >= DURATION ? _active_room.retire(active, it) : std::next(it);
  }
}

void HealthRing::paint(engine::Canvas& canvas, const ArenaGround& arena) const {
  for (const auto& [uid, age] : active) {
    const Vec2 foot = arena._unit_pos(uid);
    if ((foot.x == 0 && foot.y == 0) || arena._down(uid)) continue;
    // Full strength until 0.41 s and nothing at 0.96 s, which equals DURATION: the ring has faded
    // out by the time tick drops it.
    const double strength = 1.0 - Ink::smoothstep(0.41, 0.96, age);
    // The plain variant keeps a fixed size and just fades, without glow, growth or gems.
    if (arena._reduced() || arena._low()) {
      arena.draw_ellipse_outline(canvas, foot, Vec2(117, 25),
                                 Ink::at_alpha(UiKit::HEALTH_RING_RED, 0.78 * strength), 3.3);
      continue;
    }
    // Grows fast, then slows: at 0.48 s, half the duration, t is already 0.875, and with two sides
    // the radius is 163.75 of a final 172.
    const double t = 1.0 - std::pow(1.0 - std::min(age / DURATION, 1.0), 3.0);
    const double radius = 106 + (arena.side_count() > 2 ? 43 : 66) * t;
    const double height = 0.215 * radius;
    if (const auto glow = UiKit::glow_texture()) {
      canvas.draw_texture_rect(
          glow, Rect2(foot.x - 1.35 * radius, foot.y - 1.8 * height, 2.7 * radius, 3.6 * height),
          Ink::at_alpha(UiKit::HEALTH_RING_RED, 0.47 * strength));
    }
    std::array<Vec2, SEGMENTS + 1> ellipse;  // closed: the first point again at the end
    engine::Canvas::ellipse_points(foot, Vec2(radius, height), std::span(ellipse).first(SEGMENTS));
    ellipse.back() = ellipse.front();
    canvas.draw_polyline(ellipse, Ink::at_alpha(DEEP, 0.75 * strength), 10);
    canvas.draw_polyline(ellipse, Ink::at_alpha(UiKit::HEALTH_RING_RED, 0.98 * strength), 6);
    canvas.draw_polyline(ellipse, Ink::at_alpha(UiKit::HEALTH_RING_AMBER, 0.93 * strength), 1.7);
    if (arena._mobile_fx()) continue;
    for (const double side : {-1.0, 1.0}) {
      const Vec2 end = foot + Vec2(side * radius, 0);
      VelkorHud::gem(canvas, end, 10, Ink::at_alpha(UiKit::HEALTH_RING_AMBER, strength));
      VelkorHud::gem(canvas, end, 6, Ink::at_alpha(UiKit::HEALTH_RING_RED, strength));
    }
  }
}

}  // namespace velkor
