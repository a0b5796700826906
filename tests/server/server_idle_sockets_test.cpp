// Idle sockets cannot lock players out: a connection that does not finish
// its handshake is cut after 3 s, one remote address holds at most 8
// connections while other peers are served, and a full table makes room for
// a newcomer by cutting the oldest connection that has not signed in.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include "server_rig.h"

namespace velkor::test {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A TCP connection from `source` that never says anything.
std::unique_ptr<tcp::socket> idle_socket(asio::io_context& context, const char* source, uint16_t port) {
  auto socket = std::make_unique<tcp::socket>(context);
  boost::system::error_code failure;
  socket->open(tcp::v4(), failure);
  socket->bind(tcp::endpoint(asio::ip::make_address(source), 0), failure);
  socket->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), failure);
  EXPECT_FALSE(failure) << failure.message();
  return socket;
}

// Whether the server has closed the connection (a read finds its end).
bool ended(tcp::socket& socket) {
  socket.non_blocking(true);
  char byte = 0;
  boost::system::error_code failure;
  socket.read_some(asio::buffer(&byte, 1), failure);
  return failure && failure != asio::error::would_block;
}

TEST(ServerIdleSockets, AHandshakeNotFinishedWithinThreeSecondsIsCut) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  asio::io_context context;
  auto idle = idle_socket(context, "127.0.0.1", rig.server->port());
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->clients().size() == 1; }));
  const auto began = std::chrono::steady_clock::now();
  while (!ended(*idle) && std::chrono::steady_clock::now() - began < std::chrono::seconds(6)) {
    rig.server->poll(0.0);  // no server time passes: the silence drop cannot be the cause
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto waited = std::chrono::steady_clock::now() - began;
  EXPECT_TRUE(ended(*idle));
  EXPECT_GE(waited, std::chrono::milliseconds(2900));
  EXPECT_LT(waited, std::chrono::milliseconds(4500));
  rig.pump_frames(3);
  EXPECT_TRUE(rig.server->clients().empty());
}

// Everything the server has sent so far, without waiting.
std::string read_available(tcp::socket& socket) {
  socket.non_blocking(true);
  std::string out;
  char chunk[4096];
  boost::system::error_code failure;
  while (true) {
    const std::size_t got = socket.read_some(asio::buffer(chunk), failure);
    if (failure) break;
    out.append(chunk, got);
  }
  return out;
}

TEST(ServerIdleSockets, AFrameHeaderOverTheLimitDropsTheSocketInThePollThatReadsIt) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  asio::io_context context;
  auto peer = idle_socket(context, "127.0.0.1", rig.server->port());
  const std::string upgrade = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  asio::write(*peer, asio::buffer(upgrade));
  std::string answer;
  ASSERT_TRUE(rig.pump_until([&] {
    answer += read_available(*peer);
    return answer.find("\r\n\r\n") != std::string::npos;
  }));
  ASSERT_TRUE(answer.starts_with("HTTP/1.1 101"));
  ASSERT_EQ(rig.server->clients().size(), 1u);

  // A masked text frame announcing 2^62 bytes, and nothing after it.
  std::string header = {static_cast<char>(0x81), static_cast<char>(0xff), 0x40, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};
  asio::write(*peer, asio::buffer(header));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the bytes are in the server's socket
  rig.loop.poll();                                              // the transport reads the header
  rig.server->poll(0.0);                                        // no server time: no silence drop
  EXPECT_TRUE(rig.server->clients().empty());
}

TEST(ServerIdleSockets, OneAddressHoldsAtMostEightConnectionsWhileOthersAreServed) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->limit_loopback_peers(true);  // tests have loopback peers only
  asio::io_context context;
  std::vector<std::unique_ptr<tcp::socket>> idle;
  for (int i = 0; i < 256; ++i) idle.push_back(idle_socket(context, "127.0.0.2", rig.server->port()));
  rig.pump_frames(40);
  std::size_t from_idle = 0;
  for (const auto& [socket, record] : rig.server->clients()) from_idle += record.address == "127.0.0.2" ? 1 : 0;
  EXPECT_EQ(from_idle, Server::MAX_LINKS_PER_ADDRESS);

  TestClient& player = rig.sign_in('a');
  EXPECT_EQ(player.count("welcome"), 1);
  EXPECT_TRUE(rig.server->online().contains(TestClient::key_of('a')));
}

TEST(ServerIdleSockets, LoopbackPeersAreExemptByDefault) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  asio::io_context context;
  std::vector<std::unique_ptr<tcp::socket>> idle;
  for (int i = 0; i < 24; ++i) idle.push_back(idle_socket(context, "127.0.0.2", rig.server->port()));
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->clients().size() == 24; }));
}

// A full table makes room by cutting the oldest link that has not signed in.
TEST(ServerIdleSockets, AFullTableOfIdleSocketsMakesRoomForAPlayer) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  asio::io_context context;
  std::vector<std::unique_ptr<tcp::socket>> idle;
  for (int i = 0; i < 256; ++i) {
    idle.push_back(idle_socket(context, ("127.0.1." + std::to_string(i % 250 + 1)).c_str(), rig.server->port()));
  }
  ASSERT_TRUE(rig.pump_until([&] { return rig.server->clients().size() == Server::MAX_CLIENTS; }))
      << rig.server->clients().size();
  const Server::SocketId oldest = rig.server->clients().begin()->first;

  const auto began = std::chrono::steady_clock::now();
  TestClient& player = rig.connect();
  ASSERT_TRUE(rig.pump_until([&] { return player.is_open(); }));
  player.hello(TestClient::token('e'));
  ASSERT_TRUE(rig.pump_until([&] { return player.count("welcome") > 0; }));
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(1500));
  EXPECT_TRUE(rig.server->online().contains(TestClient::key_of('e')));
  EXPECT_EQ(rig.server->clients().size(), Server::MAX_CLIENTS);
  EXPECT_FALSE(rig.server->clients().contains(oldest)) << "the oldest idle socket made room";
}

}  // namespace
}  // namespace velkor::test
