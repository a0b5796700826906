/*
 * Runs generated tones through a Limiter and compares the samples it leaves in the buffer with the
 * ceiling, the threshold and a fixed -1 dB gain. Four tests drive the limiter or its static curve
 * directly; the last puts one on an AudioServer's master bus and measures the rendered output. The
 * limiter keeps its gain state between process calls, which the recovery test depends on.
 */
#include "engine/limiter.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio_server.h"
#include "engine/null_audio_device.h"
#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

constexpr int RATE = 48000;
constexpr double CEILING = 0.7079457843841379;    // -3 dB
constexpr double THRESHOLD = 0.5623413251903491;  // -5 dB
constexpr double DRIVE = 0.8912509381337456;      // -1 dB

TEST(LimiterTest, SinesOfAnyLevelStayAtOrBelowTheCeiling) {
  for (const double amplitude : {0.8, 1.0, 2.0, 8.0}) {
    // A fresh limiter for each level keeps gain reduction from a louder run out of the next. Even
    // the lowest level needs limiting: 0.8 * 0.8913 = 0.713, above the ceiling of 0.7079.
    Limiter limiter;
    std::vector<float> signal = SoundFixture::sine(RATE, 997.0, RATE, amplitude);
    limiter.process(signal.data(), RATE, RATE);
    EXPECT_LE(SoundFixture::peak(signal), CEILING + 1e-6) << amplitude;
    // Loud input is held near the ceiling, not crushed far below it.
    EXPECT_GT(SoundFixture::peak(signal), THRESHOLD) << amplitude;
  }
}

TEST(LimiterTest, QuietSoundPassesWithOnlyTheSoftClipGain) {
  Limiter limiter;
  std::vector<float> signal = SoundFixture::sine(4800, 440.0, RATE, 0.5);
  const std::vector<float> input = signal;
  limiter.process(signal.data(), 4800, RATE);
  // 0.5 * 0.8913 = 0.446 stays under the threshold of 0.562, where the curve returns its input
  // unchanged, so the drive is the whole gain.
  for (size_t i = 0; i < signal.size(); ++i) ASSERT_NEAR(signal[i], input[i] * DRIVE, 1e-6) << i;
}

TEST(LimiterTest, CurveBendsSmoothlyFromTheThresholdTowardTheCeiling) {
  struct Case {
    double level;
    double out;
  };
  // out = t + (c - t)(1 - exp(-(x - t)/(c - t))), by hand.
  const Case cases[] = {{0.3, 0.3}, {THRESHOLD, THRESHOLD}, {0.6, 0.5955241}, {0.8912509, 0.6927355},
                        {4.0, CEILING}};
  // At 4.0 the exponential term is about 6e-11, so the result equals the ceiling within the
  // tolerance.
  for (const Case& c : cases) EXPECT_NEAR(Limiter::curve(c.level, THRESHOLD, CEILING), c.out, 1e-6) << c.level;
}

TEST(LimiterTest, GainRecoversWithinTheReleaseAfterAPeak) {
  Limiter limiter;
  std::vector<float> loud = SoundFixture::sine(4800, 500.0, RATE, 4.0);
  limiter.process(loud.data(), 4800, RATE);
  // A steady quiet tone after the peak: held down at first, back to the
  // plain soft-clip gain a few release times later.
  std::vector<float> quiet = SoundFixture::constant(RATE / 2, 0.3f);
  limiter.process(quiet.data(), RATE / 2, RATE);
  EXPECT_LT(quiet[0], 0.3 * DRIVE * 0.5);
  // Two samples make one frame, so frame 4800 of the interleaved buffer starts at index 9600.
  const size_t after_100ms = static_cast<size_t>(RATE / 10) * 2;
  EXPECT_LT(quiet[after_100ms], 0.3 * DRIVE);
  EXPECT_GT(quiet[after_100ms], quiet[0]);
  EXPECT_NEAR(quiet.back(), 0.3 * DRIVE, 1e-3);
}

TEST(LimiterTest, OnTheMasterBusAFullScaleSineLeavesTheMixerBelowTheCeiling) {
  AudioServer server(std::make_unique<NullAudioDevice>(RATE));
  server.master().add_new_effect<Limiter>();
  const std::vector<float> tone = SoundFixture::sine(RATE, 440.0, RATE, 1.0);
  AudioPlayer* player = server.create_player();
  player->set_sample(WavSample::from_frames(tone, RATE, RATE));
  player->play();
  const std::vector<float> out = server.render_frames(RATE / 2);
  EXPECT_LE(SoundFixture::peak(out), CEILING + 1e-6);
  // Keeps a silent mix from passing on the ceiling check alone.
  EXPECT_GT(SoundFixture::peak(out), 0.6);
}

}  // namespace
}  // namespace velkor::engine
