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
#include <vector>

#include "arena/body_motion.h"
#include "arena/defense_motion.h"
#include "arena/duel_motion.h"
#include "arena/figure_layers.h"
#include "arena/figure_performers.h"
#include "arena/hero_rig.h"
#include "arena/run_cycle.h"
#include "rig_fixtures.h"
#include "counting_allocator.h"

namespace velkor {
namespace {

using engine::Vec2;

TEST(FigureModelsAllocation, AFightingFigureFrameAllocatesNothing) {
  // One deliberate allocation shows that the counter works; otherwise the zero expected at the end
  // would prove nothing. The exchange also resets the count for the real run.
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
  // Configuring is done before counting starts, since only the work of a frame has to be free of
  // allocations.
  reaction.configure("slyva");
  route.configure("slyva", true, true);
  gait.configure("slyva");
  body.configure("slyva", rest);
  JointPoints pose = rest;
  JointAngles angles{};

  counting = true;
  double clock = 0.0;
  for (int frame = 0; frame < 600; ++frame, clock += 1.0 / 60.0) {
    // The remainders let the two flags take every combination: both at frame 0, neither at 50,
    // only the target's at 100 and only the strike's at 150.
    if (frame % 50 == 0) {
      route.set_target(Vec2(300, -10), frame % 100 == 0);
      route.begin(0.68, 0.1, frame % 150 == 0);
      reaction.raise_guard(0.185);
    }
    if (frame % 70 == 10) reaction.slip(0.16);
    if (frame % 45 == 20) reaction.contact(frame % 90 == 20, frame % 3 == 0, true, false);
    // The order within a frame matters: the gait reads route.drive, so the route is sampled first,
    // and the actor then gathers the results of both models for the body.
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
    // body.pelvis is an offset from the rest position. It has to be in the pose before legs() is
    // called with it.
    pose[joint_index(FigureJoint::Pelvis)] = rest[joint_index(FigureJoint::Pelvis)] + body.pelvis;
    body.legs(rest, pose, angles);
  }
  // Counting stops before the check because the test library may itself allocate.
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

// Whole figures through strikes, guards, hits, stuns, a fall, a revival and
// a salute, one plain and one layered with pieces, strokes and transitions.
TEST(FigureModelsAllocation, HeroFigureFramesAllocateNothing) {
  FigureLayers::clear_cuts();
  FigurePerformer::Parts parts;
  // Nine boxes 15 wide at steps of 25, from x 40 to 255, so no two overlap and each can be cut
  // out.
  for (int i = 0; i < 9; ++i) parts.emplace_back(std::string("piece").append(std::to_string(i)),
                                                 rig_test::box(40 + 25 * i, 60, 55 + 25 * i, 120));
  auto performer = std::make_unique<rig_test::ScriptedPerformer>(parts, [](FigureLayers& f) {
    f.drape("piece0", Vec2(47, 90), Vec2(47, 90));
    f.behind_torso();
    for (int i = 1; i < 9; ++i) {
      // The name is put together on the stack, so the script adds no allocation of its own. One
      // digit is enough for pieces 1 to 8.
      const char name[] = {'p', 'i', 'e', 'c', 'e', static_cast<char>('0' + i), 0};
      f.put(name, Vec2(47 + 25 * i, 90), f.body(Vec2(47 + 25 * i, 90)), f.pre * 0.3 - f.post * 0.2);
    }
    const Vec2 stroke[] = {f.tip, f.tip + Vec2(20, -10), f.tip + Vec2(30, 5)};
    f.line(stroke, engine::Color(1, 0.8f, 0.3f, 0.9f), 2.0);
    f.dot(f.tip, 3.0 + f.pre, engine::Color(1, 1, 1, 0.7f));
    f.tip = f.tip + Vec2(4, 0);
  });
  auto layered = rig_test::bound_rig("ignis", std::move(performer));
  auto plain = rig_test::bound_rig("kage");
  // No tick has run yet, so whatever the layers and models need must already be reserved by
  // binding; the first strike falls within the count.
  counting = true;
  double clock = 0.0;
  for (int frame = 0; frame < 900; ++frame, clock += 1.0 / 60.0) {
    for (HeroRig* rig : {layered.get(), plain.get()}) {
      if (frame % 40 == 0) rig->strike(frame % 80 == 0, frame % 200 == 0, frame % 120 == 40, -1, 0.02);
      if (frame % 40 == 25) rig->prepare_guard(0.185);
      if (frame % 70 == 10) rig->evade_hit();
      if (frame % 45 == 20) rig->receive_hit(frame % 90 == 20, frame % 3 == 0, true, false);
      // The strikes and hits go on while the figure is down, for example the strike at frame 520,
      // so calls on a fallen figure are covered too.
      if (frame == 500) rig->fall();
      if (frame == 600) rig->revive();
      if (frame == 700) rig->celebrate();
      // Stunned for frames 131 to 149 of every 150.
      const bool stunned = frame % 150 > 130;
      // Every 53rd frame has a step of 0 although the clock moves on, which covers a frame that
      // advances nothing.
      const double dt = frame % 53 == 0 ? 0.0 : 1.0 / 60.0;
      rig->tick(dt, clock, 1, 0, stunned, 1.0 / 60.0);
      static_cast<void>(rig->socket());
    }
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  // The nine-piece cut is stored under ignis and would be handed to the next ignis rig in this
  // binary.
  FigureLayers::clear_cuts();
}

// Runs real performers instead of a scripted one. Their buffers may grow during the first shot, so
// counting starts only after 90 warm-up frames, 1.5 seconds. The clock runs on from there, so the
// figures see no jump in time.
TEST(FigureModelsAllocation, PerformerFramesAllocateNothingOnceWarm) {
  FigureLayers::clear_cuts();
  std::vector<std::unique_ptr<HeroRig>> rigs;
  for (const char* hero : {"vesna", "ragnar", "iskra", "selene", "lyra", "solan", "bombur", "pest", "ignis", "morwen",
                           "vlad", "kage", "slyva"}) {
    rigs.push_back(rig_test::bound_rig(hero, FigurePerformers::make(hero)));
  }
  double clock = 0.0;
  // The first shot grows the command buffers to a whole shot's size.
  for (auto& rig : rigs) rig->strike(true, true);
  for (int frame = 0; frame < 90; ++frame, clock += 1.0 / 60.0) {
    for (auto& rig : rigs) rig->tick(1.0 / 60.0, clock, 1, 0, false);
  }
  counting = true;
  for (int frame = 0; frame < 600; ++frame, clock += 1.0 / 60.0) {
    for (auto& rig : rigs) {
      if (frame % 50 == 0) rig->strike(frame % 100 == 0, frame % 150 == 0);
      if (frame % 50 == 35) rig->prepare_guard(0.185);
      if (frame % 70 == 10) rig->receive_hit(false, frame % 3 == 0, true, false);
      rig->tick(1.0 / 60.0, clock, 1, 0, false, 1.0 / 60.0);
      static_cast<void>(rig->socket());
    }
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  FigureLayers::clear_cuts();
}

}  // namespace
}  // namespace velkor
