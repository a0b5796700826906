#include "arena/arena_event_room.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/velkor_hud.h"

namespace velkor {

namespace {

// The view's own fields back to those of a new event; the lists keep their room.
void reset_view_fields(ArenaEvent& event) {
  event.miss = false;
  event.skill_use.clear();
  UltBreakdown& breakdown = event.breakdown;
  breakdown.heroes.clear();
  breakdown.pets = breakdown.hits = breakdown.heal = breakdown.shield = 0;
  breakdown.hero_loss = breakdown.pet_loss = breakdown.absorbed = 0.0;
  breakdown.extra.clear();
  event.effect.clear();
  event.recipients.clear();
  UltTrace& trace = event.trace;
  trace.targets.clear();
  trace.primary = 0;
  trace.healed = trace.shielded = trace.summoned = false;
}

// Gives every text of a kept event room for the longest text an event
// usually carries, so that the events written over it later need no more.
void make_room(ArenaEvent& event) {
  for (std::string* text :
       {&event.color, &event.skill_name, &event.school, &event.visual, &event.kind, &event.source,
        &event.source_key, &event.name, &event.text, &event.id, &event.ult_name.room(), &event.skill_use.id,
        &event.skill_use.name, &event.skill_use.effect, &event.skill_use.school}) {
    if (text->capacity() < ArenaEventRoom::TEXT_ROOM) text->reserve(ArenaEventRoom::TEXT_ROOM);
  }
  // An ultimate's summary is longer than the other texts.
  if (event.effect.capacity() < VelkorHud::SUMMARY_ROOM) event.effect.reserve(VelkorHud::SUMMARY_ROOM);
  // An ultimate's lists: the units it struck, its breakdown.
  for (std::vector<int>* list : {&event.recipients, &event.trace.targets, &event.breakdown.heroes}) {
    if (list->capacity() < ArenaEventRoom::LIST_ROOM) list->reserve(ArenaEventRoom::LIST_ROOM);
  }
  if (event.breakdown.extra.capacity() < ArenaEventRoom::LIST_ROOM)
    event.breakdown.extra.reserve(ArenaEventRoom::LIST_ROOM);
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
  if (_spares.size() >= SPARES) return;
  make_room(shown);
  _spares.push_back(std::move(shown));
}

std::shared_ptr<ArenaEvent> ArenaEventRoom::share(const ArenaEvent& event) {
  const auto free = std::ranges::find_if(_shared, [](const auto& kept) { return kept.use_count() == 1; });
  if (free != _shared.end()) {
    **free = event;
    return *free;
  }
  auto made = std::make_shared<ArenaEvent>(event);
  if (_shared.size() < SHARED) {
    make_room(*made);
    _shared.push_back(made);
  }
  return made;
}

void ArenaEventRoom::prime() {
  while (_spares.size() < SPARES) {
    ArenaEvent& made = _spares.emplace_back();
    make_room(made);
  }
  while (_shared.size() < SHARED) {
    auto made = std::make_shared<ArenaEvent>();
    make_room(*made);
    _shared.push_back(std::move(made));
  }
}

void ArenaEventRoom::clear() {
  _spares.clear();
  _shared.clear();
}

}  // namespace velkor
