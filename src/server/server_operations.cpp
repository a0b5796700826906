/*
 * Reports the server's status, follows the drain file and runs the tables' timed steps. After a
 * mass drop, tables get a hold in _restoring; while it lasts they are neither advanced nor given
 * duel preparation, until it expires or their players are back.
 */
#include "server/server.h"

#include <cmath>

#include "base/file_io.h"
#include "base/value_codec.h"

namespace velkor {

namespace {

std::string yes_no(bool value) { return value ? "true" : "false"; }

}  // namespace

void Server::_operations(double dt) {
  _report_in -= dt;
  if (_report_in <= 0.0) {
    _report_in = REPORT_SECONDS;
    _log.info(_report_line());
  }
  // The file is looked up only when a pulse is due, not at every poll. _draining follows its
  // presence both ways, so removing it ends the drain.
  if (_pulse > 0.0) return;
  const bool present = FileIO::exists(_drain_path);
  if (present == _draining) return;
  _draining = present;
  // Makes the next call print a status line with the new drain state.
  _report_in = 0.0;
  _log.info("Server drain=" + yes_no(_draining) + " tables=" + std::to_string(_state.tables.size()) +
            " cups=" + std::to_string(_state.cups()));
  if (_draining) {
    for (ServerService* service : _service_list) service->drain_began();
  }
  _dirty_lobby = true;
}

std::string Server::_report_line() const {
  double rtt_sum = 0.0;
  for (const auto& [key, socket] : _online) {
    if (const auto it = _clients.find(socket); it != _clients.end()) rtt_sum += it->second.rtt;
  }
  // At least 1, so an empty server reports 0 instead of dividing by zero. Round trips of 0.04 and
  // 0.06 seconds give 0.1 * 1000 / 2 = 50 ms.
  const double count = static_cast<double>(std::max<std::size_t>(_online.size(), 1));
  const ServiceFigures figures = _figures();
  const auto mean_rtt_ms = static_cast<long long>(std::llround(rtt_sum * 1000.0 / count));
  return "Server online=" + std::to_string(_online.size()) + " queue=" + std::to_string(figures.queued) +
         " tables=" + std::to_string(_state.tables.size()) + " cups=" + std::to_string(_state.cups()) +
         " drain=" + yes_no(_draining) + " storage_ok=" + yes_no(!_disk_error) +
         " mean_rtt_ms=" + std::to_string(mean_rtt_ms) + " totals=" + ValueCodec::to_json(_metrics.to_value()) +
         " predictions=" + ValueCodec::to_json(figures.predictions);
}

void Server::_protect_tables() {
  // One incident per guard period, and none without live play.
  if (_now < _incident_until || !_state.live()) return;
  _incident_until = _now + INCIDENT_GUARD_SECONDS;
  _protected_until = _now + HOLD_SECONDS;
  ++_metrics.incidents;
  for (const auto& [id, table] : _state.tables) {
    const auto hold = _restoring.find(id);
    // A longer hold already in place is kept, never shortened.
    _restoring[id] = hold == _restoring.end() ? _protected_until : std::max(hold->second, _protected_until);
  }
  // Paused clocks go out in this same poll.
  _pulse = 0.0;
  _modified = true;
}

// False for an unknown table, true for one with no human left to wait for. Users and participants
// are matched by index.
bool Server::all_present(const std::string& table_id) const {
  const auto table = _state.tables.find(table_id);
  if (table == _state.tables.end()) return false;
  // Only the humans still playing are waited for; the saved form is the
  // live table's own, refreshed at every change.
  const Value& users = table->second.users();
  const Value& players = get_array(table->second.game(), "participants");
  for (std::size_t i = 0; i < users.size(); ++i) {
    const std::string key = as_string(users[i], "");
    if (key.empty() || TableCheckpoint::computer_key(key)) continue;
    if (i < players.size() && get_bool(players[i], "eliminated", false)) continue;
    if (!_online.contains(key)) return false;
  }
  return true;
}

void Server::_advance_tables(double dt) {
  // Services may remove tables during the walk, so it runs over copied ids and checks each again.
  std::vector<std::string> ids;
  ids.reserve(_state.tables.size());
  for (const auto& [id, table] : _state.tables) ids.push_back(id);
  for (const std::string& id : ids) {
    if (!_state.tables.contains(id)) continue;
    if (const auto hold = _restoring.find(id); hold != _restoring.end()) {
      if (hold->second > _now && !all_present(id)) continue;
      // Erased before the release, so release_table runs once per hold; the table then advances in
      // the same poll.
      _restoring.erase(hold);
      for (ServerService* service : _at(PollStep::release_table)) service->release_table(id);
    }
    for (ServerService* service : _at(PollStep::advance_table)) service->advance_table(id, dt);
  }
}

void Server::_prepare_duels(int64_t until_us) {
  if (_ticks() > until_us || _state.tables.empty()) return;
  std::vector<std::string> ids;
  ids.reserve(_state.tables.size());
  for (const auto& [id, table] : _state.tables) ids.push_back(id);
  // One pass at most, resumed at the next table by the next poll, so that
  // no table starves.
  for (std::size_t visited = 0; visited < ids.size(); ++visited) {
    // The modulo keeps the cursor in range when tables have gone since the last poll. With three
    // tables and the cursor at 2, the order is 2, 0, 1.
    const std::string& id = ids[_duel_cursor % ids.size()];
    _duel_cursor = (_duel_cursor + 1) % ids.size();
    if (!table_held(id)) {
      for (ServerService* service : _at(PollStep::prepare_duels)) service->prepare_duels(id, until_us);
    }
    if (_ticks() > until_us) break;
  }
}

}  // namespace velkor
