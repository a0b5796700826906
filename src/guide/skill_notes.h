#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/action_record.h"
#include "catalog/build_entry.h"
#include "catalog/skill_record.h"
#include "guide/skill_words.h"

namespace velkor {

// The Russian words that explain a skill card, generated from its own record
// (or its forked record at two and three stars, with its temper), so that the
// words always match the rules the duel uses. Stateless; nothing is logged or
// thrown: an unknown card gives empty texts, an unknown action an empty piece.
class SkillNotes {
 public:
  enum class NumberForm { percent, plain, percent_minus };
  struct StatName {
    std::string_view key;
    std::string_view words;
    NumberForm form;
  };
  // The words written after a stat's number, and the number's form.
  static constexpr std::array<StatName, 19> STAT_NAMES = {{
      {"attack_speed", "скорости атак", NumberForm::percent},
      {"crit", "шанса крита", NumberForm::percent},
      {"armor", "брони", NumberForm::plain},
      {"hp_pct", "к запасу HP", NumberForm::percent},
      {"poison_amp", "урона ядом", NumberForm::percent},
      {"dodge", "уклонения", NumberForm::percent},
      {"crit_dmg", "урона критов", NumberForm::percent},
      {"heal_amp", "к лечению", NumberForm::percent},
      {"thorns", "отражения урона", NumberForm::percent},
      {"mana_regen", "к притоку маны", NumberForm::percent},
      {"summon_hp", "HP призывов", NumberForm::percent},
      {"summon_attack", "к атаке духов и спутника", NumberForm::percent},
      {"lifesteal", "вампиризма", NumberForm::percent},
      {"attack_pct", "к атаке", NumberForm::percent},
      {"low_hp_damage", "урона при HP ниже 50%", NumberForm::percent},
      {"cooldown_reduction", "перезарядки", NumberForm::percent_minus},
      {"double_cast", "к шансу повтора", NumberForm::percent},
      {"skill_amp", "урона навыков", NumberForm::percent},
      {"damage_reduction", "входящего урона", NumberForm::percent_minus},
  }};

  // The card's words for a seat whose build is `build`. `offered` matters only
  // for a card the seat does not own; `relics` and `savings` (swap savings)
  // price the next star. A build may also be given as bare card ids, each
  // standing for an owned card at one star without a path.
  static SkillWords describe(std::string_view id, std::span<const BuildEntry> build = {}, bool offered = true,
                             std::span<const std::string> relics = {}, std::span<const std::string> savings = {});
  static SkillWords describe(std::string_view id, std::span<const std::string> build, bool offered = true,
                             std::span<const std::string> relics = {}, std::span<const std::string> savings = {});

  // The effect sentence of a card record, every scaled number times `mult`.
  static std::string _effect(const SkillRecord& card, double mult);
  // The words of one action; "" for a type without words.
  static std::string _action(const ActionRecord& act, double mult);
  static std::string _trigger(const SkillRecord& card);
  static std::string _stat(std::string_view key, double value);
  // The number form of hero and card figures: at most two decimals, no
  // trailing zeros, a decimal comma, no grouping.
  static std::string _num(double value);
  static std::string _pct(double value);
  static std::string _purchase(std::string_view id, int rank, int branch, int count, int tier, std::string_view title,
                               bool offered, std::span<const std::string> relics,
                               std::span<const std::string> savings);
  static std::string _school_effect(std::string_view school, int tier, std::string_view description);

  // A build entry for a bare card id: owned at `star` stars, no path chosen.
  static BuildEntry bare_entry(std::string_view id, int star = 1) {
    BuildEntry entry;
    entry.id = std::string(id);
    entry.star = star;
    return entry;
  }

  // The next school tier a seat with `count` points of a school works toward.
  static int next_tier(int count) { return count < 2 ? 2 : count < 4 ? 4 : 6; }

 private:
  static std::string _buff_words(const ActionRecord& act, double value);
  static std::string _damage_words(const ActionRecord& act, const std::string& amount, double mult);
};

}  // namespace velkor
