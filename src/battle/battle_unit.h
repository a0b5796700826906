#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/field_position.h"
#include "battle/hit_source.h"
#include "battle/shield_layer.h"
#include "battle/unit_buff.h"
#include "battle/unit_dot.h"

namespace velkor {

// Team mode: mana another hero gave this unit; cleared by mana changes and
// handed over when the unit casts its ultimate.
struct ManaAid {
  int giver = -1;
  std::string ult_name;
  double ult_time = 0.0;
};

// One fighter of a duel, hero or summon. Dead units keep their record.
struct BattleUnit {
  int uid = 0;  // 1, 2, 3 … in order of creation; never reused
  int side = 0;
  std::string name;
  bool is_hero = false;
  int slot = 0;  // 0 for a hero, 1..4 for a summon
  bool alive = false;

  double max_hp = 1.0;
  double hp = 1.0;
  double shield = 0.0;
  std::vector<ShieldLayer> shield_layers;  // ordered by `until`, earliest first

  double base_attack = 1.0;
  double base_interval = 0.25;
  double attack_timer = 0.0;  // counts down every tick, also while controlled
  double base_armor = 0.0;
  double base_crit = 0.0;
  double base_dodge = 0.0;
  double base_lifesteal = 0.0;
  double base_thorns = 0.0;
  double base_damage_reduction = 0.0;
  double mana = 0.0;
  double max_mana = 100.0;

  std::vector<UnitBuff> buffs;
  // A bit per `BuffStat` the buffs may hold; a clear bit means none of that
  // kind, so the many stat queries of a hit skip the list.
  uint32_t buff_kinds = 0;
  // The buffs' values summed per kind in list order, as `_sum_buffs` adds
  // them; they hold while the list has `buffs_summed` entries.
  std::array<double, UnitBuff::KINDS> buff_totals{};
  std::size_t buffs_summed = 0;
  // The count-downs the unit went through, which time its buffs, the first
  // in which one of them runs out, and where the list ended when it was last
  // timed whole: a list changed from outside is seen by its end (its length
  // or its room) and timed anew at the next count-down.
  uint32_t buff_countdowns = 0;
  uint32_t next_buff_end = UINT32_MAX;
  const UnitBuff* buffs_timed_end = nullptr;
  bool buffs_all_timed() const { return buffs_timed_end == std::to_address(buffs.end()); }
  void note_buffs_timed() { buffs_timed_end = std::to_address(buffs.end()); }
  std::vector<UnitDot> dots;
  // Grows whenever `dots` is replaced as a whole (a revival, a cleanse), so a
  // pass over the old list can tell.
  unsigned dots_generation = 0;
  // The effects are counted down only when one may tick or end, or their
  // times are read: `dot_countdowns_owed` duel ticks have not been taken off
  // their `tick_in` and `remaining` yet. `dot_soonest` is no more than the
  // least of those times with every owed tick taken off: while it stays above
  // a tick, the next one neither deals a tick nor ends an effect. It holds
  // for the list that ends at `dots_tracked_end`; a list changed from outside
  // is looked at whole in the next count-down.
  double dot_soonest = std::numeric_limits<double>::infinity();
  const UnitDot* dots_tracked_end = nullptr;
  uint32_t dot_countdowns_owed = 0;

  double control_remaining = 0.0;
  std::string control_type;  // "freeze" or "stun"
  double brittle_value = 0.0;
  double brittle_remaining = 0.0;

  std::string source_key = "_basic";
  std::string source_name = "Автоатаки";
  std::string source_color;
  // The source of the unit's basic attacks as the engine resolved it on the
  // first one; the engine checks it still names the three texts above.
  HitSource basic_hit;
  std::string color;

  // Heroes only.
  std::string hero_id;
  std::string school;
  int talent_count = 0;
  // Summons only.
  std::string summon_name;
  std::string familiar;
  std::string familiar_type;
  std::string familiar_role;
  bool banished = false;

  // Written by the field placement.
  bool ranged = false;
  int rank = 0;
  int facing = 0;
  std::optional<FieldPosition> field_pos;
  bool absent = false;  // team mode: an eliminated seat's hero

  // Heal cut of the catalyst passive: battle time until which heals are cut,
  // and poison ticks counted per side since that side's last mark.
  std::optional<double> catalyst_until;
  std::vector<std::pair<int, int>> catalyst_ticks;

  std::optional<ManaAid> mana_aid;  // team mode only
};

}  // namespace velkor
