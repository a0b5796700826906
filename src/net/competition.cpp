/*
 * Picks one caption for a dictionary by testing its fields in a fixed order, where the first match
 * wins.
 */
#include "net/competition.h"

#include <array>

namespace velkor {

namespace {

constexpr std::array<const char*, 3> STAGES = {"Четвертьфинал", "Полуфинал", "Финал"};

}  // namespace

std::string Competition::format(const Value& data) {
  if (get_bool(data, "training", false)) return "Тренировка";
  if (get_bool(data, "filled", false) || get_int(data, "bot_count", 0) > 0) return "С ботами   ·   Без рейтинга";
  const Value& stage = member(data, "team_stage");
  // The range test guards the array index: 2 gives "Финал", while 3 or -1 falls through to the cup
  // test.
  if (const auto index = to_int(stage); index && *index >= 0 && *index < static_cast<int64_t>(STAGES.size())) {
    return STAGES[static_cast<std::size_t>(*index)];
  }
  if (get_bool(data, "team_cup", false)) return "Кубок 3×3";
  return "Поединок 3×3";
}

}  // namespace velkor
