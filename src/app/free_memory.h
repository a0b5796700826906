#pragma once

#include <cstddef>

namespace velkor {

// Hands the heap's free room back to the system between runs (glibc; where
// the allocator offers no such thing, nothing happens). Call it on the thread
// that freed the run's memory, with nothing being allocated elsewhere.
class FreeMemory {
 public:
  FreeMemory() = delete;

  // glibc's allocator keeps a few freed small blocks of each size per
  // thread, for the next allocations of that size. malloc_trim leaves them
  // alone; after a run they lie scattered over the pages the run used, each
  // keeping its page. They are swapped for blocks of the same sizes made
  // side by side, and the scattered ones are freed for good before the trim.
  static void return_to_system();

  // The block sizes the per-thread cache holds (user sizes, 16-byte steps).
  static constexpr std::size_t CACHED_SIZES = 64;
  static constexpr std::size_t SMALLEST_CACHED = 24;
  static constexpr std::size_t CACHED_PER_SIZE = 7;
};

}  // namespace velkor
