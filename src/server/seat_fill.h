#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "server/account_book.h"
#include "server/fill_roster.h"
#include "server/queue_block.h"

namespace velkor {

// Computer fill of waiting groups (`--fill-after=<seconds>`): once the
// longest-waiting block of a mode has waited that long, it is seated with
// the blocks that fit beside it and computer players take the free seats.
// Stateless: the switch, the arrangement into sides, the computer roster,
// the lobby preview of a pending filled group and the humans of a restored
// filled table.
class SeatFill {
 public:
  static constexpr int MIN_DELAY = 5;
  static constexpr int MAX_DELAY = 300;
  static constexpr std::array<std::string_view, 8> NAMES = {"Гром",   "Туман", "Комета", "Риф",
                                                            "Янтарь", "Шторм", "Лотос",  "Иней"};
  static constexpr std::string_view NO_PRIVATE =
      "Тестовые комнаты закрыты. Создайте группу в дуэлях 1×1 или командах 3×3.";
  static constexpr std::string_view NO_CUP = "Кубок 1×1 по расписанию закрыт. Выберите дуэли 1×1.";
  static constexpr std::string_view BOT_PREFIX = "Бот · ";
  static constexpr std::string_view CPU_PREFIX = "cpu:";

  // The switch from the user arguments: 0 without any "--fill-after=", -1
  // (a start-up error) for a bare "--fill-after", a second "--fill-after=",
  // a value that is not a whole number of at most three digits, or one
  // outside 5..300.
  static int delay(const std::vector<std::string>& args);
  // The sides for the oldest block (first) and the blocks that can join it:
  // one list of keys in 1 × 1, two in 3 × 3; empty when nothing is to fill.
  // At least one seat is always left to a computer player.
  static std::vector<std::vector<std::string>> arrange(const std::vector<QueueBlock>& blocks, bool teams);
  // The full seat list of a filled group {id, sides}: each side's humans,
  // then that side's computer players.
  static FillRoster roster(const Value& group, const AccountBook& accounts);
  // Adds the filled-group fields of the key's pending group to a lobby record.
  static void preview(Value& info, const Value& group, const std::string& key, const AccountBook& accounts);
  // The human keys of a restored table state `d`; empty when it is not acceptable.
  static std::vector<std::string> humans(const Value& d, const Value& participants);
  static std::string cpu_key(std::string_view id, int seat);

 private:
  static void _balance(const std::vector<QueueBlock>& blocks, std::vector<std::vector<std::string>>& sides);
};

}  // namespace velkor
