// Card actions, their targets, summons, and the seals.
#include <algorithm>
#include <string>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

// Words are compared as views, which check the length before the letters.
using namespace std::string_view_literals;

// The steps every action passes through (its one target, its effect on a
// target, a card's hit) are taken in line: an action pays for one frame, not
// four. Only this file calls them.
#if defined(__GNUC__)
#define VELKOR_ACTION_STEP [[gnu::always_inline]] inline
#else
#define VELKOR_ACTION_STEP inline
#endif

namespace {

// A list may still hold a dot whose time has run out, so the kind alone is not enough: a poison
// with 0 s remaining does not count as running.
bool has_running(const BattleUnit& unit, DotKind kind) {
  return std::any_of(unit.dots.begin(), unit.dots.end(),
                     [kind](const UnitDot& dot) { return dot.type == kind && dot.remaining > 0.0; });
}

}  // namespace

// ---- Scratch lists ------------------------------------------------------------------

BattleEngine::ScratchUnits::ScratchUnits(BattleEngine& engine) : _engine(engine), list(engine._borrow_units()) {}

// Only the depth goes down; the list stays in the pool for the next borrower. Lists must therefore
// be given back in the reverse order of borrowing, which scoped objects do by themselves.
BattleEngine::ScratchUnits::~ScratchUnits() { --_engine._scratch_depth; }

// The pool works as a stack, so nested actions do not share a list. An action at depth 0 takes
// list 0, and an action it sets off while still looping takes list 1.
BattleEngine::UnitList& BattleEngine::_borrow_units() {
  // The pool grows only when nesting goes deeper than it has before.
  if (_scratch_depth == _scratch.size()) _scratch.emplace_back();
  UnitList& list = _scratch[_scratch_depth++];
  // Cleared when borrowed, not when given back: a list at rest may still hold pointers from its
  // last use.
  list.clear();
  return list;
}

// ---- Dispatch -----------------------------------------------------------------------

void BattleEngine::_apply_action(BattleSide& side, BattleUnit& caster, const ActionRecord& action,
                                 const BattleCard& entry, std::string_view source_key, std::string_view source_name,
                                 std::string_view source_color, double mult, bool is_skill, BattleUnit* context) {
  // The source is resolved here from loose texts, since an action that comes this way need not
  // belong to a run of the whole card through _execute_actions.
  const CastContext cast{side,    caster,   entry,  _hit_source(side, source_key, source_name, source_color),
                         mult,    is_skill, context};
  _apply_action(cast, action);
}

// With overrides in place _execute_actions comes through here, otherwise it goes straight to
// _action_steps. A change to what an action does belongs in _action_steps, where both paths meet.
void BattleEngine::_apply_action(const CastContext& cast, const ActionRecord& action) { _action_steps(cast, action); }

