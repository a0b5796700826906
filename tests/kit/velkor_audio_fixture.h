#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "base/user_args.h"
#include "engine/audio_server.h"
#include "engine/headless_app.h"
#include "engine/null_audio_device.h"
#include "kit/sound_keys.h"
#include "kit/temp_resources.h"
#include "kit/velkor_audio.h"

namespace velkor {

// A mono 16-bit WAV file of a quiet tone lasting `seconds`.
inline std::string wav_bytes(double seconds, int rate = 48000) {
  const auto frames = static_cast<uint32_t>(std::lround(seconds * rate));
  const uint32_t data_bytes = frames * 2;
  std::string out;
  const auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto u16 = [&out](uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  out += "RIFF";
  u32(36 + data_bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(data_bytes);
  for (uint32_t i = 0; i < frames; ++i) {
    const double value = 0.2 * std::sin(2.0 * 3.141592653589793 * 440.0 * i / rate);
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767.0))));
  }
  return out;
}

// The audio service on a headless tree with the manual clock, over a mixer on
// the null device, reading its sounds from a temporary resource tree and its
// settings from a temporary audio.cfg. Sounds are put in before start().
class VelkorAudioTest : public TempResources {
 protected:
  VelkorAudioTest() { UserArgs::set(std::vector<std::string>{}); }
  ~VelkorAudioTest() override {
    UserArgs::set(std::vector<std::string>{});
    FileIO::clear_fault();
  }

  // A short sound of one take, "<key>.wav".
  void put_sound(std::string_view key, double seconds = 1.0) const {
    put(std::string(SoundKeys::FOLDER) + std::string(key) + ".wav", wav_bytes(seconds));
  }
  // A looped track or ambience "<name>.ogg"; the engine's stream reads any
  // format its decoder knows, so the tests' tracks are plain WAV data.
  void put_track(std::string_view name, double seconds = 2.0) const {
    put(std::string(SoundKeys::FOLDER) + std::string(name) + ".ogg", wav_bytes(seconds));
  }
  void put_settings(std::string_view text) const {
    std::filesystem::create_directories(settings_path().parent_path());
    write_bytes(settings_path(), text);
  }
  std::string settings_text() const {
    return std::filesystem::exists(settings_path()) ? read_bytes(settings_path()) : std::string();
  }
  std::filesystem::path settings_path() const { return folder.path() / "data" / "audio.cfg"; }

  VelkorAudio& start() {
    if (!server) server = std::make_unique<engine::AudioServer>(std::make_unique<engine::NullAudioDevice>());
    audio = app.root().add_new<VelkorAudio>(server.get(), &app.display(), settings_path());
    return *audio;
  }
  // Time passes without a frame, so no voice ends.
  void wait_ms(int ms) { app.clock().advance(ms / 1000.0); }

  // Voices now playing `key`.
  int playing(std::string_view key) const {
    int count = 0;
    for (int i = 0; i < VelkorAudio::VOICE_COUNT; ++i) {
      if (audio->voice_cue(i) == key && audio->voice_player(i)->is_playing()) ++count;
    }
    return count;
  }
  int playing_voices() const {
    int count = 0;
    for (int i = 0; i < VelkorAudio::VOICE_COUNT; ++i) count += audio->voice_player(i)->is_playing() ? 1 : 0;
    return count;
  }
  // The voice that started `key` last (the highest index among equal times).
  engine::AudioPlayer* voice_of(std::string_view key) const {
    engine::AudioPlayer* found = nullptr;
    for (int i = 0; i < VelkorAudio::VOICE_COUNT; ++i) {
      if (audio->voice_cue(i) == key && audio->voice_player(i)->is_playing()) found = audio->voice_player(i);
    }
    return found;
  }

  // Destroyed after the tree that uses it.
  std::unique_ptr<engine::AudioServer> server;
  engine::HeadlessApp app;
  VelkorAudio* audio = nullptr;
};

}  // namespace velkor
