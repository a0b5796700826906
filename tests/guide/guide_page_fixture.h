#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/temp_folder.h"
#include "engine/control.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"

namespace velkor::test {

// A headless screen of 1920 × 1080 for the guide's pages, with the data
// folder (journal, practice file, plans) pointed at a fresh folder of the
// test's own; the folder given by the environment comes back afterwards.
class GuidePageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("VELKOR_DATA_DIR");
    previous_data = previous != nullptr ? previous : "";
    ::setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    screen = app.root().add_new<engine::Control>("Screen");
    screen->set_size(engine::Vec2(1920, 1080));
  }
  void TearDown() override { ::setenv("VELKOR_DATA_DIR", previous_data.c_str(), 1); }

  template <typename T = engine::Node>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(driver.find(name));
  }
  bool shows(std::string_view text) const { return driver.find_text(text) != nullptr; }

  TempFolder folder;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Control* screen = nullptr;
  std::string previous_data;  // the environment's data folder
};

}  // namespace velkor::test