// Runs one action in three stages: types that need no target act and return, then a single target
// is tried, and only when that cannot settle the matter is a list borrowed and walked.
VELKOR_ACTION_STEP void BattleEngine::_action_steps(const CastContext& cast, const ActionRecord& action) {
  BattleSide& side = cast.side;
  // The words are read once, as codes (a card's own keeps them).
  const ActionCodes codes = cast.codes_of(action);
  const ActionType type = codes.type;
  bool support = false;
  switch (type) {
    // Types without targets act at once.
    case ActionType::chain:
      // The chain gathers its own victims, so it must leave before the general target code below.
      _do_chain_action(cast, action);
      return;
    case ActionType::summon:
      _summon_from_action(cast, action);
      return;
    case ActionType::mana:
      // Mana is not scaled by the cast's multiplier, unlike damage, heals and shields.
      _gain_mana(side.hero_unit, action.amount_or_default(type), side);
      return;
    case ActionType::cooldown_reset: {
      const double seconds = action.seconds_or_default();
      // Floored at zero so that no timer goes negative: with a reset of 5 s, a timer at 8 s drops
      // to 3 and one at 3 s drops to 0.
      for (CardTimers::Ref timer : side.active_timers) timer = std::max(0.0, timer - seconds);
      return;
    }
    case ActionType::rewind: {
      // At level 6 the talent's rewind of two replaces the base rewind of one.
      const int count = action.count_or_default();
      // Below level 6 any count passes; from level 6 on only a count of exactly 2 does. A list
      // with records of one and two then rewinds two in all, not three.
      if (side.level < 6 || count == 2) _rewind(side, count);
      return;
    }
    case ActionType::other:
      return;  // an unknown word does nothing
    case ActionType::shield:
      // This asks the side's own poisoned flag, not the dots on a target as the damage bonuses do.
      if (action.requires_poison.value_or(false) && !side.flags.poisoned) return;
      // A once shield is given a single time per side and source key. The key is noted before a
      // target is looked for, so the chance is spent even if the target turns out to be dead, and
      // a second once record under the same key is refused.
      if (action.once.value_or(false)) {
        auto& given = side.flags.first_shields;
        if (std::find(given.begin(), given.end(), cast.source.key) != given.end()) return;
        given.emplace_back(_journal.texts().keep(cast.source.key));
      }
      support = true;
      break;
    case ActionType::heal:
    case ActionType::buff:
      support = true;
      break;
    // Everything else, such as damage, dots and controls, keeps support false and so reads its
    // target word from the enemy's point of view.
    default:
      break;
  }

  const ActionTarget word = codes.target;
  // Most actions have one target at most, which needs no list.
  if (BattleUnit* target = nullptr; _one_target(side, word, support, cast.context, target)) {
    // A true answer from _one_target may still come with no unit, which means the action finds
    // nobody and does nothing.
    if (target == nullptr || !target->alive || finished) return;
    _apply_to_target(cast, *target, action, type);
    return;
  }
  ScratchUnits scratch(*this);
  UnitList& targets = scratch.list;
  if (support) {
    _resolve_support_targets(side, word, cast.context, targets);
  } else {
    // Only an execute asks for heroes first, which changes the order when it aims at all enemies.
    _resolve_targets(side, word, cast.context, type == ActionType::execute, targets);
  }
  // By index: what an effect sets off never touches this list, but may add units.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // Checked before each target, because the effect on the one before may have ended the battle.
    if (finished) return;
    BattleUnit* target = targets[i];
    // A unit alive when the list was made can have died from an effect on an earlier target.
    if (target == nullptr || !target->alive) continue;
    _apply_to_target(cast, *target, action, type);
  }
}

// Carries out a card's whole action list for one caster. The context is the unit that the words
// hit and attacker refer to; it may be null. With echo set, actions marked once per cast are left
// out.
void BattleEngine::_execute_actions(BattleSide& side, BattleUnit& caster, const BattleCard& entry,
                                    BattleUnit* context, bool echo) {
  if (finished || !caster.alive) return;
  // The key as the duel's text table keeps it: the side finds what it knows of
  // it by its id, and the steps below and the hits they make by its address.
  CastContext cast{side, caster, entry, _cast_source(entry), entry.star_mult, entry.is_skill, context};
  const std::string_view key = cast.source.key;
  const std::string_view name = cast.source.name;
  SourceKeyInfo& info = _key_info(side, cast.source);
  // Every carrying out of a catalog card counts: casts, echoes, trigger firings.
  if (info.is_skill) _card_use(side, info).casts += 1;
  // What the actions set off knows the card they belong to until the last one is done.
  struct ActionScope {
    // Being restored by a destructor, the outer name and key come back on the early returns in the
    // loop too. A card set off in the middle of another one thus hands the outer card's identity
    // back when it is done.
    BattleEngine& engine;
    const std::string_view outer_name;
    const std::string_view outer_key;
    ~ActionScope() {
      engine._action_name = outer_name;
      engine._action_key = outer_key;
    }
  } const scope{*this, _action_name, _action_key};
  // This must come after the scope object is built, which has by then saved the old values.
  _action_name = name;
  _action_key = key;
  // The list is read once, as the card keeps it, and handed over with the codes of each action.
  const ActionRecord* const actions = entry.actions.data();
  // Pointer and count are taken once, so the entry's action list must not grow or shrink while the
  // loop runs.
  const std::size_t count = entry.actions.size();
  const ActionCodes* const codes = entry.actions.kept_codes();
  for (std::size_t i = 0; i < count; ++i) {
    // A caster that dies from what its own action set off does not carry out the rest of the list.
    if (finished || !caster.alive) return;
    const ActionRecord& action = actions[i];
    if (echo && action.once_per_cast.value_or(false)) continue;
    // The record and its codes are set as a pair for every action; setting one without the other
    // would read one action with the words of another.
    cast.coded = &action;
    // The list keeps codes only for its first KEPT_CODES actions; those beyond are worked out here
    // from their words.
    cast.codes = i < ActionList::KEPT_CODES ? codes[i] : ActionCodes::of(action);
    // Taken in line where nothing overrides the step: an action pays for no frame of its own.
    if (_no_overrides) [[likely]] {
      _action_steps(cast, action);
    } else {
      _apply_action(cast, action);
    }
  }
}

