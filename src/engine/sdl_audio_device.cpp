#include "engine/sdl_audio_device.h"

#include <SDL.h>

#include <cstdio>

namespace velkor::engine {

SdlAudioDevice::~SdlAudioDevice() { close(); }

Error SdlAudioDevice::open(AudioRenderer& renderer) {
  close();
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
