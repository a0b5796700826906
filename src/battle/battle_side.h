#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_card.h"
#include "battle/battle_unit.h"
#include "battle/card_timers.h"
#include "battle/card_use.h"
#include "battle/heal_pulse.h"
#include "battle/hit_source.h"
#include "battle/last_hit.h"
#include "battle/periodic_cards.h"
#include "battle/periodic_effect.h"
#include "battle/recipe_code.h"
#include "battle/running_tally.h"
#include "battle/school_tiers.h"
#include "battle/side_relics.h"
#include "battle/side_tick_asks.h"
#include "battle/side_flags.h"
#include "battle/trigger_event.h"
#include "battle/text_table.h"
#include "catalog/build_entry.h"
#include "catalog/hero_record.h"
#include "catalog/school_counts.h"
#include "catalog/seal_record.h"
#include "catalog/skill_record.h"
#include "catalog/stat_mods.h"
#include "core/same_key.h"

namespace velkor {

// Damage and healing a side dealt and took, with one running tally per source.
// Room for the usual number of sources is taken at once, so that a duel's
// first credits need no allocation.
struct SideStats {
  static constexpr std::size_t USUAL_SOURCES = 48;
  static constexpr std::size_t USUAL_TEXTS = 256;

  double damage = 0.0;
  double healing = 0.0;
  double damage_taken = 0.0;
  std::vector<RunningTally> sources;  // in order of first credit
  // The position in `sources` of a key's tally by the key's id in the duel's
  // text table (-1 or past the end: none yet), for the engine's lookups.
  std::vector<int> at_text;

  SideStats() {
    sources.reserve(USUAL_SOURCES);
    at_text.assign(USUAL_TEXTS, -1);
  }

  RunningTally* find(std::string_view key) {
    for (auto& source : sources) {
      if (source.key == key) return &source;
    }
    return nullptr;
  }
  RunningTally* find(TextTable::TextId key_text) {
    if (key_text >= at_text.size() || at_text[key_text] < 0) return nullptr;
    return &sources[static_cast<std::size_t>(at_text[key_text])];
  }
  // The tally of a key, made on first use with this name and colour; the
  // texts must outlive the side.
  RunningTally& source(TextTable::TextId key_text, std::string_view key, std::string_view name,
                       std::string_view color) {
    if (RunningTally* found = find(key_text)) return *found;
    if (key_text >= at_text.size()) at_text.resize(std::max<std::size_t>(key_text + 1, 2 * at_text.size()), -1);
    at_text[key_text] = static_cast<int>(sources.size());
    return add(key, name, color);
  }
  // A new tally, unknown to the lookups by text id.
  RunningTally& add(std::string_view key, std::string_view name, std::string_view color) {
    return sources.emplace_back(RunningTally{{}, key, name, color, false, std::nullopt});
  }
};

// What the catalog and the engine's own keys say of a source key, and where
// the side keeps what the key did.
struct SourceKeyInfo {
  TextTable::TextId key_text = TextTable::NO_TEXT;
  std::optional<std::string_view> school;  // none: the hero's school
  bool is_skill = false;                   // a catalog card
  const SkillRecord* skill = nullptr;      // that card; none for other keys
  bool active = false;                     // a catalog card of type "active"
  SourceKind kind = SourceKind::other;
  TextTable::TextId school_text = TextTable::NO_TEXT;  // the school with the hero's filled in; made on first use
  // The name and colour the key was last shown with: they seldom change, and
  // comparing with the last one spares a lookup.
  TextTable::TextId name_text = TextTable::NO_TEXT;
  TextTable::TextId color_text = TextTable::NO_TEXT;
  // A catalog card's place in the side's `card_uses`, from its first carrying out on.
  int card_use = -1;
  // The key's place in the side's `stats.sources` once the engine made its
  // tally (-1: not yet), so that a hit finds the tally with its lookups.
  int tally_at = -1;
};

// The engine's lookups of the source keys met on a side, made at a key's
// first use: moments and hits ask for them all the time. `at_text` gives a
// key's position in `infos` by the key's id in the duel's text table (-1: not
// met yet).
struct SourceKeys {
  std::vector<SourceKeyInfo> infos;
  std::vector<int> at_text;
  // The key asked last, as the duel's text table keeps it, and its position
  // in `infos`: one hit asks for its source again and again, and a kept view
  // is known by its address alone.
  std::string_view last_key;
  int last_at = -1;

