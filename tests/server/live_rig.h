#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/server_assembly.h"
#include "server/services/session_service.h"
#include "server/table.h"
#include "server/testing/vacant_queue.h"
#include "server_rig.h"

namespace velkor::test {

// A queue whose tickets and invitations a test writes directly.
class FakeQueue final : public VacantQueueService {
 public:
  std::map<std::string, Value> ticket_map;
  std::map<std::string, Value> groups;
  std::vector<std::string> cup_registrations;

  const std::map<std::string, Value>& tickets() const override { return ticket_map; }
  Value group(const std::string& id) const override {
    const auto found = groups.find(id);
    return found == groups.end() ? Value() : found->second;
  }
  Value search_info(const std::string&) const override {
    Value info = make_dict();
    info["compatible"] = 0;
    info["need_solos"] = 0;
    return info;
  }
  std::string wait_reason(bool, int64_t count) const override { return "ищем " + std::to_string(count); }
  void dequeue(const std::string& key) override { ticket_map.erase(key); }
  Confirmed confirm(const std::string& key, const std::string& id) override {
    auto found = ticket_map.find(key);
    if (found == ticket_map.end() || get_string(found->second, "group", "") != id || id.empty()) {
      return Confirmed::ignored;
    }
    found->second["confirmed"] = true;
    return Confirmed::waiting;
  }
  void register_for_cup(const std::string& key, const Value& ticket) override {
    ticket_map[key] = ticket;
    cup_registrations.push_back(key);
  }
};

// Tables that show every seat a snapshot and note the actions they are given;
// the tables a cup starts are only kept.
class FakeTables final : public TableService {
 public:
  std::vector<Value> actions;
  std::map<std::string, std::unique_ptr<Table>> started;

  Value snapshot(const std::string& table_id, int seat, bool with_history) override {
    Value snapshot = make_dict();
    snapshot["type"] = "match";
    snapshot["id"] = table_id;
    snapshot["seat"] = seat;
    snapshot["history"] = with_history;
    return snapshot;
  }
  Value act(const std::string&, int, const Value& request) override {
    actions.push_back(request);
    Value reply = make_dict();
    reply["ok"] = true;
    return reply;
  }
  bool take_dirty(const std::string&) override { return false; }
  Value pulse_clock(const std::string& table_id, int, bool paused) override {
    Value clock = make_dict();
    clock["type"] = "clock";
    clock["id"] = table_id;
    clock["paused"] = paused;
    return clock;
  }
  ReturnView::Seat return_seat(const std::string&, int) override { return {}; }
  void shop_presence(const std::string&, bool) override {}
  void start(std::unique_ptr<Table> table) override {
    const std::string id = table->id();
    started[id] = std::move(table);
  }
  Table* table(const std::string& table_id) override {
    const auto found = started.find(table_id);
    return found == started.end() ? nullptr : found->second.get();
  }
};

// The real server, as ServerAssembly builds it, on a temporary folder with
// loopback clients and a tick that moves only when a test moves it.
class LiveRig {
 public:
  explicit LiveRig(ServerSwitches::Settings settings = {}) : _settings(settings) {}
  ~LiveRig() {
    _clients.clear();
    server.reset();
  }

  std::filesystem::path checkpoint() const { return folder.file("velkor_server.bin"); }

  // `queue` and `tables` stay owned by the server; the rig keeps a view of them.
  Error start(bool fake_queue = false, bool fake_tables = false) {
    ServerAssembly::Parts parts;
    if (fake_queue) {
      auto owned = std::make_unique<FakeQueue>();
      queue = owned.get();
      parts.queue = std::move(owned);
    }
    if (fake_tables) {
      auto owned = std::make_unique<FakeTables>();
      tables = owned.get();
      parts.tables = std::move(owned);
    }
    server = ServerAssembly::build(loop, log.log(), [this] { return fake_ticks; }, std::move(parts));
    server->space_full_writes(0.0);  // its polls pass no time
    server->apply_switches(_settings);
    return server->start(0, "127.0.0.1", checkpoint());
  }
  void crash() {
    server.reset();
    queue = nullptr;
    tables = nullptr;
  }

  TestClient& connect() {
    _clients.push_back(std::make_unique<TestClient>(loop));
    _clients.back()->open(server->port());
    TestClient& client = *_clients.back();
    pump_until([&] { return client.is_open(); });
    return client;
  }
  // A hello of the given token, nick and build, with `extra` keys merged in.
  static Value hello(const std::string& token, const std::string& nick = "Тест", Value extra = make_dict()) {
    Value hello = Protocol::greeting();
    hello["type"] = "hello";
    hello["token"] = token;
    hello["nick"] = nick;
    hello.update(extra);
    return hello;
  }
  // Sends the hello and waits for the welcome or the reject.
  TestClient& sign_in(const Value& hello_message) {
    TestClient& client = connect();
    client.send(hello_message);
    pump_until([&] { return client.count("welcome") > 0 || client.count("reject") > 0; });
    return client;
  }

  template <class Done>
  bool pump_until(Done done, double dt = 0.0, int max_frames = 4000) {
    return pump_clients(loop, server.get(), _clients, done, dt, max_frames);
  }
  void pump_frames(int frames, double dt = 0.0) {
    int n = 0;
    pump_until([&] { return ++n >= frames; }, dt, frames + 1);
  }

  TempFolder folder;
  NetLoop loop;
  CapturedLog log;
  int64_t fake_ticks = 1'000'000;
  std::unique_ptr<Server> server;
  FakeQueue* queue = nullptr;
  FakeTables* tables = nullptr;

 private:
  ServerSwitches::Settings _settings;
  std::vector<std::unique_ptr<TestClient>> _clients;
};

// A request of that type with the extra fields.
inline Value request(std::string type, Value extra = make_dict()) {
  Value message = std::move(extra);
  message["type"] = std::move(type);
  return message;
}

// Sends one request and waits until `type` arrives (or a few frames pass when nothing should).
inline bool answered(LiveRig& rig, TestClient& client, const Value& message, std::string_view type) {
  const int before = client.count(type);
  client.send(message);
  return rig.pump_until([&] { return client.count(type) > before; }, 0.0, 200);
}

inline const Value* last_of(const TestClient& client, std::string_view type) {
  for (auto it = client.received.rbegin(); it != client.received.rend(); ++it) {
    if (get_string(*it, "type", "") == type) return &*it;
  }
  return nullptr;
}

// The server turns the client away: its last "reject" carries `code` and
// `text`, and the socket closes with `close`.
inline void expect_refused(LiveRig& rig, TestClient& client, std::string_view code, uint16_t close,
                           std::string_view text) {
  ASSERT_TRUE(rig.pump_until([&] { return client.is_closed(); }, 0.05));
  const Value* reject = last_of(client, "reject");
  ASSERT_NE(reject, nullptr);
  EXPECT_EQ(get_string(*reject, "code", ""), code);
  EXPECT_EQ(get_string(*reject, "message", ""), text);
  EXPECT_EQ(client.close_info().status, close);
}

}  // namespace velkor::test
