// A server and its clients in one process on 127.0.0.1, polled frame by frame.

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "net/protocol.h"
#include "net/transport/ws_client.h"
#include "net/transport/ws_server.h"
#include "raw_peer.h"
#include "test_hub.h"
#include "test_link.h"

namespace velkor {
namespace {

using test::RawPeer;
using test::TestLink;
using State = WsChannel::State;

class Loopback : public ::testing::Test {
 protected:
  void SetUp() override { listen(WsServer::Options{}); }

  void listen(WsServer::Options options) {
    options.port = 0;  // tests run in parallel: never a fixed port
    ASSERT_EQ(server.listen(options), Error::ok) << server.error();
    ASSERT_NE(server.port(), 0);
    url = "ws://127.0.0.1:" + std::to_string(server.port()) + "/";
  }

  TestLink& open_link(WsClient::Options options = {}) {
    links.push_back(std::make_unique<TestLink>(loop, std::move(options)));
    EXPECT_EQ(links.back()->client.open(url), Error::ok);
    return *links.back();
  }

  // The game's frames: the loop is polled, then the hub and every link step.
  template <class Done>
  bool run(Done done) {
    return test::pump_until(loop, done, [&] { frame(); });
  }
  // Frames until the loop rests: whatever was under way has arrived.
  bool run_until_quiet() {
    return test::pump_until_quiet(loop, [&] { frame(); });
  }
  void frame() {
    hub.step();
    for (auto& link : links) link->step();
  }

  bool open(const TestLink& link) const { return link.client.state() == WsClient::State::open; }

  // Opens a link and signs it in.
  TestLink& signed_in_link() {
    TestLink& link = open_link();
    EXPECT_TRUE(run([&] { return open(link); }));
    link.hello();
    EXPECT_TRUE(run([&] { return link.welcomed; }));
    return link;
  }

  NetLoop loop;
  WsServer server{loop};
  test::TestHub hub{server};
  std::string url;
  std::deque<std::unique_ptr<TestLink>> links;
};

TEST_F(Loopback, HelloIsAnsweredWithACompatibleWelcomeAndMessagesFlowBothWays) {
  TestLink& link = signed_in_link();
  EXPECT_TRUE(link.client.send(R"({"type":"pong"})"));
  ASSERT_TRUE(run([&] { return !hub.routed.empty(); }));
  EXPECT_EQ(hub.routed.front(), Value::parse(R"({"type":"pong"})"));
  EXPECT_TRUE(link.owner_rejects.empty());
  EXPECT_EQ(server.held(), 1u);
}

TEST_F(Loopback, HandshakeRefusalsReachTheOwnerAsExactlyOneReject) {
  const std::string good_token(64, 'a');
  struct Case {
    std::string first_message;
    std::string code;
    std::string message;
  };
  const Case cases[] = {
      {R"({"type":"pong"})", "version", Protocol::text_update()},
      {R"({"type":"hello","version":"1.9.8","token":")" + good_token + R"("})", "version", Protocol::text_update()},
      {R"({"type":"hello","version":"1.9.9","rules":"2.0.0","token":")" + good_token + R"("})", "version",
       Protocol::text_update()},
      {R"({"type":"hello","version":"1.9.9","token":"abc"})", "profile", std::string(Protocol::TEXT_PROFILE)},
  };
  for (const bool with_frame : {true, false}) {
    hub.close_without_reject = !with_frame;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.first_message + (with_frame ? " with reject frame" : " close only"));
      TestLink& link = open_link();
      ASSERT_TRUE(run([&] { return open(link); }));
      link.client.send(c.first_message);
      ASSERT_TRUE(run([&] { return link.ended(); }));
      ASSERT_TRUE(run_until_quiet());  // nothing more may follow the close
      ASSERT_EQ(link.owner_rejects.size(), 1u);
      // Read off a close, status 1008 can only mean "version" to the client.
      EXPECT_EQ(link.owner_rejects[0], Protocol::make_reject(with_frame ? c.code : "version", c.message));
      EXPECT_EQ(link.reject_frames.size(), with_frame ? 1u : 0u);
      EXPECT_FALSE(link.welcomed);
      if (!with_frame) {
        EXPECT_EQ(link.client.close_info().status, 1008);
        EXPECT_EQ(link.client.close_info().reason, c.message);
      }
    }
  }
}

