// The mail step shared by the phone title and the touch lab, on its own: a
// screen node, a preview link that was never opened (every send fails) and
// the recording mail dialog.
#include "online/mail_sign_in.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/phone_screens_fixture.h"

namespace velkor {
namespace {

using test::FakeMailDialog;

// The three hooks write into one list, so a test can check which reports came and in what order.
class MailSignInTest : public test::PhoneScreensFixture {
 protected:
  MailSignInTest() {
    screen = app.root().add_child(std::make_unique<engine::Control>("Screen"));
    sign_in = std::make_unique<MailSignIn>(
        *screen, link,
        MailSignIn::Hooks{.send_failed = [this] { events.push_back("send failed"); },
                          .switched = [this](const std::string& nick) { events.push_back("switched " + nick); },
                          .dismissed = [this] { events.push_back("dismissed"); }});
  }

  // Never opened, so a send through it fails at once. Declared before sign_in, which uses it and
  // is therefore destroyed first.
  Client link{loop, [this] { return now_ms; }};
  engine::Control* screen = nullptr;
  std::unique_ptr<MailSignIn> sign_in;
  std::vector<std::string> events;
};

TEST_F(MailSignInTest, OpensOverItsParentHandsOnAnswersAndClosesOnce) {
  // Two ways to have no dialog: an empty factory, and a factory that returns null. Both must leave
  // the sign-in closed.
  EXPECT_FALSE(sign_in->open(*screen, {}, "host:1")) << "no dialog to make: mail is off here";
  EXPECT_FALSE(sign_in->open(*screen, [] { return nullptr; }, "host:1"));
  EXPECT_FALSE(sign_in->is_open());

  ASSERT_TRUE(sign_in->open(*screen, mail_factory(), "host:1"));
  ASSERT_TRUE(sign_in->is_open());
  EXPECT_EQ(sign_in->dialog()->parent(), screen);
  EXPECT_EQ(mail_log->setups, std::vector<std::string>{"host:1|"});
  sign_in->result(Value{{"type", "recovery_result"}, {"state", "sent"}});
  EXPECT_EQ(mail_log->results.size(), 1u);

  sign_in->close();
  sign_in->close();
  EXPECT_EQ(mail_log->resets, 1) << "the request under way is dropped once";
  EXPECT_FALSE(sign_in->is_open());
  sign_in->result(Value{{"type", "recovery_result"}});
  EXPECT_EQ(mail_log->results.size(), 1u) << "no dialog, no answer handed on";
  // close forgets the dialog at once, but the node itself leaves the tree with the next frame.
  frame();
  EXPECT_EQ(screen->find_child("MailDialog", false), nullptr) << "the dialog left the tree";
  EXPECT_TRUE(events.empty());
}

TEST_F(MailSignInTest, ReportsAfterTheStepAndDropsWhatCameFromAClosedDialog) {
  ASSERT_TRUE(sign_in->open(*screen, mail_factory(), "host:1"));
  PhoneMailDialog* first = sign_in->dialog();
  // The caller learns of the failure from the return value right away, while the hook is held back
  // until the frame, as is the switch. Both then arrive in the order they happened.
  EXPECT_FALSE(first->send(Value{{"action", "recover_send"}})) << "the link is not open";
  first->switched.emit("Астра");
  EXPECT_TRUE(events.empty()) << "the dialog is still inside its own handler";
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"send failed", "switched Астра"}));

  // A failed send whose dialog was closed, and another opened, before it came.
  events.clear();
  EXPECT_FALSE(sign_in->dialog()->send(Value{{"action", "recover_verify"}}));
  // The failure is still waiting when its dialog closes. It belongs to that dialog, so it must not
  // reach the one opened next.
  sign_in->close();
  ASSERT_TRUE(sign_in->open(*screen, mail_factory(), "host:1"));
  frame();
  EXPECT_TRUE(events.empty()) << "the new sign-in is not stopped by the old one's failure";

  sign_in->dialog()->dismissed.emit();
  // Dismissal is reported at once, unlike the other two: no frame runs before this check.
  EXPECT_EQ(events, std::vector<std::string>{"dismissed"});
  PhoneMailDialog* closed = sign_in->dialog();
  sign_in->close();
  // No frame has run since close, so the old dialog still exists and can emit, but its signal no
  // longer leads to the hook.
  closed->dismissed.emit();
  EXPECT_EQ(events, std::vector<std::string>{"dismissed"}) << "a closed dialog dismisses nothing";
}

}  // namespace
}  // namespace velkor
