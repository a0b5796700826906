// How the table of 256 links is shared: one client address holds at most 8
// links, signed in or not (behind the proxy, the address it names), and a
// link its peer closed frees its place at once.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "proxied_peer.h"
#include "server_rig.h"

namespace velkor::test {
namespace {

std::string token_of(int n) { return Crypto::sha256_hex("link " + std::to_string(n)); }

// Opens `count` clients, says hello on each and waits for every welcome.
std::vector<TestClient*> sign_in_many(Rig& rig, int first, int count) {
  std::vector<TestClient*> clients;
  for (int i = 0; i < count; ++i) clients.push_back(&rig.connect());
  EXPECT_TRUE(rig.pump_until([&] {
    for (TestClient* client : clients) {
      if (!client->is_open()) return false;
    }
    return true;
  }));
  for (int i = 0; i < count; ++i) clients[i]->hello(token_of(first + i));
  EXPECT_TRUE(rig.pump_until([&] {
    for (TestClient* client : clients) {
      if (client->count("welcome") == 0) return false;
    }
    return true;
  }));
  return clients;
}

TEST(ServerLinkCaps, SignedInLinksCountAgainstTheirAddress) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->limit_loopback_peers(true);  // every client here comes from 127.0.0.1
  sign_in_many(rig, 0, static_cast<int>(Server::MAX_LINKS_PER_ADDRESS));
  EXPECT_EQ(rig.server->online().size(), Server::MAX_LINKS_PER_ADDRESS);
  TestClient& ninth = rig.connect();
  ASSERT_TRUE(rig.pump_until([&] { return ninth.is_closed(); }));
  EXPECT_EQ(ninth.count("welcome"), 0);
  EXPECT_EQ(rig.server->clients().size(), Server::MAX_LINKS_PER_ADDRESS);
}

TEST(ServerLinkCaps, BehindTheProxyTheNamedAddressHoldsEightLinks) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  std::vector<std::unique_ptr<ProxiedPeer>> peers;
  const auto arrive = [&](const std::string& address, int n) -> ProxiedPeer& {
    peers.push_back(std::make_unique<ProxiedPeer>(rig.loop, rig.server->port(), ProxiedPeer::forwarded_for(address)));
    ProxiedPeer& peer = *peers.back();
    EXPECT_TRUE(rig.pump_until([&] { return peer.upgraded(); }));
    Value hello = Protocol::greeting();
    hello["type"] = "hello";
    hello["token"] = token_of(n);
    peer.send(hello);
    rig.pump_until([&] { return !peer.first("welcome").is_null() || peer.ended(); });
    return peer;
  };
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(arrive("203.0.113.7", i).first("welcome").is_null()) << i;
  ProxiedPeer& ninth = arrive("203.0.113.7", 8);
  EXPECT_TRUE(ninth.ended());
  EXPECT_TRUE(ninth.first("welcome").is_null());
  EXPECT_FALSE(arrive("203.0.113.8", 9).first("welcome").is_null()) << "another client of the same proxy";
  EXPECT_EQ(rig.server->online().size(), 9u);
  std::size_t named = 0;
  for (const auto& [socket, record] : rig.server->clients()) named += record.address == "203.0.113.7" ? 1 : 0;
  EXPECT_EQ(named, 8u);
}

// 256 signed-in links; 250 of them end with a close frame, and 250 new
// players come in at once: the closed links hold no place.
TEST(ServerLinkCaps, ClosedLinksFreeTheirPlacesAtOnce) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  std::vector<TestClient*> first = sign_in_many(rig, 0, static_cast<int>(Server::MAX_CLIENTS));
  ASSERT_EQ(rig.server->online().size(), Server::MAX_CLIENTS);
  for (int i = 0; i < 250; ++i) first[i]->close();
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->online().size() == 6; }));
  const auto began = std::chrono::steady_clock::now();
  std::vector<TestClient*> second = sign_in_many(rig, 1000, 250);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(900))
      << "well within the closing time of the links that went";
  EXPECT_EQ(rig.server->online().size(), Server::MAX_CLIENTS);
  for (TestClient* client : second) EXPECT_EQ(client->count("welcome"), 1);
}

}  // namespace
}  // namespace velkor::test
