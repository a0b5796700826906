/*
 * Steps a null audio device by hand and counts what it pulls from a fake renderer. Time passes
 * only through advance(), so the frame totals are exact and depend on nothing but the rate and the
 * deltas.
 */
#include "engine/null_audio_device.h"

#include <gtest/gtest.h>

namespace velkor::engine {
namespace {

// Counts what the device pulls.
class CountingRenderer : public AudioRenderer {
 public:
  void render(float* out, int frames) override {
    for (int i = 0; i < frames * 2; ++i) out[i] = 0.25f;
    rendered += frames;
    largest = std::max(largest, frames);
  }
  void refill() override { ++refills; }
  long long rendered = 0;
  int largest = 0;
  int refills = 0;
};

TEST(NullAudioDeviceTest, FramesFollowTheDeltasWithFractionsCarried) {
  struct Case {
    int rate;
    double delta;
    int steps;
    long long frames;
  };
  // 22050 Hz at 1/60 s asks for 367.5 frames a step; dropping the half each time would give 44040
  // after 120 steps instead of 44100.
  const Case cases[] = {{48000, 1.0 / 60.0, 60, 48000}, {44100, 1.0 / 60.0, 60, 44100},
                        {22050, 1.0 / 60.0, 120, 44100}, {48000, 0.35, 3, 50400},
                        {8000, 1.0 / 144.0, 144, 8000}};
  for (const Case& c : cases) {
    NullAudioDevice device(c.rate);
    CountingRenderer renderer;
    ASSERT_EQ(device.open(renderer), Error::ok);
    for (int i = 0; i < c.steps; ++i) device.advance(c.delta);
    EXPECT_EQ(renderer.rendered, c.frames) << c.rate << " " << c.delta;
    EXPECT_EQ(device.frames_rendered(), c.frames);
    EXPECT_LE(renderer.largest, NullAudioDevice::BLOCK_FRAMES);
    EXPECT_FALSE(device.is_audible());
  }
}

TEST(NullAudioDeviceTest, RefillsBeforeEveryBlockAndCapturesOnRequest) {
  NullAudioDevice device(48000);
  CountingRenderer renderer;
  device.open(renderer);
  device.advance(0.1);  // 4800 frames: five blocks
  EXPECT_EQ(renderer.refills, 5);
  EXPECT_TRUE(device.captured().empty());
  device.set_capture(true);
  // Capture was off until now, so the buffer holds just these 48 frames, two samples each.
  device.advance(0.001);
  ASSERT_EQ(device.captured().size(), 96u);
  EXPECT_EQ(device.captured()[95], 0.25f);
  device.close();
  // A closed device pulls nothing: the total stays at 4800 + 48.
  device.advance(1.0);
  EXPECT_EQ(renderer.rendered, 4848);
}

}  // namespace
}  // namespace velkor::engine
