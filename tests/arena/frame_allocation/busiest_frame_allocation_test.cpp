// Once a duel is set up, the arena's frame should not touch the heap: the
// batch scheduled, the update, the drawing and the canvas's replay, at the
// busiest moment the view can show. The view's own records are written over
// kept room (expired notices and feed lines keep their map nodes), and the
// texts its floaters, banners and notices show are rendered when the duel is
// set up, at every size a floater's pop passes through. What still allocates
// comes on the few frames that show something for the first time: a skill
// painting of a cast's card drawn for the first time (its canvas list, the
// triangulator's and the replay's buffers growing with it) and a piece of an
// ultimate's summary text not met before. So all other frames allocate
// nothing, and the mean of all frames is held at its present level (it fails
// the moment a change makes the frame allocate more).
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

// Allocations a busiest frame may still make, on average: a skill painting's
// first drawing and a new piece of a summary text (0.73 measured).
constexpr double MEAN_CEILING = 0.75;
// Frames of the 120 that allocate at all: the one that first draws a cast's
// skill painting and the one that shows a summary piece not met before.
constexpr int ALLOCATING_FRAMES_CEILING = 2;
// Texts first met while the frames run: only those summary pieces; the
// floaters', banners' and notices' fixed texts were readied at set-up.
constexpr uint64_t NEW_TEXTS_CEILING = 3;

TEST(BusiestFrameAllocation, OnlyFramesShowingSomethingNewAllocate) {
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
  for (; frames < 120 && !arena.duel.finished; ++frames) {
    arena.stage();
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
  EXPECT_LE(texts.misses() - misses_at_start, NEW_TEXTS_CEILING) << "a text was not readied at set-up";
  EXPECT_LE(allocating_frames, ALLOCATING_FRAMES_CEILING) << "a frame showing nothing new allocates";
  EXPECT_LE(static_cast<double>(total) / frames, MEAN_CEILING)
      << "the busiest frame allocates more (worst frame: " << worst << ")";
}

}  // namespace
}  // namespace velkor
