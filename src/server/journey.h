#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"
#include "server/account_book.h"
#include "server/account_record.h"
#include "server/account_roster.h"
#include "server/match_reward.h"
#include "server/progress_record.h"

namespace velkor {

// Account progress: experience and levels, hero mastery, the month's sky
// goals and the looks they unlock, and the hero balance statistics.
//
// The account's `journey` keeps {"xp", "games", "month" (its start),
// "month_xp", "tables" (the last 32 settled table ids), "mastery" {hero:
// {"games", "wins", "xp"}}, "skies" (the sky looks reached), "banner", "sky"
// (the equipped looks)}; `constellation` is true once the month's three goals
// are reached; `hero_season` holds this month's figures per hero {"games",
// "wins", "xp"} for the month starting at `hero_month`.
//
// A finished table is read as a plain record: {"id", "teams", "cup",
// "filled" (computer seats took part), "seats": one row per seat with
// "place", "technical", "technical_repeat", "inactive", "hero", "bot"}.
class Journey {
 public:
  static constexpr int64_t LEVEL_XP = 300;
  static constexpr std::size_t TABLE_MEMORY = 32;
  static constexpr int64_t CUP_BONUS = 20;
  static constexpr std::array<int64_t, 3> SKY_GOALS = {300, 900, 1800};
  static constexpr std::array<int64_t, 4> BANNER_LEVELS = {1, 5, 10, 20};
  static constexpr std::array<int64_t, 4> MASTERY_GAMES = {5, 15, 40, 100};
  static constexpr std::array<std::string_view, 4> MASTERY_RANKS = {"Ученик", "Знаток", "Мастер", "Грандмастер"};
  static constexpr std::size_t NICK_LIMIT = 14;

  // Adds the table's human seats that did not lose technically to the hero
  // statistics of its mode ("solo"/"team", "_mixed" for a computer-filled table).
  static void measure(Value& hero_totals, const Value& table);
  // The seat's experience for the match, booked on the account.
  static MatchReward settle(AccountRecord& account, const Value& table, int seat, int64_t stamp);
  static ProgressRecord view(const AccountRecord& account);
  // Equips an unlocked look in slot "banner" or "sky".
  static bool equip(AccountRecord& account, const Value& slot, const Value& id);
  // A nick no other account carries, ignoring case.
  static std::string unique_nick(const AccountMap& accounts, const std::string& key, const std::string& wanted);
  static std::string unique_nick(const AccountBook& accounts, const std::string& key, const std::string& wanted);

  static int64_t level(int64_t xp) { return 1 + xp / LEVEL_XP; }
  static std::string_view mastery_rank(int64_t games);
};

}  // namespace velkor
