#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "core/error.h"
#include "core/value.h"
#include "net/protocol.h"
#include "net/transport/net_loop.h"
#include "net/transport/ws_server.h"
#include "server/checkpoint_file.h"
#include "server/connection_record.h"
#include "server/data_folder_lock.h"
#include "server/server_checkpoint.h"
#include "server/server_log.h"
#include "server/server_metrics.h"
#include "server/server_state.h"
#include "server/server_switches.h"
#include "server/staged_file_replace.h"
#include "server/services/server_host.h"
#include "server/services/server_service.h"
#include "server/table_journal.h"

namespace velkor {

class AccountService;
class SeasonService;
class TableService;

// The authoritative game server: the listening socket, every connection,
// the accounts and live tables, the checkpoint and its journal. All of its
// work happens in poll(), once per frame of the owner's loop; nothing runs
// between polls and no thread is started.
//
// Durability before visibility: every packet made during a poll waits in
// the outbox until the poll's checkpoint or journal write is on the disk;
// when storage fails the server pauses (clock still, packets held, clients
// told) and retries a full checkpoint every 2 s.
//
// Sign-in and routing, accounts, seasons, tables, cups, queues, reunions and
// lobbies are services (ServerService) in one ordered list; the core calls
// them at the poll steps they take part in, in list order, and they reach
// the server only through its ServerHost side and each other only by the
// references they were wired with. ServerAssembly::build makes the server
// with its whole list.
//
// Destroying a server without stop() cuts its connections and writes
// nothing, exactly like a crash, which the checkpoint and the journal are
// made to survive without losing an acknowledged change.
class Server : public ServerHost {
 public:
  using SocketId = WsServer::Id;
  using TickSource = std::function<int64_t()>;  // monotonic microseconds

  static constexpr std::string_view VERSION = ServerCheckpoint::VERSION;
  static constexpr uint16_t DEFAULT_PORT = Protocol::DEFAULT_PORT;
  static constexpr std::size_t MAX_CLIENTS = Protocol::MAX_CONNECTIONS;
  static constexpr std::size_t MAX_PACKET = Protocol::MAX_CLIENT_FRAME;
  static constexpr int64_t CUP_INTERVAL = 900;
  static constexpr double CONFIRM_SECONDS = 15.0;
  static constexpr std::string_view CHECKPOINT = "velkor_server.bin";
  static constexpr std::string_view DRAIN = "velkor_server.drain";
  static constexpr std::string_view LOCK = "velkor_server.lock";

  static constexpr double PULSE_SECONDS = Protocol::PULSE_SECONDS;
  static constexpr double CHECKPOINT_SECONDS = 5.0;   // between periodic checkpoints while something is live
  static constexpr double RETRY_SECONDS = 2.0;        // between checkpoint attempts while storage fails
  // The least time between two full checkpoints of the poll: a burst of
  // changes waits for the next one, its packets held until it is written.
  static constexpr double FULL_WRITE_GAP_SECONDS = 1.0;
  static constexpr double REPORT_SECONDS = 60.0;
  static constexpr double STALL_SECONDS = 8.0;        // a longer gap between polls is dropped
  static constexpr double HOLD_SECONDS = 60.0;        // restored and protected tables wait for their players
  static constexpr double INCIDENT_GUARD_SECONDS = 120.0;
  static constexpr double DROP_WINDOW_SECONDS = 8.0;
  static constexpr std::size_t MASS_DROP = 6;
  static constexpr double REVIEW_PRUNE_SECONDS = 3600.0;
  static constexpr int64_t POLL_PRECOMPUTE_END_US = 6500;  // duel precomputation stops this long after the poll began
  static constexpr int64_t PRECOMPUTE_BUDGET_US = 2000;
  static constexpr int FRAMES_PER_SECOND = 60;
  static constexpr std::chrono::milliseconds STOP_CLOSE_WAIT{1000};
  // Idle sockets must not fill the connection table: a connection that has
  // not finished its WebSocket handshake in this time is cut; one client
  // address holds at most this many links, signed in or not (this machine's
  // own address is exempt: local bots, tests and a home server); and when
  // the table is full, a new connection takes the place of the oldest one
  // that has not signed in.
  static constexpr std::chrono::milliseconds HANDSHAKE_TIMEOUT{3000};
  static constexpr std::size_t MAX_LINKS_PER_ADDRESS = 8;

