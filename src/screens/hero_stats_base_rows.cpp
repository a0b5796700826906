/*
 * Builds the rows for a hero's constant stats: each pairs a number, taken from the side's hero
 * unit, the engine or the side's modifiers, with a Russian hint. _primary covers attack, health,
 * mana, lifesteal and the start shield; _defenses covers armor, attack period, crit and the
 * defensive shares, then walks MOD_ROWS. Both append to the caller's vector, so call order is row
 * order. Fractions become percent here, after any cap taken here. A hint grows in one buffer, its
 * text first and the bonus titles after it.
 */
#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "catalog/game_database.h"
#include "screens/hero_stats.h"

namespace velkor {

// Table order is the order in which the rows are appended. The key does double duty: _defenses
// resolves it through StatMods::key_of and also uses it as the row id, so a misspelled key makes
// its row vanish without an error. The 55% in the cooldown hint is plain text and does not follow
// COOLDOWN_REDUCTION_CAP.
const std::array<HeroStats::ModRow, 10> HeroStats::MOD_ROWS{{
    {"damage_amp", "Урон", "Бонус ко всему урону. Само значение атаки показано до этого бонуса."},
    {"skill_amp", "Урон умений", "Усиливает прямой урон активных навыков и ульты. Яд и горение считаются отдельно."},
    {"school_amp", "Урон школы", "Бонус к урону родной школы героя, включая её периодический урон."},
    {"poison_amp", "Сила яда", "Бонус к каждому срабатыванию яда. Уже учтён в строках яда."},
    {"heal_amp", "Сила лечения", "Усиливает восстановление здоровья, в том числе от вампиризма."},
    {"cooldown_reduction", "Ускорение",
     "Сокращение перезарядки активных карт до предела 55%. Не ускоряет ритуалы."},
    {"double_cast", "Повтор", "Шанс повторить активный навык без ожидания. Эхо не повторяет сокращение перезарядки."},
    {"low_hp_damage", "Урон при ране", "Дополнительный урон, если у героя меньше половины здоровья."},
    {"summon_attack", "Атака призыва", "Бонус к атаке призванных существ и спутника."},
    {"summon_hp", "Здоровье призыва", "Бонус к здоровью призванных существ и спутника."},
}};

namespace {

// The shown amount of a modifier row: the caps the duel applies.
double mod_amount(const StatMods& mods, StatKey key) {
  const double value = mods.get(key);
  // The cap is a fraction, so it is applied before the scaling: 0.2 shows as 20, and a value above
  // the cap shows as the cap times 100.
  if (key == StatKey::cooldown_reduction) return std::min(HeroStats::COOLDOWN_REDUCTION_CAP, value) * 100.0;
  if (key == StatKey::double_cast) return std::min(HeroStats::DOUBLE_CAST_CAP, value) * 100.0;
  return value * 100.0;
}

// The ending of the health hint. For a team duel the threshold, the health per star and the cap
// are read from BattleEngine, so the text follows those constants. Both variants begin with a
// space because they continue a finished sentence.
std::string health_tail(bool team) {
  if (!team) return " Жизни в турнире учитываются отдельно.";
  return std::string(" В 3×3 после раскрытия за каждую ★ сверх ")
      .append(std::to_string(BattleEngine::TEAM_STAR_THRESHOLD))
      .append(" на обе команды все получат +")
      .append(std::to_string(BattleEngine::TEAM_HP_PER_STAR))
      .append(" здоровья, до +")
      .append(std::to_string(BattleEngine::TEAM_HP_CAP))
      .append(". Здесь показано без этого бонуса.");
}

// One note per relic shield layer of the start shield.
std::string shield_notes(const BattleUnit& unit) {
  std::string notes;
  for (const ShieldLayer& layer : unit.shield_layers) {
    // A layer whose key is no catalog relic has no name to show and is skipped; with no relic
    // layer at all the result is an empty string.
    if (!GameDatabase::has_relic(layer.key)) continue;
    notes.append(" ").append(GameDatabase::relic(layer.key).name).append(" даёт ").append(HeroStats::_num(layer.amount));
    // NO_END marks a layer without a time limit, whose sentence stops after the amount.
    if (layer.until != ShieldLayer::NO_END) {
      notes.append(" на ").append(HeroStats::_num(layer.until)).append(" с.");
    } else {
      notes.append(".");
    }
  }
  return notes;
}

// Whether `_row` shows the amount: above 0.
bool shown(double amount) {
  return amount > 0.0;
}

// A hint's buffer, reserved once for the text and its bonus titles.
std::string hint_start(std::string_view text) {
  std::string hint;
  hint.reserve(HeroStats::USUAL_HINT);
  hint.append(text);
  return hint;
}

// The hint with its bonus-title sentence appended in place.
std::string titled(std::string& hint, const HeroStats::BonusTitles& sources,
                   std::initializer_list<StatKey> keys) {
  // This lvalue overload serves the chained calls: std::string::append returns a reference, so a
  // chain begun on the temporary from hint_start ends as an lvalue. The buffer is moved out, so
  // the caller's string must not be read afterwards.
  sources.append_named(hint, std::span<const StatKey>(keys.begin(), keys.size()));
  return std::move(hint);
}
std::string titled(std::string&& hint, const HeroStats::BonusTitles& sources,
                   std::initializer_list<StatKey> keys) {
  // A named parameter is an lvalue here, so this picks the overload above and does not recurse.
  return titled(hint, sources, keys);
}

}  // namespace

void HeroStats::_primary(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                         const BonusTitles& sources, bool team) {
  const BattleUnit& unit = *side.hero_unit;
  const HeroRecord& base = GameDatabase::hero(side.hero_id);
  const CombatStats stats = engine.combat_stats(&unit);
  _row(rows, "atk", "Атака", stats.attack,
       titled(hint_start(side.hero.name)
                  .append(", обычный удар. База ")
                  .append(_num(base.attack))
                  .append(". Крит, усиление урона и броня цели считаются отдельно."),
              sources, {StatKey::attack_pct}));
  _row(rows, "hp", "Здоровье", unit.max_hp,
       titled(hint_start("База ")
                  .append(_num(base.hp))
                  .append(". Уровень ")
                  .append(std::to_string(side.level))
                  .append(" даёт +")
                  .append(std::to_string(GameDatabase::level_health_bonus(side.level)))
                  .append(" после всех бонусов.")
                  .append(health_tail(team)),
              sources, {StatKey::hp_pct, StatKey::hp_flat}));
  // The hint quotes _mana for a taken hit, the same call that gives the next row its value, so the
  // two figures agree.
  _row(rows, "mana", "Мана за удар", _mana(engine, side, MANA_PER_ATTACK),
       titled(hint_start("За свою обычную атаку. Ещё +")
                  .append(_num(_mana(engine, side, MANA_PER_HIT_TAKEN)))
                  .append(" от получения прямого урона. При 100 маны герой сам применяет «")
                  .append(side.ult_name)
                  .append("». Со временем мана не растёт."),
              sources, {StatKey::mana_regen}));
  _row(
      rows, "mana_taken", "Мана при уроне", _mana(engine, side, MANA_PER_HIT_TAKEN),
      titled(hint_start(
                 "За попадание по герою. Яд, горение и атаки призывов дают четверть, удары спутника — полную "
                 "сумму. Если щит поглотил всё, приток вдвое меньше."),
             sources, {StatKey::mana_regen}));
  // Rows that are often 0 build their hints only when shown.
  if (const double lifesteal = 100.0 * std::min(unit.base_lifesteal, LIFESTEAL_CAP); shown(lifesteal)) {
    // The empty braces stand where the effect rows pass a card id, since no card owns this row.
    _row(rows, "lifesteal", "Вампиризм", lifesteal,
         titled(hint_start(
                    "Доля здоровья, отнятого прямым уроном. Яд и горение не лечат. Сила лечения применяется "
                    "отдельно."),
                sources, {StatKey::lifesteal}),
         {}, "%");
  }
  if (shown(unit.shield)) {
    // append returns a reference, so std::move is needed to hand the buffer over without a copy.
    // The relic notes come last, after the bonus titles.
    _row(rows, "shield", "Щит в начале", unit.shield,
         std::move(titled(hint_start("Щит в начале боя. Зависит от максимального здоровья."), sources,
                          {StatKey::start_shield_pct})
                       .append(shield_notes(unit))));
  }
}

void HeroStats::_defenses(std::vector<StatRow>& rows, BattleEngine& engine, const BattleSide& side,
                          const BonusTitles& sources) {
  const BattleUnit& unit = *side.hero_unit;
  const HeroRecord& base = GameDatabase::hero(side.hero_id);
  const CombatStats stats = engine.combat_stats(&unit);
  // Crit damage bonuses add to the base multiplier: a crit_dmg of 0.25 raises it by 0.25 and the
  // crit damage row by 25 points. One variable feeds that row and the crit chance hint, which
  // keeps them in step.
  const double crit_mult = BattleEngine::BASE_CRIT_MULT + side.mods.get(StatKey::crit_dmg);
  const double interval = engine._attack_interval(unit);
  _row(rows, "armor", "Броня", stats.armor,
       titled(hint_start(side.hero.name)
                  .append(", база ")
                  .append(_num(base.armor))
                  .append(". Против магии действует 35% брони. Яд и горение её обходят."),
              sources, {StatKey::armor}));
  // The trailing true is passed for this row alone among the defenses: here the smaller number is
  // the better one.
  _row(rows, "period", "Период атаки", interval,
       titled(hint_start("Обычный удар раз в ")
                  .append(_num(interval))
                  .append(" с до замедлений и временных усилений. Меньше — быстрее."),
              sources, {StatKey::attack_speed}),
       {}, " с", true);
  _row(rows, "crit", "Шанс крита", stats.crit * 100.0,
       titled(hint_start("Шанс критического удара героя. Крит умножает урон на ")
                  .append(_num(crit_mult))
                  .append(". Предел шанса 75%."),
              sources, {StatKey::crit}),
       {}, "%");
  _row(rows, "crit_dmg", "Урон крита", 100.0 * crit_mult,
       titled(hint_start("Доля от обычного урона при критическом ударе."), sources, {StatKey::crit_dmg}), {},
       "%");
  // Rows that are often 0 build their hints only when shown.
  if (const double dodge = unit.base_dodge * 100.0; shown(dodge)) {
    _row(rows, "dodge", "Уклонение", dodge,
         titled(hint_start("Шанс избежать обычной атаки. Предел 65%."), sources, {StatKey::dodge}), {}, "%");
  }
  if (const double thorns = std::min(THORNS_CAP, unit.base_thorns) * 100.0; shown(thorns)) {
    _row(rows, "thorns", "Отражение", thorns,
         titled(hint_start("Возвращает до 85% прямого урона. Урон по щиту учитывается наполовину."), sources,
                {StatKey::thorns}),
         {}, "%");
  }
  if (const double reduction = unit.base_damage_reduction * 100.0; shown(reduction)) {
    _row(rows, "reduction", "Защита", reduction,
         titled(hint_start("Постоянное снижение входящего урона."), sources, {StatKey::damage_reduction}), {},
         "%");
  }
  if (shown(unit.mana)) {
    _row(rows, "start_mana", "Мана в начале", unit.mana,
         titled(hint_start("Сколько маны есть у героя до первой атаки."), sources, {StatKey::start_mana}));
  }
  for (const ModRow& mod : MOD_ROWS) {
    const std::optional<StatKey> key = StatMods::key_of(mod.key);  // every modifier row names a known key
    // An unresolved key counts as 0, so the continue below also guards the later *key: that
    // dereference is reached only when key holds a value.
    const double amount = key ? mod_amount(side.mods, *key) : 0.0;
    if (!shown(amount)) continue;
    _row(rows, std::string(mod.key), mod.label, amount, titled(hint_start(mod.hint), sources, {*key}), {},
         "%");
  }
}

}  // namespace velkor
