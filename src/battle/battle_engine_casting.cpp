// Mana, cooldowns, the numbers of the moment, and the side's own actions.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <string>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "core/text_format.h"

namespace velkor {

// Words are compared as views, which check the length before the letters.
using namespace std::string_view_literals;

CombatStats BattleEngine::combat_stats(const BattleUnit* unit) const {
  // No unit gives default stats. Otherwise attack is the base raised by the buff total, 50 at 0.2
  // becoming 60, and speed is attacks per second, 1.25 for an interval of 0.8 s.
  if (unit == nullptr) return {};
  CombatStats stats;
  stats.attack = unit->base_attack * (1.0 + _buff_total(unit, BuffStat::attack_pct));
  stats.speed = 1.0 / _attack_interval(*unit);
  stats.armor = _armor(unit);
  stats.crit = _crit_chance(unit);
  return stats;
}

double BattleEngine::_skill_cooldown(const BattleSide& side, double base) const {
  // The reduction counts between 0 and 0.55, and the result never falls below 1 s. A base of 10
  // gives 7 at 0.3 and 4.5 at 0.8; a base of 2 at 0.55 would be 0.9 and becomes 1. A negative
  // reduction does not lengthen the cooldown.
  return std::max(1.0, base * (1.0 - std::clamp(side.mods.get(StatKey::cooldown_reduction), 0.0, 0.55)));
}

// ---- Casting (ahead of the side tick's rare steps, which take it in whole) -----------

void BattleEngine::_cast_active(BattleSide& side, const BattleCard& entry) { _cast_active_steps(side, entry); }

// Taken in whole by the side's tick, which casts the cards that are due and the rituals.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline void BattleEngine::_cast_active_steps(BattleSide& side, const BattleCard& entry) {
  // The hero is used without a null check, so callers must have one. The cast runs first, then the
  // relics that count casts, eid's passive, and last the echo.
  BattleUnit& hero = *side.hero_unit;
  SideFlags& flags = side.flags;
  // Only the first cast after lyra's mark is raised; its echo is not.
  flags.boosted = flags.lyra_ready;
  flags.lyra_ready = false;
  _cast_entry(side, hero, entry, false);
  flags.boosted = false;

  if (side.has_relic(RelicId::clover)) _clover_cast(side, entry);
  if (side.has_relic(RelicId::paired_grimoire)) {
    for (SideFlags::GrimoireCut& spell : flags.grimoire_spells) {
      // Done before _grimoire_cast, which may add a new cut. Only cuts from earlier casts are
      // marked as cast again.
      if (spell.id == entry.id) spell.again = true;
    }
    _grimoire_cast(side, entry);
  }
  // Casts are counted only until the bell has fired. The third one sets a burn on all enemies, and
  // the shield of 40 is added only if that third card is of the fire school.
  if (side.has_relic(RelicId::ember_bell) && !flags.fired(RelicId::ember_bell) && hero.alive && !finished) {
    ++flags.bell_casts;
    if (flags.bell_casts == 3 && _event_relic(side, RelicId::ember_bell)) {
      const RelicRecord& relic = GameDatabase::relic("ember_bell");
      if (entry.school == "fire"sv) _grant_shield(&hero, 40.0, side, "ember_bell", relic.name, relic.color, 4.0);
      // The record is built on first use and then shared, as its numbers are the same for every
      // side.
      static const ActionRecord bell_burn = [] {
        ActionRecord action = ActionRecord::status_effect("burn", 26.0, 4.0);
        action.target = "all_enemies";
        return action;
      }();
      _apply_action(side, hero, bell_burn, entry, "ember_bell", relic.name, relic.color, 1.0, false, nullptr);
    }
  }
  if (side.hero_id == "eid"sv && hero.alive) _eid_cast(side, entry);

  // The echo roll is drawn for every cast that leaves the duel running, also
  // at chance 0.
  if (finished) return;
  const double roll = rng.randf();
  // The roll is taken before the hero is checked, so a hero who died in the cast still uses a
  // number. Double cast counts up to 0.65: with 0.8 a roll of 0.64 echoes and 0.65 does not.
  if (roll >= std::clamp(side.mods.get(StatKey::double_cast), 0.0, 0.65) || !hero.alive) return;
  if (_recording()) {
    BattleEvent event(EventType::cast);
    event.side = side.index;
    event.uid = hero.uid;
    // Written over the room the event borrowed, which a new joined string would drop.
    event.skill_name.assign(BattleEvent::ECHO_MARK).append(entry.name);
    event.school = entry.school.empty() ? "velkor" : entry.school;
    event.visual = entry.visual.empty() ? "velkor" : entry.visual;
    event.color = entry.color.empty() ? "#ffffff" : entry.color;
    event.echo = true;
    _emit(std::move(event));
  }
  // The echo repeats the card's actions without coming back through this method, so it counts for
  // no relic here and rolls for no further echo.
  _execute_actions(side, hero, entry, nullptr, true);
}

