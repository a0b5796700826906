#pragma once

#include "shop/sheet_sources.h"

namespace velkor {

// The upgrade sheets' sources answered by the game's own pieces: the guide's
// growth tables, temper gains, last-duel lines and advice, and the duel
// facts' seal texts.
class GameSheetSources : public SheetSources {
 public:
  GrowthTable describe(const Participant& p, std::span<const std::string> schools,
                       std::string_view id) const override;
  std::optional<TemperGain> temper_gain(const Participant& p, std::span<const std::string> schools,
                                        const BuildEntry& entry) const override;
  std::string trace(const GameSession& game, std::string_view id) const override;
  GoalClose closes_goal(const GameSession& game, std::string_view target,
                        std::span<const BuildEntry> future) const override;
  std::string school_bonus(std::string_view school, int n) const override;
  std::string seal_effect(std::string_view id) const override;
  std::string seal_past(const GameSession& game, std::string_view id) const override;
  std::string last_meeting(const GameSession& game) const override;

  // Installs one instance as the sheets' sources.
  static void install();
};

}  // namespace velkor
