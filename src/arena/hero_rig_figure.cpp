#include "arena/hero_rig_figure.h"

#include "arena/figure_layers.h"

namespace velkor {

bool HeroRigFigure::bind(std::string_view id, const TexturePtr& art, double height) {
  return rig.bind(id, art, height);
}

engine::Vec2 HeroRigFigure::guard_point() const {
  return rig.layers ? rig.layers->guard_point : Vec2();
}

}  // namespace velkor