// ---- The side tick (its every-tick path is with the duel's tick) -------------------

[[gnu::noinline]] bool BattleEngine::_cast_next_ritual(BattleSide& side) {
  // The count is used as a divisor, so this may be called only for a side with at least one
  // ritual.
  const auto count = static_cast<int>(side.rituals.size());
  const int position = side.ritual_cursor % count;
  // The cursor goes round the rituals in order: with three of them the positions are 0, 1, 2 and 0
  // again.
  side.ritual_cursor = (side.ritual_cursor + 1) % count;
  // The charge is emptied before the cast, so whatever the cast itself adds counts toward the next
  // ritual.
  side.spell_charge = 0.0;
  side.spell_lock = 1.2;
  side.note_tick_ask(SideTickAsks::SPELL_LOCK);
  // rituals holds positions in actives, not cards.
  _cast_active_steps(side, side.actives[side.rituals[static_cast<std::size_t>(position)]]);
  return !finished && side.hero_unit->alive;
}

[[gnu::noinline]] void BattleEngine::_ult_at_full_mana(BattleSide& side) {
  BattleUnit* hero = side.hero_unit;
  // A controlled hero keeps the full mana and the ultimate waits. Before the first ultimate the
  // type of control is noted as the cause of the delay.
  if (hero->control_remaining > 0.0) {
    if (side.ult_casts == 0) side.ult_delay = hero->control_type;
  } else if (hero->control_remaining <= 0.0) {
    // Emptied before the cast, so that mana given during the ultimate stays. Clearing it
    // afterwards would wipe out that gain.
    hero->mana = 0.0;
    _cast_hero_ult(side);
  }
}

void BattleEngine::_find_periodic_cards(const BattleSide& side) {
  PeriodicCards& periodic = side.periodic_cards;
  periodic = PeriodicCards{};
  // The bounds are kept with the mask, because its positions hold only for this array of triggers.
  periodic.cards = side.triggers.data();
  periodic.cards_end = side.triggers.data() + side.triggers.size();
  for (std::size_t i = 0; i < side.triggers.size(); ++i) {
    if (side.triggers[i].trigger != "periodic"sv) continue;
    if (i < PeriodicCards::KEPT) {
      // Bit i stands for card i: periodic cards at 0 and 3 give 9. Cards from KEPT onward do not
      // fit and only raise `beyond`, which makes the firing pass look through them by word.
      periodic.at |= uint64_t{1} << i;
    } else {
      periodic.beyond = true;
    }
  }
}

bool BattleEngine::_fire_periodic_cards(BattleSide& side, const PeriodicCards& periodic) {
  BattleUnit* hero = side.hero_unit;
  const auto fire = [&](BattleCard& card) {
    // True means go on to the next card, false that the duel or the hero is over. A resting card,
    // or one whose hero is controlled, is skipped without losing its turn.
    if (card.cd_left > 0.0 || hero->control_remaining > 0.0) return true;
    // A periodic passive without its own period rests 4 s.
    const double period = card.trigger_cooldown > 0.0 ? card.trigger_cooldown : 4.0;
    // The rest starts before the cast, so anything the cast sets off finds the card already
    // resting. The floor is 0.5 s: a period of 0.2 becomes 0.5, while 0 has become 4 above.
    card.cd_left = std::max(0.5, period);
    side.triggers_resting = true;
    _cast_entry(side, *hero, card, false);
    return !finished && hero->alive;
  };
  // In the cards' order, as their casts draw.
  for (uint64_t bits = periodic.at; bits != 0; bits &= bits - 1) {
    // The lowest set bit gives the next position, and the loop then clears it: 9 fires card 0,
    // then card 3.
    if (!fire(side.triggers[static_cast<std::size_t>(std::countr_zero(bits))])) return false;
  }
  for (std::size_t i = PeriodicCards::KEPT; periodic.beyond && i < side.triggers.size(); ++i) {
    if (side.triggers[i].trigger == "periodic"sv && !fire(side.triggers[i])) return false;
  }
  return true;
}