// Puts the entry's three texts into their kept form and builds the source from them. The entry is
// const to its callers, yet its cached fields are written here.
HitSource BattleEngine::_learn_cast_source(const BattleCard& entry) {
  const std::string_view key = _kept(entry.kept_key, entry.source_key);
  const std::string_view name = _kept(entry.kept_source_name, entry.source_name);
  const std::string_view color = _kept(entry.kept_color, entry.color);
  // Any type other than these two counts as a skill, so a new kind of passive must be added here
  // or its hits would set off card reactions. The braced list in _execute_actions names the source
  // before this flag, and braces are evaluated left to right, so a value set while learning the
  // source is read in time.
  entry.is_skill = entry.type != "passive"sv && entry.type != "hero_passive"sv;
  // The stamp ties the kept views to the state of the text table they were taken from.
  entry.cast_generation = _journal.texts().generation();
  return HitSource{key, name, color, entry.kept_key.id};
}

// Expects a living target, which _action_steps has checked. The multiplier scales damage, heals,
// shields and buff values, but not durations, attack delays, slows or brittle.
VELKOR_ACTION_STEP void BattleEngine::_apply_to_target(const CastContext& cast, BattleUnit& target,
                                                       const ActionRecord& action, ActionType type) {
  BattleSide& side = cast.side;
  const HitSource& source = cast.source;
  const double mult = cast.mult;
  switch (type) {
    case ActionType::damage:
      _do_damage_action(cast, target, action);
      break;
    case ActionType::execute: {
      double amount = action.amount_or_default(type) * mult;
      // The threshold is inclusive and a share of full health: at 0.25, a target with 25 of 100 hp
      // gets the bonus and one with 26 does not.
      if (target.hp / target.max_hp <= action.threshold_or_default()) amount += action.bonus_or_default() * mult;
      // Skips _do_damage_action on purpose of the amount: the poison, burn, slow and summon extras
      // worked out there are not added to an execute.
      _do_damage_action_with_amount(cast, target, amount, action);
      break;
    }
    case ActionType::delay_attack:
      // A record without an amount delays nothing, as no default is looked up here.
      target.attack_timer += action.amount.value_or(0.0);
      break;
    case ActionType::heal: {
      // A percentage is taken of the caster's full health, not the target's, and replaces the flat
      // amount. With 0.1, a caster of 500 max hp and a multiplier of 1.5, the heal is 75.
      double amount =
          (action.percent_max ? *action.percent_max * cast.caster.max_hp : action.amount_or_default(type)) * mult;
      // Only the side's hero has its heal split; any other target gets the whole of it at once. A
      // heal of 50 with a second part of 20 at multiplier 1.5 makes 75, of which 45 arrives now
      // and 30 later.
      if (action.second_heal && &target == side.hero_unit) {
        // Part of the heal arrives 2 s later.
        const double held = std::min(amount, *action.second_heal * mult);
        TextTable& texts = _journal.texts();
        // The pulse outlives this cast, so its texts come from the text table and not from the
        // views the cast was given.
        side.source_pulses.push_back(HealPulse{elapsed + 2.0, held, texts.keep(source.key), texts.keep(source.name),
                                               texts.keep(source.color)});
        side.note_tick_ask(SideTickAsks::HOOKS);
        amount -= held;
      }
      _heal_unit(&target, amount, side, source.key, source.name, source.color);
      break;
    }
    case ActionType::shield: {
      const double amount =
          (action.percent_max ? *action.percent_max * cast.caster.max_hp : action.amount_or_default(type)) * mult;
      _grant_shield(&target, amount, side, source.key, source.name, source.color, action.duration_or_default(type),
                    action.refresh.value_or(false));
      break;
    }
    case ActionType::buff: {
      const std::string_view stat = action.stat_or_default();
      // The buff goes under the card's own name, not the source name that heals and shields use.
      _add_buff(&target, stat, action.value_or_default(type) * mult, action.duration_or_default(type),
                _kept(cast.entry.kept_name, cast.entry.name), false, action.refresh.value_or(false));
      if (_recording()) {
        BattleEvent event(EventType::buff);
        event.uid = target.uid;
        event.name = stat;
        event.color = source.color;
        _emit(std::move(event));
      }
      break;
    }
    case ActionType::status:
      _apply_dot_action(side, &target, action, source, mult);
      break;
    case ActionType::slow:
      _add_buff(&target, BuffStat::slow, action.amount_or_default(type), action.duration_or_default(type),
                _kept(cast.entry.kept_name, cast.entry.name));
      _emit_debuff(target, "slow", source.color);
      break;
    case ActionType::freeze:
    case ActionType::stun:
      // The debuff is shown also when the control did not take.
      _set_control(&target, action.duration_or_default(type), action.type, side.index);
      _emit_debuff(target, action.type, source.color);
      break;
    case ActionType::brittle:
      // Strength and time are raised separately, and neither is ever lowered here: 0.2 for 5 s met
      // by 0.3 for 2 s becomes 0.3 for 5 s.
      target.brittle_value = std::max(target.brittle_value, action.value_or_default(type));
      target.brittle_remaining = std::max(target.brittle_remaining, action.duration_or_default(type));
      _emit_debuff(target, "brittle", source.color);
      break;
    default:
      break;
  }
}

