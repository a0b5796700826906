#include "battle/unit_pool.h"

#include <utility>
#include <vector>

#include "battle/battle_engine.h"

namespace velkor {

namespace {

// Set when the thread's records are gone: an engine that outlives them (one
// held by an object of static storage) then frees its units itself.
thread_local bool records_gone = false;

struct Records {
  std::vector<std::unique_ptr<BattleUnit>> list;
  ~Records() { records_gone = true; }
};

// The thread's records; nullptr once they are gone.
std::vector<std::unique_ptr<BattleUnit>>* kept() {
  if (records_gone) return nullptr;
  thread_local Records records;
  return &records.list;
}

// The values of a new record. Assigning it keeps the room of the lists and
// names it overwrites.
const BattleUnit& blank() {
  static const BattleUnit record;
  return record;
}

void take_room(BattleUnit& unit) {
  constexpr std::size_t USUAL_BUFFS = 32;
  constexpr std::size_t USUAL_SHIELDS = 64;
  constexpr std::size_t USUAL_SIDES = 6;  // a team duel's heroes
  constexpr std::size_t USUAL_TEXT = 64;
  unit.buffs.reserve(USUAL_BUFFS);
  unit.dots.reserve(BattleEngine::MAX_DOTS + 1);
  unit.shield_layers.reserve(USUAL_SHIELDS);
  unit.catalyst_ticks.reserve(USUAL_SIDES);
  unit.name.reserve(USUAL_TEXT);
  unit.summon_name.reserve(USUAL_TEXT);
  unit.source_key.reserve(USUAL_TEXT);
  unit.source_name.reserve(USUAL_TEXT);
}

}  // namespace

std::unique_ptr<BattleUnit> UnitPool::take() {
  auto* records = kept();
  if (records == nullptr || records->empty()) {
    auto unit = std::make_unique<BattleUnit>();
    take_room(*unit);
    return unit;
  }
  std::unique_ptr<BattleUnit> unit = std::move(records->back());
  records->pop_back();
  return unit;
}

void UnitPool::give(std::unique_ptr<BattleUnit> unit) {
  auto* records = kept();
  if (unit == nullptr || records == nullptr) return;
  *unit = blank();
  records->push_back(std::move(unit));
}

void UnitPool::give_unused(std::unique_ptr<BattleUnit> unit) {
  auto* records = kept();
  if (unit == nullptr || records == nullptr) return;
  records->push_back(std::move(unit));
}

void UnitPool::release() {
  if (auto* records = kept()) records->clear();
}

std::size_t UnitPool::size() {
  const auto* records = kept();
  return records != nullptr ? records->size() : 0;
}

}  // namespace velkor
