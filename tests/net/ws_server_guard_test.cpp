// What the listening side shows and takes from a hostile peer: handshake
// answers that name nothing and explain nothing, a frame header that
// announces too much, the peer's address, and a loop that logs what a
// handler threw.
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <chrono>

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "net/transport/net_loop.h"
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
