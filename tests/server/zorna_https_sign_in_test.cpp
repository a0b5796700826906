// The whole main-store sign-in with the real HTTPS check: the server signs a
// store user in only after the local TLS test server, playing the store,
// accepted the signed request.
#include <gtest/gtest.h>

#include "net/tls_test_server.h"
#include "server/https_store_verifier.h"
#include "store_rig.h"

namespace velkor {
namespace {

using test::last_of;
using test::StoreRig;
using test::TestCertificate;
using test::TestClient;
using test::TlsTestServer;

TEST(ZornaHttpsSignIn, AStoreUserIsSignedInOnlyThroughAVerifiedSignedCheck) {
  StoreRig rig;
  const TestCertificate certificate = TestCertificate::make("DNS:localhost,IP:127.0.0.1");
  TlsTestServer store(rig.loop, certificate);
  std::vector<std::string> bodies;
  store.set_handler("/verify", [&](const TlsTestServer::Exchange& exchange) -> TlsTestServer::Answer {
    // Recorded before the signature is looked at, so the counts below include every request that
    // arrives here.
    bodies.push_back(exchange.body);
    const auto signature = exchange.headers.find("X-Velkor-Signature");
    // The signature is computed over the exact bytes of the body with the shared secret. A missing
    // or different one gets 401, so neither sign-in can pass on an unsigned request.
    if (signature == exchange.headers.end() ||
        signature->second != HttpsStoreVerifier::signature(StoreRig::SECRET, exchange.body)) {
      return {401, "{}"};
    }
    const Value asked = Value::parse(exchange.body, nullptr, false);
    const bool good = asked.value("otp", std::string()) == "good-token";
    return {200, Value{{"ok", good}, {"uid", asked.value("uid", std::string())}}.dump()};
  });
  const std::string url = "https://127.0.0.1:" + std::to_string(store.port()) + "/verify";
  // Set before the store side starts, so that the server builds the real verifier with this
  // certificate in its TLS options.
  rig.check_maker = [&](const std::string& secret) -> std::unique_ptr<StoreVerifier> {
    return std::make_unique<HttpsStoreVerifier>(rig.loop, url, secret, TlsOptions{"", {certificate.certificate_pem}});
  };
  ASSERT_EQ(rig.start_store(), Error::ok);

  TestClient& page = rig.connect();
  page.send(StoreRig::store_hello(StoreRig::run_key(1), StoreRig::main_keys(), true, {{"1001", "good-token"}}));
  ASSERT_TRUE(rig.pump_until([&] { return page.count("lobby") > 0; }));
  // The welcome grants access to the account page only after the store has answered.
  EXPECT_TRUE(get_bool(*last_of(page, "welcome"), "access", false));
  ASSERT_EQ(bodies.size(), 1u);

  TestClient& refused = rig.connect();
  refused.send(StoreRig::store_hello(StoreRig::run_key(2), StoreRig::main_keys(), true, {{"1001", "bad-token"}}));
  ASSERT_TRUE(rig.pump_until([&] { return refused.is_closed(); }, 0.05));
  EXPECT_EQ(get_string(*last_of(refused, "reject"), "code", ""), "zorna_main");
  // The second body shows that the bad token was turned down by the store's answer and not earlier
  // by the server.
  EXPECT_EQ(bodies.size(), 2u);
  // Neither log may contain the shared secret, a token or the address of the check.
  for (const std::vector<std::string>* lines : {&rig.log.info, &rig.log.errors}) {
    for (const std::string& line : *lines) {
      for (const std::string& secret : {std::string(StoreRig::SECRET), std::string("good-token"),
                                        std::string("bad-token"), url}) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
      }
    }
  }
}

}  // namespace
}  // namespace velkor
