// Timed buffs, cards that answer battle events, death, and the end of a duel.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

// Words are compared as views, which check the length before the letters.
using namespace std::string_view_literals;

// ---- Buffs --------------------------------------------------------------------

namespace {

// The buff of `source` a new one of this stat refreshes, or none; a stat
// without a code of its own is told by its word.
UnitBuff* buff_of(BattleUnit& target, BuffStat kind, std::string_view stat, std::string_view source) {
  // The first match in list order wins. The pointer leads into `target.buffs`, so use it before
  // anything is added to or removed from that list.
  for (UnitBuff& buff : target.buffs) {
    const bool same_stat = kind == BuffStat::other ? TextTable::same_text(buff.stat, stat) : buff.kind == kind;
    if (same_stat && TextTable::same_text(buff.source, source)) return &buff;
  }
  return nullptr;
}

}  // namespace

// Taken in whole by the two `_add_buff` steps, its only callers.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline void BattleEngine::_push_buff(BattleUnit& target, BuffStat kind, std::string_view kept_stat, double value,
                                     double duration, std::string_view source, bool is_flat) {
  // The sums stay in list order when the new buff goes last.
  const bool summed = target.buffs_summed == target.buffs.size();
  // Like `summed`, this has to be read before the new buff is added, because adding it changes the
  // very list being judged.
  const bool timed = target.buffs_all_timed();
  UnitBuff& buff = target.buffs.emplace_back();
  buff.kind = kind;
  // The bit lets `_add_buff` skip the search for a stat the unit does not hold.
  target.buff_kinds |= UnitBuff::bit_of(kind);
  buff.stat = kept_stat;
  buff.value = value;
  _time_buff(target, buff, duration);
  // The source text is kept by the journal because the buff stores only a view and may outlive the
  // caller's string. `kept_stat` must already be kept by the caller.
  buff.source = _journal.texts().keep(source);
  buff.flat = is_flat;
  // A list changed from outside is timed whole at its next count-down.
  if (timed) {
    target.note_buffs_timed();
    // Needs `runs_out_at`, so `_time_buff` has to come first. The earliest end among the buffs is
    // the smaller of the old one and this one.
    target.next_buff_end = std::min(target.next_buff_end, buff.runs_out_at);
  }
  // If the list had changed since the last sum, adding one value would carry an outdated total
  // along, so everything is summed again. Otherwise adding the value is enough: with 3 buffs and 3
  // summed, only the fourth is added and the mark moves to 4.
  if (!summed) {
    _resum_buffs(target);
    return;
  }
  target.buff_totals[static_cast<std::size_t>(kind)] += value;
  target.buffs_summed = target.buffs.size();
}

// For stats that have no `BuffStat` code and are told apart by their word. A missing or dead
// target is ignored. The word is copied into the journal's texts only when a new buff is made, as
// a refresh keeps the old buff's texts.
void BattleEngine::_add_other_buff(BattleUnit* target, std::string_view stat, double value, double duration,
                                   std::string_view source, bool is_flat, bool refresh) {
  const BuffStat kind = BuffStat::other;
  if (target == nullptr || !target->alive) return;
  if (UnitBuff* old = refresh ? buff_of(*target, kind, stat, source) : nullptr) {
    _refresh_buff(*target, *old, value, duration);
    return;
  }
  _push_buff(*target, kind, _journal.texts().keep(stat), value, duration, source, is_flat);
}

void BattleEngine::_add_buff(BattleUnit* target, BuffStat stat, double value, double duration,
                             std::string_view source, bool is_flat, bool refresh) {
  if (target == nullptr || !target->alive) return;
  // A slow of the same source is always refreshed, never stacked.
  const bool refreshes = refresh || stat == BuffStat::slow;
  // A unit with no buff of the stat has none to refresh.
  const bool held = (target->buff_kinds & UnitBuff::bit_of(stat)) != 0;
  // The empty stat word is never compared, since a coded stat is matched by its code. Without a
  // match the value stacks as a separate buff.
  if (UnitBuff* old = refreshes && held ? buff_of(*target, stat, {}, source) : nullptr) {
    _refresh_buff(*target, *old, value, duration);
    return;
  }
  const auto index = static_cast<std::size_t>(stat);
  // The stat's number is the index here, so the word table must stay in the order of the
  // `BuffStat` values.
  const std::string_view word = _journal.texts().keep(_buff_stat_texts[index], BUFF_STAT_WORDS[index]);
  _push_buff(*target, stat, word, value, duration, source, is_flat);
}

