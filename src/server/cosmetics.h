#pragma once

#include <string>

#include "core/value.h"
#include "server/account_record.h"

namespace velkor {

// The profile frames a player wears. The earned ones are the account's
// `frames` (booked by the season rules); "base" wears none.
class Cosmetics {
 public:
  static constexpr const char* NOT_A_FRAME = "Выберите рамку из списка.";
  static constexpr const char* NOT_EARNED = "Вы ещё не получили эту рамку.";

  // Equips the frame `id`: "" on success, else the refusal.
  static std::string equip(AccountRecord& account, const Value& id);
};

}  // namespace velkor
