// New accounts made by sign-in: at most three per client address in ten
// minutes and twenty a day, and sixty a minute on the whole server, whatever
// the sockets; an existing account always signs in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live_rig.h"
#include "proxied_peer.h"
#include "server/account_creation_limit.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::ProxiedPeer;
using test::TestClient;
using Verdict = AccountCreationLimit::Verdict;

struct Arrival {
  double at;
  std::string address;
  Verdict verdict;
};

// Each arrival is checked; an allowed one makes its account.
void expect_verdicts(AccountCreationLimit& limit, const std::vector<Arrival>& arrivals) {
  for (const Arrival& arrival : arrivals) {
    SCOPED_TRACE(arrival.address + " at " + std::to_string(arrival.at));
    EXPECT_EQ(limit.check(arrival.address, arrival.at), arrival.verdict);
    if (arrival.verdict == Verdict::allowed) limit.made(arrival.address, arrival.at);
  }
}

TEST(AccountCreationLimit, ThreeInTenMinutesPerAddress) {
  AccountCreationLimit limit;
  expect_verdicts(limit, {
                  {0, "203.0.113.7", Verdict::allowed},
                  {1, "203.0.113.7", Verdict::allowed},
                  {2, "203.0.113.7", Verdict::allowed},
                  {3, "203.0.113.7", Verdict::address_busy},
                  {3, "203.0.113.8", Verdict::allowed},
                  {599.9, "203.0.113.7", Verdict::address_busy},
                  {600.0, "203.0.113.7", Verdict::allowed},   // the first has left the window
                  {600.5, "203.0.113.7", Verdict::address_busy},
                  {601.5, "203.0.113.7", Verdict::allowed},
                  {602.5, "203.0.113.7", Verdict::allowed},
                  {603, "203.0.113.7", Verdict::address_busy},
                  {603, "", Verdict::allowed},                 // this machine's own
                  {603, "", Verdict::allowed},
                  {603, "", Verdict::allowed},
                  {603, "", Verdict::allowed},
              });
}

TEST(AccountCreationLimit, TwentyADayPerAddress) {
  AccountCreationLimit limit;
  std::vector<Arrival> arrivals;
  double at = 0;
  for (int made = 0; made < 20; ++made) {
    arrivals.push_back({at, "198.51.100.4", Verdict::allowed});
    at += made % 3 == 2 ? 601.0 : 1.0;
  }
  arrivals.push_back({at, "198.51.100.4", Verdict::address_busy});
  arrivals.push_back({at + 3600, "198.51.100.4", Verdict::address_busy});
  arrivals.push_back({86399, "198.51.100.4", Verdict::address_busy});
  arrivals.push_back({86400, "198.51.100.4", Verdict::allowed});  // the first is a day old
  expect_verdicts(limit, arrivals);
}

TEST(AccountCreationLimit, SixtyAMinuteOnTheWholeServerAndBoundedEntries) {
  AccountCreationLimit limit;
  std::vector<Arrival> arrivals;
  for (int i = 0; i < 60; ++i) arrivals.push_back({i * 0.5, "10.0." + std::to_string(i) + ".1", Verdict::allowed});
  arrivals.push_back({30, "10.1.0.1", Verdict::server_busy});
  arrivals.push_back({59.9, "10.1.0.2", Verdict::server_busy});
  arrivals.push_back({59.9, "", Verdict::allowed});           // this machine's own is not counted
  arrivals.push_back({60.0, "10.1.0.3", Verdict::allowed});   // the first has left the minute
  arrivals.push_back({60.2, "10.1.0.4", Verdict::server_busy});
  expect_verdicts(limit, arrivals);
  EXPECT_EQ(limit.entries(), 61u);
  EXPECT_EQ(limit.check("10.1.0.5", 200000), Verdict::allowed);
  EXPECT_EQ(limit.entries(), 0u) << "entries leave after a day";
}

class NewAccounts : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(rig.start(), Error::ok); }

  // A hello of a fresh token per letter; welcomed or refused.
  TestClient& hello(char digit) { return rig.sign_in(LiveRig::hello(TestClient::token(digit))); }
  void expect_refused(TestClient& client) {
    test::expect_refused(rig, client, Protocol::CODE_PROFILE, Protocol::CLOSE_POLICY,
                         AccountCreationLimit::TEXT_REFUSED);
  }
  bool has_account(char digit) const { return rig.server->state().accounts.contains(TestClient::key_of(digit)); }
  // Server time passes; the links, silent, are dropped meanwhile.
  void wait(int seconds) { rig.pump_frames(seconds, 1.0); }

  LiveRig rig;
};

