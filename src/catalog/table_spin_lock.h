#pragma once

#include <atomic>

namespace velkor {

// Guards the making and the letting go of a derived table whose entries are
// read without it once published. Making an entry takes microseconds, once:
// spinning serves, and builds where the thread library has no mutex.
//   static TableSpinLock making;
//   const TableSpinLock::Hold hold(making);
class TableSpinLock {
 public:
  class Hold {
   public:
    explicit Hold(TableSpinLock& lock) : _lock(lock) {
      while (_lock._taken.test_and_set(std::memory_order_acquire)) {
      }
    }
    ~Hold() { _lock._taken.clear(std::memory_order_release); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    TableSpinLock& _lock;
  };

 private:
  std::atomic_flag _taken;  // clear
};

}  // namespace velkor
