#include "arena/living_guard.h"

namespace velkor {

// The guard link comes with the effect art.
void LivingGuard::attach(ArenaView& /*view*/, const BattleEvent& /*event*/) {}
void LivingGuard::paint(engine::Canvas& /*canvas*/, const ArenaView& /*view*/, const ArenaEffect& /*effect*/,
                        double /*t*/) {}

}  // namespace velkor
