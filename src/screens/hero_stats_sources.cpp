#include <algorithm>
#include <array>
#include <cmath>
#include <span>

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

constexpr double NEGLIGIBLE = 0.00001;

void add_once(std::vector<std::string>& titles, const std::string& title) {
  if (std::find(titles.begin(), titles.end(), title) == titles.end()) titles.push_back(title);
}

// The bonus titles while they are gathered: one list per known key, so a
// credit looks nothing up by name; keys outside the known ones by name.
// `finish` hands them over as the map.
class TitleLists {
 public:
  void credit(const StatMods& mods, const std::string& title) {
    // The order of keys does not matter: each key's list takes the title at most once.
    StatMods known;
    for (std::size_t i = 0; i < STAT_KEY_COUNT; ++i) {
      const auto key = static_cast<StatKey>(i);
      if (!mods.has(key)) continue;
      const double value = mods.get(key);
      known.set(key, value);
      if (std::abs(value) >= NEGLIGIBLE) add_once(_known[i], title);
    }
    if (known == mods) return;  // nothing outside the known keys
    for (const auto& [key, value] : mods.entries()) {
      if (!StatMods::key_of(key) && std::abs(value) >= NEGLIGIBLE) add_once(_other[key], title);
    }
  }

  HeroStats::BonusTitles finish() {
    for (std::size_t i = 0; i < STAT_KEY_COUNT; ++i) {
      if (!_known[i].empty())
        _other.emplace(StatMods::name_of(static_cast<StatKey>(i)), std::move(_known[i]));
    }
    return std::move(_other);
  }

 private:
  std::array<std::vector<std::string>, STAT_KEY_COUNT> _known{};
  HeroStats::BonusTitles _other;
};

}  // namespace

void HeroStats::_credit(BonusTitles& out, const StatMods& mods, const std::string& title) {
  TitleLists lists;
  lists.credit(mods, title);
  for (auto& [key, titles] : lists.finish()) {
    std::vector<std::string>& into = out[key];
    for (const std::string& credited : titles) add_once(into, credited);
  }
}

HeroStats::BonusTitles HeroStats::_sources(BattleEngine& engine, const BattleSide& side) {
  TitleLists out;
  for (const BuildEntry& card : side.build) {
    out.credit(_card_stats(card), _card_title(GameDatabase::skill(card.id).name, card.star, card.temper));
  }
  for (const HeroTalent& talent : GameDatabase::hero_presentation(side.hero_id).talents) {
    if (talent.level > side.level || talent.stats.empty()) continue;
    out.credit(talent.stats,
               std::string(side.hero.name).append(", ур. ").append(std::to_string(talent.level)));
  }
  const HeroPath path = GameDatabase::path_info(side.hero_id, side.path);
  if (!path.empty()) out.credit(path.stats, std::string("ветка «").append(path.name).append("»"));

  // Probes: a bare side with only the keys each rule reads, so every relic
  // and tier is credited with exactly what it adds. One side serves every
  // probe: before each, every key a rule writes is set afresh; the relic
  // rule only reads the counts and the tactical relic.
  BattleSide probe;
  const auto fresh_probe = [&probe] {
    probe.mods = BattleEngine::_empty_mods();
    probe.flags = SideFlags{};
    probe.synergy_tiers = SchoolCounts{};
    probe.revive_available = false;
    probe.revive_pct = 0.0;
  };
  probe.counts = side.counts;
  probe.tactical_relic = side.tactical_relic;
  for (const std::string& relic : side.relics) {
    fresh_probe();
    probe.relics = {relic};
    engine._apply_relic_mods(probe);
    out.credit(probe.mods, GameDatabase::relic(relic).name);
  }
  probe.relics = std::vector<std::string>{};
  probe.tactical_relic.clear();
  for (const auto& [school, tier] : side.synergy_tiers.entries) {
    fresh_probe();
    probe.counts = SchoolCounts{{school, side.counts.of(school)}};
    engine._apply_synergies_to_side(probe);
    out.credit(probe.mods, GameDatabase::school_name(school).append(" ×").append(std::to_string(tier)));
  }
  return out.finish();
}

void HeroStats::_append_from(std::string& out, const BonusTitles& sources,
                             std::span<const std::string_view> keys) {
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
      if (lists[k] != nullptr && std::find(lists[k]->begin(), lists[k]->end(), *at) != lists[k]->end())
        return true;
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
