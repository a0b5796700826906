// Renders the shop of a three-versus-three match (the full layout's seat strip
// and support panel, the large-card view's support choices) and the solo
// strip with its rival status into screenshots/shop/*.png beside the test
// binary for people to look at. Nothing is compared against them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/font_library.h"
#include "engine/sdl_render_backend.h"
#include "review_root.h"
#include "shop_fixture.h"
#include "clean_picture.h"

namespace velkor {
namespace {

// Beside the other shop pictures: the data folder the test run was given,
// read before any fixture points it at a folder of its own.
const std::filesystem::path SHOT_FOLDER = [] {
  const std::filesystem::path root = test::review_root();
  return root / "screenshots" / "shop";
}();

class ShopTeamShots : public ShopFixture {
 protected:
  ShopTeamShots() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_fallback_bold_font(engine::FontLibrary::shared().body(700));
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~ShopTeamShots() override {
    engine::Theme::set_project_default(nullptr);
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
  void make_team() {
    game.participants.resize(6);
    game.online = true;
    for (TournamentSeat& seat : game.participants) {
      seat.extra["team"] = seat.id / 3;
      if (seat.id < 3) seat.extra["support_request"] = seat.id == 2;
      if (seat.id > 0 && seat.id < 3) seat.extra["support_intent"] = seat.id == 1 ? 2 : 0;
    }
    player().extra["support"] = 2;
  }
  void expect_clean_shot(const std::string& name) {
    const engine::Image frame = engine::SdlRenderBackend::render(*canvas, app.tree());
    test::expect_clean_picture(app.root(), frame, SHOT_FOLDER / (name + ".png"));
  }
  engine::Canvas* canvas = &record_drawing();
};

TEST_F(ShopTeamShots, FullLayoutSeatStripAndSupportPanel) {
  make_team();
  open(true);
  driver.run_for(0.3);
  expect_clean_shot("team_full_layout");
}

TEST_F(ShopTeamShots, LargeCardSupportChoices) {
  make_team();
  UserArgs::set(std::vector<std::string>{});
  ShopScreen& shop = open(true);
  shop._simple->_open_support();
  driver.run_for(0.3);
  expect_clean_shot("team_support_choices");
}

TEST_F(ShopTeamShots, SoloStripWithRivalStatus) {
  game.round = 2;
  game.participants[3].hp = 80;
  ShopScreen& shop = open();
  speech->dismiss(*shop._speech_host);
  shop._refresh_portraits();
  driver.run_for(0.3);
  expect_clean_shot("solo_seat_strip");
}

}  // namespace
}  // namespace velkor
