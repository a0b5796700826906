/*
 * A mono reverb, one sample per call: four damped combs in parallel build the tail, then two
 * all-passes in series thicken it.
 */
#include "room_reverb.h"

#include <algorithm>

namespace velkor {

// Clamping the size keeps the feedback between 0.7 and 0.96, below 1, so the tail dies away; size
// 0.75 gives 0.895. Spread lengthens every line and must stay above -441.
RoomReverb::RoomReverb(double size, double damping, int spread)
    : _feedback(0.7 + 0.26 * std::clamp(size, 0.0, 1.0)), _damping(std::clamp(damping, 0.0, 0.95)) {
  constexpr std::array<int, 4> COMB_FRAMES = {1116, 1188, 1277, 1356};
  constexpr std::array<int, 2> PASS_FRAMES = {556, 441};
  for (size_t i = 0; i < _combs.size(); ++i) _combs[i].line.assign(static_cast<size_t>(COMB_FRAMES[i] + spread), 0.0);
  for (size_t i = 0; i < _passes.size(); ++i) _passes[i].line.assign(static_cast<size_t>(PASS_FRAMES[i] + spread), 0.0);
}

double RoomReverb::process(double in) {
  double out = 0.0;
  for (Comb& comb : _combs) {
    // Read before overwriting: the slot holds what was written one full line ago.
    const double delayed = comb.line[comb.at];
    comb.store = delayed * (1.0 - _damping) + comb.store * _damping;
    comb.line[comb.at] = in * 0.25 + comb.store * _feedback;
    if (++comb.at == comb.line.size()) comb.at = 0;
    out += delayed;
  }
  for (AllPass& pass : _passes) {
    const double delayed = pass.line[pass.at];
    pass.line[pass.at] = out + delayed * 0.5;
    if (++pass.at == pass.line.size()) pass.at = 0;
    out = delayed - out;
  }
  return out;
}

}  // namespace velkor
