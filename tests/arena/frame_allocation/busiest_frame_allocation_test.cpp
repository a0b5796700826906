// Once a duel is set up, the arena's frame should not touch the heap: the
// batch scheduled, the update, the drawing and the canvas's replay, at the
// busiest moment the view can show. The view's own records are written over
// kept room (expired notices and feed lines keep their map nodes, the banner
// is inline, the heroes' shown copies have a snapshot's room), the texts its
// floaters, banners and notices show are rendered when the duel is set up,
// at every size a floater's pop passes through, an ultimate's summary is
// drawn word by word from the words readied then, and the skill paintings
// both cards can show are recorded and laid out then too. So no frame
// allocates, not even one that shows a painting or a summary for the first
// time. The engine's step before it writes its events' names over the room
// of the batch drained before, and allocates nothing either.
// This binary replaces the global operator new and delete (forwarding to
// malloc and free) to count the allocations made while those frames run,
// which is why it is a binary of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "arena/support/busiest_arena.h"
#include "counting_allocator.h"
#include "engine/text_cache.h"

namespace velkor {
namespace {

TEST(BusiestFrameAllocation, NoFrameAllocates) {
  arena_test::BusiestArena arena;
  ASSERT_FALSE(arena.duel.finished) << "the duel is still running at its middle";
  // A few frames more, so that every buffer of the busiest moment has grown.
  for (int i = 0; i < 30; ++i) arena.frame();
  const engine::TextCache& texts = engine::TextCache::shared();
  const uint64_t misses_at_start = texts.misses();
  int worst = 0;
  int total = 0;
  int frames = 0;
  int allocating_frames = 0;
  int stepping = 0;  // the engine's steps and drains
  for (; frames < 120 && !arena.duel.finished; ++frames) {
    allocations = 0;
    counting = true;
    arena.stage();
    counting = false;
    stepping += allocations.exchange(0);
    allocations = 0;
    counting = true;
    arena.view_frame();
    counting = false;
    const int made = allocations.exchange(0);
    worst = std::max(worst, made);
    total += made;
    if (made > 0) ++allocating_frames;
  }
  EXPECT_GE(arena.view->spells.cues.size(), 2u) << "both cinematics stay on stage";
  EXPECT_GT(arena.triangles(), 1000) << "the frame really drew";
  ASSERT_GT(frames, 60);
  EXPECT_EQ(texts.misses() - misses_at_start, 0u) << "a text was not readied at set-up";
  EXPECT_EQ(allocating_frames, 0) << "a frame allocates (worst frame: " << worst << ")";
  EXPECT_EQ(total, 0) << "the busiest frames allocate";
  EXPECT_EQ(stepping, 0) << "the engine's step allocates";
}

// From the middle of the duel to its end the engine goes on making summons,
// fresh units each as deaths call new ones in. Their records were kept at
// set-up, so the steps that make them allocate nothing.
TEST(BusiestFrameAllocation, StepsThatSummonDoNotAllocate) {
  arena_test::BusiestArena arena;
  constexpr int MOST_FRAMES = 60 * 120;
  int summoning_steps = 0;
  int summoning_allocations = 0;
  int view_allocations = 0;
  for (int frame = 0; frame < MOST_FRAMES && !arena.duel.finished; ++frame) {
    const std::size_t units_before = arena.duel.units.size();
    allocations = 0;
    counting = true;
    arena.stage();
    counting = false;
    const int made = allocations.exchange(0);
    counting = true;
    arena.view_frame();
    counting = false;
    const int shown = allocations.exchange(0);
    if (arena.duel.units.size() == units_before) continue;
    ++summoning_steps;
    summoning_allocations += made;
    view_allocations += shown;
  }
  ASSERT_TRUE(arena.duel.finished) << "the duel ends";
  ASSERT_GT(summoning_steps, 3) << "summons appear after the middle of the duel";
  EXPECT_EQ(summoning_allocations, 0) << "a step that summons allocates";
  EXPECT_EQ(view_allocations, 0) << "a frame that shows a new summon allocates";
}

}  // namespace
}  // namespace velkor
