// The store check over HTTPS against the local TLS test server, which plays
// the store: it verifies the signature with the shared secret and answers
// as the test tells it.
#include <gtest/gtest.h>

#include "base/crypto.h"
#include "core/value.h"
#include "net/frame_pump.h"
#include "net/tls_test_server.h"
#include "net/transport/ws_server.h"
#include "server/https_store_verifier.h"

namespace velkor {
namespace {

using test::TestCertificate;
using test::TlsTestServer;

// Shared by both sides: the verifier signs with it and the handler below recomputes the signature
// from it.
constexpr const char* SECRET = "store-secret-7a1e";

// Runs client and store on one loop, so nothing moves unless a test pumps it. The handler records
// each request in seen and takes its answer from reply, which a test sets before it starts a
// check.
class StoreCheck : public ::testing::Test {
 protected:
  StoreCheck() : certificate(TestCertificate::make("DNS:localhost,IP:127.0.0.1")), store(loop, certificate) {
    store.set_handler("/verify", [this](const TlsTestServer::Exchange& exchange) { return answer(exchange); });
  }

  // The store's side: a request signed with another secret is refused with
  // 401; otherwise the answer the test chose, or by default the truth.
  TlsTestServer::Answer answer(const TlsTestServer::Exchange& exchange) {
    // Recorded before the signature is looked at, so seen also holds the requests that get a 401.
    seen.push_back(exchange);
    const auto signature = exchange.headers.find("X-Velkor-Signature");
    if (exchange.method != "POST" || signature == exchange.headers.end() ||
        signature->second != Crypto::hmac_sha256_hex(SECRET, exchange.body)) {
      return {401, R"({"ok":false})"};
    }
    // Comes after the signature check, so a chosen answer can't cover up a wrongly signed request.
    if (reply) return *reply;
    const Value asked = Value::parse(exchange.body, nullptr, false);
    return {200, Value{{"ok", true}, {"uid", asked.value("uid", std::string())}}.dump()};
  }

  std::string url() const { return "https://127.0.0.1:" + std::to_string(store.port()) + "/verify"; }

