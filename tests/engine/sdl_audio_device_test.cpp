#include "engine/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/audio_server.h"
#include "sound_fixture.h"

namespace velkor::engine {
namespace {

using testing::SoundFixture;

// SDL's dummy audio driver pulls like a sound card but plays nothing, so the
// device is tested without one. SDL reads the hint when audio starts.
TEST(SdlAudioDeviceTest, PlaysThroughSdlsAudioThread) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  AudioServer server(std::make_unique<SdlAudioDevice>());
  if (server.open_result() != Error::ok) GTEST_SKIP() << "no SDL audio driver here";
  EXPECT_TRUE(server.device().is_audible());
  EXPECT_GT(server.sample_rate(), 0);
  AudioPlayer& player = *server.create_player();
  const int rate = server.sample_rate();
  player.set_sample(WavSample::from_frames(SoundFixture::constant(rate * 5, 0.1f), rate, rate));
  player.play();
  // Real time passes here: SDL's thread advances the player by itself.
  for (int i = 0; i < 200 && player.playback_position() < 0.05; ++i) SDL_Delay(5);
  EXPECT_GE(player.playback_position(), 0.05);
  player.stop();
  EXPECT_FALSE(player.is_playing());
}

}  // namespace
}  // namespace velkor::engine
