#pragma once

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// What the ground effects under the fighters need of the arena view: where
// each fighter stands, whether it is down, the detail settings and the
// arena's own ellipse outline. The arena view implements it; tests fake it.
class ArenaGround {
 public:
  virtual ~ArenaGround() = default;
  // The feet point of a unit; the zero point when it is not on the stage.
  virtual engine::Vec2 _unit_pos(int uid) const = 0;
  virtual bool _down(int uid) const = 0;
  virtual bool _reduced() const = 0;    // reduced-effects setting
  virtual bool _low() const = 0;        // low-detail mode
  virtual bool _mobile_fx() const = 0;  // light touch-device effects
  virtual int side_count() const = 0;   // 2 in a duel
  // The arena's 28-point ellipse outline.
  virtual void draw_ellipse_outline(engine::Canvas& canvas, engine::Vec2 center, engine::Vec2 radii,
                                    engine::Color color, double width) const = 0;
};

}  // namespace velkor
