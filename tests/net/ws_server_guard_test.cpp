// What the listening side shows and takes from a hostile peer: handshake
// answers that name nothing and explain nothing, a frame header that
// announces too much, the peer's address, and a loop that logs what a
// handler threw.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "net/transport/ip_address.h"
#include "net/transport/net_loop.h"
#include "net/transport/ws_client.h"
#include "net/transport/ws_server.h"
#include "raw_peer.h"

namespace velkor {
namespace {

struct Listening {
  Listening() {
    WsServer::Options options;
    options.port = 0;
    EXPECT_EQ(server.listen(options), Error::ok);
  }
  // Pumps until the server has taken one connection; answers its id.
  WsServer::Id take() {
    EXPECT_TRUE(test::pump_until(loop, [&] { return !taken.empty(); }, [&] {
      for (const WsServer::Id id : server.accept()) taken.push_back(id);
    }));
    return taken.empty() ? 0 : taken.front();
  }

  NetLoop loop;
  WsServer server{loop};
  std::vector<WsServer::Id> taken;
};

bool answered(const std::string& received) { return received.find("\r\n\r\n") != std::string::npos; }

TEST(WsServerGuard, HandshakeAnswersNameNoLibraryAndExplainNoFailure) {
  struct Case {
    const char* name;
    std::string request;
    const char* status;
  };
  Listening listening;
  const uint16_t port = listening.server.port();
  const Case cases[] = {
      {"a valid upgrade", test::RawPeer::upgrade_request(port), "HTTP/1.1 101"},
      {"no upgrade", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", "HTTP/1.1 400"},
      {"another version", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 8\r\n\r\n",
       "HTTP/1.1 426"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RawPeer peer(listening.loop);
    peer.connect(port);
    listening.taken.clear();
    listening.take();
    peer.write(c.request);
    ASSERT_TRUE(test::pump_until(listening.loop, [&] { return answered(peer.received()); }));
    const std::string head = peer.received().substr(0, peer.received().find("\r\n\r\n") + 4);
    EXPECT_TRUE(head.starts_with(c.status)) << head;
    EXPECT_EQ(head.find("Server:"), std::string::npos) << head;
    EXPECT_EQ(head.find("Beast"), std::string::npos) << head;
    EXPECT_EQ(head.find("Boost"), std::string::npos) << head;
    if (std::string_view(c.status) != "HTTP/1.1 101") {
      EXPECT_NE(head.find("Content-Length: 0\r\n"), std::string::npos) << head;
      EXPECT_EQ(peer.received().size(), head.size()) << "no explanation after the status line";
    }
  }
}

TEST(WsServerGuard, AFrameHeaderAnnouncingMoreThanTheLimitIsDroppedAtOnce) {
  Listening listening;
  test::RawPeer peer(listening.loop);
  peer.connect(listening.server.port());
  const WsServer::Id id = listening.take();
  peer.write(test::RawPeer::upgrade_request(listening.server.port()));
  ASSERT_TRUE(test::pump_until(listening.loop, [&] { return listening.server.state(id) == WsChannel::State::open; }));

  // A masked text frame whose length field says 2^62 bytes; no payload follows.
  std::string header = {static_cast<char>(0x81), static_cast<char>(0x80 | 127)};
  for (int shift = 56; shift >= 0; shift -= 8) header.push_back(static_cast<char>(((uint64_t{1} << 62) >> shift) & 0xff));
  header += std::string("\x12\x34\x56\x78", 4);
  peer.write(header);
  // Refused as soon as the header is in (WebSocket's "message too big"),
  // long before any silence limit; nothing of it is handed on.
  ASSERT_TRUE(test::pump_until(
      listening.loop, [&] { return test::RawPeer::close_status(peer.received()).has_value(); }, [] {}, 20000,
      std::chrono::milliseconds(300)));
  EXPECT_EQ(test::RawPeer::close_status(peer.received()), 1009);
  EXPECT_NE(listening.server.state(id), WsChannel::State::open);
  EXPECT_FALSE(listening.server.receive(id).has_value());
  // The peer never answers the close: the link is cut after the closing time.
  ASSERT_TRUE(test::pump_until(
      listening.loop, [&] { return listening.server.state(id) == WsChannel::State::closed && peer.ended(); }, [] {},
      20000, std::chrono::milliseconds(2500)));
}

TEST(WsServerGuard, ReportsThePeersAddress) {
  Listening listening;
  test::RawPeer peer(listening.loop);
  peer.connect(listening.server.port());
  const WsServer::Id id = listening.take();
  EXPECT_EQ(listening.server.remote_address(id), "127.0.0.1");
  EXPECT_EQ(listening.server.remote_address(id + 100), "");
  listening.server.forget(id);
  EXPECT_EQ(listening.server.remote_address(id), "");
}

TEST(WsServerGuard, KnowsLoopbackAddresses) {
  const std::pair<const char*, bool> cases[] = {
      {"127.0.0.1", true},  {"127.3.2.1", true},  {"::1", true},         {"::ffff:127.0.0.1", true},
      {"10.0.0.1", false},  {"::ffff:10.0.0.1", false}, {"2001:db8::1", false}, {"", false},
      {"localhost", false},
  };
  for (const auto& [address, loopback] : cases) EXPECT_EQ(WsServer::loopback(address), loopback) << address;
}

TEST(NetLoopFailures, AThrowingHandlerIsLoggedAndTheLoopGoesOn) {
  NetLoop loop;
  std::vector<std::string> lines;
  loop.set_failure_sink([&](std::string_view line) { lines.emplace_back(line); });
  int ran = 0;
  boost::asio::post(loop.context(), [] { throw std::runtime_error("broken handler"); });
  boost::asio::post(loop.context(), [] { throw 7; });
  boost::asio::post(loop.context(), [&] { ++ran; });
  // A budget no busy machine can use up: the count must not depend on timing.
  EXPECT_EQ(loop.poll(std::chrono::seconds(10)), 3u);
  EXPECT_EQ(ran, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Network handler failed: broken handler");
  EXPECT_EQ(lines[1], "Network handler failed: unknown exception");
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

TEST(IpAddressScope, TellsThisMachineLocalNetworksAndTheRestApart) {
  using Scope = IpAddress::Scope;
  struct Case {
    const char* text;
    std::optional<Scope> scope;
    const char* canonical;
    const char* limit_key;
  };
  const Case cases[] = {
      {"127.0.0.1", Scope::loopback, "127.0.0.1", "127.0.0.1"},
      {"127.200.0.9", Scope::loopback, "127.200.0.9", "127.200.0.9"},
      {"::1", Scope::loopback, "::1", "::/64"},
      {"::ffff:127.0.0.1", Scope::loopback, "127.0.0.1", "127.0.0.1"},
      {"10.0.0.5", Scope::local, "10.0.0.5", "10.0.0.5"},
      {"10.255.255.255", Scope::local, "10.255.255.255", "10.255.255.255"},
      {"172.15.0.2", Scope::wide, "172.15.0.2", "172.15.0.2"},
      {"172.16.0.9", Scope::local, "172.16.0.9", "172.16.0.9"},
      {"172.31.255.1", Scope::local, "172.31.255.1", "172.31.255.1"},
      {"172.32.0.1", Scope::wide, "172.32.0.1", "172.32.0.1"},
      {"192.168.1.20", Scope::local, "192.168.1.20", "192.168.1.20"},
      {"192.169.1.20", Scope::wide, "192.169.1.20", "192.169.1.20"},
      {"169.254.3.4", Scope::local, "169.254.3.4", "169.254.3.4"},
      {"169.253.3.4", Scope::wide, "169.253.3.4", "169.253.3.4"},
      {"::ffff:192.168.0.7", Scope::local, "192.168.0.7", "192.168.0.7"},
      {"fc00::1", Scope::local, "fc00::1", "fc00::/64"},
      {"FD12:3456::AB", Scope::local, "fd12:3456::ab", "fd12:3456::/64"},
      {"fe80::1", Scope::local, "fe80::1", "fe80::/64"},
      {"febf::1", Scope::local, "febf::1", "febf::/64"},
      {"fec0::1", Scope::wide, "fec0::1", "fec0::/64"},
      {"2001:db8:1:2:3:4:5:6", Scope::wide, "2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
      {"8.8.8.8", Scope::wide, "8.8.8.8", "8.8.8.8"},
      {"fe80::1%eth0", std::nullopt, "", ""},
      {"localhost", std::nullopt, "", ""},
      {"10.0.0", std::nullopt, "", ""},
      {"010.0.0.1", std::nullopt, "", ""},
      {"", std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IpAddress::scope(c.text), c.scope);
    EXPECT_EQ(IpAddress::canonical(c.text).value_or(""), c.canonical);
    EXPECT_EQ(IpAddress::limit_key(c.text), c.limit_key);
  }
}

// An upgrade request with extra header lines before its end.
std::string upgrade_with(uint16_t port, const std::string& lines) {
  std::string request = test::RawPeer::upgrade_request(port);
  request.insert(request.size() - 2, lines);
  return request;
}

TEST(WsServerGuard, KeepsTheProxyFieldsOfTheUpgrade) {
  Listening listening;
  test::RawPeer peer(listening.loop);
  peer.connect(listening.server.port());
  peer.write(upgrade_with(listening.server.port(),
                          "X-Forwarded-For: 203.0.113.7, 198.51.100.1\r\nx-forwarded-for: 192.0.2.44\r\n"
                          "Forwarded: for=192.0.2.60;proto=https\r\n"));
  const WsServer::Id id = listening.take();
  EXPECT_EQ(listening.server.proxy_fields(id).forwarded_for, "");  // not before the upgrade is in
  ASSERT_TRUE(test::pump_until(listening.loop, [&] { return listening.server.state(id) == WsChannel::State::open; },
                               [] {}));
  const WsChannel::ProxyFields fields = listening.server.proxy_fields(id);
  EXPECT_EQ(fields.forwarded_for, "203.0.113.7, 198.51.100.1, 192.0.2.44");
  EXPECT_EQ(fields.forwarded, "for=192.0.2.60;proto=https");

  test::RawPeer plain(listening.loop);
  plain.connect(listening.server.port());
  plain.write(test::RawPeer::upgrade_request(listening.server.port()));
  listening.taken.clear();
  const WsServer::Id other = listening.take();
  ASSERT_TRUE(test::pump_until(listening.loop,
                               [&] { return listening.server.state(other) == WsChannel::State::open; }, [] {}));
  EXPECT_EQ(listening.server.proxy_fields(other).forwarded_for, "");
  EXPECT_EQ(listening.server.proxy_fields(other).forwarded, "");
}

// A peer that ends its link with a close frame frees its place as soon as
// its TCP connection ends, however long the closing time: the owner looking
// in while the stream answered that close must not leave it waiting.
TEST(WsServerGuard, APeersNormalCloseFreesItsPlaceAtOnce) {
  NetLoop loop;
  WsServer server{loop};
  WsServer::Options options;
  options.port = 0;
  options.limits.close_timeout = std::chrono::milliseconds(20000);
  ASSERT_EQ(server.listen(options), Error::ok);
  auto peer = std::make_unique<test::RawPeer>(loop);
  peer->connect(server.port());
  peer->write(test::RawPeer::upgrade_request(server.port()));
  std::vector<WsServer::Id> ids;
  ASSERT_TRUE(test::pump_until(loop, [&] { return !ids.empty() && server.state(ids[0]) == WsChannel::State::open; },
                               [&] {
                                 for (const WsServer::Id id : server.accept()) ids.push_back(id);
                               }));
  EXPECT_EQ(server.counted(), 1u);
  peer->write(test::RawPeer::client_frame(0x8, std::string("\x03\xE8", 2)));
  // The server answers the close and waits for the peer's end of the TCP link.
  ASSERT_TRUE(test::pump_until(loop, [&] { return test::RawPeer::close_status(peer->received()).has_value(); }));
  EXPECT_EQ(server.state(ids[0]), WsChannel::State::closing);
  peer.reset();
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(test::pump_until(loop, [&] { return server.state(ids[0]) == WsChannel::State::closed; }, [] {}, 20000,
                               std::chrono::milliseconds(2000)));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
  server.forget(ids[0]);
  EXPECT_EQ(server.held(), 0u);
  EXPECT_EQ(server.counted(), 0u);

  // The server ends a link whose peer stays mute: held while closing, not counted.
  test::RawPeer mute(loop);
  mute.connect(server.port());
  mute.write(test::RawPeer::upgrade_request(server.port()));
  ids.clear();
  ASSERT_TRUE(test::pump_until(loop, [&] { return !ids.empty() && server.state(ids[0]) == WsChannel::State::open; },
                               [&] {
                                 for (const WsServer::Id id : server.accept()) ids.push_back(id);
                               }));
  server.forget(ids[0]);
  EXPECT_EQ(server.held(), 1u);
  EXPECT_EQ(server.counted(), 0u);
}

// At the cap the owner may make room; without it, or when it declines, the
// newcomer is closed without a handshake.
TEST(WsServerGuard, AtTheCapTheOwnerMayMakeRoom) {
  NetLoop loop;
  WsServer server{loop};
  WsServer::Options options;
  options.port = 0;
  options.max_connections = 2;
  ASSERT_EQ(server.listen(options), Error::ok);
  std::vector<WsServer::Id> ids;
  std::vector<std::unique_ptr<test::RawPeer>> peers;
  const auto connect = [&] {
    peers.push_back(std::make_unique<test::RawPeer>(loop));
    peers.back()->connect(server.port());
    return peers.back().get();
  };
  const auto take = [&](const WsServer::MakeRoom& make_room, std::size_t want) {
    return test::pump_until(loop, [&] { return ids.size() >= want; }, [&] {
      for (const WsServer::Id id : server.accept(make_room)) ids.push_back(id);
    });
  };
  connect();
  connect();
  ASSERT_TRUE(take({}, 2));
  test::RawPeer* refused = connect();
  ASSERT_TRUE(test::pump_until(loop, [&] { return refused->ended(); }, [&] { server.accept(); }));
  int asked = 0;
  test::RawPeer* declined = connect();
  ASSERT_TRUE(test::pump_until(loop, [&] { return declined->ended(); }, [&] {
    server.accept([&] {
      ++asked;
      return false;
    });
  }));
  EXPECT_EQ(asked, 1);
  connect();
  ASSERT_TRUE(take(
      [&] {
        server.abandon(ids.front());
        server.forget(ids.front());
        return true;
      },
      3));
  EXPECT_EQ(server.counted(), 2u);
  EXPECT_TRUE(test::pump_until(loop, [&] { return peers[0]->ended(); }, [] {}));
  EXPECT_FALSE(peers[1]->ended());
}

}  // namespace
}  // namespace velkor
