/*
 * Sends the forms of new and delete defined here through one pair of functions, which keep the
 * totals in `heap` in step with malloc and free. A benchmark reads `heap.allocations` before and
 * after a piece of work and takes the difference, which works because frees never lower that
 * count. Memory taken straight from malloc is not counted.
 */
#pragma once
// A global allocator that counts, for the benchmarks that report their heap
// use: every allocation of the program, and its live and peak bytes. It
// replaces the program's operator new and delete, so exactly one source of a
// benchmark program includes this file.
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

struct HeapCount {
  uint64_t allocations = 0;
  int64_t live_bytes = 0;
  int64_t peak_bytes = 0;
};
// Initialised with constants, so it is ready before any static constructor allocates.
HeapCount heap;

void* counted_alloc(std::size_t size, std::size_t alignment) {
  // Plain new passes alignment 0 and takes the malloc branch, where a size of 0 becomes 1 because
  // a null result would be thrown as bad_alloc. The other branch rounds the size up to a multiple
  // of the alignment: 100 bytes at 64 become 128.
  void* block = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                        : std::aligned_alloc(alignment, (size + alignment - 1) /
                                                                                            alignment * alignment);
  if (block == nullptr) throw std::bad_alloc();
  ++heap.allocations;
  heap.live_bytes += static_cast<int64_t>(malloc_usable_size(block));
  if (heap.live_bytes > heap.peak_bytes) heap.peak_bytes = heap.live_bytes;
  return block;
}

void counted_free(void* block) noexcept {
  if (block == nullptr) return;
  // The size must be read before the block is freed. It is the same measure that counted_alloc
  // added, so the two cancel out.
  heap.live_bytes -= static_cast<int64_t>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted_alloc(size, 0); }
void* operator new[](std::size_t size) { return counted_alloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return counted_alloc(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return counted_alloc(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    // An exception leaving a noexcept function would end the program, so failure becomes null
    // here.
    return counted_alloc(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(size, 0);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept { counted_free(block); }
void operator delete[](void* block) noexcept { counted_free(block); }
void operator delete(void* block, std::size_t) noexcept { counted_free(block); }
void operator delete[](void* block, std::size_t) noexcept { counted_free(block); }
void operator delete(void* block, std::align_val_t) noexcept { counted_free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { counted_free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { counted_free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { counted_free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { counted_free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { counted_free(block); }
