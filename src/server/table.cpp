/*
 * Builds a match and carries it from hero choice through rounds of shop, battle and results until
 * it is finished. `create` fills the saved record `d` and the model `game`, then `_bind_state`
 * derives the typed caches from `d`. `advance` counts the phase down and at the deadline hands
 * over to the step that ends it, while `_phase` writes the next phase's timers. `_prepare` opens a
 * round: it points the model at one living seat after another with `_focus`, then pairs them,
 * starts the shop and lets the computer seats act.
 */
#include "server/table.h"

#include <algorithm>
#include <atomic>

#include "base/crypto.h"
#include "catalog/game_database.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "server/seat_ai.h"

namespace velkor {

namespace {

Value string_list(const std::vector<std::string>& items) {
  Value list = make_array();
  for (const std::string& item : items) list.push_back(item);
  return list;
}

std::vector<std::string> strings_of(const Value& list) {
  std::vector<std::string> out;
  if (!list.is_array()) return out;
  for (const Value& item : list) {
    if (item.is_string()) out.push_back(item.get<std::string>());
  }
  return out;
}

// `expires`, `present` and `participated` are left out here; reads of `expires` and `participated`
// fall back to 0 and false.
Value fresh_seat(int64_t lot) {
  Value seat = make_dict();
  seat["lot"] = lot;
  seat["offline"] = 0.0;
  seat["technical"] = false;
  seat["rev"] = 0;
  seat["choice_seconds"] = 0.0;
  seat["byes"] = 0;
  seat["last_bye"] = -1;
  seat["ready"] = false;
  seat["relics"] = make_array();
  seat["offered"] = make_array();
  seat["roll"] = 0;
  seat["last"] = 0;
  seat["receipts"] = make_dict();
  seat["log"] = make_array();
  seat["history"] = make_array();
  seat["hp_raw"] = Table::START_HP_RAW;
  return seat;
}

TournamentSeat fresh_participant(int64_t seat, const Value& account) {
  TournamentSeat p;
  p.id = seat;
  p.name = get_string(account, "nick", GameSession::DEFAULT_NICKNAME);
  p.player_nickname = p.name;
  p.hero_id = get_string(account, "hero", GameDatabase::HERO_ORDER[0]);
  p.hero_name = GameDatabase::hero(p.hero_id).name;
  p.is_player = true;
  p.hp = GameSession::PLAYER_HP;
  p.gold = GameSession::START_GOLD;
  p.order = "";
  p.recipe = "";
  p.tactical_relic = "";
  p.rebuilt = false;
  p.free_refreshes = 0;
  if (get_bool(account, "bot", false)) p.extra["bot"] = true;
  return p;
}

// Revisions are drawn from one counter, so that a table made anew under an
// old table's id never repeats a revision its saved form already holds.
uint64_t next_history_revision() {
  static std::atomic<uint64_t> last{0};
  // The increment comes first, so the first revision is 1 and 0 is never handed out;
  // TableCheckpoint::store takes 0 as "revision unknown".
  return ++last;
}

}  // namespace

Table::Table(const Clock& clock, KeySource keys)
    : _clock(clock),
      _keys(keys ? std::move(keys) : KeySource(&Crypto::random_bytes)),
      _history_revision(next_history_revision()),
      _summaries_revision(next_history_revision()) {
  game.set_clock(clock);
}

Table::~Table() = default;

void Table::create(const std::string& id, const std::vector<std::string>& users, const Value& accounts, bool cup,
                   int64_t roll, bool friendly) {
  game.friendly = friendly;
  d = make_dict();
  d["id"] = id;
  d["users"] = string_list(users);
  d["cup"] = cup;
  d["friendly"] = friendly;
  d["seed"] = roll;
  d["turn"] = 0;
  d["bot_seats"] = make_array();
  d["filled"] = false;
  d["seats"] = make_array();
  d["revealed"] = make_array();
  d["pairs"] = make_dict();
  d["summaries"] = make_array();
  const Bytes key = _keys(TableSeeds::KEY_SIZE);
  d["mystery_key"] = Value::binary(key);

  game.online = true;
  // The school shuffle and then the lot shuffle draw from this one seeded generator. Another draw
  // between them, or a swapped order, would change the lots that a given `roll` produces.
  game.rng.set_seed(roll);
  std::vector<std::string> schools(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
  game._shuffle_array(schools);
  // Needs at least eight schools in SCHOOL_ORDER; those after the eighth shuffled one are blocked.
  game.active_schools.assign(schools.begin(), schools.begin() + 8);
  game.blocked_schools.assign(schools.begin() + 8, schools.end());
  game.shared_pool = SchoolCounts();
  for (const std::string& school : game.active_schools) game.shared_pool.set(school, GameSession::POOL_PER_SCHOOL);
  std::vector<int64_t> lots(users.size());
  for (std::size_t i = 0; i < lots.size(); ++i) lots[i] = static_cast<int64_t>(i);
  game._shuffle_array(lots);

  game.participants.clear();
  // Seats and participants are appended in the order of `users`, so one index names the same
  // player in all three lists and is also the participant's id.
  for (std::size_t i = 0; i < users.size(); ++i) {
    Value seat_state = fresh_seat(lots[i]);
    const Value& account = get_dict(accounts, users[i]);
    TournamentSeat p = fresh_participant(static_cast<int64_t>(i), account);
    if (get_bool(account, "bot", false)) {
      d["bot_seats"].push_back(static_cast<int64_t>(i));
      seat_state["ready"] = true;
    }
    d["seats"].push_back(std::move(seat_state));
    game.participants.push_back(std::move(p));
  }
  d["filled"] = !d["bot_seats"].empty();
  game.filled = filled();

  Value rows = make_array();
  for (const Participant& p : game.participants) rows.push_back(Value{{"name", p.name}});
  PlayerProfile::mark_duplicates(rows, d["users"]);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (has_member(rows[i], "nick_tag")) game.participants[i].nick_tag = get_string(rows[i], "nick_tag", "");
  }

  game.round = 1;
  game.total_rounds = 0;
  game.run_started = false;
  game.round_finished = false;
  game.current_pairs.clear();
  game.bye_id = -1;
  _summaries.clear();
  // Must come before `_phase`, which walks the seats through `seat_count()`; that count is the
  // size of `_bots`, filled only here.
  _bind_state();
  _phase("hero", HERO_SECONDS);
}

void Table::_histories_rewritten() { _history_revision = next_history_revision(); }

void Table::_summaries_rewritten() { _summaries_revision = next_history_revision(); }

// Call it whenever `d` has been replaced as a whole. Both revisions move on, so a checkpoint will
// not take the new histories or summaries for those it already holds.
void Table::_bind_state() {
  _histories_rewritten();
  _summaries_rewritten();
  _id = get_string(d, "id", "");
  _seed = get_int(d, "seed", 0);
  const Value& key = member(d, "mystery_key");
  Bytes bytes;
  if (key.is_binary()) bytes.assign(key.get_binary().begin(), key.get_binary().end());
  _seeds = TableSeeds(std::move(bytes), training());
  const std::size_t count = get_array(d, "seats").size();
  _bots.assign(count, false);
  for (const Value& bot : get_array(d, "bot_seats")) {
    const int64_t i = as_int(bot, -1);
    if (i >= 0 && static_cast<std::size_t>(i) < count) _bots[static_cast<std::size_t>(i)] = true;
  }
}

bool Table::advance(double dt, const Value& online) {
  const std::string now = phase();
  if (now == "finished") return true;
  const bool playing = now == "hero" || now == "shop" || now == "battle";
  const Value& users = get_array(d, "users");
  for (int i = 0; i < seat_count(); ++i) {
    Value& s = seat(i);
    const Participant& p = participant(i);
    const std::string key = i < static_cast<int>(users.size()) ? as_string(users[static_cast<std::size_t>(i)], "") : "";
    // Only the presence of the account key in `online` counts, not its value. Coming back clears
    // the offline time but leaves a `technical` mark standing.
    if (is_bot(i) || (online.is_object() && online.contains(key))) {
      s["offline"] = 0.0;
      if (get_bool(s, "technical", false)) continue;
      if (playing) s["present"] = true;
      if (now == "shop" && !is_bot(i) && !p.eliminated && !get_bool(s, "ready", false) &&
          !get_bool(s, "participated", false)) {
        // Only time within the phase counts: with 0.2 s left, a step of 0.5 adds 0.2. The sum
        // stops at exactly DECISION_GRACE, which is enough for the `>=` test in `inactive`.
        const double step = std::max(0.0, std::min(dt, left()));
        s["choice_seconds"] = std::min(DECISION_GRACE, get_real(s, "choice_seconds", 0.0) + step);
      }
      continue;
    }
    const double offline = get_real(s, "offline", 0.0) + dt;
    s["offline"] = offline;
    // With 59.9 s offline, a step of 0.2 gives 60.1 and marks the seat. The `technical` test makes
    // this happen once, so later polls do not keep throwing away duels computed ahead.
    if (offline >= GRACE && !get_bool(s, "technical", false) && !p.eliminated) {
      s["technical"] = true;
      _drop_precomputation();
    }
  }
  // Runs after the seat loop, which needs the time left before this step. An overshoot is not
  // carried over: 0.1 s left and a step of 0.5 give -0.4, and `_phase` then writes a full new
  // duration.
  d["left"] = left() - dt;
  d["elapsed"] = elapsed() + dt;
  if (left() > 0.0) return false;

  if (now == "hero") {
    _hero_deadline();
  } else if (now == "shop") {
    _fight();
  } else if (now == "battle") {
    _settle();
  } else if (now == "results") {
    if (game.alive_count() <= 1 || game.round >= GameSession::ROUND_LIMIT) {
      _phase("finished", 0.0);
    } else {
      // The round must go up first, because `_prepare` reads it for relic rounds, draft expiry and
      // seeds.
      ++game.round;
      _prepare();
    }
  }
  return true;
}

bool Table::inactive(int i) const {
  if (is_bot(i) || i < 0 || i >= seat_count()) return false;
  const Value& s = seat(i);
  return !get_bool(s, "participated", false) && !get_bool(s, "technical", false) &&
         get_real(s, "choice_seconds", 0.0) >= DECISION_GRACE;
}

// A table without computer seats answers false even when everyone is out, so its phases are never
// shortened.
bool Table::_only_bots_left() const {
  if (!filled()) return false;
  for (int i = 0; i < seat_count(); ++i) {
    if (!is_bot(i) && !participant(i).eliminated) return false;
  }
  return true;
}

void Table::_phase(std::string_view key, double duration) {
  // Every fight writes the round's summaries just before its battle starts.
  if (key == "battle") _summaries_rewritten();
  if (_only_bots_left()) {
    bool human_out_now = false;
    for (int i = 0; i < seat_count(); ++i) {
      const Participant& p = participant(i);
      if (!is_bot(i) && p.eliminated && p.elimination_round == game.round) human_out_now = true;
    }
    // The results of the round in which a human went out keep their given length, so that player
    // can see them. If the last human falls in round 9, the shop of round 10 already lasts only
    // 0.25 s.
    if (!(key == "results" && human_out_now)) duration = std::min(duration, BOTS_ONLY_PHASE);
  }
  _drop_precomputation();
  if (key == "battle") {
    for (Participant& p : game.participants) p.swap_savings.reset();
  }
  d["phase"] = std::string(key);
  d["left"] = duration;
  d["elapsed"] = 0.0;
  // Counts phases rather than rounds: `create` sets 0 and its call for the hero phase makes it 1.
  d["turn"] = turn() + 1;
  dirty = true;
}

void Table::_reseed(const Value& list) { game.rng.set_seed(_seeds.derive(list)); }

// Loads copies of the seat's relic lists into the model; a caller that changes them there must
// write them back with `_store_relics`, or the next focus discards the change.
void Table::_focus(int i) {
  const Participant& p = participant(i);
  game.player_id = i;
  game.player_nickname = p.name;
  game.pending_relics = strings_of(get_array(seat(i), "relics"));
  game.offered_relics = strings_of(get_array(seat(i), "offered"));
  // The seat index is not part of the list, so seats with equal level, roll count and deals derive
  // from the same values. Deals join only when positive, which keeps the list at four items
  // otherwise.
  Value list = Value::array({_seed, game.round, p.level, get_int(seat(i), "roll", 0)});
  if (p.shop_deals.value_or(0) > 0) list.push_back(*p.shop_deals);
  _reseed(list);
}

void Table::_store_relics(int i) {
  seat(i)["relics"] = string_list(game.pending_relics);
  seat(i)["offered"] = string_list(game.offered_relics);
}

void Table::_hero_deadline() {
  game.run_started = true;
  _prepare();
}

void Table::_prepare() {
  game.round_finished = false;
  _shop_opening();
  d["revealed"] = make_array();
  for (int i = 0; i < seat_count(); ++i) {
    // Taken before this seat's income and new shop. Eliminated seats get a row too, so the
    // position in `revealed` stays the seat index.
    Value row = _public(participant(i));
    row.erase("first_move");
    row.erase("first_ritual");
    d["revealed"].push_back(std::move(row));
    if (participant(i).eliminated) continue;

    Value& s = seat(i);
    s["ready"] = false;
    // Has to be reset before `_focus`, which puts the roll count into the shop's seed.
    s["roll"] = 0;
    s["rev"] = get_int(s, "rev", 0) + 1;
    _focus(i);
    TournamentSeat& p = participant(i);
    p.income_info = game._grant_income(p);
    p.free_reroll_used = false;

    const bool relic_round = std::find(GameDatabase::RELIC_ROUNDS.begin(), GameDatabase::RELIC_ROUNDS.end(),
                                       game.round) != GameDatabase::RELIC_ROUNDS.end();
    if (relic_round) {
      // Every drafting seat starts from this same list, whatever its level. The second `_focus`
      // below then restores the seat's shop seed; without it the shop would continue from wherever
      // the draft left the generator.
      _reseed(Value::array({_seed, game.round, "relic"}));
      game.pending_relics.clear();
      game._generate_player_relic_choices();
      _store_relics(i);
      // A draft from round 3 gets 4 here: it stays open during round 4 and is cleared in round 5,
      // since 5 > 4.
      s["expires"] = game.round + 1;
      _focus(i);
    } else if (game.round > get_int(s, "expires", 0)) {
      s["relics"] = make_array();
      game.pending_relics.clear();
      p.relic_refreshes.reset();
    }
    game.prepare_player_shop_for_round();
  }
  _pair();
  const bool relic_round = std::find(GameDatabase::RELIC_ROUNDS.begin(), GameDatabase::RELIC_ROUNDS.end(),
                                     game.round) != GameDatabase::RELIC_ROUNDS.end();
  // The shop phase opens before the computer seats act, so their commands already run under the
  // new turn number.
  _phase("shop", relic_round ? RELIC_SHOP_SECONDS : SHOP_SECONDS);
  _bot_turns();
}

void Table::_bot_turns() {
  for (int i = 0; i < seat_count(); ++i) {
    if (!is_bot(i) || participant(i).eliminated) continue;
    // This list does hold the seat index, giving each computer seat its own generator, separate
    // from the `game.rng` that `_focus` reseeds.
    SeededRng rng(_seeds.derive(Value::array({_seed, "seat", i, game.round})));
    const std::vector<std::string> options = strings_of(get_array(seat(i), "relics"));
    SeatAI::shop(game, _seeds, _seed, i, options, rng,
                 [this](int who, std::string_view verb, const Value& value) { return _bot_command(who, verb, value); });
  }
}

Value Table::_bot_command(int i, std::string_view verb, const Value& value) {
  Value result = _execute(i, verb, value);
  // A refused command leaves the revision and the precomputed duels as they were.
  if (get_bool(result, "ok", false)) {
    seat(i)["rev"] = get_int(seat(i), "rev", 0) + 1;
    _drop_precomputation();
  }
  return result;
}

// Can only shorten the phase: a cut to 3 turns 12 s into 3 but leaves 2 s at 2.
void Table::_cut_left(double most) { d["left"] = std::min(left(), most); }

}  // namespace velkor
