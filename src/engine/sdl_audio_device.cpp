#include "engine/sdl_audio_device.h"

#include <SDL.h>

#include <dlfcn.h>

#include <cstdio>

namespace velkor::engine {

namespace {

// ALSA reports every failed probe of a machine without a sound card on
// stderr, several lines per open, before SDL gives up. The device says why
// it stays silent in one line of its own, so libasound's handler is replaced
// by one that drops the reports. The library is looked up at run time, as
// SDL loads it, so the game gains no link dependency; the handle is kept
// open so the handler stays installed for the process.
void drop_alsa_report(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                      const char* /*fmt*/, ...) {}

}  // namespace

bool SdlAudioDevice::quiet_alsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  static const bool quieted = [] {
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) return false;
    auto* set_handler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
    return set_handler != nullptr && set_handler(&drop_alsa_report) == 0;
  }();
  return quieted;
}

SdlAudioDevice::~SdlAudioDevice() { close(); }

Error SdlAudioDevice::open(AudioRenderer& renderer) {
  close();
  quiet_alsa();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "audio: no audio subsystem: %s\n", SDL_GetError());
      return Error::unavailable;
    }
    _started_subsystem = true;
  }
  _renderer = &renderer;
  SDL_AudioSpec wanted{};
  wanted.freq = WANTED_RATE;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = CHANNELS;
  wanted.samples = BUFFER_FRAMES;
  wanted.callback = &SdlAudioDevice::callback;
  wanted.userdata = this;
  SDL_AudioSpec granted{};
  // Only the rate may differ from what we asked: SDL converts the rest.
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (_device == 0) {
    std::fprintf(stderr, "audio: no output device: %s\n", SDL_GetError());
    _renderer = nullptr;
    return Error::unavailable;
  }
  _sample_rate = granted.freq;
  SDL_PauseAudioDevice(_device, 0);
  return Error::ok;
}

void SdlAudioDevice::close() {
  if (_device != 0) {
    SDL_CloseAudioDevice(_device);
    _device = 0;
  }
  _renderer = nullptr;
  if (_started_subsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _started_subsystem = false;
  }
}

void SdlAudioDevice::lock() {
  if (_device != 0) SDL_LockAudioDevice(_device);
}

void SdlAudioDevice::unlock() {
  if (_device != 0) SDL_UnlockAudioDevice(_device);
}

void SdlAudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * CHANNELS);
  device->_renderer->render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace velkor::engine