void BattleEngine::_record_debuff(const BattleUnit& target, std::string_view kind, std::string_view color) {
  BattleEvent event(EventType::debuff);
  event.uid = target.uid;
  event.kind = kind;
  event.color = color;
  _emit(std::move(event));
}

// ---- Card hits ------------------------------------------------------------------------

VELKOR_ACTION_STEP void BattleEngine::_do_damage_action(const CastContext& cast, BattleUnit& target,
                                                        const ActionRecord& action) {
  const double mult = cast.mult;
  double amount = action.amount_or_default(ActionType::damage) * mult;
  // This bonus is flat, while the creature bonus below, also for targets that are not heroes,
  // grows with the multiplier.
  if (!target.is_hero) amount += action.summon_bonus.value_or(0.0);
  if ((action.poison_bonus || action.poison_extra) && has_running(target, DotKind::poison)) {
    // The first part is flat and the second scaled: 40 damage with a bonus of 10 and an extra of 5
    // at multiplier 1.5 gives 60 + 10 + 7.5 = 77.5.
    amount += action.poison_bonus.value_or(0.0) + action.poison_extra.value_or(0.0) * mult;
  }
  if (action.burn_bonus && has_running(target, DotKind::burn)) amount += *action.burn_bonus * mult;
  if (action.slow_bonus && _buff_total(&target, BuffStat::slow) > 0.0) amount += *action.slow_bonus * mult;
  // The count must exceed one, so a sole survivor on the caster's side earns no companion bonus.
  if (action.companion_bonus && _survivor_count(cast.caster.side) > 1) amount += *action.companion_bonus * mult;
  if (action.creature_bonus && !target.is_hero) amount += *action.creature_bonus * mult;
  _do_damage_action_with_amount(cast, target, amount, action);
}

// Shared end of the damage and execute paths, so both kinds of hit follow the same rules for crits
// and reactions. The amount comes in already scaled.
VELKOR_ACTION_STEP void BattleEngine::_do_damage_action_with_amount(const CastContext& cast, BattleUnit& target,
                                                                    double amount, const ActionRecord& action) {
  HitOptions opts;
  opts.can_crit = true;
  opts.magic = true;
  // Flags set only when true are set with the constant ones, not bit by bit.
  // Passive cards and the hero passive set off no card reactions.
  if (cast.is_skill) {
    opts.is_skill = true;
    opts.allow_reactions = true;
  }
  if (action.guaranteed_crit.value_or(false)) opts.guaranteed_crit = true;
  opts.crit_bonus = action.crit_bonus.value_or(0.0);
  opts.low_hp_bonus = action.low_hp_bonus.value_or(0.0);
  // The cast's source is resolved already: the hit goes by it.
  _deal_hit(&cast.caster, &target, amount, cast.side.index, cast.source, opts);
}

