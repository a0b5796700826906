#include "battle/side_pool.h"

#include <utility>
#include <vector>

namespace velkor {

namespace {

// Set when the thread's records are gone: an engine that outlives them (one
// held by an object of static storage) then lets its sides go.
thread_local bool records_gone = false;

struct Records {
  std::vector<BattleSide> list;
  Records() { list.reserve(SidePool::LIMIT); }
  ~Records() { records_gone = true; }
};

std::vector<BattleSide>* kept() {
  if (records_gone) return nullptr;
  thread_local Records records;
  return &records.list;
}

// The values of a new side. Assigning it keeps the room of the lists and
// texts it overwrites.
const BattleSide& blank() {
  static const BattleSide record;
  return record;
}

// The last kept record, moved out once (a side is a large record).
BattleSide pop(std::vector<BattleSide>& records) {
  BattleSide side = std::move(records.back());
  records.pop_back();
  return side;
}

}  // namespace

BattleSide SidePool::take() {
  auto* records = kept();
  if (records == nullptr || records->empty()) return BattleSide();
  return pop(*records);
}

void SidePool::give(BattleSide& side) {
  auto* records = kept();
  if (records == nullptr || records->size() >= LIMIT) return;
  side = blank();
  records->push_back(std::move(side));
}

std::size_t SidePool::size() {
  const auto* records = kept();
  return records != nullptr ? records->size() : 0;
}

}  // namespace velkor
