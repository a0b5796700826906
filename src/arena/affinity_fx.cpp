#include "arena/affinity_fx.h"

namespace velkor {

// The glyphs and the bolt come with the effect art.
void AffinityFx::attach(ArenaView& /*view*/, int /*uid*/, std::string_view /*form*/) {}
void AffinityFx::paint(engine::Canvas& /*canvas*/, const ArenaView& /*view*/, const ArenaEffect& /*effect*/,
                       double /*t*/) {}
void AffinityFx::gem(engine::Canvas& /*canvas*/, engine::Vec2 /*at*/, double /*radius*/,
                     engine::Color /*color*/) {}
void AffinityFx::bolt(engine::Canvas& /*canvas*/, engine::Vec2 /*from*/, engine::Vec2 /*to*/,
                      engine::Color /*color*/, double /*t*/, bool /*low*/) {}

}  // namespace velkor
