// The e-mail sign-in dialog: its two steps, its own session only, the
// device switch and the ways out.

#include "online/recovery_dialog.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/testing/ui_driver.h"
#include "engine/text_field.h"
#include "net/link_environment_guard.h"
#include "net/recovery_devices.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

// The same string goes to the dialog's setup() and to the direct RecoveryDevices calls, so dialog
// and assertions look at the same stored entry.
const std::string kServer = "wss://play.velkor.net";
// Has the 64 characters SetUp also demands of the device's own token, so the dialog accepts it
// where "../../etc" is refused.
const std::string kIssued(64, 'b');

LinkEnvironment::Fake public_server(std::vector<std::string> features = {}) {
  LinkEnvironment::Fake fake;
  fake.features = std::move(features);
  fake.settings = {{"velkor/public_host", "play.velkor.net"}};
  return fake;
}

// Every test runs a dialog in a headless tree against its own profile file. Requests are caught by
// a spy on the dialog's requested signal, replies are handed back through result(), and the stored
// token is then read from the file to see whether the device changed.
class RecoveryDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test name and process id together keep tests that run in parallel processes out of each
    // other's files.
    folder = std::filesystem::temp_directory_path() /
             (std::string("velkor_recovery_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
              "_" + std::to_string(::getpid()));
    // A folder left by an aborted run with the same process id would bring its old token along.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path = folder / "online.cfg";
    // Taken before any dialog exists, as the baseline that later shows whether the active device
    // was switched or left alone.
    own = RecoveryDevices::device_token(kServer, path);
    ASSERT_EQ(own.size(), 64u);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  RecoveryDialog& open(std::string_view nick = "Ёрш", bool mail_enabled = true) {
    auto made = std::make_unique<RecoveryDialog>();
    // Set before the dialog enters the tree and before setup(), so that neither works on a profile
    // file other than the test's.
    made->profile_path = path;
    dialog = app.root().add_child(std::move(made));
    dialog->setup(kServer, nick, mail_enabled);
    driver.step(0.0);
    return *dialog;
  }
  engine::Button* button(std::string_view name) const { return driver.find_as<engine::Button>(name, true); }
  void fill(std::string_view first, std::string_view second) {
    dialog->address_field->set_text(first);
    dialog->repeat_field->set_text(second);
  }
  // Copies the session the dialog has at the moment of the call, so build the reply after the
  // click that opens the session. One built earlier is ignored, as OnlyItsOwnSessionIsAnswered
  // shows.
  Value answer(std::string_view state) const {
    Value msg = make_dict();
    msg["type"] = "recovery_result";
    msg["session"] = dialog->session();
    msg["state"] = std::string(state);
    return msg;
  }
  // Sends the address and has the server confirm the mail.
  void reach_code_step(SignalSpy<Value>& requests) {
    // The blanks around the repeated address are deliberate: they must not count as a mismatch.
    fill("ivan@mail.ru", " ivan@mail.ru ");
    ASSERT_EQ(driver.click(*button("SendCode")), "");
    // Needs a spy that has caught nothing yet. A failed ASSERT here leaves only this helper, and
    // the calling test runs on.
    ASSERT_EQ(requests.count(), 1);
    dialog->result(answer("sent"));
    ASSERT_EQ(dialog->step(), 2);
  }

  // Declared ahead of the app, so the faked settings are in place before it is built and last
  // until it is gone.
  test::LinkEnvironmentGuard environment{public_server()};
  std::filesystem::path folder;
  std::filesystem::path path;
  std::string own;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  // The tree owns the dialog; this is null until open() has run.
  RecoveryDialog* dialog = nullptr;
};

TEST_F(RecoveryDialogTest, TheAddressIsConfirmedBeforeACodeIsAsked) {
  open();
  SignalSpy<Value> requests(dialog->requested);
  fill("ivan@mail.ru", "ivan@mail.ro");
  // An empty string means the click went through, so it is the dialog itself that holds the
  // request back.
  ASSERT_EQ(driver.click(*button("SendCode")), "");
  EXPECT_EQ(requests.count(), 0);
  EXPECT_EQ(dialog->status->text(), "Адреса не совпадают.");

  reach_code_step(requests);
  const Value& sent = requests.arg(0);
  EXPECT_EQ(sent["type"], "mail_link");
  EXPECT_EQ(sent["action"], "recover_send");
  EXPECT_EQ(sent["address"], "ivan@mail.ru");
  const std::string session = sent["session"].get<std::string>();
  EXPECT_EQ(session.size(), 32u);
  EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(dialog->status->text(), "Письмо отправлено на i•••@m•••.ru.");
  EXPECT_EQ(dialog->status->text().find("ivan"), std::string::npos);
}

