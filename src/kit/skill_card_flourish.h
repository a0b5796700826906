#pragma once

#include <functional>

#include "engine/rect2.h"

namespace velkor::engine {
class Canvas;
}

namespace velkor {

// The flourish the shop draws over a newly shown legendary offer: a warm
// glow, rays and sparks to both sides, and the leader crown rising with them.
// The caller advances t from 0 to 1; at both ends nothing is visible.
class SkillCardFlourish {
 public:
  // Draws the leader crown into a rectangle: the seat marks' own crown
  // until another hook is set. With a null hook the crown step draws nothing.
  using CrownHook = std::function<void(engine::Canvas&, const engine::Rect2&)>;
  static void set_crown_hook(CrownHook hook);

  SkillCardFlourish() = delete;

  static void draw(engine::Canvas& canvas, const engine::Rect2& slot, double t);
  // The flourish's opacity at t.
  static double opacity(double t);
};

}  // namespace velkor
