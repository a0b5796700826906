#pragma once

#include <string>

#include "core/value.h"

namespace velkor {

// The texts of the 64-player cup's page between games, read from one
// "grand" message. Every field may be missing or mistyped: the defaults
// keep the page whole. Stateless.
class GrandCupText {
 public:
  static constexpr int RETURN_SECONDS = 60;
  static constexpr std::string_view CONFIRM = "ПОДТВЕРДИТЬ СЛЕДУЮЩУЮ ИГРУ";
  static constexpr std::string_view READY = "ВЫ ГОТОВЫ";

  // Stage, pool, game and whether a game is playing, joined by "-": the
  // page is rebuilt only when it changes.
  static std::string stamp(const Value& msg);
  // "%s    ·    Стол %d".
  static std::string header(const Value& msg);
  // "Ваше место    %d" when the player holds a place that was played for,
  // else "Пока без места".
  static std::string place(const Value& msg);
  // "Игр завершено  %d / %d      ·      %s" with the stage's rule.
  static std::string progress(const Value& msg);
  // The countdown or the waiting line.
  static std::string status(const Value& msg);
  // A standing's rank: the number, or "—" before its first game.
  static std::string rank(const Value& row);
  // Whether a standing goes on: within `advance`, eligible and played.
  static bool advancing(const Value& row, int64_t advance);
  // "Места   " and the place marks joined by "   /   "; "" without places.
  static std::string places(const Value& row);
  // The place marks of a list of places joined by `joiner`; entries that
  // are no whole numbers are left out.
  static std::string marks(const Value& places, std::string_view joiner);
  static bool played(const Value& row) { return get_int(row, "played", 1) > 0; }
};

}  // namespace velkor
