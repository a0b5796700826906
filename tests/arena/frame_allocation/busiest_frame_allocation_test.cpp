// Once a duel is set up, the arena's frame should not touch the heap: the
// batch scheduled, the update, the drawing and the canvas's replay, at the
// busiest moment the view can show. The shapes, boxes, plates, rings, status
// rows, fitted labels, number texts, delayed copies, the schedule's event
// copies, the bursts' emitters, the pictures, the feed lines' and seal
// flashes' texts, the skill-use card's caption, the rings' points and a
// visibility change no longer allocate; a text seen for the first time, a
// skill-use record, a cinematic's cue, the canvas's growing lists and the
// event copies' longer texts still do, so the test holds the mean at its present level (it fails the
// moment a change makes the frame allocate more) and is to be tightened to
// zero as those go. This binary replaces the global operator new and delete
// (forwarding to malloc and free) to count the allocations made while those
// frames run, which is why it is a binary of its own.

#include <gtest/gtest.h>

#include <algorithm>

#include "arena/support/busiest_arena.h"
#include "counting_allocator.h"

namespace velkor {
namespace {

// Allocations a busiest frame may still make, on average (1.76 measured).
constexpr double MEAN_CEILING = 1.9;

TEST(BusiestFrameAllocation, TheViewsFrameAllocatesNoMoreThanItsRemainingTexts) {
  arena_test::BusiestArena arena;
  ASSERT_FALSE(arena.duel.finished) << "the duel is still running at its middle";
  // A few frames more, so that every buffer of the busiest moment has grown.
  for (int i = 0; i < 30; ++i) arena.frame();
  int worst = 0;
  int total = 0;
  int frames = 0;
  for (; frames < 120 && !arena.duel.finished; ++frames) {
    arena.stage();
    allocations = 0;
    counting = true;
    arena.view_frame();
    counting = false;
    const int made = allocations.exchange(0);
    worst = std::max(worst, made);
    total += made;
  }
  EXPECT_GE(arena.view->spells.cues.size(), 2u) << "both cinematics stay on stage";
  EXPECT_GT(arena.triangles(), 1000) << "the frame really drew";
  ASSERT_GT(frames, 60);
  EXPECT_LE(static_cast<double>(total) / frames, MEAN_CEILING)
      << "the busiest frame allocates more (worst frame: " << worst << ")";
}

}  // namespace
}  // namespace velkor