  StoreVerifier::Verdict check(StoreVerifier& verifier, const std::string& uid = "1001") {
    // The token carries slashes, dots and a backslash, so it arrives intact only if the JSON body
    // escapes it properly.
    const StoreVerifier::Id id = verifier.start(uid, "tok/..\\en", 1'700'000'123);
    std::optional<StoreVerifier::Verdict> verdict;
    // The predicate stores what take returned, so the verdict is kept from the very call that
    // delivered it and no second take is needed.
    EXPECT_TRUE(test::pump_until(loop, [&] { return (verdict = verifier.take(id)).has_value(); }));
    // If the pump gives up, the expectation above has already failed, so a missing verdict can't
    // pass for a refusal.
    return verdict.value_or(StoreVerifier::Verdict{false, "no verdict"});
  }

  HttpsStoreVerifier trusted(const std::string& secret = SECRET,
                             std::chrono::milliseconds timeout = HttpsStoreVerifier::TIMEOUT) {
    return HttpsStoreVerifier(loop, url(), secret, TlsOptions{"", {certificate.certificate_pem}}, timeout);
  }

  // Members are built in this order: store uses both certificate and loop, so it has to come after
  // them.
  TestCertificate certificate;
  NetLoop loop;
  TlsTestServer store;
  std::optional<TlsTestServer::Answer> reply;
  std::vector<TlsTestServer::Exchange> seen;
};

TEST_F(StoreCheck, ASignedRequestOfTheAskedUserVerifies) {
  HttpsStoreVerifier verifier = trusted();
  const StoreVerifier::Verdict verdict = check(verifier);
  EXPECT_TRUE(verdict.verified) << verdict.reason;
  ASSERT_EQ(seen.size(), 1u);
  const Value body = Value::parse(seen[0].body, nullptr, false);
  // Compares the whole object, so an extra key would fail as well, and so would a ts sent as text.
  EXPECT_EQ(body, (Value{{"uid", "1001"}, {"otp", "tok/..\\en"}, {"ts", 1'700'000'123}}));
  // The signature covers the body's bytes as they were sent, not a body parsed and written again.
  // HMAC-SHA-256 yields 32 bytes, hence 64 hex digits.
  EXPECT_EQ(seen[0].headers.at("X-Velkor-Signature"), Crypto::hmac_sha256_hex(SECRET, seen[0].body));
  EXPECT_EQ(seen[0].headers.at("X-Velkor-Signature").size(), 64u);
}

TEST_F(StoreCheck, EveryOtherAnswerRefuses) {
  struct Case {
    const char* name;
    std::optional<TlsTestServer::Answer> reply;
    std::string secret;
  };
  // All but the first case are signed correctly, so it is the answer that refuses them. A body
  // that would verify still fails with 500 or 201, so only 200 counts, and "ok" has to be the
  // boolean true: 1 is not enough.
  const Case cases[] = {
      {"wrong signature", std::nullopt, "another-secret"},
      {"another user", TlsTestServer::Answer{200, R"({"ok":true,"uid":"1002"})"}, SECRET},
      {"numeric other user", TlsTestServer::Answer{200, R"({"ok":true,"uid":1002})"}, SECRET},
      {"not ok", TlsTestServer::Answer{200, R"({"ok":false,"uid":"1001"})"}, SECRET},
      {"ok as a number", TlsTestServer::Answer{200, R"({"ok":1,"uid":"1001"})"}, SECRET},
      {"no uid", TlsTestServer::Answer{200, R"({"ok":true})"}, SECRET},
      {"not JSON", TlsTestServer::Answer{200, "ok"}, SECRET},
      {"a list", TlsTestServer::Answer{200, R"([{"ok":true,"uid":"1001"}])"}, SECRET},
      {"server error", TlsTestServer::Answer{500, R"({"ok":true,"uid":"1001"})"}, SECRET},
      {"created", TlsTestServer::Answer{201, R"({"ok":true,"uid":"1001"})"}, SECRET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case; in the first it is empty, so the 401 comes from the handler's own
    // signature check.
    reply = c.reply;
    HttpsStoreVerifier verifier = trusted(c.secret);
    const StoreVerifier::Verdict verdict = check(verifier);
    EXPECT_FALSE(verdict.verified);
    EXPECT_FALSE(verdict.reason.empty());
  }
  // A numeric id equal to the asked one is the same user.
  reply = TlsTestServer::Answer{200, R"({"ok":true,"uid":1001})"};
  // 1001 sent as a number matches the asked "1001", while 1002 was refused above: the value
  // decides, not its JSON type.
  HttpsStoreVerifier verifier = trusted();
  EXPECT_TRUE(check(verifier).verified);
}

TEST_F(StoreCheck, AnUntrustedStoreOrOneThatNeverAnswersRefuses) {
  // Built without the fixture's certificate, so the TLS handshake fails before any request is
  // sent.
  HttpsStoreVerifier untrusting(loop, url(), SECRET);
  const StoreVerifier::Verdict untrusted = check(untrusting);
  EXPECT_FALSE(untrusted.verified);
  EXPECT_NE(untrusted.reason.find("certificate"), std::string::npos) << untrusted.reason;
  EXPECT_TRUE(seen.empty());  // nothing was sent to it

  WsServer silent(loop);  // listens, but never takes its connections
  WsServer::Options options;
  options.port = 0;
  ASSERT_EQ(silent.listen(options), Error::ok);
  // The system may complete the TCP connection for a listening socket, but nobody answers the TLS
  // handshake, so only the 200 ms timeout can end this check.
  HttpsStoreVerifier waiting(loop, "https://127.0.0.1:" + std::to_string(silent.port()) + "/verify", SECRET,
                             TlsOptions{"", {certificate.certificate_pem}}, std::chrono::milliseconds(200));
  const StoreVerifier::Verdict timed_out = check(waiting);
  EXPECT_FALSE(timed_out.verified);
  // The reason never carries the store's address or the token.
  for (const StoreVerifier::Verdict& verdict : {untrusted, timed_out}) {
    EXPECT_EQ(verdict.reason.find("127.0.0.1"), std::string::npos) << verdict.reason;
    EXPECT_EQ(verdict.reason.find("tok/"), std::string::npos) << verdict.reason;
  }
}

TEST_F(StoreCheck, AGivenUpCheckNeverAnswersAndOnlyHttpsAddressesAreTaken) {
  HttpsStoreVerifier verifier = trusted();
  const StoreVerifier::Id id = verifier.start("1001", "abc", 1);
  verifier.cancel(id);
  // Long enough for the local store to have answered, so an empty take means that the check was
  // dropped, not that it is still running.
  test::pump_for(loop, std::chrono::milliseconds(100), [] {});
  EXPECT_FALSE(verifier.take(id).has_value());

  EXPECT_EQ(HttpsStoreVerifier::make("", SECRET), nullptr);  // the address this build ships with
  EXPECT_EQ(HttpsStoreVerifier::make("http://127.0.0.1/verify", SECRET), nullptr);
  EXPECT_EQ(HttpsStoreVerifier::make(url(), ""), nullptr);
  // The counterpart to the three refusals: with an https address and a secret there is a verifier,
  // so each null above comes from its one bad argument.
  EXPECT_NE(HttpsStoreVerifier::make(url(), SECRET), nullptr);
}

}  // namespace
}  // namespace velkor
