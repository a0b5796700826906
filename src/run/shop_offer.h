#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// One slot of a seat's shop row. Three forms share the record, as they share
// the slot:
// - an empty slot ({}), dealt when no card was left to offer;
// - a card offer: `skill_id`, `school`, `cost`, `sold`, and once bought `sold_for`;
//   `ordered` on the ordered card, `replaced` when bought by replacing a card;
// - the hidden mystery card (`mystery` true): `school` and `rarity` are shown,
//   `skill_id` stays "" until bought and then names the card drawn.
struct ShopOffer {
  std::string skill_id;
  std::string school;
  int64_t cost = 0;
  bool sold = false;
  std::optional<int64_t> sold_for;
  std::optional<bool> ordered;
  std::optional<bool> replaced;
  bool mystery = false;
  int rarity = 0;  // the mystery card's shown rarity, 1 to 4

  // A card at its rarity price, not sold; an empty slot for an unknown card.
  static ShopOffer card(std::string_view skill_id);
  // A hidden card of that school and rarity at the given cost.
  static ShopOffer hidden(std::string_view school, int rarity, int64_t cost);

  bool is_empty() const { return skill_id.empty() && !mystery; }
  // Neither empty nor sold: a purchase can still take it.
  bool live() const { return !is_empty() && !sold; }
  bool is_ordered() const { return ordered.value_or(false); }

  Value to_value() const;
  // Reads any of the three forms. A card offer needs a string `skill_id`, a
  // mystery one `mystery` true; a missing `cost` is the card's (or the shown
  // rarity's) price. A present key of the wrong type is invalid_data, and
  // `out` is then left as it was.
  static Error from_value(const Value& value, ShopOffer& out, std::string* why = nullptr);

  friend bool operator==(const ShopOffer&, const ShopOffer&) = default;
};

}  // namespace velkor