void BattleEngine::_do_chain_action(const CastContext& cast, const ActionRecord& action) {
  BattleSide& side = cast.side;
  const HitSource& source = cast.source;
  ScratchUnits scratch(*this);
  UnitList& struck = scratch.list;
  // The chain starts at the enemy hero, whatever the record's target word.
  _resolve_targets(side, ActionTarget::enemy, nullptr, false, struck);
  // Without a living enemy hero there is no chain at all, even if enemy summons still stand.
  if (struck.empty() || struck.front() == nullptr || !struck.front()->alive) return;
  struck.resize(1);
  for (BattleUnit* unit : units) {
    // The rest follow in the order of the unit list. The hero is left out here because it already
    // holds the first place.
    if (unit != struck.front() && unit->alive && _hostile(side.index, unit->side)) struck.push_back(unit);
  }
  // The jumps count includes the first hit, and nobody is struck twice: five jumps against three
  // enemies make three hits.
  const std::size_t hits = std::min(struck.size(), static_cast<std::size_t>(action.jumps_or_default()));
  const double first = action.amount_or_default(ActionType::chain) * cast.mult;
  for (std::size_t i = 0; i < hits; ++i) {
    BattleUnit& unit = *struck[i];
    if (unit.alive) {
      HitOptions opts;
      opts.can_crit = true;
      opts.magic = true;
      opts.is_skill = cast.is_skill;
      opts.allow_reactions = cast.is_skill && i == 0;  // reactions only on the first hit
      // The drop is taken once, not again at every jump: a first hit of 50 is followed by hits of
      // 42 each.
      _deal_hit(&cast.caster, &unit, i == 0 ? first : 0.84 * first, side.index, source, opts);
    }
    // A unit that died before its turn still shows its hit.
    if (_recording()) {
      BattleEvent event(EventType::chain_hit);
      event.side = side.index;
      event.target_uid = unit.uid;
      event.color = source.color;
      _emit(std::move(event));
    }
    // Checked after the event, so the hit that ends the battle is shown as well.
    if (finished) return;
  }
}

// ---- Targets ----------------------------------------------------------------------------

VELKOR_ACTION_STEP bool BattleEngine::_one_target(BattleSide& side, ActionTarget target_type, bool support,
                                                  BattleUnit* context, BattleUnit*& out) {
  // Cleared first, so an answer of true with nothing found reads as no target. False means the
  // word may name several units and the caller has to build a list.
  out = nullptr;
  if (support) {
    switch (target_type) {
      case ActionTarget::all_allies:
        return false;
      case ActionTarget::attacker:
        out = context != nullptr ? context : side.hero_unit;  // a dead one is skipped by the dispatch
        return true;
      case ActionTarget::enemy:
        out = _enemy_hero(side.index);
        return true;
      default:
        // Self means the side's hero here, whichever unit is the caster.
        out = side.hero_unit;
        return true;
    }
  }
  switch (target_type) {
    case ActionTarget::all_enemies:
    case ActionTarget::enemy_summons:
      return _one_of_enemies(side, target_type == ActionTarget::enemy_summons, out);
    case ActionTarget::hit:
      // A dead or missing context leaves no target, whereas the attacker word below falls back to
      // the enemy hero.
      if (context != nullptr && context->alive) out = context;
      return true;
    case ActionTarget::attacker:
      out = context != nullptr && context->alive ? context : _enemy_hero(side.index);
      return true;
    case ActionTarget::second_enemy:
      // Despite the word, this takes the first living enemy that is not a hero, in the order of
      // the unit list, and finds nothing when there is none.
      for (BattleUnit* unit : units) {
        if (!unit->is_hero && unit->alive && _hostile(side.index, unit->side)) {
          out = unit;
          break;
        }
      }
      return true;
    case ActionTarget::self:
    case ActionTarget::all_allies:
      out = side.hero_unit;
      return true;
    default:
      out = _enemy_hero(side.index);
      return true;
  }
}

