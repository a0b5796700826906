/*
 * Checks that the layers of a SyncedStream play as one sound, first on the stream itself, then
 * through an AudioPlayer on a server with a null device. Frames are rendered on request and
 * compared with sums worked out by hand. Lossless layers make even a one-sample drift visible.
 */
#include "engine/synced_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio_server.h"
#include "engine/null_audio_device.h"
#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

constexpr int RATE = 48000;

// Lossless layers, so that sample-exact sums can be checked.
std::shared_ptr<const OggStream> layer(const std::vector<float>& stereo, int rate = RATE) {
  return OggStream::from_bytes(SoundFixture::encode(stereo, 2, rate, SoundFixture::WAV_FLOAT)).stream;
}

std::vector<float> negated(std::vector<float> v, size_t frames) {
  // Cuts to `frames` stereo frames, or pads with silence if the input is shorter; the caller's
  // vector is untouched because v is a copy.
  v.resize(frames * 2);
  for (float& s : v) s = -s;
  return v;
}

TEST(SyncedStreamTest, LayersShareOneRateAndTheLongestLength) {
  SyncedStream suite;
  EXPECT_EQ(suite.add_layer(layer(SoundFixture::constant(1000, 0.1f))), Error::ok);
  EXPECT_EQ(suite.add_layer(nullptr, -6.0), Error::ok);  // a missing layer keeps its place
  EXPECT_EQ(suite.add_layer(layer(SoundFixture::constant(1500, 0.1f)), -3.0), Error::ok);
  EXPECT_EQ(suite.add_layer(layer(SoundFixture::constant(100, 0.1f), 44100)), Error::invalid_data);
  // The 44100 Hz layer was refused and took no place, while the null one counts.
  EXPECT_EQ(suite.layer_count(), 3);
  EXPECT_EQ(suite.frames(), 1500);
  EXPECT_EQ(suite.sample_rate(), RATE);
  EXPECT_EQ(suite.layer(1), nullptr);
  EXPECT_EQ(suite.layer_volume_db(2), -3.0);
  EXPECT_EQ(suite.add_layer(nullptr), Error::ok);
  // Four places are now taken, and a fifth layer is refused even when it is null.
  EXPECT_EQ(suite.add_layer(nullptr), Error::invalid_data);
}

TEST(SyncedStreamTest, LayersStayOnTheSameSampleThroughEveryLoop) {
  // Layer 1 is layer 0 inverted but shorter: where both play they cancel to
  // the sample; for the rest of each turn only layer 0 is heard.
  const auto tone = SoundFixture::sine(1000, 700.0, RATE, 0.4);
  auto suite = std::make_shared<SyncedStream>();
  ASSERT_EQ(suite->add_layer(layer(tone)), Error::ok);
  ASSERT_EQ(suite->add_layer(layer(negated(tone, 600))), Error::ok);
  AudioServer server(std::make_unique<NullAudioDevice>(RATE));
  AudioPlayer& player = *server.create_player();
  player.set_synced_stream(suite);
  player.set_loop(true);
  player.play();
  // Three and a half turns of 1000 frames, so the loop point is crossed three times.
  const std::vector<float> out = server.render_frames(3500);
  for (int f = 0; f < 3500; ++f) {
    const int in_turn = f % 1000;
    // Frame 2600 is frame 600 of the third turn, where the inverted layer has just ended and the
    // tone is heard alone. A short layer looping on its own length would break this.
    const float expected = in_turn < 600 ? 0.0f : tone[static_cast<size_t>(in_turn) * 2];
    ASSERT_NEAR(out[static_cast<size_t>(f) * 2], expected, 1e-6) << f;
  }
}

TEST(SyncedStreamTest, EachLayerKeepsItsOwnVolume) {
  const auto steady = SoundFixture::constant(RATE, 0.2f);
  auto suite = std::make_shared<SyncedStream>();
  ASSERT_EQ(suite->add_layer(layer(steady)), Error::ok);
  ASSERT_EQ(suite->add_layer(layer(steady), -6.0206), Error::ok);
  AudioServer server(std::make_unique<NullAudioDevice>(RATE));
  AudioPlayer& player = *server.create_player();
  player.set_synced_stream(suite);
  player.play();
  // -6.0206 dB is a gain of 0.5, so the sum is 0.2 + 0.2 x 0.5 = 0.3.
  EXPECT_NEAR(server.render_frames(1)[0], 0.3, 1e-5);
  EXPECT_NEAR(player.layer_volume_db(1), -6.0206, 1e-12);
  // The pulse layer follows an intensity: -17 + 11.5 x 0.5 dB.
  player.set_layer_volume_db(1, -11.25);
  player.set_layer_volume_db(0, -100.0);
  // Renders one block and discards it, so the check below reads a frame after the volume change
  // has settled.
  server.render_frames(AudioServer::MAX_BLOCK);
  // -11.25 dB is a gain of about 0.27384 and -100 dB one of 0.00001.
  EXPECT_NEAR(server.render_frames(1)[0], 0.2 * 0.27384196 + 0.2 * 0.00001, 1e-6);
}

}  // namespace
}  // namespace velkor::engine
