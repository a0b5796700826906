#pragma once

#include <limits>
#include <string_view>
#include <type_traits>

#include "battle/text_table.h"

namespace velkor {

// One shield on a unit. A unit's `shield` is always the sum of its layers.
struct ShieldLayer {
  static constexpr double NO_END = std::numeric_limits<double>::infinity();

  int owner = 0;    // index of the side that granted it
  std::string_view key;  // source key it was granted under, kept in the duel's text table
  double amount = 0.0;
  double until = NO_END;  // battle time at which it expires
  bool sunset_armed = false;
  // Team mode: the aid record this layer belongs to; what the layer absorbs is
  // added to it. None outside an aid shield. The team battle keeps its
  // records for as long as its units, so a plain pointer serves, and a layer
  // stays a plain record that the list moves by copying bytes.
  double* aid_absorbed = nullptr;
  // The key's id in the duel's text table, found when the layer is granted, so
  // that what it absorbs is credited without a lookup of the key. NO_TEXT: a
  // layer made elsewhere, whose key is looked up when it absorbs.
  TextTable::TextId key_text = TextTable::NO_TEXT;
  // The position of that key's tally in the owner's `stats.sources`, set
  // when the layer is granted; -1: found by the key when the layer absorbs.
  int tally_at = -1;
  // Set when granted with `tally_at`, where no sunset shard of the holder's
  // side may arm from it: a hit inside the layer needs nothing but its tally.
  bool in_line = false;
};

static_assert(std::is_trivially_copyable_v<ShieldLayer>, "a unit's layers are moved by copying bytes");

}  // namespace velkor
