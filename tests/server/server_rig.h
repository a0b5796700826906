#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/crypto.h"
#include "base/temp_folder.h"
#include "core/value.h"
#include "net/protocol.h"
#include "net/transport/net_loop.h"
#include "net/transport/ws_client.h"
#include "server/server.h"
#include "server/server_log.h"
#include "server/services/account_service.h"
#include "server/services/session_service.h"

namespace velkor::test {

// The lines a server printed.
struct CapturedLog {
  std::vector<std::string> info;
  std::vector<std::string> errors;

  ServerLog log() {
    return ServerLog([this](std::string_view line) { info.emplace_back(line); },
                     [this](std::string_view line) { errors.emplace_back(line); });
  }
  bool has_error(std::string_view text) const {
    for (const std::string& line : errors) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> info_starting(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : info) {
      if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
  }
};

class TestServer;

// The services to come, as one test service: a valid hello signs the socket
// in under the SHA-256 of its token, and a few test requests change accounts
// and tables the way those services will, each answered with an "ack" that
// only leaves once the change is durable. Every step it takes part in is
// written to the server's trace.
class TestServices final : public ServerService {
 public:
  explicit TestServices(TestServer& server) : _server(server) {}

  std::string_view name() const override { return "test"; }
  std::vector<PollStep> steps() const override {
    std::vector<PollStep> all;
    for (std::size_t i = 0; i < POLL_STEP_COUNT; ++i) all.push_back(static_cast<PollStep>(i));
    return all;
  }

  bool sync_seasons() override;
  bool prune_reviews(double) override;
  void release_table(const std::string& id) override;
  void advance_table(const std::string& id, double) override;
  void run(PollStep step, double dt) override;
  void route(SocketId socket, const Value& message) override;
  void pulse_player(const std::string& key) override;
  void prepare_duels(const std::string& id, int64_t) override;
  void player_dropped(const std::string&) override;
  void drain_began() override;

 private:
  void sign_in(SocketId socket, const Value& hello);
  void request(SocketId socket, const Value& message);

  TestServer& _server;
};

// A closed-test edition's store sign-in answers `playtest_id` when one is given.
class TestAccounts final : public AccountService {
 public:
  explicit TestAccounts(std::optional<std::string> playtest_id) : _playtest(std::move(playtest_id)) {}
  bool configure_main_store() override { return false; }
  bool configure_playtest(std::string& application_id) override {
    if (!_playtest) return false;
    application_id = *_playtest;
    return true;
  }
  bool main_store() const override { return false; }
  bool playtest() const override { return false; }
  std::string authorize_store(SocketId, const Value&, const std::string&, const std::string&) override { return ""; }
  std::string profile_key(const std::string& digest) const override { return digest; }
  void mail_request(SocketId, const std::string&, const Value&) override {}
  std::string report_name(const std::string&, const Value&) override { return ""; }
  bool name_allowed(std::string_view) const override { return true; }
  Value mail_status(const std::string&) const override { return make_dict(); }
  bool mail_linked(const std::string&) const override { return false; }

 private:
  std::optional<std::string> _playtest;
};

// The server with the test services in place of the real ones.
class TestServer : public Server {
 public:
  explicit TestServer(NetLoop& loop, ServerLog log = ServerLog(), TickSource ticks = {},
                      std::optional<std::string> playtest_id = std::nullopt, const Clock& clock = Clock::machine())
      : Server(loop, std::move(log), std::move(ticks), clock) {
    auto accounts = std::make_unique<TestAccounts>(std::move(playtest_id));
    use_services({accounts.get()});
    add_service(std::move(accounts));
    add_service(std::make_unique<TestServices>(*this));
  }

  std::vector<std::string> trace;    // the steps called, in order
  int requests = 0;                  // requests routed to the signed-in sockets
  bool pulse_packets = false;        // send a "tick" to every online key at each pulse
  std::function<void()> on_advance;  // run inside each table step

  void mark(const char* step) { trace.emplace_back(step); }
  bool traced(std::string_view step) const {
    for (const std::string& entry : trace) {
      if (entry == step) return true;
    }
    return false;
  }

