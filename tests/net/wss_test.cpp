// Secure WebSocket links to a local TLS server with a self-signed certificate.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "net/protocol.h"
#include "net/transport/ws_client.h"
#include "test_certificate.h"
#include "tls_test_server.h"

namespace velkor {
namespace {

using test::TestCertificate;
using test::TlsTestServer;

// Drives WsClient over TLS against a server on the local machine, both on one NetLoop that the
// tests pump by hand. The fixture makes a self-signed certificate for the names it is given and
// hands it to the server; a client trusts it only when built with trusting(). A test opens a link,
// pumps until it is open or closed, then compares the client's state with what the server
// recorded. Two derived fixtures narrow the certificate to one name, which tests the name check
// apart from trust.
class SecureLink : public ::testing::Test {
 protected:
  // The default names cover both ways to reach the server, so a refusal on this fixture can't come
  // from a name mismatch.
  explicit SecureLink(const std::string& names = "DNS:localhost,IP:127.0.0.1")
      : certificate(TestCertificate::make(names)), server(loop, certificate) {}

  std::string url(const std::string& host = "127.0.0.1") const {
    return "wss://" + host + ":" + std::to_string(server.port()) + "/play";
  }

  WsClient::Options trusting() const {
    WsClient::Options options;
    options.tls.trusted_pem = {certificate.certificate_pem};
    return options;
  }

  // True says only that the link is open or closed, so callers must still check which.
  bool settle(WsClient& client) {
    return test::pump_until(loop, [&] {
      return client.state() == WsClient::State::open || client.state() == WsClient::State::closed;
    });
  }

  // Members are built in this order and server takes the other two, so it must stay last.
  TestCertificate certificate;
  NetLoop loop;
  TlsTestServer server;
};

TEST_F(SecureLink, SelfSignedCertificateIsRefusedUnlessTrusted) {
  WsClient untrusting(loop);
  ASSERT_EQ(untrusting.open(url()), Error::ok);
  ASSERT_TRUE(settle(untrusting));
  EXPECT_EQ(untrusting.state(), WsClient::State::closed);
  const std::string failure = untrusting.close_info().failure;
  EXPECT_NE(failure.find("certificate"), std::string::npos) << failure;
  EXPECT_NE(failure.find("self"), std::string::npos) << failure;
  EXPECT_FALSE(untrusting.send("{}"));
  // A client that rejects the certificate breaks off before the server completes a handshake, so
  // the count of 1 below belongs to the second client alone.
  EXPECT_EQ(server.tls_handshakes(), 0);

  WsClient trusting_client(loop, trusting());
  ASSERT_EQ(trusting_client.open(url()), Error::ok);
  ASSERT_TRUE(settle(trusting_client));
  EXPECT_EQ(trusting_client.state(), WsClient::State::open) << trusting_client.close_info().failure;
  EXPECT_EQ(server.tls_handshakes(), 1);
  EXPECT_EQ(server.server_names(), std::vector<std::string>{""});  // an address is never sent as a name
}

TEST_F(SecureLink, ClientKeepsBinaryFramesWithinItsLimitAndReadsTheCloseBack) {
  const std::string welcome = Protocol::encode_server_frame(Value::parse(R"({"type":"welcome"})"));
  server.set_frames({{false, R"({"type":"lobby"})"},        // text from a server: ignored
                     {true, std::string(65, 'x')},          // over this client's limit: skipped
                     {true, welcome}});
  server.set_close(Protocol::CLOSE_MAINTENANCE, std::string(Protocol::TEXT_MAINTENANCE));
  WsClient::Options options = trusting();
  // One byte under the 65-byte frame above. That frame is dropped without ending the link, since
  // the welcome behind it still arrives.
  options.max_frame = 64;
  WsClient client(loop, options);
  ASSERT_EQ(client.open(url()), Error::ok);
  // settle() could return as soon as the link opens, before the frames and the close have come in.
  ASSERT_TRUE(test::pump_until(loop, [&] { return client.state() == WsClient::State::closed; }));
  // Frames already received can still be read after the close.
  EXPECT_EQ(client.receive(), welcome);
  EXPECT_EQ(client.receive(), std::nullopt);
  EXPECT_EQ(client.close_info().status, Protocol::CLOSE_MAINTENANCE);
  EXPECT_EQ(client.close_info().reason, Protocol::TEXT_MAINTENANCE);
}

TEST_F(SecureLink, ClientSendsTextFrames) {
  WsClient client(loop, trusting());
  ASSERT_EQ(client.open(url()), Error::ok);
  ASSERT_TRUE(settle(client));
  ASSERT_TRUE(client.send(R"({"type":"pong"})"));
  // send() returning true doesn't show arrival; the server's record does.
  ASSERT_TRUE(test::pump_until(loop, [&] { return !server.texts().empty(); }));
  EXPECT_EQ(server.texts().front(), R"({"type":"pong"})");
  client.close(Protocol::CLOSE_NORMAL, "");
  EXPECT_TRUE(test::pump_until(loop, [&] { return client.state() == WsClient::State::closed; }));
}

TEST_F(SecureLink, AMissingTrustedStoreIsAFailureNotAnUnverifiedLink) {
  // The good certificate stays in trusted_pem, yet the missing file alone makes open() fail at
  // once, with no pumping.
  WsClient::Options options = trusting();
  options.tls.ca_file = "/nonexistent/velkor-ca.pem";
  WsClient client(loop, options);
  EXPECT_EQ(client.open(url()), Error::unavailable);
  EXPECT_EQ(client.state(), WsClient::State::closed);
  EXPECT_NE(client.close_info().failure.find("trusted certificates"), std::string::npos);
  EXPECT_EQ(server.tls_handshakes(), 0);
}

class SecureLinkForAName : public SecureLink {
 protected:
  SecureLinkForAName() : SecureLink("DNS:localhost") {}
};

TEST_F(SecureLinkForAName, HostNameIsCheckedAgainstTheCertificate) {
  WsClient by_name(loop, trusting());
  ASSERT_EQ(by_name.open(url("localhost")), Error::ok);
  ASSERT_TRUE(settle(by_name));
  EXPECT_EQ(by_name.state(), WsClient::State::open) << by_name.close_info().failure;
  EXPECT_EQ(server.server_names(), std::vector<std::string>{"localhost"});  // server name indication

  // Trusted, but not issued for this address.
  WsClient by_address(loop, trusting());
  ASSERT_EQ(by_address.open(url("127.0.0.1")), Error::ok);
  ASSERT_TRUE(settle(by_address));
  EXPECT_EQ(by_address.state(), WsClient::State::closed);
  EXPECT_NE(by_address.close_info().failure.find("mismatch"), std::string::npos) << by_address.close_info().failure;
}

class SecureLinkForAnAddress : public SecureLink {
 protected:
  // Leaves the address out, so a link by address is trusted but mismatched.
  SecureLinkForAnAddress() : SecureLink("IP:127.0.0.1") {}
};

TEST_F(SecureLinkForAnAddress, AnotherNameForTheSameHostIsRefused) {
  WsClient by_name(loop, trusting());
  ASSERT_EQ(by_name.open(url("localhost")), Error::ok);
  ASSERT_TRUE(settle(by_name));
  EXPECT_EQ(by_name.state(), WsClient::State::closed);
  EXPECT_NE(by_name.close_info().failure.find("mismatch"), std::string::npos) << by_name.close_info().failure;
}

}  // namespace
}  // namespace velkor
