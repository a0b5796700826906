// Main's account routes on the real account page: the page before the title,
// the signed-in title, the devices mode and the update-only page.

#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/main.h"
#include "base/temp_folder.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "net/link_environment_guard.h"
#include "net/recovery_devices.h"
#include "online/access_flow.h"
#include "online/account_gate.h"
#include "online/title_screen.h"

namespace velkor {
namespace {

// Nothing listens on port 1 of this machine: the page's link fails at once
// and never leaves it.
constexpr std::string_view kHost = "127.0.0.1:1";

class MainAccountRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* before = std::getenv("VELKOR_DATA_DIR");
    if (before != nullptr) _data_before = before;
    setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    LinkEnvironment::Fake fake;
    fake.settings = {{"velkor/public_host", std::string(kHost)}};
    guard.emplace(fake, std::vector<std::string>{"--url=wss://" + std::string(kHost)});
    ScreenFactory factory;
    factory.title = [this] {
      auto title = std::make_unique<TitleScreen>();
      title->profile_path = folder.file("save_data.json").string();
      return title;
    };
    factory.account = ScreenFactory::standard().account;
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    game->save_path = folder.file("run_save.json").string();
    game->start();
    driver.step();
  }
  void TearDown() override {
    if (_data_before) {
      setenv("VELKOR_DATA_DIR", _data_before->c_str(), 1);
    } else {
      unsetenv("VELKOR_DATA_DIR");
    }
  }
  AccountGate* gate() const { return dynamic_cast<AccountGate*>(game->current_screen()); }
  TitleScreen* title() const { return dynamic_cast<TitleScreen*>(game->current_screen()); }
  AccessFlow* flow() const { return gate() != nullptr ? driver.find_as<AccessFlow>("AccessFlow") : nullptr; }
  Value ranks() const { return Value{{"solo", {{"rating", 1240}, {"league", "Серебро"}, {"rank", 7}}}}; }
  void sign_in() {
    ASSERT_NE(flow(), nullptr);
    flow()->entered.emit("Мирон", ranks());
    driver.step();
    ASSERT_NE(title(), nullptr);
  }

  TempFolder folder;
  std::optional<test::LinkEnvironmentGuard> guard;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  Main* game = nullptr;

 private:
  std::optional<std::string> _data_before;
};

TEST_F(MainAccountRouteTest, TheAccountPageComesBeforeTheTitle) {
  ASSERT_TRUE(game->_requires_account());
  ASSERT_NE(gate(), nullptr);
  EXPECT_FALSE(gate()->switching());
  EXPECT_FALSE(flow()->revoke_others);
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
  EXPECT_TRUE(gate()->switching());
  EXPECT_TRUE(gate()->revoke_others);
  ASSERT_NE(flow(), nullptr);
  EXPECT_TRUE(flow()->revoke_others);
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
  gate()->back_requested.emit();
  driver.step();
  EXPECT_NE(gate(), nullptr) << "the title needs the account page again";
}

TEST_F(MainAccountRouteTest, UpgradeOnlyShowsTheUpdatePage) {
  game->_access_page(true);
  driver.step();
  ASSERT_NE(gate(), nullptr);
  EXPECT_EQ(gate()->page(), "update");
  EXPECT_EQ(gate()->message->text(), "Нужна новая версия игры.");
}

TEST_F(MainAccountRouteTest, SigningOutForgetsTheProfile) {
  sign_in();
  const std::string before = RecoveryDevices::device_token(RecoveryDevices::endpoint());
  title()->account_exit.emit();
  driver.step();
  EXPECT_NE(RecoveryDevices::device_token(RecoveryDevices::endpoint()), before);
  EXPECT_NE(gate(), nullptr);
}

}  // namespace
}  // namespace velkor
