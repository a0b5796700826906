// Relic, combo and source overlays of the heroes.
#include "arena/arena_view.h"

namespace velkor {

// The overlays come with their own issue.
void ArenaView::_rune_event(const ArenaEvent& /*event*/) {}
void ArenaView::_draw_bloom(Canvas& /*canvas*/, const ArenaEffect& /*entry*/, double /*t*/) {}
void ArenaView::_draw_resonance(Canvas& /*canvas*/, const ArenaEffect& /*entry*/, double /*t*/) {}
void ArenaView::_draw_primary_relic(Canvas& /*canvas*/, const ArenaEffect& /*entry*/, double /*t*/) {}
void ArenaView::_draw_formation(Canvas& /*canvas*/, const ArenaEffect& /*entry*/, double /*t*/) {}
void ArenaView::_draw_proc_rune(Canvas& /*canvas*/, const ArenaEffect& /*entry*/, double /*t*/) {}
void ArenaView::_draw_source_waves(Canvas& /*canvas*/) {}
void ArenaView::_draw_charged_shard(Canvas& /*canvas*/, int /*uid*/, bool /*team*/) {}
void ArenaView::_draw_attunement(Canvas& /*canvas*/, const ArenaFigure& /*rig*/, int /*side*/) {}

}  // namespace velkor
