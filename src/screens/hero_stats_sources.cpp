#include <cmath>

#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {

std::string HeroStats::_card_title(std::string_view name, int star, int64_t temper) {
  std::string title(name);
  title += " ";
  for (int i = 0; i < star; ++i) title += "★";
  if (temper > 0) title.append(" +").append(std::to_string(temper));
  return title;
}

void HeroStats::_credit(BonusTitles& out, const StatMods& mods, const std::string& title) {
  for (const auto& [key, value] : mods.entries()) {
    if (std::abs(value) < 0.00001) continue;
    std::vector<std::string>& titles = out[key];
    if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
  }
}

HeroStats::BonusTitles HeroStats::_sources(BattleEngine& engine, const BattleSide& side) {
  BonusTitles out;
  for (const BuildEntry& card : side.build) {
    _credit(out, _skill(card).stats, _card_title(GameDatabase::skill(card.id).name, card.star, card.temper));
  }
  for (const HeroTalent& talent : GameDatabase::hero_presentation(side.hero_id).talents) {
    if (talent.level > side.level || talent.stats.empty()) continue;
    _credit(out, talent.stats, std::string(side.hero.name).append(", ур. ").append(std::to_string(talent.level)));
  }
  const HeroPath path = GameDatabase::path_info(side.hero_id, side.path);
  if (!path.empty()) _credit(out, path.stats, std::string("ветка «").append(path.name).append("»"));

  // Probes: a bare side with only the keys each rule reads, so every relic
  // and tier is credited with exactly what it adds.
  for (const std::string& relic : side.relics) {
    BattleSide probe;
    probe.mods = BattleEngine::_empty_mods();
    probe.relics = {relic};
    probe.counts = side.counts;
    probe.tactical_relic = side.tactical_relic;
    probe.revive_pct = 0.0;
    engine._apply_relic_mods(probe);
    _credit(out, probe.mods, GameDatabase::relic(relic).name);
  }
  for (const auto& [school, tier] : side.synergy_tiers.entries) {
    BattleSide probe;
    probe.mods = BattleEngine::_empty_mods();
    probe.counts = SchoolCounts{{school, side.counts.of(school)}};
    probe.revive_pct = 0.0;
    engine._apply_synergies_to_side(probe);
    _credit(out, probe.mods, GameDatabase::school_name(school).append(" ×").append(std::to_string(tier)));
  }
  return out;
}

std::string HeroStats::_from(const BonusTitles& sources, std::span<const std::string_view> keys) {
  std::vector<std::string_view> titles;
  for (std::string_view key : keys) {
    const auto found = sources.find(key);
    if (found == sources.end()) continue;
    for (const std::string& title : found->second) {
      if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
    }
  }
  if (titles.empty()) return {};
  std::string text = " Бонусы дают ";
  for (std::size_t i = 0; i < titles.size(); ++i) {
    if (i > 0) text += ", ";
    text += titles[i];
  }
  return text.append(".");
}

std::string HeroStats::_from(const BonusTitles& sources, std::initializer_list<std::string_view> keys) {
  return _from(sources, std::span<const std::string_view>(keys.begin(), keys.size()));
}

}  // namespace velkor