VELKOR_ACTION_STEP bool BattleEngine::_one_of_enemies(BattleSide& side, bool summons_only, BattleUnit*& out) {
  // Their order matters only when there are two or more: most casts find the
  // enemy hero alone, and need no list.
  BattleUnit* found = nullptr;
  for (BattleUnit* unit : units) {
    if ((summons_only && unit->is_hero) || !unit->alive || !_hostile(side.index, unit->side)) continue;
    // A second match ends the search with false and leaves out untouched; the caller then gathers
    // the full list.
    if (found != nullptr) return false;
    found = unit;
  }
  // With none alive, "all enemies" aims at the enemy hero.
  out = found != nullptr || summons_only ? found : _enemy_hero(side.index);
  return true;
}

void BattleEngine::_resolve_targets(BattleSide& side, std::string_view target_type, BattleUnit* context,
                                    bool prefer_hero, UnitList& out) {
  // Here a missing word is no word: it aims at the enemy hero.
  const ActionTarget code = target_type.empty() ? ActionTarget::other : ActionRecord::target_of(target_type);
  _resolve_targets(side, code, context, prefer_hero, out);
}

void BattleEngine::_resolve_targets(BattleSide& side, ActionTarget target_type, BattleUnit* context,
                                    bool prefer_hero, UnitList& out) {
  out.clear();
  const auto enemy = [this, &side](const BattleUnit* unit) {
    return unit->alive && _hostile(side.index, unit->side);
  };
  if (target_type == ActionTarget::enemy_summons) {
    for (BattleUnit* unit : units) {
      if (!unit->is_hero && enemy(unit)) out.push_back(unit);
    }
    return;
  }
  if (target_type == ActionTarget::all_enemies) {
    if (prefer_hero) {
      // Two passes put heroes in front while keeping the list's order within each group.
      for (BattleUnit* unit : units) {
        if (unit->is_hero && enemy(unit)) out.push_back(unit);
      }
      for (BattleUnit* unit : units) {
        if (!unit->is_hero && enemy(unit)) out.push_back(unit);
      }
    } else {
      for (BattleUnit* unit : units) {
        if (enemy(unit)) out.push_back(unit);
      }
    }
    // The hero added here may be dead or absent, so whoever walks the list must test each entry.
    if (out.empty()) out.push_back(_enemy_hero(side.index));
    return;
  }
  BattleUnit* one = nullptr;
  // The answer can be ignored: the two words that may give false have been dealt with above.
  _one_target(side, target_type, false, context, one);
  // Only these two may find nothing; the others name a unit, or its absence.
  if (one != nullptr || (target_type != ActionTarget::hit && target_type != ActionTarget::second_enemy)) {
    out.push_back(one);
  }
}

void BattleEngine::_resolve_support_targets(BattleSide& side, std::string_view target_type, BattleUnit* context,
                                            UnitList& out) {
  // Unlike in _resolve_targets, an empty word is passed on as it is.
  _resolve_support_targets(side, ActionRecord::target_of(target_type), context, out);
}

void BattleEngine::_resolve_support_targets(BattleSide& side, ActionTarget target_type, BattleUnit* context,
                                            UnitList& out) {
  out.clear();
  if (target_type == ActionTarget::all_allies) {
    BattleUnit* hero = side.hero_unit;
    if (hero != nullptr && hero->alive) out.push_back(hero);
    for (BattleUnit* unit : units) {
      // The hero is excluded because it was placed first already; without the test it would be
      // listed twice.
      if (unit != hero && unit->side == side.index && unit->alive) out.push_back(unit);
    }
    return;
  }
  BattleUnit* one = nullptr;
  _one_target(side, target_type, true, context, one);
  // Pushed even when null, so the list has exactly one entry here and the caller tests it.
  out.push_back(one);
}

// ---- Summons ---------------------------------------------------------------------------

void BattleEngine::_summon_from_action(const CastContext& cast, const ActionRecord& action) {
  BattleSide& side = cast.side;
  const HitSource& source = cast.source;
  for (CardUse& use : side.card_uses) {
    // Tests for a count never set, not for zero. Starting it at 0 lets _summon_units add to it,
    // and a card that found no free slot then shows 0; an earlier total is kept.
    if (use.id == source.key && !use.summoned) use.summoned = 0;
  }
  // The multiplier raises health and attack, never the number of units.
  _summon_units(side, action.count_or_default(), action.hp_or_default() * cast.mult,
                action.attack_or_default() * cast.mult, source.name, source.key, source.name, 1.35, source.color);
}