  static constexpr std::string_view TEXT_STORAGE_WARNING =
      "Server storage unavailable. Holding replies, clocks and matchmaking.";
  static constexpr std::string_view TEXT_STORAGE_NOTICE = "Таймеры остановлены. Сервер восстанавливает сохранение.";
  static constexpr std::string_view TEXT_MAINTENANCE_NOTICE =
      "Сервер готовится к обновлению. Новые матчи временно недоступны.";
  static constexpr std::string_view TEXT_INVALID_CHECKPOINT = "Invalid server checkpoint. Original preserved at ";
  static constexpr std::string_view TEXT_ORPHAN_JOURNAL = "Invalid server checkpoint: the journal ";
  static constexpr std::string_view TEXT_FINAL_CHECKPOINT_FAILED =
      "Server stopped without its final checkpoint (storage unavailable); ";

  // Every time the server reads comes from `clock` (monotonic ticks unless
  // `ticks` is given, and the calendar); it must outlive the server.
  explicit Server(NetLoop& loop, ServerLog log = ServerLog(), TickSource ticks = {},
                  const Clock& clock = Clock::machine());
  ~Server() override;
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // The dedicated server's start: reads the switches, chooses the storage of
  // the edition (the checkpoint and drain marker in the per-user data
  // folder) and starts. False after printing why; start_error() tells the code.
  bool start_from_args(const std::vector<std::string>& args);
  // The switches that shape play (e-mail, mail link, CPU fill, 64-player
  // cups), as start_from_args takes them; only before start().
  void apply_switches(const ServerSwitches::Settings& settings);
  // Locks the checkpoint's folder, restores the checkpoint and journal,
  // listens (port 0 picks a free port) and prints the banner. A refused
  // restore leaves every file as it was.
  Error start(uint16_t port, std::string_view bind_ip, const std::filesystem::path& checkpoint);
  // A final checkpoint, the held packets it made durable, then every
  // connection closed with 1001 "Restart" and the lock released. False when
  // that checkpoint could not be written (during a storage pause, say), after
  // one error line naming the last durable checkpoint. Nothing happens when
  // not listening.
  bool stop();
  // One step of the server; `dt` is the seconds since the previous poll.
  void poll(double dt);
  // The dedicated frame loop: polls at 60 frames per second until a stop is
  // requested (request_stop, SIGTERM/SIGINT/SIGHUP through StopSignal), then
  // stops. Answers what stop() answered.
  bool run_until_stopped();
  void request_stop() { _stop_requested = true; }
  // The largest checkpoint file written (never above what a start reads);
  // a larger state is a storage failure. Lowered by tests.
  void limit_checkpoint_size(std::size_t bytes) { _checkpoint_cap = std::min(bytes, CheckpointFile::READ_CAP); }
  // The least time between two full checkpoints of the poll. Tests whose
  // polls pass no time set 0: every change is then written in its own poll.
  void space_full_writes(double seconds) { _full_write_gap = seconds; }
  // Tests only: the per-address limits apply to loopback peers too, and a
  // loopback peer is taken as the client itself, never as a proxy.
  void limit_loopback_peers(bool on) { _limit_loopback = on; }
  // The drain marker; a home server has none (and no status line).
  void set_drain_marker(std::filesystem::path path) { _drain_path = std::move(path); }
  // Appends a service to the list; only before start().
  void add_service(std::unique_ptr<ServerService> service);
  const std::vector<ServerService*>& services() const { return _service_list; }
  // The services the core calls itself, among those of the list: the edition
  // stores' configuration, the tables' saved forms before every write and
  // the season boards before listening. One left null is work this server
  // does not do. Only before start().
  struct CoreServices {
    AccountService* accounts = nullptr;
    TableService* tables = nullptr;
    SeasonService* seasons = nullptr;
  };
  void use_services(const CoreServices& core);

  bool listening() const { return _listening; }
  uint16_t port() const { return _ws.port(); }
  Error start_error() const { return _start_error; }

  // ---- connections without a socket, for the fuzzers and tests
  // A connection from `address` that has no socket behind it: it is never
  // read, timed out or closed by the transport, and what the server writes
  // to it is discarded. Answers its id.
  SocketId adopt_loose_connection(std::string address = "127.0.0.1");
  // One inbound frame of that connection, handled as a socket's would be.
  void take_frame(SocketId socket, std::string_view frame);
  // Ends that connection as if its socket had gone.
  void drop_loose_connection(SocketId socket);

  const std::filesystem::path& checkpoint_path() const { return _cache_path; }
  const std::filesystem::path& drain_marker() const { return _drain_path; }

