#pragma once

namespace velkor::engine {

// One stage of a bus's effect chain. process() runs on the mixing thread:
// it must not allocate, block or log. Parameters that the main thread may
// change while sound plays are atomics in the effect.
class AudioEffect {
 public:
  virtual ~AudioEffect() = default;
  // Works in place on `frames` interleaved stereo frames.
  virtual void process(float* stereo, int frames, int sample_rate) = 0;
  // Forgets any state carried between blocks.
  virtual void reset() {}
};

}  // namespace velkor::engine
