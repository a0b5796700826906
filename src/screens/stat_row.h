#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velkor {

// One number shown about a hero: a base stat or an effect of a card, passive,
// relic, school tier, combo or ultimate, with the amount the duel starts with.
// Two snapshots are compared row by row through `id` and `power`.
struct StatRow {
  std::string id;     // base row id, or kind[:source[:n]] for an effect row
  std::string label;  // short Russian title
  std::string value;  // the amount in the hero number form, with its suffix
  std::string hint;   // tooltip text, ending with the bonus-title sentence
  double power = 0.0;  // the amount, or 1 / amount where less is better
  std::string source;  // origin key of an effect row, or the one card feeding a base row
  std::vector<std::string> sources;  // the cards feeding a base row, or [source]
  std::optional<std::string> wave_line;  // heals with a delayed second wave only

  friend bool operator==(const StatRow&, const StatRow&) = default;
};

}  // namespace velkor
