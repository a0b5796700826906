#include "app/game_sheet_sources.h"

#include <memory>

#include "facts/seal_facts.h"
#include "guide/card_growth.h"
#include "guide/card_impact.h"
#include "guide/shop_advice.h"

namespace velkor {

GrowthTable GameSheetSources::describe(const Participant& p, std::span<const std::string> schools,
                                       std::string_view id) const {
  return CardGrowth::describe(p, schools, id).value_or(GrowthTable{});
}

std::optional<TemperGain> GameSheetSources::temper_gain(const Participant& p, std::span<const std::string> schools,
                                                        const BuildEntry& entry) const {
  return CardGrowth::temper_gain(p, schools, entry);
}

std::string GameSheetSources::trace(const GameSession& game, std::string_view id) const {
  return CardImpact::trace(&game, id);
}

GoalClose GameSheetSources::closes_goal(const GameSession& game, std::string_view target,
                                        std::span<const BuildEntry> future) const {
  return ShopAdvice::closes_goal(game, target, future);
}

std::string GameSheetSources::school_bonus(std::string_view school, int n) const {
  return ShopAdvice::school_bonus(school, n);
}

std::string GameSheetSources::seal_effect(std::string_view id) const { return std::string(SealFacts::effect(id)); }

std::string GameSheetSources::seal_past(const GameSession& game, std::string_view id) const {
  return SealFacts::past(&game, id);
}

std::string GameSheetSources::last_meeting(const GameSession& game) const { return SealFacts::last_meeting(&game); }

void GameSheetSources::install() { SheetSources::install(std::make_shared<GameSheetSources>()); }

}  // namespace velkor
