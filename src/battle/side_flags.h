#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/grimoire_spell.h"
#include "battle/relic_set.h"
#include "catalog/game_database.h"
#include "core/same_key.h"

namespace velkor {

// Behaviour flags of a side: marks its relics and school tiers set at side
// building, and the markers and counters of one duel. An optional flag is
// absent until set.
struct SideFlags {
  struct PoisonOnHit {
    double dps = 4.0;
    double duration = 4.0;
  };
  struct ChainOnHit {
    double chance = 0.2;
    double amount = 25.0;
  };
  struct ChainOnCrit {
    double amount = 30.0;
    int jumps = 2;
  };
  struct Counter {
    double chance = 0.2;
    double damage = 20.0;
    double stun = 0.5;
  };

  // ---- Set at side building (relics and school tiers) ----
  double crit_heal_pct = 0.0;
  bool relic_poison = false;
  bool storm_seed = false;
  bool twin_soul = false;
  std::optional<double> fire_burn_on_hit;
  double fire_burning_amp = 0.0;
  bool fire_inferno = false;
  std::optional<double> ice_slow_on_hit;
  std::optional<double> ice_freeze_chance;
  bool ice_nova = false;
  std::optional<PoisonOnHit> poison_on_hit;
  bool poison_crit = false;
  bool poison_cloud = false;
  std::optional<ChainOnHit> lightning_chain_on_hit;
  std::optional<ChainOnCrit> lightning_chain_on_crit;
  bool lightning_storm = false;
  bool necro_start_summon = false;
  bool necro_death_burst = false;
  bool necro_elite_start = false;
  std::optional<double> blood_moon_crit_heal;
  std::optional<Counter> tactics_counter;

  // ---- Markers and counters of the duel ----
  // Event relics that fired.
  RelicSet fired_relics;
  std::optional<double> flash_until;
  int hunter_hits = 0;
  int last_uid = 0;  // 0: none (uids start at 1)
  bool wave = false;
  std::optional<double> sunset_charge;
  double sunset_spent = 0.0;
  int sunset_uses = 0;
  bool boosted = false;
  bool lyra_ready = false;
  int clover_pulses = 0;
  std::vector<std::string> clover_schools;
  int grimoire_uses = 0;
  // School -> card id, viewing the duel's text table and the side's cards.
  std::vector<std::pair<std::string_view, std::string_view>> grimoire_pages;
  // The cards whose wait the grimoire cut; ids kept by the duel's text table.
  struct GrimoireCut {
    std::string_view id;
    bool again = false;
  };
  std::vector<GrimoireCut> grimoire_spells;
  double grimoire_saved = 0.0;
  int bell_casts = 0;
  bool poisoned = false;
  std::vector<std::pair<int, double>> dawn_absorbed;  // enemy side index -> amount
  bool enemy_ult = false;
  int thread_uses = 0;
  bool spirit_returned = false;
  std::optional<int> eclipse_target;
  std::optional<int> eclipse_owner;
  bool fractured = false;
  int seal_hits = 0;
  int fork_count = 0;
  double fork_ready = 6.0;
  double lotus_spent = 0.0;
  double catalyst_ready = 0.0;
  bool echo_used = false;
  std::vector<std::string_view> first_shields;  // source keys of once-only shields given, kept by the text table

  bool fired(RelicId code) const { return fired_relics.has(code); }
  bool fired(std::string_view relic_id) const { return fired(GameDatabase::relic_code(relic_id)); }
  void mark_fired(RelicId code) { fired_relics.add(code); }
};

}  // namespace velkor
