#include "shop/large_cards.h"

namespace velkor {

// The rival area, the seal button, the level button and the top-level next
// action come with the rival and school rail work; until then the view
// leaves these areas empty.

void LargeCards::_rival(const Participant& /*p*/) {}

void LargeCards::_seal_button(const Participant& /*p*/) {}

void LargeCards::_level(const Participant& /*p*/, bool /*full*/) {}

void LargeCards::_next_action(const Participant& /*p*/) {}

}  // namespace velkor