// Adds up one stat from the list itself, without reading or changing the stored totals. Flat and
// other values go into the same sum.
double BattleEngine::_sum_buffs(const BattleUnit& unit, BuffStat stat) {
  double total = 0.0;
  for (const auto& buff : unit.buffs) {
    if (buff.kind == stat) total += buff.value;
  }
  return total;
}

// Rebuilds totals and kind bits from nothing, which also drops the bits of stats no longer held.
// Setting `buffs_summed` to the list's length marks the totals as current; code that changes a
// buff's value in place leaves that length the same and must bring the totals up to date itself.
void BattleEngine::_resum_buffs(BattleUnit& unit) {
  unit.buff_totals.fill(0.0);
  unit.buff_kinds = 0;
  for (const UnitBuff& buff : unit.buffs) {
    unit.buff_totals[static_cast<std::size_t>(buff.kind)] += buff.value;
    unit.buff_kinds |= UnitBuff::bit_of(buff.kind);
  }
  unit.buffs_summed = unit.buffs.size();
}

// ---- Cards that answer events -------------------------------------------------------

void BattleEngine::_trigger_event(BattleSide& side, std::string_view event_name, BattleUnit* target,
                                  BattleUnit* attacker) {
  // The word is passed along with its code because words without a code all share `other` and can
  // only be told apart by name.
  _fire_triggers(side, trigger_event_of(event_name), event_name, target, attacker);
}

void BattleEngine::_trigger_event(BattleSide& side, TriggerEvent event, BattleUnit* target, BattleUnit* attacker) {
  // No name: the cards past the kept ones, the only ones compared by name,
  // are given the event's own.
  _fire_triggers(side, event, {}, target, attacker);
}

namespace {

// Kept out of its caller, which then checks without a call of its own.
#if defined(__GNUC__)
#define VELKOR_RARE_STEP [[gnu::noinline]]
#else
#define VELKOR_RARE_STEP
#endif

// Works out again what the side's triggered cards answer.
VELKOR_RARE_STEP void relist(TriggerListeners& listeners, const std::vector<BattleCard>& triggers) {
  // The start and end of the list are remembered so that `_listeners` can ask whether this work
  // was done for the same list.
  listeners.cards = triggers.data();
  listeners.cards_end = triggers.data() + triggers.size();
  listeners.events = 0;
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    const TriggerEvent event = trigger_event_of(triggers[i].trigger);
    // The bit set covers every card, including those past `KEPT`, so a missing bit proves that no
    // card answers the event. Only the first `KEPT` codes are stored one by one, which bounds the
    // write below.
    listeners.events |= TriggerListeners::bit_of(event);
    if (i < TriggerListeners::KEPT) listeners.kept[i] = event;
  }
}

}  // namespace

// Returns what the side's cards answer, working it out again when the list has moved or changed
// length. The member is written through a const side, as it only caches what `triggers` already
// says.
const TriggerListeners& BattleEngine::_listeners(const BattleSide& side) {
  // Asked on every event: the check stays in its caller's frame.
  TriggerListeners& listeners = side.trigger_listeners;
  if (!listeners.made_for(side.triggers.data(), side.triggers.data() + side.triggers.size())) [[unlikely]] {
    relist(listeners, side.triggers);
  }
  return listeners;
}

