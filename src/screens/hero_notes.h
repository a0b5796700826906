#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "screens/hero_note.h"

namespace velkor {

// The notes of the 24 heroes: a strength, one advised card with a tip about
// it, a tip for runs without that card and a joke. The tip never advises a
// card the run's shop cannot offer: when the card's school is closed the
// fallback is given instead. Stateless.
class HeroNotes {
 public:
  HeroNotes() = delete;

  struct Row {
    std::string_view id;
    std::string_view strength;  // 70 to 88 code points
    std::string_view card;      // skill id of the advised card
    std::string_view upgrade;   // 49 to 75, "«%s»" once, where the card's name goes
    std::string_view fallback;  // 64 to 84
    std::string_view quip;      // 28 to 45, no quotes
  };

  // One row per hero of HERO_ORDER, in that order.
  static const std::array<Row, 24> NOTES;

  static constexpr std::string_view PLACEHOLDER = "%s";

  // The row of `id`, or null for an id that is not a hero.
  static const Row* row(std::string_view id);

  // The note of hero `id` for a run whose closed schools are `blocked`:
  // the tip is `upgrade` with the card's name put in as plain text, or
  // `fallback` when the card is unknown or its school is closed. Three empty
  // texts for an unknown id.
  static HeroNote describe(std::string_view id, const std::vector<std::string>& blocked = {});
};

}  // namespace velkor
