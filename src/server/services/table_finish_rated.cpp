// The rated finish of a table: every seat's result record, then ratings, clan
// points, experience and chronicles in a fixed order, the rooms released, the
// stay-together offers and the finished packets.
#include <algorithm>
#include <cmath>

#include "base/deflate.h"
#include "base/value_codec.h"
#include "server/services/cup_service.h"
#include "server/services/live_table_service.h"
#include "server/services/server_host.h"

namespace velkor {
namespace {

// The team_stage value at which first place wins the whole team cup; a first place at another
// stage does not take this path.
constexpr int64_t FINAL_STAGE = 2;
constexpr int TRIO = 3;

struct Seat {
  std::string key;
  AccountRecord* account = nullptr;  // null for a seat without an account
};

// The seat's place: 1 for the winning trio and 2 for the other at a 3 × 3
// table that named its winner, else the settled placement.
int64_t place_of(const Table& table, int seat) {
  // Integer division maps seats 0 to 2 to trio 0 and seats 3 to 5 to trio 1. With winner 1, seat 4
  // gives 4 / 3 = 1 and takes place 1, while seat 2 gives 0 and takes place 2.
  if (table.teams() && has_member(table.d, "winner")) return get_int(table.d, "winner", -1) == seat / TRIO ? 1 : 2;
  return table.participant(seat).placement;
}

bool technical_of(const Table& table, int seat) { return get_bool(table.seat(seat), "technical", false); }

// The `MatchStandingRow`s of the whole table, by place.
Value standings(const Table& table, const std::map<int, bool>& repeats) {
  std::vector<Value> rows;
  for (int i = 0; i < table.seat_count(); ++i) {
    const TournamentSeat& p = table.participant(i);
    rows.push_back({{"place", place_of(table, i)},
                    {"name", p.name},
                    {"nick_tag", p.nick_tag.value_or("")},
                    {"points", get_int(p.extra, "points", 0)},
                    {"technical", technical_of(table, i)},
                    {"technical_repeat", repeats.contains(i)}});
  }
  // The sort has to be stable because places repeat in team games: the three winners all hold
  // place 1 and stay in seat order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Value& a, const Value& b) { return get_int(a, "place", 0) < get_int(b, "place", 0); });
  Value list = make_array();
  for (Value& row : rows) list.push_back(std::move(row));
  return list;
}

// The archive of a 3 × 3 table as the account keeps it: encoded, then
// compressed, with its length before compression; null when it cannot be.
Value team_payload(const Table& table) {
  const Bytes plain = ValueCodec::encode(get_array(table.d, "archive"));
  // A null payload is not fatal. _finish then skips the team chronicle and still stores the result
  // and the reward.
  if (plain.empty()) return Value();
  Bytes packed = Deflate::compress(plain);
  if (packed.empty()) return Value();
  return Value{{"data", Value::binary(std::move(packed))}, {"size", static_cast<int64_t>(plain.size())}};
}

// Player, log and duels belong to the given seat, whereas the schools are those of the whole game.
Value chronicle_item(const Table& table, int seat) {
  Value schools = make_array();
  for (const std::string& school : table.game.active_schools) schools.push_back(school);
  return Value{{"id", table.id()},
               {"cup", get_bool(table.d, "cup", false)},
               {"player", table.participant(seat).to_value()},
               {"log", get_array(table.seat(seat), "log")},
               {"duels", get_array(table.seat(seat), "history")},
               {"schools", std::move(schools)}};
}

}  // namespace

// Built on the first finish and kept for later ones, so the links must be set before any table
// ends.
RatedFinishSteps& LiveTableService::_finish_steps() {
  if (!_steps) {
    _steps = std::make_unique<RatedFinishSteps>(
        host(), RatedFinishSteps::Links{_links->queue, _links->reunion, _links->seasons});
  }
  return *_steps;
}

// Calling it again for the same table is harmless, since _remove at the end makes the lookup fail.
// The reference to the table holds until that removal, or until the hand-over to _finish_unrated.
void LiveTableService::_finish(const std::string& table_id) {
  Table* found = table(table_id);
  if (found == nullptr) return;  // settled already
  Table& live = *found;
  ServerHost& server = host();
  ServerState& state = server.state();
  RatedFinishSteps& steps = _finish_steps();
  const bool friendly = live.friendly();
  const bool teams = live.teams();
  const Value& users = get_array(live.d, "users");

  std::vector<bool> inactive(static_cast<std::size_t>(live.seat_count()), false);
  // Friendly tables are not measured and leave the whole inactive list false. Bots are never
  // counted as inactive.
  if (!friendly) {
    for (int i = 0; i < live.seat_count(); ++i) {
      inactive[static_cast<std::size_t>(i)] = !live.is_bot(i) && steps.inactive(live, i);
      if (inactive[static_cast<std::size_t>(i)]) ++server.metrics().inactive;
    }
    std::vector<Value> rows;
    for (int i = 0; i < live.seat_count(); ++i) {
      rows.push_back({{"place", place_of(live, i)},
                      {"technical", technical_of(live, i)},
                      {"inactive", static_cast<bool>(inactive[static_cast<std::size_t>(i)])},
                      {"hero", live.participant(i).hero_id}});
    }
    // Measured ahead of the unrated branch, so tables that were filled or hold bots are measured
    // too.
    steps.measure(_finish_record(live, rows));
  }
  bool any_bot = false;
  for (int i = 0; i < live.seat_count(); ++i) any_bot = any_bot || live.is_bot(i);
  // A table is rated only when each seat has its own entry in users. Eight seats with seven users
  // end unrated, which also keeps the lookups by seat index below within the list.
  if (friendly || live.filled() || any_bot || users.size() != static_cast<std::size_t>(live.seat_count())) {
    _finish_unrated(table_id);
    return;
  }

  steps.settled(live.d);
  ++server.metrics().completed;
  const std::string series = get_string(live.d, "series", "");
  const std::string team_series = get_string(live.d, "team_series", "");
  const int64_t stage = get_int(live.d, "team_stage", 0);
  // Read once, so the records and rewards of all seats carry the same whole second.
  const auto date = static_cast<int64_t>(std::floor(server.unix_time()));
  steps.sync(date);
  // Encoded and compressed once for the table; each seat later takes a copy and adds its own
  // index.
  const Value payload = teams ? team_payload(live) : Value();
  // This call also updates the absences stored with the series, so it must happen once per finish.
  // A second call would meet the marks left by the first and report new absences as repeated.
  const std::map<int, bool> repeats = team_series.empty() ? std::map<int, bool>{} : _cup_absences(live);
  const Value table_standings = standings(live, repeats);

  std::vector<Seat> seats;
  std::vector<std::string> keys;
  Value participants = make_array();
  for (int i = 0; i < live.seat_count(); ++i) {
    Seat seat{as_string(users[static_cast<std::size_t>(i)], ""), nullptr};
    keys.push_back(seat.key);
    seats.push_back(seat);
    participants.push_back({{"place", place_of(live, i)}, {"technical", technical_of(live, i)}});
  }
  // Taken for all seats before the loop below records its first result, so no estimate is made
  // from an account that this match has already changed.
  const std::map<std::string, RatingEstimate> estimates = steps.shadow_match(keys, participants, teams);

  std::vector<Value> results;
  for (int i = 0; i < live.seat_count(); ++i) {
    const bool technical = technical_of(live, i);
    const bool repeat = repeats.contains(i);
    const bool idle = inactive[static_cast<std::size_t>(i)];
    results.push_back({{"place", place_of(live, i)},
                       {"technical", technical},
                       {"technical_repeat", repeat},
                       {"inactive", idle},
                       {"hero", live.participant(i).hero_id}});
  }
  const Value finish_record = _finish_record(live, results);

  ClanBatch batch;
  // Both lists are indexed by seat and carry the outcome of this loop to the packet loop further
  // down. An empty reward means that there was nothing to give.
  std::vector<Value> rewards(seats.size(), make_dict());
  std::vector<bool> stored(seats.size(), false);
  for (int i = 0; i < live.seat_count(); ++i) {
    Seat& seat = seats[static_cast<std::size_t>(i)];
    const TournamentSeat& p = live.participant(i);
    const bool technical = technical_of(live, i);
    const bool repeat = repeats.contains(i);
    const bool idle = inactive[static_cast<std::size_t>(i)];
    const int64_t place = place_of(live, i);
    // At a solo cup table outside a series, first place without a technical result wins the cup at
    // once. A table that belongs to a solo series never sets this, because its winner is not known
    // from a single table.
    bool won = series.empty() && get_bool(live.d, "cup", false) && place == 1 && !technical;
    bool cup = get_bool(live.d, "cup", false);
    // The final of a team cup decides the cup, so both flags are set afresh here. First place with
    // a technical result still leaves won false.
    if (!team_series.empty() && stage == FINAL_STAGE) {
      won = place == 1 && !technical;
      cup = true;
    }
    // Comes after both cases above, so inactivity cancels a win however it was reached.
    if (idle) won = false;

    Value record{{"id", table_id},
                 {"cup", cup},
                 {"teams", teams},
                 {"place", place},
                 {"points", get_int(p.extra, "points", 0)},
                 {"date", date},
                 {"rounds", live.game.round},
                 {"won", won},
                 {"standings", table_standings},
                 {"hero", p.hero_id},
                 {"technical", technical}};
    if (has_member(p.extra, "place_reason")) record["place_reason"] = p.extra["place_reason"];
    if (!team_series.empty()) {
      record["team_cup"] = true;
      record["team_series"] = team_series;
      record["team_stage"] = stage;
      if (repeat) record["technical_repeat"] = true;
    }
    if (idle) record["inactive"] = true;
    // A team game is read from the archive shared by the table, with the seat index picking the
    // player; other games use the seat's own history.
    const Value contribution =
        steps.contribution(teams ? get_array(live.d, "archive") : get_array(live.seat(i), "history"), i, teams);
    // The contribution is merged last, so a field of the same name would replace the one set
    // above.
    for (const auto& [name, amount] : contribution.items()) record[name] = amount;

    seat.account = state.accounts.edit(seat.key);
    if (seat.account != nullptr) {
      const auto estimate = estimates.find(seat.key);
      const std::optional<RatingEstimate> prediction =
          estimate == estimates.end() ? std::nullopt : std::optional<RatingEstimate>(estimate->second);
      // When this returns true, the new record is read back as history[0], so the history must
      // keep its newest entry first. When it returns false, the seat gets no clan points, reward
      // or chronicle.
      stored[static_cast<std::size_t>(i)] = steps.record(seat.key, *seat.account, record, prediction);
      // A repeated technical absence is still recorded but earns nothing further. An inactive
      // player loses just the clan part and still goes through settle.
      if (stored[static_cast<std::size_t>(i)] && !repeat) {
        if (!idle) steps.clan_record(seat.key, seat.account->history[0], batch);
        const MatchReward reward = steps.settle(*seat.account, finish_record, i, date);
        if (!reward.empty()) {
          rewards[static_cast<std::size_t>(i)] = reward.to_value();
          // Written into the stored record as well, so the copy taken for the finished packet
          // already contains it.
          seat.account->history[0]["reward"] = rewards[static_cast<std::size_t>(i)];
        }
        if (teams && payload.is_object()) {
          Value chronicle = payload;
          chronicle["player_id"] = i;
          seat.account->rest["team_chronicle"] = std::move(chronicle);
        } else if (!teams) {
          _remember_chronicle(*seat.account, chronicle_item(live, i));
        }
      }
    }
    const auto seated = state.membership.find(seat.key);
    // Erased only while the membership still names this table, so a seat the player holds
    // elsewhere survives. This also runs for a key without an account.
    if (seated != state.membership.end() && seated->second == table_id) state.membership.erase(seated);
  }
  // Clan points are gathered from all seats first and booked together, so this has to follow the
  // loop.
  steps.finish_table(batch);

  if (team_series.empty()) {
    steps.finish_match(keys);
    if (teams) {
      const Value& rooms = get_dict(live.d, "friend_rooms");
      // Steps through whole trios: six keys give offers for 0 to 2 and 3 to 5, and a remainder of
      // fewer than three keys gets none.
      for (std::size_t first = 0; first + TRIO <= keys.size(); first += TRIO) {
        steps.propose({keys[first], keys[first + 1], keys[first + 2]}, table_id, rooms);
      }
    }
  }

  const bool cup_table = !series.empty() || !team_series.empty();
  // Uses the account pointers taken in the loop above, so no step between the two loops may remove
  // an account.
  for (int i = 0; i < live.seat_count(); ++i) {
    const Seat& seat = seats[static_cast<std::size_t>(i)];
    if (seat.account == nullptr) continue;
    const bool ours = stored[static_cast<std::size_t>(i)];
    const Value newest = ours ? seat.account->history[0] : make_dict();
    const Value result{{"id", table_id},          {"teams", teams},
                       {"cup", live.in_team_cup()},         {"round", live.game.round},
                       {"technical", technical_of(live, i)},    {"place", place_of(live, i)},
                       {"mixed", false}};
    steps.remember(*seat.account, result, rewards[static_cast<std::size_t>(i)], newest);
    // The summary above is remembered for each account, but the packet is limited to players who
    // are online and not at a series table. Cup players hear of the result through the cup
    // service.
    if (cup_table || !server.online().contains(seat.key)) continue;
    // A result that was not stored shows a rating change of 0, not the delta of some earlier
    // match.
    Value packet = _finished_packet(live, i, seat.key, ours ? get_int(newest, "rating_delta", 0) : 0);
    packet["record"] = newest;
    if (!rewards[static_cast<std::size_t>(i)].empty()) packet["reward"] = rewards[static_cast<std::size_t>(i)];
    server.send(seat.key, packet);
  }

  // A copy, because _remove ends the life of the table and the cup still needs its data
  // afterwards.
  Value ended = live.d;
  if (cup_table) {
    // The cup books the table from every seat's outcome, in seat order.
    Value results = make_array();
    for (int i = 0; i < live.seat_count(); ++i) {
      results.push_back({{"placement", place_of(live, i)},
                         {"technical", technical_of(live, i)},
                         {"no_show", get_bool(live.participant(i).extra, "no_show", false)}});
    }
    ended["results"] = std::move(results);
  }
  _remove(table_id);
  if (cup_table) {
    // Called after the removal, so the cup service can seat the same players again without meeting
    // the old table. The flag tells it which kind of series the id belongs to.
    _links->cups.table_finished(series.empty() ? team_series : series, !team_series.empty(), ended);
  }
}

// Row i must describe seat i, since the bot flag is looked up by that position. Fields already in
// the row, such as technical_repeat, pass through untouched.
Value LiveTableService::_finish_record(const Table& table, const std::vector<Value>& results) {
  Value seats = make_array();
  for (std::size_t i = 0; i < results.size(); ++i) {
    Value row = results[i];
    row["bot"] = table.is_bot(static_cast<int>(i));
    seats.push_back(std::move(row));
  }
  return Value{{"id", table.id()},
               {"teams", table.teams()},
               {"cup", get_bool(table.d, "cup", false)},
               {"filled", table.filled()},
               {"seats", std::move(seats)}};
}

// Tells a first technical absence from one carried over from the previous table. A player who
// drops out offline at table one is marked in "continuing" but not reported; if the same player is
// technical and not present at table two, the seat is reported as a repeat.
std::map<int, bool> LiveTableService::_cup_absences(const Table& table) {
  ServerHost& server = host();
  std::map<int, bool> repeats;
  const auto found = server.state().team_series.find(get_string(table.d, "team_series", ""));
  if (found == server.state().team_series.end()) return repeats;
  Value& continuing = found->second["continuing"];
  if (!continuing.is_object()) continuing = make_dict();
  const Value& users = get_array(table.d, "users");
  for (int i = 0; i < table.seat_count() && static_cast<std::size_t>(i) < users.size(); ++i) {
    const std::string key = as_string(users[static_cast<std::size_t>(i)], "");
    const Value& seat = table.seat(i);
    // Finishing a table normally clears the mark, so a later absence counts as a first one again.
    if (!get_bool(seat, "technical", false)) {
      continuing.erase(key);
      continue;
    }
    // Tested before the mark is updated below; the other way round, a first absence would find its
    // own mark and be reported as a repeat.
    if (continuing.contains(key) && !get_bool(seat, "present", false)) repeats[i] = true;
    // A player who came back after going out, or is online now, starts the next table with a clear
    // mark.
    if (get_bool(seat, "returned_after_out", false) || server.online().contains(key)) {
      continuing.erase(key);
    } else {
      continuing[key] = true;
    }
  }
  return repeats;
}

// Keeps the latest cup game and the latest solo game side by side. After solo A the main slot
// holds A; cup B moves A to "solo_chronicle" and takes the main slot; solo C then replaces A and
// leaves B in place.
void LiveTableService::_remember_chronicle(AccountRecord& account, const Value& item) {
  Value& rest = account.rest;
  const Value& current = member(rest, "chronicle");
  const bool current_cup = get_bool(current, "cup", false);
  if (!get_bool(item, "cup", false)) {
    if (current_cup) {
      rest["solo_chronicle"] = item;
      return;
    }
  } else if (current.is_object() && !current_cup) {
    rest["solo_chronicle"] = current;
  }
  rest["chronicle"] = item;
}

}  // namespace velkor
