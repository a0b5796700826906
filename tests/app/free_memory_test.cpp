// Between runs the small blocks the heap keeps cached for the thread are
// swapped for new ones, made where there is free room, and the old ones go
// back to the heap, where the trim can hand their pages to the system.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/free_memory.h"

namespace velkor {
namespace {

#if defined(__GLIBC__)
constexpr std::size_t SMALL = 440;

// The blocks the next allocations of SMALL get, handed back after.
std::set<void*> next_blocks() {
  std::vector<void*> next(FreeMemory::CACHED_PER_SIZE);
  for (void*& block : next) block = std::malloc(SMALL);
  const std::set<void*> seen(next.begin(), next.end());
  for (auto block = next.rbegin(); block != next.rend(); ++block) std::free(*block);
  return seen;
}

// What the thread's cache hands out for SMALL before and after the return.
struct CachedBlocks {
  std::set<void*> scattered;  // the blocks freed far apart, as a run leaves them
  std::set<void*> before;     // what the next allocations got before the return
  std::set<void*> after;      // and after it
};

// Blocks of one cached size kept apart by large ones, as a run leaves them;
// a few freed far apart are what the thread's cache holds. On a thread of
// its own, whose heap and cache start empty whatever ran before.
CachedBlocks scatter_and_return() {
  constexpr std::size_t SPACER = 64 * 1024;
  constexpr std::size_t PAIRS = 64;
  constexpr std::size_t APART = PAIRS / FreeMemory::CACHED_PER_SIZE;
  std::vector<void*> small(PAIRS);
  std::vector<void*> spacers(PAIRS);
  for (std::size_t i = 0; i < PAIRS; ++i) {
    small[i] = std::malloc(SMALL);
    spacers[i] = std::malloc(SPACER);
  }
  CachedBlocks blocks;
  for (std::size_t k = 0; k < FreeMemory::CACHED_PER_SIZE; ++k) {
    blocks.scattered.insert(small[k * APART]);
    std::free(small[k * APART]);
    small[k * APART] = nullptr;
  }
  blocks.before = next_blocks();
  FreeMemory::return_to_system();
  blocks.after = next_blocks();

  for (void* block : small) std::free(block);
  for (void* block : spacers) std::free(block);
  return blocks;
}

TEST(FreeMemoryTest, TheScatteredCachedBlocksAreNoLongerTheOnesKept) {
  CachedBlocks blocks;
  std::thread([&blocks] { blocks = scatter_and_return(); }).join();
  ASSERT_EQ(blocks.before, blocks.scattered) << "the cache held the scattered blocks";
  EXPECT_EQ(blocks.after.size(), FreeMemory::CACHED_PER_SIZE);
  for (void* block : blocks.after) EXPECT_EQ(blocks.scattered.count(block), 0u) << "a scattered block is kept";
}
#endif

}  // namespace
}  // namespace velkor
