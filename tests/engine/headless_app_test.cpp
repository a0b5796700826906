/*
 * Checks that the headless application needs no real display and that its time moves only in the
 * steps a test asks for. With a manual clock the frame counts are exact, at 60 frames to the
 * second by default.
 */
#include "engine/headless_app.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/node.h"

namespace velkor::engine {
namespace {

TEST(HeadlessApp, UsesTheDummyVideoDriverWhateverTheEnvironmentSays) {
  // Set before the app is built, to show that its own choice of driver wins, and removed
  // afterwards so that later tests do not inherit it.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  HeadlessApp app;
  unsetenv("SDL_VIDEODRIVER");
  ASSERT_TRUE(app.has_sdl_video());
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
}

TEST(HeadlessApp, EachStepIsOneFrameOnAClockAdvancedByItsDelta) {
  HeadlessApp app;
  ASSERT_TRUE(app.clock().is_manual());
  app.step(0.25);
  EXPECT_EQ(app.tree().frame_count(), 1u);
  EXPECT_EQ(app.tree().frame_delta(), 0.25);
  EXPECT_EQ(app.clock().ticks_msec(), 250);
  app.run_for(1.0);
  EXPECT_EQ(app.tree().frame_count(), 61u);
  EXPECT_EQ(app.clock().ticks_msec(), 1250);
  // 0.35 / 0.1 is 3.5, rounded up to 4 frames: 61 + 4 = 65.
  app.run_for(0.35, 0.1);  // the last frame whole
  EXPECT_EQ(app.tree().frame_count(), 65u);
}

TEST(HeadlessApp, RunUntilStopsWhenTheConditionHoldsOrTimeRunsOut) {
  HeadlessApp app;
  EXPECT_TRUE(app.run_until([&] { return app.tree().frame_count() >= 10; }, 1.0));
  EXPECT_EQ(app.tree().frame_count(), 10u);
  EXPECT_FALSE(app.run_until([] { return false; }, 0.5));
  // Half a second adds 30 frames to the 10.
  EXPECT_EQ(app.tree().frame_count(), 40u);
}

TEST(HeadlessApp, APluggedPainterDrawsAndPresentsEveryFrame) {
  struct CountingPainter : SceneTree::Painter {
    int* paints;
    int* presents;
    void paint(SceneTree&) override { ++*paints; }
    void present() override { ++*presents; }
  };
  // Declared before the app, so the counters outlive the painter that it owns.
  int paints = 0;
  int presents = 0;
  HeadlessApp app;
  auto painter = std::make_unique<CountingPainter>();
  painter->paints = &paints;
  painter->presents = &presents;
  app.set_painter(std::move(painter));
  app.run_for(0.05);
  EXPECT_EQ(paints, 3);
  EXPECT_EQ(presents, 3);
}

TEST(HeadlessApp, ACloseRequestQuitsWithZero) {
  HeadlessApp app;
  app.display().request_close();
  EXPECT_TRUE(app.tree().quit_requested());
  EXPECT_EQ(app.tree().exit_code(), 0);
}

}  // namespace
}  // namespace velkor::engine
