/*
 * Plays matches without a person and checks the server's duels by simulating them locally. Packets
 * reach _on_packet(), which confirms lobbies and counts finished matches, while poll() reads the
 * client's latest match state and searches, picks a hero, shops or checks. Duels rebuilt from a
 * battle snapshot are kept under a key of match and round until the results snapshot of that round
 * is compared with them. Steps already handled are remembered by match or round, so polling the
 * same snapshot again does not repeat them.
 */
#include "net/testing/bot_player.h"

#include "battle/battle_engine.h"
#include "battle/participant.h"
#include "run/game_session.h"

namespace velkor {

namespace {

constexpr int MAX_BUYS_PER_ROUND = 12;

// The bot's own participant row, with player_id used directly as the index. The result can refer
// into `match`, so it must not be kept beyond it.
const Value& own_row(const Value& match) {
  const Value& rows = get_array(match, "participants");
  const int64_t seat = get_int(match, "player_id", -1);
  if (seat < 0 || static_cast<std::size_t>(seat) >= rows.size()) return member(rows, "");
  return rows[static_cast<std::size_t>(seat)];
}

// The cheapest offer still on sale that the gold pays for; -1 when none.
int64_t cheapest_offer(const Value& row) {
  const int64_t gold = get_int(row, "gold", 0);
  const Value& offers = get_array(row, "shop_offers");
  int64_t best = -1;
  int64_t best_cost = 0;
  for (std::size_t slot = 0; slot < offers.size(); ++slot) {
    const Value& offer = offers[slot];
    if (!offer.is_object() || get_bool(offer, "sold", false)) continue;
    // An offer without a skill_id counts as an empty slot unless it is marked as a mystery.
    if (get_string(offer, "skill_id", "").empty() && !get_bool(offer, "mystery", false)) continue;
    const int64_t cost = get_int(offer, "cost", -1);
    if (cost < 0 || cost > gold) continue;
    // The strict comparison keeps the earlier slot on a tie: with gold 5 and costs 6, 3 and 3 the
    // answer is slot 1.
    if (best < 0 || cost < best_cost) {
      best = static_cast<int64_t>(slot);
      best_cost = cost;
    }
  }
  return best;
}

}  // namespace

BotPlayer::BotPlayer(NetLoop& loop, Options options, Client::MonotonicMs ms, const Clock& duel_clock)
    : _options(std::move(options)), _duel_clock(duel_clock), _client(std::make_unique<Client>(loop, std::move(ms))) {
  // Both handlers capture `this`, so the bot must stay at one address while its client can still
  // signal.
  _client->received.connect([this](const Value& packet) { _on_packet(packet); });
  _client->disconnected.connect([this](const std::string& reason) { _on_lost(reason); });
}

Client::StartResult BotPlayer::start() {
  const Client::StartResult result = _client->start(_options.url, _options.nick, _options.device_key);
  if (result != Client::StartResult::ok) {
    _refused = true;
    ++_refusals;
  }
  return result;
}

void BotPlayer::cut_link() {
  ++_cuts;
  // The old socket is set aside rather than destroyed, so its destructor does not run at the cut,
  // and the client reconnects without it.
  if (_client->socket) _cut_sockets.push_back(std::move(_client->socket));
  _confirmed.clear();  // a confirmation does not survive the link
  if (_client->reconnect_saved(_options.nick) != Client::StartResult::ok) {
    _refused = true;
    ++_refusals;
  }
}

bool BotPlayer::_act(std::string_view verb, const Value& value) {
  // Callers mark a step as done only on true, so an action the client turned down is tried again
  // on a later poll.
  if (!_client->action(verb, value)) return false;
  ++_commands;
  return true;
}

void BotPlayer::_on_lost(const std::string&) {
  // A refused bot stays down; without this test a lost link after a reject would start a new
  // connection.
  if (_refused) return;
  _confirmed.clear();
  if (_client->reconnect_saved(_options.nick) != Client::StartResult::ok) {
    _refused = true;
    ++_refusals;
  }
}

void BotPlayer::_on_packet(const Value& packet) {
  const std::string type = get_string(packet, "type", "");
  if (type == "reject") {
    _refused = true;
    ++_refusals;
  } else if (type == "error") {
    // An error counts as a refusal, which is enough to fail a fleet, but unlike a reject it does
    // not stop this bot.
    ++_refusals;
  } else if (type == "lobby") {
    const std::string status = get_string(packet, "status", "");
    const std::string id = get_string(packet, "id", "");
    // The id is remembered at once, so lobby packets that arrive before the server reports
    // "confirmed" do not trigger a second confirm. Losing the link clears the set and allows a new
    // one.
    if (status == "confirm" && !id.empty() && !get_bool(packet, "confirmed", false) && !_confirmed.contains(id)) {
      _confirmed.insert(id);
      _client->send(Value{{"type", "confirm"}, {"id", id}});
    }
    // An idle lobby means no search is running, so _search() may join again.
    if (status == "idle") _searching = false;
  } else if (type == "match") {
    const std::string id = get_string(packet, "id", "");
    if (get_string(packet, "phase", "") == "finished" && !_finished.contains(id)) {
      _finished.insert(id);
      ++_matches;
      _searching = false;
    }
  }
}

void BotPlayer::poll(double dt) {
  _client->poll(dt);
  if (_refused || !_client->connected) return;
  const Value& match = _client->match_state;
  const std::string phase = get_string(match, "phase", "");
  if (match.empty() || phase == "finished") {
    _search();
    return;
  }
  _play(match);
}

void BotPlayer::_search() {
  // _searching covers the time between sending a join and the lobby's next status, when the stored
  // lobby may still say "idle".
  if (_searching || done()) return;
  if (get_string(_client->lobby, "status", "") != "idle") return;
  Value join = make_dict();
  join["type"] = _options.teams ? "team_join" : "join";
  join["hero"] = _options.hero;
  if (_client->send(join)) _searching = true;
}

std::string BotPlayer::_round_key(const Value& match) {
  return get_string(match, "id", "") + ":" + std::to_string(get_int(match, "round", 0));
}

void BotPlayer::_play(const Value& match) {
  const std::string phase = get_string(match, "phase", "");
  const std::string id = get_string(match, "id", "");
  const std::string round_key = _round_key(match);
  // Battle and results are handled before the in-flight test below because they only read the
  // snapshot. Waiting for an outstanding command could let the phase pass unchecked.
  if (phase == "battle") {
    if (!_rebuilt.contains(round_key)) _rebuild_duels(match, round_key);
    return;
  }
  if (phase == "results") {
    if (!_compared.contains(round_key)) _compare_results(match, round_key);
    return;
  }
  if (_client->inflight || _client->waiting_for_purchase()) return;
  if (phase == "hero") {
    if (!_heroes_sent.contains(id) && _act("hero", Value(_options.hero))) _heroes_sent.insert(id);
  } else if (phase == "shop") {
    _shop(match, round_key);
  }
}

void BotPlayer::_shop(const Value& match, const std::string& round_key) {
  if (_ready_sent.contains(round_key)) return;
  const Value& answer = member(match, "answer");
  // A refused answer ends buying for this round, so the bot goes on to "ready" instead of asking
  // for the same offer again and again.
  if (answer.is_object() && !get_bool(answer, "ok", true)) _shop_closed[round_key] = true;
  const int64_t slot = cheapest_offer(own_row(match));
  // At most one purchase is sent per poll, and the next one waits for the in-flight test in
  // _play(). The bot reports ready once nothing is affordable, buying is closed or the round's
  // limit is reached.
  if (slot >= 0 && !_shop_closed[round_key] && _buys[round_key] < MAX_BUYS_PER_ROUND) {
    if (!_act("buy", Value(slot))) return;
    ++_buys[round_key];
    ++_purchases;
    if (_cut_on_purchase) {
      // Cleared before the cut, so one request cuts the link on one purchase only.
      _cut_on_purchase = false;
      cut_link();
    }
    return;
  }
  if (_act("ready")) _ready_sent.insert(round_key);
}

void BotPlayer::_rebuild_duels(const Value& match, const std::string& round_key) {
  if (_options.teams) {
    _rebuild_team_battle(match, round_key);
    return;
  }
  const Value& rows = get_array(match, "participants");
  const Value& pairs = get_array(match, "current_pairs");
  std::vector<std::string> schools;
  for (const Value& school : get_array(match, "active_schools")) schools.push_back(as_string(school, ""));
  const int round = static_cast<int>(get_int(match, "round", 1));
  std::vector<Duel> duels;
  for (const Value& pair : pairs) {
    Duel duel;
    duel.a = get_int(pair, "a", -1);
    duel.b = get_int(pair, "b", -1);
    Participant a;
    Participant b;
    const bool seated = duel.a >= 0 && duel.b >= 0 && static_cast<std::size_t>(duel.a) < rows.size() &&
                        static_cast<std::size_t>(duel.b) < rows.size() && has_member(pair, "seed");
    if (!seated || Participant::from_value(rows[static_cast<std::size_t>(duel.a)], a) != Error::ok ||
        Participant::from_value(rows[static_cast<std::size_t>(duel.b)], b) != Error::ok) {
      ++_mismatches;  // a battle snapshot must carry every pair's participants and seed
      // The unfilled duel still takes its slot, because results are compared by position and a gap
      // would shift the later pairs.
      duels.push_back(duel);
      continue;
    }
    BattleEngine engine;
    engine.set_clock(_duel_clock);
    engine.silent = true;
    // Participants, schools, seed and round all come from the server's snapshot; with a different
    // seed the outcome could not be compared with the server's.
    engine.configure(a, b, schools, get_int(pair, "seed", 0), round);
    const BattleSummary summary = engine.simulate_to_end(BattleEngine::DEFAULT_TIME_LIMIT);
    duel.summary = summary.to_value();
    // Turns the winning side back into a seat: for a = 4 and b = 7, side 1 gives 7. A side other
    // than 0 or 1 gives -1, no winner.
    duel.winner = summary.winner_side == 0 ? duel.a : summary.winner_side == 1 ? duel.b : -1;
    duel.damage = GameSession::damage_for_loss(round, summary.winner_survivors);
    duels.push_back(std::move(duel));
  }
  _rebuilt[round_key] = std::move(duels);
}

void BotPlayer::_compare_results(const Value& match, const std::string& round_key) {
  if (_options.teams) {
    _compare_team_results(match, round_key);
    return;
  }
  // Marked before the lookup, so a round whose battle was not seen is passed over once and not
  // tried again.
  _compared.insert(round_key);
  const auto rebuilt = _rebuilt.find(round_key);
  if (rebuilt == _rebuilt.end()) return;  // the battle phase went by unseen (a cut link): nothing to compare
  const std::vector<Duel>& duels = rebuilt->second;
  const Value& entries = get_array(get_dict(match, "last_round_report"), "entries");
  // A different number of entries counts as one mismatch, and then only the slots present on both
  // sides are compared.
  if (entries.size() != duels.size()) ++_mismatches;
  for (std::size_t slot = 0; slot < duels.size() && slot < entries.size(); ++slot) {
    ++_duels;
    const Value& entry = entries[slot];
    // -1 is a real value for a duel without a winner, so a missing winner_id reads as -2 and
    // cannot pass for one.
    if (get_int(entry, "winner_id", -2) != duels[slot].winner || get_int(entry, "damage", -1) != duels[slot].damage) {
      ++_mismatches;
    }
  }
  const int64_t me = get_int(match, "player_id", -1);
  const Value& own = get_dict(match, "last_player_summary");
  for (const Duel& duel : duels) {
    if (duel.a != me && duel.b != me) continue;
    Value expected = duel.summary;
    // my_side depends on who receives the summary, so it is added here and not during the rebuild:
    // 0 when this bot is `a`, 1 when it is `b`.
    if (expected.is_object()) expected["my_side"] = duel.a == me ? 0 : 1;
    if (own != expected) ++_mismatches;
  }
  ++_rounds_checked;
  // _compared already bars a second pass over this round, so its duels can be dropped.
  _rebuilt.erase(rebuilt);
}

}  // namespace velkor
