#include "arena/arena_event_room.h"

#include <algorithm>
#include <utility>

namespace velkor {

namespace {

// The view's own fields back to those of a new event; the lists keep their room.
void reset_view_fields(ArenaEvent& event) {
  event.miss = false;
  event.skill_use.reset();
  event.breakdown = UltBreakdown{};
  event.effect.clear();
  event.recipients.clear();
  event.trace = UltTrace{};
}

}  // namespace

ArenaEventRoom::ArenaEventRoom() {
  _spares.reserve(SPARES);
  _shared.reserve(SHARED);
}

ArenaEvent ArenaEventRoom::take(const BattleEvent& source) {
  if (_spares.empty()) return ArenaEvent(source);
  ArenaEvent event = std::move(_spares.back());
  _spares.pop_back();
  static_cast<BattleEvent&>(event) = source;
  reset_view_fields(event);
  return event;
}

void ArenaEventRoom::keep(ArenaEvent&& shown) {
  if (_spares.size() < SPARES) _spares.push_back(std::move(shown));
}

std::shared_ptr<ArenaEvent> ArenaEventRoom::share(const ArenaEvent& event) {
  const auto free = std::ranges::find_if(_shared, [](const auto& kept) { return kept.use_count() == 1; });
  if (free != _shared.end()) {
    **free = event;
    return *free;
  }
  auto made = std::make_shared<ArenaEvent>(event);
  if (_shared.size() < SHARED) _shared.push_back(made);
  return made;
}

void ArenaEventRoom::clear() {
  _spares.clear();
  _shared.clear();
}

}  // namespace velkor
