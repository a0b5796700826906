// Connections without a socket: the way in for the fuzzers.
#include <gtest/gtest.h>

#include "live_rig.h"
#include "net/protocol.h"

namespace velkor {
namespace {

using test::LiveRig;
using test::TestClient;

TEST(LooseConnection, SignsInIsRoutedAndIsDroppedForABadFrame) {
  LiveRig rig;
  ASSERT_EQ(rig.start(true, true), Error::ok);
  Server& server = *rig.server;
  // The returned id takes the place of a socket: frames are handed to take_frame under it, and
  // client answers null once the connection is dropped.
  const Server::SocketId loose = server.adopt_loose_connection();
  ASSERT_NE(server.client(loose), nullptr);

  server.take_frame(loose, Protocol::encode_client_frame(LiveRig::hello(TestClient::token('c'), "Пустой")));
  // Sign-in finishes during later frames, not inside take_frame, so the online map is read after
  // pumping.
  ASSERT_TRUE(rig.pump_until([&] { return server.online().contains(TestClient::key_of('c')); }));
  EXPECT_EQ(server.online().at(TestClient::key_of('c')), loose);
  rig.pump_frames(3, 0.5);
  EXPECT_NE(server.client(loose), nullptr) << "never read or timed out by the transport";

  server.take_frame(loose, "{not a frame");
  // No pumping in between: a malformed frame drops the client, and its online entry, before
  // take_frame returns.
  EXPECT_EQ(server.client(loose), nullptr);
  EXPECT_FALSE(server.online().contains(TestClient::key_of('c')));

  const Server::SocketId other = server.adopt_loose_connection();
  // Well-formed this time, so the refusal depends on the message type.
  server.take_frame(other, Protocol::encode_client_frame(Value{{"type", "lobby"}}));
  rig.pump_frames(2);
  EXPECT_EQ(server.client(other), nullptr) << "a first frame that is no hello is refused";
}

}  // namespace
}  // namespace velkor
