// Idle sockets cannot lock players out: a connection that does not finish
// its handshake is cut after 3 s, and one remote address holds at most 16
// connections that have not signed in, while other peers are served.
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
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

TEST(ServerIdleSockets, OneAddressHoldsAtMostSixteenUnsignedConnectionsWhileOthersAreServed) {
  Rig rig;
  ASSERT_EQ(rig.start(), Error::ok);
  rig.server->limit_loopback_peers(true);  // tests have loopback peers only
  asio::io_context context;
  std::vector<std::unique_ptr<tcp::socket>> idle;
  for (int i = 0; i < 256; ++i) idle.push_back(idle_socket(context, "127.0.0.2", rig.server->port()));
  rig.pump_frames(40);
  std::size_t from_idle = 0;
  for (const auto& [socket, record] : rig.server->clients()) from_idle += record.address == "127.0.0.2" ? 1 : 0;
  EXPECT_EQ(from_idle, Server::MAX_UNSIGNED_PER_ADDRESS);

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

}  // namespace
}  // namespace velkor::test
