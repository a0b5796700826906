// The mixing callback must not allocate: this file counts the allocations
// made while the mixer renders. It replaces the global operator new and
// delete of the engine's test binary (forwarding to malloc and free), so no
// other file of the binary may replace them too.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/audio_server.h"
#include "engine/limiter.h"
#include "engine/null_audio_device.h"
#include "engine/panner.h"
#include "sound_fixture.h"
#include "counting_allocator.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

TEST(AudioMixingAllocationTest, RenderingABusyMixAllocatesNothing) {
  // The count itself works.
  counting = true;
  auto probe = std::make_unique<int>(1);
  counting = false;
  ASSERT_EQ(allocations.exchange(0), 1);

  constexpr int rate = 48000;
  AudioServer server(std::make_unique<NullAudioDevice>(rate));
  server.master().add_new_effect<Limiter>();
  server.add_bus("battle");
  server.add_bus("left", "battle")->add_new_effect<Panner>(-0.24);
  server.add_bus("music");

  const auto tone = WavSample::from_frames(SoundFixture::sine(rate / 10, 440.0, rate, 0.3), rate, rate);
  for (int i = 0; i < 16; ++i) {
    AudioPlayer* voice = server.create_player(i % 2 == 0 ? "left" : "battle");
    voice->set_sample(tone);
    voice->set_pitch_scale(0.7 + 0.04 * i);
    voice->set_loop(i % 3 == 0);
    voice->play();
  }
  const auto bytes = SoundFixture::encode(SoundFixture::sine(rate, 220.0, rate, 0.2), 2, rate, SoundFixture::OGG_VORBIS);
  auto suite = std::make_shared<SyncedStream>();
  suite->add_layer(OggStream::from_bytes(bytes).stream);
  suite->add_layer(OggStream::from_bytes(bytes).stream, -11.0);
  AudioPlayer* music = server.create_player("music");
  music->set_synced_stream(suite);
  music->set_loop(true);
  music->play();
  AudioPlayer* fading = server.create_player("music");
  fading->set_stream(OggStream::from_bytes(bytes).stream);
  fading->play();

  std::vector<float> out(4096 * 2);
  for (int block = 0; block < 40; ++block) {
    server.refill();  // the main thread's part, outside the count
    fading->set_volume_db(-block * 1.5);
    AudioLock lock(server.device());
    counting = true;
    server.render(out.data(), 1024 + block * 61);
    counting = false;
  }
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_GT(SoundFixture::peak(out), 0.0);
}

}  // namespace
}  // namespace velkor::engine
