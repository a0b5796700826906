/*
 * Paints one frame of an effect from the slot rectangle and t, so frames do not depend on one
 * another. draw() turns t into one opacity, which then scales the glow, the rays and sparks of
 * side() and the crown. The crown goes last and so lies on top. The only state kept between calls
 * is the crown hook, shared by the whole program and replaced through set_crown_hook().
 */
#include "kit/skill_card_flourish.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas.h"
#include "kit/duel_rival_marks.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double PI = std::numbers::pi;

SkillCardFlourish::CrownHook& crown_hook() {
  static SkillCardFlourish::CrownHook hook = [](engine::Canvas& canvas, const Rect2& area) {
    DuelRivalMarks::draw_crown(canvas, area);
  };
  return hook;
}

Color tint(float r, float g, float b, double a) {
  return Color(r, g, b, static_cast<float>(a));
}

void glow(engine::Canvas& canvas, Vec2 centre, Vec2 size, Color colour) {
  if (const auto sprite = UiKit::glow_texture())
    canvas.draw_texture_rect(sprite, Rect2(centre - size / 2.0, size), colour);
}

void side(engine::Canvas& canvas, Vec2 centre, Vec2 r, double t, double alpha) {
  for (int j = 0; j < 3; ++j) {
    canvas.draw_line(centre + r * (0.34 + 0.12 * j) + Vec2(0, 7.0 * j - 4),
                     centre + r * (1 - 0.09 * j) + Vec2(0, 5.0 * j - 15),
                     tint(1, 0.83f, 0.34f, alpha * (0.74 - 0.16 * j)), 2.3 - 0.5 * j, true);
  }
  for (int i = 0; i < 7; ++i) {
    // Sparks start up to 0.092 late and run 1.17 times faster, so the last one ends near t = 0.95.
    // The sine in `shine` is 0 at both ends, which hides a spark before and after its run.
    const double f = std::clamp((t - 0.023 * (i % 5)) * 1.17, 0.0, 1.0);
    const double down = std::sin(2.4 * i) * 23 - 16 * std::sin(PI * f) + 7.0 * (i % 3);
    const Vec2 at = centre + r * (0.22 + 0.07 * i + f * (0.35 - 0.02 * i)) + Vec2(0, down);
    const double shine = std::sin(PI * f) * alpha;
    glow(canvas, at, Vec2(30, 30), tint(1, 0.54f, 0.08f, shine));
    const double half = (4.0 + 2.0 * (i % 3)) * shine;
    const Color cross = tint(1, 0.88f, 0.43f, shine);
    canvas.draw_line(at - Vec2(0, half), at + Vec2(0, half), cross, 2.0);
    canvas.draw_line(at - Vec2(0.68 * half, 0), at + Vec2(0.68 * half, 0), cross, 1.8);
  }
}

}  // namespace

void SkillCardFlourish::set_crown_hook(CrownHook hook) {
  crown_hook() = std::move(hook);
}

double SkillCardFlourish::opacity(double t) {
  // Full between 0.12 and 0.48, then falling: 0.74 lies halfway to 1 and gives 0.5.
  return UiKit::smoothstep(0, 0.12, t) * (1 - UiKit::smoothstep(0.48, 1, t));
}

void SkillCardFlourish::draw(engine::Canvas& canvas, const Rect2& slot, double t) {
  const double alpha = opacity(t);
  const double size = std::min(0.25 * slot.size.x, 76.0);
  const Vec2 centre(slot.position.x + slot.size.x / 2, slot.position.y + 82 - 18 * UiKit::smoothstep(0, 0.85, t));
  glow(canvas, centre, Vec2(3.1 * size, 1.52 * size), tint(1, 0.61f, 0.12f, 0.76 * alpha));
  // A negative x in r mirrors the rays and sparks to the left.
  for (const double s : {-1.0, 1.0}) side(canvas, centre, Vec2(s * 0.43 * slot.size.x, 0), t, alpha);
  const Vec2 crown = Vec2(size, 0.75 * size) * ((0.94 + 0.11 * std::sin(PI * t)) * std::sqrt(alpha));
  // Skips a crown at most 3 px wide, and an empty hook, whose call would throw
  // std::bad_function_call.
  if (crown.x > 3.0 && crown_hook()) crown_hook()(canvas, Rect2(centre - crown / 2.0, crown));
}

}  // namespace velkor