TEST_F(Loopback, ServerSideRefusalAfterSignInWithAndWithoutTheFrame) {
  for (const bool with_frame : {true, false}) {
    SCOPED_TRACE(with_frame);
    hub.close_without_reject = !with_frame;
    TestLink& link = signed_in_link();
    hub.refuse_all(Protocol::CODE_REPLACED, Protocol::TEXT_REPLACED);
    ASSERT_TRUE(run([&] { return link.ended(); }));
    ASSERT_EQ(link.owner_rejects.size(), 1u);
    EXPECT_EQ(link.owner_rejects[0], Protocol::make_reject("replaced", Protocol::TEXT_REPLACED));
  }
}

std::string repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

TEST_F(Loopback, CloseStatusesAndReasonsAreReadBackByTheClient) {
  struct Case {
    uint16_t status;
    std::string reason;
    std::optional<std::string> code;  // nothing: a lost link
    std::string expected_reason;
  };
  const std::string long_reason = repeat("ж", 70);  // 140 bytes: a close reason holds 123
  const Case cases[] = {
      {1000, "", std::nullopt, ""},
      {1001, "Restart", std::nullopt, "Restart"},
      {1008, "Нужен сервер закрытого теста.", "version", "Нужен сервер закрытого теста."},
      {4001, std::string(Protocol::TEXT_REPLACED), "replaced", std::string(Protocol::TEXT_REPLACED)},
      {4002, std::string(Protocol::TEXT_BUSY), "busy", std::string(Protocol::TEXT_BUSY)},
      {4003, std::string(Protocol::TEXT_MAINTENANCE), "maintenance", std::string(Protocol::TEXT_MAINTENANCE)},
      {4004, std::string(Protocol::TEXT_STORAGE), "storage", std::string(Protocol::TEXT_STORAGE)},
      {4005, std::string(Protocol::TEXT_EMAIL), "email", std::string(Protocol::TEXT_EMAIL)},
      {4006, std::string(Protocol::TEXT_REVOKED_HERE), "revoked", std::string(Protocol::TEXT_REVOKED_HERE)},
      {4007, "Sign-in failed", "beta", "Sign-in failed"},
      {4008, std::string(Protocol::TEXT_ZORNA_MAIN_UNAVAILABLE), "zorna_main",
       std::string(Protocol::TEXT_ZORNA_MAIN_UNAVAILABLE)},
      {4002, long_reason, "busy", repeat("ж", 61)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    TestLink& link = signed_in_link();
    hub.close_all(c.status, c.reason);
    ASSERT_TRUE(run([&] { return link.ended(); }));
    const auto info = link.client.close_info();
    EXPECT_EQ(info.status, c.status);
    EXPECT_EQ(info.reason, c.expected_reason);
    if (c.code) {
      ASSERT_EQ(link.owner_rejects.size(), 1u);
      EXPECT_EQ(link.owner_rejects[0]["code"], *c.code);
      EXPECT_EQ(link.owner_rejects[0]["message"], Protocol::refusal_message(c.expected_reason));
    } else {
      EXPECT_TRUE(link.owner_rejects.empty());
      EXPECT_TRUE(link.lost);
    }
  }
}

// A client frame of `size` bytes holding one JSON object.
std::string object_frame(std::size_t size) {
  const std::string head = R"({"type":"pong","pad":")";
  return head + std::string(size - head.size() - 2, 'x') + "\"}";
}

