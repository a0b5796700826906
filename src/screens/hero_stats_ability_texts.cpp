/*
 * Turns grouped effect rows into the sentences for a hero's passive and ultimate. A passive is
 * either written out here for the hero or taken from the catalog's talent text, with a second
 * sentence added from level 3. The ultimate is told action by action, each taking its number from
 * the rows of the matching kind. Row values are ready text with the bonuses already counted, while
 * bonuses that have no row are scaled here with the side's modifiers, so the two must not be
 * mixed.
 */
#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

// The passive's and ultimate's own numbers, as the duel holds them.
constexpr double SELENE_SPIRIT_HP = 60.0;
constexpr double SELENE_SPIRIT_ATTACK = 10.0;
constexpr double SELENE_MANA = 6.0;
// The 10% bonus for a living creature, written as a base factor so that damage_amp is added to it
// instead of multiplying it.
constexpr double SELENE_CREATURE_DAMAGE = 1.1;
constexpr double RAGNAR_DAMAGE = 12.0;
constexpr double RAGNAR_MISSING_HP_DAMAGE = 24.0;
constexpr double SOLAN_DAMAGE = 20.0;
constexpr double VESNA_ARROW = 18.0;
constexpr double VESNA_ARROW_FROM_3 = 30.0;
constexpr double NYXAR_MANA = 6.0;
constexpr double LYRA_MANA = 8.0;
constexpr double SAIRA_MANA_BACK = 4.0;
constexpr double BRAN_DAMAGE = 24.0;
constexpr double EID_MANA = 10.0;
// Percent of maximum HP as a whole number, printed as it stands and not scaled by any bonus.
constexpr int AUREA_START_SHIELD = 8;
constexpr int AUREA_START_SHIELD_FROM_3 = 10;

// Effect rows of one origin, read by kind: the first, or one after another.
class GroupReader {
 public:
  // Keeps a reference, so the groups must outlive the reader.
  explicit GroupReader(const HeroStats::RowGroups& groups) : _groups(groups) {}

  const StatRow* first(std::string_view kind) const {
    const auto found = _groups.find(kind);
    return found == _groups.end() || found->second.empty() ? nullptr : &found->second.front();
  }
  // Takes the first row of the kind and does not move the position kept by next(), so repeated
  // calls give the same number. A missing row reads as a formatted zero, which keeps the sentence
  // whole.
  std::string value(std::string_view kind) const {
    const StatRow* row = first(kind);
    return row ? row->value : HeroStats::_num(0.0);
  }
  // Hands out the rows of one kind in order, with a separate position for each kind, and returns
  // null once they run out. The position starts at zero because the map creates a missing entry
  // that way.
  const StatRow* next(std::string_view kind) {
    const auto found = _groups.find(kind);
    if (found == _groups.end()) return nullptr;
    std::size_t& at = _taken[std::string(kind)];
    return at < found->second.size() ? &found->second[at++] : nullptr;
  }

 private:
  const HeroStats::RowGroups& _groups;
  std::map<std::string, std::size_t, std::less<>> _taken;
};

// Starts with a space and is empty when the action has no duration, so callers can append it
// without a check.
std::string duration_text(const ActionRecord& action) {
  if (!action.duration) return {};
  return std::string(" на ").append(HeroStats::_num(*action.duration)).append(" с");
}

// The index is the place of the action in the passive's catalog entry. A shorter list gives 0
// instead of reading past the end.
double action_duration(const HeroPassive& passive, std::size_t index) {
  return index < passive.actions.size() ? passive.actions[index].duration_or_default() : 0.0;
}

