/*
 * Checks mixing, fades, playback positions, the player pool and device fallback without sound
 * hardware. A player is created by the server, given a stream or sample and started. Then update()
 * moves time forward through the device, or render_frames() hands back mixed samples directly.
 * Sources are constant signals, so an expected output sample is simply a sum of levels times
 * gains.
 */
#include "engine/audio_server.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/limiter.h"
#include "engine/null_audio_device.h"
#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

constexpr int RATE = 48000;
constexpr double FRAME = 1.0 / 60.0;

class AudioServerTest : public ::testing::Test {
 protected:
  // The server's unique_ptr owns this device; the raw pointer is only for reading back captures
  // and counters. It must be declared before the server, which is built from it.
  NullAudioDevice* device = new NullAudioDevice(RATE);
  AudioServer server{std::unique_ptr<AudioDevice>(device)};

  // Half a second by default, so a player that has to sound for longer needs looping switched on.
  static std::shared_ptr<const OggStream> steady_stream(float value, int frames = RATE / 2) {
    return OggStream::from_bytes(
               SoundFixture::encode(SoundFixture::constant(frames, value), 2, RATE, SoundFixture::WAV_FLOAT))
        .stream;
  }
};

// Linear in dB from `from` to `to` over `seconds`, as a fade sets it each frame.
double fade_db(double t, double from, double to, double seconds) {
  // The min holds the end value once t passes the duration. At t = 0.2 of the 0.24 s fade from -16
  // to -54 the result is about -47.7 dB.
  return from + (to - from) * std::min(1.0, t / seconds);
}

TEST_F(AudioServerTest, TwoStreamsCrossFadeWithTheirLevelsFollowingTheFades) {
  // The old music falls to -54 dB in 0.24 s while the new one rises from
  // -47 dB to -19.5 dB in 1.2 s.
  server.add_bus("music");
  AudioPlayer& old_music = *server.create_player("music");
  AudioPlayer& new_music = *server.create_player("music");
  old_music.set_stream(steady_stream(0.25f));
  new_music.set_stream(steady_stream(0.5f));
  old_music.set_loop(true);
  new_music.set_loop(true);
  old_music.set_volume_db(-16.0);
  old_music.play();
  // Runs the old stream alone first, so its gain has settled at -16 dB before capturing starts.
  server.update(0.5);
  new_music.set_volume_db(-47.0);
  new_music.play();
  EXPECT_EQ(server.playing_count(), 2);

  device->set_capture(true);
  for (int frame = 1; frame <= 90; ++frame) {
    const double t = frame * FRAME;
    if (t <= 0.25 + 1e-9) old_music.set_volume_db(fade_db(t, -16.0, -54.0, 0.24));
    // Frame 15 lands on 0.25 s, just after the 0.24 s fade has reached its end. The tolerance is
    // there because t is a rounded product.
    if (std::abs(t - 0.25) < 1e-9) old_music.stop();
    new_music.set_volume_db(fade_db(t, -47.0, -19.5, 1.2));
    // Drops the previous frame's samples, so the buffer holds 48000 / 60 = 800 stereo frames, 1600
    // floats.
    device->clear_captured();
    server.update(FRAME);
    const std::vector<float>& out = device->captured();
    ASSERT_EQ(out.size(), 1600u);
    // At the end of each frame both ramps have arrived at what was set.
    const double old_gain = t < 0.25 - 1e-9 ? 0.25 * AudioBus::db_to_linear(fade_db(t, -16.0, -54.0, 0.24)) : 0.0;
    const double new_gain = 0.5 * AudioBus::db_to_linear(fade_db(t, -47.0, -19.5, 1.2));
    // The second to last float is the first channel of the final frame, where the ramp ends.
    EXPECT_NEAR(out[out.size() - 2], old_gain + new_gain, 1e-6) << t;
    // No zipper: the level moves in small steps within the frame.
    EXPECT_LT(SoundFixture::largest_step(out, 0, 0, 800), 0.002) << t;
  }
  EXPECT_FALSE(old_music.is_playing());
  EXPECT_TRUE(new_music.is_playing());
  // 90 frames make 1.5 s, three full loops of the half-second stream, so the position is back at
  // the start.
  EXPECT_NEAR(new_music.playback_position(), std::fmod(90 * FRAME, 0.5), 1e-6);
}

