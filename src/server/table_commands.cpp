/*
 * Carries out the numbered commands that players send to a table and makes each number take effect
 * at most once while its reply is kept. `act` checks the request, answers a repeat from the kept
 * replies, tests that the sender saw the current state, and only then lets `_execute` apply the
 * rules of the phase. `_execute` handles hero choice and readiness itself and hands the other shop
 * verbs to `_run_verb`, which calls the game session. Back in `act`, a success moves the seat's
 * revision, and the reply is stored under its number whether it succeeded or not.
 */
#include <algorithm>
#include <array>

#include "catalog/game_database.h"
#include "core/utf8.h"
#include "net/protocol.h"
#include "run/tournament_seat.h"
#include "server/table.h"

namespace velkor {

namespace {

constexpr std::string_view BOT_SEAT = "Место занято ботом";
constexpr std::string_view NO_MATCH = "Матч не найден";
constexpr std::string_view STALE = "Команда устарела";
constexpr std::string_view TOO_LATE = "Время на возврат истекло";
constexpr std::string_view CHANGED = "Этап или витрина изменились";
constexpr std::string_view BUILD_CLOSED = "Сейчас нельзя изменить сборку";
constexpr std::string_view RELIC_FIRST = "Сначала выберите реликвию";
constexpr std::string_view UNREADY_FIRST = "Сначала снимите готовность";
constexpr std::string_view EMPTY_SLOT = "Слот пуст.";
constexpr std::string_view AWAKEN_CHOICE = "Выберите вариант ульты.";
constexpr std::string_view NO_PATH = "Путь недоступен";
constexpr std::string_view PATH_CHOSEN = "Путь героя выбран";
constexpr std::string_view NOT_IN_DRAFT = "Выберите реликвию из текущего набора.";
constexpr std::string_view NO_DRAFT = "Набор реликвий недоступен.";
constexpr std::string_view UNSUPPORTED = "Команда не поддерживается";

// Verbs whose success is kept for the whole match.
constexpr std::array<std::string_view, 9> PURCHASES = {"buy",  "sell",   "improve", "temper",       "reforge",
                                                       "seal", "awaken", "relic",   "relic_refresh"};
// Shop verbs that count as taking part.
constexpr std::array<std::string_view, 19> PARTICIPATING = {
    "buy",   "sell",          "improve", "temper", "reforge", "seal",    "awaken",     "relic",        "order",
    "recipe", "relic_refresh", "level",   "reroll", "path",    "support", "tactic", "first_move", "first_ritual",
    "freeze"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view verb) {
  return std::find(list.begin(), list.end(), verb) != list.end();
}

// The limit counts characters, not bytes: a Cyrillic letter takes two bytes in UTF-8, so `size()`
// would halve the room for such text.
bool short_text(const Value& value) {
  return value.is_string() && Utf8::length(value.get_ref<const std::string&>()) <= Table::TEXT_LIMIT;
}

// Decides by the phase the command was given in and by the seat's readiness after it ran, so
// taking readiness back does not count as taking part, while setting it does.
bool participates(std::string_view phase, std::string_view verb, const Value& value, const Value& reply,
                  bool ready_now) {
  if (get_bool(reply, "exchanged", false)) return true;
  if (verb == "hero") return true;
  if (verb == "pledge" && !as_string(value, "").empty()) return true;
  if (phase != "shop") return false;
  if (listed(PARTICIPATING, verb)) return true;
  if (verb == "ready") return ready_now;
  if (verb == "support_request") return as_bool(value, false);
  if (verb == "share_opening") return !as_string(value, "").empty();
  return false;
}

std::string number_key(int64_t n) { return std::to_string(n); }

}  // namespace

Value Table::reject(std::string_view message) {
  Value reply = make_dict();
  reply["ok"] = false;
  reply["message"] = std::string(message);
  return reply;
}

// Eliminated seats are passed over, so they cannot hold up the others. With nobody left to wait
// for, the answer is true.
bool Table::_all_ready() const {
  for (int i = 0; i < seat_count(); ++i) {
    if (!participant(i).eliminated && !_seat_ready(i)) return false;
  }
  return true;
}

Value Table::act(int i, const Value& request) {
  if (i < 0 || i >= seat_count()) return reject(NO_MATCH);
  if (is_bot(i)) return reject(BOT_SEAT);
  const Value& n_value = member(request, "n");
  // A missing number becomes -1 and one that is not whole leaves `whole` empty; both are turned
  // away below. Rejections up to the stale check store no receipt and leave `last` alone.
  const std::optional<int64_t> whole = n_value.is_null() ? std::optional<int64_t>(-1) : Protocol::client_int(n_value);
  const int64_t n = whole.value_or(-1);
  if (get_string(request, "id", "") != _id || !member(request, "id").is_string() || !whole || n <= 0) {
    return reject(NO_MATCH);
  }
  Value& s = seat(i);
  const std::string key = number_key(n);
  // A repeated number gets its first reply back without running again, so a client that lost the
  // answer can resend. This must come before the stale check, which would refuse any number not
  // above `last`.
  if (const Value& stored = get_dict(s, "receipts"); stored.contains(key)) return stored[key];
  if (const Value& bought = get_dict(s, "purchases"); bought.contains(key)) return bought[key];
  const int64_t last = get_int(s, "last", 0);
  // Numbers may skip ahead within the window: with `last` at 7, number 10 is taken if `MAX_AHEAD`
  // is at least 3, and 8 and 9 are stale from then on.
  if (n <= last || n > last + MAX_AHEAD) return reject(STALE);

  const bool technical = get_bool(s, "technical", false);
  // This reply stands when the command turns out not to be current. It is stored like any other,
  // so the same number cannot succeed later.
  Value reply = reject(technical ? TOO_LATE : CHANGED);
  const std::string verb = get_string(request, "verb", "");
  // A missing value becomes 0: verbs that want text refuse it, and those that want a number read
  // it as 0.
  const Value value = request.contains("value") ? request["value"] : Value(0);
  const Participant& p = participant(i);
  // The turn and revision must both be the ones the player last saw. A field that is not a whole
  // number gives an empty optional, which equals no number and so fails the test.
  bool current = left() > 0.0 && Protocol::client_int(member(request, "turn")) == turn() &&
                 Protocol::client_int(member(request, "rev")) == get_int(s, "rev", 0) && !p.eliminated && !technical;
  // Trades must also name the seat's current deal count, which guards against acting on a shop
  // that changed without the revision moving.
  if (current && (verb == "buy" || verb == "sell")) {
    const Value& deal = request.contains("deal") ? request["deal"] : Value(0);
    current = Protocol::client_int(deal) == p.shop_deals.value_or(0);
  }
  // Taken before the command runs, so that participation and the log are judged by the phase the
  // player acted in.
  const std::string now = phase();
  if (current) {
    reply = _execute(i, verb, value);
    if (get_bool(reply, "ok", false)) {
      if (participates(now, verb, value, reply, _seat_ready(i))) {
        s["participated"] = true;
        // An exchange involves two seats, so the ally named in the reply is marked as well. The
        // default of -1 fails the range check.
        if (get_bool(reply, "exchanged", false)) {
          const int64_t ally = get_int(reply, "ally", -1);
          if (ally >= 0 && ally < seat_count()) seat(static_cast<int>(ally))["participated"] = true;
        }
      }
      // Only a success moves the revision: after a refusal the client can send its next command
      // with the same `rev`, but with a new number.
      s["rev"] = get_int(s, "rev", 0) + 1;
      if (now == "shop") {
        // Duels computed ahead rest on the builds and readiness of before, so any successful shop
        // command discards them. The log row then records the gold left after the command.
        _drop_precomputation();
        Value row = Value::array({game.round, verb, value, get_string(reply, "skill_id", ""), participant(i).gold});
        s["log"].push_back(std::move(row));
      }
    }
  }

  reply["receipt"] = _id + "/" + std::to_string(i) + "/" + std::to_string(n);
  // Copied after the receipt is added, so a purchase repeated long after its entry left `receipts`
  // still gets the identical reply.
  if (get_bool(reply, "ok", false) && listed(PURCHASES, verb)) s["purchases"][key] = reply;
  Value& receipts = s["receipts"];
  receipts[key] = reply;
  s["last"] = n;
  // Keys are decimal text, so the oldest is found by comparing numbers: as text, "10" would come
  // before "9".
  while (receipts.size() > RECEIPT_LIMIT) {
    auto oldest = receipts.begin();
    int64_t oldest_n = INT64_MAX;
    for (auto it = receipts.begin(); it != receipts.end(); ++it) {
      const int64_t number = std::stoll(it.key());
      if (number < oldest_n) {
        oldest_n = number;
        oldest = it;
      }
    }
    receipts.erase(oldest);
  }
  dirty = true;
  return reply;
}

Value Table::_execute(int i, std::string_view verb, const Value& value) {
  const std::string now = phase();
  Value& s = seat(i);
  Participant& p = participant(i);
  // The hero must be in `HERO_ORDER` as well as in the database. A seat may choose again while the
  // phase lasts, since readiness is not checked here. Anything else sent in this phase falls
  // through to the refusal below.
  if (now == "hero" && verb == "hero" && value.is_string() && GameDatabase::has_hero(value.get<std::string>()) &&
      std::find(GameDatabase::HERO_ORDER.begin(), GameDatabase::HERO_ORDER.end(), value.get<std::string>()) !=
          GameDatabase::HERO_ORDER.end()) {
    p.hero_id = value.get<std::string>();
    p.hero_name = GameDatabase::hero(p.hero_id).name;
    s["ready"] = true;
    if (_all_ready()) _cut_left(HERO_CUT);
    return Value{{"ok", true}};
  }
  if (now != "shop") return reject(BUILD_CLOSED);
  const bool draft_open = !get_array(s, "relics").empty();
  // Handled before the readiness check further down, as otherwise a ready seat could never take
  // its readiness back.
  if (verb == "ready") {
    if (draft_open) return reject(RELIC_FIRST);
    s["ready"] = !_seat_ready(i);
    if (_all_ready()) _cut_left(SHOP_CUT);
    return Value{{"ok", true}};
  }
  // An open relic draft blocks everything but choosing from it or refreshing it, so no seat
  // becomes ready with a choice pending.
  if (draft_open && verb != "relic" && verb != "relic_refresh") return reject(RELIC_FIRST);
  if (_seat_ready(i)) return reject(UNREADY_FIRST);
  // The session's commands mostly take no seat, so the seat is focused before the verb runs. Its
  // relics are stored afterwards even when the verb was refused.
  _focus(i);
  Value result = _run_verb(i, verb, value);
  _store_relics(i);
  return result;
}

Value Table::_run_verb(int i, std::string_view verb, const Value& value) {
  TournamentSeat& p = participant(i);
  Value& s = seat(i);
  using TextCommand = CommandResult (GameSession::*)(std::string_view);
  static const std::array<std::pair<std::string_view, TextCommand>, 10> TEXT_VERBS = {{
      {"order", &GameSession::set_order},
      {"recipe", &GameSession::set_recipe},
      {"tactic", &GameSession::set_tactic},
      {"first_move", &GameSession::set_first_move},
      {"first_ritual", &GameSession::set_first_ritual},
      {"improve", &GameSession::improve_skill},
      {"temper", &GameSession::temper_skill},
      {"seal", &GameSession::set_seal},
      {"reforge", &GameSession::reforge_skill},
      {"sell", &GameSession::sell_skill},
  }};
  // These verbs share one signature, so they are dispatched from the table. `short_text` has to
  // pass first, because the reference taken below requires a string.
  for (const auto& [name, command] : TEXT_VERBS) {
    if (verb != name) continue;
    if (!short_text(value)) return reject(UNSUPPORTED);
    return (game.*command)(value.get_ref<const std::string&>()).to_value();
  }
  if (verb == "buy") {
    const std::optional<int64_t> slot = Protocol::client_int(value);
    const std::vector<ShopOffer> offers = p.shop_offers;
    if (!slot || *slot < 0 || *slot >= static_cast<int64_t>(offers.size())) return reject(EMPTY_SLOT);
    // Reseeding from the table's seed, the seat and the round makes a mystery offer's outcome
    // independent of random draws made earlier.
    if (offers[static_cast<std::size_t>(*slot)].mystery) {
      game.rng.set_seed(_seeds.mystery(_seed, i, p.mystery_round.value_or(0)));
    }
    return game.buy_offer(static_cast<int>(*slot)).to_value();
  }
  if (verb == "reroll") {
    // The roll count rises before the seat is focused again, since the focus in `_execute` ran
    // with the old count. A failed refresh takes the count back.
    s["roll"] = get_int(s, "roll", 0) + 1;
    _focus(i);
    CommandResult result = game.refresh_shop();
    if (!result.ok) s["roll"] = get_int(s, "roll", 0) - 1;
    return result.to_value();
  }
  if (verb == "level") return game.upgrade_player_level().to_value();
  if (verb == "awaken") {
    const std::optional<int64_t> choice = Protocol::client_int(value);
    if (!choice) return reject(AWAKEN_CHOICE);
    return game.awaken(*choice).to_value();
  }
  if (verb == "path") {
    const std::optional<int64_t> branch = value.is_number() ? Protocol::client_int(value) : std::nullopt;
    if (!branch || !GameSession::choose_path(p, *branch)) return reject(NO_PATH);
    return Value{{"ok", true}, {"message", std::string(PATH_CHOSEN)}};
  }
  if (verb == "freeze") {
    game.toggle_freeze();
    return Value{{"ok", true}};
  }
  if (verb == "relic") {
    const std::vector<std::string>& draft = game.pending_relics;
    const auto found = value.is_string() ? std::find(draft.begin(), draft.end(), value.get<std::string>())
                                         : draft.end();
    if (found == draft.end()) return reject(NOT_IN_DRAFT);
    const int64_t index = found - draft.begin();
    return game.claim_relic(index, value.get_ref<const std::string&>()).to_value();
  }
  if (verb == "relic_refresh") {
    if (!short_text(value)) return reject(NO_DRAFT);
    // The refresh count is part of the seed, so a second refresh before the same deadline draws
    // from a different seed than the first.
    _reseed(Value::array({_seed, get_int(s, "expires", 0), "relic_refresh", p.relic_refreshes.value_or(0)}));
    return game.refresh_relics(value.get_ref<const std::string&>()).to_value();
  }
  return reject(UNSUPPORTED);
}

}  // namespace velkor
