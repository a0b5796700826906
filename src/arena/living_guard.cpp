/*
 * Records and paints the share of a hit that a spirit takes for a hero. `attach` turns a damage
 * event into a record in the view's effect list, or adds it to one that is still young. `paint`
 * builds a Link afresh from that record and the current positions, then passes it to the painters
 * of the arc, the flash and the number. How a link looks therefore follows from the record, the
 * positions and the view's flags.
 */
#include "arena/living_guard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "arena/arena_view.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;

constexpr double NUMBER_BOX = 98.0;

}  // namespace

// The geometry of one link in this frame.
struct LivingGuard::Link {
  Vec2 start, bend, end;  // chest, control point, spirit
  Vec2 spirit_foot, hero_foot;
  double k = 1.0;
  bool team = false, soft = false, small = false;
  // `fade` is the envelope in time alone; `alpha` adds the dimming for soft mode and for the other
  // side's links. The number is drawn with `fade`, so that dimming does not touch it.
  double fade = 0.0, alpha = 0.0;

  // A quadratic Bezier curve by repeated lerp: u = 0 is the chest, u = 1 the spirit. The curve
  // does not reach `bend`: its middle rises only half of the lift.
  Vec2 at(double u) const { return start.lerp(bend, u).lerp(bend.lerp(end, u), u); }
};

std::string LivingGuard::number_text(double amount) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(std::max(1.0, std::round(amount))));
  return std::string("\u2212") + digits;
}

// number_text(0.0) is raised to 1, so it yields the sign and the digit 1, and the literal adds the
// other nine. Sizes and outline must match those `_number` draws with.
void LivingGuard::cache_numbers() {
  // The sign and every digit: a number text is drawn piece by piece.
  const std::string pieces = number_text(0.0) + "023456789";
  for (const int px : {NUMBER_PX, TEAM_NUMBER_PX})
    engine::Canvas::cache_text(*engine::Theme::fallback_font(), pieces, px, NUMBER_OUTLINE);
}

void LivingGuard::attach(ArenaView& view, const BattleEvent& event) {
  const double transfer = event.guard_loss + event.guard_absorbed;
  if (transfer <= 0.0) return;
  for (ArenaEffect& fx : view._effects) {
    if (fx.kind == ArenaEffect::Kind::living_guard && fx.spirit == event.guard_uid && fx.age < MERGE_AGE &&
        fx.age < fx.life) {
      fx.amount += transfer;
      // The age is not reset, so the bead does not run again. Merging at age 0.4 stretches a life
      // of 0.83 to 0.96; at age 0.1 the sum is 0.66 and 0.83 stands.
      fx.life = std::max(fx.life, fx.age + MERGE_TAIL);
      return;
    }
  }
  const BattleUnit* hero = view.engine != nullptr ? view.engine->get_unit(event.uid) : nullptr;
  if (hero == nullptr) return;
  ArenaEffect made;
  made.kind = ArenaEffect::Kind::living_guard;
  made.uid = event.uid;
  made.spirit = event.guard_uid;
  made.amount = transfer;
  made.life = LIFE;
  made.local = hero->side == view._watched_side();
  view._effects.push_back(std::move(made));
}

void LivingGuard::paint(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect, double t) {
  Link link;
  link.hero_foot = view._unit_pos(effect.uid);
  link.spirit_foot = view._unit_pos(effect.spirit);
  if (link.hero_foot == Vec2() || link.spirit_foot == Vec2()) return;
  link.team = view.rigs.size() > 2;
  link.soft = view._reduced;
  link.small = link.team || view._low;
  link.k = link.team ? 0.69 : 1.0;
  link.start = link.hero_foot - Vec2(0.0, 109.0 * link.k);
  link.end = link.spirit_foot - Vec2(0.0, 35.0 * link.k);
  // At scale 1, ends 200 px apart lift the bend by 78 px; 100 px would give 39 and is raised to
  // 43, 300 px would give 117 and is cut to 91.
  const double lift = std::clamp(0.39 * link.start.distance_to(link.end), 43.0, 91.0) * link.k;
  link.bend = link.start.lerp(link.end, 0.5) - Vec2(0.0, lift);
  const double age = effect.age;
  // Fades in by age but out by `t`, so a merge that lengthens the life delays the fade-out without
  // changing the fade-in.
  link.fade = Ink::smoothstep(0.0, link.soft ? 0.19 : 0.065, age) * (1.0 - Ink::smoothstep(0.59, 1.0, t));
  link.alpha = link.fade * (link.soft ? 0.84 : 1.0) * ((link.team && !effect.local) ? 0.72 : 1.0);
  if (link.alpha <= 0.0) return;
  _arc(canvas, link);
  if (!link.soft) _flash(canvas, view, link, age);
  _number(canvas, view, effect, link);
}

