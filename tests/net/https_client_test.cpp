// HTTPS requests to a local TLS server with a self-signed certificate.

#include <gtest/gtest.h>

#include "frame_pump.h"
#include "net/transport/https_client.h"
#include "net/transport/ws_server.h"
#include "test_certificate.h"
#include "tls_test_server.h"

namespace velkor {
namespace {

using test::TestCertificate;
using test::TlsTestServer;

// Client and server share one loop on one thread, so a request advances only while a test pumps
// that loop.
class Https : public ::testing::Test {
 protected:
  // The server's own certificate is given to the client as trusted, which lets the ordinary
  // requests pass verification.
  Https()
      : certificate(TestCertificate::make("DNS:localhost,IP:127.0.0.1")),
        server(loop, certificate),
        client(loop, TlsOptions{"", {certificate.certificate_pem}}) {}

  std::string url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(server.port()) + path;
  }

  // Runs one request to its end. The client is a parameter so that a test can use one with other
  // trust settings on the same loop.
  HttpsClient::Response fetch(HttpsClient& through, HttpsClient::Request request) {
    const HttpsClient::Id id = through.start(std::move(request));
    EXPECT_TRUE(test::pump_until(loop, [&] { return through.done(id); }));
    auto response = through.take(id);
    EXPECT_TRUE(response.has_value());
    // Taking a response hands it over and forgets the id, so a second take must find nothing.
    EXPECT_FALSE(through.take(id).has_value());  // taken once
    return response.value_or(HttpsClient::Response{});
  }

  HttpsClient::Response get(const std::string& path) {
    HttpsClient::Request request;
    request.url = url(path);
    return fetch(client, request);
  }

  // Names are compared exactly, including case, and the first match wins; an absent header reads
  // as empty text.
  static std::string header(const HttpsClient::Response& response, const std::string& name) {
    for (const auto& [key, value] : response.headers)
      if (key == name) return value;
    return "";
  }

  TestCertificate certificate;
  NetLoop loop;
  TlsTestServer server;
  HttpsClient client;
};

TEST_F(Https, GetAndPostWithHeadersAndBody) {
  const auto hello = get("/hello");
  EXPECT_EQ(hello.error, Error::ok) << hello.failure;
  EXPECT_EQ(hello.status, 200);
  EXPECT_EQ(hello.body, "hello");

  HttpsClient::Request post;
  post.method = "POST";
  post.url = url("/echo");
  post.headers = {{"X-Test", "проверка"}, {"Content-Type", "application/json"}};
  post.body = R"({"receipt":"abc"})";
  const auto echo = fetch(client, post);
  EXPECT_EQ(echo.error, Error::ok) << echo.failure;
  EXPECT_EQ(echo.body, post.body);
  EXPECT_EQ(header(echo, "X-Echo"), "проверка");
  EXPECT_EQ(header(echo, "X-Method"), "POST");

  const auto missing = get("/nothing");
  // A 404 is a complete HTTP answer, so the transport reports no error and the status alone
  // carries the outcome.
  EXPECT_EQ(missing.error, Error::ok);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(client.running(), 0u);
}

TEST_F(Https, ResponsesAreSizeCapped) {
  server.set_big_size(1000);
  for (const char* path : {"/big", "/big_chunked"}) {
    SCOPED_TRACE(path);
    HttpsClient::Request request;
    request.url = url(path);
    // The cap is inclusive: a body of 1000 bytes passes a limit of 1000 and fails one of 999.
    // Going over discards the body entirely instead of returning a truncated one.
    request.max_response = 1000;
    EXPECT_EQ(fetch(client, request).body.size(), 1000u);
    request.max_response = 999;
    const auto over = fetch(client, request);
    EXPECT_EQ(over.error, Error::too_large);
    EXPECT_TRUE(over.body.empty());
  }
}

TEST_F(Https, AnUntrustedServerIsAVerificationFailure) {
  // Built without trust options, so the test certificate is unknown to it.
  HttpsClient untrusting(loop);
  HttpsClient::Request request;
  request.url = url("/hello");
  const auto response = fetch(untrusting, request);
  EXPECT_EQ(response.error, Error::unauthorised);
  EXPECT_NE(response.failure.find("certificate"), std::string::npos) << response.failure;
  EXPECT_TRUE(response.body.empty());
  // The client breaks off during the handshake, before any request could be sent, so the server
  // never completes one.
  EXPECT_EQ(server.tls_handshakes(), 0);
}

TEST_F(Https, RequestsThatCannotBeSentAreDoneAtOnce) {
  struct Case {
    std::string url;
    std::string method;
    HttpsClient::Headers headers;
  };
  // Wrong schemes, an unsupported method, and line breaks in a header value or name. A line break
  // let through would end the header early and turn the rest, "Injected: yes", into a header of
  // its own.
  const Case cases[] = {
      {"http://127.0.0.1/hello", "GET", {}},
      {"wss://127.0.0.1/hello", "GET", {}},
      {url("/hello"), "FETCH", {}},
      {url("/hello"), "GET", {{"X-Test", "a\r\nInjected: yes"}}},
      {url("/hello"), "GET", {{"Bad\nName", "a"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " " + c.method);
    HttpsClient::Request request;
    request.url = c.url;
    request.method = c.method;
    request.headers = c.headers;
    const HttpsClient::Id id = client.start(request);
    // The loop is not polled between start() and this check: a request refused up front still gets
    // an id, and its error is collected like any other response.
    ASSERT_TRUE(client.done(id));
    EXPECT_EQ(client.take(id)->error, Error::invalid_data);
  }
}

TEST_F(Https, AServerThatNeverAnswersTimesOut) {
  WsServer silent(loop);  // listens, but nobody takes its connections
  WsServer::Options options;
  // Port 0 lets the system pick a free port, which is read back through port() for the URL.
  options.port = 0;
  ASSERT_EQ(silent.listen(options), Error::ok);
  HttpsClient::Request request;
  request.url = "https://127.0.0.1:" + std::to_string(silent.port()) + "/hello";
  // Far shorter than the 10-second bound of pump_until, so the request's own timeout ends the
  // wait.
  request.timeout = std::chrono::milliseconds(200);
  const auto response = fetch(client, request);
  EXPECT_EQ(response.error, Error::unavailable);
  EXPECT_NE(response.failure.find("timed out"), std::string::npos) << response.failure;
}

TEST_F(Https, CancelledRequestsAreForgotten) {
  HttpsClient::Request request;
  request.url = url("/hello");
  const HttpsClient::Id id = client.start(request);
  // Cancelling comes before any polling. The id is forgotten immediately, with no error response
  // left to take, while the work behind it still needs the loop to finish; running() is therefore
  // read after pumping.
  client.cancel(id);
  EXPECT_FALSE(client.done(id));
  EXPECT_FALSE(client.take(id).has_value());
  ASSERT_TRUE(test::pump_until_quiet(loop, [] {}));  // the cancelled work has wound down
  EXPECT_EQ(client.running(), 0u);
  // Asked again after the loop has come to rest, because a late completion must not bring the
  // cancelled id back.
  EXPECT_FALSE(client.take(id).has_value());
}

}  // namespace
}  // namespace velkor
