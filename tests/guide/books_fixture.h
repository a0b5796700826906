/*
 * Sets up a headless app with a 1920 by 1080 screen on which tests open guide pages and read back
 * their texts. SetUp must run before open, since the guide is added to screen. After that a test
 * opens a page, looks nodes up through the driver by name, and finds the decisions the guide
 * emitted in actions, written as op=value.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/ui_driver.h"
#include "guide/guide.h"
#include "guide_fixture.h"

namespace velkor::test {

// The guide over a screen, headless, with the player's seat of
// GuideFixture; the plans file lives in a temporary folder.
class BooksFixture : public GuideFixture {
 protected:
  void SetUp() override {
    // Copied into a string at once, because setenv may invalidate the pointer getenv returned.
    const char* previous = std::getenv("VELKOR_DATA_DIR");
    _previous_data = previous != nullptr ? previous : "";
    ::setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    // Runs after the variable is set, so whatever the base sets up already sees the temporary
    // folder.
    GuideFixture::SetUp();
    screen = app.root().add_new<engine::Control>("Screen");
    screen->set_size(engine::Vec2(1920, 1080));
  }
  void TearDown() override { ::setenv("VELKOR_DATA_DIR", _previous_data.c_str(), 1); }

  // Opens a fresh guide on `page`; `listen` makes it take decisions.
  Guide& open(std::string_view page, bool in_run, bool listen = true, std::string_view key = "") {
    // The old guide is queued and given a step to go before its successor is added. The pointer
    // must be null or still point to a live node here.
    if (guide != nullptr && !guide->is_queued_for_deletion()) guide->queue_free();
    driver.step();
    guide = screen->add_new<Guide>();
    // Connected before the page opens, so decisions emitted while opening are recorded too.
    if (listen) guide->action.connect(*screen, [this](std::string op, std::string value) {
      actions.push_back(op + "=" + value);
    });
    guide->open(page, in_run ? &game : nullptr, key);
    return *guide;
  }

  template <typename T = engine::Node>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(driver.find(name));
  }
  // The text of the label `child` inside the node `name`; "" when missing.
  std::string text_in(std::string_view name, std::string_view child) const {
    const engine::Node* node = driver.find(name);
    if (node == nullptr) return "<no " + std::string(name) + ">";
    const auto* label = node->find_child_as<engine::Label>(child);
    return label != nullptr ? label->text() : "<no " + std::string(child) + ">";
  }
  // A missing label answers with a text naming it, so a failed comparison tells what was not
  // found.
  std::string label(std::string_view name) const {
    const auto* found = find<engine::Label>(name);
    return found != nullptr ? found->text() : "<no " + std::string(name) + ">";
  }
  std::string button(std::string_view name) const {
    const auto* found = find<engine::Button>(name);
    return found != nullptr ? found->text() : "<no " + std::string(name) + ">";
  }
  bool shows_text(std::string_view text) const { return driver.find_text(text) != nullptr; }

  TempFolder folder;
  // Must stay above gui and driver, which are built from it in declaration order.
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Control* screen = nullptr;
  Guide* guide = nullptr;
  std::vector<std::string> actions;

 private:
  std::string _previous_data;
};

}  // namespace velkor::test
