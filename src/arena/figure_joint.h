#pragma once

#include <array>
#include <cstddef>

#include "engine/vec2.h"

namespace velkor {

// The joints of a hero figure's skeleton, by index, in the 300 x 300 art
// square (x right, y down, the hero facing right).
enum class FigureJoint : size_t {
  Pelvis = 0,
  Chest = 1,
  Head = 2,
  ArmBack = 3,
  WristBack = 4,
  ArmFront = 5,
  WristFront = 6,
  ThighBack = 7,
  KneeBack = 8,
  SoleBack = 9,
  ThighFront = 10,
  KneeFront = 11,
  SoleFront = 12,
  Cloth = 13,
  Prop = 14,
  Twin = 15,
  ShoulderBack = 16,
  ShoulderFront = 17,
  WingBack = 18,
  WingFront = 19,
};

inline constexpr size_t FIGURE_JOINT_COUNT = 20;
// Joint positions and joint angles (radians) of one figure, by joint index.
using JointPoints = std::array<engine::Vec2, FIGURE_JOINT_COUNT>;
using JointAngles = std::array<double, FIGURE_JOINT_COUNT>;

constexpr size_t joint_index(FigureJoint joint) {
  return static_cast<size_t>(joint);
}

}  // namespace velkor