// Casts the side's ready cards that answer an event, in list order, after the extras a critical
// hit brings. Casts and extras can kill a hero or end the duel, so both are asked again along the
// way.
void BattleEngine::_fire_triggers(BattleSide& side, TriggerEvent event, std::string_view event_name,
                                  BattleUnit* target, BattleUnit* attacker) {
  if (finished || !side.hero_alive()) return;
  // A card that does not answer the event draws nothing and casts nothing.
  const TriggerListeners& listeners = _listeners(side);
  const bool known = event != TriggerEvent::other;
  // Two events pass without a matching card: `on_crit`, whose synergy extras below do not need
  // one, and `other`, whose bit cannot tell one unnamed event from another.
  if (known && event != TriggerEvent::on_crit && (listeners.events & TriggerListeners::bit_of(event)) == 0) return;
  if (event == TriggerEvent::on_crit) {
    _trigger_blood_crit_extras(side);
    if (side.flags.lightning_chain_on_crit) {
      _do_synergy_chain(side, side.flags.lightning_chain_on_crit->amount, side.flags.lightning_chain_on_crit->jumps);
    }
    if (finished) return;
  }
  // The unit handed to the cast: the attacker when damage was taken, the struck unit on a hit or
  // crit. For other events it stays null, even if the caller gave a target, as `_handle_lethal`
  // does for `on_ally_death`.
  BattleUnit* context = nullptr;
  if (event == TriggerEvent::on_damage_taken) {
    context = attacker;
  } else if (event == TriggerEvent::on_hit || event == TriggerEvent::on_crit) {
    context = target;
  }
  // The list is made at set-up and no cast changes it: its length is read once.
  BattleCard* const cards = side.triggers.data();
  const std::size_t count = side.triggers.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (finished || !side.hero_alive()) return;
    BattleCard& card = cards[i];
    const bool answers = known && i < TriggerListeners::KEPT
                             ? listeners.kept[i] == event
                             : card.trigger == (known ? trigger_name(event) : event_name);
    // Resting cards are skipped before the chance is drawn, so they use up no random number.
    // Changing this order would shift later draws and the course of a duel with the same seed.
    if (!answers || card.cd_left > 0.0) continue;
    // A card that always fires draws nothing; a draw equal to the chance fires.
    if (card.chance < 1.0 && rng.randf() > card.chance) continue;
    // The cooldown is set before the cast, so an event raised by that cast finds this card resting
    // and cannot fire it again from within itself. The floor of 0.08 keeps this true for a card
    // whose own cooldown is 0.
    card.cd_left = std::max(0.08, card.trigger_cooldown);
    side.triggers_resting = true;
    _cast_entry(side, *side.hero_unit, card, false, context);
  }
}

void BattleEngine::_trigger_blood_crit_extras(BattleSide& side) {
  // Needs blood tier 6. It runs on each crit event of the side, with no cooldown of its own.
  if (side.tier(SchoolCode::blood) < 6 || !side.hero_alive()) return;
  BattleUnit* hero = side.hero_unit;
  const std::string& title = GameDatabase::school("blood").tier(6).title;
  static const std::string label = "Синергия: " + title;  // the catalog never changes
  // Heals 6% of max HP, so 60 on a hero with 1000.
  _heal_unit(hero, 0.06 * hero->max_hp, side, "_syn_blood", label, GameDatabase::school_color("blood"));
  _add_buff(hero, "attack_speed", 0.15, 3.0, title);
}

// Strikes the enemy hero first, then other living enemies in `units` order, each once and for the
// full amount. `jumps` counts all hits, the hero's included: 3 jumps against a hero and one summon
// make 2 hits. Without a living enemy hero there is no chain.
void BattleEngine::_do_synergy_chain(BattleSide& side, double amount, int jumps) {
  BattleUnit* enemy_hero = _enemy_hero(side.index);
  if (enemy_hero == nullptr || !enemy_hero->alive) return;
  ScratchUnits scratch(*this);
  UnitList& struck = scratch.list;
  // The targets are fixed before the first hit, so units that join during the chain are not struck
  // by it.
  struck.push_back(enemy_hero);
  for (BattleUnit* unit : units) {
    if (unit != enemy_hero && unit->alive && _hostile(side.index, unit->side)) struck.push_back(unit);
  }
  const std::string_view color = GameDatabase::school_color("lightning");
  const std::size_t hits = std::min(struck.size(), static_cast<std::size_t>(std::max(0, jumps)));
  for (std::size_t i = 0; i < hits && !finished; ++i) {
    HitOptions opts;
    _deal_damage(nullptr, struck[i], amount, side.index, "_syn_lightning_crit", "Синергия: Проводимость", color, opts);
    // Sent after the damage, and also for the hit that ends the duel, because `finished` is only
    // asked before the next one.
    if (_recording()) {
      BattleEvent event(EventType::chain_hit);
      event.side = side.index;
      event.target_uid = struck[i]->uid;
      event.color = color;
      _emit(std::move(event));
    }
  }
}

// ---- A unit at 0 HP ------------------------------------------------------------------