void LivingGuard::_arc(engine::Canvas& canvas, const Link& link) {
  // Scratch arrays sized for the full form: no allocation per frame.
  std::array<Vec2, ARC_SEGMENTS + 1> points;
  std::array<Color, ARC_SEGMENTS + 1> colours;
  const int segments = link.small ? ARC_SEGMENTS / 2 : ARC_SEGMENTS;
  for (int i = 0; i <= segments; ++i) {
    const double u = static_cast<double>(i) / segments;
    points[i] = link.at(u);
    colours[i] = Ink::at_alpha(MINT.lerp(VIOLET, u), link.alpha);
  }
  // At half detail only the first 9 of the 17 entries are filled, so both spans must end there.
  const std::span<const Vec2> arc(points.data(), segments + 1);
  canvas.draw_polyline(arc, Ink::at_alpha(UiKit::LIVING_GUARD_INK, 0.67 * link.alpha), 5.4 * link.k);
  canvas.draw_polyline(arc, std::span<const Color>(colours.data(), segments + 1), {}, 2.7 * link.k);
}

void LivingGuard::_flash(engine::Canvas& canvas, const ArenaView& view, const Link& link, double age) {
  const double k = link.k;
  if (age < 0.25) {
    const Vec2 bead = link.at(age / 0.25);
    canvas.draw_circle(bead, 8.5 * k, Ink::at_alpha(MINT, 0.36 * link.alpha));
    canvas.draw_circle(bead, 4.6 * k, Ink::at_alpha(MINT, link.alpha));
  }
  // The ring starts at age 0.2, before the bead lands at 0.25, so the two overlap.
  if (age <= 0.2 || age >= 0.55) return;
  const double energy =
      link.alpha * Ink::smoothstep(0.2, 0.29, age) * (1.0 - Ink::smoothstep(0.33, 0.55, age));
  canvas.draw_arc(link.end, 34.0 * k, 0.0, 2.0 * std::numbers::pi, 24, Ink::at_alpha(MINT, 0.84 * energy),
                  2.2 * k);
  if (view._low) return;
  if (const auto glow = UiKit::glow_texture()) {
    const double half = 70.0 * k;
    canvas.draw_texture_rect(glow, engine::Rect2(link.end - Vec2(half, half), Vec2(2 * half, 2 * half)),
                             Ink::at_alpha(MINT, 0.57 * energy));
  }
}

void LivingGuard::_number(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect,
                          const Link& link) {
  if (link.team && !effect.local) return;
  const double age = effect.age;
  const double digit = link.fade * Ink::smoothstep(0.1, 0.24, age);
  if (digit <= 0.0) return;
  const int px = link.team ? TEAM_NUMBER_PX : NUMBER_PX;
  const double rise = link.soft ? 0.0 : 10.0 * Ink::smoothstep(0.15, 0.83, age);
  double left = link.spirit_foot.x - NUMBER_BOX / 2.0;
  if (!link.team) left += link.hero_foot.x < link.spirit_foot.x ? -64.0 : 64.0;
  // The inner max keeps the upper bound from falling below 0 in a view narrower than the box,
  // which std::clamp does not allow.
  left = std::clamp(left, 0.0, std::max(0.0, view.size().x - NUMBER_BOX));
  const Vec2 baseline(left, link.spirit_foot.y - (link.team ? 106.0 : 72.0) - rise);
  const std::string text = number_text(effect.amount);
  const auto& font = engine::Theme::fallback_font();
  engine::Canvas::TextStyle style;
  style.align = engine::HAlign::center;
  style.width = NUMBER_BOX;
  style.outline_size = NUMBER_OUTLINE;
  style.outline_color = Ink::at_alpha(UiKit::LIVING_GUARD_INK, digit);
  canvas.draw_text(font, baseline, text, px, Ink::at_alpha(NUMBER, digit), style);
}

}  // namespace velkor
