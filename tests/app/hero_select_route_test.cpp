// The standard hero select screen on Main's offline road: the title's
// practice opens it on a new run, its confirm button starts the run with
// the chosen hero in round 1's shop, and its back button returns to the title.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_services.h"
#include "app/main.h"
#include "app/shop_seams.h"
#include "base/temp_folder.h"
#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/testing/ui_driver.h"
#include "engine/text_field.h"
#include "kit/ui_kit.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "screens/hero_select_screen.h"
#include "shop/quick_hover.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

class HeroSelectRouteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("VELKOR_DATA_DIR");
    if (old) saved_data = old;
    setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
    engine::Theme::set_project_default(UiKit::build_theme());
    ScreenFactory factory = services.screens();
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    game->save_path = folder.file("run_save.json").string();
    game->start();
    driver.step();
  }
  void TearDown() override { setenv("VELKOR_DATA_DIR", saved_data.c_str(), 1); }

  // The title's practice button pressed: the hero select of a new run.
  HeroSelectScreen* open_hero_select() {
    auto* nickname = game->current_screen()->find_child_as<engine::TextField>("PlayerNickname");
    if (nickname != nullptr) nickname->set_text("Ведущий");
    auto* practice = game->current_screen()->find_child_as<engine::Button>("Тренировка");
    EXPECT_NE(practice, nullptr);
    if (practice == nullptr) return nullptr;
    practice->pressed.emit();
    driver.step();
    return dynamic_cast<HeroSelectScreen*>(game->current_screen());
  }
  std::string shown() const { return std::string(game->current_screen()->class_name()); }

  TempFolder folder;
  std::string saved_data;
  GameServices services;  // outlives the screens Main makes
  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  Main* game = nullptr;
};

TEST_F(HeroSelectRouteTest, PracticeGoesThroughHeroSelectToTheFirstShop) {
  HeroSelectScreen* select = open_hero_select();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->session, game->session());
  select->_toggle_styles(false);
  select->_grid_pick("vesna");
  select->_confirm->pressed.emit();
  select->_confirm->pressed.emit();
  driver.step();
  EXPECT_EQ(shown(), "ShopScreen");
  ASSERT_NE(game->session(), nullptr);
  EXPECT_EQ(game->session()->round, 1);
  EXPECT_EQ(game->session()->get_player().hero_id, "vesna");
}

TEST_F(HeroSelectRouteTest, BackReturnsToTheTitle) {
  HeroSelectScreen* select = open_hero_select();
  ASSERT_NE(select, nullptr);
  auto* back = select->find_child_as<engine::Button>("Back");
  ASSERT_NE(back, nullptr);
  back->pressed.emit();
  driver.step();
  EXPECT_EQ(shown(), "TitleScreen");
}

// The sheet's branch button opens the branch dialog as a preview, the back
// step closes it, and the figure's hover note shows over the sheet only.
TEST_F(HeroSelectRouteTest, TheBranchPreviewAndTheFiguresNoteAreOnTheSheet) {
  const ShopSeams seams;
  HeroSelectScreen* screen = open_hero_select();
  ASSERT_NE(screen, nullptr);
  screen->_toggle_styles(false);  // the grid and its sheet
  driver.step();
  auto* branch = screen->find_child_as<engine::Button>("BranchPreview", true);
  ASSERT_NE(branch, nullptr);
  EXPECT_TRUE(branch->is_visible_in_tree());
  branch->pressed.emit();
  driver.step();
  ASSERT_NE(screen->branch_dialog(), nullptr);
  EXPECT_TRUE(screen->mobile_back());
  driver.step();
  EXPECT_EQ(screen->branch_dialog(), nullptr);

  auto* figure = screen->find_child_as<engine::Control>("HeroFigure", true);
  ASSERT_NE(figure, nullptr);
  ASSERT_NE(screen->notes(), nullptr);
  const engine::Rect2 at = figure->global_rect();
  driver.move(at.position + at.size / 2);
  driver.run_until([&] { return screen->notes()->shown(); }, 2.0);
  EXPECT_TRUE(screen->notes()->shown());
  EXPECT_EQ(screen->notes()->anchor(), figure);
}

}  // namespace
}  // namespace velkor
