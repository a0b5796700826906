// Hero signature marks and the wind-up glyphs.
#include "arena/arena_view.h"

namespace velkor {

// The marks come with their own issue.
void ArenaView::_draw_preparation(Canvas& /*canvas*/, const ArenaFigure& /*figure*/, Color /*accent*/) const {
}

}  // namespace velkor