TEST_F(Loopback, FramesOf2048BytesPassAndOf2049AreDroppedWithANormalClosure) {
  TestLink& link = signed_in_link();
  link.client.send(object_frame(2048));
  ASSERT_TRUE(run([&] { return hub.routed.size() == 1; }));

  link.client.send(object_frame(2049));
  ASSERT_TRUE(run([&] { return link.ended(); }));
  EXPECT_EQ(link.client.close_info().status, 1000);
  EXPECT_TRUE(link.owner_rejects.empty());
  EXPECT_TRUE(link.lost);
  EXPECT_EQ(hub.routed.size(), 1u);
  EXPECT_EQ(hub.dropped, 1);
}

TEST_F(Loopback, TextThatIsNoJsonObjectIsDroppedWithoutAReject) {
  for (const char* text : {"[1,2]", "\"pong\"", "{\"type\":", "42"}) {
    SCOPED_TRACE(text);
    TestLink& link = signed_in_link();
    link.client.send(text);
    ASSERT_TRUE(run([&] { return link.ended(); }));
    EXPECT_EQ(link.client.close_info().status, 1000);
    EXPECT_TRUE(link.owner_rejects.empty());
    EXPECT_TRUE(link.reject_frames.empty());
  }
  EXPECT_TRUE(hub.routed.empty());
}

TEST_F(Loopback, ABinaryFrameIsDroppedWithANormalClosureAndNothingElse) {
  RawPeer peer(loop);
  peer.connect(server.port());
  peer.write(RawPeer::upgrade_request(server.port()));
  ASSERT_TRUE(run([&] { return peer.received().find("\r\n\r\n") != std::string::npos; }));
  ASSERT_EQ(peer.received().rfind("HTTP/1.1 101", 0), 0u) << peer.received();

  peer.write(RawPeer::client_frame(0x2, R"({"type":"pong"})"));
  ASSERT_TRUE(run([&] { return peer.ended(); }));
  EXPECT_EQ(RawPeer::close_status(peer.received()), 1000);
  EXPECT_FALSE(RawPeer::has_frame(peer.received(), 0x2));  // no reject frame before the close
  EXPECT_TRUE(hub.routed.empty());
  EXPECT_TRUE(run([&] { return hub.links() == 0 && server.held() == 0; }));
}

TEST_F(Loopback, TextFrameOfInvalidUtf8EndsTheLinkWithoutAReject) {
  RawPeer peer(loop);
  peer.connect(server.port());
  peer.write(RawPeer::upgrade_request(server.port()));
  ASSERT_TRUE(run([&] { return peer.received().find("\r\n\r\n") != std::string::npos; }));
  peer.write(RawPeer::client_frame(0x1, "{\"type\":\"\xff\"}"));
  ASSERT_TRUE(run([&] { return peer.ended(); }));
  // The WebSocket layer refuses the text itself (status 1007), not the hub.
  EXPECT_TRUE(RawPeer::close_status(peer.received()).has_value());
  EXPECT_FALSE(RawPeer::has_frame(peer.received(), 0x2));
  EXPECT_TRUE(hub.routed.empty());
  // A peer that keeps its half of the socket open is reclaimed by the silence limit.
  hub.now = 8.5;
  EXPECT_TRUE(run([&] { return hub.links() == 0 && server.held() == 0; }));
}

TEST_F(Loopback, TheFortyFirstMessageOfAPulseDropsTheLink) {
  TestLink& link = signed_in_link();  // the hello is the pulse's first message
  for (int i = 0; i < 39; ++i) link.client.send(R"({"type":"pong"})");
  ASSERT_TRUE(run([&] { return hub.routed.size() == 39; }));
  ASSERT_TRUE(run_until_quiet());
  EXPECT_FALSE(link.ended());

  link.client.send(R"({"type":"pong"})");
  ASSERT_TRUE(run([&] { return link.ended(); }));
  EXPECT_EQ(hub.routed.size(), 39u);
  EXPECT_EQ(link.client.close_info().status, 1000);
  EXPECT_TRUE(link.owner_rejects.empty());
}

