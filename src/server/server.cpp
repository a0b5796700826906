/*
 * Runs the server's life: start locks the folder, restores the state and opens the socket,
 * run_until_stopped calls poll once a frame, and stop writes a last checkpoint and closes the
 * connections. During a poll the services change the shared state and mark it through _modified or
 * _changed, while their packets collect in the outbox. _persist then turns those marks into a
 * checkpoint or a journal record, and the packets go out only when that did not fail or get
 * deferred. Services and switches must be set before start.
 */
#include "server/server.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "base/clock.h"
#include "base/data_folder.h"
#include "base/file_io.h"
#include "base/project_settings.h"
#include "server/server_switches.h"
#include "server/services/account_service.h"
#include "server/stop_signal.h"

namespace velkor {

namespace fs = std::filesystem;

Server::Server(NetLoop& loop, ServerLog log, TickSource ticks, const Clock& clock)
    : _loop(loop),
      _log(std::move(log)),
      _clock(clock),
      _ticks(ticks ? std::move(ticks) : TickSource([&clock] { return clock.ticks_usec(); })),
      _ws(loop) {}

Server::~Server() = default;

// A null service, or one added while listening, is dropped without a message. The order of these
// calls is the order in which services run within a step.
void Server::add_service(std::unique_ptr<ServerService> service) {
  if (!service || _listening) return;
  service->attach(*this);
  // The raw pointers in the step lists stay valid because _services owns the object, and moving a
  // unique_ptr does not move what it points to.
  for (const PollStep step : service->steps()) _step_services[static_cast<std::size_t>(step)].push_back(service.get());
  _service_list.push_back(service.get());
  _services.push_back(std::move(service));
}

void Server::use_services(const CoreServices& core) {
  if (!_listening) _core = core;
}

void Server::_run_step(PollStep step, double dt) {
  for (ServerService* service : _at(step)) service->run(step, dt);
}

bool Server::_sync_seasons() {
  bool changed = false;
  // The call stands left of ||, so each service is synchronised even after an earlier one reported
  // a change.
  for (ServerService* service : _at(PollStep::sync_seasons)) changed = service->sync_seasons() || changed;
  return changed;
}

ServiceFigures Server::_figures() const {
  ServiceFigures figures;
  for (ServerService* service : _service_list) service->add_figures(figures);
  return figures;
}

// Without an account service no store sign-in exists, so no edition can be configured.
bool Server::_configure_main_store() {
  return _core.accounts != nullptr && _core.accounts->configure_main_store();
}

bool Server::_configure_playtest(std::string& application_id) {
  return _core.accounts != nullptr && _core.accounts->configure_playtest(application_id);
}

double Server::unix_time() const { return _clock.unix_time(); }

ServerFlags Server::flags() const {
  ServerFlags flags;
  flags.draining = _draining;
  flags.disk_error = _disk_error;
  flags.require_email = _require_email;
  flags.mail_enabled = _mail_enabled;
  flags.grand_enabled = _grand_enabled;
  flags.fill_after = _fill_after;
  flags.cup_start = _cup_start;
  // _protected_until starts at -1, so a fresh server with _now at 0 is not protecting.
  flags.protecting = _protected_until > _now;
  return flags;
}

bool Server::start_from_args(const std::vector<std::string>& args) {
  ServerSwitches::Settings settings;
  std::string line;
  if (!ServerSwitches::parse(args, settings, line)) {
    _log.error(line);
    _start_error = Error::invalid_data;
    return false;
  }
  _drain_path = DataFolder::file(DRAIN);
  // The switches are applied before the edition is chosen, since the closed test below overrides
  // the e-mail settings.
  apply_switches(settings);
  if (settings.zorna_main && !_configure_main_store()) {
    _log.error(ServerSwitches::TEXT_ZORNA_MAIN);
    _start_error = Error::invalid_data;
    return false;
  }
  fs::path folder = DataFolder::path();
  std::string checkpoint(CHECKPOINT);
  if (settings.zorna_beta) {
    std::string application;
    // The id becomes part of a folder name below, so it is checked before any path is built from
    // it.
    if (!_configure_playtest(application) || !ServerSwitches::valid_application_id(application)) {
      _log.error(ServerSwitches::TEXT_ZORNA_BETA);
      _start_error = Error::invalid_data;
      return false;
    }
    // A closed test keeps all of its storage in a folder of its own.
    folder /= "zorna-" + application;
    // The closed test also gets its own drain marker, so the marker in the shared folder does not
    // drain it.
    _drain_path = folder / "server.drain";
    checkpoint = "server.bin";
    _require_email = true;
    _mail_enabled = true;
    _test_project = application;
  }
  if (folder.empty() || FileIO::ensure_folder(folder) != Error::ok) {
    _log.error("Cannot create the server's data folder " + folder.string());
    _start_error = Error::unavailable;
    return false;
  }
  _start_error = start(settings.port, settings.bind, folder / checkpoint);
  return _start_error == Error::ok;
}

void Server::apply_switches(const ServerSwitches::Settings& settings) {
  if (_listening) return;
  _require_email = settings.require_email;
  _mail_enabled = settings.mail_link;
  _fill_after = settings.fill_after;
  _grand_enabled = settings.grand;
}

// The order matters: the lock comes before the restore so that two servers do not work on the same
// files, and listening comes last so that no client meets a state that is not yet restored. A
// failure after the lock goes through _reset, which gives the lock back.
Error Server::start(uint16_t port, std::string_view bind_ip, const fs::path& checkpoint) {
  if (_listening) return Error::unavailable;
  _bind = std::string(bind_ip);
  _cache_path = checkpoint;
  _next_cup();
  const fs::path folder = checkpoint.has_parent_path() ? checkpoint.parent_path() : fs::path(".");
  const Error locked = _lock.acquire(folder / LOCK);
  if (locked != Error::ok) {
    _log.error(locked == Error::unavailable ? "Another server is already using the data folder " + folder.string()
                                            : "Cannot lock the data folder " + folder.string());
    return Error::unavailable;
  }
  std::string why;
  if (!_restore(why)) {
    const std::string path = _cache_path.string();
    if (!_unfinished_version.empty()) {
      _log.error("Завершите матчи и кубки на сервере с версией правил " + _unfinished_version +
                 ". Сохранение не изменено. " + path);
    } else if (_journal_without_checkpoint) {
      // There is no checkpoint to speak of as preserved: name what was found.
      _log.error(std::string(TEXT_ORPHAN_JOURNAL) + _journal_path().string() + " has no checkpoint " + path +
                 "; nothing was changed");
    } else {
      _log.error(std::string(TEXT_INVALID_CHECKPOINT) + path);
    }
    if (!_journal_without_checkpoint) _log.error("Reason: " + why);
    // Unfinished matches of another rules version give `unavailable`, since the save itself is not
    // damaged; other refusals count as a corrupt file.
    const Error result = _unfinished_version.empty() ? Error::corrupt_file : Error::unavailable;
    _reset();
    return result;
  }
  WsServer::Options options;
  options.bind = _bind;
  options.port = port;
  options.accepts_per_poll = Protocol::ACCEPTS_PER_POLL;
  options.max_connections = MAX_CLIENTS;
  options.limits.max_message = MAX_PACKET;
  options.limits.inbound_bytes = Protocol::SERVER_INBOUND_BUFFER;
  options.limits.outbound_bytes = Protocol::SERVER_OUTBOUND_BUFFER;
  options.limits.max_queued = Protocol::MAX_QUEUED_PACKETS;
  options.limits.open_timeout = HANDSHAKE_TIMEOUT;
  const Error listened = _ws.listen(options);
  if (listened != Error::ok) {
    _log.error("Cannot listen on " + ServerSwitches::endpoint(_bind, port) + " (" + _ws.error() + ")");
    _reset();
    return listened;
  }
  // The first frame measures its dt from here. With _stamp left at 0 that dt would be the whole
  // tick count and could pass for a stall.
  _stamp = _ticks() / 1000;
  _listening = true;
  _print_banner();
  return Error::ok;
}

std::string Server::_unsaved_stop_line() const {
  if (!FileIO::exists(_cache_path)) {
    return std::string(TEXT_FINAL_CHECKPOINT_FAILED) + "no checkpoint was ever written at " + _cache_path.string();
  }
  std::string durable = "the last durable state is " + _cache_path.string();
  if (FileIO::exists(_journal_path())) durable += " with its journal " + _journal_path().string();
  return std::string(TEXT_FINAL_CHECKPOINT_FAILED) + durable;
}

void Server::_print_banner() const {
  _log.info(std::string(ProjectSettings::TITLE) + " " + Protocol::build_label() + " WebSocket " +
            ServerSwitches::endpoint(_bind, _ws.port()) + " rules " + std::string(VERSION));
}

void Server::_next_cup() {
  const auto second = static_cast<int64_t>(std::floor(unix_time()));
  // The result is strictly later than now: second 1000 gives 1800, and second 1800 itself gives
  // 2700.
  _cup_start = (second / CUP_INTERVAL + 1) * CUP_INTERVAL;
}

// Undoes a failed start so that another can be tried. The staged write is abandoned while the lock
// is still held.
void Server::_reset() {
  _staged_write.abandon();
  _staged_packets = 0;
  _lock.release();
  _state = ServerState();
  _journal = TableJournal();
  _restoring.clear();
  _changed.clear();
  _modified = false;
}

bool Server::stop() {
  if (!_listening) return true;
  _batching = false;
  // Tried during a storage pause as well; _disk_error afterwards tells whether this last attempt
  // succeeded.
  save();
  const bool saved = !_disk_error;
  if (!saved) _log.error(_unsaved_stop_line());
  // The held packets are durable now; they go out before the goodbye.
  if (saved) _flush_outbox();
  // After a failed save the held packets are discarded, since they may report changes that are not
  // on the disk.
  _outbox.clear();
  _ws.stop_listening();
  for (const auto& [socket, record] : _clients) {
    _ws.close(socket, Protocol::CLOSE_RESTART, Protocol::RESTART_REASON);
    _ws.forget(socket);
  }
  for (const Declined& declined : _declined) _ws.forget(declined.socket);
  // Let the close frames reach the clients before the loop may go away.
  // The idle count bounds the wait on a clock that does not move by itself.
  const int64_t wait_us = std::chrono::duration_cast<std::chrono::microseconds>(STOP_CLOSE_WAIT).count();
  const int64_t deadline = _clock.ticks_usec() + wait_us;
  // Both bounds come from the same 1000 ms: the deadline on the clock, and 1000 idle passes of
  // about one millisecond each. A pass in which the loop did some work does not count as idle.
  for (int64_t idle = 0; _ws.held() > 0 && _clock.ticks_usec() < deadline && idle < wait_us / 1000;) {
    if (_loop.poll() == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++idle;
    }
  }
  _clients.clear();
  _online.clear();
  _access_sockets.clear();
  _declined.clear();
  _recent_drops.clear();
  _listening = false;
  _lock.release();
  return saved;
}

// Stop requests are looked at only between polls, so a poll under way always finishes before stop
// runs.
bool Server::run_until_stopped() {
  constexpr int64_t frame_us = 1000000 / FRAMES_PER_SECOND;
  while (_listening && !_stop_requested && !StopSignal::requested()) {
    const int64_t began = _ticks();
    const int64_t stamp = began / 1000;
    // The difference is taken between whole millisecond stamps, so the cut-off part of one frame
    // carries into the next and no time is lost: ticks 1016900 and 1033600 give stamps 1016 and
    // 1033, a dt of 0.017.
    const double dt = static_cast<double>(stamp - _stamp) / 1000.0;
    _stamp = stamp;
    poll(dt);
    const int64_t spent = _ticks() - began;
    // A frame that overran its 16666 microseconds is followed by the next poll at once; missed
    // frames are not made up, the larger dt covers them.
    if (spent < frame_us) std::this_thread::sleep_for(std::chrono::microseconds(frame_us - spent));
  }
  return stop();
}

void Server::poll(double dt) {
  if (!_listening) return;
  const int64_t started = _ticks();
  _metrics.last_poll = PollPhases();
  if (!(dt > 0.0)) dt = 0.0;  // negative or not a number
  const double raw_dt = dt;    // a stall still counts as time since the last write
  _loop.poll();

  _close_declined(dt);
  if (dt > STALL_SECONDS) {
    // A stalled loop never turns into game time: the gap is dropped and
    // the tables wait for their players.
    _protect_tables();
    dt = 0.0;
  }
  _checkpoint_in -= dt;
  _since_full_write += raw_dt;
  _pulse -= dt;
  if (!_drain_path.empty()) _operations(dt);

  // While storage fails the poll ends inside this block, before _now and the tables advance, and
  // only the store queues are still served.
  if (_disk_error) {
    if (_checkpoint_in <= 0.0) {
      save();
      if (!_disk_error) {
        // Storage is back, so the held packets may go. The zero pulse forces a pulse in this same
        // poll, and the zero dt keeps this frame's time out of the game clocks.
        _flush_outbox();
        _pulse = 0.0;
        dt = 0.0;
      }
    }
    if (_disk_error) {
      _poll_storage_pause();
      _run_step(PollStep::serve_store_queues, dt);
      _finish_poll(started);
      return;
    }
  }

  _batching = true;
  if (_sync_seasons()) {
    _modified = true;
    _dirty_lobby = true;
  }
  _now += dt;
  // _review_check starts at 0, so the first poll prunes at once; the next time is then 3600
  // seconds after the whole second.
  if (_now >= _review_check) {
    _review_check = std::floor(_now) + REVIEW_PRUNE_SECONDS;
    const double unix = unix_time();
    for (ServerService* service : _at(PollStep::prune_reviews)) {
      if (service->prune_reviews(unix)) _modified = true;
    }
  }
  _accept();
  const int64_t advance_began = _ticks();
  // The tables advance before the sockets are read, so a command read in this poll meets tables
  // already moved on by dt.
  _advance_tables(dt);
  _metrics.last_poll.advance_us = _ticks() - advance_began;
  _run_step(PollStep::tick_grand_cups, dt);
  _run_step(PollStep::expire_invites, dt);
  _read_sockets();
  _run_step(PollStep::serve_store_queues, dt);
  _run_step(PollStep::start_friendly_rooms, dt);
  _run_step(PollStep::launch_groups, dt);
  _run_step(PollStep::tick_mail, dt);
  _run_step(PollStep::open_team_cup_stages, dt);
  // This must come before _pulse_step, which refills _pulse and would hide that a pulse was due.
  // _next_team_time starts at infinity and so asks for nothing until it is set.
  if (_pulse <= 0.0 || _dirty_lobby || _now >= _next_team_time) {
    _run_step(PollStep::matchmaking, dt);
    _dirty_lobby = false;
  }
  if (_pulse <= 0.0) {
    const int64_t pulse_began = _ticks();
    _pulse_step();
    _metrics.last_poll.pulse_us = _ticks() - pulse_began;
  }
  _batching = false;

  const int64_t persist_began = _ticks();
  _persist();
  _metrics.last_poll.persist_us = _ticks() - persist_began;
  // After a failure or a deferral both _changed and the outbox are kept, so the tables and their
  // packets wait for a later write together.
  if (_disk_error) {
    _pulse = 0.0;
    _poll_storage_pause();
  } else if (!_write_deferred) {
    _changed.clear();
    _flush_outbox();
  }
  if (!_disk_error && !_state.tables.empty()) {
    const int64_t prepare_began = _ticks();
    // The earlier of two limits counts: starting 1000 microseconds into the poll, the work may run
    // until 3000; starting at 5500, only until 6500.
    const int64_t prepare_end = std::min(started + POLL_PRECOMPUTE_END_US, prepare_began + PRECOMPUTE_BUDGET_US);
    _prepare_duels(prepare_end);
    const int64_t prepare_done = _ticks();
    _metrics.last_poll.prepare_us = prepare_done - prepare_began;
    // When the poll is already past its limit, lateness is measured from the start of the
    // preparation. Starting at 7000 and ending at 7100 counts as 100 late, not 600.
    _metrics.last_poll.prepare_late_us = std::max<int64_t>(0, prepare_done - std::max(prepare_end, prepare_began));
  }
  _finish_poll(started);
}

void Server::_finish_poll(int64_t started_us) {
  _metrics.poll_peak_us = std::max(_metrics.poll_peak_us, _ticks() - started_us);
}

// Chooses at most one way of writing per poll: a step of the running checkpoint, a new full
// checkpoint, or a journal record of the changed tables.
void Server::_persist() {
  if (_staged_write.busy()) {
    // Nothing else is written while a checkpoint is on its way: the journal
    // follows the generation that write starts.
    _advance_staged_save();
    if (_staged_write.busy() || _disk_error) return;
    // What changed meanwhile is written from the next poll on (one wait for
    // the disk a poll), its packets held until then.
    if (_modified || !_changed.empty()) {
      _write_deferred = true;
      return;
    }
  }
  // The periodic checkpoint is made only while the state has something live; an idle server writes
  // when something was modified.
  if (_modified || (_checkpoint_in <= 0.0 && _state.live())) {
    // Whatever clients do, a full checkpoint is written at most once a
    // second: until then every packet waits, since some depend on it. The
    // tables changed meanwhile go into that checkpoint, not the journal.
    // Spaced writes take a step a poll; unspaced ones are made at once.
    if (_since_full_write >= _full_write_gap && _full_write_gap > 0.0) {
      _begin_staged_save();
    } else if (_since_full_write >= _full_write_gap) {
      save();
    } else {
      _write_deferred = true;
    }
  } else if (!_changed.empty()) {
    _commit_tables();
  }
}

// The timer is refilled first, then traffic is updated for every connection, signed in or not; the
// visits further down reach only players who are online.
void Server::_pulse_step() {
  _pulse = PULSE_SECONDS;
  for (auto& [socket, record] : _clients) record.traffic.on_pulse();
  _run_step(PollStep::pulse_visitors, 0.0);
  // The keys are copied first, since a player may be let go on the way; the
  // copies keep their buffers from pulse to pulse.
  std::size_t count = 0;
  for (const auto& [socket, record] : _clients) {
    if (record.key.empty()) continue;
    const auto online = _online.find(record.key);
    // A connection that is no longer the online socket of its account is passed over, so a key is
    // visited once even if two connections carry it.
    if (online == _online.end() || online->second != socket) continue;
    // The vector only grows, so entries from `count` on may be left over from an earlier pulse;
    // the loop below therefore stops at `count` and not at the vector's size.
    if (count == _pulse_keys.size()) _pulse_keys.emplace_back();
    _pulse_keys[count++].assign(record.key);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& key = _pulse_keys[i];
    // Looked up again because the visit to an earlier player may have removed this one.
    const auto online = _online.find(key);
    ConnectionRecord* record = online == _online.end() ? nullptr : client(online->second);
    if (record == nullptr) continue;
    // Set before the services run, since one of them may let the player go and leave `record`
    // dangling.
    record->ping = _now;
    for (ServerService* service : _at(PollStep::pulse_player)) service->pulse_player(key);
  }
}

}  // namespace velkor
