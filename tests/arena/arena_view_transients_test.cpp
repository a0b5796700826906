/*
 * Checks the short-lived things the view puts over a battle: floaters, motes, lightning, banners,
 * beams, feed lines and particle bursts. The tests add them through the view's own methods, let
 * time pass with _update, and read the records back from _floaters, _effects, _banners and _feed.
 * Several rules depend on what is already there, such as merging, eviction, record limits and
 * locks, so the order of the adds is part of each test. One test drives BurstPool alone inside a
 * HeadlessApp and compares it with a newly made emitter.
 */
#include <gtest/gtest.h>

#include "arena/arena_harness.h"
#include "arena/burst_pool.h"
#include "engine/headless_app.h"
#include "engine/particles.h"
#include "kit/ui_kit.h"

namespace velkor {
namespace {

using arena_test::ArenaHarness;
using arena_test::RecordingArena;
using engine::Color;
using engine::Vec2;

const Color WHITE = Color::white();

TEST(ArenaViewTransients, HealsOfOneGroupMergeWithinTheWindow) {
  ArenaHarness h("ignis", "morwen", 41, {}, false);
  ArenaView& view = *h.view;
  view._add_floater(Vec2(300, 600), "+12", WHITE, 24, false, 0.86, "heal:1", 12, "+%d");
  view._update(0.3);
  view._add_floater(Vec2(300, 600), "+8", WHITE, 24, false, 0.86, "heal:1", 8, "+%d");
  // The second heal arrives 0.3 s after the first with the same group, so the amounts add up to
  // 20, the format writes the text anew, and the life grows from 0.86 to 0.96.
  ASSERT_EQ(view._floaters.size(), 1u);
  EXPECT_EQ(view._floaters[0].text, "+20");
  EXPECT_NEAR(view._floaters[0].life, 0.96, 1e-12);
  // The window counts from the first heal, not from the merge: only 0.2 s have passed since the
  // merge, less than the 0.3 s that still merged before.
  view._update(0.2);  // 0.5 s after the first: a new floater
  view._add_floater(Vec2(300, 600), "+5", WHITE, 24, false, 0.86, "heal:1", 5, "+%d");
  EXPECT_EQ(view._floaters.size(), 2u);
  // A critical floater never merges, nor one without a group.
  view._add_floater(Vec2(1500, 600), "+5", WHITE, 24, true, 0.86, "heal:2", 5, "+%d");
  view._add_floater(Vec2(1500, 600), "+5", WHITE, 24, true, 0.86, "heal:2", 5, "+%d");
  view._add_floater(Vec2(1500, 650), "7", WHITE, 24, false);
  // Two from the left, two criticals that share a group and stayed apart, and one without a group.
  // The right half holds exactly three, so nothing has been evicted.
  EXPECT_EQ(view._floaters.size(), 5u);
}

// Each half shows at most three floaters. A new one pushes out the oldest of the lowest priority,
// or is dropped itself when all three outrank it.
TEST(ArenaViewTransients, AFourthFloaterOnAHalfEvictsByPriority) {
  ArenaHarness h("ignis", "morwen", 42, {}, false);
  ArenaView& view = *h.view;
  auto left_texts = [&] {
    std::vector<std::string> texts;
    for (const Floater& f : view._floaters) {
      if (f.left) texts.emplace_back(f.text);
    }
    return texts;
  };
  // Starts each case from the same full left half: one critical and two plain floaters, with "a"
  // the older of the plain ones.
  auto fill = [&] {
    view._floaters.clear();
    view._add_floater(Vec2(300, 600), "КРИТ", WHITE, 24, true);  // priority 1
    view._add_floater(Vec2(300, 600), "a", WHITE, 24, false);
    view._add_floater(Vec2(300, 600), "b", WHITE, 24, false);
    view._add_floater(Vec2(1500, 600), "right", WHITE, 24, false);  // the other half does not count
  };
  fill();
  view._add_floater(Vec2(300, 600), "c", WHITE, 24, false);
  // The critical is the oldest of the three but outranks the plain ones, so "a" goes. A newcomer
  // of equal priority is still let in.
  EXPECT_EQ(left_texts(), (std::vector<std::string>{"КРИТ", "b", "c"}));
  fill();
  view._add_floater(Vec2(300, 600), "УКЛОН!", WHITE, 24, false);
  EXPECT_EQ(left_texts(), (std::vector<std::string>{"КРИТ", "b", "УКЛОН!"}));

  view._floaters.clear();
  // These words rank above a critical although they are not added as one, so neither the plain "x"
  // nor the critical "y" gets a place.
  for (const char* word : {"ЗАМОРОЗКА", "ОГЛУШЕНИЕ", "ВОЗРОЖДЕНИЕ"})
    view._add_floater(Vec2(300, 600), word, WHITE, 24, false);
  view._add_floater(Vec2(300, 600), "x", WHITE, 24, false);
  view._add_floater(Vec2(300, 600), "y", WHITE, 24, true);
  EXPECT_EQ(left_texts(), (std::vector<std::string>{"ЗАМОРОЗКА", "ОГЛУШЕНИЕ", "ВОЗРОЖДЕНИЕ"}));
}

TEST(ArenaViewTransients, FloatersStartAboveTheHerosPlateAndStepIntoFreePlaces) {
  ArenaHarness h("kage", "ignis", 43, {"kage"});
  RecordingArena& view = *h.view;
  const int kage = h.hero(0).uid;
  view.placed[kage] = Vec2(500, 600);
  view._add_floater(Vec2(500, 600), "-10", WHITE, 20, false);
  ASSERT_EQ(view._floaters.size(), 1u);
  // Taken as a copy, because later adds change the container and a reference into it might not
  // survive them.
  const Floater first = view._floaters[0];
  // Above the plate: feet 600 − figure 261 − 18 − plate 56, less ceil(20 × 0.36) + 13.
  EXPECT_DOUBLE_EQ(first.pos.y, 600.0 - 261.0 - 18.0 - 56.0 - 8.0 - 13.0);
  EXPECT_DOUBLE_EQ(first.pos.x, 462.0);  // 38 px outwards, on the left half
  EXPECT_DOUBLE_EQ(first.vx, -12.0);
  EXPECT_EQ(first.size, 20);
  // The right half has no figure: the plain start height.
  view._add_floater(Vec2(1500, 600), "-3", WHITE, 12, false);
  // min(384.48, 402.6) − 48 = 336.48: a height taken from the view, not from the fighter's feet.
  EXPECT_DOUBLE_EQ(view._floaters[1].pos.y, std::min(0.356 * 1080, 0.645 * 1080 - 294) - 48);
  EXPECT_EQ(view._floaters[1].size, 19);  // never below 19 px
  // The next one on the left takes the first free place: outwards first.
  view._add_floater(Vec2(500, 600), "-11", WHITE, 20, false);
  const Floater& second = view._floaters[2];
  EXPECT_DOUBLE_EQ(second.pos.y, first.pos.y);
  // The step is the new floater's own half width plus 83 px, so a wider text moves further out
  // while the height stays the same.
  EXPECT_DOUBLE_EQ(second.pos.x, first.pos.x - (second.half + 83.0));
}

TEST(ArenaViewTransients, MotesFollowTheDetailAndStopAt94Records) {
  ArenaHarness h("ignis", "morwen", 44, {}, false);
  ArenaView& view = *h.view;
  view._mobile_fx = false;
  view._sparkle(Vec2(100, 100), WHITE, 20);
  EXPECT_EQ(view._effects.size(), 9u);
  // Filled up with default records: the limit counts records of every kind, not just motes.
  view._effects.resize(90);
  view._sparkle(Vec2(100, 100), WHITE, 20);
  // Nine motes would be due, but only four fit under 94; the next call finds no room and adds
  // none.
  EXPECT_EQ(view._effects.size(), 94u);
  view._sparkle(Vec2(100, 100), WHITE, 20);
  EXPECT_EQ(view._effects.size(), 94u);
  view._effects.clear();
  view._low = true;
  view._sparkle(Vec2(100, 100), WHITE, 20);
  EXPECT_EQ(view._effects.size(), 2u);
  view._mobile_fx = true;
  view._sparkle(Vec2(100, 100), WHITE, 20);
  EXPECT_EQ(view._effects.size(), 2u);  // none on a touch device at low detail
  view._low = false;
  view._sparkle(Vec2(100, 100), WHITE, 3);
  // At full detail on a touch device a request for three gives all three, on top of the two left
  // from the low desktop call.
  EXPECT_EQ(view._effects.size(), 5u);
  for (const ArenaEffect& mote : view._effects) {
    EXPECT_EQ(mote.kind, ArenaEffect::Kind::mote);
    EXPECT_GE(mote.life, 0.35);
    EXPECT_LE(mote.life, 0.8);
    EXPECT_LE(mote.vel.y, 1e-9);  // upwards
  }
}

TEST(ArenaViewTransients, MotesComeFromTheViewsOwnSeededGenerator) {
  ArenaHarness h("ignis", "morwen", 45, {}, false);
  h.view->_sparkle(Vec2(0, 0), WHITE, 1);
  // A second generator with the same seed repeats the view's draws. The order of draws is what is
  // tested: an added or moved draw in _sparkle would shift the numbers that follow. With the
  // target at the origin, the mote's position is the bare offset.
  SeededRng rng(ArenaView::MOTE_SEED);
  for (int i = 0; i < 2; ++i) rng.randf();  // angle, speed
  const double dx = rng.randf_range(-14.0, 14.0);
  const double dy = rng.randf_range(-60.0, -8.0);
  EXPECT_DOUBLE_EQ(h.view->_effects[0].pos.x, dx);
  EXPECT_DOUBLE_EQ(h.view->_effects[0].pos.y, dy);
}

TEST(ArenaViewTransients, LightningOntoOnePointStrikesOnce) {
  ArenaHarness h("ignis", "morwen", 46, {}, false);
  ArenaView& view = *h.view;
  view._spawn_lightning(Vec2(100, 0), Vec2(500, 600), WHITE, 0.3);
  // Only the end points are compared: this strike starts 100 px away from the first, yet it counts
  // as the same one.
  view._spawn_lightning(Vec2(200, 0), Vec2(505, 604), WHITE, 0.3);  // 6.4 px off
  EXPECT_EQ(view._effects.size(), 1u);
  view._spawn_lightning(Vec2(200, 0), Vec2(510, 600), WHITE, 0.3);  // 10 px off
  EXPECT_EQ(view._effects.size(), 2u);
  view._update(0.09);
  view._spawn_lightning(Vec2(100, 0), Vec2(500, 600), WHITE, 0.3);  // older than 0.08 s
  EXPECT_EQ(view._effects.size(), 3u);
  // Off screen nothing strikes.
  view.hide();
  // The target is far from the earlier strikes, so being hidden is the only thing that holds this
  // one back.
  view._spawn_lightning(Vec2(0, 0), Vec2(900, 600), WHITE, 0.3);
  EXPECT_EQ(view._effects.size(), 3u);
}

TEST(ArenaViewTransients, BannersReplaceEachOtherAndBeamsShake) {
  ArenaHarness h("ignis", "morwen", 47, {}, false);
  ArenaView& view = *h.view;
  view._add_banner("Первый", WHITE, 2.0);
  view._add_banner("Второй", WHITE, 2.0);
  ASSERT_EQ(view._banners.size(), 1u);
  EXPECT_EQ(view._banners[0].text, "Второй");
  view._shake = 0.5;
  view._spawn_beam(Vec2(0, 0), Vec2(10, 10), WHITE, 0.4);
  // A beam raises the shake to at least 1.5 and does not add to it, so a stronger shake of 3.0 is
  // kept below.
  EXPECT_EQ(view._shake, 1.5);
  view._shake = 3.0;
  view._spawn_beam(Vec2(0, 0), Vec2(10, 10), WHITE, 0.4);
  EXPECT_EQ(view._shake, 3.0);
  view._slash(Vec2(1, 1), WHITE, -3);
  // Only the sign of the direction is kept: −3 becomes −1.
  EXPECT_EQ(view._effects.back().dir, -1);
  EXPECT_DOUBLE_EQ(view._effects.back().life, 0.24);
  view._add_feed(1, "Лечение", WHITE);
  view._add_feed(1, "Щит", WHITE);
  EXPECT_EQ(view._feed.at(1).text, "Щит");
}

TEST(ArenaViewTransients, BurstsAreThrottled) {
  ArenaHarness h("ignis", "morwen", 48, {}, false);
  ArenaView& view = *h.view;
  view._mobile_fx = false;
  view._make_bursts();  // as set_engine does
  const int children = view.child_count();
  view._burst_at(Vec2(100, 100), WHITE, 18, 1.0);
  // Refused: the first burst set a lock of 0.13 s, and no time has passed since.
  view._burst_at(Vec2(100, 100), WHITE, 18, 1.0);
  EXPECT_EQ(view._bursts.live(), 1);
  EXPECT_DOUBLE_EQ(view._proc_lock, 0.13);
  view._update(0.14);  // the lock falls in real time
  view._burst_at(Vec2(100, 100), WHITE, 18, 1.0);
  EXPECT_EQ(view._bursts.live(), 2);
  view._update(0.14);
  // The lock has run out again by now, so it is the low detail alone that refuses the next burst.
  view._low = true;
  view._burst_at(Vec2(100, 100), WHITE, 18, 1.0);
  EXPECT_EQ(view._bursts.live(), 2);
  EXPECT_EQ(view.child_count(), children) << "the bursts reuse the emitters made at set-up";
}

// A reused emitter shows the very particles a new emitter added in the same
// frame shows, frame by frame, and is free again once its sparks are gone.
TEST(ArenaViewTransients, AReusedBurstMovesAsANewOne) {
  engine::HeadlessApp app;
  auto* owner = app.root().add_child(std::make_unique<engine::Control>());
  BurstPool pool;
  pool.fill(*owner, 0.75);
  pool.burst(*owner, Vec2(40, 60), UiKit::RED, 18, 0.75, 1.2);  // spends one emitter first
  // Sixty frames are one second, longer than the 0.75 s the sparks live, so the emitter is used up
  // and free before the comparison starts.
  for (int i = 0; i < 60; ++i) {
    pool.start_taken();
    app.step(1.0 / 60.0);
  }
  ASSERT_EQ(pool.live(), 0) << "a finished burst frees its emitter";
  pool.burst(*owner, Vec2(100, 90), UiKit::GOLD, 9, 0.75, 1.1);
  auto fresh = UiKit::burst(UiKit::GOLD, 9, 0.75, 1.1);
  fresh->set_position(Vec2(100, 90));
  // The owner takes the emitter over; the plain pointer is kept to read it and to tell it apart
  // from the pooled ones.
  engine::Particles* added = owner->add_child(std::move(fresh));
  // Finds the pooled emitter at work: the owner's children also include idle ones, which are told
  // apart by not processing, and the new emitter, which is left out by address.
  const auto reused = [&]() -> const engine::Particles* {
    for (int i = 0; i < owner->child_count(); ++i) {
      const auto* emitter = dynamic_cast<const engine::Particles*>(owner->child(i));
      if (emitter && emitter != added && emitter->is_processing()) return emitter;
    }
    return nullptr;
  };
  for (int frame = 0; frame < 40; ++frame) {  // the sparks live 45 frames
    // Emitters taken from the pool must be started before the step; otherwise the reused burst
    // would not keep pace with the new one.
    pool.start_taken();
    app.step(1.0 / 60.0);
    const engine::Particles* same = reused();
    ASSERT_NE(same, nullptr);
    ASSERT_EQ(same->particle_count(), added->particle_count());
    ASSERT_EQ(same->alive_count(), added->alive_count()) << "frame " << frame;
    EXPECT_EQ(same->position(), added->position());
    for (int i = 0; i < added->particle_count(); ++i)
      ASSERT_EQ(same->particle(i).position, added->particle(i).position) << "frame " << frame << ", spark " << i;
  }
  EXPECT_EQ(pool.live(), 1);
  // 40 + 10 frames pass the 45 the sparks live, so both emitters run dry, and stepping the app is
  // enough to free the pooled one.
  for (int frame = 0; frame < 10; ++frame) app.step(1.0 / 60.0);
  EXPECT_EQ(pool.live(), 0);
  EXPECT_EQ(added->alive_count(), 0);
}

TEST(ArenaViewTransients, TheOpeningRingsTheMeleeHeroesFeet) {
  ArenaHarness h("kage", "ignis", 49);
  ArenaView& view = *h.view;
  view.play_opening();
  // ignis fights at range and gets no ring. The ring is centred 4 px above the feet.
  ASSERT_EQ(view._effects.size(), 1u);  // kage only
  EXPECT_EQ(view._effects[0].kind, ArenaEffect::Kind::ring);
  EXPECT_EQ(view._effects[0].pos, view._unit_pos(h.hero(0).uid) + Vec2(0, -4));
  EXPECT_DOUBLE_EQ(view._effects[0].radius, 24.0);
  EXPECT_DOUBLE_EQ(view._effects[0].life, 0.45);
}

}  // namespace
}  // namespace velkor
