/*
 * Encodes generated tones to Ogg Vorbis in memory and checks them on two paths: read straight from
 * a decoder, and played by an audio server over a null device. The server moves on only as far as
 * a test asks, so playback positions can be compared with computed times.
 */
#include "engine/ogg_stream.h"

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

// Takes interleaved stereo samples. A failed load is reported here but does not end the test, so
// the caller may still receive a null stream.
std::shared_ptr<const OggStream> vorbis(const std::vector<float>& stereo, int rate = RATE) {
  OggStream::Loaded loaded = OggStream::from_bytes(SoundFixture::encode(stereo, 2, rate, SoundFixture::OGG_VORBIS));
  EXPECT_EQ(loaded.error, Error::ok);
  return loaded.stream;
}

TEST(OggStreamTest, ReadsLengthRateAndDecodesCloseToTheSource) {
  const auto tone = SoundFixture::sine(RATE / 2, 500.0, RATE, 0.4);
  const auto stream = vorbis(tone);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->sample_rate(), RATE);
  EXPECT_EQ(stream->channels(), 2);
  EXPECT_EQ(stream->frames(), RATE / 2);
  EXPECT_NEAR(stream->length_seconds(), 0.5, 1e-9);

  auto decoder = stream->open_decoder();
  std::vector<float> decoded;
  std::vector<float> block(OggStream::Decoder::BLOCK_FRAMES * 2);
  for (int64_t got; (got = decoder->read(block.data(), OggStream::Decoder::BLOCK_FRAMES)) > 0;) {
    // A read may fill less than the block. Appending only the frames it returned keeps samples
    // left over from the previous read out of the result.
    decoded.insert(decoded.end(), block.begin(), block.begin() + got * 2);
  }
  ASSERT_EQ(decoded.size(), tone.size());
  double error = 0.0;
  for (size_t i = 0; i < tone.size(); ++i) error = std::max(error, static_cast<double>(std::abs(decoded[i] - tone[i])));
  // Vorbis is lossy, so the samples are compared within a tolerance, here 0.02 on a tone of
  // amplitude 0.4.
  EXPECT_LT(error, 0.02);
  // Seeking gives the same frames again.
  ASSERT_TRUE(decoder->seek(1000));
  ASSERT_EQ(decoder->read(block.data(), 4), 4);
  // Samples are interleaved, so the left sample of frame 1000 is at index 2000.
  EXPECT_NEAR(block[0], decoded[2000], 1e-6);
}

TEST(OggStreamTest, RefusesBytesThatDoNotDecode) {
  const auto good = SoundFixture::encode(SoundFixture::sine(4800, 300.0, RATE, 0.3), 2, RATE, SoundFixture::OGG_VORBIS);
  std::vector<uint8_t> noise(4000);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 131 + 7);
  std::vector<uint8_t> magic_then_noise = noise;
  std::copy(good.begin(), good.begin() + 40, magic_then_noise.begin());
  // Empty input, plain noise, a file cut off after 20 bytes, and a genuine start followed by
  // noise, which a check of the leading signature alone would let through.
  const std::vector<std::vector<uint8_t>> cases = {{}, noise, {good.begin(), good.begin() + 20}, magic_then_noise};
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto loaded = OggStream::from_bytes(cases[i]);
    EXPECT_NE(loaded.error, Error::ok) << i;
    EXPECT_EQ(loaded.stream, nullptr) << i;
  }
}

TEST(OggStreamTest, LoopsSeamlesslyWhilePlaying) {
  // Exactly 60 periods of 300 Hz in 0.2 s, starting at its top, so the seam
  // continues the wave.
  std::vector<float> wave(static_cast<size_t>(RATE / 5) * 2);
  for (int i = 0; i < RATE / 5; ++i) {
    wave[static_cast<size_t>(i) * 2] = wave[static_cast<size_t>(i) * 2 + 1] =
        static_cast<float>(0.4 * std::cos(2.0 * 3.14159265358979 * 300.0 * i / RATE));
  }
  AudioServer server(std::make_unique<NullAudioDevice>(RATE));
  AudioPlayer& player = *server.create_player();
  player.set_stream(vorbis(wave));
  player.set_loop(true);
  player.play();
  const std::vector<float> out = server.render_frames(RATE);  // five turns
  EXPECT_TRUE(player.is_playing());
  // The largest step between neighbouring samples of the wave itself, 2A sin(πf / rate), about
  // 0.0157. The limit below comes to about 0.034, so a click at the seam stands out.
  const double own_step = 2.0 * 0.4 * std::sin(3.14159265358979 * 300.0 / RATE);
  for (int seam = RATE / 5; seam < RATE; seam += RATE / 5) {
    EXPECT_LT(SoundFixture::largest_step(out, 0, seam - 20, seam + 20), 1.5 * own_step + 0.01) << seam;
    EXPECT_NEAR(out[static_cast<size_t>(seam) * 2], 0.4, 0.03) << seam;
  }
  // One second is five whole turns of 0.2 s, which leaves the player back at the start.
  EXPECT_NEAR(player.playback_position(), 0.0, 1e-6);
}

TEST(OggStreamTest, AStreamWithoutLoopEndsAfterItsLength) {
  AudioServer server(std::make_unique<NullAudioDevice>(RATE));
  AudioPlayer& player = *server.create_player();
  player.set_stream(vorbis(SoundFixture::sine(RATE / 4, 440.0, RATE, 0.3)));
  player.play();
  server.update(0.2);
  EXPECT_TRUE(player.is_playing());
  EXPECT_NEAR(player.playback_position(), 0.2, 1.0 / RATE);
  // 0.2 + 0.06 s passes the end of the 0.25 s tone.
  server.update(0.06);
  EXPECT_FALSE(player.is_playing());
}

TEST(OggStreamTest, AStreamAtAnotherRatePlaysInItsOwnTime) {
  AudioServer server(std::make_unique<NullAudioDevice>(RATE));
  AudioPlayer& player = *server.create_player();
  player.set_stream(vorbis(SoundFixture::sine(22050, 440.0, 22050, 0.3), 22050));
  player.set_pitch_scale(2.0);
  player.play();
  server.update(0.25);
  EXPECT_NEAR(player.playback_position(), 0.5, 1e-4);
  // The tone lasts 1 s and plays at double pitch, so it ends after 0.5 s of server time; the extra
  // 0.0001 s carries it past the last frame.
  server.update(0.2501);
  EXPECT_FALSE(player.is_playing());
}

}  // namespace
}  // namespace velkor::engine
