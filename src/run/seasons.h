#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/value.h"
#include "run/match_ranks.h"
#include "run/prediction_accuracy.h"
#include "run/rating_estimate.h"
#include "run/season_calendar.h"
#include "run/season_account.h"
#include "run/season_board.h"
#include "run/season_summary.h"

namespace velkor {

// The season: its calendar in Moscow time, the rating books every account
// carries, the season boards and the hidden strength model.
//
// Books. An account's `stats` (overall) and `mode_stats` {"solo", "team"}
// each hold a `week`, `month` and `total` row: `score` (the period's summed
// rating changes), `games`, `wins` (place 1), `top` (places 1–4 in 1 × 1,
// wins in 3 × 3) and `crowns`; the week and month rows also their `start`,
// the month row its `rating` (1000 plus the month's changes) and `high` (the
// highest league tier reached this month). `period_log` keeps the finished
// months (12) and weeks (8) the account played in, newest first. The account's
// `rating` is always the overall month rating and its `crowns` the all-time
// crowns.
//
// Every change of books or history raises `revision`. The boards are built
// once, then kept: a change of one known account (its key on the view, or
// `renamed`) moves only that account's rows, in the boards' own order, so
// no sign-in or finish walks the accounts; a change without a key, and a
// roll-over, rebuild them at the next read. Whoever changes an account's
// nick raises the revision too (`renamed`, or `bump` when the key is unknown).
class Seasons {
 public:
  static constexpr int64_t MOSCOW_OFFSET = 3 * 3600;
  static constexpr int64_t START_RATING = 1000;
  static constexpr std::size_t HISTORY_LIMIT = 12;
  static constexpr std::size_t MONTH_LOG = 12;
  static constexpr std::size_t WEEK_LOG = 8;
  static constexpr double STRENGTH_K = 16.0;
  // League names in tier order, and the lowest month rating of each tier.
  static constexpr std::array<std::string_view, 7> LEAGUES = {"Медь",   "Бронза", "Серебро",  "Золото",
                                                               "Платина", "Алмаз", "Звёздная"};
  static constexpr std::array<int64_t, 7> LEAGUE_FLOORS = {INT64_MIN, 900, 1000, 1100, 1200, 1350, 1500};
  // The frame of each league tier above the lowest, in tier order from 1.
  static constexpr std::array<std::string_view, 6> TIER_FRAMES = {"bronze",  "silver", "gold",
                                                                   "platinum", "diamond", "star"};
  // Every frame a player can earn; "base" is the absence of one.
  static constexpr std::array<std::string_view, 10> FRAMES = {
      "copper", "bronze", "silver", "gold", "platinum", "diamond", "star", "cup", "grand", "clan"};
  static constexpr std::string_view NO_FRAME = "base";
  static constexpr std::array<std::string_view, 2> MODES = {"solo", "team"};

  static SeasonCalendar bounds(int64_t unix_seconds);

  // Brings the calendar to `unix`. Free (false) while `unix` lies before the
  // end of the current week and month; otherwise enrols accounts without
  // books, starts every account's new week or month (logging the finished
  // one, the month rating back to 1000) and answers whether any changed.
  bool sync(SeasonRoster& accounts, int64_t unix);
  // Adds the account's missing books; answers whether it changed anything.
  bool enroll(SeasonAccount account);

  int64_t revision() const { return revision_; }
  // Raised by the server when a sign-in changes a nick; the boards are rebuilt.
  void bump() {
    ++revision_;
    boards_.stale = true;
  }
  // The nick of that account changed: its rows follow.
  void renamed(const std::string& key) {
    ++revision_;
    boards_.pending.insert(key);
  }
  // The current calendar; empty before the first sync.
  const std::optional<SeasonCalendar>& calendar() const { return calendar_; }
  // The frames earned, one bit per entry of FRAMES.
  static uint16_t frame_bits(const Value& fields);

  // The books are well formed and agree with the account's `rating` and `crowns`.
  static bool valid(const SeasonAccount& account);

