#pragma once

// A headless window for the team screens with a practice 3 × 3 match behind
// it, and a way to save what a screen shows as a PNG beside the test binary
// for people to look at (nothing is compared against them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <unistd.h>

#include "base/clock.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/layout_audit.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "review_root.h"
#include "team/team_training.h"

namespace velkor {

class TeamScreenFixture : public engine::GuiFixture {
 protected:
  TeamScreenFixture()
      : folder(std::filesystem::temp_directory_path() /
               ("velkor_team_screens_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())),
        practice(clock, folder / "stats.json", [](std::string_view) {}) {
    std::filesystem::create_directories(folder);
  }
  ~TeamScreenFixture() override {
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  static std::filesystem::path shot_path(const std::string& name) {
    const std::filesystem::path base = test::review_root();
    return base / "screenshots" / "team" / (name + ".png");
  }

  // Real fonts and the game's theme from now on: call before building the
  // screen that `expect_clean_shot` checks and saves.
  void use_real_fonts() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    canvas = &record_drawing();
  }
  // Renders the whole tree after `settle` seconds, asserts that its texts sit
  // cleanly (inside their boxes and the screen, apart, readable) and keeps the
  // picture in screenshots/team/<name>.png for review.
  void expect_clean_shot(const std::string& name, double settle = 0.5) {
    ASSERT_NE(canvas, nullptr) << "use_real_fonts first";
    driver.run_for(settle);
    const engine::Image frame = engine::SdlRenderBackend::render(*canvas, app.tree());
    ASSERT_FALSE(frame.is_empty()) << "the software renderer drew nothing";
    EXPECT_GT(engine::testing::LayoutAudit::text_count(app.root()), 3) << "the screen shows its texts";
    const std::vector<engine::testing::LayoutAudit::Fault> faults =
        engine::testing::LayoutAudit().run(app.root(), &frame);
    EXPECT_TRUE(faults.empty()) << engine::testing::LayoutAudit::describe(faults);
    const std::filesystem::path path = shot_path(name);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_EQ(frame.save_png(path), Error::ok) << path;
  }

  // Polls the practice until `done` holds of the latest snapshot (or of the
  // table); each full snapshot goes to `seen`.
  bool poll_until(const std::function<bool()>& done, const std::function<void(const Value&)>& seen = {},
                  int steps = 20000) {
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      const Value message = practice.poll(0.25);
      if (seen && message.is_object() && !message.empty()) seen(message);
    }
    return done();
  }

  // Plays the player's side the plain way (its keyed hero, ready at once in
  // every shop) until `done` holds; answers the last full snapshot.
  Value play_until(const std::function<bool(const Value&)>& done, int steps = 200000) {
    Value last = latest;
    for (int i = 0; i < steps && !done(last); ++i) {
      const TeamTable& table = *practice.table();
      Value message;
      if (table.phase() == "hero" && table.draft_seat() == TeamTraining::PLAYER) {
        message = practice.submit("hero", Value(table.auto_hero(TeamTraining::PLAYER)));
      } else if (table.phase() == "shop" && !get_bool(table.seat(TeamTraining::PLAYER), "ready", false)) {
        message = practice.submit("ready", Value(0));
        if (!get_bool(message["answer"], "ok", false)) {
          message = practice.submit("relic", Value(get_array(table.seat(0), "relics")[0]));
        }
      } else if (table.phase() == "results" && get_string(last, "phase", "") == "results" && !stay_in_results) {
        message = practice.submit(TeamTraining::CONTINUE, Value(0));
      } else if (table.phase() == "finished") {
        break;
      } else {
        message = practice.poll(0.25);
      }
      if (get_string(message, "type", "") == "match") last = message;
    }
    latest = last;
    return last;
  }
  static bool phase_is(const Value& snapshot, std::string_view phase) {
    return get_string(snapshot, "phase", "") == phase;
  }

  Value latest;
  bool stay_in_results = false;
  std::filesystem::path folder;
  Clock clock = Clock::manual();
  TeamTraining practice;
  engine::Canvas* canvas = nullptr;
};

}  // namespace velkor
