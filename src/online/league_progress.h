#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

namespace engine {
class Button;
class Control;
}  // namespace engine

// What a final page shows of the match's effect on the season: the sky goal
// it reached, the reward badge, the badge of a computer-filled match and the
// ladder line of the rating button. Reads the finished packet only.
class LeagueProgress {
 public:
  static constexpr std::string_view MIXED = "С ботами   ·   Без рейтинга";
  static constexpr std::string_view NO_EXPERIENCE = "Без опыта";

  // The sky goal the match reached (the reward's `milestone`), or null:
  // nothing for a technical loss, a withheld reward or practice.
  static Value milestone(const Value& msg, bool technical);
  // "+%d опыта" and its notes, then the goal's progress.
  static std::unique_ptr<engine::Button> reward_badge(const Value& msg, const Value& goal);
  // The badge of a match with computer seats and no goal.
  static std::unique_ptr<engine::Button> mixed(const Value& msg, bool technical);
  // Writes the ladder line into `button` and puts `crest` at its left.
  static void decorate(engine::Button& button, const Value& msg, bool teams, std::unique_ptr<engine::Control> crest);
  // The ladder line: league, "%+d" change, rating, and "До «%s» %d" with the
  // next league and its lower bound (none in the highest league).
  static std::string ladder(const Value& msg, bool teams);
  // The mode's line of `match_ranks`, else the month row of `season`.
  static const Value& rank_line(const Value& msg, bool teams);
};

}  // namespace velkor
