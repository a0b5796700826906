// The next-skill and skill-use cards over the hero panels.
#include "arena/arena_view.h"

namespace velkor {

// The cards come with their own issue: until then none is placed.
void ArenaView::_sync_next_cards() {}
void ArenaView::_present_use(int /*side*/, Rect2 /*forecast*/, std::string_view /*who*/) {}
void ArenaView::_present_card(int /*slot*/, int /*side*/, Rect2 /*box*/, Color /*edge*/,
                              std::string_view /*who*/) {}

}  // namespace velkor
