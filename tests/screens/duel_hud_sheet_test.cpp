// The duel HUD rendered for review (build/<preset>/tests/screens/duel_hud.png):
// the clock in its four modes, the meters during the duel and settled, the
// finish rune and the damage panel live and final, from a fixed-seed duel.
#include <gtest/gtest.h>

#include "engine/color_rect.h"
#include "engine/font_library.h"
#include "kit/ui_kit.h"
#include "screens/arena_clock.h"
#include "screens/dps_panel.h"
#include "screens/duel_hud_fixture.h"
#include "screens/duel_meter.h"
#include "screens/finish_rune.h"
#include "screens/review_sheet.h"

namespace velkor {
namespace {

// Renders with the real body font and the UiKit theme in place of the fake font. The destructor
// puts the fake font back because the fallback font is global and would otherwise change text
// sizes in tests that run later in the same process.
class DuelHudSheet : public DuelHudFixture {
 protected:
  DuelHudSheet() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_project_default(UiKit::build_theme());
  }
  ~DuelHudSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }
};

TEST_F(DuelHudSheet, WritesAContactSheet) {
  engine::Canvas& canvas = record_drawing();
  auto* page = add<engine::ColorRect>(UiKit::BG);
  page->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  // The base fixture has already added the arena, so the page moves to index 0 to be drawn beneath
  // it.
  app.root().move_child(*page, 0);

  double y = 20;
  for (int mode = 0; mode < 4; ++mode) {
    auto* clock = add_to<ArenaClock>(*page);
    clock->set_rect({{20, y}, {320, 66}});
    clock->configure(8);
    // Mode 3 sets none of the fields below and differs by its time alone: 81.0 of 90.0 instead of
    // 1.25.
    clock->set_time(mode == 3 ? 81.0 : 1.25, 90.0);
    if (mode == 0) clock->duel_duration = 47.9;
    if (mode == 1) clock->slow_finish = true;
    if (mode == 2) {
      clock->guard_percent = 10;
      clock->guard_left = 3.75;
    }
    y += 80;
  }

  std::array<DuelMeter*, 2> following{};
  for (int side = 0; side < 2; ++side) {
    following[static_cast<std::size_t>(side)] = add_to<DuelMeter>(*arena);
    following[static_cast<std::size_t>(side)]->follow(*arena, side);
  }
  arena->set_visual_speed(3.0);
  // At speed 3 a frame asks the engine for 0.15 s, so 200 frames cover at most 30 s and the live
  // panel gets a summary from partway through.
  for (int i = 0; i < 200 && arena->victory() < 0; ++i) {
    frame();
    // This fixture does not override on_hand_over(), so frame() leaves the sampling to the loop.
    for (DuelMeter* m : following) m->sample();
  }
  auto* live = add_to<DpsPanel>(*page);
  live->set_rect({{380, 20}, {460, 760}});
  Value running = duel.get_summary().to_value();
  live->configure(true, "УРОН И ЛЕЧЕНИЕ");
  live->set_summary(running);
  while (arena->victory() < 0 && duel.elapsed < 95.0) {
    frame();
    for (DuelMeter* m : following) m->sample();
  }
  const BattleSummary summary = duel.get_summary();
  auto* final_panel = add_to<DpsPanel>(*page);
  final_panel->set_rect({{860, 20}, {460, 760}});
  final_panel->configure(false, "СТАТИСТИКА БОЯ");
  final_panel->set_summary(summary.to_value());
  auto* settled = add_to<DuelMeter>(*page);
  settled->set_position({20, 360});
  settled->set_size({414, 42});
  settled->settled(summary.to_value()["sides"][0]);
  auto* rune = add_to<FinishRune>(*page);
  rune->setup(summary, nullptr, true, true, 0);
  rune->set_position({586, 820});
  // The final panel, the settled meter and the rune were added after the last frame(), so these
  // are their first steps in the tree.
  for (int i = 0; i < 5; ++i) driver.step();
  expect_clean_sheet(canvas, app.tree(), "duel_hud.png");
}

}  // namespace
}  // namespace velkor