TEST_F(AudioServerTest, UpdateMovesPositionsOnTheNullDeviceFrameByFrame) {
  AudioPlayer& sound = *server.create_player();
  AudioPlayer& music = *server.create_player();
  sound.set_sample(WavSample::from_frames(SoundFixture::constant(RATE / 2, 0.1f), RATE, RATE));
  music.set_stream(steady_stream(0.1f, RATE * 2));
  sound.play();
  music.play(0.25);
  // 24 frames are 0.4 s. The music began at 0.25 s, so it stands at 0.65 s.
  for (int i = 0; i < 24; ++i) server.update(FRAME);
  EXPECT_NEAR(sound.playback_position(), 0.4, 1e-9);
  EXPECT_NEAR(music.playback_position(), 0.65, 1e-9);
  // Six more frames bring the total to 0.5 s, exactly the length of the sample, which ends while
  // the longer stream goes on.
  for (int i = 0; i < 6; ++i) server.update(FRAME);
  EXPECT_FALSE(sound.is_playing());
  EXPECT_TRUE(music.is_playing());
  EXPECT_EQ(device->frames_rendered(), RATE / 2);
}

TEST_F(AudioServerTest, ManyVoicesMixTogetherUpToThePoolLimit) {
  const auto tick = WavSample::from_frames(SoundFixture::constant(RATE, 0.01f), RATE, RATE);
  std::vector<AudioPlayer*> voices;
  while (AudioPlayer* voice = server.create_player()) voices.push_back(voice);
  ASSERT_EQ(static_cast<int>(voices.size()), AudioServer::MAX_PLAYERS);
  EXPECT_EQ(server.create_player(), nullptr);
  for (int i = 0; i < 20; ++i) {
    voices[static_cast<size_t>(i)]->set_sample(tick);
    voices[static_cast<size_t>(i)]->play();
  }
  EXPECT_EQ(server.playing_count(), 20);
  // Twenty voices at 0.01 add up to 0.2. Stopping five must show in the very next render, as 0.15.
  EXPECT_NEAR(server.render_frames(4)[0], 0.2, 1e-5);
  for (int i = 0; i < 5; ++i) voices[static_cast<size_t>(i)]->stop();
  EXPECT_NEAR(server.render_frames(4)[0], 0.15, 1e-5);
}

TEST_F(AudioServerTest, OutputIsHeldWithinFullScale) {
  AudioPlayer& a = *server.create_player();
  AudioPlayer& b = *server.create_player();
  const auto loud = WavSample::from_frames(SoundFixture::constant(1000, 0.8f), RATE, RATE);
  a.set_sample(loud);
  b.set_sample(loud);
  a.play();
  b.play();
  // The two voices sum to 1.6, which the output clamps to 1.0. The limiter added next has to hold
  // the peak lower than that clamp. Only 260 of the 1000 sample frames are used, so both voices
  // are still sounding.
  EXPECT_EQ(server.render_frames(4)[0], 1.0f);
  server.master().add_new_effect<Limiter>();
  EXPECT_LE(SoundFixture::peak(server.render_frames(256)), 0.708);
}

// A sound card that is not there.
class MissingDevice : public NullAudioDevice {
 public:
  MissingDevice() : NullAudioDevice(44100) {}
  Error open(AudioRenderer& /*renderer*/) override { return Error::unavailable; }
};

TEST(AudioServerFallbackTest, AFailedDeviceGivesASilentOneThatStillRuns) {
  AudioServer server(std::make_unique<MissingDevice>());
  EXPECT_EQ(server.open_result(), Error::unavailable);
  EXPECT_TRUE(server.device().is_open());
  // The replacement device keeps the rate of the one that failed to open.
  EXPECT_EQ(server.sample_rate(), 44100);
  AudioPlayer& player = *server.create_player();
  player.set_sample(WavSample::from_frames(SoundFixture::constant(4410, 0.1f), 44100, 44100));
  player.play();
  server.update(0.05);
  EXPECT_NEAR(player.playback_position(), 0.05, 1e-9);
}

TEST_F(AudioServerTest, CallersCanAttachValues) {
  EXPECT_FALSE(server.has_meta("velkor_ceiling"));
  server.set_meta("velkor_ceiling", true);
  EXPECT_TRUE(server.has_meta("velkor_ceiling"));
  EXPECT_EQ(server.get_meta("velkor_ceiling"), Value(true));
  // A missing key gives back the caller's default.
  EXPECT_EQ(server.get_meta("other", 3), Value(3));
}

}  // namespace
}  // namespace velkor::engine
