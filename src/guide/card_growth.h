#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/battle_side.h"
#include "battle/participant.h"
#include "catalog/action_record.h"
#include "catalog/build_entry.h"
#include "catalog/skill_record.h"
#include "guide/growth_cell.h"
#include "guide/growth_table.h"
#include "guide/temper_gain.h"
#include "screens/hero_stats.h"

namespace velkor {

// How one skill card grows for one seat: its figures at one star, two stars
// and on each three-star path, and what its next temper rank adds. Every
// figure comes from the duel's own set-up: each column builds a silent side of
// the seat with the card at that state, so the hero's level, the rest of the
// build, relics, school tiers, talents and caps all count. A seat without a
// catalog hero, or a full build the card could only join by replacing another
// card, gets the card's figures alone.
//
// Stateless: nothing is cached, the seat is never changed, nothing throws or
// logs. A column is one activation of the card, never a whole duel.
class CardGrowth {
 public:
  CardGrowth() = delete;

  // The row label of each stat key.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> LABELS{{
      {"attack_speed", "Скорость атак"},
      {"summon_attack", "Атака духов"},
      {"armor", "Броня"},
      {"lifesteal", "Вампиризм"},
      {"crit", "Шанс крита"},
      {"attack_pct", "Атака"},
      {"hp_pct", "Здоровье"},
      {"low_hp_damage", "Урон при ране"},
      {"poison_amp", "Сила яда"},
      {"cooldown_reduction", "Перезарядка"},
      {"dodge", "Уклонение"},
      {"double_cast", "Шанс повтора"},
      {"crit_dmg", "Урон крита"},
      {"skill_amp", "Урон умений"},
      {"heal_amp", "Сила лечения"},
      {"damage_reduction", "Входящий урон"},
      {"thorns", "Отражение"},
      {"summon_hp", "Здоровье духов"},
      {"mana_regen", "Приток маны"},
  }};

  // The duel's caps the hero numbers do not name; the tests hold them to the
  // duel's own clamps.
  static constexpr double CRIT_CAP = 0.75;
  static constexpr double DODGE_CAP = 0.65;
  static constexpr double DAMAGE_REDUCTION_CAP = 0.75;

  // The caps a stat cell respects (fractions): the duel's.
  static constexpr std::array<std::pair<std::string_view, double>, 7> LIMITS{{
      {"crit", CRIT_CAP},
      {"dodge", DODGE_CAP},
      {"thorns", HeroStats::THORNS_CAP},
      {"lifesteal", HeroStats::LIFESTEAL_CAP},
      {"damage_reduction", DAMAGE_REDUCTION_CAP},
      {"cooldown_reduction", HeroStats::COOLDOWN_REDUCTION_CAP},
      {"double_cast", HeroStats::DOUBLE_CAST_CAP},
  }};

  // Maximum HP of the card-alone hero when no figure of the card is a share
  // of it; large enough to cap nothing, finite so no share of it is infinite.
  static constexpr double UNBOUNDED_HP = 1.0e9;
  // Maximum HP of the card-alone hero when the card heals or shields by a share of it.
  static constexpr double SHARE_HP = 100.0;

  using Column = std::vector<GrowthCell>;

  // The card's table for the seat (`p` may be a default seat) and the active
  // schools; none for a skill id outside the catalog.
  static std::optional<GrowthTable> describe(const Participant& p, std::span<const std::string> schools,
                                             std::string_view id);
  // What the entry's next temper rank adds; none when the card cannot be
  // tempered (below three stars, no path or no temper step).
  static std::optional<TemperGain> temper_gain(const Participant& p, std::span<const std::string> schools,
                                               const BuildEntry& entry);

  // ---- Building blocks ----
  // One column: the card `skill` (already at that growth step) on a side of
  // the seat copy `hero`, or alone when `hero` is null.
  static Column _column(const Participant* hero, std::span<const std::string> schools, std::string_view id,
                        const SkillRecord& skill, int star, int branch, int64_t temper = 0);
  // The same on an engine the caller reuses from column to column: it is
  // reset first, so no column sees the one before.
  static Column _column(BattleEngine& engine, const Participant* hero, std::span<const std::string> schools,
                        std::string_view id, const SkillRecord& skill, int star, int branch, int64_t temper = 0);
  static void _cell(Column& out, std::string label, double amount, std::string_view suffix = "",
                    std::string_view prefix = "", bool total = false);
  // A stat cell: the card's bonus to `key` after the cap's headroom. A side
  // without a hero id is the card-alone side.
  static void _modifier(Column& out, const BattleSide& side, std::string_view key, double bonus, bool temporary);
  // The card's first action whose type is among `kinds`; nullptr when none.
  static const ActionRecord* _action(const SkillRecord& skill, std::initializer_list<std::string_view> kinds);
  // The footnote on how the card's figures are counted.
  static std::string _note(const SkillRecord& skill);
  // The label of a stat key; the key itself when it has none.
  static std::string_view _label(std::string_view key);
};

}  // namespace velkor