TEST_F(RecoveryDialogTest, TheCodeFieldTakesSixDigitsOnly) {
  open();
  SignalSpy<Value> requests(dialog->requested);
  reach_code_step(requests);
  ASSERT_TRUE(dialog->code_field->has_focus());
  // Letter, dash and blank are dropped, which leaves 1234.
  driver.type_text("12a-3 4");
  EXPECT_EQ(dialog->code_field->text(), "1234");
  ASSERT_EQ(driver.click(*button("VerifyCode")), "");
  // Four digits are refused on the spot: the count still stands at the one request for the mail.
  EXPECT_EQ(requests.count(), 1);
  EXPECT_EQ(dialog->status->text(), "Введите шесть цифр.");
  // Typed text goes to the focused control, so the field takes focus back after the button click.
  dialog->code_field->grab_focus();
  // 1234 followed by 5678 is cut at six digits, giving 123456.
  driver.type_text("5678");
  EXPECT_EQ(dialog->code_field->text(), "123456");
  ASSERT_EQ(driver.click(*button("VerifyCode")), "");
  ASSERT_EQ(requests.count(), 2);
  EXPECT_EQ(requests.arg(1)["action"], "recover_verify");
  EXPECT_EQ(requests.arg(1)["code"], "123456");
  EXPECT_EQ(requests.arg(1)["session"], requests.arg(0)["session"]);
}

TEST_F(RecoveryDialogTest, OnlyItsOwnSessionIsAnswered) {
  open();
  SignalSpy<Value> requests(dialog->requested);
  SignalSpy<std::string> switched(dialog->switched);
  dialog->result(answer("sent"));  // no session of its own yet
  EXPECT_EQ(dialog->step(), 1);
  reach_code_step(requests);
  // A complete acceptance with a well-formed device; the session is the one thing wrong with it.
  Value foreign = answer("ok");
  foreign["session"] = std::string(32, 'f');
  foreign["device"] = kIssued;
  dialog->result(foreign);
  EXPECT_EQ(switched.count(), 0);
  EXPECT_EQ(RecoveryDevices::device_token(kServer, path), own);
}

TEST_F(RecoveryDialogTest, AnAcceptedCodeMakesTheIssuedDeviceActive) {
  open("Ёрш");
  SignalSpy<Value> requests(dialog->requested);
  SignalSpy<std::string> switched(dialog->switched);
  reach_code_step(requests);
  Value ok = answer("ok");
  ok["device"] = kIssued;
  ok["nick"] = "Мирон";
  dialog->result(ok);
  ASSERT_EQ(switched.count(), 1);
  EXPECT_EQ(switched.arg(0), "Мирон");
  EXPECT_EQ(RecoveryDevices::device_token(kServer, path), kIssued);
  // The nick passed to setup() is what the replaced profile is kept under.
  EXPECT_EQ(RecoveryDevices::previous(kServer, path), "Ёрш");
  // The session ends with the switch, and the dialog is back at its first step.
  EXPECT_TRUE(dialog->session().empty());
  EXPECT_EQ(dialog->step(), 1);
}

TEST_F(RecoveryDialogTest, AMalformedDeviceSwitchesNothing) {
  open();
  SignalSpy<Value> requests(dialog->requested);
  SignalSpy<std::string> switched(dialog->switched);
  reach_code_step(requests);
  Value ok = answer("ok");
  ok["device"] = "../../etc";
  dialog->result(ok);
  EXPECT_EQ(switched.count(), 0);
  EXPECT_EQ(RecoveryDevices::device_token(kServer, path), own);
}

TEST_F(RecoveryDialogTest, AnUnknownAddressMayRegisterANewProfile) {
  open("Ёрш");
  SignalSpy<Value> requests(dialog->requested);
  SignalSpy<std::string> switched(dialog->switched);
  reach_code_step(requests);
  EXPECT_EQ(button("RegisterProfile"), nullptr);
  Value refused = answer("error");
  refused["message"] = "Профиль с этой почтой не найден. Можно создать новый.";
  dialog->result(refused);
  EXPECT_EQ(dialog->status->text(), "Профиль с этой почтой не найден. Можно создать новый.");
  EXPECT_EQ(button("RegisterProfile"), nullptr);
  // The same refusal again with just this flag added: the button depends on the flag, not on the
  // message text.
  refused["can_register"] = true;
  dialog->result(refused);
  driver.step(0.0);
  ASSERT_NE(button("RegisterProfile"), nullptr);
  ASSERT_EQ(driver.click(*button("RegisterProfile")), "");
  ASSERT_EQ(requests.count(), 2);
  EXPECT_EQ(requests.arg(1)["action"], "register");
  EXPECT_EQ(requests.arg(1)["session"], requests.arg(0)["session"]);
  // This reply carries no nick, and the switch must happen all the same.
  Value ok = answer("ok");
  ok["device"] = kIssued;
  dialog->result(ok);
  EXPECT_EQ(switched.count(), 1);
  EXPECT_EQ(RecoveryDevices::device_token(kServer, path), kIssued);
}

