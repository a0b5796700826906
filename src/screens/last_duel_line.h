#pragma once

#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

// The hero's closing line of the player's last duel, kept on the tournament
// model under NAME (in memory only) so that the results page repeats it.
struct LastDuelLine {
  static constexpr std::string_view NAME = "last_duel_line";

  int round = 0;
  bool won = false;
  std::string hero;   // hero id of the player's side
  std::string text;   // the line shown, without quotation marks
  std::string event;  // the event the line was chosen for

  Value to_value() const {
    Value record = make_dict();
    record["round"] = static_cast<int64_t>(round);
    record["won"] = won;
    record["hero"] = hero;
    record["text"] = text;
    record["event"] = event;
    return record;
  }
};

}  // namespace velkor
