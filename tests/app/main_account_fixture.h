#pragma once

// Main with the real account page in front of the title: the account server
// is a loopback port nothing listens on, so the page's link fails at once and
// stays on the page until a test points it elsewhere. Own data folder.
#include <stdlib.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "app/main.h"
#include "base/temp_folder.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "net/link_environment_guard.h"
#include "online/account_gate.h"
#include "online/title_screen.h"

namespace velkor::test {

class MainAccountFixture : public ::testing::Test {
 protected:
  static constexpr std::string_view HOST = "127.0.0.1:1";

  void SetUp() override {
    const char* before = std::getenv("VELKOR_DATA_DIR");
    if (before != nullptr) _data_before = before;
    setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    LinkEnvironment::Fake fake;
    fake.settings = {{"velkor/public_host", std::string(HOST)}};
    guard.emplace(fake, std::vector<std::string>{"--url=wss://" + std::string(HOST)});
    ScreenFactory factory;
    factory.title = [this] {
      auto title = std::make_unique<TitleScreen>();
      title->profile_path = folder.file("save_data.json").string();
      return title;
    };
    factory.account = ScreenFactory::standard().account;
    more_screens(factory);
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    game->save_path = folder.file("run_save.json").string();
    before_start();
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
  // Hooks for a fixture that needs more of the build.
  virtual void more_screens(ScreenFactory& /*factory*/) {}
  virtual void before_start() {}

  AccountGate* gate() const { return dynamic_cast<AccountGate*>(game->current_screen()); }
  TitleScreen* title() const { return dynamic_cast<TitleScreen*>(game->current_screen()); }

  TempFolder folder;
  std::optional<LinkEnvironmentGuard> guard;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  Main* game = nullptr;

 private:
  std::optional<std::string> _data_before;
};

}  // namespace velkor::test