TEST_F(RecoveryDialogTest, ASilentServerIsReportedAfterTwentySeconds) {
  open();
  SignalSpy<Value> requests(dialog->requested);
  fill("ivan@mail.ru", "ivan@mail.ru");
  ASSERT_EQ(driver.click(*button("SendCode")), "");
  // 78 frames of 0.25 s stop at 19.5 s, just short of the limit; the next second ends at 20.5 s,
  // just past it.
  driver.run_for(19.5, 0.25);
  EXPECT_EQ(dialog->status->text(), "");
  driver.run_for(1.0, 0.25);
  EXPECT_EQ(dialog->status->text(), "Сервер не ответил. Попробуйте ещё раз.");
}

TEST_F(RecoveryDialogTest, CancelEscapeAndReset) {
  open();
  SignalSpy<> dismissed(dialog->dismissed);
  SignalSpy<Value> requests(dialog->requested);
  ASSERT_EQ(driver.click(*button("CancelRecovery")), "");
  EXPECT_EQ(dismissed.count(), 1);
  // The dialog only emits dismissed and stays in the tree, so it can be dismissed again and used
  // further below.
  driver.key(engine::Key::escape);
  EXPECT_EQ(dismissed.count(), 2);
  reach_code_step(requests);
  dialog->code_field->set_text("123");
  dialog->reset();
  EXPECT_TRUE(dialog->session().empty());
  EXPECT_EQ(dialog->step(), 1);
  EXPECT_EQ(dialog->address_field->text(), "");
  EXPECT_EQ(dialog->repeat_field->text(), "");
  EXPECT_EQ(dialog->code_field->text(), "");
  // Longer than the twenty-second wait, so a countdown that survived reset() would show its
  // message here.
  driver.run_for(25.0, 0.5);
  EXPECT_EQ(dialog->status->text(), "");
}

TEST_F(RecoveryDialogTest, WithoutMailNothingIsSent) {
  open("Ёрш", false);
  SignalSpy<Value> requests(dialog->requested);
  fill("ivan@mail.ru", "ivan@mail.ru");
  EXPECT_TRUE(button("SendCode")->is_disabled());
  // Submitting the field is a second way to send, one that the disabled button does not block.
  dialog->repeat_field->text_submitted.emit("ivan@mail.ru");
  EXPECT_EQ(requests.count(), 0);
}

TEST_F(RecoveryDialogTest, TheKeptProfileCanBeTakenBack) {
  // Makes the issued device active before the dialog opens; the file's first token becomes the
  // kept profile, under "Ёрш".
  ASSERT_TRUE(RecoveryDevices::activate(kServer, "Ёрш", kIssued, path));
  open("Мирон");
  SignalSpy<std::string> switched(dialog->switched);
  ASSERT_NE(button("SwitchBack"), nullptr);
  ASSERT_EQ(driver.click(*button("SwitchBack")), "");
  ASSERT_EQ(switched.count(), 1);
  EXPECT_EQ(switched.arg(0), "Ёрш");
  EXPECT_EQ(RecoveryDevices::device_token(kServer, path), own);
}

TEST(RecoveryDialogForm, CompactOnPhonesInTheLabAndInAnAnonymousPreview) {
  struct Case {
    bool android, lab, preview;
    std::string_view nick;
    bool compact;
  };
  // The nick matters only in a preview: the third flag gives the compact form with an empty nick
  // and the full one with "Ёрш".
  const Case cases[] = {
      {false, false, false, "", false}, {true, false, false, "Ёрш", true}, {false, true, false, "Ёрш", true},
      {false, false, true, "", true},   {false, false, true, "Ёрш", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecoveryDialog::compact_for(c.android, c.lab, c.preview, c.nick), c.compact)
        << c.android << c.lab << c.preview << c.nick;
  }
  test::LinkEnvironmentGuard lab(public_server({"velkor_lab"}));
  engine::HeadlessApp app;
  RecoveryDialog* dialog = app.root().add_child(std::make_unique<RecoveryDialog>());
  dialog->setup(kServer, "Ёрш");
  EXPECT_TRUE(dialog->compact());
}

TEST(RecoveryDialogForm, TheMaskHidesTheAddress) {
  EXPECT_EQ(RecoveryDialog::mask("ivan@mail.ru"), "i•••@m•••.ru");
  // One whole character is kept, not one byte: these Cyrillic letters take two bytes each in
  // UTF-8.
  EXPECT_EQ(RecoveryDialog::mask("ёж@почта.рф"), "ё•••@п•••.рф");
  // A domain without a dot has no ending to show; text without an @ is hidden entirely.
  EXPECT_EQ(RecoveryDialog::mask("a@localhost"), "a•••@l•••");
  EXPECT_EQ(RecoveryDialog::mask("no-at-sign"), "•••");
}

}  // namespace
}  // namespace velkor
