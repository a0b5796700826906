/*
 * Round trips between SoundFixture::encode and WavSample::decode: known waves are encoded in
 * memory and the decoded floats are compared with the same formula. The output is interleaved
 * stereo, so frame f sits at data[f * 2] and data[f * 2 + 1] whatever the source layout. The
 * second argument of decode is the rate the result must have, and frame counts are checked at that
 * rate. Unreadable input is reported through error with a null sample, so error is asserted before
 * sample is used.
 */
#include "engine/wav_sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

TEST(WavSampleTest, DecodesFormatsAndLayoutsToStereoAtTheDeviceRate) {
  struct Case {
    int channels;
    int format;
    double tolerance;
  };
  // A 16-bit step is 1/32768, so a tolerance of 1/16384 allows two steps of rounding; float data
  // has to come back almost exactly.
  const Case cases[] = {{1, SoundFixture::WAV_16, 1.0 / 16384}, {2, SoundFixture::WAV_16, 1.0 / 16384},
                        {2, SoundFixture::WAV_FLOAT, 1e-7}, {3, SoundFixture::WAV_FLOAT, 1e-7}};
  for (const Case& c : cases) {
    std::vector<float> source(static_cast<size_t>(1000 * c.channels));
    for (int f = 0; f < 1000; ++f) {
      for (int ch = 0; ch < c.channels; ++ch) {
        // Each channel has its own amplitude, 0.1, 0.2 and 0.3, so swapped channels or a third one
        // mixed in would change the values.
        source[static_cast<size_t>(f * c.channels + ch)] = static_cast<float>((ch + 1) * 0.1 * std::sin(f * 0.01));
      }
    }
    const auto bytes = SoundFixture::encode(source, c.channels, 48000, c.format);
    const WavSample::Loaded loaded = WavSample::decode(bytes, 48000);
    ASSERT_EQ(loaded.error, Error::ok) << c.channels;
    ASSERT_EQ(loaded.sample->frames(), 1000);
    EXPECT_EQ(loaded.sample->sample_rate(), 48000);
    const float* data = loaded.sample->data();
    for (int f = 0; f < 1000; f += 37) {
      const double first = 0.1 * std::sin(f * 0.01);
      EXPECT_NEAR(data[f * 2], first, c.tolerance) << c.channels << " " << f;
      // Mono is copied to both sides; otherwise the second channel is kept.
      EXPECT_NEAR(data[f * 2 + 1], c.channels == 1 ? first : 2.0 * first, c.tolerance) << c.channels << " " << f;
    }
  }
}

TEST(WavSampleTest, ConvertsTheRateAtLoadKeepingLengthAndPitch) {
  const int source_rate = 44100;
  const auto tone = SoundFixture::sine(source_rate, 441.0, source_rate, 0.5);
  const auto loaded = WavSample::decode(SoundFixture::encode(tone, 2, source_rate, SoundFixture::WAV_FLOAT), 48000);
  ASSERT_EQ(loaded.error, Error::ok);
  EXPECT_EQ(loaded.sample->frames(), 48000);
  EXPECT_NEAR(loaded.sample->length_seconds(), 1.0, 1e-9);
  // The outermost frames are left out, where a resampler lacks neighbours on one side.
  for (int f = 100; f < 47900; f += 997) {
    const double expected = 0.5 * std::sin(2.0 * std::numbers::pi * 441.0 * f / 48000.0);
    EXPECT_NEAR(loaded.sample->data()[f * 2], expected, 2e-3) << f;
  }
}

TEST(WavSampleTest, BadBytesGiveAnErrorNotACrash) {
  const auto good = SoundFixture::encode(SoundFixture::constant(500, 0.1f), 2, 48000, SoundFixture::WAV_16);
  std::vector<uint8_t> garbage(300);
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 73 + 11);
  std::vector<uint8_t> header_only(good.begin(), good.begin() + 30);
  std::vector<uint8_t> riff_noise = garbage;
  // A valid 12-byte RIFF and WAVE opening followed by noise gets past a check of the signature
  // alone.
  std::copy(good.begin(), good.begin() + 12, riff_noise.begin());
  const std::vector<std::vector<uint8_t>> cases = {{}, garbage, header_only, riff_noise};
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto loaded = WavSample::decode(cases[i], 48000);
    EXPECT_NE(loaded.error, Error::ok) << i;
    EXPECT_EQ(loaded.sample, nullptr) << i;
  }
  // A file cut short keeps what it holds.
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  const auto partial = WavSample::decode(cut, 48000);
  ASSERT_EQ(partial.error, Error::ok);
  EXPECT_GT(partial.sample->frames(), 0);
  EXPECT_LT(partial.sample->frames(), 500);
}

}  // namespace
}  // namespace velkor::engine
