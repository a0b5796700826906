#pragma once

#include <string_view>

#include "engine/vec2.h"

namespace velkor {

// One solved arm of a blade hero for one instant: the chain's name, its
// joints and the tip of what the hand holds (art units), the weapon's turn
// from its rest direction (radians) and the strike's push and gathering
// envelopes (0..1) it was solved with.
struct ChainPose {
  std::string_view chain;
  engine::Vec2 shoulder, elbow, wrist, tip;
  double angle = 0.0;
  double strike = 0.0;
  double coil = 0.0;
};

}  // namespace velkor