  // The host side, as services see it.
  double now() const override { return _now; }
  double unix_time() const override;
  const Clock& clock() const { return _clock; }
  int64_t tick_us() const override { return _ticks(); }
  ServerFlags flags() const override;
  bool draining() const { return _draining; }
  bool disk_error() const { return _disk_error; }
  bool require_email() const { return _require_email; }
  bool mail_enabled() const { return _mail_enabled; }
  int fill_after() const { return _fill_after; }
  bool grand_enabled() const { return _grand_enabled; }
  int64_t cup_start() const { return _cup_start; }
  ServerState& state() override { return _state; }
  const ServerState& state() const { return _state; }
  ServerMetrics& metrics() override { return _metrics; }
  const ServerMetrics& metrics() const { return _metrics; }
  const ServerLog& log() const override { return _log; }
  const std::map<SocketId, ConnectionRecord>& clients() const override { return _clients; }
  ConnectionRecord* client(SocketId socket) override;
  const std::unordered_map<std::string, SocketId>& online() const override { return _online; }
  const std::unordered_map<std::string, SocketId>& access_sockets() const override { return _access_sockets; }
  // A full checkpoint is due at the end of this poll, or of the first poll a
  // second after the last one; what the poll sends waits for it.
  void mark_modified() override { _modified = true; }
  bool modified() const { return _modified; }
  // A matchmaking pass is due in this poll.
  void mark_dirty_lobby() override { _dirty_lobby = true; }
  // A player's command changed this table: it goes into this poll's journal record.
  void mark_table_changed(const std::string& table_id) override { _changed.insert(table_id); }
  // Sends one message to an account (or account-page visitor); held in the
  // outbox during a poll, dropped while storage fails.
  void send(std::string_view key, const Value& message) override;
  void send_frame(std::string_view key, const Value& message, std::string frame) override;
  void send_encoded(std::string_view key, std::string_view type, std::string bytes) override;
  void send_clock(const std::string& key, const std::optional<SeatClock>& shown, std::string frame) override;
  void send_now(SocketId socket, const Value& message) override;
  std::filesystem::path storage_folder() const override { return _cache_path.parent_path(); }
  // A full checkpoint now; on failure the storage pause begins (see disk_error()).
  void save() override;
  // Refuses a socket: a reject frame at once, its close about 0.3 s later.
  void refuse(SocketId socket, std::string_view code, std::string_view reason, uint16_t close_status) override;
  // Makes the socket the online socket of `key` (the sign-in's last step).
  void bind_account(SocketId socket, const std::string& key) override;
  void bind_visitor(SocketId socket, const std::string& visitor_key) override;
  void returned(const std::string& key) override;
  // The "maintenance" error: no new matches while draining.
  void maintenance_notice(std::string_view key) override;
  // A restored or protected table that waits for its players.
  bool table_held(const std::string& table_id) const override { return _restoring.contains(table_id); }
  // Every living human player of the table is online.
  bool all_present(const std::string& table_id) const override;
  double next_team_time() const override { return _next_team_time; }
  void set_next_team_time(double at) override { _next_team_time = at; }
  void take_next_cup() override { _next_cup(); }

 private:
  struct Declined {
    SocketId socket;
    double left;        // seconds until the close; the socket is forgotten at −0.55
    uint16_t status;
    std::string reason;
  };

  // Start-up.
  bool _restore(std::string& why);
  void _print_banner() const;
  std::string _unsaved_stop_line() const;
  void _next_cup();
  void _reset();
  void _finish_poll(int64_t started_us);
  const std::vector<ServerService*>& _at(PollStep step) const { return _step_services[static_cast<std::size_t>(step)]; }
  void _run_step(PollStep step, double dt);
  bool _sync_seasons();
  bool _restored_services();
  // Whether a service refuses the restored state; `why` names its reason.
  bool _services_refuse(std::string& why) const;
  bool _configure_main_store();
  bool _configure_playtest(std::string& application_id);
  ServiceFigures _figures() const;

  // The poll's steps.
  void _close_declined(double dt);
  void _operations(double dt);
  std::string _report_line() const;
  void _advance_tables(double dt);
  void _pulse_step();
  void _persist();
  void _prepare_duels(int64_t until_us);
  void _protect_tables();

  // Connections.
  void _accept();
  bool _address_full(const std::string& limit_key) const;
  std::string _limit_key(const std::string& address) const;
  bool _settle_address(SocketId socket, ConnectionRecord& record);
  bool _evict_unsigned();
  void _read_sockets();
  // A frame read from `socket`; false when the connection was dropped for it.
  bool _take_text(SocketId socket, std::string_view text);
  void _drop(SocketId socket);
  void _remember_drop(const std::string& key);
  bool _write_now(SocketId socket, std::string bytes);
  void _flush_outbox();
  // Sends the first `count` held packets; the rest stay held, in order.
  void _flush_outbox_front(std::size_t count);
  // The online or visitor socket of a key, 0 when none (or while storage fails).
  SocketId _target(std::string_view key);
  SocketId _target(const std::string& key);
  void _deliver(SocketId socket, std::string_view type, std::string bytes);
  void _send_frame(SocketId socket, const Value& message, std::string frame);
  void _poll_storage_pause();
  bool _seated_or_in_cup(const std::string& key) const;