// All from one address (loopback counts here as a stranger's would):
// refusals, a reconnect of an existing account, and the window moving on.
TEST_F(NewAccounts, OneAddressMakesThreeInTenMinutesAndOldAccountsAlwaysSignIn) {
  rig.server->limit_loopback_peers(true);
  for (const char digit : {'a', 'b', 'c'}) EXPECT_EQ(hello(digit).count("welcome"), 1) << digit;
  TestClient& fourth = hello('d');
  EXPECT_EQ(fourth.count("welcome"), 0);
  expect_refused(fourth);
  EXPECT_FALSE(has_account('d')) << "a refused hello keeps nothing";
  EXPECT_EQ(rig.server->state().accounts.size(), 3u);

  // Reconnecting after the links went: the old accounts come in, a new one does not.
  wait(10);
  EXPECT_TRUE(rig.server->online().empty());
  EXPECT_EQ(hello('a').count("welcome"), 1);
  expect_refused(hello('e'));
  EXPECT_EQ(hello('b').count("welcome"), 1);

  wait(600);
  EXPECT_EQ(hello('d').count("welcome"), 1);
  EXPECT_TRUE(has_account('d'));
}

// Behind the proxy every peer is loopback: the address its field names is
// the one limited, and a loopback peer without the field stays exempt.
TEST_F(NewAccounts, BehindTheProxyTheForwardedAddressIsLimited) {
  std::vector<std::unique_ptr<ProxiedPeer>> peers;
  const auto arrive = [&](const std::string& fields, char digit) -> ProxiedPeer& {
    peers.push_back(std::make_unique<ProxiedPeer>(rig.loop, rig.server->port(), fields));
    ProxiedPeer& peer = *peers.back();
    EXPECT_TRUE(rig.pump_until([&] { return peer.upgraded(); }));
    peer.send(LiveRig::hello(TestClient::token(digit)));
    EXPECT_TRUE(rig.pump_until([&] { return !peer.first("welcome").is_null() || !peer.first("reject").is_null(); }));
    return peer;
  };
  const std::string client = ProxiedPeer::forwarded_for("10.9.8.7, 203.0.113.7");
  for (const char digit : {'1', '2', '3'}) EXPECT_FALSE(arrive(client, digit).first("welcome").is_null()) << digit;
  const Value reject = arrive(client, '4').first("reject");
  EXPECT_EQ(get_string(reject, "code", ""), Protocol::CODE_PROFILE);
  EXPECT_EQ(get_string(reject, "message", ""), AccountCreationLimit::TEXT_REFUSED);
  EXPECT_FALSE(has_account('4'));
  EXPECT_FALSE(arrive(ProxiedPeer::forwarded_for("203.0.113.8"), '5').first("welcome").is_null());
  EXPECT_FALSE(arrive("Forwarded: for=\"[2001:db8::1]:4711\"\r\n", '6').first("welcome").is_null());
  EXPECT_FALSE(arrive("", '7').first("welcome").is_null()) << "no field: this machine, as before";
  EXPECT_FALSE(arrive("", '8').first("welcome").is_null());
  EXPECT_FALSE(arrive("", '9').first("welcome").is_null());
  EXPECT_FALSE(arrive("", 'a').first("welcome").is_null());
  // The first account's link goes; it comes back through the same address.
  peers.front().reset();
  ASSERT_TRUE(rig.pump_until([&] { return !rig.server->online().contains(TestClient::key_of('1')); }));
  EXPECT_FALSE(arrive(client, '1').first("welcome").is_null()) << "an existing account always signs in";
}

// A spread of addresses cannot outrun the checkpoint: sixty new accounts a
// minute, then none until the minute has moved on.
TEST_F(NewAccounts, TheWholeServerMakesSixtyAMinute) {
  Server& server = *rig.server;
  const auto arrive = [&](int i) {
    const std::string token = Crypto::sha256_hex("token " + std::to_string(i));
    const Server::SocketId socket = server.adopt_loose_connection("198.51." + std::to_string(i / 200) + "." +
                                                                  std::to_string(i % 200 + 1));
    server.take_frame(socket, Protocol::encode_client_frame(LiveRig::hello(token)));
    return server.state().accounts.contains(Crypto::sha256_hex(token));
  };
  for (int i = 0; i < 60; ++i) EXPECT_TRUE(arrive(i)) << i;
  EXPECT_FALSE(arrive(60));
  EXPECT_FALSE(arrive(61));
  EXPECT_EQ(server.state().accounts.size(), 60u);
  wait(61);
  EXPECT_TRUE(arrive(62));
}

}  // namespace
}  // namespace velkor