TEST_F(Loopback, FortyMessagesInEveryPulseKeepTheLink) {
  TestLink& link = signed_in_link();
  hub.pulse();
  for (int pulse = 0; pulse < 3; ++pulse) {
    for (int i = 0; i < 40; ++i) link.client.send(R"({"type":"pong"})");
    ASSERT_TRUE(run([&] { return hub.routed.size() == 40u * (pulse + 1); }));
    hub.pulse();
  }
  EXPECT_FALSE(link.ended());
}

TEST_F(Loopback, ClientSilentForMoreThanEightSecondsOfServerTimeIsDropped) {
  TestLink& link = signed_in_link();  // hello at server time 0
  hub.now = 5.0;
  link.client.send(R"({"type":"pong"})");
  ASSERT_TRUE(run([&] { return hub.routed.size() == 1; }));
  hub.now = 13.0;
  ASSERT_TRUE(run_until_quiet());
  EXPECT_FALSE(link.ended());

  hub.now = 13.5;
  ASSERT_TRUE(run([&] { return link.ended(); }));
  EXPECT_EQ(link.client.close_info().status, 1000);
  EXPECT_TRUE(link.owner_rejects.empty());

  // A socket that never speaks is dropped 8 s after its accept.
  TestLink& mute = open_link();
  ASSERT_TRUE(run([&] { return open(mute); }));
  hub.now = 21.6;
  ASSERT_TRUE(run([&] { return mute.ended(); }));
}

TEST_F(Loopback, AtMostSixteenConnectionsAreTakenPerPoll) {
  std::deque<RawPeer> peers;
  for (int i = 0; i < 20; ++i) peers.emplace_back(loop).connect(server.port());
  ASSERT_TRUE(test::pump_until(loop, [&] {
    for (const RawPeer& peer : peers)
      if (!peer.connected()) return false;
    return true;
  }));
  ASSERT_TRUE(test::pump_until_quiet(loop, [] {}));  // the acceptor has filled up

  EXPECT_EQ(server.accept().size(), 16u);
  std::size_t rest = 0;
  ASSERT_TRUE(test::pump_until(loop, [&] { return rest == 4; }, [&] { rest += server.accept().size(); }));
  EXPECT_EQ(server.held(), 20u);
}

// Lowers the process's descriptor limit so that exactly one more descriptor
// can be opened; puts everything back when it goes.
class DescriptorsExhausted {
 public:
  DescriptorsExhausted() {
    getrlimit(RLIMIT_NOFILE, &_saved);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    rlimit lowered = _saved;
    lowered.rlim_cur = static_cast<rlim_t>(highest) + 2;
    _lowered = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    for (int fd; _lowered && (fd = open("/dev/null", O_RDONLY)) >= 0;) _fillers.push_back(fd);
    if (!_fillers.empty()) {
      ::close(_fillers.back());
      _fillers.pop_back();
    }
  }
  ~DescriptorsExhausted() { release(); }
  bool ready() const { return _lowered; }
  void release() {
    for (const int fd : _fillers) ::close(fd);
    _fillers.clear();
    if (_lowered) setrlimit(RLIMIT_NOFILE, &_saved);
    _lowered = false;
  }

 private:
  rlimit _saved{};
  bool _lowered = false;
  std::vector<int> _fillers;
};

TEST_F(Loopback, AcceptFailuresAreRetriedAtTheNextPollWithoutSpinning) {
  DescriptorsExhausted exhausted;
  ASSERT_TRUE(exhausted.ready());
  RawPeer peer(loop);
  peer.connect(server.port());  // takes the last descriptor: the server cannot accept it
  ASSERT_TRUE(test::pump_until(loop, [&] { return peer.connected(); }));

  std::size_t handlers = 0;
  for (int frame = 0; frame < 20; ++frame) {
    handlers += loop.poll();
    EXPECT_TRUE(server.accept().empty());
  }
  EXPECT_LT(handlers, 100u);  // about one retry per poll, not a whole budget of them

  exhausted.release();
  EXPECT_TRUE(test::pump_until(loop, [&] { return server.held() == 1u; }, [&] { server.accept(); }));
}

