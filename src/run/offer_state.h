#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// Whether the player can buy a slot of its row, and the short code of why not.
// Screens compare the codes as keys.
struct OfferState {
  static constexpr const char* SOLD = "ПРОДАНО";
  static constexpr const char* POOL_EMPTY = "ПУЛ ШКОЛЫ ИСЧЕРПАН";
  static constexpr const char* OWNED = "УЖЕ ИЗУЧЕНО";
  static constexpr const char* NO_GOLD = "НЕ ХВАТАЕТ ЗОЛОТА";
  static constexpr const char* NO_SLOT = "НЕТ СЛОТА";
  static constexpr const char* NO_CHOICE = "НЕТ ВАРИАНТОВ";

  bool available = false;
  std::string reason;  // "" or one of the codes above

  Value to_value() const {
    Value record = make_dict();
    record["available"] = available;
    record["reason"] = reason;
    return record;
  }
};

}  // namespace velkor
