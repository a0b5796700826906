// The battle screen over the painted arena rendered for review
// (build/<preset>/tests/screens/battle_screen_duel.png mid-duel with the
// damage panel open, battle_screen_result.png with the result overlay).
#include <gtest/gtest.h>

#include "engine/font_library.h"
#include "engine/gui_fixture.h"
#include "kit/ui_kit.h"
#include "screens/arena_view_adapter.h"
#include "screens/battle_screen.h"
#include "screens/fake_links.h"
#include "screens/review_sheet.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

// Swaps the fake font and the fake arena for the real ones, so the sheets show real glyphs and
// painted art.
class BattleScreenSheet : public engine::GuiFixture {
 protected:
  BattleScreenSheet() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~BattleScreenSheet() override {
    // The fallback font is static state shared by the whole process, so the fake one goes back for
    // tests that run later.
    engine::Theme::set_fallback_font(engine::fake_font());
  }
  FakeHeroLink heroes;
  DuelArena::FactoryScope arena{ArenaViewAdapter::factory()};
};

TEST_F(BattleScreenSheet, WritesTheDuelAndItsResult) {
  engine::Canvas& canvas = record_drawing();
  GameSession session = played_session(2);
  auto* screen = add<BattleScreen>(nullptr, ScreenLinks{nullptr, &heroes});
  screen->setup(session);
  driver.run_for(1.6);
  // Goes through the toggle rather than the panel, so the picture has the button and its drawer in
  // the same state.
  screen->_dps_button->set_pressed(true);
  screen->_set_speed(2.0);
  driver.run_for(3.0);
  expect_clean_sheet(canvas, app.tree(), "battle_screen_duel.png");
  screen->_set_speed(3.0);
  // At most 5400 frames, 90 seconds of screen time. The loop also ends when that cap runs out, so
  // the assertion after it tells the two endings apart.
  for (int frame = 0; frame < 60 * 90 && !screen->_result_shown; ++frame) driver.step(1.0 / 60.0);
  ASSERT_TRUE(screen->_result_shown);
  driver.run_for(0.5);
  expect_clean_sheet(canvas, app.tree(), "battle_screen_result.png");
}

}  // namespace
}  // namespace velkor