bool BattleEngine::_side_hooks_pending(BattleSide& side) const {
  // The clover and the pulses can be set at any time, so they are asked before the done mark.
  // Behind it, a heal started late in the duel would be missed.
  if (side.clover_next || !side.source_pulses.empty()) return true;
  if (side.timed_hooks_done) return false;
  // The others fire once: what fired, or is not there, stays so. A side
  // with none left waiting is done with them, whatever the hour.
  const SideFlags& flags = side.flags;
  // An unfired relic counts as pending even when it cannot act yet, as the egg with no free slot,
  // so the side is not marked done too early.
  const bool pending = (side.has_relic(RelicId::sun_dial) && !flags.fired(RelicId::sun_dial)) ||
                       (side.has_relic(RelicId::griffin_egg) && !flags.fired(RelicId::griffin_egg)) ||
                       (side.recipe_triggers == 0 && (side.recipe == "prism"sv || side.recipe == "mastery"sv));
  if (!pending) side.timed_hooks_done = true;
  // They wait for their hour, 3 s at the earliest.
  return pending && elapsed >= 3.0;
}

bool BattleEngine::_run_side_hooks(BattleSide& side) {
  BattleUnit* hero = side.hero_unit;
  SideFlags& flags = side.flags;

  // The hooks run in a fixed order with a look at `finished` between them, because any of them may
  // end the duel. The result is false when the duel is over or the hero is dead.
  if (side.clover_next && elapsed + TIME_EPSILON >= *side.clover_next) _clover_heal(side);
  if (finished) return false;
  if (!side.source_pulses.empty()) _apply_source_pulses(side);
  if (finished) return false;
  // From 6 s on, the dial gives a shield if the side has already cast its ultimate, and 35 mana
  // toward it if not.
  if (elapsed >= 6.0 && side.has_relic(RelicId::sun_dial) && !flags.fired(RelicId::sun_dial) && _event_relic(side, RelicId::sun_dial)) {
    if (side.ult_casts > 0) {
      _event_shield(side, RelicId::sun_dial, 0.17);
    } else {
      _gain_mana(hero, 35.0, side);
    }
  }
  if (finished) return false;
  // These two wait for their hour (4 s and 3 s), which is cheaper to ask first.
  if (side.recipe_triggers == 0 && ((side.recipe == "prism"sv && elapsed >= 4.0) ||
                                    (side.recipe == "mastery"sv && elapsed >= 3.0))) {
    // _proc checks the hour and the single use again; the tests here only save the call.
    _proc(side, side.recipe);
  }
  if (finished) return false;
  // The free slot is asked before _event_relic, so a full board does not use the relic up.
  if (elapsed >= 4.0 && side.has_relic(RelicId::griffin_egg) && !flags.fired(RelicId::griffin_egg) &&
      _next_summon_slot(side) != 0 && _event_relic(side, RelicId::griffin_egg)) {
    // Without a free slot the egg waits for a later tick.
    _extend_last_moment(" · вылупился грифон");
    const RelicRecord& relic = GameDatabase::relic("griffin_egg");
    _summon_units(side, 1, 140.0, 26.0, "Грифон", "griffin_egg", relic.name, 1.25, relic.color);
  }
  return !finished && hero->alive;
}

void BattleEngine::_cast_due_cards(BattleSide& side) {
  CardTimers& timers = side.active_timers;
  const std::size_t count = std::min(side.actives.size(), timers.size());
  // The first move goes first in the tick its timer runs out.
  int first = -1;
  if (!side.opening_priority.empty() && side.hero_unit->control_remaining <= 0.0) {
    const int chosen = side.active_index(side.opening_priority);
    const auto at = static_cast<std::size_t>(chosen);
    // The first move is honored only if the card is among the actives, is cast by timer and is due
    // now. Otherwise the cards go in their plain order and the wish stays.
    if (chosen >= 0 && at < count && !side.actives[at].mana_trigger && timers.due(at)) first = chosen;
  }
  CardTimers::Pass pass(timers, first);
  for (std::size_t step = 0; step < count; ++step) {
    std::size_t i = step;
    if (first >= 0) {
      // The chosen card, then the others in their order.
      const auto chosen = static_cast<std::size_t>(first);
      // With card 2 chosen out of four the order is 2, 0, 1, 3: steps up to the chosen position
      // shift back by one, and later ones keep their own.
      i = step == 0 ? chosen : (step <= chosen ? step - 1 : step);
      pass.at(step == 0 ? -1 : static_cast<int>(i));
    } else {
      pass.at(static_cast<int>(i));
    }
    // Asked at each step rather than gathered ahead, because a cast may shorten another card's
    // timer, as _grimoire_cast does. Cards with mana_trigger are not cast by timer.
    if (side.actives[i].mana_trigger || !timers.due(i)) continue;
    if (!_cast_if_free(side, i)) return;
  }
}

