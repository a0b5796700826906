// Season records for the season page tests, made by the season services' own
// record types: boards, summaries, ranks, progress, clans and rewards.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value.h"
#include "run/match_ranks.h"
#include "run/season_board.h"
#include "run/season_summary.h"
#include "server/clan_profile.h"
#include "server/match_reward.h"
#include "server/progress_record.h"

namespace velkor::test {

// 40 characters, with markup the rich text must not take as its own.
inline const std::string LONG_NICK = "[b]Ярополк_Светлоокий_Хранитель_Северных";

// Builds a board whose rows are already in falling order by rating, score and games, so the place
// of a row follows from its index. Row 0 carries the long nick, which puts cutting and escaping to
// the test on the first line.
inline std::shared_ptr<const SeasonBoard> season_board(SeasonBoard::Order order, int players, bool with_league) {
  static std::vector<std::string> keys;
  keys.clear();
  keys.reserve(static_cast<std::size_t>(players));
  for (int i = 0; i < players; ++i) keys.push_back("key" + std::to_string(100 + i));
  std::vector<SeasonBoard::Entry> entries;
  for (int i = 0; i < players; ++i) {
    StandingRow row;
    row.nick = i == 0 ? LONG_NICK : "Игрок" + std::to_string(i);
    // With 12 players the rating runs from 1400 down to 1070, the score from 200 to 90 and the
    // games from 20 to 9, which stays above the fixed 5 wins.
    row.rating = 1400 - 30 * i;
    // Without this the row keeps the default league.
    if (with_league) row.league = "Платина";
    row.score = 200 - 10 * i;
    row.games = 20 - i;
    row.wins = 5;
    row.crowns = i < 2 ? 1 : 0;
    entries.push_back({static_cast<std::size_t>(i), &keys[static_cast<std::size_t>(i)], row});
  }
  return std::make_shared<SeasonBoard>(order, std::move(entries), static_cast<std::size_t>(players));
}

inline PeriodStanding standing(SeasonBoard::Order order, std::string label, bool with_league) {
  PeriodStanding out;
  auto period = std::make_shared<SeasonPeriod>();
  period->label = std::move(label);
  out.period = period;
  // Twelve rows are more than the ten lines the page tests expect, so the limit on shown leaders
  // is exercised.
  out.board = season_board(order, 12, with_league);
  // The own line stands outside the board: rank 0, and a rating of 1020 below the last row's 1070.
  out.own.rank = 0;
  out.own.nick = "Странник";
  out.own.rating = 1020;
  if (with_league) out.own.league = "Серебро";
  out.own.games = 3;
  return out;
}

// Only the month carries leagues, so a league name on a page that shows this book points to the
// month.
inline BookStanding book() {
  BookStanding out;
  out.week = standing(SeasonBoard::Order::week, "Неделя 52", false);
  out.month = standing(SeasonBoard::Order::month, "Декабрь 2026", true);
  out.total = standing(SeasonBoard::Order::total, "Всё время", false);
  return out;
}

// The ratings and leagues are fixed and just the ranks vary. A rank of 0 stands for a mode without
// a place.
inline Value match_ranks(int64_t solo_rank, int64_t team_rank) {
  MatchRanks ranks;
  ranks.solo = {1035, "Серебро", solo_rank};
  ranks.team = {1510, "Звёздная", team_rank};
  return ranks.to_value();
}

inline Value progress() {
  ProgressRecord record;
  record.level = 4;
  record.xp = 1000;
  record.level_xp = 100;
  record.level_goal = 300;
  record.month_xp = 520;
  // 520 month points go past the goal of 300 but not 900 or 1800, which matches the flags. Only
  // sky_1 is also in the list of owned skies below, so it alone can be worn.
  record.sky = {{"sky_1", 0, 300, true}, {"sky_2", 1, 900, false}, {"sky_3", 2, 1800, false}};
  record.mastery = {{"ignis", 12, 5, 400, "Адепт"}, {"volt", 3, 1, 60, ""}};
  record.banner = "banner_1";
  record.sky_look = "";
  record.banners = {"banner_1", "banner_2"};
  record.skies = {"sky_1"};
  return record.to_value();
}

// A player without a clan still gets the clan board, but an empty roll. For a member the roll
// always holds exactly one founder: the player when founder is true, otherwise the long nick.
inline Value guild(bool member_of_clan, bool founder) {
  ClanProfile profile;
  profile.member = member_of_clan;
  profile.founder = founder;
  profile.clan = {3, "K7Q2", "Северные Волки", 140, 900, 2};
  auto roll = std::make_shared<ClanProfile::Roll>();
  if (member_of_clan) {
    roll->members = {{"a", "Странник", founder}, {"b", LONG_NICK, !founder}};
  }
  profile.roll = roll;
  auto board = std::make_shared<ClanBoard>();
  board->rows = {{1, "AAAA", "Дом Рассвета", 400, 1200, 5}, {2, "BBBB", "Северные Волки", 140, 900, 2}};
  profile.board = board;
  return profile.to_value();
}

// Withholding also marks the reward inactive, while the xp amount is kept as given.
inline Value reward(int64_t xp, bool withheld = false) {
  MatchReward out;
  out.due = true;
  out.xp = xp;
  out.withheld = withheld;
  out.inactive = withheld;
  out.total_xp = 1000;
  out.level = 4;
  out.month_xp = 520;
  return out.to_value();
}

// The delta is applied to a base of 1000 for both the mode and the overall rating, so 25 gives
// 1025 in each. The id depends on teams alone, so two records of the same kind share it.
inline Value history_record(bool teams, bool cup, int64_t place, int64_t delta) {
  Value record = make_dict();
  record["id"] = teams ? "t-team" : "t-solo";
  record["cup"] = cup;
  record["teams"] = teams;
  record["place"] = place;
  record["points"] = 0;
  record["date"] = 1798700000;
  record["technical"] = false;
  record["mode_delta"] = delta;
  record["mode_rating"] = 1000 + delta;
  record["rating_delta"] = delta;
  record["rating"] = 1000 + delta;
  record["reward"] = reward(40);
  return record;
}

// A "season" packet as the server sends it to the season page.
inline Value season_packet(int64_t revision = 7) {
  SeasonSummary summary;
  summary.revision = revision;
  // The overall, solo and team books are equal, so a test that must tell them apart has to change
  // one of them first.
  summary.overall = book();
  summary.with_modes = true;
  summary.solo = book();
  summary.team = book();
  summary.frame = "silver";
  // Silver is worn and bronze is owned but not worn, which leaves one frame to choose and others
  // that stay locked.
  summary.frames = 0b0000000111;  // copper, bronze, silver
  Value packet = make_dict();
  packet["type"] = "season";
  packet["season"] = summary.to_value();
  packet["match_ranks"] = match_ranks(4, 0);
  packet["progress"] = progress();
  packet["guild"] = guild(true, true);
  Value history = make_array();
  history.push_back(history_record(false, false, 2, 25));
  history.push_back(history_record(true, false, 1, 15));
  packet["history"] = history;
  packet["has_solo_archive"] = true;
  packet["has_team_archive"] = true;
  // The cup archive is off by default; a test that wants the cup link has to turn it on.
  packet["has_cup_archive"] = false;
  Value mail = make_dict();
  mail["enabled"] = true;
  mail["linked"] = false;
  mail["mask"] = "";
  packet["mail"] = mail;
  packet["can_recover"] = true;
  return packet;
}

}  // namespace velkor::test
