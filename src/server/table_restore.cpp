/*
 * Turns a table into one saved value and rebuilds a table from it. checkpoint joins the table
 * dictionary d with the typed game fields, and load_checkpoint takes the same two halves apart
 * again. Loading has two stages: the checks run first and write only to locals and _refused_check,
 * then the adopting block replaces the state. A refused value therefore leaves d and game as they
 * were, and _refused_check names the check that failed.
 */
#include <set>

#include "catalog/game_database.h"
#include "core/value_sizing.h"
#include "run/run_save.h"
#include "server/table.h"

namespace velkor {

namespace {

Value string_list(const std::vector<std::string>& items) {
  Value list = make_array();
  for (const std::string& item : items) list.push_back(item);
  return list;
}

// The output is cleared only once the value is known to be an array, and a non-string item leaves
// the items before it in place, so callers must drop the output on false.
bool strings_into(const Value& list, std::vector<std::string>& out) {
  if (!list.is_array()) return false;
  out.clear();
  for (const Value& item : list) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

// The build, awakening, deals and seal of one participant row (a model seat
// or a revealed row); `row` is a copy the build check may normalise.
bool valid_row(Value row, const GameSession& rules) {
  if (!row.is_object() || !RunSave::valid_build(row["build"], false, &rules)) return false;
  const Value& level_value = has_member(row, "level") ? row["level"] : Value(1);
  const std::optional<int64_t> level = RunSave::_integer(level_value, INT64_MIN, INT64_MAX);
  const Value& awakening = has_member(row, "awakening") ? row["awakening"] : Value(0);
  if (!awakening.is_number_integer() || !level) return false;
  const int64_t awake = awakening.get<int64_t>();
  // Awakening 1 or 2 needs a level of at least AWAKEN_LEVEL; 0 is accepted at any level. A missing
  // level counts as 1 and a missing awakening as 0.
  if (awake < 0 || awake > 2 || (awake != 0 && *level < GameSession::AWAKEN_LEVEL)) return false;
  if (has_member(row, "shop_deals")) {
    const Value& deals = row["shop_deals"];
    if (!deals.is_number_integer() || deals.get<int64_t>() < 0) return false;
  }
  const Value& seal = has_member(row, "seal") ? row["seal"] : Value("");
  if (!seal.is_string()) return false;
  const std::string& key = seal.get_ref<const std::string&>();
  return key.empty() || GameDatabase::is_seal(key);
}

bool every_row_valid(const Value& rows, const GameSession& rules) {
  if (!rows.is_array()) return false;
  for (const Value& row : rows) {
    if (!valid_row(row, rules)) return false;
  }
  return true;
}

// The model fields read back into their typed form; false on any mismatch.
struct ModelFields {
  std::vector<std::string> active;
  std::vector<std::string> blocked;
  std::vector<TournamentSeat> participants;
  SchoolCounts pool;
  int round = 1;
  int total_rounds = 0;
  std::vector<PairEntry> pairs;
  int64_t bye_id = -1;
  bool run_started = false;
  bool round_finished = false;
  RoundReport report;

  // Appends to the participants and pairs without clearing them, so one object serves for one
  // read. On false the fields read so far stay set, and load_checkpoint drops the whole object.
  bool read(const Value& game) {
    if (!strings_into(member(game, "active_schools"), active) || !strings_into(member(game, "blocked_schools"), blocked)) {
      return false;
    }
    for (const Value& row : member(game, "participants")) {
      TournamentSeat p;
      if (TournamentSeat::from_value(row, p) != Error::ok) return false;
      participants.push_back(std::move(p));
    }
    const Value& saved_pool = member(game, "shared_pool");
    if (!saved_pool.is_object()) return false;
    for (const auto& [school, count] : saved_pool.items()) {
      if (!count.is_number_integer()) return false;
      pool.set(school, static_cast<int>(count.get<int64_t>()));
    }
    const Value& total = member(game, "total_rounds");
    const Value& bye = member(game, "bye_id");
    if (!total.is_number_integer() || !bye.is_number_integer()) return false;
    // The round needs no type check here because load_checkpoint has already refused anything but
    // an integer from 1 to ROUND_LIMIT.
    round = static_cast<int>(member(game, "round").get<int64_t>());
    total_rounds = static_cast<int>(total.get<int64_t>());
    bye_id = bye.get<int64_t>();
    const Value& pair_list = member(game, "current_pairs");
    if (!pair_list.is_array()) return false;
    for (const Value& row : pair_list) {
      PairEntry pair;
      if (PairEntry::from_value(row, pair) != Error::ok) return false;
      pairs.push_back(pair);
    }
    const Value& started = member(game, "run_started");
    const Value& finished = member(game, "round_finished");
    if (!started.is_boolean() || !finished.is_boolean()) return false;
    run_started = started.get<bool>();
    round_finished = finished.get<bool>();
    return RoundReport::from_value(member(game, "last_round_report"), report) == Error::ok;
  }
};

}  // namespace

Value Table::checkpoint() const {
  Value saved = make_dict();
  saved["table"] = d;
  saved["game"] = checkpoint_game();
  return saved;
}

// Has to write each key of SESSION_FIELDS, since load_checkpoint refuses a record that lacks one.
// A key added to that list must be added here, and in ModelFields::read if its value is to come
// back.
Value Table::checkpoint_game() const {
  // Room first: growing would copy the seats' records at every doubling.
  Value game_fields = make_dict(SESSION_FIELDS.size());
  game_fields["active_schools"] = string_list(game.active_schools);
  game_fields["blocked_schools"] = string_list(game.blocked_schools);
  Value seats = make_array(game.participants.size());
  for (const TournamentSeat& p : game.participants) seats.push_back(p.to_value());
  game_fields["participants"] = std::move(seats);
  Value pool = make_dict();
  for (const auto& [school, count] : game.shared_pool.entries) pool[school] = count;
  game_fields["shared_pool"] = std::move(pool);
  game_fields["round"] = game.round;
  game_fields["total_rounds"] = game.total_rounds;
  Value pairs = make_array();
  for (const PairEntry& pair : game.current_pairs) pairs.push_back(pair.to_value());
  game_fields["current_pairs"] = std::move(pairs);
  game_fields["bye_id"] = game.bye_id;
  game_fields["run_started"] = game.run_started;
  game_fields["round_finished"] = game.round_finished;
  game_fields["last_round_report"] = game.last_round_report.to_value();
  return game_fields;
}

bool Table::load_checkpoint(const Value& saved) {
  _refused_check = {};
  // 1. Both halves are records and the model has every field.
  const Value& table = member(saved, "table");
  const Value& fields = member(saved, "game");
  if (!table.is_object() || !fields.is_object()) return _refuse("the model fields");
  for (const std::string_view key : SESSION_FIELDS) {
    if (!fields.contains(key)) return _refuse("the model fields");
  }
  // 2. The schools and the round.
  if (!fields["active_schools"].is_array()) return _refuse("the schools");
  const Value& round = fields["round"];
  if (!round.is_number_integer() || round.get<int64_t>() < 1 || round.get<int64_t>() > GameSession::ROUND_LIMIT) {
    return _refuse("the round");
  }
  // 3. A rule model of the saved schools for the echo check.
  GameSession rules;
  // Only active_schools is filled in, and each build below is checked against this session, so the
  // schools have to be read before the rows.
  if (!strings_into(fields["active_schools"], rules.active_schools)) return _refuse("the schools");
  // 4. Every seat and revealed row.
  const Value& participants = fields["participants"];
  if (!every_row_valid(participants, rules) || !every_row_valid(member(table, "revealed"), rules)) {
    return _refuse("the seat rows");
  }
  // 5. One table seat per participant.
  const Value& seats = member(table, "seats");
  // The loop over the seats indexes participants by seat number, so the sizes must agree before it
  // starts.
  if (!seats.is_array() || seats.size() != participants.size()) return _refuse("the seat count");
  // 6. The computer seats.
  const bool team_table = member(table, "teams") == Value(true);
  if (!_valid_fill(saved, team_table)) return _refuse("the computer seats");
  // 7. A friendly room's table.
  const Value& friendly_value = has_member(table, "friendly") ? table["friendly"] : Value(false);
  if (!friendly_value.is_boolean()) return _refuse("the friendly room");
  const bool is_friendly = friendly_value.get<bool>();
  if (is_friendly) {
    const Value& users = member(table, "users");
    if (team_table || get_bool(table, "cup", false) || !users.is_array() || users.size() < 2 || users.size() > 3 ||
        seats.size() != users.size()) {
      return _refuse("the friendly room");
    }
    // Catches a user seated twice: three entries with two alike leave a set of two.
    std::set<Value> seen(users.begin(), users.end());
    if (seen.size() != users.size()) return _refuse("the friendly room");
  }
  // 8. Each seat's relic draft, team key and forge state.
  const int64_t saved_round = round.get<int64_t>();
  for (std::size_t i = 0; i < seats.size(); ++i) {
    const Value& s = seats[i];
    if (!s.is_object()) return _refuse("the seat drafts and forge");
    const Value& p = participants[i];
    if (!RunSave::valid_draft(p, member(s, "relics"), member(s, "offered"))) {
      return _refuse("the seat drafts and forge");
    }
    // On a team table each row needs a team key, and on any other table no row may have one.
    if (has_member(p, "team") != team_table) return _refuse("the seat drafts and forge");
    // valid_forge gets a copy, so nothing it changes can reach the saved record.
    Value forge = p;
    if (!RunSave::valid_forge(forge, saved_round, team_table)) return _refuse("the seat drafts and forge");
  }
  // The hidden-card key must be the full secret; a shorter one would make
  // the draws guessable, so such a record is refused rather than patched.
  const Value& key = member(table, "mystery_key");
  if (!key.is_binary() || key.get_binary().size() != TableSeeds::KEY_SIZE) return _refuse("the hidden-card key");
  ModelFields typed;
  if (!typed.read(fields) || typed.participants.size() != seats.size()) return _refuse("the model fields");

  // 9. Adopt.
  game.online = true;
  game.friendly = is_friendly;
  _drop_precomputation();
  d = table;
  // Read from the new d, so it has to follow the assignment above.
  game.filled = get_bool(d, "filled", false);
  game.active_schools = std::move(typed.active);
  game.blocked_schools = std::move(typed.blocked);
  game.participants = std::move(typed.participants);
  game.shared_pool = std::move(typed.pool);
  game.round = typed.round;
  game.total_rounds = typed.total_rounds;
  game.current_pairs = std::move(typed.pairs);
  game.bye_id = typed.bye_id;
  game.run_started = typed.run_started;
  game.round_finished = typed.round_finished;
  game.last_round_report = std::move(typed.report);
  dirty = false;
  // The typed summaries still belong to the replaced table; they go before _adopt_saved_summaries
  // runs on the new d.
  _summaries.clear();
  _bind_state();
  _adopt_saved_summaries();
  return true;
}

bool Table::_refuse(std::string_view check) {
  _refused_check = check;
  return false;
}

// Derives the computer seats from the users' ids and requires the saved bot_seats, the filled mark
// and the bot flags of the rows to agree with them. A table without computer seats passes through
// the same steps with both lists empty.
bool Table::_valid_fill(const Value& saved, bool teams) const {
  const Value& table = member(saved, "table");
  const Value& participants = member(member(saved, "game"), "participants");
  // 1. Types.
  const Value& bot_seats = has_member(table, "bot_seats") ? table["bot_seats"] : make_array();
  const Value& filled_value = has_member(table, "filled") ? table["filled"] : Value(false);
  const Value& users = member(table, "users");
  const Value& seats = member(table, "seats");
  if (!bot_seats.is_array() || !filled_value.is_boolean() || !users.is_array() || !seats.is_array()) return false;
  // 2. The mark agrees with the list; one user per seat.
  const bool is_filled = filled_value.get<bool>();
  // Refuses a filled table with an empty list as well as an unfilled one whose list has entries.
  if (is_filled == bot_seats.empty() || users.size() != seats.size()) return false;
  const Value& revealed = member(table, "revealed");
  const bool with_revealed = is_filled && revealed.is_array() && !revealed.empty();
  // 3. Only plain matches of a full table are filled.
  if (is_filled) {
    if (get_bool(table, "friendly", false) || get_bool(table, "cup", false) || get_bool(table, "training", false) ||
        has_member(table, "team_series")) {
      return false;
    }
    // bot_seats must stay shorter than users, so at least one of the six or eight seats is not a
    // computer's.
    if (users.size() != (teams ? 6u : 8u) || bot_seats.size() >= users.size()) return false;
    if (!revealed.is_array() || (!revealed.empty() && revealed.size() != users.size())) return false;
  }
  // 4. Each computer seat names this table and its own number.
  const std::string table_id = get_string(table, "id", "");
  Value computer_seats = make_array();
  for (std::size_t i = 0; i < users.size(); ++i) {
    const std::string key = users[i].is_string() ? users[i].get<std::string>() : users[i].dump();
    const bool computer = key.starts_with("cpu:");
    static const Value NO_ROW = make_dict();
    const Value& p = i < participants.size() ? participants[i] : NO_ROW;
    // Checked both ways: a cpu: user without the bot flag is refused, and so is a flagged row
    // whose user has another kind of id.
    if (get_bool(p, "bot", false) != computer) return false;
    // The index is in range because a filled table's revealed list is either empty or as long as
    // users.
    if (with_revealed && get_bool(revealed[i], "bot", false) != computer) return false;
    if (!computer) continue;
    // With table id t7, the computer in seat 3 must be cpu:t7:3, so a seat copied from another
    // table or position is refused.
    const std::string expected = "cpu:" + table_id + ":" + std::to_string(i);
    if (key != expected || !get_string(p, "name", "").starts_with("Бот · ")) return false;
    computer_seats.push_back(static_cast<int64_t>(i));
  }
  // 5. The list names exactly those seats, in order.
  for (const Value& entry : bot_seats) {
    // Entries must be integers before the lists are compared, so a real such as 3.0 cannot stand
    // for seat 3.
    if (!entry.is_number_integer()) return false;
  }
  // Equality covers order and count: with computers in seats 2 and 5 only [2, 5] passes, not [5,
  // 2] or [2, 2, 5]. An unfilled table with a cpu: user also fails here, its own list being empty.
  return bot_seats == computer_seats;
}

}  // namespace velkor
