// Once a duel is set up, the arena's frame should not touch the heap: the
// batch scheduled, the update, the drawing and the canvas's replay, at the
// busiest moment the view can show. The view's own records (event copies,
// skill-use and ultimate summaries, cinematic cues, floaters, hero copies,
// feed lines, ribbons, voices) are all written over kept room now, so a
// frame in which no text is seen for the first time allocates nothing at
// all. A text the text cache meets for the first time still allocates its
// glyph run and width entries inside the engine's text cache, so the mean of
// all frames is held at its present level (it fails the moment a change
// makes the frame allocate more) until that cache stops allocating too.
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

// Allocations a busiest frame may still make, on average, all of them the
// first-seen texts' entries in the text cache (1.2 measured).
constexpr double MEAN_CEILING = 1.25;

TEST(BusiestFrameAllocation, AFrameWithoutNewTextsAllocatesNothing) {
  arena_test::BusiestArena arena;
  ASSERT_FALSE(arena.duel.finished) << "the duel is still running at its middle";
  // A few frames more, so that every buffer of the busiest moment has grown.
  for (int i = 0; i < 30; ++i) arena.frame();
  const engine::TextCache& texts = engine::TextCache::shared();
  int worst = 0;
  int worst_without_new_text = 0;
  int total = 0;
  int frames = 0;
  int frames_without_new_text = 0;
  for (; frames < 120 && !arena.duel.finished; ++frames) {
    arena.stage();
    const uint64_t misses_before = texts.misses();
    allocations = 0;
    counting = true;
    arena.view_frame();
    counting = false;
    const int made = allocations.exchange(0);
    worst = std::max(worst, made);
    total += made;
    if (texts.misses() == misses_before) {
      ++frames_without_new_text;
      worst_without_new_text = std::max(worst_without_new_text, made);
    }
  }
  EXPECT_GE(arena.view->spells.cues.size(), 2u) << "both cinematics stay on stage";
  EXPECT_GT(arena.triangles(), 1000) << "the frame really drew";
  ASSERT_GT(frames, 60);
  ASSERT_GT(frames_without_new_text, frames / 2) << "most frames show only texts seen before";
  EXPECT_EQ(worst_without_new_text, 0) << "a frame without a new text allocates";
  EXPECT_LE(static_cast<double>(total) / frames, MEAN_CEILING)
      << "the busiest frame allocates more (worst frame: " << worst << ")";
}

}  // namespace
}  // namespace velkor
