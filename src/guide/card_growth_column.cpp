/*
 * Works out one column of a growth table by letting the battle engine read the card instead of
 * keeping separate formulas. A silent engine receives either a copy of the seat holding the card
 * at the asked state or a bare side with just the card's stats, and HeroStats::_entry turns that
 * into effect rows. The rows become cells first, then the card's stats, then its chance and
 * duration. Several steps patch the cell they have just pushed, and the direct hit is passed on
 * through ColumnContext, so the order of calls matters.
 */
#include <algorithm>

#include "battle/battle_card.h"
#include "catalog/game_database.h"
#include "guide/card_growth.h"
#include "run/game_session.h"

namespace velkor {

// One growth column: the card set into a silent side (the seat's, or a bare
// one), read through the hero numbers' own effect rows, and turned into cells.

namespace {

constexpr std::string_view PERCENT = "%";
constexpr std::string_view SECONDS = " с";
constexpr std::string_view SHARE_OF_HP = "% HP";

// An id without a colon comes back whole, because substr takes npos as "to the end". The result is
// a view into row_id and must not outlive it.
std::string_view kind_of(std::string_view row_id) { return row_id.substr(0, row_id.find(':')); }

bool sized_by_max_hp(const ActionRecord* action) { return action != nullptr && action->percent_max.has_value(); }

bool any_share_of_hp(const SkillRecord& skill) {
  return std::any_of(skill.actions.begin(), skill.actions.end(), [](const ActionRecord& action) {
    return (action.type == "heal" || action.type == "shield") && action.percent_max.has_value();
  });
}

// The card as a side would run it, completed where the record is silent.
BattleCard runtime_card(std::string_view id, const SkillRecord& skill, int star, int64_t temper) {
  BattleCard card;
  card.id = std::string(id);
  card.name = skill.name;
  card.school = skill.school;
  card.type = skill.type;
  card.actions = ActionList::lasting(skill.actions);
  card.star = star;
  card.star_mult = 1.0;
  card.temper = temper;
  card.cooldown = skill.cooldown.value_or(0.0);
  card.rarity = skill.rarity;
  card.mana_trigger = skill.trigger == "mana";
  card.trigger = skill.trigger;
  // The effect is read at full strength whatever chance the record has; closing_cells shows that
  // chance in a cell of its own.
  card.chance = 1.0;
  return card;
}

// The seat copy with the card at the column's state, its level raised as the stars allow.
Participant seat_with_card(const Participant& hero, std::span<const std::string> schools, std::string_view id,
                           int star, int branch, int64_t temper) {
  Participant copy = hero;
  BuildEntry entry{std::string(id), 1, star, branch, temper, ""};
  const auto owned = std::find_if(copy.build.begin(), copy.build.end(),
                                  [id](const BuildEntry& item) { return item.id == id; });
  // Only a three-star entry gets an echo. The owned echo is kept if the column shows the owned
  // path; for another path extra_school supplies one. An owned entry without a branch counts as
  // branch 0. This has to run before the owned entry is overwritten below.
  if (star == 3) {
    const bool same_path = owned != copy.build.end() && owned->branch.value_or(0) == branch;
    entry.echo = same_path ? owned->echo
                           : GameSession::extra_school(id, branch, std::vector<std::string>(schools.begin(), schools.end()));
  }
  if (owned != copy.build.end()) {
    *owned = std::move(entry);
  } else {
    copy.build.push_back(std::move(entry));
  }
  GameSession::advance_stars(copy);
  return copy;
}

// Does by hand what the seat route gets from _add_participant. The hero_id is not set here, and
// _modifier tests that field to tell a seat from a bare side.
BattleSide& bare_side(BattleEngine& engine, const SkillRecord& skill) {
  BattleSide& side = engine.sides.emplace_back();
  side.index = 0;
  side.mods = BattleEngine::_empty_mods();
  // The card's permanent stats go into the side's modifiers, which is why headroom takes a
  // permanent bonus out again before it measures the room left.
  side.mods.add(skill.stats);
  BattleUnit& unit = engine._create_hero_unit(side);
  // A heal or shield sized by max HP needs the SHARE_HP maximum, since row_cells prints its power
  // on a bare side as a "% HP" figure.
  unit.max_hp = any_share_of_hp(skill) ? CardGrowth::SHARE_HP : CardGrowth::UNBOUNDED_HP;
  unit.hp = unit.max_hp;
  return side;
}

// What one column is read with.
struct ColumnContext {
  BattleEngine& engine;
  const BattleSide& side;
  const SkillRecord& skill;
  bool seat;
  CardGrowth::Column& out;
  // Set by damage_cells, so a damage row has to come before a poison or burn row; otherwise the
  // total holds the damage over time alone.
  double hit = 0.0;  // the cast's direct hit, for the damage-over-time total
};

void damage_cells(ColumnContext& c, double power) {
  // Stored ahead of the early return, so the hit also counts when the record has no strike action.
  c.hit = power;
  const ActionRecord* strike = CardGrowth::_action(c.skill, {"damage", "execute", "chain"});
  if (strike == nullptr) {
    CardGrowth::_cell(c.out, "Удар", power);
    return;
  }
  const double base = strike->amount_or_default();
  // Bonuses are in the same unit as the strike's base amount, so they are scaled by it: base 2.0,
  // bonus 0.5 and power 100 give 100 * (1 + 0.25) = 125. A base of zero gives no cell, which also
  // avoids the division.
  const auto with_bonus = [&](std::string label, double bonus) {
    if (base > 0.0) CardGrowth::_cell(c.out, std::move(label), power * (1.0 + bonus / base));
  };
  // The crit figure takes the place of the plain hit, but the bonus cells below and c.hit still
  // work from the power without the crit.
  if (strike->guaranteed_crit.value_or(false)) {
    CardGrowth::_cell(c.out, "Крит", power * (BattleEngine::BASE_CRIT_MULT + c.side.mods.get(StatKey::crit_dmg)));
  } else if (strike->type == "chain") {
    CardGrowth::_cell(c.out, "Первая цель", power);
    CardGrowth::_cell(c.out, "Следующая", power * HeroStats::CHAIN_SHARE);
  } else {
    CardGrowth::_cell(c.out, "Удар", power);
  }
  if (strike->type == "execute") {
    with_bonus(std::string("Цель ≤ ").append(HeroStats::_num(strike->threshold_or_default() * 100.0)).append("%"),
               strike->bonus_or_default());
  }
  if (strike->burn_bonus) with_bonus("По горящим", *strike->burn_bonus);
  if (strike->slow_bonus) with_bonus("По замедленным", *strike->slow_bonus);
  if (strike->companion_bonus) with_bonus("С существом", *strike->companion_bonus);
  if (strike->creature_bonus) with_bonus("По существам", *strike->creature_bonus);
  // This bonus multiplies the whole hit instead of being scaled by the base: power 100, bonus 0.5
  // and a side modifier of 0.2 give 100 * 1.5 * 1.2 = 180.
  if (strike->low_hp_bonus) {
    CardGrowth::_cell(c.out, "Свои HP < 50%",
                      power * (1.0 + *strike->low_hp_bonus) * (1.0 + c.side.mods.get(StatKey::low_hp_damage)));
  }
  // For a seat the engine gives the full chance with the bonus included. A bare side shows the
  // bonus alone with a plus, so 0.25 reads "+25%".
  if (strike->crit_bonus) {
    const double chance = c.seat ? c.engine._crit_chance(c.side.hero_unit, *strike->crit_bonus) : *strike->crit_bonus;
    CardGrowth::_cell(c.out, "Шанс крита", chance * 100.0, PERCENT, c.seat ? "" : "+");
  }
}

void dot_cells(ColumnContext& c, std::string_view kind, double power) {
  CardGrowth::_cell(c.out, kind == "poison" ? "Яд в сек." : "Огонь в сек.", power);
  const ActionRecord* status = CardGrowth::_action(c.skill, {"status"});
  // Without a status action the duration is 0 and the total equals the direct hit. With a hit of
  // 40, power 10 and 4 seconds the total is 80. The last argument marks the cell as a total.
  const double duration = status != nullptr ? status->duration_or_default() : 0.0;
  CardGrowth::_cell(c.out, std::string("Всего за ").append(HeroStats::_num(duration)).append(" с"),
                    c.hit + power * duration, "", "", true);
}

void row_cells(ColumnContext& c, const StatRow& row) {
  const std::string_view kind = kind_of(row.id);
  const double power = row.power;
  // The suffix is for a bare side only; on a seat the same row is shown without it.
  const auto share_suffix = [&c](std::string_view type) {
    return !c.seat && sized_by_max_hp(CardGrowth::_action(c.skill, {type})) ? SHARE_OF_HP : std::string_view{};
  };
  if (kind == "damage") {
    damage_cells(c, power);
  } else if (kind == "poison" || kind == "burn") {
    dot_cells(c, kind, power);
  } else if (kind == "heal") {
    CardGrowth::_cell(c.out, "Лечение до", power, share_suffix("heal"));
    // back() is the heal cell pushed one line above, so nothing may be pushed in between.
    c.out.back().wave_line = row.wave_line;
  } else if (kind == "shield") {
    CardGrowth::_cell(c.out, "Щит", power, share_suffix("shield"));
  } else if (kind == "summon_atk" || kind == "summon_hp") {
    CardGrowth::_cell(c.out, kind == "summon_atk" ? "Удар духа" : "Здоровье духа", power);
  } else if (kind == "gain") {
    CardGrowth::_cell(c.out, "Мана", power, "", "+");
  } else if (kind == "reset") {
    CardGrowth::_cell(c.out, "Откат", power, SECONDS, "−");
  } else if (kind == "slow" || kind == "brittle") {
    CardGrowth::_cell(c.out, row.label, power, PERCENT);
  } else if (kind == "stun" || kind == "freeze") {
    CardGrowth::_cell(c.out, row.label, power, SECONDS);
  } else if (kind == "buff") {
    // Skips the kind and its colon, then cuts at the next colon: "buff:armor:2" gives "armor:2"
    // and then "armor". A buff id must have that first colon, because substr throws when the start
    // lies past the end.
    const std::string_view rest = std::string_view(row.id).substr(kind.size() + 1);
    const std::string_view stat = rest.substr(0, rest.find(':'));
    // Apart from armor, the power is in percent while _modifier expects a fraction and multiplies
    // by 100 itself: 15 becomes 0.15 and is printed as "+15%".
    CardGrowth::_modifier(c.out, c.side, stat, stat == "armor" ? power : power / 100.0, true);
  } else if (kind == "cd") {
    // The row holds a rate, so its inverse is the time between uses: 0.25 per second reads as 4
    // seconds.
    CardGrowth::_cell(c.out, "Перезарядка", 1.0 / power, SECONDS);
    c.out.back().optional = true;
  }
}

void stat_cells(ColumnContext& c) {
  const bool summons = CardGrowth::_action(c.skill, {"summon"}) != nullptr;
  for (const auto& [key, value] : c.skill.stats.entries()) {
    if (key == "hp_flat") continue;
    CardGrowth::_modifier(c.out, c.side, key, value, false);
    // _modifier pushes exactly one cell on every path, so back() is this stat's cell. The
    // relabelling must stay ahead of the mana cell below.
    if (key == "summon_attack" && summons) c.out.back().label = "Бонус к атаке";
    if (key == "mana_regen" && c.seat) {
      CardGrowth::_cell(c.out, "Мана за удар", HeroStats::_mana(c.engine, c.side, HeroStats::MANA_PER_ATTACK));
    }
  }
}

void closing_cells(ColumnContext& c) {
  if (c.skill.chance) {
    CardGrowth::_cell(c.out, "Шанс эффекта", *c.skill.chance * 100.0, PERCENT);
    c.out.back().optional = true;
  }
  // The first action in the record's order decides, not the order of this list. If that action has
  // no duration, no cell is added even when a later one has it.
  const ActionRecord* timed = CardGrowth::_action(c.skill, {"status", "slow", "buff", "brittle", "shield"});
  if (timed != nullptr && timed->duration) {
    CardGrowth::_cell(c.out, "Длительность", *timed->duration, SECONDS);
    c.out.back().optional = true;
  }
}

double headroom(const BattleSide& side, std::string_view key, double bonus, bool temporary) {
  for (const auto& [limited, limit] : CardGrowth::LIMITS) {
    if (limited != key) continue;
    double base = side.mods.get(key);
    // The hero's own crit and dodge are held outside the modifiers but use up the same limit.
    if (key == "crit") base += side.hero.crit;
    if (key == "dodge") base += side.hero.dodge;
    if (!temporary) base -= bonus;  // a permanent bonus is already inside the side's modifiers
    return std::min(bonus, std::max(0.0, limit - base));
  }
  return bonus;
}

}  // namespace

// The guide's own labels win over the buff labels. An unknown key is returned as its own label, as
// a view that lives no longer than the caller's key.
std::string_view CardGrowth::_label(std::string_view key) {
  for (const auto& [stat, label] : LABELS) {
    if (stat == key) return label;
  }
  for (const auto& [stat, label] : HeroStats::BUFF_LABELS) {
    if (stat == key) return label;
  }
  return key;
}

// The pointer leads into skill.actions, so it is valid only while the record stays in place. When
// several actions match, the earliest in the record is returned.
const ActionRecord* CardGrowth::_action(const SkillRecord& skill, std::initializer_list<std::string_view> kinds) {
  for (const ActionRecord& action : skill.actions) {
    if (std::find(kinds.begin(), kinds.end(), action.type) != kinds.end()) return &action;
  }
  return nullptr;
}

void CardGrowth::_cell(Column& out, std::string label, double amount, std::string_view suffix,
                       std::string_view prefix, bool total) {
  GrowthCell cell;
  cell.label = std::move(label);
  cell.value = std::string(prefix).append(HeroStats::_num(amount)).append(suffix);
  cell.total = total;
  out.push_back(std::move(cell));
}

void CardGrowth::_modifier(Column& out, const BattleSide& side, std::string_view key, double bonus,
                           bool temporary) {
  const bool seat = !side.hero_id.empty();
  const std::string_view prefix = key == "cooldown_reduction" || key == "damage_reduction" ? "−" : "+";
  const double amount = headroom(side, key, bonus, temporary);
  const std::string label(_label(key));
  if (key == "armor") {
    _cell(out, label, amount, "", prefix);
  } else if (seat && !temporary && key == "hp_pct") {
    _cell(out, label, amount * side.hero.hp, "", prefix);
  } else if (seat && !temporary && key == "attack_pct") {
    _cell(out, label, amount * side.hero.attack, "", prefix);
  } else {
    _cell(out, label, amount * 100.0, PERCENT, prefix);
  }
}

CardGrowth::Column CardGrowth::_column(const Participant* hero, std::span<const std::string> schools,
                                       std::string_view id, const SkillRecord& skill, int star, int branch,
                                       int64_t temper) {
  BattleEngine engine;
  return _column(engine, hero, schools, id, skill, star, branch, temper);
}

CardGrowth::Column CardGrowth::_column(BattleEngine& engine, const Participant* hero,
                                       std::span<const std::string> schools, std::string_view id,
                                       const SkillRecord& skill, int star, int branch, int64_t temper) {
  // Set up before a side is added, so a caller may pass the same engine for one column after
  // another; whatever battle it held is given up.
  engine.silent = true;
  engine._reset_battle(1);
  if (hero != nullptr) {
    engine._add_participant(seat_with_card(*hero, schools, id, star, branch, temper), schools);
    engine._create_hero_unit(engine.sides.back());
  } else {
    bare_side(engine, skill);
  }
  // This is the side added just above. The context keeps a reference to it, so no side may be
  // added until the cells are done.
  const BattleSide& side = engine.sides.back();

  std::vector<StatRow> rows;
  HeroStats::EffectCounts effects;
  effects.hints = false;  // the cells carry no hints
  HeroStats::_entry(rows, engine, side, runtime_card(id, skill, star, temper), {}, effects);

  Column out;
  ColumnContext context{engine, side, skill, hero != nullptr, out};
  for (const StatRow& row : rows) row_cells(context, row);
  stat_cells(context);
  closing_cells(context);
  return out;
}

}  // namespace velkor
