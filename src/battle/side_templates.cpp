#include "battle/side_templates.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/thread_stock.h"

namespace velkor {

namespace {

// What a side's build reads of its seat, copied.
struct SeatKey {
  int index = 0;
  uint32_t generation = 0;
  int64_t id = Participant::NO_ID;
  std::string name;
  std::optional<std::string> nick_tag;
  std::string hero_id;
  int64_t level = 1;
  int64_t awakening = 0;
  int64_t path = 0;
  std::vector<BuildEntry> build;
  std::vector<std::string> relics;
  std::optional<std::string> tactical_relic;
  std::string seal;
  std::optional<std::string> recipe;
  std::string first_move;
  std::string first_ritual;

  // Cheap fields first: most seats differ in their id or hero.
  bool matches(const Participant& seat, int at, uint32_t at_generation) const {
    return index == at && generation == at_generation && id == seat.id && level == seat.level &&
           awakening == seat.awakening && path == seat.path && hero_id == seat.hero_id && name == seat.name &&
           nick_tag == seat.nick_tag && build == seat.build && relics == seat.relics &&
           tactical_relic == seat.tactical_relic && seal == seat.seal && recipe == seat.recipe &&
           first_move == seat.first_move && first_ritual == seat.first_ritual;
  }

  void assign(const Participant& seat, int at, uint32_t at_generation) {
    index = at;
    generation = at_generation;
    id = seat.id;
    name = seat.name;
    nick_tag = seat.nick_tag;
    hero_id = seat.hero_id;
    level = seat.level;
    awakening = seat.awakening;
    path = seat.path;
    build = seat.build;
    relics = seat.relics;
    tactical_relic = seat.tactical_relic;
    seal = seat.seal;
    recipe = seat.recipe;
    first_move = seat.first_move;
    first_ritual = seat.first_ritual;
  }
};

// A seat met, and its side once it was built a second time.
struct Kept {
  SeatKey seat;
  bool holds_side = false;
  BattleSide side;
  std::size_t units = 0;
};

struct Stock {
  std::vector<Kept> kept;
  std::size_t oldest = 0;  // the place the next side takes once the stock is full
};

Stock* stock() {
  auto* holders = ThreadStock<Stock, 1>::records();
  if (holders == nullptr) return nullptr;
  if (holders->empty()) holders->emplace_back();
  return &holders->front();
}

}  // namespace

SideTemplates::Found SideTemplates::find(const Participant& participant, int index, uint32_t generation) {
  Stock* held = stock();
  if (held == nullptr) return {};
  for (const Kept& kept : held->kept) {
    if (kept.holds_side && kept.seat.matches(participant, index, generation)) return {&kept.side, kept.units};
  }
  return {};
}

void SideTemplates::keep(const Participant& participant, int index, uint32_t generation, const BattleSide& built,
                         std::size_t units) {
  Stock* held = stock();
  if (held == nullptr) return;
  const auto hold = [&](Kept& place) {
    place.side = built;
    place.units = units;
    // Never read as cards; the copy's room is the taker's own.
    place.side.kept_actives.clear();
    place.side.kept_triggers.clear();
    place.holds_side = true;
  };
  for (Kept& met : held->kept) {
    if (!met.holds_side && met.seat.matches(participant, index, generation)) {
      hold(met);
      return;
    }
  }
  if (held->kept.size() < LIMIT) {
    Kept& place = held->kept.emplace_back();
    place.seat.assign(participant, index, generation);
    hold(place);
    return;
  }
  // Once the stock is full a side is copied only for a seat met before: most
  // seats of a run change from round to round, and their copy would never
  // be read.
  Kept& place = held->kept[held->oldest];
  held->oldest = (held->oldest + 1) % LIMIT;
  place.seat.assign(participant, index, generation);
  place.holds_side = false;
}

void SideTemplates::copy_into(BattleSide& side, const BattleSide& kept) {
  // The copy writes over cards already in the lists, keeping the room of
  // their texts, rather than making new ones.
  if (side.actives.empty()) side.actives.swap(side.kept_actives);
  if (side.triggers.empty()) side.triggers.swap(side.kept_triggers);
  side = kept;
}

std::size_t SideTemplates::size() {
  const Stock* held = stock();
  if (held == nullptr) return 0;
  return static_cast<std::size_t>(
      std::count_if(held->kept.begin(), held->kept.end(), [](const Kept& kept) { return kept.holds_side; }));
}

void SideTemplates::release() {
  if (Stock* held = stock()) {
    held->kept.clear();
    held->oldest = 0;
  }
}

}  // namespace velkor
