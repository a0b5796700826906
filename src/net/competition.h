#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// The competition caption of a ready check, a snapshot or a record.
class Competition {
 public:
  // "Тренировка" for training; with computer seats "С ботами   ·   Без
  // рейтинга"; a team cup stage by its name; a 3 × 3 cup "Кубок 3×3";
  // otherwise "Поединок 3×3".
  static std::string format(const Value& data);
};

}  // namespace velkor
