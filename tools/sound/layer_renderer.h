#pragma once

#include <cstdint>
#include <vector>

#include "tone_layer.h"

namespace velkor {

// Adds one `ToneLayer` into a mono buffer at the generator's rate. With
// `wrap` the buffer is a loop: what runs past its end continues at its start,
// so music and ambience join without a seam.
class LayerRenderer {
 public:
  struct Placement {
    int64_t offset = 0;     // first frame of the layer's time zero
    double pitch = 1.0;     // multiplies every frequency of the layer
    double gain = 1.0;
    uint64_t seed = 1;      // noise, crackle and jitter draws
    bool wrap = false;
  };

  // The seconds from the layer's time zero to the end of its last repeat.
  static double duration(const ToneLayer& layer);
  static void add(const ToneLayer& layer, const Placement& where, std::vector<float>& out);

 private:
  static void add_one(const ToneLayer& layer, const Placement& where, int repeat, std::vector<float>& out);
};

}  // namespace velkor