void BattleEngine::_handle_lethal(BattleUnit& unit) {
  // Lets each death run once: a unit already marked dead is ignored, so repeated calls pay out no
  // second set of death effects.
  if (!unit.alive) return;
  BattleSide& side = sides[static_cast<std::size_t>(unit.side)];
  if (unit.is_hero) {
    // Cleared whether the hero revives or dies, so none of it carries over past this point.
    side.source_pulses.clear();
    side.source_flash.reset();
    side.clover_next.reset();
    if (side.revive_available) {
      // Spent before anything else, so a second fall goes on to death.
      side.revive_available = false;
      // A `revive_pct` of 0 or less means the default of 30%: 300 HP for a hero with 1000. `alive`
      // was never cleared, so the hero simply goes on.
      const double revived = unit.max_hp * (side.revive_pct > 0.0 ? side.revive_pct : 0.3);
      unit.hp = revived;
      unit.shield = 0.0;
      unit.shield_layers.clear();
      // The blow just survived must not be named later as the one that finished the hero.
      side.last_hit.reset();
      MomentJournal::Entry& moment = _moment(side.index, MomentType::revive, "_revive", "Возрождение", revived);
      moment.subject = _display_text(side);
      unit.dots.clear();
      // The number moves on with the cleared list, so a remembered one no longer matches.
      ++unit.dots_generation;
      _clear_catalyst(unit);
      unit.control_remaining = 0.0;
      const std::string_view light = GameDatabase::school_light("light");
      side.stats.healing += revived;
      // The same healing is entered twice on purpose of the two sums: once in the side's total,
      // once under the source that gave it.
      _tally(side, "_revive", "Возрождение", light).healing += revived;
      if (_recording()) {
        BattleEvent event(EventType::revive);
        event.uid = unit.uid;
        event.amount = std::round(revived);
        event.color = light;
        _emit(std::move(event));
      }
      return;
    }
    // Must come before `_check_end`, which judges the duel by whether the heroes are alive.
    unit.alive = false;
    unit.hp = 0.0;
    if (side.last_hit) {
      const LastHit& hit = *side.last_hit;
      // With two sides the loss is rounded and shown as at least 1, so 0.3 shows 1 and 12.4 shows
      // 12. With any other number of sides it is rounded up, so 12.4 shows 13.
      const int64_t shown = sides.size() == 2 ? std::max<int64_t>(1, static_cast<int64_t>(std::round(hit.hp_loss)))
                                              : static_cast<int64_t>(std::ceil(hit.hp_loss));
      // The moment belongs to the owner of the last hit, not to the side that lost its hero.
      MomentJournal::Entry& moment = _moment(hit.owner, MomentType::finish, hit.key, hit.name, hit.hp_loss);
      moment.display_hp = shown;
    }
    if (_recording()) {
      BattleEvent event(EventType::death);
      event.uid = unit.uid;
      event.side = unit.side;
      event.is_hero = true;
      event.color = unit.color;
      _emit(std::move(event));
    }
    // Called after the death event, so a recording has the death before the end of the duel.
    _check_end();
    return;
  }

  unit.alive = false;
  unit.hp = 0.0;
  // Once the duel is over or the owner's hero has fallen, the summon only gives up its slot; no
  // relic, return, burst or trigger follows.
  if (finished || !side.hero_alive()) {
    _release_summon(side, unit);
    return;
  }
  _proc(side, "second_life");
  // `_event_relic` comes last because asking it may set the relic off; the use limit must already
  // have allowed it. The use is counted only after it agreed, at most twice.
  if (side.has_relic(RelicId::soul_thread) && side.flags.thread_uses < 2 && _event_relic(side, RelicId::soul_thread, false)) {
    ++side.flags.thread_uses;
    const RelicRecord& relic = GameDatabase::relic("soul_thread");
    _heal_unit(side.hero_unit, 85.0, side, "soul_thread", relic.name, relic.color);
    _gain_mana(side.hero_unit, 12.0, side);
  }
  if (unit.source_key == "_familiar"sv && _event_relic(side, RelicId::familiar_echo)) {
    // Worth 18% of the hero's max HP, for example 144 on 800.
    _event_shield(side, RelicId::familiar_echo, 0.18, 4.0);
    _add_buff(side.hero_unit, "crit", 0.2, 4.0, GameDatabase::relic("familiar_echo").name);
  }
  // Frees the slot and reports the death before a spirit may return below, so the old unit is gone
  // when the new one arrives.
  _release_summon(side, unit);

  const bool returns = unit.source_key != "_familiar"sv && unit.source_key != "_twin_soul"sv &&
                       unit.source_key != "griffin_egg"sv;
  if (side.hero_id == "morwen"sv && side.level >= 3 && returns && side.hero_alive() && !side.flags.spirit_returned &&
      !finished) {
    // Marked before the summoning, so a death set off from within it cannot call up another
    // spirit. The new unit gets the fallen one's full max HP, base attack and interval.
    side.flags.spirit_returned = true;
    _summon_units(side, 1, unit.max_hp, unit.base_attack, unit.name, unit.source_key, unit.source_name,
                  unit.base_interval, unit.color, true);
    if (finished) return;
  }
  if (side.flags.necro_death_burst) {
    const std::string_view necro = GameDatabase::school_color("necro");
    HitOptions opts;
    // A flat 35 to the enemy hero with no attacking unit. If it ends the duel, the trigger call at
    // the end returns at once, as `_fire_triggers` asks `finished` first.
    _deal_damage(nullptr, _enemy_hero(side.index), 35.0, side.index, "_synergy_necro_death", "Синергия: Взрыв плоти",
                 necro, opts);
    if (_recording()) {
      BattleEvent event(EventType::burst);
      event.side = side.index;
      event.uid = unit.uid;
      event.color = necro;
      _emit(std::move(event));
    }
  }
  _trigger_event(side, "on_ally_death", &unit, nullptr);
}