// The fourteen heroes whose passive is told by a text of its own.
std::optional<std::string> own_passive(const BattleSide& side, BattleEngine& engine, const GroupReader& rows) {
  const std::string_view hero = side.hero_id;
  const bool enhanced = side.level >= 3;
  const StatMods& mods = side.mods;
  // Scales the fixed damage numbers by damage_amp alone: 12 with a bonus of 0.25 becomes 15. Skill
  // and school bonuses are left out, unlike in damage_part.
  const auto A = [&mods](double x) { return HeroStats::_num(x * (1.0 + mods.get(StatKey::damage_amp))); };
  // Mana gained by the hero goes through the same conversion as the sheet's mana lines, so the two
  // agree.
  const auto M = [&engine, &side](double x) { return HeroStats::_num(HeroStats::_mana(engine, side, x)); };
  const std::string cooldown = HeroStats::_num(side.hero.passive.cooldown_or_default());
  std::string text;
  if (hero == "selene") {
    text.append("Каждое 3-е попадание зовёт духа (")
        .append(HeroStats::_num(SELENE_SPIRIT_HP * (1.0 + mods.get(StatKey::summon_hp))))
        .append(" HP, атака ")
        .append(HeroStats::_num(SELENE_SPIRIT_ATTACK * (1.0 + mods.get(StatKey::summon_attack))))
        .append("), если нет своих существ. Иначе 30 щита на 4 с.");
    if (enhanced) text.append(" Ещё ").append(M(SELENE_MANA)).append(" маны за 3 попадания. Пока живо своё существо, +10% урона.");
  } else if (hero == "ragnar") {
    text.append("Каждое 2-е попадание наносит ещё ").append(A(RAGNAR_DAMAGE)).append(" урона и до ")
        .append(A(RAGNAR_MISSING_HP_DAMAGE)).append(" сверху по мере потери HP.");
    if (enhanced) text.append(" Лечение до ").append(rows.value("heal")).append(" HP.");
  } else if (hero == "iskra") {
    text.append("Каждое 2-е попадание даёт ").append(rows.value("shield")).append(" щита на 4 с. Если щит уже был, цель ещё и горит 3 с (")
        .append(rows.value("burn")).append(").");
  } else if (hero == "solan") {
    text.append("Каждое 3-е попадание даёт 29 щита на 3 с");
    text.append(enhanced ? std::string(" и наносит ещё ").append(A(SOLAN_DAMAGE)).append(" урона.") : std::string("."));
  } else if (hero == "vesna") {
    text.append("Каждое 2-е попадание выпускает ещё одну стрелу на ").append(A(enhanced ? VESNA_ARROW_FROM_3 : VESNA_ARROW))
        .append(" урона.");
  } else if (hero == "nyxar") {
    text.append("Каждое 3-е попадание задерживает атаку цели на 0,38 с.");
    // The stolen amount is a plain 6, while the amount gained is converted, so the two numbers can
    // differ for the same effect.
    if (enhanced) text.append(" Крадёт до 6 маны и даёт до ").append(M(NYXAR_MANA)).append(".");
  } else if (hero == "lyra") {
    text.append("3 попадания подряд по одной цели усиливают прямой урон следующего активного навыка на 20%.");
    if (enhanced) text.append(" Ещё +").append(M(LYRA_MANA)).append(" маны.");
  } else if (hero == "saira") {
    text.append("Каждое 4-е попадание отнимает до 8 маны.");
    // The base of 4 is half of the 8 drained, and the conversion is applied to that half.
    if (enhanced) text.append(" Возвращает половину с учётом притока, до ").append(M(SAIRA_MANA_BACK)).append(".");
  } else if (hero == "bran") {
    text.append("После 3 автоатак врага следующее попадание наносит ещё ").append(A(BRAN_DAMAGE)).append(" урона и даёт ")
        .append(rows.value("shield")).append(" щита на 2 с.");
  } else if (hero == "orin") {
    text.append("При первом разрушении щита уроном +12 брони на 4 с.");
    if (enhanced) text.append(" Лечение до ").append(rows.value("heal")).append(" HP.");
  } else if (hero == "nima") {
    text.append("Каждое 4-е попадание отравляет цель на 3 с (").append(rows.value("poison")).append(").");
    if (enhanced) text.append(" Первый урон этого яда лечит на ").append(rows.value("heal")).append(" HP.");
  } else if (hero == "eid") {
    text.append("3 разных активных навыка дают ").append(M(EID_MANA)).append(" маны.");
    if (enhanced) text.append(" Ещё 35 щита на 3 с.");
  } else if (hero == "vlad") {
    text.append("+10% вампиризма. Каждое попадание автоатакой лечит ещё на ").append(rows.value("heal")).append(" HP.");
  } else if (hero == "aurea") {
    // The 4% is the base share, and the row's value after it is the resulting heal with the
    // bonuses counted. The level changes only the starting shield here.
    text.append("На старте щит ").append(std::to_string(enhanced ? AUREA_START_SHIELD_FROM_3 : AUREA_START_SHIELD))
        .append("% от запаса HP. Каждые ").append(cooldown).append(" с восстанавливает 4% HP, до ")
        .append(rows.value("heal")).append(" с бонусами.");
  } else {
    // No text of its own: _passive then falls back to the catalog's talent.
    return std::nullopt;
  }
  return text;
}

