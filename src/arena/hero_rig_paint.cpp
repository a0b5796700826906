// Drawing a figure: its layers while they show, else its skinned picture as
// one textured triangle list; the victory emblem; the projectile socket.

#include "arena/figure_layers.h"
#include "arena/figure_math.h"
#include "arena/hero_rig.h"
#include "arena/hero_victory.h"
#include "engine/canvas.h"

namespace velkor {

// Keeps the given colour until down passes 0.42 and is fully grey from 0.9. Between them each
// channel, alpha included, moves by the share g: 0.5 gives the mean of both colours.
engine::Color HeroRig::fallen_tint(engine::Color modulation) const {
  const double g = FigureMath::cubic(0.42, 0.9, down);
  if (g <= 0.0) return modulation;
  if (g >= 1.0) return FALLEN_GREY;
  const auto mix = [g](float from, float to) { return static_cast<float>(from + (to - from) * g); };
  return engine::Color(mix(modulation.r, FALLEN_GREY.r), mix(modulation.g, FALLEN_GREY.g),
                       mix(modulation.b, FALLEN_GREY.b), mix(modulation.a, FALLEN_GREY.a));
}

void HeroRig::paint(engine::Canvas& item, engine::Color modulation) const {
  if (!_bound) return;
  const engine::Color tint = fallen_tint(modulation);
  if (layers && layers->showing()) {
    layers->paint(item, tint);
    return;
  }
  // The span holds a single colour, which serves the whole triangle list.
  item.draw_triangles(texture, points, uv, std::span<const engine::Color>(&tint, 1), indices);
}

void HeroRig::paint_victory(engine::Canvas& view, bool reduced) const {
  // Any fall, even one just begun, hides the emblem.
  if (!_bound || victory <= 0.0 || down != 0.0) return;
  // The emblem is sized for a figure 265 high, so an extent of 530 doubles it.
  HeroVictory::paint(view, hero, victory, extent.y / 265.0, local_point(pose[joint_index(FigureJoint::Head)]),
                     local_point(pose[joint_index(FigureJoint::WristBack)]),
                     local_point(pose[joint_index(FigureJoint::WristFront)]), socket(), reduced);
}

// The emblem is painted second so that it lies over the figure.
void HeroRig::draw_actor(engine::Canvas& view, engine::Color tint, bool reduced) const {
  paint(view, tint);
  paint_victory(view, reduced);
}

// Showing layers supply their own point, since the picture on screen is then theirs and not the
// skinned mesh.
HeroRig::Vec2 HeroRig::socket() const {
  if (layers && layers->showing()) return layers->socket();
  return local_point(pose[joint_index(FigureJoint::Prop)]);
}

}  // namespace velkor