bool BattleEngine::_cast_if_free(BattleSide& side, std::size_t i) {
  const BattleUnit& hero = *side.hero_unit;
  // Tries one due card. True lets the pass go on, also when nothing was cast; false stops it
  // because the duel ended or the hero fell.
  const BattleCard& card = side.actives[i];
  if (card.id == "necro_lich"sv) {
    // The lich waits at 0 for a free slot.
    side.active_timers[i] = 0.0;
    if (_next_summon_slot(side) == 0) {
      // A lich that cannot come gives up the first move, so it does not stand in front of the
      // other cards in every tick.
      if (side.opening_priority == card.id) side.opening_priority.clear();
      return true;
    }
  }
  // The timer is left as it is, so the card is still due once the control ends.
  if (hero.control_remaining > 0.0) return true;
  // Any cast uses up the first move, whichever card it was.
  side.opening_priority.clear();
  _cast_active_steps(side, card);
  // Time spent below 0 is not carried into the next cooldown.
  side.active_timers[i] = _skill_cooldown(side, card.cooldown);
  return !finished && hero.alive;
}

void BattleEngine::_eid_cast(BattleSide& side, const BattleCard& entry) {
  BattleUnit& hero = *side.hero_unit;
  auto& used = side.skills_used;
  // Only different cards count, and a repeat adds nothing. The id is kept in the text table
  // because the list outlives this call.
  if (std::find(used.begin(), used.end(), entry.id) == used.end()) used.push_back(_journal.texts().keep(entry.id));
  // For casts A, A, B, C the reward comes with C, and the count shown runs 1, 1, 2, 0. The list is
  // emptied first, so a new round starts with the next cast.
  if (used.size() >= 3) {
    used.clear();
    _gain_mana(&hero, 10.0, side);
    if (side.level >= 3) _grant_shield(&hero, 35.0, side, "_hero_passive", side.hero.passive.name, hero.color, 3.0);
  }
  hero.talent_count = static_cast<int>(used.size());
}

void BattleEngine::_emit_cast(const BattleSide& side, const BattleUnit& caster, const BattleCard& entry, bool is_ult,
                              const BattleUnit* context) {
  BattleEvent event(EventType::cast);
  event.side = side.index;
  event.uid = caster.uid;
  if (!entry.actions.empty()) {
    // Shown only: an action without a target word counts as aimed at the enemy here.
    const std::string_view word =
        entry.actions[0].target.empty() ? std::string_view("enemy") : std::string_view(entry.actions[0].target);
    if (word == "self"sv || word == "all_allies"sv) {
      event.target_uid = caster.uid;
    } else if ((word == "hit"sv || word == "attacker"sv) && context != nullptr) {
      event.target_uid = context->uid;
    }
  }
  // A uid of 0 means no target was found above, which includes "hit" or "attacker" without a
  // context. The enemy hero is shown then, or 0 if there is none.
  if (event.target_uid == 0) {
    const BattleUnit* enemy = _enemy_hero(side.index);
    event.target_uid = enemy != nullptr ? enemy->uid : 0;
  }
  event.skill_name = entry.name;
  event.school = entry.school.empty() ? "velkor" : entry.school;
  event.visual = entry.visual.empty() ? "velkor" : entry.visual;
  event.color = entry.color.empty() ? "#ffffff" : entry.color;
  event.is_ult = is_ult;
  _emit(std::move(event));
}

CardUse& BattleEngine::_learn_card_use(BattleSide& side, SourceKeyInfo& info) {
  CardUse& use = _card_use(side, _journal.text(info.key_text));
  // The position is stored instead of the address, because card_uses can grow and move its records
  // while their order stays.
  info.card_use = static_cast<int>(&use - side.card_uses.data());
  return use;
}

