#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/value.h"
#include "net/transport/ws_server.h"
#include "server/connection_record.h"
#include "server/server_log.h"
#include "server/server_metrics.h"
#include "server/server_state.h"
#include "server/services/server_service.h"

namespace velkor {

// The server's configuration and conditions as services read them.
struct ServerFlags {
  bool draining = false;
  bool disk_error = false;
  bool require_email = false;
  bool mail_enabled = false;
  bool grand_enabled = false;  // 64-player cups run (never together with CPU fill)
  int fill_after = 0;          // seconds before CPU seats fill a waiting group, 0 = off
  int64_t cup_start = 0;       // Unix time of the next scheduled cup start
  bool protecting = false;     // the tables are protected after a stall; cups wait
};

// The server as its services see it: clocks, flags, the saved state and its
// indexes, the connections, the ways to answer a socket and the marks that
// decide what the poll writes. Nothing else of the server is reachable from
// a service; the sibling services it calls are wired to it at assembly.
class ServerHost {
 public:
  using SocketId = WsServer::Id;

  virtual ~ServerHost() = default;

  virtual double now() const = 0;                 // server seconds, still during stalls and storage pauses
  virtual double unix_time() const = 0;           // Unix seconds
  virtual int64_t tick_us() const = 0;            // monotonic microseconds
  virtual ServerFlags flags() const = 0;

  // Accounts, tables, cups and the indexes `membership`, `grand_members`, `team_members`.
  virtual ServerState& state() = 0;
  virtual const std::map<SocketId, ConnectionRecord>& clients() const = 0;
  virtual ConnectionRecord* client(SocketId socket) = 0;
  virtual const std::unordered_map<std::string, SocketId>& online() const = 0;
  virtual const std::unordered_map<std::string, SocketId>& access_sockets() const = 0;

  // One message to an account or visitor key; held during the poll, except "welcome".
  virtual void send(std::string_view key, const Value& message) = 0;
  // `message` sent as `frame`, its encoding made already; held like send's.
  virtual void send_frame(std::string_view key, const Value& message, std::string frame) = 0;
  // A message already encoded as a server frame, of that `type`; held like send's.
  virtual void send_encoded(std::string_view key, std::string_view type, std::string bytes) = 0;
  // An encoded "clock" frame that shows the seat clock `shown` (when any);
  // held like send's.
  virtual void send_clock(const std::string& key, const std::optional<SeatClock>& shown, std::string frame) = 0;
  // A message written to the socket at once, past the outbox and the storage
  // pause, like a reject: the error that tells a change could not be saved.
  virtual void send_now(SocketId socket, const Value& message) = 0;
  // A reject frame at once, the close about 0.3 s later; the socket leaves the maps.
  virtual void refuse(SocketId socket, std::string_view code, std::string_view reason, uint16_t close_status) = 0;
  // The socket becomes the online socket of `key`.
  virtual void bind_account(SocketId socket, const std::string& key) = 0;
  // The socket becomes the account-page visitor `visitor_key`.
  virtual void bind_visitor(SocketId socket, const std::string& visitor_key) = 0;
  // The key signed in again: it leaves the recent drops, and the incident
  // protection ends when nobody it waited for is still away.
  virtual void returned(const std::string& key) = 0;
  virtual void maintenance_notice(std::string_view key) = 0;
  virtual void save() = 0;
  // The folder of the checkpoint, where services keep their own files.
  virtual std::filesystem::path storage_folder() const = 0;

  virtual void mark_modified() = 0;
  virtual void mark_dirty_lobby() = 0;
  virtual void mark_table_changed(const std::string& table_id) = 0;
  virtual bool table_held(const std::string& table_id) const = 0;
  virtual bool all_present(const std::string& table_id) const = 0;
  // The server time at which the next matchmaking pass is due whatever the
  // pulse (infinity when none); the pass sets and lowers it.
  virtual double next_team_time() const = 0;
  virtual void set_next_team_time(double at) = 0;
  // The current cup slot is used up: the next one becomes current.
  virtual void take_next_cup() = 0;

  virtual ServerMetrics& metrics() = 0;
  virtual const ServerLog& log() const = 0;
};

}  // namespace velkor
