// The phone's update check against a local TLS server: what a feed may
// announce, and what is refused.

#include "online/android_update.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/signal_spy.h"
#include "engine/testing/ui_driver.h"
#include "net/frame_pump.h"
#include "net/link_environment_guard.h"
#include "net/test_certificate.h"
#include "net/tls_test_server.h"
#include "net/transport/net_loop.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;
using test::TestCertificate;
using test::TlsTestServer;

// Runs AndroidUpdate against a local HTTPS server that offers one feed file, with the installed
// version code faked as 41. A test serves a feed, starts a check and pumps network and UI until
// checking() turns false. The outcome is read from the available signal and from whether
// download() then agrees to open the package. A refused feed raises no signal.
class AndroidUpdateTest : public ::testing::Test {
 protected:
  AndroidUpdateTest()
      : certificate(TestCertificate::make("DNS:localhost,IP:127.0.0.1")),
        server(loop, certificate),
        guard(LinkEnvironment::Fake{{"android"}, {{"velkor/android_version_code", "41"}}, {}}) {}

  // The closing slash matters, because feed() appends file names directly.
  std::string base() const { return "https://127.0.0.1:" + std::to_string(server.port()) + "/updates/"; }
  // With trusted false the TLS options are empty, so the server's self-signed certificate is
  // unknown to the client. The tree owns the node; update only borrows it.
  AndroidUpdate& open(bool trusted = true) {
    auto made = std::make_unique<AndroidUpdate>(
        loop, trusted ? TlsOptions{"", {certificate.certificate_pem}} : TlsOptions{});
    made->base_override = base();
    update = app.root().add_child(std::move(made));
    return *update;
  }
  void serve(const Value& feed) { server.set_file("/updates/android.json", feed.dump()); }
  // The defaults make a feed that passes when code is above 41, so a case can spoil one part and
  // leave the rest valid.
  Value feed(int64_t code, std::string label = "1.4.2", std::string url = "") const {
    return Value{{"version_code", code},
                 {"label", label},
                 {"bytes", 48200001},
                 {"url", url.empty() ? base() + "velkor-1.4.2.apk" : url}};
  }
  // Runs one check to its end.
  void run_check() {
    update->check();
    // checking() must be true straight after check(), or the wait below would end before anything
    // was fetched.
    ASSERT_TRUE(update->checking());
    ASSERT_TRUE(test::pump_until(loop, [&] { return !update->checking(); }, [&] { driver.step(0.0); }));
  }

  TestCertificate certificate;
  NetLoop loop;
  TlsTestServer server;
  test::LinkEnvironmentGuard guard;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  AndroidUpdate* update = nullptr;
};

TEST_F(AndroidUpdateTest, ANewerVersionIsAnnouncedAndOnlyItsPackageOpens) {
  open();
  SignalSpy<std::string, int> available(update->available);
  // Before any check there is no accepted package, so there is nothing to open.
  EXPECT_EQ(update->download(), Error::invalid_data);
  serve(feed(42));
  run_check();
  ASSERT_EQ(available.count(), 1);
  EXPECT_EQ(std::get<0>(available.last()), "1.4.2");
  EXPECT_EQ(std::get<1>(available.last()), 49);  // 48.2 MB rounded up
  EXPECT_EQ(update->download(), Error::ok);
  EXPECT_EQ(app.display().opened_urls(), std::vector<std::string>{base() + "velkor-1.4.2.apk"});
}

TEST_F(AndroidUpdateTest, OneFetchAtATime) {
  open();
  serve(feed(42));
  update->check();
  update->check();
  // Nothing arrives until the loop is pumped, so attaching the spy after check() misses no signal.
  SignalSpy<std::string, int> available(update->available);
  ASSERT_TRUE(test::pump_until(loop, [&] { return !update->checking(); }, [&] { driver.step(0.0); }));
  EXPECT_EQ(available.count(), 1);
  // The second check() joined the running one and opened no link of its own.
  EXPECT_EQ(server.tls_handshakes(), 1);
}

TEST_F(AndroidUpdateTest, FeedsThatAnnounceNothing) {
  const std::string elsewhere = "https://downloads.example.org/velkor.apk";
  struct Case {
    const char* what;
    Value feed;
  };
  // Past the two version cases, the feeds use code 42, so only the named defect can be the reason
  // for silence. The climbing address does begin with base(), which shows that comparing the start
  // of the address isn't enough.
  const Case cases[] = {
      {"equal version", feed(41)},
      {"older version", feed(7)},
      {"plain http", feed(42, "1.4.2", "http://127.0.0.1/updates/velkor.apk")},
      {"foreign address", feed(42, "1.4.2", elsewhere)},
      {"climbing out of the base", feed(42, "1.4.2", base() + "../evil.apk")},
      {"long label part", feed(42, "1.4.2000")},
      {"two parts", feed(42, "1.4")},
      {"not a record", Value::array()},
  };
  for (const Case& c : cases) {
    // Null on the first round only. The step below carries out the deferred freeing before open()
    // replaces the pointer.
    if (update != nullptr) update->queue_free();
    driver.step(0.0);
    open();
    SignalSpy<std::string, int> available(update->available);
    serve(c.feed);
    run_check();
    EXPECT_EQ(available.count(), 0) << c.what;
    EXPECT_EQ(update->download(), Error::invalid_data) << c.what;
  }
}

TEST_F(AndroidUpdateTest, AnOversizedFeedIsRefused) {
  open();
  SignalSpy<std::string, int> available(update->available);
  Value big = feed(42);
  // The padding alone fills the limit, so the rest of the record takes the feed over it.
  big["padding"] = std::string(AndroidUpdate::FEED_LIMIT, 'x');
  serve(big);
  run_check();
  EXPECT_EQ(available.count(), 0);
}

// Serves the same feed that the first test accepts; only the missing trust differs.
TEST_F(AndroidUpdateTest, AnUntrustedCertificateFails) {
  open(false);
  SignalSpy<std::string, int> available(update->available);
  serve(feed(42));
  run_check();
  EXPECT_EQ(available.count(), 0);
  EXPECT_EQ(update->download(), Error::invalid_data);
}

// Sizes count in millions of bytes and round up, so 1000001 gives 2, while zero stays zero.
TEST(AndroidUpdateRules, SizesAndHelp) {
  EXPECT_EQ(AndroidUpdate::megabytes(1), 1);
  EXPECT_EQ(AndroidUpdate::megabytes(1000000), 1);
  EXPECT_EQ(AndroidUpdate::megabytes(1000001), 2);
  EXPECT_EQ(AndroidUpdate::megabytes(0), 0);
  {
    // The inner scope ends this guard before the next one is made, so the two fakes don't overlap.
    test::LinkEnvironmentGuard plain;
    EXPECT_EQ(AndroidUpdate::help(), "Откройте сайт игры в браузере телефона и скачайте новую версию.");
  }
  test::LinkEnvironmentGuard beta(LinkEnvironment::Fake{{"velkor_beta"}, {}, {}});
  EXPECT_EQ(AndroidUpdate::help(), "Обновление теста временно недоступно.");
}

}  // namespace
}  // namespace velkor
