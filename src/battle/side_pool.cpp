/*
 * Moves side records between duels through a per-thread list. Giving stores a record unblanked;
 * taking draws from the back of the list, or swaps the whole list out, and then resets the record
 * unless the caller asked for it as left. With no list or an empty one, new sides are built
 * instead.
 */
#include "battle/side_pool.h"

#include <utility>
#include <vector>

#include "battle/thread_stock.h"

namespace velkor {

namespace {

std::vector<BattleSide>* kept() {
  return ThreadStock<BattleSide, SidePool::LIMIT>::records();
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

// Blanks the side but for its cards, which stay whole for the next build
// to reuse.
void blank_keeping_cards(BattleSide& side) {
  // The cards are moved out to locals because assigning the blank record overwrites `kept_actives`
  // and `kept_triggers` too. What those two held before the swap is dropped by the same
  // assignment.
  side.kept_actives.swap(side.actives);
  side.kept_triggers.swap(side.triggers);
  std::vector<BattleCard> actives = std::move(side.kept_actives);
  std::vector<BattleCard> triggers = std::move(side.kept_triggers);
  side = blank();
  side.kept_actives = std::move(actives);
  side.kept_triggers = std::move(triggers);
}

}  // namespace

BattleSide SidePool::take() {
  auto* records = kept();
  if (records == nullptr || records->empty()) return BattleSide();
  BattleSide side = pop(*records);
  blank_keeping_cards(side);
  return side;
}

BattleSide& SidePool::take_into(std::vector<BattleSide>& sides, std::vector<BattleSide>::iterator at) {
  auto* records = kept();
  if (records == nullptr || records->empty()) return *sides.emplace(at);
  // The moved-from record is popped only after the insert, and the side is blanked where it now
  // stands.
  BattleSide& side = *sides.insert(at, std::move(records->back()));
  records->pop_back();
  blank_keeping_cards(side);
  return side;
}

void SidePool::take_all_into(std::vector<BattleSide>& sides, std::size_t count) {
  if (take_all_as_left(sides, count)) {
    for (BattleSide& side : sides) blank_keeping_cards(side);
  }
}

bool SidePool::take_all_as_left(std::vector<BattleSide>& sides, std::size_t count) {
  auto* records = kept();
  // With three records kept and a count of two the size test fails: two are popped and one waits
  // on.
  if (records != nullptr && sides.empty() && records->size() == count) {
    records->swap(sides);
    return true;
  }
  while (sides.size() < count) sides.push_back(take());
  return false;
}

void SidePool::blank(BattleSide& side) { blank_keeping_cards(side); }

void SidePool::give(BattleSide& side) {
  auto* records = kept();
  // A side turned away here is not moved from; it stays with the caller.
  if (records == nullptr || records->size() >= LIMIT) return;
  records->push_back(std::move(side));
}

void SidePool::give_all(std::vector<BattleSide>& sides) {
  auto* records = kept();
  // The swap bypasses the check in `give`, hence the test against LIMIT. Otherwise `clear` frees
  // the sides that `give` turned away.
  if (records != nullptr && records->empty() && !sides.empty() && sides.size() <= LIMIT) {
    records->swap(sides);
    return;
  }
  for (BattleSide& side : sides) give(side);
  sides.clear();
}

void SidePool::release() { ThreadStock<BattleSide, SidePool::LIMIT>::release(); }

std::size_t SidePool::size() {
  const auto* records = kept();
  return records != nullptr ? records->size() : 0;
}

}  // namespace velkor