  SourceKeys() {
    infos.reserve(SideStats::USUAL_SOURCES);
    at_text.assign(SideStats::USUAL_TEXTS, -1);
  }
};

// One side of a battle, built from one seat.
struct BattleSide {
  int index = 0;
  int64_t participant_id = 0;
  std::string name;
  std::string nick_tag;
  // The name shown for the side, with its tag; made once at building.
  std::string display_name;
  // Its id in the duel's text table once a moment named it.
  mutable TextTable::TextId display_text = TextTable::NO_TEXT;
  std::string hero_id;
  int level = 1;
  int path = 0;
  int awakening = 0;
  HeroRecord hero;  // the catalog hero with its resolved ultimate
  std::vector<BuildEntry> build;
  std::vector<CardUse> card_uses;  // in order of first cast
  // The build's records, made at set-up; one taken at its card's first cast
  // keeps its place with no id.
  std::vector<CardUse> card_use_spares;
  SideRelics relics;
  std::string tactical_relic;
  RelicId tactical_code = RelicId::count;  // the code of `tactical_relic`; `count` for none
  bool relic_triggered = false;
  SealId seal = SealId::none;
  double seal_value = 0.0;
  bool seal_triggered = false;
  std::string recipe;
  // `recipe` by code, read on first use (`BattleEngine::_recipe_code`): the
  // recipe is set when the side is built and stays while the duel runs; a
  // record changed by hand after a hit must set this back to `unknown`.
  mutable RecipeCode recipe_code = RecipeCode::unknown;
  // Which rare rules of a hit the side's set-up lets it ever meet, and which
  // sides it is hostile to, found at its first hit like `recipe_code`
  // (`BattleEngine::_hit_rules`); a record changed by hand after a hit must
  // set `hit_rules_known` back to false.
  mutable uint32_t hit_rules = 0;
  mutable uint64_t hostile_sides = 0;
  mutable bool hit_rules_known = false;
  double recipe_ready = 0.0;
  int recipe_triggers = 0;
  std::string first_move;
  std::string first_swap;
  std::string opening_priority;
  std::string first_ritual;
  int ritual_cursor = 0;
  double spell_charge = 0.0;
  double spell_lock = 0.0;
  int hero_hits = 0;
  // Whether a rule of the side answers a hit on its hero (-1: not yet worked
  // out); kept by the engine.
  mutable int8_t hero_hit_rules = -1;
  std::vector<std::string_view> skills_used;  // card ids, kept by the duel's text table
  StatMods mods;
  SchoolCounts counts;
  SchoolCounts synergy_tiers;  // school -> 2, 4 or 6, in school order
  SchoolTiers school_tiers;    // the same tiers by school code, for the rules

  std::vector<BattleCard> actives;       // timed cards and rituals, in build order
  CardTimers active_timers;              // seconds until each of `actives` is ready
  // Whether `actives` holds the lich, which a controlled hero's side still
  // looks at; worked out by the engine whenever the timers' ritual marks are.
  bool holds_lich = false;
  std::vector<BattleCard> triggers;      // triggered passives, hero passive last
  // Whether one of `triggers` may still rest (`cd_left` above 0): the side's
  // tick counts the rests down only then. Whatever gives a card a rest sets it.
  bool triggers_resting = true;
  // The cards of an earlier duel on this record, kept by `SidePool` for the
  // room of their texts and never read as cards: the next build reuses them.
  std::vector<BattleCard> kept_actives;
  std::vector<BattleCard> kept_triggers;
  mutable TriggerListeners trigger_listeners;  // what `triggers` answer; kept by the engine
  mutable PeriodicCards periodic_cards;        // which of `triggers` are periodic; kept by the engine
  std::vector<std::size_t> rituals;      // positions in `actives` of the rituals
  BattleCard ult_entry;
  std::vector<PeriodicEffect> periodics;
  SideFlags flags;
  SideStats stats;

  BattleUnit* hero_unit = nullptr;  // the engine's own unit; none before it is made
  int ult_casts = 0;
  double first_ult = 0.0;
  std::string ult_name;
  bool revive_available = false;
  double revive_pct = 0.0;
  std::array<int, 5> summon_slots{};  // uid by slot 1..4 (index 0 unused); 0 when free
  double shield_absorbed = 0.0;
  double hp_loss = 0.0;
  double overkill = 0.0;
  double hero_hp_loss = 0.0;
  double shield_granted = 0.0;
  double overheal = 0.0;
  double hero_healing = 0.0;
  double control_seconds = 0.0;
  std::optional<LastHit> last_hit;
  std::string ult_delay;
  std::optional<double> clover_next;
  // Set once the side's one-time relic hooks and timed recipe can act no more.
  bool timed_hooks_done = false;
  // `SideTickAsks` bits: what the side's tick must look at besides its
  // timers, mana and rests. Whatever sets one of those states notes it here.
  uint8_t tick_asks = SideTickAsks::ALL;
  void note_tick_ask(uint8_t asks) { tick_asks |= asks; }
  std::vector<HealPulse> source_pulses;
  std::optional<double> source_flash;
  std::optional<int> codex_target;
  std::optional<int> team_health_bonus;  // written by the team mode before the hero is made
  mutable SourceKeys source_keys;
  // The sources of the hits the side reflects and counters, resolved on the
  // first one (a new side holds none): half of a duel's hits may be these.
  HitSource thorns_hit;
  HitSource counter_hit;
  // The sources of the damage over time the hero's landed basic attacks
  // leave, resolved on the first one: a duel may leave hundreds.
  enum class OnHitSource : uint8_t { fire_burn, poison, relic_poison, hero_passive, count };
  std::array<HitSource, static_cast<std::size_t>(OnHitSource::count)> on_hit_sources{};

  bool has_relic(RelicId code) const { return relics.has(code); }
  bool has_relic(std::string_view relic_id) const { return relics.has(relic_id); }
  // The side's tier of a school: 0, 2, 4 or 6.
  int tier(std::string_view school) const { return synergy_tiers.of(school); }
  int tier(SchoolCode school) const { return school_tiers.of(school); }
  bool hero_alive() const { return hero_unit != nullptr && hero_unit->alive; }
  // Position in `actives` of a card, or -1.
  int active_index(std::string_view card_id) const {
    for (std::size_t i = 0; i < actives.size(); ++i) {
      if (actives[i].id == card_id) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace velkor