  // A friendly table of two or three accounts, as the table service would
  // create it (a plain table of so few seats would have to be a cup's).
  static TableCheckpoint make_table(const std::string& id, const std::vector<std::string>& users) {
    TableCheckpoint table;
    table.edit_table()["id"] = id;
    table.edit_table()["friendly"] = true;
    table.edit_table()["users"] = make_array();
    table.edit_table()["seats"] = make_array();
    for (const std::string& user : users) {
      table.edit_table()["users"].push_back(user);
      Value seat = make_dict();
      seat["receipts"] = make_dict();
      table.edit_table()["seats"].push_back(std::move(seat));
    }
    table.edit_game()["round"] = 1;
    return table;
  }
};

inline bool TestServices::sync_seasons() {
  _server.mark("sync_seasons");
  return false;
}
inline bool TestServices::prune_reviews(double) {
  _server.mark("prune_reviews");
  return false;
}
inline void TestServices::release_table(const std::string& id) { _server.trace.push_back("release_table " + id); }
inline void TestServices::advance_table(const std::string& id, double) {
  _server.trace.push_back("advance_table " + id);
  if (_server.on_advance) _server.on_advance();
}
inline void TestServices::run(PollStep step, double) {
  switch (step) {
    case PollStep::matchmaking: _server.mark("matchmaking_pass"); break;
    case PollStep::pulse_visitors: _server.mark("pulse_access_visitors"); break;
    default: _server.trace.emplace_back(poll_step_name(step)); break;
  }
}
inline void TestServices::pulse_player(const std::string& key) {
  _server.mark("pulse_player");
  if (!_server.pulse_packets) return;
  Value tick = make_dict();
  tick["type"] = "tick";
  host().send(key, tick);
}
inline void TestServices::prepare_duels(const std::string& id, int64_t) {
  _server.trace.push_back("prepare_table_duels " + id);
}
inline void TestServices::player_dropped(const std::string&) { _server.mark("player_dropped"); }
inline void TestServices::drain_began() { _server.mark("begin_drain"); }

inline void TestServices::route(SocketId socket, const Value& message) {
  const ConnectionRecord* record = host().client(socket);
  if (record == nullptr) return;
  if (!record->key.empty()) {
    request(socket, message);
  } else if (!SessionService::refuse_first_message(host(), socket, message)) {
    sign_in(socket, message);
  }
}

inline void TestServices::sign_in(SocketId socket, const Value& hello) {
  _server.mark("sign_in");
  const std::string key = Crypto::sha256_hex(get_string(hello, "token", ""));
  host().bind_account(socket, key);
  // Made before the welcome, yet it must arrive after it.
  Value lobby = make_dict();
  lobby["type"] = "lobby";
  host().send(key, lobby);
  Value welcome = Protocol::greeting();
  welcome["type"] = "welcome";
  host().send(key, welcome);
}

inline void TestServices::request(SocketId socket, const Value& message) {
  ++_server.requests;
  const ConnectionRecord* record = host().client(socket);
  if (record == nullptr) return;
  const std::string key = record->key;
  const std::string type = get_string(message, "type", "");
  ServerState& state = host().state();
  if (type == "nick") {
    AccountRecord& account = state.accounts[key];
    account.nick = get_string(message, "nick", "");
    host().mark_modified();
  } else if (type == "table") {
    const std::string id = get_string(message, "id", "");
    const std::string other = get_string(message, "with", "");
    state.tables[id] = TestServer::make_table(id, {key, other});
    state.membership[key] = id;
    state.membership[other] = id;
    host().mark_modified();
  } else if (type == "burst") {
    // More packets than a socket may queue: the flush must drop it.
    for (int64_t i = 0; i < get_int(message, "count", 0); ++i) {
      Value ack = make_dict();
      ack["type"] = "burst";
      host().send(key, ack);
    }
    return;
  } else if (type == "show_clock") {
    Value clock = make_dict();
    clock["type"] = "clock";
    clock["id"] = "t1";
    clock["turn"] = 3;
    clock["left"] = 2.5;
    host().send(key, clock);
    return;
  } else if (type == "cmd") {
    const std::string id = get_string(message, "id", "");
    const std::string n = std::to_string(get_int(message, "n", 0));
    const int64_t size = get_int(message, "size", 0);
    state.tables.at(id).edit_table()["seats"][0]["receipts"][n] =
        size > 0 ? std::string(static_cast<std::size_t>(size), 'x') : get_string(message, "what", "");
    host().mark_table_changed(id);
  } else {
    return;
  }
  Value ack = make_dict();
  ack["type"] = "ack";
  ack["n"] = get_int(message, "n", 0);
  host().send(key, ack);
}

// One game client on the same loop, speaking the real wire protocol.
class TestClient {
 public:
  explicit TestClient(NetLoop& loop) : _ws(loop) {}

  void open(uint16_t port) { _ws.open("ws://127.0.0.1:" + std::to_string(port) + "/"); }
  bool is_open() const { return _ws.state() == WsClient::State::open; }
  bool is_closed() const { return _ws.state() == WsClient::State::closed; }
  WsChannel::CloseInfo close_info() const { return _ws.close_info(); }