// Makes up to count units, one per free slot. A returning unit takes hp and attack as given,
// without the side's summon bonuses, starts at half health and is not added to the card's count.
void BattleEngine::_summon_units(BattleSide& side, int count, double hp, double attack, std::string_view unit_name,
                                 std::string_view source_key, std::string_view source_name, double interval,
                                 std::string_view color_override, bool returning) {
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr) return;
  if (!returning) {
    // The bonus is a share on top: 40 hp with 0.25 becomes 50.
    hp *= 1.0 + side.mods.get(StatKey::summon_hp);
    attack *= 1.0 + side.mods.get(StatKey::summon_attack);
  }
  const std::string color(color_override.empty() ? GameDatabase::school_color("necro") : color_override);
  const bool griffin = source_key == "griffin_egg"sv;
  const std::string_view familiar_id = griffin ? GRIFFIN_FAMILIAR : std::string_view(side.hero_id);
  const FamiliarRecord& familiar = GameDatabase::familiar(familiar_id);
  // Written straight into each record, whose room was taken at set-up.
  const auto write_name = [&](std::string& name) {
    // The name passed in is used only for these two sources; other summons are named by a mark
    // followed by the familiar's name.
    if (source_key == "_familiar"sv || griffin) {
      name = unit_name;
    } else {
      name = source_key == "_twin_soul"sv ? BattleEvent::REFLECTION_MARK : BattleEvent::SPIRIT_MARK;
      name += familiar.name;
    }
  };

  for (int made = 0; made < count; ++made) {
    // Asked again for each unit, as adding the last one may have set off something that ended the
    // battle or killed the hero.
    if (finished || !hero->alive) return;
    const int slot = _next_summon_slot(side);
    // The rest of the count is dropped: three asked for with one slot free makes one.
    if (slot == 0) return;  // nothing waits for a slot here
    BattleUnit& unit = _new_unit(side.index, "", false, slot, hp, attack, interval, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                 color);
    write_name(unit.name);
    unit.source_key = source_key;
    unit.source_name = source_name;
    unit.source_color = color;
    if (returning) {
      unit.hp = unit.max_hp * 0.5;
      _moment(side.index, MomentType::summon, "_hero_passive", side.hero.passive.name, unit.hp);
    }
    unit.summon_name = unit.name;
    unit.familiar = familiar_id;
    unit.familiar_type = familiar.motion;
    unit.familiar_role = familiar.role;
    field.place_familiar(unit, *hero);
    unit.school = hero->school;
    _add_unit(unit);
    // The slot must be claimed before the next round, or _next_summon_slot would hand out the same
    // one again.
    side.summon_slots[static_cast<std::size_t>(slot)] = unit.uid;
    if (!returning) {
      for (CardUse& use : side.card_uses) {
        // Counts units really made, one at a time, so those dropped for lack of a slot are not
        // included.
        if (use.id == source_key && use.summoned) ++*use.summoned;
      }
    }
    if (_recording()) {
      BattleEvent event(EventType::summon);
      event.side = side.index;
      event.uid = unit.uid;
      event.name = unit.name;
      event.color = color;
      event.slot = slot;
      event.returning = returning;
      _emit(std::move(event));
    }
    // Before the opening banishments are done, new units are left to that pass; afterwards each is
    // tested as it arrives. The summon event has gone out by now, so the unit is announced before
    // it is hit.
    if (_summons_ready) _banish(unit);
    if (finished || !hero->alive) return;
    if (_synergy_events_started && unit.alive) _check_storm_response(side.index);
  }
}

// Returns the lowest free slot from 1 to 4, or 0 when all are held by living units. A slot whose
// unit has died is freed only here, when one is wanted: with slot 1 alive and slot 2 dead, the
// answer is 2.
int BattleEngine::_next_summon_slot(BattleSide& side) {
  for (int slot = 1; slot <= 4; ++slot) {
    int& held = side.summon_slots[static_cast<std::size_t>(slot)];
    const BattleUnit* unit = held != 0 ? get_unit(held) : nullptr;
    if (held == 0 || unit == nullptr || !unit->alive) {
      held = 0;
      return slot;
    }
  }
  return 0;
}

