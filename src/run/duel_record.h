#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/build_entry.h"
#include "core/error.h"
#include "core/value.h"
#include "run/draw_order.h"

namespace velkor {

// One duel of the player, kept in the session's history, the run save and the
// practice statistics. The parts copied from the duel's summary (`journal`,
// `sides`, `moments`) stay the plain records the summary wrote.
struct DuelRecord {
  std::string stamp;               // "<seconds since 1970>-<round>"
  Value journal = make_array();    // the summary's journal lines
  int round = 0;
  int my_side = 0;                 // the player's index in `sides`
  int64_t opponent = -1;           // the rival's seat id
  std::vector<BuildEntry> enemy_build;
  std::vector<BuildEntry> build;
  std::vector<std::string> relics;
  double hp = 0.0;                 // the player's lives after the round's losses
  bool won = false;
  double duration = 0.0;
  Value sides = make_array();      // the two side summaries, without source colours
  std::string reason = "death";
  Value moments = make_array();
  std::optional<DrawOrder> draw;   // the round's whole draw, once learned

  Value to_value() const;
  // Needs `round`, `my_side` and `opponent` as integers and `sides`, `build`
  // and `enemy_build` as arrays; the other keys fall back to their defaults
  // when missing or mistyped, and a `draw` that is no array of integers is
  // left out. Anything else is invalid_data, leaving `out` as it was.
  static Error from_value(const Value& value, DuelRecord& out, std::string* why = nullptr);
};

}  // namespace velkor
