#pragma once

// The game as the program starts it (every seam installed, Main on the
// standard screens, the bundled fonts and the game's theme), in a window of
// the size a test names, with a way to audit what is on screen: every text
// inside its box and the screen, apart from the others and readable. Each
// audited view is kept as screenshots/layout/<size>/<view>.png for review;
// what fails is the audit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/main.h"
#include "app/game_services.h"
#include "base/temp_folder.h"
#include "base/user_args.h"
#include "engine/canvas.h"
#include "engine/control.h"
#include "engine/display.h"
#include "engine/font_library.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/layout_audit.h"
#include "layout/window_audit.h"
#include "engine/testing/ui_driver.h"
#include "engine/theme.h"
#include "kit/ui_kit.h"
#include "review_root.h"

namespace velkor::test {

// The window sizes every view is audited at: the smallest window the game
// allows and the canvas's own size.
inline const std::vector<engine::Vec2i>& audited_windows() {
  static const std::vector<engine::Vec2i> sizes{engine::Vec2i(1280, 720), engine::Vec2i(1920, 1080)};
  return sizes;
}

inline std::string window_name(const engine::Vec2i& size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The tests' own data folder, read at start-up before a fixture points it elsewhere.
inline const std::filesystem::path LAYOUT_REVIEW_ROOT = review_root();
inline const std::filesystem::path& layout_review_root() { return LAYOUT_REVIEW_ROOT; }

class ScreenAuditFixture : public ::testing::TestWithParam<engine::Vec2i> {
 protected:
  void SetUp() override {
    shots = layout_review_root() / "screenshots" / "layout" / window_name(GetParam());
    std::filesystem::create_directories(shots);
    setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    UserArgs::set(std::vector<std::string>{});
    kept_font = engine::Theme::fallback_font();
    kept_bold = engine::Theme::fallback_bold_font();
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    services.emplace();
    auto recording = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    canvas = recording.get();
    app.set_painter(std::move(recording));
    // A screen of the audited size: the game fits its window to it at start.
    const engine::Rect2i screen(engine::Vec2i(), GetParam());
    app.display().set_screen(screen, screen);
    game = app.root().add_new<Main>(app.display(), services->screens());
    game->save_path = folder.file("run_save.json").string();
    game->start();
    ASSERT_EQ(app.display().window_size(), GetParam()) << "the game's window for that screen";
    driver.run_for(0.5);
  }
  void TearDown() override {
    if (game != nullptr) game->queue_free();
    driver.step();
    services.reset();
    engine::Theme::set_fallback_font(kept_font);
    engine::Theme::set_fallback_bold_font(kept_bold);
    engine::Theme::set_project_default(nullptr);
    UserArgs::set(std::vector<std::string>{});
  }

  template <typename T>
  T* shown() const {
    return dynamic_cast<T*>(game->current_screen());
  }

  // Lets `settle` seconds pass, renders the frame, audits the whole tree and
  // adds each fault to the test's failures under `view`'s name.
  void expect_clean_view(const std::string& view, double settle = 0.4) {
    driver.run_for(settle);
    expect_clean_window_frame(*canvas, app.tree(), app.root(), app.display().window_size(), view, shots / (view + ".png"));
  }

  // Rests the pointer on the first visible control under `scope` that
  // `matches`, and audits what that shows under `view`'s name.
  void expect_clean_hover(engine::Node& scope, const std::function<bool(const engine::Control&)>& matches,
                   const std::string& view) {
    engine::Control* found = first_visible(scope, matches);
    ASSERT_NE(found, nullptr) << view << ": nothing to rest the pointer on";
    driver.move(found->global_rect().center());
    expect_clean_view(view, 0.6);
    driver.move(engine::Vec2(960, 1070));
    driver.run_for(0.3);
  }
  static bool named(const engine::Control& control, std::string_view prefix) {
    return control.name().starts_with(prefix);
  }
  engine::Control* first_visible(engine::Node& scope, const std::function<bool(const engine::Control&)>& matches) {
    return dynamic_cast<engine::Control*>(driver.find_if(
        [&](engine::Node& node) {
          auto* control = engine::Control::cast(&node);
          return control != nullptr && scope.is_ancestor_of(node) && matches(*control);
        },
        true));
  }

  TempFolder folder;
  std::optional<GameServices> services;  // outlives the screens Main makes
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Canvas* canvas = nullptr;
  Main* game = nullptr;
  std::filesystem::path shots;
  std::shared_ptr<const engine::Font> kept_font;
  std::shared_ptr<const engine::Font> kept_bold;
};

}  // namespace velkor::test
