#include "app/free_memory.h"

#include <array>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace velkor {

namespace {

#if defined(__GLIBC__)
// Takes the cached blocks of one size out, then as many new ones (made
// together from the free room), frees the new ones first, so that they are
// the ones kept, and the old ones after, past the cache's room.
void swap_cached_blocks(std::size_t size) {
  std::array<void*, FreeMemory::CACHED_PER_SIZE> cached{};
  std::array<void*, FreeMemory::CACHED_PER_SIZE> fresh{};
  // The blocks escape to the compiler, which would otherwise drop the pairs of calls.
  const auto made = [size] {
    void* block = std::malloc(size);
    asm volatile("" : : "r"(block) : "memory");
    return block;
  };
  for (void*& block : cached) block = made();
  for (void*& block : fresh) block = made();
  for (void* block : fresh) std::free(block);
  for (void* block : cached) std::free(block);
}
#endif

}  // namespace

void FreeMemory::return_to_system() {
#if defined(__GLIBC__)
  malloc_trim(0);
  for (std::size_t step = 0; step < CACHED_SIZES; ++step) swap_cached_blocks(SMALLEST_CACHED + 16 * step);
  malloc_trim(0);
#endif
}

}  // namespace velkor
