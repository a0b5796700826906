// The client link over TLS: a server that fails verification is a lost link,
// never an unverified one, and the hello with its secret never goes out.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "link_environment_guard.h"
#include "net/client.h"
#include "net/protocol.h"
#include "test_certificate.h"
#include "tls_test_server.h"

namespace velkor {
namespace {

using test::TestCertificate;
using test::TlsTestServer;

// Handed to start() as the player's key; the sign-in test expects it back as the token of the
// first client frame.
constexpr std::string_view kKey = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

class ClientSecure : public ::testing::Test {
 protected:
  ClientSecure() : certificate(TestCertificate::make("DNS:localhost,IP:127.0.0.1")), server(loop, certificate) {
    // Building the welcome from the protocol's own greeting keeps it in step with what the client
    // expects. The lobby packet after it gives the tests something visible to receive.
    Value welcome = Protocol::greeting();
    welcome["type"] = "welcome";
    server.set_frames({{true, Protocol::encode_server_frame(welcome)},
                       {true, Protocol::encode_server_frame(Value{{"type", "lobby"}, {"status", "idle"}})}});
  }

  std::string url() const { return std::string("wss://127.0.0.1:").append(std::to_string(server.port())).append("/play"); }

  // Called before start(), so no packet or loss goes unrecorded. The handlers write into the
  // fixture, which outlives the clients because those are locals of the test bodies.
  void watch(Client& client) {
    client.received.connect([this](const Value& packet) { received.push_back(packet); });
    client.disconnected.connect([this](const std::string& reason) { lost.push_back(reason); });
  }

  // Declaration order matters: the server is built from the loop and the certificate, so both must
  // be declared before it and are destroyed after it.
  test::LinkEnvironmentGuard guard;
  TestCertificate certificate;
  NetLoop loop;
  TlsTestServer server;
  std::vector<Value> received;
  std::vector<std::string> lost;
};

TEST_F(ClientSecure, FailedVerificationIsALostLinkWithTheTransportsReason) {
  // No trust options are given, so the test certificate is unknown to this client. start() still
  // succeeds, because verification happens later, while the loop is being pumped.
  Client client(loop, [] { return int64_t{0}; });
  watch(client);
  ASSERT_EQ(client.start(url(), "Тест", kKey), Client::StartResult::ok);
  ASSERT_TRUE(test::pump_until(loop, [&] { return !lost.empty(); }, [&] { client.poll(0.0); }));
  // The owner gets the general message; the precise cause is kept apart in transport_failure().
  EXPECT_EQ(lost, std::vector<std::string>{"Нет ответа сервера"});
  EXPECT_NE(client.transport_failure().find("certificate"), std::string::npos) << client.transport_failure();
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(server.texts().empty()) << "no hello reached the unverified peer";
  EXPECT_EQ(server.tls_handshakes(), 0);
}

TEST_F(ClientSecure, VerifiedServerSignsIn) {
  WsClient::Options trusting;
  // Making the server's own certificate a trusted one is the only difference from the failing
  // client above.
  trusting.tls.trusted_pem = {certificate.certificate_pem};
  Client client(loop, [] { return int64_t{0}; }, trusting);
  watch(client);
  ASSERT_EQ(client.start(url(), "Тест", kKey), Client::StartResult::ok);
  // Both directions are awaited, since the packet reaching the client and the hello recorded by
  // the server are separate events.
  ASSERT_TRUE(test::pump_until(loop, [&] { return !received.empty() && !server.texts().empty(); },
                               [&] { client.poll(0.0); }));
  EXPECT_TRUE(client.connected);
  EXPECT_EQ(received[0]["type"], "lobby");
  ASSERT_FALSE(server.texts().empty());
  EXPECT_EQ(Protocol::decode_client_frame(server.texts()[0]).value()["token"], kKey);
}

TEST_F(ClientSecure, ASocketThatCannotStartIsReportedAsSuch) {
  WsClient::Options no_store;
  // An unreadable CA file fails inside start() itself, so no pumping is needed and no socket is
  // left. The address is remembered all the same.
  no_store.tls.ca_file = "/nonexistent/velkor-ca.pem";
  Client client(loop, [] { return int64_t{0}; }, no_store);
  EXPECT_EQ(client.start(url(), "Тест", kKey), Client::StartResult::socket_failed);
  EXPECT_EQ(client.socket_error(), Error::unavailable);
  EXPECT_FALSE(client.socket);
  EXPECT_EQ(client.url, url());
}

TEST_F(ClientSecure, EditionBuildStartsOnlyItsOwnAcceptedAddress) {
  LinkEnvironment::Fake beta;
  beta.features = {"velkor_beta"};
  beta.settings = {{"velkor/beta_wss", "wss://beta.example.org/socket"}};
  test::LinkEnvironmentGuard edition(beta);
  Client client(loop, [] { return int64_t{0}; });
  // Two different refusals: this address is not the edition's own, while the next one is but still
  // lacks acceptance. Unlike a socket failure, a refusal here leaves the stored address untouched.
  EXPECT_EQ(client.start(url(), "Тест", kKey), Client::StartResult::unauthorised);
  EXPECT_EQ(client.start("wss://beta.example.org/socket", "Тест", kKey), Client::StartResult::unauthorised)
      << "the notice was not accepted yet";
  EXPECT_EQ(client.url, "") << "nothing changes";
  EXPECT_EQ(Client::default_address(), "wss://beta.example.org/socket");
}

}  // namespace
}  // namespace velkor