// The second sentence of the other ten heroes from level 3.
std::string second_sentence(const BattleSide& side, const GroupReader& rows) {
  const std::string_view hero = side.hero_id;
  const HeroPassive& passive = side.hero.passive;
  const std::string cooldown = HeroStats::_num(passive.cooldown_or_default());
  // The first target's number is the row's ready text, but the second needs arithmetic and so
  // starts from the raw power. A power of 40 with a share of 0.5 would show 20. Without a damage
  // row both read as zero.
  const auto chain = [&rows](std::string lead) {
    const StatRow* damage = rows.first("damage");
    return lead.append(" молния наносит ").append(rows.value("damage")).append(" урона первой цели и ")
        .append(HeroStats::_num(damage ? damage->power * HeroStats::CHAIN_SHARE : 0.0)).append(" второй.");
  };
  if (hero == "ignis") {
    return std::string("Попадание поджигает цель на ").append(HeroStats::_num(action_duration(passive, 0)))
        .append(" с (").append(rows.value("burn")).append(").");
  }
  if (hero == "slyva") {
    return std::string("Попадание замедляет врага на ").append(rows.value("slow")).append(" на ")
        .append(HeroStats::_num(action_duration(passive, 0))).append(" с.");
  }
  if (hero == "morwen") return "На старте призывает духа. Первый павший дух вернётся с 50% HP. Кроме спутника и клона.";
  if (hero == "kage") return std::string("Ещё +6% уклонения и ").append(rows.value("damage")).append(" урона при крите.");
  if (hero == "volt") return chain("При крите");
  if (hero == "thrag") return chain(std::string("Раз в ").append(cooldown).append(" с"));
  if (hero == "bombur") {
    // The chance is stored as a fraction, so 0.25 is shown as 25%.
    return std::string("При попадании с шансом ").append(HeroStats::_num(passive.chance_or_default() * 100.0))
        .append("% наносит ").append(rows.value("damage")).append(" урона всем врагам.");
  }
  if (hero == "elowen") {
    // The poison's duration is read from the second action of this passive, so reordering its
    // actions in the catalog would change the number shown.
    return std::string("Раз в ").append(cooldown).append(" с лечит на ").append(rows.value("heal"))
        .append(" HP и отравляет всех врагов на ").append(HeroStats::_num(action_duration(passive, 1)))
        .append(" с (").append(rows.value("poison")).append(").");
  }
  if (hero == "rune") {
    const auto& talents = GameDatabase::hero_presentation(hero).talents;
    // The catalog text comes without a closing period, so one is added here, as _passive does for
    // the first talent.
    return talents.size() > 1 ? talents[1].text + "." : std::string();
  }
  if (hero == "pest") {
    return std::string("Раз в ").append(cooldown).append(" с яд всем (").append(rows.value("poison")).append(" на ")
        .append(HeroStats::_num(action_duration(passive, 0)))
        .append(" с). 3 срабатывания яда по герою снижают его лечение на 20% на 3 с. Откат 6 с.");
  }
  return {};
}

