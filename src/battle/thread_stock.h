#pragma once

#include <cstddef>
#include <vector>

namespace velkor {

// Records of one kind kept for reuse by one thread: room for `Reserve` of
// them is taken at the first use. Once the thread's records are gone (at its
// end), `records` answers nullptr, so that an owner that outlives them (one
// held by an object of static storage) frees its own records instead.
template <typename Record, std::size_t Reserve>
class ThreadStock {
 public:
  ThreadStock() = delete;

  static std::vector<Record>* records() {
    if (gone()) return nullptr;
    thread_local Holder holder;
    return &holder.list;
  }
  // Frees the thread's records; the room of the list itself stays.
  static void release() {
    if (auto* list = records()) list->clear();
  }

 private:
  static bool& gone() {
    thread_local bool flag = false;
    return flag;
  }

  struct Holder {
    std::vector<Record> list;
    Holder() { list.reserve(Reserve); }
    ~Holder() { gone() = true; }
  };
};

}  // namespace velkor