CardUse& BattleEngine::_card_use(BattleSide& side, std::string_view skill_id) {
  // Finds the record for a card, or makes one. The reference should not be held across another
  // call, since adding a record can move the rest.
  for (CardUse& use : side.card_uses) {
    if (TextTable::same_text(use.id, skill_id)) return use;
  }
  // A card of the build takes its record made at set-up. The taken spare
  // stays in its place with no id, which no card has: the others keep their
  // order and are not moved.
  for (CardUse& spare : side.card_use_spares) {
    if (!TextTable::same_text(spare.id, skill_id)) continue;
    CardUse& taken = side.card_uses.emplace_back(std::move(spare));
    spare.id.clear();
    return taken;
  }
  CardUse& use = side.card_uses.emplace_back();
  use.id = skill_id;
  // An id without a prepared record takes its star, branch and temper from the first matching
  // build entry, with branch 0 if none was chosen. An id outside the build keeps the defaults.
  for (const BuildEntry& entry : side.build) {
    if (entry.id != skill_id) continue;
    use.star = entry.star;
    use.branch = entry.branch.value_or(0);
    use.temper = entry.temper;
    break;
  }
  return use;
}

// ---- The ultimate ---------------------------------------------------------------

void BattleEngine::_cast_hero_ult(BattleSide& side) {
  // The steps run in a fixed order: the lamp, the enemies' answers, the cast itself, then the
  // relics that follow it. enemy may be null here, so every use of it below is guarded.
  BattleUnit& hero = *side.hero_unit;
  const int enemy_index = _enemy_of(side.index);
  BattleSide* enemy = enemy_index >= 0 && static_cast<std::size_t>(enemy_index) < sides.size()
                          ? &sides[static_cast<std::size_t>(enemy_index)]
                          : nullptr;

  if (_event_relic(side, RelicId::soul_lamp)) {
    const RelicRecord& relic = GameDatabase::relic("soul_lamp");
    // The lamp clears and heals every living unit of the side, the hero included, before the
    // enemies answer. The heal is 14% of each unit's own maximum, 140 of 1000.
    for (std::size_t i = 0; i < units.size(); ++i) {
      BattleUnit& unit = *units[i];
      if (unit.side != side.index || !unit.alive || unit.hp <= 0.0) continue;
      // Every damage over time is a poison or a burn: the list goes whole.
      if (!unit.dots.empty()) {
        unit.dots.clear();
        // Raised only when something was cleared, so an unchanged list keeps its number.
        ++unit.dots_generation;
      }
      _clear_catalyst(unit);
      _heal_unit(&unit, 0.14 * unit.max_hp, side, "soul_lamp", relic.name, relic.color);
    }
  }
  for (BattleSide& other : sides) {
    // codex_target is set for this cast only and reset after it. A mirror_codex that activates
    // below overwrites what the seal put there.
    if (other.seal != SealId::echo || !_hostile(side.index, other.index)) continue;
    if (_seal_echo(other)) side.codex_target = other.index;
  }
  if (enemy != nullptr && _activate(*enemy, RelicId::mirror_codex)) {
    side.codex_target = enemy->index;
    _relic_shield(*enemy, 0.26 * enemy->hero_unit->max_hp, 3.0);
  }
  ++side.ult_casts;
  // Rounded to thousandths: 12.34567 s is kept as 12.346. Only the first ultimate sets it.
  if (side.ult_casts == 1) side.first_ult = std::round(elapsed * 1000.0) / 1000.0;
  std::optional<int> mana_giver;
  if (hero.mana_aid) {
    // The aid is copied and removed from the hero, so one gift is credited to one ultimate. The
    // giver is read before the copy is moved away, as the event at the end still needs it.
    ManaAid aid = *hero.mana_aid;
    hero.mana_aid.reset();
    aid.ult_name = side.ult_entry.name;
    aid.ult_time = elapsed;
    mana_giver = aid.giver;
    _handed_aid = std::move(aid);
  }
  // The side finds what it knows of the key by its id.
  const std::string_view ult_key = _journal.texts().keep(_ult_key, "_ult");
  // _ult_key.id is read after keep has filled it on the line above.
  SourceKeyInfo& ult_info = _key_info(side, HitSource{ult_key, {}, {}, _ult_key.id});
  MomentJournal::Entry& moment = _moment(side.index, MomentType::ultimate, side, ult_info, side.ult_entry.name, 0.0);
  moment.subject = _display_text(side);
  // Asked before the cast, so poison laid by this ultimate does not count as already there.
  if (side.hero_id == "nima"sv) side.flags.poisoned = _enemy_poisoned(side);

  double returned = 0.0;
  if (side.recipe == "dawn"sv) {
    // The store is emptied whether or not it can be returned.
    for (const auto& [index, amount] : side.flags.dawn_absorbed) {
      // Only what came from the present enemy is returned: stores of 30 and 12 from it give 42.
      // The list is emptied before the cast, so what is absorbed during it waits for the next
      // ultimate.
      if (index == enemy_index) returned += amount;
    }
    side.flags.dawn_absorbed.clear();
  }
  _cast_entry(side, hero, side.ult_entry, true);
  BattleUnit* enemy_hero = enemy != nullptr ? enemy->hero_unit : nullptr;
  // The return comes after the ultimate's own effects and is capped and timed in _dawn_return.
  if (returned > 0.0 && enemy_hero != nullptr) _dawn_return(side, *enemy_hero, returned);
  side.codex_target.reset();

  if (!finished) {
    // Unlike the codex and the seal, the moon mirror answers after the cast, so its shield does
    // not stand against this ultimate.
    for (BattleSide& other : sides) {
      if (_hostile(side.index, other.index) && _event_relic(other, RelicId::moon_mirror)) {
        _event_shield(other, RelicId::moon_mirror, 0.14, 5.0);
      }
    }
  }
  // The mana was emptied before this method was called, so these 55 count toward the next
  // ultimate.
  if (!finished && _activate(side, RelicId::velkor_battery)) _gain_mana(&hero, 55.0, side);
  if (!finished && enemy != nullptr) {
    // Only the enemy's first ultimate counts for its twin soul.
    if (enemy_hero != nullptr && enemy_hero->alive && !enemy->flags.enemy_ult && _next_summon_slot(*enemy) != 0 &&
        _activate(*enemy, RelicId::twin_soul)) {
      // The copy is sized from the enemy hero: with 1000 health and 60 attack it has 225 and 21.
      _summon_units(*enemy, 1, 0.225 * enemy_hero->max_hp, 0.35 * enemy_hero->base_attack, "", "_twin_soul",
                    "Двойная душа", 1.2);
    }
    // Set even if no copy came, so a side with no free slot at this moment does not get one from a
    // later ultimate.
    enemy->flags.enemy_ult = true;
  }

  if (_recording()) {
    // Emitted last, after the events of the effects above, and from the values saved on the way.
    BattleEvent event(EventType::ult);
    event.side = side.index;
    event.uid = hero.uid;
    event.target_uid = enemy_hero != nullptr ? enemy_hero->uid : 0;
    event.skill_name = side.ult_entry.name;
    event.color = side.ult_entry.color;
    event.school = side.ult_entry.school;
    event.visual = side.ult_entry.visual;
    event.mana_giver = mana_giver;
    _emit(std::move(event));
  }
}

