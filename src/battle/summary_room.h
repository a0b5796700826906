#pragma once

#include <cstddef>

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

  SummaryRoom() = delete;

  // Keeps the room of `summary`, which is left empty, when it has sides (a
  // summary that never held a duel's has little room) and there is space.
  static void give(BattleSummary& summary);
  // Moves a kept room into `summary` (a blank one): its moment lists empty,
  // its sides and names as an earlier summary left them. False, `summary`
  // untouched, when none waits.
  static bool take(BattleSummary& summary);
  // How many rooms wait in this thread.
  static std::size_t size();
  // Frees the rooms waiting in this thread.
  static void release();
};

}  // namespace velkor
