#include "arena/impact_art.h"

namespace velkor {

void ImpactArt::draw(engine::Canvas& /*canvas*/, const ArenaEffect& /*effect*/, double /*t*/,
                     bool /*reduced*/) {
  // The impact glyphs come with the effect art.
}

}  // namespace velkor