bool BattleEngine::_enemy_poisoned(const BattleSide& side) const {
  return std::any_of(units.begin(), units.end(), [this, &side](const BattleUnit* unit) {
    return unit->alive && _hostile(side.index, unit->side) && _has_dot(*unit, DotKind::poison);
  });
}

void BattleEngine::_dawn_return(BattleSide& side, BattleUnit& target, double blocked) {
  // Before 30 s nothing is returned, and the amount is lost, since the caller has already emptied
  // the store.
  if (finished || elapsed + TIME_EPSILON < 30.0 || !side.hero_alive() || !target.alive) return;
  HitOptions opts;
  opts.recipe = true;
  opts.ignore_shield = true;
  opts.no_lifesteal = true;
  opts.no_reactions = true;
  // At most 40% of the target's maximum health: 500 stored against 1000 returns 400. The options
  // let it pass shields, without lifesteal or reactions.
  const double amount = std::min(blocked, 0.4 * target.max_hp);
  _commit_damage(nullptr, target, amount, side, "dawn", GameDatabase::recipe_info("dawn").name,
                 GameDatabase::school_color("light"), opts, false);
}

// ---- Relics around casts -----------------------------------------------------------

void BattleEngine::_clover_heal(BattleSide& side) {
  SideFlags& flags = side.flags;
  // Counts this pulse and plans the next. There are three: the first at once from _clover_cast,
  // the other two from _run_side_hooks.
  ++flags.clover_pulses;
  if (flags.clover_pulses < 3) {
    // The next time is reckoned from the planned one, not from the current tick, so small delays
    // do not add up: a start at 5 s gives 7 s and 9 s. The first pulse has no plan and uses the
    // present time.
    side.clover_next = side.clover_next.value_or(elapsed) + 2.0;
    side.note_tick_ask(SideTickAsks::HOOKS);
  } else {
    side.clover_next.reset();
  }
  BattleUnit* hero = side.hero_unit;
  if (_recording()) {
    BattleEvent event(EventType::bloom);
    event.uid = hero != nullptr ? hero->uid : 0;
    event.side = side.index;
    event.pulse = flags.clover_pulses;
    _emit(std::move(event));
  }
  if (hero == nullptr) return;
  const RelicRecord& relic = GameDatabase::relic("clover");
  _heal_unit(hero, 0.06 * hero->max_hp, side, "clover", relic.name, relic.color);
}

