#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace velkor {

// A small room: four damped feedback combs in parallel, then two all-pass
// diffusers. `spread` offsets the delay lines so that two rooms side by side
// give a wide stereo tail.
class RoomReverb {
 public:
  RoomReverb(double size, double damping, int spread = 0);
  double process(double in);

 private:
  struct Comb {
    std::vector<double> line;
    size_t at = 0;
    double store = 0.0;
  };
  struct AllPass {
    std::vector<double> line;
    size_t at = 0;
  };

  std::array<Comb, 4> _combs;
  std::array<AllPass, 2> _passes;
  double _feedback;
  double _damping;
};

}  // namespace velkor
