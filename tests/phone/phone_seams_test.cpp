// The phone screens as Main's factory makes them: the e-mail sign-in dialog
// behind a sign-in that needs mail, and the Android update check behind the
// phone title's update tile.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/android_update_checker.h"
#include "app/compact_mail_dialog.h"
#include "app/main.h"
#include "app/phone_seams.h"
#include "engine/button.h"
#include "engine/testing/ui_driver.h"
#include "engine/text_field.h"
#include "main_phone_fixture.h"
#include "net/frame_pump.h"
#include "net/link_environment_guard.h"
#include "net/scripted_server.h"
#include "net/test_certificate.h"
#include "net/tls_test_server.h"
#include "net/transport/net_loop.h"
#include "online/android_update.h"
#include "online/observatory.h"
#include "online/phone_home.h"
#include "online/recovery_dialog.h"

namespace velkor {
namespace {

using engine::Button;
using engine::TextField;

class PhoneSeamsTest : public test::MainPhoneFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(scripted.listen()); }
  // Frames of no time, the test's servers answering (Main steps its own
  // network loop every frame), until `done` holds.
  template <class Done>
  bool until(Done done) {
    return test::pump_until(loop, done, [this] {
      scripted.step();
      driver.step(0.0);
    });
  }
  bool press(std::string_view name) {
    Button* found = driver.find_as<Button>(name, true);
    if (found == nullptr) return false;
    return driver.click(*found).empty();
  }
  void type(std::string_view field, std::string_view text) {
    TextField* found = driver.find_as<TextField>(field, true);
    ASSERT_NE(found, nullptr) << field;
    found->set_text(std::string(text));
  }
  // The mail requests the server received, in order.
  std::vector<Value> mail_requests() const { return scripted.of_type("mail_link"); }
  void answer(const Value& request, Value result) {
    result["type"] = "recovery_result";
    result["session"] = get_string(request, "session", "");
    scripted.send(result);
  }
  // The phone screen Main opens on `flag`, pointed at the scripted server,
  // with a sign-in (`begin`) running up to the server's word that mail is
  // needed, or over (`busy` false).
  template <class Screen>
  Screen* asking_for_mail(std::string flag, void (Screen::*begin)(), bool (Screen::*busy)() const) {
    start({std::move(flag)});
    Screen* screen = shown<Screen>();
    if (screen == nullptr) return nullptr;
    screen->address = scripted.url();
    scripted.after_welcome = {
        Value{{"type", "lobby"}, {"status", "preview"}, {"mail", Value{{"enabled", true}}}}};
    (screen->*begin)();
    EXPECT_TRUE(until([&] { return screen->mail_dialog() != nullptr || !(screen->*busy)(); }));
    return screen;
  }
  PhoneHome& title_asking_for_mail() {
    PhoneHome* home = asking_for_mail("--touch-match", &PhoneHome::_start_signin, &PhoneHome::signing_in);
    EXPECT_NE(home, nullptr);
    return *home;
  }

  // Asks for a code for one address, typed twice.
  void send_code() {
    type("RecoveryAddress", "mira@example.org");
    type("RecoveryRepeat", "mira@example.org");
    ASSERT_TRUE(press("SendCode"));
    ASSERT_TRUE(until([this] { return !mail_requests().empty(); }));
  }

  NetLoop loop;
  test::ScriptedServer scripted{loop};
};

TEST_F(PhoneSeamsTest, APhoneSignInThatNeedsMailRunsTheMailDialogToTheDesktopNick) {
  PhoneHome& home = title_asking_for_mail();
  ASSERT_TRUE(home.signing_in()) << home.name_hint();
  auto* mail = dynamic_cast<CompactMailDialog*>(home.mail_dialog());
  ASSERT_NE(mail, nullptr) << "the real dialog, not the mail-off notice";
  EXPECT_NE(home.name_hint(), PhoneHome::FAIL_NO_MAIL);
  EXPECT_EQ(mail->dialog().step(), 1);

  // Step one: the address, typed twice, goes out on the preview link.
  send_code();
  const Value sent = mail_requests().back();
  EXPECT_EQ(get_string(sent, "action", ""), "recover_send");
  EXPECT_EQ(get_string(sent, "address", ""), "mira@example.org");
  answer(sent, Value{{"state", "sent"}});
  ASSERT_TRUE(until([mail] { return mail->dialog().step() == 2; }));

  // Step two: the code; the server's answer binds the phone to the profile.
  type("RecoveryCode", "123456");
  ASSERT_TRUE(press("VerifyCode"));
  ASSERT_TRUE(until([this] { return mail_requests().size() == 2; }));
  const Value verify = mail_requests().back();
  EXPECT_EQ(get_string(verify, "action", ""), "recover_verify");
  EXPECT_EQ(get_string(verify, "code", ""), "123456");
  EXPECT_EQ(get_string(verify, "session", ""), get_string(sent, "session", "?"));
  // A verified code binds the phone to the profile of the account server's
  // own address (the dialog's own tests cover that step); then it reports
  // the profile's nickname, which ends the sign-in after the frame.
  mail->dialog().switched.emit("Мира");
  EXPECT_TRUE(home.signing_in());
  driver.step(0.0);
  EXPECT_FALSE(home.signing_in());

  EXPECT_EQ(home.mail_dialog(), nullptr);
  EXPECT_EQ(home.name_hint(), "");
  EXPECT_EQ(driver.find_as<TextField>("PlayerNickname")->text(), "Мира");
}

