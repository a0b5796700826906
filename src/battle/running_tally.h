#pragma once

#include <optional>
#include <string_view>

#include "battle/source_amounts.h"

namespace velkor {

// One source's tally while a duel runs. Its texts view texts that outlive the
// duel's sides (the duel's text table, or literals), so crediting a new
// source takes nothing from the heap.
struct RunningTally : SourceAmounts {
  std::string_view key;
  std::string_view name;
  std::string_view color;
  // The school of the key as the engine found it when it made the tally
  // (none: the hero's); a tally made elsewhere leaves it unknown.
  bool school_known = false;
  std::optional<std::string_view> school;
};

}  // namespace velkor
