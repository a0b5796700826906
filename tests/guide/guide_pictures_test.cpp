// Pictures of the duel review's three sections and of the own-battles page,
// for people to look at (build/<preset>/tests/guide/guide_*.png). Nothing is
// compared against them: software rendering differs from the GPU's.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/temp_folder.h"
#include "battle/battle_engine.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/recording_backend.h"
#include "engine/sdl_render_backend.h"
#include "engine/testing/ui_driver.h"
#include "engine/theme.h"
#include "guide/guide.h"
#include "kit/ui_kit.h"
#include "run/practice_stats.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

class GuidePictures : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("VELKOR_DATA_DIR");
    _previous_data = previous != nullptr ? previous : "";
    ::setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    _previous_theme = engine::Theme::project_default();
    _previous_font = engine::Theme::fallback_font();
    _previous_bold = engine::Theme::fallback_bold_font();
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
    auto canvas = std::make_unique<engine::Canvas>(std::make_unique<engine::RecordingBackend>());
    _canvas = canvas.get();
    app.set_painter(std::move(canvas));
    screen = app.root().add_new<engine::Control>("Screen");
    screen->set_size(engine::Vec2(1920, 1080));
  }
  void TearDown() override {
    engine::Theme::set_project_default(_previous_theme);
    engine::Theme::set_fallback_font(_previous_font);
    engine::Theme::set_fallback_bold_font(_previous_bold);
    ::setenv("VELKOR_DATA_DIR", _previous_data.c_str(), 1);
  }

  // Renders the tree; false when no software renderer is at hand.
  bool picture(std::string_view name) {
    driver.step();
    driver.step();
    const engine::Image frame = engine::SdlRenderBackend::render(*_canvas, app.tree());
    if (frame.is_empty()) return false;
    const std::filesystem::path folder_out = _previous_data.empty() ? std::filesystem::temp_directory_path()
                                                                    : std::filesystem::path(_previous_data).parent_path();
    const std::filesystem::path path = folder_out / ("guide_" + std::string(name) + ".png");
    EXPECT_EQ(frame.save_png(path), Error::ok) << path;
    return true;
  }

  TempFolder folder;
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  engine::Control* screen = nullptr;

 private:
  std::string _previous_data;
  std::shared_ptr<engine::Theme> _previous_theme;
  std::shared_ptr<const engine::Font> _previous_font;
  std::shared_ptr<const engine::Font> _previous_bold;
  engine::Canvas* _canvas = nullptr;
};

TEST_F(GuidePictures, TheReviewSectionsOfARealDuel) {
  GameSession session = test::started_session(11);
  auto engine = session.create_player_battle();
  session.finish_round(engine->simulate_to_end());
  session.remember_duel();
  auto* guide = screen->add_new<Guide>();
  guide->open("history", &session);
  for (std::string_view section : {"summary", "sources", "journal"}) {
    guide->_duel_section(section);
    if (!picture(section)) GTEST_SKIP() << "no software renderer";
  }
}

TEST_F(GuidePictures, TheOwnBattlesPage) {
  const std::array<std::string_view, 3> heroes = {"ignis", "vesna", "solan"};
  for (int i = 0; i < 9; ++i) {
    PracticeRow row;
    row.stamp = "duel-17700000" + std::to_string(i) + "-1";
    row.at = 1770000000 + i * 3600;
    row.mode = i % 3 == 2 ? "team" : "duel";
    row.hero = std::string(heroes[static_cast<std::size_t>(i % 3)]);
    row.rival = "Соперник " + std::to_string(i);
    row.round = i + 1;
    row.wins = i % 2;
    row.seconds = 30.0 + i;
    row.damage = 500 + 40 * i;
    ASSERT_EQ(PracticeStats::store_record(row), Error::ok);
  }
  screen->add_new<Guide>()->open("practice");
  if (!picture("practice")) GTEST_SKIP() << "no software renderer";
}

}  // namespace
}  // namespace velkor
