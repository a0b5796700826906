#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkor {

// The battle events triggered cards answer, by the names the cards give.
enum class TriggerEvent : uint8_t {
  on_hit,           // the hero's basic attack landed
  on_crit,          // the hero's hit was critical
  on_damage_taken,  // the hero took a hit
  on_ally_death,    // a summon of the side fell
  other,            // any other name: looked up by its letters
};

constexpr std::string_view trigger_name(TriggerEvent event) {
  switch (event) {
    case TriggerEvent::on_hit:
      return "on_hit";
    case TriggerEvent::on_crit:
      return "on_crit";
    case TriggerEvent::on_damage_taken:
      return "on_damage_taken";
    case TriggerEvent::on_ally_death:
      return "on_ally_death";
    case TriggerEvent::other:
      break;
  }
  return {};
}

constexpr TriggerEvent trigger_event_of(std::string_view name) {
  for (const TriggerEvent event : {TriggerEvent::on_hit, TriggerEvent::on_crit, TriggerEvent::on_damage_taken,
                                   TriggerEvent::on_ally_death}) {
    if (trigger_name(event) == name) return event;
  }
  return TriggerEvent::other;
}

// The events a side's triggered cards answer, as bits by `TriggerEvent`,
// and the event of each of the first cards: most hits set off an event no
// card of the side listens to. Worked out again whenever the list of cards
// it was made from moves or changes length (the cards' trigger names are set
// when the list is built).
struct TriggerListeners {
  static constexpr std::size_t KEPT = 16;

  // The list's bounds, kept as they are: its length would cost a division
  // by the card's size at every event. Unset, they name no list.
  const void* cards = nullptr;
  const void* cards_end = nullptr;
  uint32_t events = 0;
  std::array<TriggerEvent, KEPT> kept{};  // by the card's position

  static constexpr uint32_t bit_of(TriggerEvent event) { return 1U << static_cast<unsigned>(event); }
  bool made_for(const void* begin, const void* end) const { return cards == begin && cards_end == end; }
};

}  // namespace velkor
