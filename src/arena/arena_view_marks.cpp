// Hero signature marks and the wind-up glyphs.
#include "arena/arena_view.h"

namespace velkor {

// The marks come with their own issue.
void ArenaView::_draw_preparation(Canvas& /*canvas*/, const ArenaFigure& /*figure*/, Color /*accent*/) const {
}

void ArenaView::_signature(std::string_view /*hero*/, Vec2 /*point*/, Color /*color*/, int /*side*/,
                           bool /*ult*/) {}
void ArenaView::_draw_mark(Canvas& /*canvas*/, const ArenaEffect& /*entry*/, double /*t*/) {}

}  // namespace velkor
