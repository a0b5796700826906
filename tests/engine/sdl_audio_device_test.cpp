#include "engine/sdl_audio_device.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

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

// A renderer that writes silence.
class Silence : public AudioRenderer {
 public:
  void render(float* out, int frames) override { std::fill(out, out + 2 * frames, 0.0f); }
  void refill() override {}
};

// What the process writes to stderr while `work` runs.
template <typename Work>
std::string stderr_of(Work work) {
  std::fflush(stderr);
  char path[] = "/tmp/velkor_stderr_XXXXXX";
  const int file = mkstemp(path);
  const int saved = dup(2);
  dup2(file, 2);
  work();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path);
  return text.str();
}

// On a machine without a sound card the ALSA driver fails; the only words
// on stderr are the device's own single line, none of libasound's reports.
TEST(SdlAudioDeviceTest, AFailedOpenSaysSoInOneLine) {
  const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  const std::string kept = before != nullptr ? before : "";
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "alsa");
  Error result = Error::ok;
  const std::string said = stderr_of([&result] {
    SdlAudioDevice device;
    Silence silence;
    result = device.open(silence);
    device.close();
  });
  SDL_SetHint(SDL_HINT_AUDIODRIVER, before != nullptr ? kept.c_str() : nullptr);
  EXPECT_EQ(said.find("ALSA lib"), std::string::npos) << said;
  if (result == Error::ok) {
    EXPECT_EQ(said, "");
  } else {
    EXPECT_EQ(said.rfind("audio: ", 0), 0U) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  }
}

}  // namespace
}  // namespace velkor::engine