TEST_F(Loopback, The257thConnectionIsClosedWithoutAWebSocketHandshake) {
  for (int i = 0; i < 256; ++i) open_link();
  ASSERT_TRUE(run([&] {
    for (const auto& link : links)
      if (!open(*link)) return false;
    return true;
  }));
  EXPECT_EQ(server.held(), 256u);

  RawPeer extra(loop);
  extra.connect(server.port());
  extra.write(RawPeer::upgrade_request(server.port()));
  ASSERT_TRUE(run([&] { return extra.ended(); }));
  EXPECT_EQ(extra.received(), "");  // not even an HTTP answer

  TestLink& refused = open_link();
  ASSERT_TRUE(run([&] { return refused.ended(); }));
  EXPECT_FALSE(refused.client.close_info().failure.empty());
  EXPECT_EQ(server.held(), 256u);

  // Once one socket has gone, a new one is taken again.
  links.front()->client.close();
  ASSERT_TRUE(run([&] { return server.held() == 255u; }));
  TestLink& later = open_link();
  ASSERT_TRUE(run([&] { return open(later); }));
  EXPECT_EQ(server.held(), 256u);
}

TEST_F(Loopback, AForgottenSocketCountsAsHeldUntilItHasClosed) {
  WsServer::Options options;
  options.limits.close_timeout = std::chrono::milliseconds(200);
  listen(options);

  // A peer that opens the link but never answers the closing handshake.
  RawPeer peer(loop);
  peer.connect(server.port());
  peer.write(RawPeer::upgrade_request(server.port()));
  std::vector<WsServer::Id> ids;
  ASSERT_TRUE(test::pump_until(loop, [&] { return !ids.empty() && server.state(ids[0]) == State::open; },
                               [&] {
                                 for (const auto id : server.accept()) ids.push_back(id);
                               }));
  server.close(ids[0], Protocol::CLOSE_BUSY, Protocol::TEXT_BUSY);
  server.forget(ids[0]);
  EXPECT_EQ(server.state(ids[0]), State::closed);  // gone for the owner
  ASSERT_TRUE(test::pump_until_quiet(loop, [] {}));  // the close is sent, the peer stays mute
  EXPECT_EQ(server.held(), 1u);                      // still closing
  ASSERT_TRUE(test::pump_until(loop, [&] { return server.held() == 0u; }));
  EXPECT_EQ(RawPeer::close_status(peer.received()), Protocol::CLOSE_BUSY);
  EXPECT_TRUE(test::pump_until(loop, [&] { return peer.ended(); }));
}

TEST_F(Loopback, OutboundQueueHoldsAtMost64PacketsAnd4MiB) {
  TestLink& link = open_link();
  std::vector<WsServer::Id> ids;
  ASSERT_TRUE(run([&] {
    for (const auto id : server.accept()) ids.push_back(id);
    return open(link);
  }));
  ASSERT_TRUE(run([&] { return hub.links() == 1; }));
  // The hub took the connection; send on it directly, without polling in between.
  const WsServer::Id id = 1;
  ASSERT_EQ(server.state(id), State::open);
  const std::string small = Protocol::encode_server_frame(Value::parse(R"({"type":"lobby"})"));
  for (int i = 0; i < 64; ++i) ASSERT_TRUE(server.send(id, small)) << i;
  EXPECT_FALSE(server.send(id, small));
  ASSERT_TRUE(run([&] { return link.messages.size() == 64; }));

  EXPECT_TRUE(server.send(id, std::string(4194304 - small.size(), 'x')));
  EXPECT_FALSE(server.send(id, std::string(small.size() + 1, 'x')));
  EXPECT_TRUE(server.send(id, small));
  ASSERT_TRUE(run([&] { return link.messages.size() == 65; }));  // the filler decodes to nothing
}

