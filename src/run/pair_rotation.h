#pragma once

#include <cstdint>
#include <vector>

#include "core/value.h"
#include "run/draw_order.h"
#include "run/duel_record.h"
#include "run/round_report.h"

namespace velkor {

// Who fights whom in each round of an offline tournament. While all eight
// seats live it follows a fixed round robin over the first round's order, so
// that in rounds 1 to 7 every seat meets every other once; once a seat is out,
// every round is the pairing of the living seats that repeats the fewest
// recent and past meetings and spreads the byes. It draws no random numbers:
// the order of the seats it is given decides the first round and breaks ties.
//
// Its memory is the draws of the earlier rounds. It is not saved: a fresh
// rotation rebuilds it from the `draw` fields of the player's duel records and
// from the last round's report.
class PairRotation {
 public:
  // The round's draw. `ids` are the living seats, the player first; `turn`
  // the round from 1; `history` the player's duel records, the newest of
  // which learns the previous round's whole draw; `report` the last settled
  // round (empty when none).
  DrawOrder choose(const DrawOrder& ids, int turn, std::vector<DuelRecord>& history, const RoundReport& report);

  // The draws stored so far, round r at index r − 1; an empty draw for a
  // round never learned.
  const std::vector<DrawOrder>& draws() const { return _draws; }

  // An array of 2 to 8 distinct whole numbers 0..7 starting with the player,
  // as integers; [] when any of that fails.
  static DrawOrder _valid_draw(const Value& value, int64_t player);
  // The fixed round robin: position i of the round-1 draw meets position
  // i XOR (((turn − 1) mod 7) + 1).
  static DrawOrder _circle(const DrawOrder& opening, int turn);
  // A pair's key regardless of order.
  static int64_t _key(int64_t a, int64_t b);
  // Every pairing of the seats, the first seat always first and never the
  // bye, in a fixed order (105 for eight seats, 90 for seven).
  static std::vector<DrawOrder> _options(const DrawOrder& ids);

 private:
  void _store(int turn, const DrawOrder& order);
  // The candidate with the fewest repeats, over the stored draws.
  DrawOrder _survivors(const DrawOrder& ids) const;
  void _rebuild_from_history(int64_t player, int turn, const std::vector<DuelRecord>& history);
  void _learn_from_report(int turn, std::vector<DuelRecord>& history, const RoundReport& report);

  std::vector<DrawOrder> _draws;
};

}  // namespace velkor
