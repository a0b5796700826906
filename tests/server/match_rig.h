#pragma once

#include <chrono>
#include <cstdint>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "live_rig.h"
#include "server/server_assembly.h"
#include "server/services/queue_service.h"
#include "server/testing/service_of.h"

namespace velkor::test {

// The real server (every service, as ServerAssembly builds it) on a manual
// calendar, with numbered players on loopback sockets. Server time moves
// only by the `dt` of the pumped polls, the calendar only when a test moves
// it, and the microsecond tick never, so a selection lane is never cut.
class MatchRig {
 public:
  explicit MatchRig(ServerSwitches::Settings settings = {}) : _settings(settings) {}
  ~MatchRig() {
    _clients.clear();
    server.reset();
  }

  Error start() {
    server = ServerAssembly::build(loop, log.log(), [this] { return fake_ticks; }, {}, clock);
    server->space_full_writes(0.0);  // its polls pass no time
    server->apply_switches(_settings);
    return server->start(0, "127.0.0.1", folder.file("velkor_server.bin"));
  }

  static std::string token(int player) { return Crypto::sha256_hex("player " + std::to_string(player)); }
  static std::string key(int player) { return Crypto::sha256_hex(token(player)); }

  // Signs player `n` in under its own token and waits for its first lobby record.
  TestClient& sign_in(int player) {
    _clients.push_back(std::make_unique<TestClient>(loop));
    TestClient& client = *_clients.back();
    client.open(server->port());
    pump_until([&] { return client.is_open(); });
    client.send(LiveRig::hello(token(player), "Игрок " + std::to_string(player)));
    pump_until([&] { return client.count("lobby") > 0 || client.count("reject") > 0; });
    players[player] = &client;
    return client;
  }
  // Players first..last (inclusive) signed in.
  void sign_in_all(int first, int last) {
    for (int n = first; n <= last; ++n) sign_in(n);
  }
  TestClient& player(int n) { return *players.at(n); }

  // The player searches: "join" (1 × 1) or "team_join" (3 × 3) with a hero.
  void search(int n, bool teams = false) {
    player(n).send(request(teams ? "team_join" : "join", Value{{"hero", "ignis"}}));
  }
  // Players `members` share one room of the mode; the first creates it.
  void room(const std::vector<int>& members, bool teams = false) {
    TestClient& head = player(members.front());
    ASSERT_TRUE(answered_by(head, request("party_create", Value{{"teams", teams}})));
    const std::string code = get_string(member(*last_of(head, "lobby"), "party"), "code", "");
    ASSERT_FALSE(code.empty());
    for (std::size_t i = 1; i < members.size(); ++i) {
      ASSERT_TRUE(answered_by(player(members[i]), request("party_enter", Value{{"code", code}})));
    }
  }
  void confirm(int n) { player(n).send(request("confirm", Value{{"id", invitation(n)}})); }
  // The invitation id the player's ticket names, "" when none.
  std::string invitation(int n) { return get_string(queue().ticket(key(n)), "group", ""); }

  QueueService& queue() { return *test::service_of<QueueService>(*server); }
  Value ticket(int n) { return queue().ticket(key(n)); }
  std::string status(int n) {
    const Value* lobby = last_of(player(n), "lobby");
    return lobby == nullptr ? "" : get_string(*lobby, "status", "");
  }

  // Polls the server with `dt` per frame and drains every client, which
  // answers each lobby record and clock with a pong as a game does, until
  // `done` holds; bounded in frames and wall time.
  template <class Done>
  bool pump_until(Done done, double dt = 0.0, int max_frames = 4000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int frame = 0; frame < max_frames && std::chrono::steady_clock::now() < deadline; ++frame) {
      server->poll(dt);
      loop.poll();
      for (auto& client : _clients) _drain(*client);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return done();
  }
  // Lets `seconds` of server time pass in polls of `dt`.
  void pass(double seconds, double dt = 0.25) {
    const int frames = static_cast<int>(seconds / dt + 0.5);
    for (int frame = 0; frame < frames; ++frame) pump_until([] { return true; }, dt, 1);
  }
  // Polls without server time, so that requests sent are answered: at least
  // six frames and 25 ms, since a loaded machine may hold loopback bytes back
  // longer than a few frames (no server time passes, so waiting longer never
  // changes what the server decides).
  void settle() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(25);
    pump_frames(6);
    while (std::chrono::steady_clock::now() < until) pump_frames(1);
  }
  void pump_frames(int frames) {
    for (int frame = 0; frame < frames; ++frame) pump_until([] { return true; }, 0.0, 1);
  }

  TempFolder folder;
  NetLoop loop;
  CapturedLog log;
  Clock clock = Clock::manual(1'700'000'100);
  int64_t fake_ticks = 1'000'000;
  std::unique_ptr<Server> server;
  std::map<int, TestClient*> players;

 private:
  bool answered_by(TestClient& client, const Value& message) {
    const int before = client.count("lobby");
    client.send(message);
    return pump_until([&] { return client.count("lobby") > before; }, 0.0, 200);
  }

  void _drain(TestClient& client) {
    const std::size_t before = client.received.size();
    client.drain();
    if (!client.is_open()) return;
    for (std::size_t i = before; i < client.received.size(); ++i) {
      const std::string type = get_string(client.received[i], "type", "");
      if (type == "lobby" || type == "clock") client.send(request("pong"));
    }
  }

  ServerSwitches::Settings _settings;
  std::vector<std::unique_ptr<TestClient>> _clients;
};

}  // namespace velkor::test
