#include "arena/hero_rig_figure.h"

#include "arena/figure_layers.h"
#include "kit/asset_loader.h"

namespace velkor {

bool HeroRigFigure::bind(std::string_view id, const TexturePtr& art, double height) {
  if (!rig.bind(id, art, height)) return false;
  if (rig.layers) rig.layers->set_underlay(AssetLoader::hero_underlay(id));
  return true;
}

// The performer writes an art point; the arena aims in figure pixels.
// (0, 0) stays the mark of no guard point.
engine::Vec2 HeroRigFigure::guard_point() const {
  if (!rig.layers || rig.layers->guard_point == Vec2()) return Vec2();
  return rig.local_point(rig.layers->guard_point);
}

}  // namespace velkor
