/*
 * Answers each question of the upgrade sheets by passing it to a function of the guide, the hero
 * stats, the seal facts or the shop, and keeps no state of its own. What it adds is the fitting of
 * types: a missing growth table becomes an empty one, a session reference becomes a pointer, and
 * seal text becomes an owned string.
 */
#include "app/game_sheet_sources.h"

#include <memory>
#include <utility>

#include "facts/seal_facts.h"
#include "guide/card_growth.h"
#include "guide/card_impact.h"
#include "guide/shop_advice.h"
#include "guide/stat_forecast.h"
#include "screens/hero_stats.h"
#include "shop/shop_context.h"

namespace velkor {

GrowthTable GameSheetSources::describe(const Participant& p, std::span<const std::string> schools,
                                       std::string_view id) const {
  // A card without a description gives a default table, so the caller sees no difference between
  // the two; temper_gain and upgrade pass their empty optional on instead.
  return CardGrowth::describe(p, schools, id).value_or(GrowthTable{});
}

std::optional<TemperGain> GameSheetSources::temper_gain(const Participant& p, std::span<const std::string> schools,
                                                        const BuildEntry& entry) const {
  return CardGrowth::temper_gain(p, schools, entry);
}

std::string GameSheetSources::trace(const GameSession& game, std::string_view id) const {
  // The address of a reference, so the pointer handed on is not null.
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

ComboLink GameSheetSources::link(const GameSession& game, std::string_view id, int slot) const {
  return ShopContext::link(game, id, slot);
}

StatSnapshot GameSheetSources::snapshot(const Participant& p, std::span<const std::string> schools) const {
  return HeroStats::snapshot(p, schools);
}

// The result may be empty, so it has to be checked before it can serve as a snapshot for summary.
std::optional<StatSnapshot> GameSheetSources::upgrade(const Participant& p, std::span<const std::string> schools,
                                                      std::string_view id, int branch) const {
  return HeroStats::upgrade(p, schools, id, branch);
}

StatQuote GameSheetSources::summary(const StatSnapshot& before, const StatSnapshot& after, std::string_view id,
                                    std::string title) const {
  return StatForecast::_summary(before, after, id, std::move(title));
}

// Takes a finished quote, such as summary returns; no figures are worked out here.
engine::Control* GameSheetSources::draw_quote(engine::Control& parent, const StatQuote& quote, int width,
                                              bool compact) const {
  return StatForecast::draw_quote(parent, quote, width, compact);
}

}  // namespace velkor
