#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "live_rig.h"
#include "net/client.h"
#include "net/link_environment_guard.h"

namespace velkor {
namespace {

using test::LiveRig;

// The game's own Client against the server's real service list on 127.0.0.1:
// the sign-in and the lobby record as a player's game sees them, and the
// return to the same session with the welcome's grant after the link dropped.
class ClientServerLoopback : public testing::Test {
 protected:
  static constexpr std::string_view KEY = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

  void SetUp() override {
    ASSERT_EQ(rig.start(), Error::ok);
    client = std::make_unique<Client>(rig.loop, [this] { return now_ms; });
    client->received.connect([this](const Value& packet) { received.push_back(packet); });
    client->disconnected.connect([this](const std::string& reason) { lost.push_back(reason); });
  }
  void TearDown() override { client.reset(); }

  std::string address() const { return std::string("ws://127.0.0.1:").append(std::to_string(rig.server->port())); }
  template <class Done>
  bool until(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      rig.server->poll(0.0);
      rig.loop.poll();
      client->poll(0.0);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  int count(std::string_view type) const {
    int n = 0;
    for (const Value& packet : received) n += get_string(packet, "type", "") == type ? 1 : 0;
    return n;
  }

  LiveRig rig;
  int64_t now_ms = 1'000'000;
  std::unique_ptr<Client> client;
  std::vector<Value> received;
  std::vector<std::string> lost;
};

TEST_F(ClientServerLoopback, TheClientSignsInAndHoldsItsLobbyRecord) {
  ASSERT_EQ(client->start(address(), "Путник", KEY), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return client->connected && count("lobby") > 0; }));
  EXPECT_EQ(get_string(client->lobby, "nick", ""), "Путник");
  EXPECT_EQ(get_string(client->lobby, "status", ""), "idle");
  EXPECT_TRUE(has_member(client->lobby, "guild"));
  EXPECT_TRUE(has_member(client->lobby, "season"));
  EXPECT_EQ(rig.server->online().size(), 1U);
  EXPECT_EQ(rig.server->state().accounts.size(), 1U);
  EXPECT_TRUE(lost.empty());
}

TEST_F(ClientServerLoopback, AfterADropTheClientComesBackToItsSessionWithTheGrant) {
  ASSERT_EQ(client->start(address(), "Путник", KEY), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return client->connected && count("lobby") > 0; }));
  const std::string key = rig.server->online().begin()->first;

  // The network goes away under the link: the server still holds the old
  // socket as open (it is kept here, silent), and the game opens a new one.
  std::unique_ptr<WsClient> silent = std::move(client->socket);
  received.clear();
  ASSERT_EQ(client->reconnect_saved("Путник"), Client::StartResult::ok);
  ASSERT_TRUE(until([&] { return client->connected && count("lobby") > 0; }));
  EXPECT_EQ(count("reject"), 0);
  EXPECT_EQ(get_string(client->lobby, "nick", ""), "Путник");
  EXPECT_EQ(rig.server->state().accounts.size(), 1U);
  ASSERT_EQ(rig.server->online().size(), 1U);
  EXPECT_EQ(rig.server->online().begin()->first, key);
  EXPECT_EQ(rig.server->metrics().resumed, 1);
  EXPECT_EQ(lost.size(), 0U);  // the client itself never saw the link go
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

// A home server on a private network address, reached the way a shipped
// game (no development build) reaches it. Nothing may leave this machine in
// a test, so the link's dial seam takes every host to loopback; the address
// rules see the private address itself.
TEST(HomeServerLink, TheShippedGameSignsInToAHomeServerOnAPrivateAddress) {
  test::LinkEnvironmentGuard shipped;
  LiveRig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  WsClient::Options options;
  options.dial = [](const std::string&) { return std::string("127.0.0.1"); };
  Client client(rig.loop, [] { return int64_t{1'000'000}; }, options);
  std::vector<Value> received;
  client.received.connect([&](const Value& packet) { received.push_back(packet); });
  const auto until = [&](auto done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      rig.server->poll(0.0);
      rig.loop.poll();
      client.poll(0.0);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  };
  const std::string port = std::to_string(rig.server->port());
  const std::string key(64, 'c');

  EXPECT_EQ(client.start("ws://203.0.113.5:" + port, "Гость", key), Client::StartResult::invalid_parameter)
      << "a public host still needs wss://";
  EXPECT_FALSE(client.socket);

  for (const std::string host : {"192.168.1.20", "[fd00::20]"}) {
    SCOPED_TRACE(host);
    received.clear();
    ASSERT_EQ(client.start("ws://" + host + ":" + port, "Гость", key), Client::StartResult::ok);
    ASSERT_TRUE(until([&] { return client.connected && !client.lobby.empty(); }));
    EXPECT_EQ(get_string(client.lobby, "nick", ""), "Гость");
    EXPECT_EQ(rig.server->online().size(), 1u);
    client.close();
    ASSERT_TRUE(until([&] { return rig.server->online().empty(); }));
  }
}

}  // namespace
}  // namespace velkor
