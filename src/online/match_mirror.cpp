/*
 * Copies a snapshot into the local session in two passes: first the keys of FIELDS through
 * _field(), then the values worked out from the phase, the round and the player's own row. The
 * second pass reads what the first one stored, so their order matters. Lists of records are
 * replaced whole or not at all, while lists of names drop the items that are not strings. The row
 * and seat lookups return pointers into the caller's data, null when the id is not found.
 */
#include "online/match_mirror.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/participant.h"
#include "run/duel_record.h"
#include "run/game_session.h"
#include "run/income_info.h"
#include "run/pair_entry.h"
#include "run/round_report.h"

namespace velkor {

namespace {

std::vector<std::string> strings(const Value& list) {
  // Items that are not strings are skipped, so the result can be shorter than `list`; callers
  // check for an array first, so a malformed value does not empty their field.
  std::vector<std::string> out;
  for (const Value& item : list) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

// Reads every item of `list` with `read`; false (and `out` untouched) when
// one of them is malformed.
// A list of the same length is assigned item by item, so the screens that
// hold a seat by address between two snapshots keep a valid one.
template <class T, class Read>
bool all_of(const Value& list, std::vector<T>& out, Read read) {
  if (!list.is_array()) return false;
  // Parsed into a separate list first: if the third of eight seats is malformed, the two already
  // read are thrown away and the session keeps its eight old ones.
  std::vector<T> items;
  items.reserve(list.size());
  for (const Value& item : list) {
    T parsed;
    if (read(item, parsed) != Error::ok) return false;
    items.push_back(std::move(parsed));
  }
  if (items.size() == out.size()) {
    std::move(items.begin(), items.end(), out.begin());
  } else {
    out = std::move(items);
  }
  return true;
}

}  // namespace

void MatchMirror::_field(GameSession& game, std::string_view key, const Value& value) {
  if (key == "filled") {
    game.filled = as_bool(value, game.filled);
  } else if (key == "round") {
    game.round = static_cast<int>(as_int(value, game.round));
  } else if (key == "player_id") {
    game.player_id = as_int(value, game.player_id);
  } else if (key == "active_schools") {
    if (value.is_array()) game.active_schools = strings(value);
  } else if (key == "blocked_schools") {
    if (value.is_array()) game.blocked_schools = strings(value);
  } else if (key == "participants") {
    all_of(value, game.participants,
           [](const Value& v, TournamentSeat& p) { return TournamentSeat::from_value(v, p); });
  } else if (key == "current_pairs") {
    all_of(value, game.current_pairs, [](const Value& v, PairEntry& p) { return PairEntry::from_value(v, p); });
  } else if (key == "bye_id") {
    game.bye_id = as_int(value, game.bye_id);
  } else if (key == "current_opponent_id") {
    game.current_opponent_id = as_int(value, game.current_opponent_id);
  } else if (key == "pending_relics") {
    if (value.is_array()) game.pending_relics = strings(value);
  } else if (key == "last_round_report") {
    RoundReport report;
    // An empty object clears the stored report, while one that from_value() rejects leaves the old
    // report in place. The player's summary below follows the same rule.
    if (value.is_object() && value.empty()) {
      game.last_round_report = RoundReport{};
    } else if (RoundReport::from_value(value, report) == Error::ok) {
      game.last_round_report = std::move(report);
    }
  } else if (key == "last_player_summary") {
    BattleSummary summary;
    if (value.is_object() && value.empty()) {
      game.last_player_summary = BattleSummary{};
    } else if (BattleSummary::from_value(value, summary) == Error::ok) {
      game.last_player_summary = std::move(summary);
    }
  } else if (key == "history") {
    all_of(value, game.history, [](const Value& v, DuelRecord& d) { return DuelRecord::from_value(v, d); });
  } else if (key == "team_history") {
    if (value.is_array()) game.team_history = value;
  }
}

void MatchMirror::refresh(GameSession& game, const Value& snapshot) {
  if (!snapshot.is_object()) return;
  // Must run before the derived values: total_rounds needs the new round, and the search for the
  // player's row needs the new player_id.
  for (const std::string_view key : FIELDS) {
    const auto found = snapshot.find(key);
    if (found != snapshot.end()) _field(game, key, *found);
  }
  const std::string phase = get_string(snapshot, "phase", "");
  game.online = true;
  game.friendly = get_bool(snapshot, "friendly", false);
  game.filled = get_bool(snapshot, "filled", false);
  // A snapshot without a phase reads as "", which counts as a started run whose round is not
  // finished.
  game.run_started = phase != "hero";
  game.round_finished = phase == "results" || phase == "finished";
  // Counts completed rounds: in round 5 this gives 5 during "results" or "finished" and 4 in other
  // phases.
  game.total_rounds = game.round_finished ? game.round : game.round - 1;
  // Without a row for the player, the nickname and the income both stay as they were.
  if (const Value* own = row(snapshot, game.player_id)) {
    game.player_nickname = get_string(*own, "name", game.player_nickname);
    IncomeInfo income;
    const Value& info = get_dict(*own, "income_info");
    // An empty or unreadable income resets the stored one, so the income of an earlier snapshot is
    // not shown as the current one.
    if (!info.empty() && IncomeInfo::from_value(info, income) == Error::ok) {
      game.last_player_income = income;
    } else {
      game.last_player_income.reset();
    }
  }
}

const Value* MatchMirror::row(const Value& snapshot, int64_t seat) {
  for (const Value& item : get_array(snapshot, "participants")) {
    // A row without an id reads as -1 and so matches no seat numbered from 0 up.
    if (get_int(item, "id", -1) == seat) return &item;
  }
  return nullptr;
}

Value* MatchMirror::row(Value& snapshot, int64_t seat) {
  if (!snapshot.is_object()) return nullptr;
  // Looked up with find(), so a snapshot without participants is not given an empty list by the
  // search.
  const auto found = snapshot.find("participants");
  if (found == snapshot.end() || !found->is_array()) return nullptr;
  for (Value& item : *found) {
    if (get_int(item, "id", -1) == seat) return &item;
  }
  return nullptr;
}

// The pointer leads into game.participants; a refresh that brings a different number of seats
// replaces that list and ends the pointer's life.
const Participant* MatchMirror::seat(const GameSession& game, int64_t seat) {
  for (const TournamentSeat& p : game.participants) {
    if (p.id == seat) return &p;
  }
  return nullptr;
}

}  // namespace velkor
