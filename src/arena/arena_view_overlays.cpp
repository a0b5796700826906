// Relic, combo and source overlays of the heroes.
#include "arena/arena_view.h"

namespace velkor {

// The overlays come with their own issue; they add operations of their own here.

}  // namespace velkor