// Writes one damage action as a phrase: who is hit, the row's ready number, then the conditional
// extras. The flag first_part means that no earlier action has produced text, not that this is the
// first action in the list.
std::string damage_part(const BattleSide& side, const ActionRecord& action, const StatRow& row, bool first_part) {
  const StatMods& mods = side.mods;
  const double scale = (1.0 + mods.get(StatKey::skill_amp)) * (1.0 + mods.get(StatKey::school_amp));
  // Extras have no rows, so they get the bonuses here. The skill and school bonuses multiply the
  // damage bonus: an extra of 20 with damage_amp 0.1, skill_amp 0.2 and no school bonus is 20 *
  // 1.1 * 1.2 = 26.4.
  const auto B = [&](double x) { return HeroStats::_num(x * (1.0 + mods.get(StatKey::damage_amp)) * scale); };
  std::string word = action.target == "all_enemies"    ? "Всем врагам"
                     : action.target == "second_enemy" ? "Второй цели, если есть,"
                                                       : "Цели";
  // The hero's own wording is tested before the general rule for a repeated hit, so it wins over
  // the word chosen from the target.
  if (side.hero_id == "ignis" && !first_part) {
    word = "Второй метеор наносит всем ещё";
  } else if (side.hero_id == "vesna") {
    word = row.label + " по герою  · ";
  } else if (action.target == "enemy" && !first_part) {
    word = "Основной цели ещё";
  }
  std::string part = word.append(" ").append(row.value).append(" урона");
  // Both fields concern the same targets, so they are summed into one number, and an absent one
  // counts as zero. The poison pair below works the same way.
  if (action.summon_bonus || action.creature_bonus) {
    part.append(", существам ещё ").append(B(action.summon_bonus.value_or(0.0) + action.creature_bonus.value_or(0.0)));
  }
  if (action.poison_bonus || action.poison_extra) {
    part.append(", отравленным ещё ").append(B(action.poison_bonus.value_or(0.0) + action.poison_extra.value_or(0.0)));
  }
  if (action.burn_bonus) part.append(", горящим ещё ").append(B(*action.burn_bonus));
  if (action.slow_bonus) part.append(", замедленным ещё ").append(B(*action.slow_bonus));
  // From level 3 this hero's line shows the full hit with a living creature, not the addition. The
  // companion bonus is already inside it, which is why the branch below must not print it again.
  if (side.hero_id == "selene" && side.level >= 3) {
    const double amount = action.amount_or_default() + action.companion_bonus.value_or(0.0);
    // The bonuses are added before multiplying: an amount of 60 with damage_amp 0.2 and a scale of
    // 1 gives 60 * 1.3 = 78, while chaining 1.2 and 1.1 would give 79.2.
    part.append(", с живым своим существом — ")
        .append(HeroStats::_num(amount * (SELENE_CREATURE_DAMAGE + mods.get(StatKey::damage_amp)) * scale));
  } else if (action.companion_bonus) {
    part.append(", с живым своим существом ещё ").append(B(*action.companion_bonus));
  }
  if (action.type == "execute") {
    // The threshold is a fraction of HP shown as a percentage, and the bonus is the addition to
    // the main number, not the total.
    part.append(", при ").append(HeroStats::_num(action.threshold_or_default() * 100.0)).append("% HP и ниже ещё ")
        .append(B(action.bonus_or_default()));
  }
  return part;
}

// The first two stats get their wording here before the shared labels are searched, so a label for
// them in BUFF_LABELS has no effect on this text. An unknown stat still gets a general word.
std::string buff_title(std::string_view stat) {
  if (stat == "attack_speed") return "Скорость атак";
  if (stat == "damage_reduction") return "Защита всех своих";
  for (const auto& [key, label] : HeroStats::BUFF_LABELS) {
    if (key == stat) return std::string(label);
  }
  return "Усиление";
}

}  // namespace

std::string HeroStats::_passive(const BattleSide& side, BattleEngine& engine, const RowGroups& effect) {
  const GroupReader rows(effect);
  if (std::optional<std::string> own = own_passive(side, engine, rows)) return *own;
  const auto& talents = GameDatabase::hero_presentation(side.hero_id).talents;
  std::string text = talents.empty() ? std::string() : talents.front().text;
  // Below level 3 only the first talent is told; the second sentence belongs to the upgraded
  // passive.
  if (side.level < 3) return text.append(".");
  return text.append(". ").append(second_sentence(side, rows));
}

