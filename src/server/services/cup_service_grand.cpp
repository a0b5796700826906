// The 64-player series on the server: its pool tables, their results and
// the end of the series for each player.
#include <algorithm>

#include "base/crypto.h"
#include "run/seasons.h"
#include "server/account_roster.h"
#include "server/invite_group.h"
#include "server/launched_table.h"
#include "server/services/cup_service_live.h"
#include "server/services/cup_tables.h"
#include "server/services/lobby_service.h"
#include "server/services/season_service.h"
#include "server/services/server_host.h"
#include "server/table.h"

namespace velkor {

// The whole list is checked before anything is written, so a refusal leaves the state as it was. A
// player already in a series, a team cup or at a table refuses the launch for all.
bool LiveCupService::launch_grand(const std::string& id, const std::vector<std::string>& users) {
  ServerHost& server = host();
  ServerState& state = server.state();
  if (users.size() != Championship::PLAYERS || id.empty() || _championships.contains(id)) return false;
  for (const std::string& key : users) {
    if (!state.accounts.contains(key) || state.grand_members.contains(key) || state.team_members.contains(key) ||
        state.membership.contains(key)) {
      return false;
    }
  }
  Championship series;
  series.open(id, users, state.accounts);
  for (const std::string& key : users) state.grand_members[key] = id;
  // The map owns the series from here on; `series` has been moved from. `placed` must not be used
  // after _start_grand, which can reach _progress_grand and erase a series that is over.
  auto [placed, inserted] = _championships.emplace(id, std::move(series));
  _store(placed->second);
  _start_grand(placed->second);
  return true;
}

void LiveCupService::_tick_grand(double dt) {
  ServerHost& server = host();
  if (server.flags().protecting) return;  // the pause waits while the tables are protected
  Value online;
  // Due ids are collected first, since starting a series can erase it from _championships and
  // would break the loop over that map.
  std::vector<std::string> due;
  for (auto& [id, series] : _championships) {
    if (series.d.playing || series.over()) continue;
    // Built at most once per poll, and only when some series is in its pause.
    if (online.is_null()) online = _online();
    const bool start = series.tick(dt, online);
    // The countdown is written without the modified mark, so a passing second alone asks for no
    // full checkpoint, unlike _store.
    server.state().series[id] = series.d.to_value();
    if (start) due.push_back(id);
  }
  for (const std::string& id : due) _start_grand(_championships.at(id));
}

std::vector<std::string> LiveCupService::_present(const Championship& series, std::size_t pool) const {
  std::vector<std::string> present;
  for (const std::string& key : series.d.pools[pool]) {
    if (series.d.checked.contains(key) && host().online().contains(key)) present.push_back(key);
  }
  return present;
}

void LiveCupService::_start_grand(Championship& series) {
  ServerHost& server = host();
  int64_t seed = 0;
  if (!_draw_seed(seed)) {
    // The pause stays over: the next poll tries again.
    server.log().error("Grand cup " + series.d.id + " waits: no secure random source");
    return;
  }
  // Attendance is taken for all pools before start() and before the first table is made, so every
  // pool is judged on the same moment.
  std::vector<std::vector<std::string>> present(series.d.pools.size());
  for (std::size_t pool = 0; pool < series.d.pools.size(); ++pool) present[pool] = _present(series, pool);
  series.start();
  bool uncontested = false;
  for (std::size_t pool = 0; pool < series.d.pools.size(); ++pool) {
    // A pool falls through to the uncontested booking with too few players or when its table could
    // not be made. One present player is named as the winner; with none, or with two or more and
    // no table, the name is empty.
    if (present[pool].size() >= 2 && _seat_pool(series, pool, present[pool], seed)) continue;
    series.uncontested(pool, present[pool].size() == 1 ? present[pool].front() : std::string());
    uncontested = true;
  }
  _store(series);
  // This may erase the series, so `series` must not be read afterwards.
  if (uncontested) _progress_grand(series.d.id);
}

std::unique_ptr<Table> LiveCupService::_pool_table(const Championship& series, std::size_t pool, int64_t seed) {
  InviteGroup group;
  group.id = Crypto::random_hex(12);
  group.users = series.d.pools[pool];
  group.cup = true;
  // 12 random bytes give 24 hex digits; any other length means the secure source failed.
  if (group.id.size() != 24) return nullptr;
  std::string refusal;
  std::unique_ptr<Table> table =
      LaunchedTable::make(group, false, host().state().accounts, seed, _clock, Table::KeySource(), refusal);
  // The seat count must match the pool, because _seat_pool uses a player's index in the pool as
  // the seat number.
  if (table == nullptr || get_array(table->d, "seats").size() != group.users.size()) return nullptr;
  table->d["series"] = series.d.id;
  // _end_grand reads this number back to know which pool the finished table belongs to.
  table->d["pool"] = static_cast<int64_t>(pool);
  return table;
}

bool LiveCupService::_seat_pool(Championship& series, std::size_t pool, const std::vector<std::string>& present,
                                int64_t seed) {
  ServerHost& server = host();
  std::unique_ptr<Table> table = _pool_table(series, pool, seed);
  if (table == nullptr || server.state().tables.contains(table->id())) {
    server.log().error("Grand cup " + series.d.id + " pool " + std::to_string(pool + 1) +
                       " booked without its game: no table could be made");
    return false;
  }
  // Who did not come loses from the start, below everyone who did.
  const std::vector<std::string>& players = series.d.pools[pool];
  std::vector<int64_t> absent;
  for (std::size_t seat = 0; seat < players.size(); ++seat) {
    if (std::find(present.begin(), present.end(), players[seat]) != present.end()) continue;
    const int i = static_cast<int>(seat);
    table->seat(i)["technical"] = true;
    table->participant(i).extra["no_show"] = true;
    absent.push_back(static_cast<int64_t>(seat));
  }
  table->_rank(absent);
  // Absent players share out the last places. In a pool of eight with three absent, the first gets
  // 8 + 1 - 3 = 6 and the others 7 and 8.
  int64_t place = static_cast<int64_t>(players.size() + 1 - absent.size());
  for (const int64_t seat : absent) table->_place(seat, place++, true);
  // Absent players are bound to the table as well. The id is read here because the next step gives
  // the table away.
  for (const std::string& key : players) server.state().membership[key] = table->id();
  _links->tables.start(std::move(table));
  return true;
}

void LiveCupService::_end_grand(const std::string& id, const Value& table) {
  const auto found = _championships.find(id);
  if (found == _championships.end()) return;
  const int64_t pool = get_int(table, "pool", -1);
  // A table without a pool number reads as -1 and is ignored; a result the series does not accept
  // changes nothing either.
  if (pool < 0 || !found->second.record(static_cast<std::size_t>(pool), get_array(table, "results"))) return;
  _store(found->second);
  _progress_grand(id);
}

void LiveCupService::_progress_grand(const std::string& id) {
  ServerHost& server = host();
  const auto found = _championships.find(id);
  if (found == _championships.end()) return;
  Championship& series = found->second;
  for (const std::string& key : series.intermission(server.state().accounts)) _release(series, key);
  if (series.over()) {
    // The state entry goes first: `id` may be the series' own string, as when _start_grand calls,
    // and dies with the series in the next step.
    server.state().series.erase(id);
    _championships.erase(found);
    server.mark_modified();
    server.mark_dirty_lobby();
    return;
  }
  _store(series);
  for (const std::string& key : series.players()) _links->lobby.lobby(key);
}

// The player leaves the series with its archive as `bracket`, the champion
// with the title; an online player is told with `grand_end`.
void LiveCupService::_release(const Championship& series, const std::string& key) {
  ServerHost& server = host();
  // From here on grand_packet answers null for this player.
  server.state().grand_members.erase(key);
  const bool won = !series.d.winner.empty() && key == series.d.winner;
  // The archive and the title are written for offline players too; only the message below needs a
  // connection.
  if (AccountRecord* account = server.state().accounts.edit(key)) {
    if (won) {
      _links->seasons.seasons().grand_title(AccountRoster::view(*account, &key));
    }
    account->rest["bracket"] = series.d.archive;
  }
  if (!server.online().contains(key)) return;
  Value packet = _links->lobby.profile(key, false);
  packet["type"] = "grand_end";
  packet["won"] = won;
  packet["archive"] = series.d.archive;
  server.send(key, packet);
}

}  // namespace velkor
