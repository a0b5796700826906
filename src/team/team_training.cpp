/*
 * Runs a whole team match locally by driving a TeamTable with the caller's time and the player's
 * commands. After each of these the computer seats make the moves they owe, and only then is a
 * snapshot taken, so the caller sees their moves at once. The last seen turn tells poll when a
 * full snapshot is due. start must come first, since poll and submit answer with an empty record
 * while there is no table.
 */
#include "team/team_training.h"

#include <iostream>

#include "base/crypto.h"
#include "catalog/game_database.h"
#include "core/seeded_rng.h"
#include "server/seat_ai.h"
#include "server/seat_fill.h"

namespace velkor {

namespace {

// Packs four bytes into 32 bits and clears the top one, giving 0 to 2147483647. The bytes 80 00 00
// 01 give 1. The result is never negative, which start would read as a request for a random seed.
int64_t random_seed() {
  const Bytes bytes = Crypto::random_bytes(4);
  int64_t seed = 0;
  for (const auto byte : bytes) seed = (seed << 8) | static_cast<int64_t>(static_cast<uint8_t>(byte));
  return seed & 0x7fffffff;
}

// Keeps the strings in their order and skips other items, so ["a", 3, "b"] gives a and b.
std::vector<std::string> strings_of(const Value& list) {
  std::vector<std::string> out;
  for (const Value& item : list) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

}  // namespace

TeamTraining::TeamTraining(const Clock& clock, std::filesystem::path stats, Warn warn)
    : _clock(clock), _stats(std::move(stats)), _warn(std::move(warn)) {
  if (!_warn) _warn = [](std::string_view line) { std::cerr << line << '\n'; };
}

TeamTraining::~TeamTraining() = default;

Value TeamTraining::start(const std::string& nickname, int64_t seed, bool animated) {
  const int64_t roll = seed < 0 ? random_seed() : seed;
  std::vector<std::string> users;
  Value accounts = make_dict();
  _online = make_dict();
  for (int i = 0; i < TeamTable::SEATS; ++i) {
    const std::string user = std::to_string(i);
    users.push_back(user);
    const std::string nick = i == PLAYER ? nickname
                                         : std::string(SeatFill::BOT_PREFIX) +
                                               std::string(SeatFill::NAMES[static_cast<std::size_t>(i)]);
    accounts[user] = Value{{"nick", nick}, {"hero", std::string(GameDatabase::HERO_ORDER[0])}};
    _online[user] = true;
  }
  // The practice draws nothing secret: its seeds are plain hashes, so the
  // key only has to be there.
  _table = std::make_unique<TeamTable>(_clock, [](std::size_t count) { return Bytes(count, 0); });
  // The roll is both the seed and the end of the id: seed 42 makes "training-42", and starting
  // with 42 again gives the same id.
  _table->create_training(std::string(ID_PREFIX) + std::to_string(roll), users, accounts, roll);
  _animated = animated;
  _shopped_turn = -1;
  _since_clock = 0.0;
  // Counts within the new table's archive, so it must go back to zero with each match.
  _stored = 0;
  _play_computers();
  // Read after the computer seats have moved: the snapshot returned here already shows their
  // turns, and poll should not report them a second time.
  _seen_turn = _table->turn();
  return _snapshot();
}

Value TeamTraining::poll(double delta) {
  // Time is not passed to the table during the results, which is what holds them until the player
  // continues.
  if (!_table || _table->phase() == "finished" || _table->phase() == "results") return Value(make_dict());
  _table->advance(delta, _online);
  _play_computers();
  if (_table->turn() != _seen_turn) {
    _seen_turn = _table->turn();
    _since_clock = 0.0;
    return _snapshot();
  }
  _since_clock += delta;
  if (_since_clock < CLOCK_EVERY) return Value(make_dict());
  // The surplus is dropped, not carried over: with steps of 0.1 s a record comes on every third
  // call.
  _since_clock = 0.0;
  return _table->clock_for(PLAYER);
}

Value TeamTraining::submit(std::string_view verb, const Value& value) {
  if (!_table) return Value(make_dict());
  Value answer;
  if (verb == CONTINUE) {
    const bool waiting = _table->phase() == "results";
    // Spends the rest of the results' time in one step. The lower bound of zero keeps a negative
    // rest from reaching the table. In any other phase the verb is refused here and the table
    // never sees it.
    if (waiting) _table->advance(std::max(0.0, _table->left()), _online);
    answer = waiting ? Value{{"ok", true}} : TeamTable::reject("Команда не поддерживается");
  } else {
    answer = _act(PLAYER, verb, value);
  }
  _play_computers();
  _seen_turn = _table->turn();
  Value snap = _snapshot();
  snap["answer"] = std::move(answer);
  return snap;
}

Value TeamTraining::_snapshot() {
  _store_rounds();
  return _table->snapshot(PLAYER);
}

void TeamTraining::_store_rounds() {
  const Value& archive = get_array(_table->d, "archive");
  // _stored is also the index of the next round to write. With three rounds archived and _stored
  // at 1, rounds 1 and 2 are written. A failure at 1 returns before the count moves, so round 2
  // cannot get ahead of it.
  while (_stored < archive.size()) {
    const PracticeRow row = PracticeStats::team(archive[_stored], _table->id(), _clock);
    if (PracticeStats::store_record(row, _stats) != Error::ok) {
      _warn(STORE_WARNING);
      return;
    }
    ++_stored;
  }
}

Value TeamTraining::_act(int seat, std::string_view verb, const Value& value) {
  const Value& s = _table->seat(seat);
  // Number, turn and revision are read from the table anew for each command, because one computer
  // shop can send several in a row and each has to fit the state the last one left.
  Value request{{"id", _table->id()},
                {"n", get_int(s, "last", 0) + 1},
                {"turn", _table->turn()},
                {"rev", get_int(s, "rev", 0)},
                {"verb", std::string(verb)},
                {"value", value},
                {"deal", _table->participant(seat).shop_deals.value_or(0)}};
  return _table->act(seat, request);
}

void TeamTraining::_play_computers() {
  // A pick opens the next turn, which may be a computer seat's again.
  for (int guard = 0; guard < TeamTable::SEATS && _table->phase() == "hero"; ++guard) {
    const int before = _table->draft_seat();
    _computer_pick();
    if (_table->draft_seat() == before) break;
  }
  // Comes after the draft, so a last pick that opens the shop has the computer seats shopping in
  // the same call.
  _computer_shops();
}

void TeamTraining::_computer_pick() {
  const int seat = _table->draft_seat();
  if (seat < 0 || seat == PLAYER) return;
  // Nothing is scheduled for later; the next call of poll tries this seat again.
  if (_animated && _table->elapsed() < COMPUTER_PICK) return;
  _act(seat, "hero", Value(_table->auto_hero(seat)));
}

void TeamTraining::_computer_shops() {
  if (_table->phase() != "shop" || _shopped_turn == _table->turn()) return;
  _shopped_turn = _table->turn();
  const TableSeeds& seeds = _table->seeds();
  for (int i = 0; i < TeamTable::SEATS; ++i) {
    if (i == PLAYER || _table->participant(i).eliminated) continue;
    // Seeded from the match seed, the seat and the round, so a repeated seed gives a seat the same
    // generator whatever the other seats drew.
    SeededRng rng(seeds.derive(Value::array({_table->seed(), "seat", i, _table->game.round})));
    const std::vector<std::string> options = strings_of(get_array(_table->seat(i), "relics"));
    SeatAI::shop(_table->game, seeds, _table->seed(), i, options, rng,
                 [this](int who, std::string_view verb, const Value& value) { return _act(who, verb, value); });
  }
  // Their commands moved nothing on: the shop's turn is the one just played.
  _shopped_turn = _table->turn();
}

}  // namespace velkor
