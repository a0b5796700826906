/*
 * Stores the player's finished duels and answers questions about them: the last earlier meeting
 * with an opponent, and how many recent reports in a row left the selected recipe untriggered. New
 * duels are appended, so both lookups walk from the back to see the newest first. For a player
 * with a team, the streak reads the separate team history instead.
 */
#include <array>
#include <charconv>

#include "base/clock.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

constexpr int STREAK_LIMIT = 3;

// Seconds since 1970 with milliseconds, then "-" and the round.
std::string duel_stamp(const Clock& clock, int round) {
  // Time 1700000000.5 in round 4 gives "1700000000.500-4".
  std::array<char, 64> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), clock.unix_time(),
                                     std::chars_format::fixed, 3);
  return std::string(digits.data(), written.ptr) + "-" + std::to_string(round);
}

// The summary's sides as the history keeps them: without the sources' colours.
Value sides_without_colours(const std::vector<SideSummary>& sides) {
  Value list = make_array();
  for (const auto& side : sides) {
    // The colours are erased from a converted record, so the summary itself keeps them.
    Value record = side.to_value();
    if (record.contains("sources") && record["sources"].is_array()) {
      for (Value& source : record["sources"]) {
        if (source.is_object()) source.erase("color");
      }
    }
    list.push_back(std::move(record));
  }
  return list;
}

}  // namespace

void GameSession::remember_duel() {
  const BattleSummary& summary = last_player_summary;
  // Exactly two sides are required, because the rival is found as 1 - my_side.
  if (summary.sides.size() != 2) return;
  // A repeated call in the same round keeps the first record instead of adding a duplicate.
  if (!history.empty() && history.back().round == round) return;
  const TournamentSeat* player = _player_seat();
  if (player == nullptr) return;

  // The summary's side is only a starting guess, and anything but 1 becomes 0. The participant id
  // decides: the other side is tried next, and if neither is the player nothing is stored.
  int my_side = summary.my_side.value_or(0) == 1 ? 1 : 0;
  if (summary.sides[static_cast<std::size_t>(my_side)].participant_id != player_id) {
    my_side = 1 - my_side;
    if (summary.sides[static_cast<std::size_t>(my_side)].participant_id != player_id) return;
  }
  const int64_t rival_id = summary.sides[static_cast<std::size_t>(1 - my_side)].participant_id;
  const TournamentSeat* rival = _seat(rival_id);

  DuelRecord record;
  record.stamp = duel_stamp(*_clock, round);
  record.journal = summary.journal.to_value();
  record.round = round;
  record.my_side = my_side;
  record.opponent = rival != nullptr ? rival->id : current_opponent_id;
  if (rival != nullptr) record.enemy_build = rival->build;
  // Build, relics and hp come from the seat as it stands at this call, not from the summary, so
  // later changes to the seat would be recorded if the call were delayed.
  record.build = player->build;
  record.relics = player->relics;
  record.hp = player->hp;
  record.won = summary.winner_side == my_side;
  record.duration = summary.duration;
  record.sides = sides_without_colours(summary.sides);
  record.reason = summary.reason.empty() ? "death" : summary.reason;
  record.moments = summary.moments.to_value();
  history.push_back(std::move(record));
}

std::optional<DuelRecord> GameSession::previous_meeting(int64_t pid) const {
  for (auto record = history.rbegin(); record != history.rend(); ++record) {
    // The strict comparison skips a duel already stored for the current round. With meetings in
    // rounds 2 and 5, asking in round 5 returns round 2.
    if (record->opponent == pid && record->round < round) return *record;
  }
  return std::nullopt;
}

int GameSession::inactive_recipe_streak() const {
  const TournamentSeat& player = get_player();
  const std::string selected = GameDatabase::active_recipe(player.build, player.recipe.value_or(""));
  if (selected.empty()) return 0;

  // Each report as its round, its sides and the player's index among them.
  struct Report {
    int64_t round;
    // Points into the stored history, which this const method leaves unchanged while the reports
    // are in use.
    const Value* sides;
    int64_t side;
  };
  std::vector<Report> reports;
  if (player.has_team()) {
    if (team_history.is_array()) {
      for (const Value& item : team_history) {
        reports.push_back({get_int(item, "round", 0), &get_array(item, "sides"), player_id});
      }
    }
  } else {
    for (const auto& record : history) reports.push_back({record.round, &record.sides, record.my_side});
  }

  int count = 0;
  // Starts one above the current round so that its own report can count. Afterwards rounds must
  // strictly fall: in round 6, reports 6, 5, 5 give a streak of 2, while gaps between rounds are
  // allowed.
  int64_t bound = round + 1;
  for (auto report = reports.rbegin(); report != reports.rend(); ++report) {
    if (report->round >= bound || report->round <= 0) break;
    if (!report->sides->is_array() || report->side < 0 ||
        report->side >= static_cast<int64_t>(report->sides->size())) {
      break;
    }
    const Value& side = (*report->sides)[static_cast<std::size_t>(report->side)];
    if (!side.is_object() || get_bool(side, "absent", false)) break;
    if (get_int(side, "participant_id", player_id) != player_id) break;
    // A missing trigger count reads as -1 and ends the streak, so only a recorded zero counts.
    if (get_string(side, "recipe", "") != selected || get_int(side, "recipe_triggers", -1) != 0) break;
    if (++count >= STREAK_LIMIT) break;
    bound = report->round;
  }
  return count;
}

}  // namespace velkor
