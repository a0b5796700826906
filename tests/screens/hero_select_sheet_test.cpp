// The hero select screen in its two views, rendered with the bundled fonts
// for people to look at (build/<preset>/tests/screens/hero_select*.png).
#include <gtest/gtest.h>

#include "engine/bundled_fonts.h"
#include "engine/gui_fixture.h"
#include "kit/fake_audio_service.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/hero_select_screen.h"
#include "screens/review_sheet.h"

namespace velkor {
namespace {

// Prepares what a readable picture needs: real fonts, the game's theme and a silent audio service,
// plus the same fixed run each time so that the pictures can be compared.
class HeroSelectSheet : public engine::GuiFixture {
 protected:
  HeroSelectSheet() {
    engine::Theme::set_fallback_font(engine::bundled_fonts().body());
    engine::Theme::set_project_default(UiKit::build_theme());
    add<FakeAudioService>();
    session.setup_new_run(4242, "Игрок");
  }
  // The fallback font is shared by the process, and other tests measure text with the fake one, so
  // it has to be put back.
  ~HeroSelectSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }

  HeroSelectScreen* open() {
    auto* screen = add<HeroSelectScreen>();
    screen->setup(session);
    layout();
    driver.step();
    return screen;
  }
  void expect_clean_shot(const char* name) {
    layout();
    // Lets 0.3 s pass after the layout, so the picture shows the screen after some running time
    // and not its first frame.
    driver.run_for(0.3);
    expect_clean_sheet(*canvas, app.tree(), name);
  }

  // This initializer runs before the constructor's body, so recording is already on when the
  // screen is built.
  engine::Canvas* canvas = &record_drawing();
  GameSession session;
};

TEST_F(HeroSelectSheet, TheGridView) {
  HeroSelectScreen* screen = open();
  // The view is set explicitly in both tests, so neither picture depends on a remembered choice.
  screen->_toggle_styles(false);
  screen->_grid_pick("vesna");
  expect_clean_shot("hero_select_grid.png");
}

TEST_F(HeroSelectSheet, TheStylesView) {
  HeroSelectScreen* screen = open();
  screen->_toggle_styles(true);
  expect_clean_shot("hero_select_styles.png");
}

}  // namespace
}  // namespace velkor
