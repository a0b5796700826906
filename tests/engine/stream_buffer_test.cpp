#include "engine/stream_buffer.h"

#include <gtest/gtest.h>

#include <vector>

#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

// A lossless stream whose frame i holds i / 10000 on the left.
std::shared_ptr<const OggStream> counting(int frames) {
  std::vector<float> data(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) data[static_cast<size_t>(i) * 2] = static_cast<float>(i) / 10000.0f;
  return OggStream::from_bytes(SoundFixture::encode(data, 2, 48000, SoundFixture::WAV_FLOAT)).stream;
}

TEST(StreamBufferTest, FillsAheadWithinItsRoomAndContinuesAcrossTheLoop) {
  const auto stream = counting(300);
  StreamBuffer buffer(256);
  buffer.reset(stream->open_decoder(), 300, 300, 250);
  buffer.fill(100, true);
  EXPECT_EQ(buffer.written(), 100);
  // Frames 0..49 are the source's 250..299, then the next turn begins.
  EXPECT_NEAR(buffer.frame(49)[0], 0.0299f, 1e-7);
  EXPECT_NEAR(buffer.frame(50)[0], 0.0f, 1e-7);
  EXPECT_NEAR(buffer.frame(99)[0], 0.0049f, 1e-7);
  buffer.fill(1000, true);
  EXPECT_EQ(buffer.written(), 256);  // the ring is full
  buffer.release(200);
  buffer.fill(1000, true);
  EXPECT_EQ(buffer.written(), 456);
  EXPECT_NEAR(buffer.frame(455)[0], (455 - 50 - 300) / 10000.0f, 1e-7);
  EXPECT_EQ(buffer.end(), StreamBuffer::NO_END);
}

TEST(StreamBufferTest, WithoutLoopTheEndIsMarked) {
  const auto stream = counting(120);
  StreamBuffer buffer(512);
  buffer.reset(stream->open_decoder(), 120, 200, 0);
  buffer.fill(512, false);
  buffer.fill(512, false);
  EXPECT_EQ(buffer.written(), 200);
  EXPECT_EQ(buffer.end(), 200);
  // Past its own length a shorter layer is silent until the turn ends.
  EXPECT_NEAR(buffer.frame(119)[0], 0.0119f, 1e-7);
  EXPECT_EQ(buffer.frame(150)[0], 0.0f);
}

TEST(StreamBufferTest, AMissingLayerIsSilence) {
  StreamBuffer buffer(64);
  buffer.reset(nullptr, 0, 40, 0);
  buffer.fill(64, false);
  buffer.fill(64, false);
  EXPECT_EQ(buffer.end(), 40);
  for (int64_t i = 0; i < 40; ++i) EXPECT_EQ(buffer.frame(i)[0], 0.0f);
}

}  // namespace
}  // namespace velkor::engine