  const PredictionAccuracy& accuracy() const { return accuracy_; }
  // The hidden model's estimate for every player of a full table, keyed by
  // account; empty when the table is no 8-seat 1 × 1 or 6-seat 3 × 3 table, a
  // seat lost technically, a user has no account or sits twice, or the team
  // places disagree. `participants` are the seats' rows in seat order (their
  // `place` or `placement`, and `technical`). Notes the predictions' accuracy.
  std::map<std::string, RatingEstimate> shadow_match(SeasonRoster& accounts, const std::vector<std::string>& users,
                                                     const Value& participants, bool teams);

  // The seat's part in the match, summed over its duel records (1 × 1) or the
  // team round reports (3 × 3): {"round_wins", "round_losses", "damage",
  // "healing", "shield_granted", "kills", "assists", "aid", "support_actions"},
  // all rounded to whole numbers.
  static Value contribution(const Value& reports, int seat, bool teams);

  // Stores a rated result first in the history and applies it to the books,
  // adding the rating keys to `result` before it is copied there: what the
  // finish adds later (`reward`, `clan_result`) goes to `history[0]`.
  // False, and nothing changes, when the history already holds its `id`.
  bool record(SeasonAccount account, Value& result, const std::optional<RatingEstimate>& prediction);

  SeasonSummary summary(SeasonRoster& accounts, const std::string& key, bool with_modes = false);
  MatchRanks match_ranks(SeasonRoster& accounts, const std::string& key);

  static std::string_view league(int64_t rating);
  static int league_tier(int64_t rating);
  // The rating the search uses: the mode's month rating, else the overall one.
  static int64_t matchmaking(const SeasonAccount& account, bool teams);
  // Up to 12 past months the player played in, newest first.
  static Value played_months(const SeasonAccount& account);
  // Books the champion's title of a 64-player cup on the newest record.
  void grand_title(SeasonAccount account);

  // Adds a frame to the account's earned ones; answers whether it was new.
  static bool unlock_frame(Value& fields, std::string_view id);
  static bool has_frame(const Value& fields, std::string_view id);

 private:
  struct Boards {
    bool stale = true;                                   // rebuilt at the next read
    std::unordered_set<std::string> pending;             // accounts whose rows move at the next read
    std::unordered_map<std::string, std::size_t> slots;  // account key -> slot on the boards
    std::vector<const std::string*> slot_keys;           // slot -> its key in `slots`
    // [book][period]: book 0 overall, 1 solo, 2 team; period 0 week, 1 month, 2 total.
    std::array<std::array<std::shared_ptr<SeasonBoard>, 3>, 3> boards;
  };

 public:
  // The boards as they stand, up to date; tests compare them with a rebuild.
  const SeasonBoard& board(SeasonRoster& accounts, std::size_t book, std::size_t period) {
    return *_boards(accounts).boards[book][period];
  }
  // Drops the kept boards: the next read builds them from every account.
  void rebuild_boards() { boards_.stale = true; }
  // Builds the boards now (a start's work), so that no sign-in pays for it.
  void prepare_boards(SeasonRoster& accounts) { _boards(accounts); }

 private:
  const Boards& _boards(SeasonRoster& accounts);
  void _build_boards(SeasonRoster& accounts);
  void _move_rows(const std::string& key, const std::optional<SeasonAccount>& account);
  // A change of one account: its rows move at the next read (all rows when
  // the key is unknown).
  void _touched(const SeasonAccount& account) {
    if (account.key == nullptr) {
      boards_.stale = true;
    } else if (!boards_.stale) {
      boards_.pending.insert(*account.key);
    }
  }
  // The key's slot on the present boards, or SIZE_MAX when it has none.
  std::size_t _slot(const std::string& key) const;
  BookStanding _standing(std::size_t book, std::size_t slot) const;
  // Sets the calendar of the moment; the accounts follow in sync.
  void _start(int64_t unix);
  bool _roll(SeasonAccount account);

  std::optional<SeasonCalendar> calendar_;
  std::shared_ptr<const SeasonCalendar> shown_calendar_;  // what summaries name their periods by
  int64_t next_boundary_ = 0;
  int64_t revision_ = 0;
  PredictionAccuracy accuracy_;
  Boards boards_;
};

}  // namespace velkor
