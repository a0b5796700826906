// Once a duel is set up, the arena's frame should not touch the heap: the
// batch scheduled, the update, the drawing and the canvas's replay, at the
// busiest moment the view can show. The view's own records (event copies,
// skill-use and ultimate summaries, cinematic cues, floaters, hero copies,
// feed lines, ribbons, voices, per-unit records) are all written over kept
// room now. What still allocates is the engine's: a text the text cache
// meets for the first time (its glyph run and width entries), the canvas's
// lists growing on the frame a new picture first draws, and the copy of the
// slot list a signal makes when it is emitted (a spark burst finishing). So
// a frame without a new text may allocate that one copy and nothing else,
// and the mean of all frames is held at its present level (it fails the
// moment a change makes the frame allocate more); both go to zero as the
// engine's text cache, canvas and signals stop allocating.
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

// Allocations a busiest frame may still make, on average, all of them in the
// engine's text cache, canvas and signals (1.15 measured).
constexpr double MEAN_CEILING = 1.2;
// A frame without a new text: the signal's slot-list copy when a burst ends.
constexpr int WITHOUT_NEW_TEXT_CEILING = 1;

TEST(BusiestFrameAllocation, AFrameWithoutNewTextsAllocatesNothingOfTheViewsOwn) {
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
  EXPECT_LE(worst_without_new_text, WITHOUT_NEW_TEXT_CEILING) << "a frame without a new text allocates";
  EXPECT_LE(static_cast<double>(total) / frames, MEAN_CEILING)
      << "the busiest frame allocates more (worst frame: " << worst << ")";
}

}  // namespace
}  // namespace velkor
