#pragma once

#include <cstdint>

namespace velkor {

// The relics by their position in the catalog's relic table (`count` is none
// of them): the duel asks a side about its relics on every hit, by code.
enum class RelicId : uint8_t {
  familiar_echo,
  time_pulse,
  seal_pair,
  kaleidoscope,
  soul_lamp,
  moon_mantle,
  hourglass,
  moon_mirror,
  griffin_egg,
  blood_chalice,
  mirror_codex,
  chrono_orb,
  golden_idol,
  gambler_coin,
  star_forge,
  velkor_battery,
  executioner_mask,
  storm_seed,
  phoenix_heart,
  thorn_crown,
  vampire_fang,
  oracle_eye,
  twin_soul,
  mana_prism,
  poison_flask,
  titan_gauntlet,
  serrated_edge,
  lead_pendulum,
  ember_bell,
  frost_geode,
  soul_thread,
  dusk_feather,
  sun_dial,
  sunset_shard,
  alchemist_frost,
  blood_lotus,
  tuning_fork,
  clover,
  paired_grimoire,
  hunter_boots,
  count
};

}  // namespace velkor