TEST_F(Loopback, ClientTakesBinaryFramesUpTo4MiBAndSkipsLargerOnes) {
  WsServer::Options options;
  options.limits.outbound_bytes = 3 * 4194304;
  listen(options);
  TestLink& link = signed_in_link();

  Value big = Value::parse(R"({"type":"lobby"})");
  big["pad"] = "";
  const std::size_t overhead = Protocol::encode_server_frame(big).size() + 4;  // str32 header
  big["pad"] = std::string(4194304 - overhead, 'x');
  const std::string exactly_max = Protocol::encode_server_frame(big);
  ASSERT_EQ(exactly_max.size(), 4194304u);
  big["pad"] = std::string(4194304 - overhead + 1, 'x');
  const std::string over_max = Protocol::encode_server_frame(big);

  const WsServer::Id id = 1;
  ASSERT_TRUE(server.send(id, over_max));
  ASSERT_TRUE(server.send(id, exactly_max));
  ASSERT_TRUE(server.send(id, Protocol::encode_server_frame(Value::parse(R"({"type":"clock"})"))));
  ASSERT_TRUE(run([&] { return link.messages.size() == 2; }));
  EXPECT_EQ(link.messages[0]["type"], "lobby");
  EXPECT_EQ(link.messages[0]["pad"].get_ref<const std::string&>().size(), 4194304 - overhead);
  EXPECT_EQ(link.messages[1]["type"], "clock");
  EXPECT_EQ(link.client.state(), WsClient::State::open);
}

TEST_F(Loopback, ListeningFailuresAreReported) {
  WsServer second(loop);
  WsServer::Options options;
  options.port = server.port();
  EXPECT_EQ(second.listen(options), Error::unavailable);
  EXPECT_FALSE(second.error().empty());
  EXPECT_FALSE(second.listening());
  options.port = 0;
  options.bind = "localhost";  // an address is required, not a name
  EXPECT_EQ(second.listen(options), Error::invalid_data);
  options.bind = "::1";
  if (second.listen(options) == Error::ok) {  // where the machine has IPv6
    EXPECT_NE(second.port(), 0);
  }
}

TEST_F(Loopback, ClientConnectFailuresAreReported) {
  WsClient client(loop);
  EXPECT_EQ(client.open("http://127.0.0.1:1/"), Error::invalid_data);
  EXPECT_EQ(client.state(), WsClient::State::idle);

  server.stop_listening();
  ASSERT_EQ(client.open(url), Error::ok);
  ASSERT_TRUE(test::pump_until(loop, [&] { return client.state() == WsClient::State::closed; }));
  EXPECT_NE(client.close_info().failure.find("cannot connect"), std::string::npos) << client.close_info().failure;
  EXPECT_FALSE(client.send("{}"));
}

}  // namespace
}  // namespace velkor

namespace velkor {
namespace {

TEST(TransportDefaults, FollowTheConnectionLimits) {
  const WsServer::Options server;
  EXPECT_EQ(server.port, Protocol::DEFAULT_PORT);
  EXPECT_EQ(server.bind, "127.0.0.1");
  EXPECT_EQ(server.accepts_per_poll, Protocol::ACCEPTS_PER_POLL);
  EXPECT_EQ(server.max_connections, Protocol::MAX_CONNECTIONS);
  EXPECT_EQ(server.limits.max_message, Protocol::MAX_CLIENT_FRAME);
  EXPECT_EQ(server.limits.inbound_bytes, Protocol::SERVER_INBOUND_BUFFER);
  EXPECT_EQ(server.limits.outbound_bytes, Protocol::SERVER_OUTBOUND_BUFFER);
  EXPECT_EQ(server.limits.max_queued, Protocol::MAX_QUEUED_PACKETS);
  const WsClient::Options client;
  EXPECT_EQ(client.max_frame, Protocol::MAX_SERVER_FRAME);
  EXPECT_EQ(client.inbound_bytes, Protocol::CLIENT_INBOUND_BUFFER);
  EXPECT_EQ(client.max_queued, Protocol::MAX_QUEUED_PACKETS);
}

}  // namespace
}  // namespace velkor