void BattleEngine::_clover_cast(BattleSide& side, const BattleCard& entry) {
  SideFlags& flags = side.flags;
  // Only cards the catalog lists as active count, and once the relic has fired the schools are no
  // longer gathered.
  if (flags.fired(RelicId::clover) || !side.hero_alive() || !GameDatabase::skill(entry.id).is_active()) return;
  auto& schools = flags.clover_schools;
  // A school counts once: fire, ice, fire, poison sets the relic off at the fourth cast.
  if (std::find(schools.begin(), schools.end(), entry.school) != schools.end()) return;
  schools.push_back(entry.school);
  if (schools.size() == 3 && _event_relic(side, RelicId::clover)) _clover_heal(side);
}

void BattleEngine::_grimoire_cast(BattleSide& side, const BattleCard& entry) {
  SideFlags& flags = side.flags;
  // The relic cuts at most twice, counted in grimoire_uses. A card without a grimoire school
  // leaves the pages as they are.
  if (flags.grimoire_uses >= 2 || finished || !side.hero_alive()) return;
  const std::string_view school = _journal.texts().keep(GameDatabase::grimoire_school(entry.id));
  if (school.empty()) return;
  auto page = std::find_if(flags.grimoire_pages.begin(), flags.grimoire_pages.end(),
                           [&school](const auto& held) { return held.first == school; });
  if (page == flags.grimoire_pages.end()) page = flags.grimoire_pages.insert(page, {school, ""});
  // -1 stands for an empty page or a card no longer among the actives. It is tested first below,
  // so the timer is not read at that position.
  const int earlier = page->second.empty() ? -1 : side.active_index(page->second);
  if (earlier < 0 || page->second == entry.id || side.active_timers[static_cast<std::size_t>(earlier)] <= 0.0) {
    // No pair yet: this card becomes the page's card, replacing one that is the same or already
    // cooled down.
    page->second = _journal.texts().keep(entry.id);
    return;
  }
  // A different card of the school is cast while the page's card still cools down.
  if (!_event_relic(side, RelicId::paired_grimoire, false)) return;
  const std::string_view earlier_id = page->second;
  // A pair uses up its page. If A is on it and B cuts A, B is not written down, and the next card
  // of the school starts a new pair.
  page->second = {};
  CardTimers::Ref timer = side.active_timers[static_cast<std::size_t>(earlier)];
  // The cut is up to 2.5 s but no more than what is left: 6 s becomes 3.5 s, and 1.8 s becomes 0.
  const double cut = std::min(2.5, static_cast<double>(timer));
  timer -= cut;
  ++flags.grimoire_uses;
  // The second field stays false until the card that was cut is cast again, when
  // _cast_active_steps sets it.
  flags.grimoire_spells.push_back(SideFlags::GrimoireCut{earlier_id, false});
  flags.grimoire_saved += cut;
  // Rounded for the text only; grimoire_saved adds up the exact cuts.
  const double shown = std::round(cut * 100.0) / 100.0;
  // The scratch string is shared with _proc, so the text must be handed on before anything else
  // builds a label.
  std::string& text = _label_scratch;
  text = " · ";
  text += side.actives[static_cast<std::size_t>(earlier)].name;
  text += ' ';
  text += TextFormat::MINUS;
  text += TextFormat::decimal_trimmed(shown, 2);
  text += " с";
  _extend_last_moment(text);
}

}  // namespace velkor
