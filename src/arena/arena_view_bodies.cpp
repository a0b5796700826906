// The fighters on the stage: figures, fallback bodies, summons, fallen marks.
#include "arena/arena_view.h"

namespace velkor {

// The fighters' drawing comes with the frame composition.
void ArenaView::_draw_units(Canvas& /*canvas*/) {}
void ArenaView::_draw_unit(Canvas& /*canvas*/, const BattleUnit& /*unit*/) {}
void ArenaView::_victory_crown(Canvas& /*canvas*/, int /*side*/) {}

}  // namespace velkor
