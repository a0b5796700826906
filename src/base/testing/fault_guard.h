#pragma once

#include <chrono>

#include "base/file_io.h"

namespace velkor::test {

// Makes one step of every atomic replacement fail while it lives.
class FaultGuard {
 public:
  explicit FaultGuard(FileIO::FaultPoint point) { FileIO::inject_fault(point); }
  ~FaultGuard() { FileIO::clear_fault(); }
  FaultGuard(const FaultGuard&) = delete;
  FaultGuard& operator=(const FaultGuard&) = delete;
};

// Makes every call of an atomic replacement that waits for the disk answer
// no sooner than `wait` after it was asked, while it lives.
class DiskWaitGuard {
 public:
  explicit DiskWaitGuard(std::chrono::microseconds wait) { FileIO::inject_disk_wait(wait); }
  ~DiskWaitGuard() { FileIO::inject_disk_wait(std::chrono::microseconds(0)); }
  DiskWaitGuard(const DiskWaitGuard&) = delete;
  DiskWaitGuard& operator=(const DiskWaitGuard&) = delete;
};

}  // namespace velkor::test
