#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "catalog/build_entry.h"
#include "engine/control.h"
#include "engine/panel_container.h"

namespace velkor {

// The cells of the build view: an owned card, an empty or locked card slot,
// a relic, an empty relic place and a school's synergy progress. Every inner
// widget lets the mouse pass, so the cell's tooltip answers anywhere on it.
// Stateless factories.
class BuildCells {
 public:
  BuildCells() = delete;

  // The card's effect words as the cell shows them: each " с." and " HP"
  // joined to its number by a no-break space.
  static std::string keep_units(std::string_view effect);
  // The lowest level whose card slots exceed `slot` (0-based); MAX_LEVEL + 1
  // when no level has that many.
  static int level_opening(int slot);
  // The threshold a count is shown against: 2 below 2, 4 below 4, else 6.
  static int next_threshold(int count);
  // The fill of the bar of threshold `threshold`, out of 2.
  static double bar_fill(int count, int threshold);

  // `effect` is the card's generated effect text for this very entry.
  static std::unique_ptr<engine::PanelContainer> card(const BuildEntry& entry, std::string_view effect);
  // The empty slot `slot` of a seat that has `slots` card slots now.
  static std::unique_ptr<engine::PanelContainer> empty_slot(int slot, int slots);
  static std::unique_ptr<engine::PanelContainer> relic(std::string_view relic_id);
  // The empty relic place `place` (0..2), drafted in round 3 × (place + 1).
  static std::unique_ptr<engine::PanelContainer> relic_place(int place);
  static std::unique_ptr<engine::PanelContainer> synergy(std::string_view school, int count);
};

}  // namespace velkor
