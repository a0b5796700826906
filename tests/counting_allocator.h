#pragma once
// Counts the heap allocations a test makes while `counting` is set. It
// replaces the global operator new and delete of the test binary (forwarding
// to malloc and free), so exactly one source file of a binary includes it.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<int> allocations{0};

// Called for every allocation counted: a place to break in a debugger to
// see where one comes from (`break probe_hit`, then `bt`).
[[gnu::noinline]] void probe_hit() { asm volatile(""); }

void* counted_allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    probe_hit();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

// Out of line, so that the compiler does not pair this free() with the
// operator new it can see.
[[gnu::noinline]] void counted_release(void* p) noexcept { std::free(p); }

}  // namespace

void* operator new(std::size_t size) { return counted_allocate(size); }
void* operator new[](std::size_t size) { return counted_allocate(size); }
void operator delete(void* p) noexcept { counted_release(p); }
void operator delete[](void* p) noexcept { counted_release(p); }
void operator delete(void* p, std::size_t) noexcept { counted_release(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_release(p); }
