// Main's account routes on the real account page: the page before the title,
// the signed-in title, the devices mode and the update-only page.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/main.h"
#include "engine/label.h"
#include "main_account_fixture.h"
#include "net/recovery_devices.h"
#include "online/access_flow.h"
#include "online/account_gate.h"
#include "online/title_screen.h"

namespace velkor {
namespace {

// Drives the account page by raising its signals by hand, since no account server answers in these
// tests.
class MainAccountRouteTest : public test::MainAccountFixture {
 protected:
  // Null whenever the account page is not the current screen, so each test checks it before
  // relying on the page.
  AccessFlow* flow() const { return gate() != nullptr ? driver.find_as<AccessFlow>("AccessFlow") : nullptr; }
  Value ranks() const { return Value{{"solo", {{"rating", 1240}, {"league", "Серебро"}, {"rank", 7}}}}; }
  void sign_in() {
    ASSERT_NE(flow(), nullptr);
    // Stands for a finished sign-in: the signal carries the verified name and the standings a
    // server would send. Main's change to the title is checked only after the next step.
    flow()->entered.emit("Мирон", ranks());
    driver.step();
    ASSERT_NE(title(), nullptr);
  }
};

TEST_F(MainAccountRouteTest, TheAccountPageComesBeforeTheTitle) {
  ASSERT_TRUE(game->_requires_account());
  ASSERT_NE(gate(), nullptr);
  EXPECT_FALSE(gate()->switching());
  EXPECT_FALSE(flow()->revoke_others);
  // The address comes from the --url switch the fixture passes in.
  EXPECT_EQ(flow()->client().url, "wss://127.0.0.1:1");
}

TEST_F(MainAccountRouteTest, SigningInShowsTheTitleWithTheVerifiedName) {
  sign_in();
  EXPECT_EQ(title()->account_nick, "Мирон");
}

TEST_F(MainAccountRouteTest, TheDevicesModeEndsOnTheTitleWithItsLine) {
  sign_in();
  title()->device_exit.emit();
  driver.step();
  ASSERT_NE(gate(), nullptr);
  // Here the page is opened from a signed-in title, so switching() is true, unlike on the first
  // page at start.
  EXPECT_TRUE(gate()->switching());
  EXPECT_TRUE(gate()->revoke_others);
  ASSERT_NE(flow(), nullptr);
  EXPECT_TRUE(flow()->revoke_others);
  // Kept only to compare addresses. After the step the page may already be freed, so it must not
  // be dereferenced.
  AccountGate* page = gate();
  flow()->revoked.emit();
  driver.step();
  ASSERT_NE(game->current_screen(), page);
  // The account server still asks for the page; once signed in again the
  // title says what happened.
  sign_in();
  EXPECT_EQ(title()->name_hint(), "На других устройствах выполнен выход");
}

TEST_F(MainAccountRouteTest, BackFromTheDevicesModeReturnsToTheTitle) {
  sign_in();
  title()->device_exit.emit();
  driver.step();
  ASSERT_NE(gate(), nullptr);
  // Leaving the devices mode heads for the title, but an account is still required, so an
  // AccountGate is what shows after the step.
  gate()->back_requested.emit();
  driver.step();
  EXPECT_NE(gate(), nullptr) << "the title needs the account page again";
}

TEST_F(MainAccountRouteTest, UpgradeOnlyShowsTheUpdatePage) {
  // Called directly with true, which selects the update page in place of the sign-in.
  game->_access_page(true);
  driver.step();
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(gate()->page(), "update");
  EXPECT_EQ(gate()->message->text(), "Нужна новая версия игры.");
}

TEST_F(MainAccountRouteTest, SigningOutForgetsTheProfile) {
  sign_in();
  // The token is read for the same endpoint before and after, so a difference can only come from
  // signing out.
  const std::string before = RecoveryDevices::device_token(RecoveryDevices::endpoint());
  title()->account_exit.emit();
  driver.step();
  EXPECT_NE(RecoveryDevices::device_token(RecoveryDevices::endpoint()), before);
  EXPECT_NE(gate(), nullptr);
}

}  // namespace
}  // namespace velkor