  void send(const Value& message) { _ws.send(Protocol::encode_client_frame(message)); }
  void close() { _ws.close(1000); }
  void send_text(std::string text) { _ws.send(std::move(text)); }
  // A compatible hello; the test server signs it in under SHA-256 of the token.
  void hello(const std::string& token) {
    Value hello = Protocol::greeting();
    hello["type"] = "hello";
    hello["token"] = token;
    hello["nick"] = "Тест";
    send(hello);
  }
  static std::string token(char digit) { return std::string(64, digit); }
  static std::string key_of(char digit) { return Crypto::sha256_hex(token(digit)); }

  void drain() {
    while (std::optional<std::string> bytes = _ws.receive()) {
      if (std::optional<Value> message = Protocol::decode_server_frame(*bytes)) received.push_back(*message);
    }
  }
  // Like `drain`, keeping only the messages of `types`. A frame that does not
  // hold one of their names among its bytes cannot be of them and is dropped
  // undecoded: with many seats, a test receives far more than it reads.
  void drain_only(const std::set<std::string>& types) {
    while (std::optional<std::string> bytes = _ws.receive()) {
      const auto named = [&](const std::string& type) { return bytes->find(type) != std::string::npos; };
      if (std::none_of(types.begin(), types.end(), named)) continue;
      std::optional<Value> message = Protocol::decode_server_frame(*bytes);
      if (message && types.contains(get_string(*message, "type", ""))) received.push_back(std::move(*message));
    }
  }
  std::vector<std::string> types() const {
    std::vector<std::string> list;
    for (const Value& message : received) list.push_back(get_string(message, "type", ""));
    return list;
  }
  int count(std::string_view type) const {
    int n = 0;
    for (const Value& message : received) n += get_string(message, "type", "") == type ? 1 : 0;
    return n;
  }
  bool got_ack(int64_t n) const {
    for (const Value& message : received) {
      if (get_string(message, "type", "") == "ack" && get_int(message, "n", -1) == n) return true;
    }
    return false;
  }

  std::vector<Value> received;

 private:
  WsClient _ws;
};

// Polls the server (which polls the loop) with `dt` per frame and drains
// every client, until `done` holds; bounded in frames and wall time.
template <class Done>
bool pump_clients(NetLoop& loop, Server* server, std::vector<std::unique_ptr<TestClient>>& clients, Done done,
                  double dt, int max_frames) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int frame = 0; frame < max_frames && std::chrono::steady_clock::now() < deadline; ++frame) {
    if (server != nullptr) server->poll(dt);
    loop.poll();
    for (auto& client : clients) client->drain();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

// A temporary data folder, a loop and a server on it that can be crashed
// (destroyed without stop) and started again on the same files.
class Rig {
 public:
  Rig() = default;
  ~Rig() {
    for (auto& client : _clients) client.reset();
    server.reset();
  }

  std::filesystem::path checkpoint() const { return folder.file("velkor_server.bin"); }
  std::filesystem::path journal() const { return folder.file("velkor_server.bin.wal"); }

  Error start() {
    server = std::make_unique<TestServer>(loop, log.log(), [this] { return ticks(); }, std::nullopt, clock);
    server->space_full_writes(0.0);  // its polls pass no time
    return server->start(0, "127.0.0.1", checkpoint());
  }
  // Like a killed process: nothing more is written.
  void crash() { server.reset(); }

  TestClient& connect() {
    _clients.push_back(std::make_unique<TestClient>(loop));
    _clients.back()->open(server->port());
    return *_clients.back();
  }
  // A client signed in under the token of `digit` (its account key is
  // TestClient::key_of(digit)).
  TestClient& sign_in(char digit) {
    TestClient& client = connect();
    pump_until([&] { return client.is_open(); });
    client.hello(TestClient::token(digit));
    pump_until([&] { return client.count("welcome") > 0; });
    return client;
  }

  // Polls the server (which polls the loop) with `dt` per frame and drains
  // every client, until `done` holds; bounded in frames and wall time.
  template <class Done>
  bool pump_until(Done done, double dt = 0.0, int max_frames = 4000) {
    return pump_clients(loop, server.get(), _clients, done, dt, max_frames);
  }
  // Polls a fixed number of frames, e.g. to let server time pass.
  void pump_frames(int frames, double dt = 0.0) {
    int n = 0;
    pump_until([&] { return ++n >= frames; }, dt, frames + 1);
  }

  // A fake microsecond tick: it moves only when a test moves it.
  int64_t ticks() const { return fake_ticks; }

  TempFolder folder;
  NetLoop loop;
  CapturedLog log;
  int64_t fake_ticks = 1'000'000;
  Clock clock = Clock::system();  // the calendar the server reads; a test may make it manual
  std::unique_ptr<TestServer> server;

 private:
  std::vector<std::unique_ptr<TestClient>> _clients;
};

}  // namespace velkor::test
