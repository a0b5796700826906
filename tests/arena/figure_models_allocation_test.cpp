// The figure's motion models run every frame for every figure and must not
// allocate: this file counts the allocations made while they do. It replaces
// the global operator new and delete of the arena's test binary (forwarding
// to malloc and free), so no other file of the binary may replace them too.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "arena/body_motion.h"
#include "arena/defense_motion.h"
#include "arena/duel_motion.h"
#include "arena/run_cycle.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

void* allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace velkor {
namespace {

using engine::Vec2;

TEST(FigureModelsAllocation, AFightingFigureFrameAllocatesNothing) {
  counting = true;
  auto probe = std::make_unique<int>(1);
  counting = false;
  ASSERT_EQ(allocations.exchange(0), 1);

  JointPoints rest{};
  rest[joint_index(FigureJoint::Pelvis)] = Vec2(150, 160);
  rest[joint_index(FigureJoint::SoleBack)] = Vec2(126, 292);
  rest[joint_index(FigureJoint::SoleFront)] = Vec2(184, 292);
  DefenseMotion reaction;
  DuelMotion route;
  RunCycle gait;
  BodyMotion body;
  reaction.configure("slyva");
  route.configure("slyva", true, true);
  gait.configure("slyva");
  body.configure("slyva", rest);
  JointPoints pose = rest;
  JointAngles angles{};

  counting = true;
  double clock = 0.0;
  for (int frame = 0; frame < 600; ++frame, clock += 1.0 / 60.0) {
    if (frame % 50 == 0) {
      route.set_target(Vec2(300, -10), frame % 100 == 0);
      route.begin(0.68, 0.1, frame % 150 == 0);
      reaction.raise_guard(0.185);
    }
    if (frame % 70 == 10) reaction.slip(0.16);
    if (frame % 45 == 20) reaction.contact(frame % 90 == 20, frame % 3 == 0, true, false);
    reaction.advance(1.0 / 60.0);
    route.sample(std::fmod(clock, 0.8333));
    gait.sample(clock, 1.72, route.drive);
    BodyMotion::Actor actor;
    actor.action_time = std::fmod(clock, 0.8333);
    actor.wind = route.release;
    actor.recovery = route.recover();
    actor.clip_running = route.active;
    actor.rest = &rest;
    actor.melee = route.melee;
    actor.guard = reaction.guard;
    actor.recoil = reaction.recoil;
    actor.compress = reaction.compress;
    actor.side = reaction.side;
    actor.chin = reaction.chin;
    body.sample(actor, gait.breath, gait.sway, reaction.hurt * 0.84, reaction.evade, reaction.settle);
    pose[joint_index(FigureJoint::Pelvis)] = rest[joint_index(FigureJoint::Pelvis)] + body.pelvis;
    body.legs(rest, pose, angles);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace velkor
