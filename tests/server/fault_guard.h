#pragma once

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

}  // namespace velkor::test
