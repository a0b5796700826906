#pragma once

// Main on a headless app with the build's own screen factory, started on the
// switches a test gives, in a data folder of its own.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/main.h"
#include "base/user_args.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "online/online_screen_fixture.h"

namespace velkor::test {

class MainPhoneFixture : public ::testing::Test {
 protected:
  void TearDown() override { UserArgs::set(std::vector<std::string>{}); }

  // The program's entry keeps its switches as the process's user switches
  // too, and so does this.
  void start(std::vector<std::string> args) {
    UserArgs::set(args);
    game = app.root().add_new<Main>(app.display(), ScreenFactory::standard(), std::move(args));
    game->save_path = data.folder.file("run_save.json").string();
    game->start();
    driver.step(0.0);
  }
  template <typename T>
  T* shown() const {
    return dynamic_cast<T*>(game->current_screen());
  }

  DataFolderGuard data;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  Main* game = nullptr;
};

}  // namespace velkor::test
