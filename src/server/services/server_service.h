#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "net/transport/ws_server.h"
#include "server/services/poll_step.h"

namespace velkor {

class ServerHost;

// What a service adds to the operations report.
struct ServiceFigures {
  std::size_t queued = 0;           // players holding a queue ticket
  Value predictions = make_dict();  // the rating model's accuracy
};

// One part of the server: sign-in and routing, accounts, seasons, tables,
// cups, queues, reunions, lobbies. The server keeps its services in one
// ordered list; at every poll step it calls, in list order, the services
// whose steps() name that step. A service sees the server only through the
// ServerHost it is attached to, and the sibling services it calls only by
// the references the assembly wires it with, both before the server starts.
class ServerService {
 public:
  using SocketId = WsServer::Id;

  virtual ~ServerService() = default;

  virtual std::string_view name() const = 0;
  // The checkpoint keys whose records this service keeps. The checkpoint
  // writes them in its own fixed key order; restored() runs, in list order,
  // after the checkpoint and its journal were read.
  virtual std::vector<std::string_view> checkpoint_keys() const { return {}; }
  // The poll steps the service takes part in.
  virtual std::vector<PollStep> steps() const { return {}; }

  void attach(ServerHost& host) { _host = &host; }

  // Restore: the state was read (or is new); derive what the service keeps.
  // True when the service changed the state, so that a checkpoint follows.
  virtual bool restored() { return false; }
  // After restored(): why the restored state must not be run, "" when it
  // may. Any refusal refuses the whole start, as a damaged checkpoint does.
  virtual std::string restore_refusal() const { return ""; }
  // Right before a checkpoint or journal record is written: the service's
  // records in the state are brought up to date.
  virtual void before_write() {}

  // The steps; each is called only when steps() names it.
  virtual bool sync_seasons() { return false; }             // true when the books changed
  virtual bool prune_reviews(double /*unix_time*/) { return false; }
  virtual void release_table(const std::string& /*table_id*/) {}
  virtual void advance_table(const std::string& /*table_id*/, double /*dt*/) {}
  // The steps that take no argument but the poll's `dt`: grand cups, invites,
  // store queues, friendly rooms, launches, mail, team cup stages,
  // matchmaking and the visitors' pulse.
  virtual void run(PollStep /*step*/, double /*dt*/) {}
  virtual void route(SocketId /*socket*/, const Value& /*message*/) {}
  virtual void pulse_player(const std::string& /*key*/) {}
  virtual void prepare_duels(const std::string& /*table_id*/, int64_t /*until_us*/) {}

  // Notices, to every service in list order.
  virtual void player_dropped(const std::string& /*key*/) {}
  virtual void signed_in(const std::string& /*key*/) {}
  virtual void drain_began() {}

  // The service's part of the operations report.
  virtual void add_figures(ServiceFigures& /*figures*/) const {}

 protected:
  ServerHost& host() const { return *_host; }

 private:
  ServerHost* _host = nullptr;
};

}  // namespace velkor
