/*
 * Turns the effects of a hero's runtime cards into stats rows with Russian hints. _effects walks
 * the passive, the build, the special effects and the ultimate; _entry sends each action of a card
 * to action_rows, which picks the row by action type. One EffectCounts travels through the whole
 * walk and hands out row ids, so the order of cards decides which row gets a short id. Hint text
 * gathers in a Hint, which drops it when hints are off, while the amounts are computed either way.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

constexpr std::string_view HERO_PASSIVE = "_hero_passive";
constexpr std::string_view ULTIMATE = "_ult";

// An unlisted trigger, periodic included, yields an empty phrase and leaves the title as it is;
// card_title words the periodic case itself.
std::string_view trigger_phrase(std::string_view trigger) {
  if (trigger == "on_hit") return " при попадании";
  if (trigger == "on_crit") return " при крите";
  if (trigger == "on_damage_taken") return " при получении урона";
  if (trigger == "on_ally_death") return " при гибели союзника";
  return "";
}

// The words every hint of a runtime card begins with.
std::string card_title(const BattleSide& side, const BattleCard& entry) {
  if (entry.id == ULTIMATE) return entry.name + " · ульта за 100 маны";
  std::string title = entry.id == HERO_PASSIVE ? std::string(entry.name).append(" · ").append(side.hero.name)
                                               : HeroStats::_card_title(entry.name, entry.star, entry.temper);
  if (entry.type == "passive") {
    // A periodic passive returns before its chance is looked at, so the title names the interval
    // alone. Shorter cooldowns are shown as PERIODIC_FLOOR, and heal_row applies the same floor in
    // its label.
    if (entry.trigger == "periodic") {
      return title.append(" раз в ").append(HeroStats::_num(std::max(HeroStats::PERIODIC_FLOOR, entry.trigger_cooldown)))
          .append(" с");
    }
    title.append(trigger_phrase(entry.trigger));
    if (entry.chance < 1.0) title.append(" с шансом ").append(HeroStats::_num(entry.chance * 100.0)).append("%");
  } else if (entry.mana_trigger) {
    title.append(" · ритуал за 100 общего заряда");
  }
  return title;
}

std::string duration_text(const ActionRecord& action) {
  if (!action.duration) return {};
  return std::string(" на ").append(HeroStats::_num(*action.duration)).append(" с");
}

std::string_view target_phrase(const ActionRecord& action) {
  // The type is tested before the target, so a chain gets this wording whatever its target field
  // says.
  if (action.type == "chain") return "по первой цели цепи";
  if (action.target == "all_enemies") return "каждому врагу";
  if (action.target == "second_enemy") return "второй цели, если она есть,";
  return "по одной цели";
}

std::string_view buff_label(std::string_view stat) {
  for (const auto& [key, label] : HeroStats::BUFF_LABELS) {
    if (key == stat) return label;
  }
  return "Усиление";
}

// The amplifier keys of one effect: at most three, kept without a heap.
class AmplifierKeys {
 public:
  explicit AmplifierKeys(StatKey first) { push_back(first); }
  // The array holds three keys and the size is not checked, so a caller may add at most two after
  // the constructor's one. damage_row and dot_row both reach exactly that limit.
  void push_back(StatKey key) { _keys[_size++] = key; }
  std::span<const StatKey> keys() const { return {_keys.data(), _size}; }
  // As HeroStats::_amplify, in the same order.
  double amplify(const BattleSide& side, double base) const {
    // The bonuses compound: 100 with 0.2 and 0.1 becomes 100 × 1.2 × 1.1 = 132, not 130.
    for (std::size_t i = 0; i < _size; ++i) base *= 1.0 + side.mods.get(_keys[i]);
    return base;
  }

 private:
  std::array<StatKey, 3> _keys{};
  std::size_t _size = 0;
};

// A hint under construction. While the rows' readers show no hints (the
// ability sheet, the growth columns) every append is dropped and the row
// gets an empty hint.
class Hint {
 public:
  explicit Hint(bool wanted) : _wanted(wanted) {
    if (wanted) _text.reserve(HeroStats::USUAL_HINT);
  }
  // append ignores its text when hints are off, but the arguments are still built; callers test
  // this first to skip that work.
  bool wanted() const { return _wanted; }
  Hint& append(std::string_view text) {
    if (_wanted) _text.append(text);
    return *this;
  }
  Hint& titles(const HeroStats::BonusTitles& sources, std::span<const StatKey> keys) {
    if (_wanted) sources.append_named(_text, keys);
    return *this;
  }
  Hint& titles(const HeroStats::BonusTitles& sources, std::initializer_list<StatKey> keys) {
    return titles(sources, std::span<const StatKey>(keys.begin(), keys.size()));
  }
  std::string take() { return std::move(_text); }

 private:
  bool _wanted;
  std::string _text;
};

// What one runtime card's actions are read with.
struct CardContext {
  const BattleSide& side;
  const BattleCard& entry;
  const HeroStats::BonusTitles& sources;
  HeroStats::EffectCounts& effects;
  std::string title;
  double mult;
};

// The conditional bonuses of a damage action, appended to its hint.
void append_damage_extras(Hint& hint, const ActionRecord& action, double mult) {
  auto add = [&hint](std::string_view before, double amount) {
    hint.append(before).append(HeroStats::_num(amount)).append(" базового урона.");
  };
  if (action.type == "execute") {
    hint.append(" При здоровье цели до ")
        .append(HeroStats::_num(action.threshold_or_default() * 100.0))
        .append("%");
    add(" ещё ", action.bonus_or_default() * mult);
  }
  if (action.guaranteed_crit.value_or(false)) hint.append(" Всегда крит.");
  // The bonus part is added as it stands and only the extra part takes the star multiplier: a
  // bonus of 10 and an extra of 20 at 1.5 give 10 + 30 = 40. The creature pair below follows the
  // same pattern.
  if (action.poison_bonus || action.poison_extra) {
    add(" По отравленным ещё ", action.poison_bonus.value_or(0.0) + action.poison_extra.value_or(0.0) * mult);
  }
  if (action.burn_bonus) add(" По горящим ещё ", *action.burn_bonus * mult);
  if (action.slow_bonus) add(" По замедленным ещё ", *action.slow_bonus * mult);
  if (action.companion_bonus) add(" При живом своём существе ещё ", *action.companion_bonus * mult);
  if (action.summon_bonus || action.creature_bonus) {
    add(" По существам ещё ", action.summon_bonus.value_or(0.0) + action.creature_bonus.value_or(0.0) * mult);
  }
}

void damage_row(std::vector<StatRow>& rows, CardContext& card, const ActionRecord& action, double amount,
                Hint hint) {
  const BattleCard& entry = card.entry;
  // Passives get no skill_amp, and school_amp needs a non-empty card school equal to the hero's.
  // The same keys scale the amount and name the bonuses in the hint, so a new amplifier added here
  // reaches both.
  AmplifierKeys keys{StatKey::damage_amp};
  if (entry.type != "passive") keys.push_back(StatKey::skill_amp);
  if (!entry.school.empty() && entry.school == card.side.hero.school) keys.push_back(StatKey::school_amp);
  hint.append("Урон ").append(target_phrase(action)).append(" до брони и критов.");
  if (hint.wanted()) append_damage_extras(hint, action, card.mult);
  hint.titles(card.sources, keys.keys());
  std::string_view label = entry.id == ULTIMATE ? "Удар ульты" : "Удар навыка";
  if (action.target == "second_enemy") label = "Вторая цель";
  // label is a view, so the numbered text needs an owner that lives until the _row call; declared
  // inside the branch, it would leave label dangling.
  std::string volley;
  if (entry.id == ULTIMATE && card.side.hero_id == "vesna") {
    // The counter sits in the shared effects, so successive ultimate damage actions are numbered
    // 1, 2, 3. This label also replaces the second-target one set above.
    volley = std::string("Залп ").append(std::to_string(++card.effects.volleys));
    label = volley;
  }
  HeroStats::_row(rows, HeroStats::_effect_id(card.effects, "damage", entry.id, false), label,
                  keys.amplify(card.side, amount), hint.take(), entry.id);
}

void summon_rows(std::vector<StatRow>& rows, CardContext& card, const ActionRecord& action, Hint hint) {
  const StatMods& mods = card.side.mods;
  // The star multiplier and the summon bonus multiply: 40 at 1.5 with a bonus of 0.2 gives 40 ×
  // 1.5 × 1.2 = 72.
  const double attack = action.attack_or_default() * card.mult * (1.0 + mods.get(StatKey::summon_attack));
  const double health = action.hp_or_default() * card.mult * (1.0 + mods.get(StatKey::summon_hp));
  hint.append("За раз до ").append(std::to_string(action.count_or_default())).append(". Всего 4 места со спутником.");
  const std::string& id = card.entry.id;
  // Copied after the common text and before any titles, so each of the two rows names just its own
  // bonus.
  Hint attack_hint = hint;
  attack_hint.titles(card.sources, {StatKey::summon_attack});
  hint.titles(card.sources, {StatKey::summon_hp});
  HeroStats::_row(rows, std::string("summon_atk:").append(id), "Удар духа", attack, attack_hint.take(), id);
  HeroStats::_row(rows, std::string("summon_hp:").append(id), "Здоровье духа", health, hint.take(), id);
}

// A damage-over-time row; the hint holds the words of its origin.
void dot_row(std::vector<StatRow>& rows, const BattleSide& side, const HeroStats::BonusTitles& sources,
             HeroStats::EffectCounts& effects, std::string_view id, Hint hint, std::string_view kind,
             double dps, double duration) {
  // Any kind other than poison is worded and amplified as burning. school_amp depends on the
  // hero's school, poison for poison and fire for the rest; the card's school plays no part here.
  const bool poison = kind == "poison";
  AmplifierKeys keys{StatKey::damage_amp};
  if (poison) keys.push_back(StatKey::poison_amp);
  if ((poison && side.hero.school == "poison") || (!poison && side.hero.school == "fire"))
    keys.push_back(StatKey::school_amp);
  hint.append("Одно наложение на ").append(HeroStats::_num(duration)).append(" с. ");
  hint.append(poison ? "Обходит броню и щит." : "Обходит броню.");
  if (poison && side.flags.poison_crit) hint.append(" Без возможного крита.");
  hint.titles(sources, keys.keys());
  HeroStats::_row(rows, HeroStats::_effect_id(effects, kind, id, true), poison ? "Яд" : "Горение",
                  keys.amplify(side, dps), hint.take(), std::string(id), "/с");
}

// A heal row, split in two parts when a second wave follows; the hint holds
// the words of its origin.
void heal_row(std::vector<StatRow>& rows, const BattleSide& side, const HeroStats::BonusTitles& sources,
              HeroStats::EffectCounts& effects, std::string_view id, Hint hint, double base, double every,
              bool scales_with_hp, double second) {
  const double max_hp = side.hero_unit->max_hp;
  const double amp = 1.0 + side.mods.get(StatKey::heal_amp);
  // second is a part of base, not an addition to it. With base 300, second 100 and a heal bonus of
  // 0.2 the waves are 240 and 120, together 360. Each wave is capped at full health separately.
  // second must not exceed base, or the first part would turn negative.
  const double first_part = std::min(max_hp, (base - second) * amp);
  const double second_part = std::min(max_hp, second * amp);
  const double amount = first_part + second_part;
  std::optional<std::string> wave;
  if (second > 0.0) {
    // Built even when hints are off, because wave_line needs the text as well.
    wave = HeroStats::_num(first_part)
               .append(" HP сразу  ·  ещё ")
               .append(HeroStats::_num(second_part))
               .append(" через 2 с");
    hint.append(*wave).append(". Вторая волна действует, если герой жив.");
  } else if (hint.wanted()) {
    hint.append("Восстанавливает до ")
        .append(HeroStats::_num(amount))
        .append(" здоровья, в пределах потери.");
  }
  if (scales_with_hp) {
    hint.titles(sources, {StatKey::heal_amp, StatKey::hp_pct});
  } else {
    hint.titles(sources, {StatKey::heal_amp});
  }
  std::string label(id == ULTIMATE ? "Лечение ульты" : "Лечение");
  if (every > 0.0)
    label.append(" раз в ").append(HeroStats::_num(std::max(HeroStats::PERIODIC_FLOOR, every))).append(" с");
  // _row may add nothing, as for an amount of 0. Comparing sizes keeps the wave text from landing
  // on an earlier row, or from calling back() on an empty vector.
  const std::size_t before = rows.size();
  HeroStats::_row(rows, HeroStats::_effect_id(effects, "heal", id, true), label, amount, hint.take(),
                  std::string(id));
  if (rows.size() > before) rows.back().wave_line = std::move(wave);
}

void action_rows(std::vector<StatRow>& rows, BattleEngine& engine, CardContext& card, const ActionRecord& action) {
  const BattleSide& side = card.side;
  const std::string& id = card.entry.id;
  const bool ult = id == ULTIMATE;
  Hint hint(card.effects.hints);
  hint.append(card.title).append(". ");
  double amount = action.amount.value_or(0.0) * card.mult;
  // A percent_max share replaces the flat amount: 1000 health with 0.1 at a multiplier of 1.5
  // gives 150, and the hint states 15%.
  if (action.percent_max) {
    amount = side.hero_unit->max_hp * *action.percent_max * card.mult;
    hint.append(HeroStats::_num(*action.percent_max * card.mult * 100.0)).append("% макс. здоровья. ");
  }
  const std::string_view type = action.type;
  if (type == "status") {
    dot_row(rows, side, card.sources, card.effects, id, std::move(hint), action.status_or_default(),
            action.dps_or_default() * card.mult, action.duration_or_default());
  } else if (type == "heal") {
    const double every = card.entry.trigger == "periodic" ? card.entry.trigger_cooldown : 0.0;
    // Keeps the second wave within the total, which heal_row relies on when it subtracts it from
    // the base.
    const double second = std::min(amount, action.second_heal.value_or(0.0) * card.mult);
    heal_row(rows, side, card.sources, card.effects, id, std::move(hint), amount, every,
             action.percent_max.has_value(), second);
  } else if (type == "shield") {
    hint.append("Даёт щит").append(duration_text(action));
    if (action.once.value_or(false)) hint.append(" только в первый раз");
    if (action.requires_poison.value_or(false)) hint.append(" при наличии отравленного врага");
    hint.append(". Общий предел щита — ").append(HeroStats::_num(BattleEngine::SHIELD_CAP * 100.0)).append("% здоровья.");
    HeroStats::_row(rows, std::string("shield:").append(id), ult ? "Щит ульты" : "Щит навыка", amount,
                    hint.take(), id);
  } else if (type == "damage" || type == "execute" || type == "chain") {
    damage_row(rows, card, action, amount, std::move(hint));
  } else if (type == "summon") {
    summon_rows(rows, card, action, std::move(hint));
  } else if (type == "buff") {
    const std::string_view stat = action.stat_or_default();
    // Armor buffs are plain points, other stats are fractions shown as percent: at a multiplier of
    // 1.2 an armor value of 10 shows 12, and 0.1 of another stat shows 12%.
    const bool flat = stat == "armor";
    const double value = action.value_or_default() * card.mult * (flat ? 1.0 : 100.0);
    hint.append("Временный бонус").append(duration_text(action)).append(". В постоянные характеристики не включён.");
    HeroStats::_row(rows, std::string("buff:").append(stat).append(":").append(id),
                    std::string(buff_label(stat)).append(" ↑"), value, hint.take(), id, flat ? "" : "%");
  } else if (type == "mana") {
    hint.append("Пополнение маны за срабатывание.");
    hint.titles(card.sources, {StatKey::mana_regen});
    HeroStats::_row(rows, std::string("gain:").append(id), "Мана",
                    HeroStats::_mana(engine, side, action.amount.value_or(0.0)), hint.take(), id);
  } else if (type == "slow" || type == "brittle") {
    const std::string_view label = type == "slow" ? "Замедление" : "Уязвимость";
    // value wins over amount whenever it is set, even to 0; with neither, the number is 0. The
    // star multiplier is not applied.
    const double value = action.value ? *action.value : action.amount.value_or(0.0);
    hint.append(label).append(duration_text(action)).append(".");
    HeroStats::_row(rows, std::string(type).append(":").append(id), label, value * 100.0, hint.take(), id, "%");
  } else if (type == "stun" || type == "freeze") {
    hint.append("Длительность контроля до сопротивления цели.");
    HeroStats::_row(rows, HeroStats::_effect_id(card.effects, type, id, false),
                    type == "stun" ? "Оглушение" : "Заморозка", action.duration_or_default(), hint.take(), id,
                    " с");
  } else if (type == "cooldown_reset") {
    hint.append("Сокращает ожидание других обычных навыков. Эхо не повторяет этот эффект.");
    HeroStats::_row(rows, std::string("reset:").append(id), "Откат", action.seconds_or_default(), hint.take(), id,
                    " с");
  }
}

// The side's runtime card of that id: a timed card or ritual before a
// triggered one, the last of a list where an id repeats.
const BattleCard* runtime_card(const BattleSide& side, std::string_view id) {
  const auto same_id = [id](const BattleCard& card) { return card.id == id; };
  // The reverse search finds the last match. The returned pointer refers into side's own vectors,
  // so it holds only while those stay unchanged; null means no card has that id, and callers test
  // for it.
  const auto active = std::find_if(side.actives.rbegin(), side.actives.rend(), same_id);
  if (active != side.actives.rend()) return &*active;
  const auto trigger = std::find_if(side.triggers.rbegin(), side.triggers.rend(), same_id);
  return trigger != side.triggers.rend() ? &*trigger : nullptr;
}

}  // namespace

// Finds or creates the counter of a kind and source pair. The names are packed end to end in one
// string, and a Count keeps an offset and sizes, since pointers would break when the string grows.
// The returned reference is good until the next new pair, which may move the vector.
HeroStats::EffectCounts::Count& HeroStats::EffectCounts::of(std::string_view kind, std::string_view source) {
  for (Count& count : counts) {
    // Equal sizes make starts_with plus ends_with an exact match. Without this test "ab" + "c" and
    // "a" + "bc", which are packed alike, would share a counter.
    if (count.kind_size != kind.size() || count.source_size != source.size()) continue;
    const std::string_view held(names.data() + count.at, kind.size() + source.size());
    if (held.starts_with(kind) && held.ends_with(source)) return count;
  }
  if (counts.empty()) {
    constexpr std::size_t USUAL_PAIRS = 32;  // a full seat's snapshot, reserved once
    constexpr std::size_t USUAL_PAIR_BYTES = 24;
    counts.reserve(USUAL_PAIRS);
    names.reserve(USUAL_PAIRS * USUAL_PAIR_BYTES);
  }
  Count& count = counts.emplace_back();
  // The offset has to be read before the append below: with 14 bytes stored, the new pair begins
  // at 14.
  count.at = static_cast<uint32_t>(names.size());
  count.kind_size = static_cast<uint32_t>(kind.size());
  count.source_size = static_cast<uint32_t>(source.size());
  names.append(kind).append(source);
  return count;
}

bool HeroStats::EffectCounts::took_bare(std::string_view kind) const {
  return std::any_of(counts.begin(), counts.end(), [&](const Count& count) {
    return count.bare && count.kind_size == kind.size() &&
           std::string_view(names.data() + count.at, kind.size()) == kind;
  });
}

std::string HeroStats::_effect_id(EffectCounts& used, std::string_view kind, std::string_view source,
                                  bool short_first) {
  EffectCounts::Count& count = used.of(kind, source);
  const int n = ++count.rows;
  // The bare kind goes to the first row that asks for it. If card a brings poison twice and then
  // card b once, the ids are "poison", "poison:a:2" and "poison:b". With short_first false the
  // source is always part of the id.
  if (short_first && !used.took_bare(kind)) {
    count.bare = true;
    return std::string(kind);
  }
  // The count goes on the id from the second row of the pair: "kind:source:2".
  std::array<char, 12> digits{};
  // For a first row digits_end stays at the start, so the length is 0 and no suffix follows.
  // to_chars writes no terminator, which is why the length comes from its returned pointer.
  const char* digits_end = digits.data();
  if (n > 1) digits_end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  const auto digit_count = static_cast<std::size_t>(digits_end - digits.data());
  std::string id;
  id.reserve(kind.size() + 1 + source.size() + (digit_count > 0 ? 1 + digit_count : 0));
  id.append(kind).append(":").append(source);
  if (digit_count > 0) id.append(":").append(digits.data(), digit_count);
  return id;
}

double HeroStats::_amplify(const BattleSide& side, double base, std::span<const std::string_view> keys) {
  // Floating-point products can differ in the last bit with the order of factors, so keys should
  // come in the order AmplifierKeys uses for the same effect.
  for (std::string_view key : keys) base *= 1.0 + side.mods.get(key);
  return base;
}

void HeroStats::_dot(std::vector<StatRow>& rows, const BattleSide& side, const BonusTitles& sources,
                     EffectCounts& effects, std::string_view id, const std::string& title,
                     std::string_view kind, double dps, double duration) {
  // title goes in as it stands. action_rows puts ". " after a card title, so a caller of this
  // method has to bring its own separator; the same holds for _heal.
  Hint hint(effects.hints);
  hint.append(title);
  dot_row(rows, side, sources, effects, id, std::move(hint), kind, dps, duration);
}

void HeroStats::_heal(std::vector<StatRow>& rows, const BattleSide& side, const BonusTitles& sources,
                      EffectCounts& effects, std::string_view id, const std::string& title, double base,
                      double every, bool scales_with_hp, double second) {
  Hint hint(effects.hints);
  hint.append(title);
  heal_row(rows, side, sources, effects, id, std::move(hint), base, every, scales_with_hp, second);
}

void HeroStats::_entry(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                       const BattleCard& entry, const BonusTitles& sources, EffectCounts& effects) {
  // The title is built once for all the card's actions and its cooldown row, and left empty when
  // hints are off, as Hint would drop it.
  CardContext card{side, entry, sources, effects, effects.hints ? card_title(side, entry) : std::string(),
                   entry.star_mult};
  for (const ActionRecord& action : entry.actions) action_rows(rows, engine, card, action);
  // Passives, rituals and the ultimate run on triggers or charge, so they get no cooldown row. The
  // negated comparison below turns away 0, negative values and NaN alike.
  const bool timed = entry.type != "passive" && !entry.mana_trigger && entry.id != ULTIMATE;
  if (!timed || !(entry.cooldown > 0.0)) return;
  const double cooldown = engine._skill_cooldown(side, entry.cooldown);
  Hint hint(effects.hints);
  hint.append(card.title)
      .append(". Время между применениями без контроля и сбросов. Первая активация готовится отдельно.");
  hint.titles(sources, {StatKey::cooldown_reduction});
  _row(rows, std::string("cd:").append(entry.id), "Перезарядка", cooldown, hint.take(), entry.id, " с", true);
}

void HeroStats::_effects(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                         const BonusTitles& sources, bool hints) {
  // One counter serves the whole walk and starts anew on each call, so the same cards in the same
  // order get the same counted ids. Reordering the steps below would hand short ids such as
  // "poison" or "heal" to other sources.
  EffectCounts effects;
  effects.hints = hints;
  if (const BattleCard* passive = runtime_card(side, HERO_PASSIVE))
    _entry(rows, engine, side, *passive, sources, effects);
  for (const BuildEntry& item : side.build) {
    if (const BattleCard* card = runtime_card(side, item.id))
      _entry(rows, engine, side, *card, sources, effects);
  }
  _special(rows, engine, side, sources, effects);
  // An empty id means there is no ultimate to show. Coming last, its heal or poison gets the short
  // id only if no earlier source took it.
  if (!side.ult_entry.id.empty()) _entry(rows, engine, side, side.ult_entry, sources, effects);
}

}  // namespace velkor
