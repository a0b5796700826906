#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "link_environment_guard.h"
#include "net/client.h"
#include "scripted_server.h"

namespace velkor::test {

// A Client against a scripted server on 127.0.0.1, with the reconnect
// window's clock in the test's hands and the per-frame time given to `poll`
// by the test: real frames only carry the bytes, no timer needs waiting.
class ClientFixture : public ::testing::Test {
 protected:
  static constexpr std::string_view KEY =
      "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

  explicit ClientFixture(std::vector<std::string> args = {}) : guard({}, std::move(args)) {}

  void SetUp() override {
    ASSERT_TRUE(scripted.listen());
    client = std::make_unique<Client>(loop, [this] { return now_ms; });
    client->received.connect([this](const Value& packet) { received.push_back(packet); });
    client->disconnected.connect([this](const std::string& reason) { lost.push_back(reason); });
  }

  // Steps the loop, the server and the client (with no time passing) until
  // `done` holds.
  template <class Done>
  bool until(Done done) {
    return pump_until(loop, done, [this] {
      scripted.step();
      client->poll(0.0);
    });
  }

  Client::StartResult start(std::string_view nick = "Тест") { return client->start(scripted.url(), nick, KEY); }

  // Started, welcomed and holding its first state packet.
  void sign_in(const Value& first_state) {
    scripted.after_welcome = {first_state};
    ASSERT_EQ(start(), Client::StartResult::ok);
    ASSERT_TRUE(until([&] { return !received.empty(); }));
    scripted.after_welcome.clear();
    received.clear();
  }

  // Sends a frame and waits until the client has taken it.
  void deliver(const Value& frame) {
    const std::size_t before = scripted.received.size();
    const std::size_t seen = received.size();
    scripted.send(frame);
    // Lobbies and clocks are answered; everything else is waited for by what the owner gets.
    until([&] { return received.size() > seen || scripted.received.size() > before; });
    until([&] { return false; }, 5);
  }

  template <class Done>
  bool until(Done done, int frames) {
    return pump_until(loop, done, [this] {
      scripted.step();
      client->poll(0.0);
    }, frames);
  }

  // Lets frames flow for a while, to show that something does not come.
  void settle(int milliseconds) {
    pump_for(loop, std::chrono::milliseconds(milliseconds), [this] {
      scripted.step();
      client->poll(0.0);
    });
  }

  std::vector<std::string> types_sent_since(std::size_t index) const {
    std::vector<std::string> types;
    for (std::size_t i = index; i < scripted.received.size(); ++i) {
      types.push_back(get_string(scripted.received[i], "type", ""));
    }
    return types;
  }

  LinkEnvironmentGuard guard;
  NetLoop loop;
  ScriptedServer scripted{loop};
  int64_t now_ms = 1000000;
  std::unique_ptr<Client> client;
  std::vector<Value> received;
  std::vector<std::string> lost;
};

// A seat's snapshot of a table in its shop phase.
inline Value snapshot(int64_t n, int64_t turn = 3, int64_t rev = 5, int64_t seat = 2) {
  Value rows = make_array();
  for (int i = 0; i < 8; ++i) rows.push_back(Value{{"seat", i}, {"shop_deals", 10 + i}});
  return Value{{"type", "match"}, {"id", "t7"},   {"player_id", seat}, {"turn", turn},
               {"rev", rev},      {"n", n},       {"phase", "shop"},   {"participants", rows}};
}

inline Value clock_of(const Value& snapshot, bool paused = false) {
  return Value{{"type", "clock"}, {"id", snapshot["id"]}, {"turn", snapshot["turn"]}, {"left", 12.5}, {"paused", paused}};
}

}  // namespace velkor::test
