#include "shop/large_cards.h"

namespace velkor {

// The default guidance texts and the attributes band come with the school
// rail work; until then the strip's default texts stay empty.

void LargeCards::_guidance(const Participant& /*p*/, int /*slots*/, int64_t /*price*/) {
  _message.clear();
  _subtitle.clear();
}

std::string LargeCards::_benefit(int /*slot*/) const { return {}; }

void LargeCards::_place_attributes() {}

void LargeCards::_fit_stats() {}

}  // namespace velkor
