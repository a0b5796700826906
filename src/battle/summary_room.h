#pragma once

#include <cstddef>
#include <vector>

#include "battle/source_tally.h"

namespace velkor {

struct BattleSummary;

// The room of summaries gone, kept by the thread for the engines' next
// summaries: a summary holds some forty texts and lists (a side's tallies'
// names are mostly longer than a text holds in place), and a round's duels
// each make one and throw it away soon after. A summary given back keeps its
// sides' records, its moment lists and its names with their room; one taken
// holds that room, and whatever it held before is written over by its maker
// (`BattleEngine::get_summary`), so that no value of an earlier summary
// shows. At most LIMIT wait; more are freed.
class SummaryRoom {
 public:
  static constexpr std::size_t LIMIT = 4;
  // Tallies kept beyond a shorter list, for a longer one.
  static constexpr std::size_t SPARE_TALLIES = 64;

  SummaryRoom() = delete;

  // Keeps the room of `summary`, which is left empty, when it has sides (a
  // summary that never held a duel's has little room) and there is space.
  static void give(BattleSummary& summary);
  // Moves a kept room into `summary` (a blank one): its moment lists empty,
  // its sides and names as an earlier summary left them. False, `summary`
  // untouched, when none waits.
  static bool take(BattleSummary& summary);
  // Makes `tallies` `count` long: records beyond are kept for the thread's
  // next lists, missing ones taken from those kept (their texts keep their
  // room) or made. The records' values are the caller's to write over.
  static void fit(std::vector<SourceTally>& tallies, std::size_t count);
  // How many rooms wait in this thread.
  static std::size_t size();
  // Frees the rooms and tallies waiting in this thread.
  static void release();
};

}  // namespace velkor
