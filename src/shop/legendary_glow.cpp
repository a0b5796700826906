#include "shop/legendary_glow.h"

namespace velkor {

void LegendaryGlow::observe(GameSession& /*game*/) {}

}  // namespace velkor
