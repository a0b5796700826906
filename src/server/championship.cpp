/*
 * Runs a seeded cup by editing one shared state, d. After open and start, each pool is booked once
 * through record or uncontested; intermission then ends the game and, after a stage's last one,
 * has _advance build the next pools or close the series. Between games, ready and tick settle when
 * the next start is due. Standings, packets and advancement share the ranking of _order, so the
 * table shown is the one that decides.
 */
#include "server/championship.h"

#include <algorithm>

#include "run/player_profile.h"
#include "run/seasons.h"
#include "server/account_roster.h"

namespace velkor {

namespace {

constexpr std::array<int64_t, 8> PLACE_POINTS = {10, 8, 6, 5, 4, 3, 2, 1};

int64_t rating_of(const AccountBook& accounts, const std::string& key) {
  const AccountRecord* account = accounts.find(key);
  if (account == nullptr) return 0;
  return Seasons::matchmaking(AccountRoster::view(const_cast<AccountRecord&>(*account)), false);
}

// A mark as the last tie-break sees it: lower is better.
int64_t mark_weight(int64_t place) {
  // ABSENT is negative too, so it must be tested before the general case. Places keep 1 to 8, then
  // come bye 9, absence 10 and forfeit 11.
  if (place == Championship::BYE) return 9;
  if (place == Championship::ABSENT) return 10;
  if (place < 0) return 11;
  return place;
}

int64_t count_of(const std::vector<int64_t>& places, int64_t place) {
  return std::count(places.begin(), places.end(), place);
}

}  // namespace

void Championship::open(const std::string& id, const std::vector<std::string>& users, const AccountBook& accounts) {
  std::vector<std::string> seeded = users;
  std::stable_sort(seeded.begin(), seeded.end(), [&](const std::string& a, const std::string& b) {
    return rating_of(accounts, a) > rating_of(accounts, b);
  });
  d = GrandCupState{};
  d.id = id;
  d.pools.assign(POOLS, {});
  for (std::size_t i = 0; i < seeded.size(); ++i) {
    const std::size_t column = i % POOLS;
    // Every second row runs backwards: counted from 0, players 7 and 8 both land in pool 7, and
    // players 15 and 16 in pool 0.
    const bool forward = (i / POOLS) % 2 == 0;
    d.pools[forward ? column : POOLS - 1 - column].push_back(seeded[i]);
    d.score[seeded[i]] = GrandScoreRow{};
    d.checked.insert(seeded[i]);
  }
  // game_over waits for one booking per pool, so a pool without players would hold the series up.
  std::erase_if(d.pools, [](const auto& pool) { return pool.empty(); });
}

void Championship::start() {
  d.playing = true;
  d.finished.clear();
  d.remaining = 0.0;
  ++d.game;
}

bool Championship::ready(const std::string& key) {
  if (d.playing || over() || d.score.find(key) == d.score.end()) return false;
  return d.checked.insert(key).second;
}

bool Championship::tick(double seconds, const Value& online) {
  if (d.playing || over()) return false;
  d.remaining -= seconds;
  // intermission sets 360 seconds. The first 300 run down regardless; in the last 60 the game is
  // due once every player is checked in and online, and at 0 whoever is missing. The answer stays
  // true until start is called.
  if (d.remaining <= 0.0) return true;
  if (d.remaining > RETURN) return false;
  for (const std::string& key : players()) {
    if (!d.checked.contains(key) || !has_member(online, key)) return false;
  }
  return true;
}

bool Championship::booked(std::size_t index) const {
  return std::find(d.finished.begin(), d.finished.end(), static_cast<int64_t>(index)) != d.finished.end();
}

bool Championship::uncontested(std::size_t index, const std::string& present) {
  // game_over only counts the entries of finished, so booking one pool twice could end the game
  // while another still plays.
  if (!d.playing || index >= d.pools.size() || booked(index)) return false;
  d.finished.push_back(static_cast<int64_t>(index));
  for (const std::string& key : d.pools[index]) {
    GrandScoreRow& row = d.score[key];
    // A bye adds no points, but it counts in tie-breaks and in _eligible. With present empty or
    // not in this pool, everyone is marked absent.
    if (!present.empty() && key == present) {
      row.places.push_back(BYE);
      ++row.byes;
    } else {
      row.places.push_back(ABSENT);
    }
  }
  return true;
}

bool Championship::record(std::size_t index, const Value& players) {
  if (!d.playing || index >= d.pools.size() || booked(index)) return false;
  d.finished.push_back(static_cast<int64_t>(index));
  const std::vector<std::string>& pool = d.pools[index];
  for (std::size_t seat = 0; seat < pool.size(); ++seat) {
    GrandScoreRow& row = d.score[pool[seat]];
    // The conditional yields a temporary whose life the reference extends; a seat beyond the list
    // gets a null record instead of reading past the end.
    const Value& record = seat < players.size() ? players[seat] : Value();
    const int64_t placement = get_int_in(record, "placement", 1, 8, 0);
    if (get_bool(record, "technical", false) || placement == 0) {
      row.places.push_back(get_bool(record, "no_show", false) ? ABSENT : FORFEIT);
      continue;
    }
    row.places.push_back(placement);
    row.total += PLACE_POINTS[static_cast<std::size_t>(placement - 1)];
    ++row.played;
  }
  return true;
}

bool Championship::_better(const GrandScoreRow& a, const GrandScoreRow& b) {
  // Equal totals are split by the most first places, then seconds, and so on: places 1 and 3 give
  // 10 + 6, places 2 and 2 give 8 + 8, and the first pair ranks ahead.
  if (a.total != b.total) return a.total > b.total;
  for (int64_t place = 1; place <= 8; ++place) {
    const int64_t ca = count_of(a.places, place);
    const int64_t cb = count_of(b.places, place);
    if (ca != cb) return ca > cb;
  }
  if (a.byes != b.byes) return a.byes > b.byes;
  // Each booking gives every player of a pool one mark, so within a pool these lists are empty
  // together, and the stable sort then keeps the seeded order.
  if (a.places.empty() || b.places.empty()) return false;
  return mark_weight(a.places.back()) < mark_weight(b.places.back());
}

std::vector<std::string> Championship::_order(std::size_t index) const {
  std::vector<std::string> order = d.pools[index];
  std::stable_sort(order.begin(), order.end(), [&](const std::string& a, const std::string& b) {
    return _better(d.score.at(a), d.score.at(b));
  });
  return order;
}

bool Championship::_eligible(const GrandScoreRow& row) const {
  // Absences and forfeits alone never qualify. A bye is enough in the first two stages, but the
  // final (stage 2) needs a game really played.
  return row.played > 0 || (row.byes > 0 && d.stage < 2);
}

Value Championship::standings(std::size_t index, const AccountBook& accounts) const {
  Value rows = make_array();
  Value users = make_array();
  if (index >= d.pools.size()) return rows;
  const std::vector<std::string> order = _order(index);
  for (std::size_t r = 0; r < order.size(); ++r) {
    const GrandScoreRow& score = d.score.at(order[r]);
    const AccountRecord* account = accounts.find(order[r]);
    Value row = score.to_value();
    row["nick"] = account != nullptr ? account->nick : std::string();
    row["rank"] = static_cast<int64_t>(r + 1);
    row["eligible"] = _eligible(score);
    rows.push_back(std::move(row));
    users.push_back(order[r]);
  }
  PlayerProfile::mark_duplicates(rows, users);
  return rows;
}

std::vector<std::string> Championship::intermission(const AccountBook& accounts) {
  std::vector<std::string> released;
  if (!d.playing || !game_over()) return released;
  // With playing cleared, a second call returns nothing until the next start, so a stage cannot
  // advance twice.
  d.playing = false;
  d.remaining = PAUSE + RETURN;
  d.checked.clear();
  if (d.game < GAMES[static_cast<std::size_t>(d.stage)]) return released;
  _advance(accounts, released);
  return released;
}

void Championship::_advance(const AccountBook& accounts, std::vector<std::string>& released) {
  const std::size_t stage = static_cast<std::size_t>(d.stage);
  const std::size_t advance = static_cast<std::size_t>(ADVANCE[stage]);
  std::vector<std::vector<std::string>> next(stage == 0 ? 2 : 1);
  Value stage_rows = make_array();
  for (std::size_t i = 0; i < d.pools.size(); ++i) {
    stage_rows.push_back(standings(i, accounts));
    const std::vector<std::string> order = _order(i);
    for (std::size_t r = 0; r < order.size(); ++r) {
      // Pool 0 sends its first to semifinal 0 and its second to semifinal 1, pool 1 the other way
      // round, so pool mates are split. An ineligible player within the cut is released and the
      // slot is not passed down.
      if (r < advance && _eligible(d.score.at(order[r])))
        next[stage == 0 ? (i + r) % 2 : 0].push_back(order[r]);
      else
        released.push_back(order[r]);
    }
  }
  d.archive.push_back(std::move(stage_rows));
  // Raised only after the loop, because _eligible reads the stage just played.
  ++d.stage;
  d.game = 0;
  std::erase_if(next, [](const auto& pool) { return pool.empty(); });
  // Nobody qualified: the stage jumps to the end without setting a winner, and the loop has
  // already released everyone.
  if (next.empty()) {
    d.stage = static_cast<int64_t>(STAGES.size());
    d.pools.clear();
    d.score.clear();
    return;
  }
  if (d.stage == static_cast<int64_t>(STAGES.size())) {
    // The final is a single pool that advances one player, so the only key left in next is the
    // winner, whom the loop did not release.
    d.winner = next.front().front();
    released.push_back(d.winner);
    d.pools.clear();
    d.score.clear();
    return;
  }
  d.pools = std::move(next);
  d.score.clear();
  for (const auto& pool : d.pools)
    for (const std::string& key : pool) d.score[key] = GrandScoreRow{};
}

Value Championship::packet(const std::string& key, const AccountBook& accounts) const {
  const int index = pool_of(key);
  // pool_of also answers -1 once the series is over, which keeps stage within STAGES, ADVANCE and
  // GAMES below.
  if (index < 0) return Value();
  const std::size_t pool = static_cast<std::size_t>(index);
  const std::size_t stage = static_cast<std::size_t>(d.stage);
  const std::vector<std::string> order = _order(pool);
  const int64_t rank = std::find(order.begin(), order.end(), key) - order.begin() + 1;
  return Value{{"type", "grand"},
               {"id", d.id},
               {"stage", STAGES[stage]},
               {"pool", index + 1},
               {"advance", ADVANCE[stage]},
               {"game", d.game},
               {"games", GAMES[stage]},
               {"playing", d.playing},
               {"left", d.remaining},
               {"ready", d.checked.contains(key)},
               {"rank", rank},
               {"rows", standings(pool, accounts)}};
}

std::string Championship::mark(int64_t place) {
  if (place == BYE) return "Проход";
  if (place == ABSENT) return "Неявка";
  if (place < 0) return "Тех.";
  return std::to_string(place);
}

std::vector<std::string> Championship::players() const {
  std::vector<std::string> keys;
  for (const auto& pool : d.pools) keys.insert(keys.end(), pool.begin(), pool.end());
  return keys;
}

int Championship::pool_of(const std::string& key) const {
  if (over()) return -1;
  for (std::size_t i = 0; i < d.pools.size(); ++i) {
    if (std::find(d.pools[i].begin(), d.pools[i].end(), key) != d.pools[i].end()) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace velkor
