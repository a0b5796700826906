// The shop's large-card view with the game's own services, so that its stage
// shows the player's hero as the live figure drawn from the built picture;
// written to screenshots/art/shop_stage.png beside the test data folder for
// people to look at. Nothing is compared against it.
#include <optional>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/shop_seams.h"
#include "art/art_test_support.h"
#include "engine/bundled_fonts.h"
#include "engine/gui_fixture.h"
#include "engine/sdl_render_backend.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "clean_picture.h"

namespace velkor {
namespace {

class HeroScreensSheet : public engine::GuiFixture {
 protected:
  HeroScreensSheet() {
    seams.emplace();
    engine::Theme::set_fallback_font(engine::bundled_fonts().body());
    engine::Theme::set_fallback_bold_font(engine::bundled_fonts().body());
    engine::Theme::set_project_default(UiKit::build_theme());
    add<FakeAudioService>();
  }
  ~HeroScreensSheet() override {
    engine::Theme::set_fallback_font(engine::fake_font());
    engine::Theme::set_fallback_bold_font(engine::fake_font());
  }
  std::optional<ShopSeams> seams;
};

TEST_F(HeroScreensSheet, TheShopStageShowsTheHerosFigure) {
  engine::Canvas& canvas = record_drawing();
  const std::unique_ptr<GameSession> demo = ShopScreen::demo_session(9);
  auto* screen = add<ShopScreen>();
  screen->setup(*demo);
  layout();
  driver.run_for(0.6);
  const engine::Image frame = engine::SdlRenderBackend::render(canvas, app.tree());
  test::expect_clean_picture(app.root(), frame, art_test::review_path("shop_stage.png"));
}

}  // namespace
}  // namespace velkor