// Empties the slot that held the unit, with 0 as the mark of a free one, and then reports the
// death. The slot is freed even when nothing is recorded, since it is part of the duel's state.
void BattleEngine::_release_summon(BattleSide& owner_side, BattleUnit& unit) {
  for (int& held : owner_side.summon_slots) {
    if (held == unit.uid) held = 0;
  }
  if (!_recording()) return;
  BattleEvent event(EventType::death);
  event.uid = unit.uid;
  event.side = unit.side;
  event.is_hero = false;
  event.color = unit.color;
  _emit(std::move(event));
}

// ---- The end ----------------------------------------------------------------------------

int BattleEngine::_draw_tie_winner() { return _duel_turn ^ static_cast<int>(rng.randi_range(0, 1)); }

// With fewer than two sides this goes on to `_end_for_fallen`, which treats a missing hero as a
// dead one.
void BattleEngine::_check_end() {
  // Asked after every tick and strike: most of the time both heroes stand.
  if (finished || (sides.size() >= 2 && sides[0].hero_alive() && sides[1].hero_alive())) return;
  _end_for_fallen();
}

// Out of line, so that the test above, asked every tick, saves no registers.
[[gnu::noinline]] void BattleEngine::_end_for_fallen() {
  const BattleUnit* left = get_side_hero(0);
  const BattleUnit* right = get_side_hero(1);
  const bool left_dead = left == nullptr || !left->alive;
  const bool right_dead = right == nullptr || !right->alive;
  if (!left_dead && !right_dead) return;
  int winner = left_dead ? 1 : 0;
  if (left_dead && right_dead) {
    _reason = "tie";
    // The draw of 0 or 1 is XORed with `_duel_turn`: on turn 1 a draw of 1 gives side 0 and a draw
    // of 0 gives side 1. It is made only for ties, so a clear win uses up no random number.
    winner = _draw_tie_winner();
  }
  _finish(winner);
}

// Compares shares of max HP, not raw HP: 300 of 1000 is 0.3 and loses to 200 of 400, which is 0.5.
// A missing hero counts as 0.
void BattleEngine::_finish_by_timeout() {
  if (finished) return;
  const auto share = [this](int side_index) {
    const BattleUnit* hero = get_side_hero(side_index);
    return hero != nullptr ? hero->hp / hero->max_hp : 0.0;
  };
  const double left = share(0);
  const double right = share(1);
  _reason = "timeout";
  int winner = left > right ? 0 : 1;
  // Shares closer than `NEAR_EPSILON` count as equal, which replaces both the reason and the
  // winner chosen above. The reason has to be final before `_finish`, which reads it.
  if (std::abs(left - right) < NEAR_EPSILON) {
    _reason = "tie";
    winner = _draw_tie_winner();
  }
  _finish(winner);
}

// The first result stands: later calls return without touching the winner. `finished` is set
// before anything is reported, so code reached from here already sees the duel as over.
void BattleEngine::_finish(int winning_side) {
  if (finished) return;
  finished = true;
  winner_side = winning_side;
  // Only a timeout or tie gets its own closing moment here; for a plain kill, `_handle_lethal` has
  // written the finishing blow when the last hit was known.
  if (_reason == "timeout"sv || _reason == "tie"sv) {
    const MomentType type = _reason == "timeout"sv ? MomentType::timeout : MomentType::tie;
    _moment(winning_side, type, "", "Итог", 0.0);
  }
  if (_recording()) {
    BattleEvent event(EventType::end);
    event.winner_side = winning_side;
    event.duration = elapsed;
    event.survivors = _survivor_count(winning_side);
    _emit(std::move(event));
  }
}

// Counts all living units of a side, the hero as well as summons, so a winner left alone reports
// 1.
int BattleEngine::_survivor_count(int side_index) const {
  return static_cast<int>(std::count_if(units.begin(), units.end(), [side_index](const BattleUnit* unit) {
    return unit->side == side_index && unit->alive;
  }));
}

}  // namespace velkor
