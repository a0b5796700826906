#pragma once

#include "shop/sheet_sources.h"

namespace velkor {

// The upgrade sheets' sources answered by the game's own pieces: the guide's
// growth tables, temper gains, last-duel lines, advice and stat forecasts,
// the hero stats, the duel facts' seal texts and the shop's team links.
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
  ComboLink link(const GameSession& game, std::string_view id, int slot) const override;
  StatSnapshot snapshot(const Participant& p, std::span<const std::string> schools) const override;
  std::optional<StatSnapshot> upgrade(const Participant& p, std::span<const std::string> schools,
                                      std::string_view id, int branch) const override;
  StatQuote summary(const StatSnapshot& before, const StatSnapshot& after, std::string_view id,
                    std::string title) const override;
  engine::Control* draw_quote(engine::Control& parent, const StatQuote& quote, int width,
                              bool compact) const override;
};

}  // namespace velkor
