// The effect pass: every live effect record by its kind, and the school seals.
#include "arena/arena_view.h"

namespace velkor {

// The effect drawing comes with its own issue.
void ArenaView::_draw_effects(Canvas& /*canvas*/) {}
void ArenaView::_draw_seals(Canvas& /*canvas*/) {}
void ArenaView::_impact(int /*uid*/, Kind /*kind*/, Vec2 /*pos*/, int /*dir*/, Color /*color*/,
                        Color /*partner*/) {}

}  // namespace velkor