  // Storage.
  void _commit_tables();
  // The tables' saved forms, brought up to date before anything is written.
  void _store_tables();
  void _write_failed();
  // The store of the tables and a new generation's checkpoint file in
  // `_checkpoint_bytes`; ok, or why it cannot be written.
  Error _encode_checkpoint(std::string& generation);
  // A full write that could not be made: the log line of a too large state,
  // then the storage pause.
  void _save_failed(Error written);
  // What follows a full write on the disk: the journal starts the new generation.
  void _saved(const std::string& generation);
  // The poll's full checkpoint, written one step a poll (each step waits for
  // the disk at most once); its packets go out once it is on the disk.
  void _begin_staged_save();
  void _advance_staged_save();
  // The encoder's packed accounts and the season boards, made before listening.
  void _warm_checkpoint();
  std::filesystem::path _journal_path() const { return TableJournal::path_for(_cache_path); }

  NetLoop& _loop;
  ServerLog _log;
  const Clock& _clock;
  TickSource _ticks;
  WsServer _ws;
  DataFolderLock _lock;
  TableJournal _journal;

  bool _listening = false;
  Error _start_error = Error::ok;
  std::string _bind;
  std::filesystem::path _cache_path;
  std::filesystem::path _drain_path;
  std::size_t _checkpoint_cap = CheckpointFile::READ_CAP;
  bool _limit_loopback = false;
  std::string _test_project;
  bool _require_email = false;
  bool _mail_enabled = false;
  bool _grand_enabled = false;
  int _fill_after = 0;
  int64_t _cup_start = 0;

  std::map<SocketId, ConnectionRecord> _clients;          // in accept order
  std::set<SocketId> _loose;                              // connections without a socket
  SocketId _next_loose = SocketId(1) << 62;
  std::unordered_map<std::string, SocketId> _online;      // account key -> its socket
  std::unordered_map<std::string, SocketId> _access_sockets;
  std::vector<Declined> _declined;
  std::vector<std::pair<SocketId, std::string>> _outbox;  // encoded packets held during a poll
  bool _batching = false;
  std::unordered_map<std::string, double> _recent_drops;  // key -> server time its socket dropped

  ServerState _state;
  std::map<std::string, double> _restoring;               // held table id -> server time the hold ends
  std::set<std::string> _changed;                         // tables changed by commands in this poll
  std::string _checkpoint_bytes;                          // the last checkpoint file, its capacity reused
  std::string _journal_tables;                            // the last journal record, its capacity reused

  double _now = 0.0;
  int64_t _stamp = 0;                                     // millisecond tick of the previous frame
  double _pulse = PULSE_SECONDS;
  std::vector<std::string> _pulse_keys;  // the players a pulse visits, reused by the next one
  double _checkpoint_in = CHECKPOINT_SECONDS;
  double _full_write_gap = FULL_WRITE_GAP_SECONDS;
  double _since_full_write = FULL_WRITE_GAP_SECONDS;  // seconds since the last full write began
  bool _write_deferred = false;                        // a full write is due; this poll's packets wait for it
  StagedFileReplace _staged_write;                     // the checkpoint being written over several polls
  std::string _staged_generation;                      // its generation
  std::size_t _staged_packets = 0;                     // the held packets it makes durable, first in the outbox
  int64_t _staged_us = 0;                              // the time its steps took so far
  double _report_in = REPORT_SECONDS;
  double _review_check = 0.0;
  double _next_team_time = std::numeric_limits<double>::infinity();
  std::size_t _duel_cursor = 0;

  bool _modified = false;
  bool _dirty_lobby = false;
  bool _disk_error = false;
  bool _draining = false;
  bool _stop_requested = false;
  double _incident_until = -1.0;
  double _protected_until = -1.0;
  std::string _unfinished_version;
  bool _journal_without_checkpoint = false;  // set by a restore refused for that reason

  ServerMetrics _metrics;

  std::vector<std::unique_ptr<ServerService>> _services;
  std::vector<ServerService*> _service_list;
  CoreServices _core;
  std::array<std::vector<ServerService*>, POLL_STEP_COUNT> _step_services;  // per step, in list order
};

}  // namespace velkor