// ---- Seals ----------------------------------------------------------------------

void BattleEngine::_use_seal(BattleSide& side, const BattleUnit* target, double amount) {
  // A seal that achieved nothing is not marked as triggered and leaves no trace in the journal.
  if (amount <= 0.0) return;
  side.seal_triggered = true;
  // Adds up over the battle; the event carries both this use's amount and the running total.
  side.seal_value += amount;
  const SealRecord& seal = GameDatabase::seal(side.seal);
  const std::string_view name = seal.name;
  MomentJournal::Entry& moment = _moment(side.index, MomentType::seal, seal.source, name, amount);
  moment.detail = _journal.intern(seal.detail);
  // The moment above is written whether or not events are recorded; only the event depends on it.
  if (!_recording()) return;
  BattleEvent event(EventType::seal);
  event.id = seal.id;
  event.name = name;
  event.side = side.index;
  event.uid = side.hero_unit != nullptr ? side.hero_unit->uid : 0;
  event.target_uid = target != nullptr ? target->uid : 0;
  event.amount = amount;
  event.total = side.seal_value;
  _emit(std::move(event));
}

bool BattleEngine::_seal_echo(BattleSide& side) {
  BattleUnit* hero = side.hero_unit;
  if (side.seal != SealId::echo || side.flags.echo_used) return false;
  if (hero == nullptr || !hero->alive || hero->hp <= 0.0) return false;
  // Set before the shield is granted, so nothing the grant sets off can start the echo again. It
  // stays set even if no shield was gained.
  side.flags.echo_used = true;
  const double before = hero->shield;
  const double amount = side.has_relic(RelicId::moon_mirror) ? 100.0 : 60.0;
  _grant_shield(hero, amount, side, GameDatabase::seal(SealId::echo).source,
                GameDatabase::seal(SealId::echo).name, hero->color);
  // The gain is measured, not assumed: a shield that goes from 20 to 70 is reported as 50,
  // whatever amount was asked for.
  const double added = hero->shield - before;
  _use_seal(side, hero, added);
  return added > 0.0;
}

void BattleEngine::_resolve_opening_banishments() {
  // By index: a banishment can set off what adds units.
  for (std::size_t i = 0; i < units.size() && !finished; ++i) _banish(*units[i]);
  // Raised only after the pass, since _summon_units reads it to decide whether a new unit must be
  // tested on arrival.
  _summons_ready = true;
}

void BattleEngine::_banish(BattleUnit& unit) {
  // Heroes and units from the _familiar source are exempt, and a unit is banished at most once.
  if (unit.is_hero || !unit.alive || unit.source_key == "_familiar"sv || unit.banished) return;
  for (auto& side : sides) {
    if (side.seal != SealId::banish || side.seal_triggered || !_hostile(side.index, unit.side)) continue;
    const BattleUnit* hero = side.hero_unit;
    if (hero == nullptr || !hero->alive || hero->hp <= 0.0) continue;
    // Marked before the hit, so that anything the hit sets off finds the unit already dealt with.
    unit.banished = true;
    _seal_hit(side, unit, 100.0, true);
    // The first side that qualifies takes the unit; no other side's seal is tried on it.
    return;
  }
}

void BattleEngine::_seal_hit(BattleSide& owner, BattleUnit& target, double amount, bool bypass) {
  if (finished || !target.alive || !_hostile(owner.index, target.side)) return;
  // The most the hit can take away. A target with 60 hp and 30 shield hit for 100 loses 60 when
  // the shield is bypassed, and 90 counting the shield when it is not.
  const double available = target.hp + (bypass ? 0.0 : target.shield);
  if (available <= 0.0) return;
  HitOptions opts;
  opts.seal_hit = true;
  opts.ignore_shield = bypass;
  const SealRecord& seal = GameDatabase::seal(owner.seal);
  // A side without a hero gives an empty colour, which avoids reading through a null pointer.
  const std::string color = owner.hero_unit != nullptr ? owner.hero_unit->color : std::string();
  // No unit is named as the attacker: the damage is credited to the owner's side and its seal.
  _commit_damage(nullptr, target, std::min(amount, available), owner, seal.source, seal.name, color, opts,
                 false);
}

}  // namespace velkor
