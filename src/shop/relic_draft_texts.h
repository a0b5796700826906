#pragma once

#include <span>
#include <string>
#include <string_view>

#include "battle/participant.h"

namespace velkor {

// The words of the relic draft: each relic's caption by its effect tag and
// the footer's note that explains a relic against the player's build.
class RelicDraftTexts {
 public:
  RelicDraftTexts() = delete;

  // The caption under the relic's name; "АРТЕФАКТ" for any other tag.
  static std::string_view tag_caption(std::string_view tag);
  // The build-aware note on the relic; "" for a relic without one.
  static std::string context(std::string_view relic_id, const Participant& player);
  // The build's cards of type "active" whose trigger is not mana.
  static int timed_active_count(std::span<const BuildEntry> build);
};

}  // namespace velkor
