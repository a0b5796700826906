// The next-skill and skill-use cards over the hero panels.
#include "arena/arena_view.h"

namespace velkor {

// The cards come with their own issue: until then none is placed.
void ArenaView::_sync_next_cards() {}

}  // namespace velkor
