#include <algorithm>
#include <array>
#include <span>
#include <cmath>

#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {

std::string HeroStats::_card_title(std::string_view name, int star, int64_t temper) {
  constexpr std::string_view STAR = "★";
  std::string title;
  title.reserve(name.size() + 1 + STAR.size() * static_cast<std::size_t>(std::max(0, star)) + 24);
  title.append(name).append(" ");
  for (int i = 0; i < star; ++i) title.append(STAR);
  if (temper > 0) title.append(" +").append(std::to_string(temper));
  return title;
}

namespace {

// Adds the title to one key's list once.
void credit_key(HeroStats::BonusTitles& out, std::string_view key, double value, const std::string& title) {
  if (std::abs(value) < 0.00001) return;
  auto found = out.find(key);
  if (found == out.end()) found = out.emplace(std::string(key), std::vector<std::string>{}).first;
  std::vector<std::string>& titles = found->second;
  if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
}

}  // namespace

void HeroStats::_credit(BonusTitles& out, const StatMods& mods, const std::string& title) {
  // The known keys straight from the set; the order of keys does not matter,
  // since each key's list takes the title at most once per call.
  StatMods known;
  for (std::size_t i = 0; i < STAT_KEY_COUNT; ++i) {
    const auto key = static_cast<StatKey>(i);
    if (!mods.has(key)) continue;
    known.set(key, mods.get(key));
    credit_key(out, StatMods::name_of(key), mods.get(key), title);
  }
  if (known == mods) return;  // nothing outside the known keys
  for (const auto& [key, value] : mods.entries()) {
    if (!StatMods::key_of(key)) credit_key(out, key, value, title);
  }
}

HeroStats::BonusTitles HeroStats::_sources(BattleEngine& engine, const BattleSide& side) {
  BonusTitles out;
  for (const BuildEntry& card : side.build) {
    _credit(out, _card_stats(card), _card_title(GameDatabase::skill(card.id).name, card.star, card.temper));
  }
  for (const HeroTalent& talent : GameDatabase::hero_presentation(side.hero_id).talents) {
    if (talent.level > side.level || talent.stats.empty()) continue;
    _credit(out, talent.stats, std::string(side.hero.name).append(", ур. ").append(std::to_string(talent.level)));
  }
  const HeroPath path = GameDatabase::path_info(side.hero_id, side.path);
  if (!path.empty()) _credit(out, path.stats, std::string("ветка «").append(path.name).append("»"));

  // Probes: a bare side with only the keys each rule reads, so every relic
  // and tier is credited with exactly what it adds. One side serves every
  // probe: before each, every key a rule reads or writes is set afresh.
  BattleSide probe;
  const auto fresh_probe = [&probe](SchoolCounts counts) {
    probe.mods = BattleEngine::_empty_mods();
    probe.flags = SideFlags{};
    probe.synergy_tiers = SchoolCounts{};
    probe.revive_available = false;
    probe.revive_pct = 0.0;
    probe.counts = std::move(counts);
  };
  for (const std::string& relic : side.relics) {
    fresh_probe(side.counts);
    probe.relics = {relic};
    probe.tactical_relic = side.tactical_relic;
    engine._apply_relic_mods(probe);
    _credit(out, probe.mods, GameDatabase::relic(relic).name);
  }
  probe.relics = std::vector<std::string>{};
  probe.tactical_relic.clear();
  for (const auto& [school, tier] : side.synergy_tiers.entries) {
    fresh_probe(SchoolCounts{{school, side.counts.of(school)}});
    engine._apply_synergies_to_side(probe);
    _credit(out, probe.mods, GameDatabase::school_name(school).append(" ×").append(std::to_string(tier)));
  }
  return out;
}

void HeroStats::_append_from(std::string& out, const BonusTitles& sources, std::span<const std::string_view> keys) {
  // Each key is looked up once; a title already named under an earlier key
  // (or earlier under the same key) is named once.
  using Titles = std::vector<std::string>;
  constexpr std::size_t USUAL_KEYS = 8;
  std::array<const Titles*, USUAL_KEYS> usual{};
  std::vector<const Titles*> many;  // only for a longer list of keys
  std::span<const Titles*> lists(usual.data(), std::min(keys.size(), USUAL_KEYS));
  if (keys.size() > USUAL_KEYS) {
    many.resize(keys.size());
    lists = many;
  }
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const auto found = sources.find(keys[k]);
    lists[k] = found == sources.end() ? nullptr : &found->second;
  }
  const auto named_before = [&lists](std::size_t key_at, Titles::const_iterator at) {
    const Titles& titles = *lists[key_at];
    if (std::find(titles.begin(), at, *at) != at) return true;
    for (std::size_t k = 0; k < key_at; ++k) {
      if (lists[k] != nullptr && std::find(lists[k]->begin(), lists[k]->end(), *at) != lists[k]->end()) return true;
    }
    return false;
  };
  bool named = false;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (lists[k] == nullptr) continue;
    for (auto at = lists[k]->begin(); at != lists[k]->end(); ++at) {
      if (named_before(k, at)) continue;
      out.append(named ? ", " : " Бонусы дают ").append(*at);
      named = true;
    }
  }
  if (named) out.append(".");
}

void HeroStats::_append_from(std::string& out, const BonusTitles& sources,
                             std::initializer_list<std::string_view> keys) {
  _append_from(out, sources, std::span<const std::string_view>(keys.begin(), keys.size()));
}

std::string HeroStats::_from(const BonusTitles& sources, std::span<const std::string_view> keys) {
  std::string text;
  _append_from(text, sources, keys);
  return text;
}

std::string HeroStats::_from(const BonusTitles& sources, std::initializer_list<std::string_view> keys) {
  return _from(sources, std::span<const std::string_view>(keys.begin(), keys.size()));
}

}  // namespace velkor
