/*
 * Checks the row of candles drawn during a player search, and the queue picture that goes with it.
 * The candle tests feed progress into one widget, step its clock by hand with process() and read
 * back counts, positions and redraw requests, so no real time passes. The last test drives the
 * queue picture through its lobby phases and compares the texts shown.
 */
#include "online/search_candles.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/audio_fx.h"
#include "kit/fake_audio_service.h"
#include "online/queue_art.h"

namespace velkor {
namespace {

class SearchCandlesTest : public engine::GuiFixture {
 protected:
  SearchCandles& open(double width = 470) {
    // The size is set before the step, so the first layout already uses the wanted width.
    candles = add<SearchCandles>();
    candles->set_size({width, 92});
    driver.step();
    return *candles;
  }
  SearchCandles* candles = nullptr;
};

TEST_F(SearchCandlesTest, ClampsSlotsAndLitCandles) {
  struct Case {
    bool teams;
    int n;
    int slots;
    int want_slots;
    int want_lit;
    bool running;
  };
  // Slots are held to 1..8 first and the count to 0..slots after that: 11 of 8 lights 8, 3 of 12
  // gives 8 slots with 3 lit, and 2 of 0 gives one slot with one lit. The clock runs exactly when
  // something is lit.
  const std::vector<Case> cases = {
      {false, 11, 8, 8, 8, true},
      {false, -2, 8, 8, 0, false},
      {true, 3, 12, 8, 3, true},
      {false, 2, 0, 1, 1, true},
      {false, 0, 6, 6, 0, false},
  };
  open();
  for (const Case& c : cases) {
    candles->show_progress(c.teams, c.n, c.slots);
    EXPECT_EQ(candles->slots(), c.want_slots) << c.n << "/" << c.slots;
    EXPECT_EQ(candles->lit(), c.want_lit) << c.n << "/" << c.slots;
    EXPECT_EQ(candles->teams(), c.teams);
    EXPECT_EQ(candles->clock_running(), c.running) << c.n << "/" << c.slots;
  }
}

TEST_F(SearchCandlesTest, SixCandlesStandInTwoTrios) {
  open(600);
  candles->show_progress(false, 0, 6);
  const double pitch = candles->pitch();
  // 600 / 8.5 is about 70.6, under the 78 px cap, so here the width decides the pitch.
  EXPECT_DOUBLE_EQ(pitch, 600 / 8.5);
  const std::vector<double> xs = candles->candle_x();
  ASSERT_EQ(xs.size(), 6u);
  EXPECT_DOUBLE_EQ(xs[1] - xs[0], pitch);
  EXPECT_DOUBLE_EQ(xs[3] - xs[2], 1.5 * pitch);
  EXPECT_DOUBLE_EQ(xs[5] - xs[4], pitch);
  // The wider middle gap must not shift the row: its midpoint stays at half of 600.
  EXPECT_DOUBLE_EQ((xs[0] + xs[5]) / 2, 300);
  // Eight candles keep an even pitch, never wider than 78 px.
  candles->set_size({1200, 92});
  candles->show_progress(false, 0, 8);
  const std::vector<double> wide = candles->candle_x();
  EXPECT_DOUBLE_EQ(wide[4] - wide[3], 78);
}

TEST_F(SearchCandlesTest, RepaintsAtMostTwentyTimesASecondWhileBurning) {
  open();
  candles->show_progress(false, 3);
  int redraws = 0;
  // 120 frames of 1/120 s make one second. The request is cleared after each frame, so every count
  // is a fresh one; 19 to 21 leaves room for rounding in the summed time.
  for (int frame = 0; frame < 120; ++frame) {
    candles->process(1.0 / 120.0);
    if (candles->is_redraw_requested()) ++redraws;
    candles->clear_redraw_request();
  }
  EXPECT_LE(redraws, 21);
  EXPECT_GE(redraws, 19);
  // Hidden, the clock stands still.
  const double before = candles->flame_clock();
  candles->hide();
  candles->process(0.5);
  EXPECT_EQ(candles->flame_clock(), before);
  candles->show();
  // Nothing burning: no clock at all.
  candles->show_progress(false, 0);
  candles->clear_redraw_request();
  candles->process(0.5);
  EXPECT_FALSE(candles->is_redraw_requested());
}

TEST_F(SearchCandlesTest, ReducedEffectsKeepTheFlamesStill) {
  add<FakeAudioService>();
  open();
  AudioFX::set_reduced_effects(true);
  ASSERT_TRUE(AudioFX::reduced_effects());
  candles->show_progress(false, 4);
  EXPECT_FALSE(candles->clock_running());
  candles->clear_redraw_request();
  candles->process(1.0);
  EXPECT_FALSE(candles->is_redraw_requested());
  EXPECT_EQ(candles->flame_clock(), 0.0);
  // The setting is static and not tied to this widget, so it is put back for the tests that
  // follow.
  AudioFX::set_reduced_effects(false);
}

TEST_F(SearchCandlesTest, TheQueuePictureFollowsTheLobbysPhase) {
  struct Case {
    bool teams;
    bool queued;
    bool confirming;
    std::string heading;
    std::string caption;
  };
  const std::vector<Case> cases = {
      {false, false, false, "Арена восьми", "Когда стол соберётся, выберите героя"},
      {false, true, false, "Ищем игроков", "Когда стол соберётся, выберите героя"},
      {false, true, true, "Состав собран", "После подтверждения выберите героя"},
      {true, false, false, "Командная арена", "После жеребьёвки выбирайте героев по очереди"},
      {true, true, false, "Ищем игроков", "После жеребьёвки выбирайте героев по очереди"},
      {true, true, true, "Состав собран", "После жеребьёвки выбирайте героев по очереди"},
  };
  auto* art = add<QueueArt>();
  art->set_size({1000, 860});
  int browsed = 0;
  art->browse.connect([&] { ++browsed; });
  for (const Case& c : cases) {
    art->setup(c.teams, false);
    art->update_phase(c.queued, c.confirming);
    driver.step();
    EXPECT_EQ(art->_heading->text(), c.heading);
    EXPECT_EQ(art->_caption->text(), c.caption);
    EXPECT_EQ(art->_guide->is_visible(), !c.queued);
  }
  EXPECT_EQ(art->name(), "QueueIllustration");
  // The last case leaves the picture queued with its guide hidden, so it returns to the idle phase
  // before the button is pressed.
  art->update_phase(false);
  driver.step();
  ASSERT_EQ(driver.click(*driver.find_as<engine::Button>("BrowseHeroes")), "");
  EXPECT_EQ(browsed, 1);
}

}  // namespace
}  // namespace velkor
