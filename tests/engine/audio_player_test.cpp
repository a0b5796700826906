/*
 * Plays generated samples through one AudioPlayer and checks length, interpolation, position,
 * looping, volume and bus from the rendered frames. Time advances only when a test renders, so
 * frame counts and positions are exact and do not depend on a clock. The usual order is
 * set_sample, then pitch or loop, then play, then render. Positions are seconds within the sample,
 * not seconds of output, so pitch changes how fast they advance.
 */
#include "engine/audio_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio_server.h"
#include "engine/null_audio_device.h"
#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

constexpr int RATE = 48000;

class AudioPlayerTest : public ::testing::Test {
 protected:
  AudioServer server{std::make_unique<NullAudioDevice>(RATE)};
  // Must stay below `server`: members are initialised in order of declaration, and this one calls
  // it.
  AudioPlayer& player = *server.create_player();

  // A sample whose frame i holds i / 100000 on both sides.
  static std::shared_ptr<const WavSample> ramp(int frames) {
    std::vector<float> data(static_cast<size_t>(frames) * 2);
    // Every frame has its own value, so an output value tells which source position it was read
    // from.
    for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i) * 2] = data[static_cast<size_t>(i) * 2 + 1] =
                                         static_cast<float>(i) / 100000.0f;
    return WavSample::from_frames(data, RATE, RATE);
  }
  // Frames rendered until the player stops, one frame at a time near the end.
  int frames_until_stopped(int limit) {
    int frames = 0;
    // The limit ends the loop if the player never stops; the count then misses the expected one
    // instead of hanging the test.
    while (player.is_playing() && frames < limit) {
      server.render_frames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(AudioPlayerTest, PitchScalesTheLengthOfASample) {
  struct Case {
    double pitch;
    int frames;  // ceil(4800 / pitch)
  };
  // Rounded up because a last partial step still yields a frame: 4800 / 0.7 = 6857.14 gives 6858.
  const Case cases[] = {{1.0, 4800}, {0.7, 6858}, {1.38, 3479}, {2.0, 2400}, {0.5, 9600}};
  for (const Case& c : cases) {
    player.set_sample(WavSample::from_frames(SoundFixture::constant(4800, 0.25f), RATE, RATE));
    player.set_pitch_scale(c.pitch);
    player.play();
    EXPECT_EQ(frames_until_stopped(20000), c.frames) << c.pitch;
  }
}

TEST_F(AudioPlayerTest, ResamplingInterpolatesBetweenFrames) {
  player.set_sample(ramp(100));
  player.set_pitch_scale(0.5);
  player.play();
  const std::vector<float> out = server.render_frames(8);
  // At pitch 0.5 output frame f reads source position f / 2, so odd frames fall midway between two
  // source frames. Frame 3 reads 1.5, which is 0.000015.
  const float expected[] = {0.0f, 0.000005f, 0.00001f, 0.000015f, 0.00002f, 0.000025f, 0.00003f, 0.000035f};
  for (int f = 0; f < 8; ++f) EXPECT_NEAR(out[static_cast<size_t>(f) * 2], expected[f], 1e-9) << f;
  // Eight output frames advance the source by four.
  EXPECT_NEAR(player.playback_position(), 4.0 / RATE, 1e-12);
}

TEST_F(AudioPlayerTest, PlaysFromAPositionAndStopsAtOnce) {
  player.set_sample(ramp(RATE));
  player.play(0.5);
  // 0.5 s is frame 24000, which holds 24000 / 100000 = 0.24.
  EXPECT_NEAR(server.render_frames(1)[0], 0.24f, 1e-7);
  server.render_frames(99);
  EXPECT_NEAR(player.playback_position(), 0.5 + 100.0 / RATE, 1e-9);
  player.stop();
  EXPECT_FALSE(player.is_playing());
  EXPECT_EQ(SoundFixture::peak(server.render_frames(64)), 0.0);
  // Stopping keeps the position, and rendering afterwards does not move it.
  EXPECT_NEAR(player.playback_position(), 0.5 + 100.0 / RATE, 1e-9);
  // Out-of-range starts are held inside the sample.
  player.play(-3.0);
  EXPECT_EQ(server.render_frames(1)[0], 0.0f);
  player.play(9.0);
  // A start past the end still counts as playing; the player stops only when rendering reaches the
  // end.
  EXPECT_TRUE(player.is_playing());
  server.render_frames(2);
  EXPECT_FALSE(player.is_playing());
}

TEST_F(AudioPlayerTest, LoopedSampleCrossesItsSeamWithoutAJump) {
  // 480 frames hold exactly four periods of a 400 Hz wave that starts at its top.
  std::vector<float> wave(960);
  for (int i = 0; i < 480; ++i) {
    wave[static_cast<size_t>(i) * 2] = wave[static_cast<size_t>(i) * 2 + 1] =
        static_cast<float>(0.5 * std::cos(2.0 * 3.14159265358979 * 400.0 * i / RATE));
  }
  // The last frame leads smoothly into the first, so a jump in the output could only come from the
  // way the player crosses the seam.
  player.set_sample(WavSample::from_frames(wave, RATE, RATE));
  player.set_loop(true);
  player.set_pitch_scale(1.1);
  player.play();
  const std::vector<float> out = server.render_frames(3000);
  EXPECT_TRUE(player.is_playing());
  // The wave's own largest step, stretched by the pitch.
  const double within = 1.1 * 2.0 * 0.5 * std::sin(3.14159265358979 * 400.0 / RATE);
  // Neighbouring frames of a sine with amplitude A differ by at most 2A·sin(πf / rate). Here A is
  // 0.5, and the pitch widens the distance between reads by 1.1.
  EXPECT_LE(SoundFixture::largest_step(out, 0, 0, 3000), within + 1e-4);
  EXPECT_LT(player.playback_position(), 480.0 / RATE);
  // 3000 × 1.1 = 3300 source frames, which is six full loops of 480 and 420 frames over.
  EXPECT_NEAR(player.playback_position(), std::fmod(3000 * 1.1, 480.0) / RATE, 1e-6);
}

TEST_F(AudioPlayerTest, VolumeAndBusOfAPlayer) {
  player.set_sample(WavSample::from_frames(SoundFixture::constant(RATE, 0.5f), RATE, RATE));
  player.set_volume_db(-6.0206);
  player.play();
  // The volume was set before play, so the very first frame has it without a ramp.
  EXPECT_NEAR(server.render_frames(1)[0], 0.25, 1e-5);
  server.add_bus("half")->set_volume_db(-6.0206);
  EXPECT_TRUE(player.set_bus("half"));
  // Lets the change of bus settle before the level is measured.
  server.render_frames(AudioServer::MAX_BLOCK);
  EXPECT_NEAR(server.render_frames(1)[0], 0.125, 1e-5);
  // An unknown bus gives false and also moves the player off "half", back to master.
  EXPECT_FALSE(player.set_bus("missing"));
  EXPECT_EQ(player.bus(), AudioServer::MASTER);
}

TEST_F(AudioPlayerTest, APlayerWithNothingToPlayStaysSilent) {
  player.play();
  EXPECT_FALSE(player.is_playing());
  EXPECT_EQ(player.length_seconds(), 0.0);
  player.set_sample(ramp(10));
  player.clear();
  player.play();
  EXPECT_FALSE(player.is_playing());
  EXPECT_EQ(SoundFixture::peak(server.render_frames(16)), 0.0);
}

}  // namespace
}  // namespace velkor::engine
