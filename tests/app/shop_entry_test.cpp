// The standard screen factory's shop: the real shop screen on Main's road.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/main.h"
#include "base/temp_folder.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/testing/ui_driver.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "run/run_save.h"
#include "shop/shop_screen.h"

namespace velkor {
namespace {

// Runs the real Main on the standard factory, with its run save and the title's profile kept in a
// temporary folder. Main belongs to the app's tree.
class ShopEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.display().set_screen(engine::Rect2i(0, 0, 1600, 900), engine::Rect2i(0, 0, 1600, 900));
    ScreenFactory factory = ScreenFactory::standard();
    // Only the title's maker is replaced, to redirect its profile path. The shop still comes from
    // the standard factory, which is what the test is about.
    factory.title = [this] {
      auto title = std::make_unique<TitleScreen>();
      title->profile_path = folder.file("save_data.json").string();
      return title;
    };
    game = app.root().add_new<Main>(app.display(), std::move(factory));
    game->save_path = folder.file("run_save.json").string();
    game->start();
    driver.step();
  }
  // Writes a run to Main's save path, shows the title again so that it finds the save, then asks
  // to resume. Returns null when the title is not up or saw no saved game, which the caller must
  // check.
  ShopScreen* resume_saved_run() {
    GameSession run;
    run.setup_new_run(12, "Ворон");
    run.start_run("ignis");
    EXPECT_EQ(RunSave::write(run, game->save_path), Error::ok);
    game->_show_title();
    driver.run_for(0.4);
    auto* title = dynamic_cast<TitleScreen*>(game->current_screen());
    if (title == nullptr || !title->saved_game) return nullptr;
    title->resume_requested.emit();
    return dynamic_cast<ShopScreen*>(game->current_screen());
  }

  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  TempFolder folder;
  Main* game = nullptr;
};

TEST_F(ShopEntryTest, AResumedRunOpensTheShopWhichSavesEveryChangeAndSaysWhenItCannot) {
  ShopScreen* shop = resume_saved_run();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->_built);
  EXPECT_EQ(shop->session, game->session());

  game->session()->participants[0].gold = 77;
  shop->shop_changed.emit();
  // Reading the file back shows that the signal reached the disk and did not just change the
  // session in memory.
  const std::unique_ptr<GameSession> saved = RunSave::restore(game->save_path);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->get_player().gold, 77);

  // A plain file cannot be a parent folder, so a save path below "blocker" must fail, without
  // touching permissions.
  write_bytes(folder.file("blocker"), "a file where the folder should be");
  game->save_path = folder.file("blocker/run_save.json").string();
  shop->shop_changed.emit();
  EXPECT_TRUE(shop->_toast_panel->is_visible());
  EXPECT_EQ(shop->_toast_label->text(), "Не удалось сохранить турнир");

  // A failed save keeps the player in the shop.
  shop->menu_requested.emit();
  EXPECT_EQ(game->current_screen(), shop);
}

}  // namespace
}  // namespace velkor
