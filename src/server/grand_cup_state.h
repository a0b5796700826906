#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/value.h"

namespace velkor {

// One player's score in the current stage of a 64-player cup series.
struct GrandScoreRow {
  int64_t total = 0;            // points for places
  std::vector<int64_t> places;  // one mark per game: a placement 1-8, or a bye, absence or technical loss
  int64_t played = 0;           // games not lost technically
  int64_t byes = 0;

  Value to_value() const;
  bool operator==(const GrandScoreRow&) const = default;
};

// The whole record of a 64-player cup series, saved as it stands in the
// server checkpoint. Between games the pause counts down in `remaining`;
// `finished` names the pools booked for the game in progress.
struct GrandCupState {
  std::string id;
  int64_t stage = 0;  // 0 to 2; 3 once the series is over
  int64_t game = 0;   // games started in the current stage
  std::vector<std::vector<std::string>> pools;
  std::map<std::string, GrandScoreRow> score;  // players of the current stage
  std::vector<int64_t> finished;
  double remaining = 0.0;
  std::set<std::string> checked;
  bool playing = false;
  Value archive = make_array();  // per finished stage, per pool, its final standing rows
  std::string winner;

  Value to_value() const;
  // Reads a saved series; false with `why` naming the first wrong field, and
  // `out` untouched, when the record is not a whole series.
  static bool from_value(const Value& saved, GrandCupState& out, std::string& why);
  bool operator==(const GrandCupState&) const = default;
};

}  // namespace velkor