TEST_F(PhoneSeamsTest, TheBackKeyDismissesTheMailDialogAndStopsTheSignInSilently) {
  PhoneHome& home = title_asking_for_mail();
  ASSERT_NE(dynamic_cast<CompactMailDialog*>(home.mail_dialog()), nullptr);
  game->_phone_back();
  driver.step(0.0);
  ASSERT_TRUE(home.signing_in()) << "the first press only puts the keyboard of the address field away";
  game->_phone_back();
  driver.step(0.0);
  EXPECT_FALSE(home.signing_in());
  EXPECT_EQ(home.mail_dialog(), nullptr);
  EXPECT_EQ(home.name_hint(), "");
  EXPECT_EQ(shown<PhoneHome>(), &home) << "the back key went to the dialog, not to the exit prompt";
  EXPECT_FALSE(home.overlay_open());
}

TEST_F(PhoneSeamsTest, TheTouchLabsSignInOpensTheCompactMailDialog) {
  Observatory* lab = asking_for_mail("--touch-preview", &Observatory::_enter, &Observatory::waiting);
  ASSERT_NE(lab, nullptr);
  auto* mail = dynamic_cast<CompactMailDialog*>(lab->mail_dialog());
  ASSERT_NE(mail, nullptr) << lab->notice();
  EXPECT_TRUE(mail->dialog().compact());
  send_code();
  EXPECT_EQ(get_string(mail_requests().back(), "action", ""), "recover_send");
}

// The phone title with the factory's update check, its feed served by a
// local TLS server (the factory's own feed reads the edition's update base).
class PhoneUpdateSeamTest : public PhoneSeamsTest {
 protected:
  PhoneUpdateSeamTest()
      : certificate(test::TestCertificate::make("DNS:localhost,IP:127.0.0.1")),
        tls(loop, certificate),
        environment(LinkEnvironment::Fake{{"android"}, {{"velkor/android_version_code", "41"}}, {}}) {}

  std::string base() const { return "https://127.0.0.1:" + std::to_string(tls.port()) + "/updates/"; }
  void serve(int64_t code) {
    const Value feed{{"version_code", code},
                     {"label", "1.4.2"},
                     {"bytes", 48200001},
                     {"url", base() + "velkor-1.4.2.apk"}};
    tls.set_file("/updates/android.json", feed.dump());
  }
  PhoneHome& title_with_local_feed() {
    auto feed = std::make_unique<AndroidUpdate>(loop, TlsOptions{"", {certificate.certificate_pem}});
    feed->base_override = base();
    auto home = std::make_unique<PhoneHome>(loop);
    home->make_mail_dialog = &PhoneSeams::mail_dialog;
    home->update_checker = std::make_unique<AndroidUpdateChecker>(std::move(feed));
    PhoneHome* shown_home = app.root().add_child(std::move(home));
    driver.step(0.0);
    return *shown_home;
  }
  Button* update_tile() const { return driver.find_as<Button>("DownloadAndroid", true); }

  test::TestCertificate certificate;
  test::TlsTestServer tls;
  test::LinkEnvironmentGuard environment;
};

TEST_F(PhoneUpdateSeamTest, TheFactorysPhoneTitleCarriesTheAndroidUpdateCheck) {
  start({"--touch-match"});
  PhoneHome* home = shown<PhoneHome>();
  ASSERT_NE(home, nullptr);
  auto* checker = dynamic_cast<AndroidUpdateChecker*>(home->find_child("AndroidUpdate", false));
  ASSERT_NE(checker, nullptr) << "adopted by the title";
  EXPECT_EQ(&checker->feed(), dynamic_cast<AndroidUpdate*>(checker->find_child("AndroidFeed", false)));
  EXPECT_FALSE(checker->download()) << "nothing announced yet";
  EXPECT_EQ(checker->help(), AndroidUpdate::help());
}

TEST_F(PhoneUpdateSeamTest, ANewerPackageAddsTheUpdateTileWhichOpensOnlyThatPackage) {
  serve(42);
  PhoneHome& home = title_with_local_feed();
  ASSERT_TRUE(until([this] { return update_tile() != nullptr; }));
  EXPECT_EQ(update_tile()->text(), "Обновить до 1.4.2   ·   49 МБ");
  ASSERT_TRUE(press("DownloadAndroid"));
  EXPECT_EQ(app.display().opened_urls(), std::vector<std::string>{base() + "velkor-1.4.2.apk"});
  EXPECT_NE(home.name_hint(), AndroidUpdate::help());
}

TEST_F(PhoneUpdateSeamTest, NoNewerPackageAddsNoTile) {
  serve(41);
  PhoneHome& home = title_with_local_feed();
  auto* checker = dynamic_cast<AndroidUpdateChecker*>(home.find_child("AndroidUpdate", false));
  ASSERT_NE(checker, nullptr);
  ASSERT_TRUE(until([checker] { return !checker->feed().checking(); }));
  driver.step(0.0);
  EXPECT_EQ(update_tile(), nullptr);
  EXPECT_FALSE(checker->download());
}

}  // namespace
}  // namespace velkor
