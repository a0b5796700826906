#include "shop/large_cards.h"

namespace velkor {

// Team support choices come with the team support work; until then the
// support button opens nothing.

void LargeCards::sync_support() {}

void LargeCards::_open_support() {}

void LargeCards::_close_support() {}

void LargeCards::_sync_choices() {}

void LargeCards::_paired_aid(const Participant& /*p*/) {}

}  // namespace velkor