std::string HeroStats::_ultimate(const BattleSide& side, const RowGroups& values) {
  GroupReader rows(values);
  std::vector<std::string> parts;
  // Follows the order of the catalog's actions. Where rows are taken with next(), those of one
  // kind must come in the same order as their actions, or the numbers would land in the wrong
  // phrases.
  for (const ActionRecord& action : side.ult_entry.actions) {
    const std::string_view type = action.type;
    const std::string duration = duration_text(action);
    std::string part;
    if (type == "damage" || type == "execute") {
      // Without a row the part stays empty and the action is left out of the text.
      if (const StatRow* row = rows.next("damage")) part = damage_part(side, action, *row, parts.empty());
    } else if (type == "chain") {
      // Takes from the same run of damage rows as the branch above, so an ultimate that mixes hits
      // and chains keeps its numbers aligned.
      if (const StatRow* row = rows.next("damage")) {
        part = std::string("Цепь до ").append(std::to_string(action.jumps_or_default())).append(" целей. Первой ")
                   .append(row->value).append(", остальным по ").append(_num(row->power * CHAIN_SHARE));
      }
    } else if (type == "heal") {
      part = std::string("Лечение до ").append(rows.value("heal")).append(" HP");
    } else if (type == "shield") {
      std::string condition;
      if (action.once.value_or(false)) condition = "Только в первый раз ";
      // Replaces the first condition when both are set, so the text names only the poison one.
      if (action.requires_poison.value_or(false)) condition = "Если до ульты был отравлен враг, ";
      // The argument is evaluated before append changes the string, so empty() still sees the bare
      // condition. It picks the capital letter when the shield opens the phrase and the small one
      // after a condition.
      part = condition.append(condition.empty() ? "Щит " : "щит ").append(rows.value("shield")).append(duration);
    } else if (type == "status") {
      // Any status other than poison is worded as burning and takes its number from the burn rows.
      const bool poison = action.status_or_default() == "poison";
      const StatRow* row = rows.next(poison ? "poison" : "burn");
      const std::string effect = (row ? row->value : _num(0.0)) + duration;
      const std::string title = poison ? "Яд" : "Горение";
      part = action.target == "all_enemies"
                 ? title + " всем врагам " + effect
                 : std::string("Только основной цели ещё ").append(effect).append(poison ? " (яд)" : " (горение)");
    } else if (type == "freeze") {
      part = "Заморозка всех врагов" + duration;
    } else if (type == "stun") {
      part = (action.target == "enemy_summons" ? std::string("Оглушение существ") : std::string("Оглушение всех врагов")) +
             duration;
    } else if (type == "brittle") {
      part = std::string("Враги получают на ").append(rows.value("brittle")).append(" больше урона").append(duration);
    } else if (type == "slow") {
      part = std::string(action.target == "all_enemies" ? "Все враги" : "Цель").append(" · замедление ")
                 .append(rows.value("slow")).append(duration);
    } else if (type == "buff") {
      // Each buff action takes the next buff row, so an ultimate with several buffs gives each its
      // own number.
      const StatRow* row = rows.next("buff");
      part = buff_title(action.stat_or_default()).append(" +").append(row ? row->value : _num(0.0)).append(duration);
      if (action.refresh.value_or(false)) part.append(" без суммирования");
    } else if (type == "mana") {
      part = std::string("Возврат ").append(rows.value("gain")).append(" маны");
    } else if (type == "summon") {
      part = std::string("Призыв духа (").append(rows.value("summon_hp")).append(" HP, атака ")
                 .append(rows.value("summon_atk")).append("). 4 места со спутником");
    } else if (type == "delay_attack") {
      part = std::string("Задержка атаки ").append(action.target == "all_enemies" ? "всех врагов" : "цели").append(" на ")
                 .append(_num(action.amount_or_default())).append(" с");
    } else if (type == "rewind") {
      const bool pair = action.count_or_default() == 2;
      // At the maximum level an action that shortens just one cooldown leaves the part empty and
      // is not mentioned; one that shortens two is shown at any level.
      if (side.level < GameDatabase::MAX_LEVEL || pair) {
        part = std::string(pair ? "Две самые долгие перезарядки" : "Самая долгая перезарядка")
                   .append(" навыков короче на ").append(_num(action.seconds_or_default())).append(" с. Ритуалы не затронуты");
      }
    }
    // Drops actions that gave no text, such as an unknown type, so they leave no stray separator
    // and do not count as an earlier part for first_part.
    if (!part.empty()) parts.push_back(std::move(part));
  }
  // Returns early so that an ultimate without text gives an empty string and not a lone period.
  if (parts.empty()) return {};
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Parts carry no period of their own: two parts A and B become "A. B." once the last one is
    // added.
    if (i > 0) text += ". ";
    text += parts[i];
  }
  return text.append(".");
}

}  // namespace velkor
