// What a duel tells the outside world as it happens: its events.
#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "battle/key_catalog_facts.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

// For these kinds `_emit` adds where the unit and its target stand; an event of another kind keeps
// whatever position it came with.
bool shows_position(EventType type) {
  switch (type) {
    case EventType::attack:
    case EventType::cast:
    case EventType::death:
    case EventType::ult:
    case EventType::revive:
    case EventType::summon:
    case EventType::aid:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Callers fill in only what they know; the rest is read from the duel here. Health and shield are
// taken as they are now, so an event must be emitted after its change is applied.
void BattleEngine::_emit(BattleEvent event) {
  if (silent) return;
  event.time = elapsed;
  const BattleUnit* unit = get_unit(event.uid);
  switch (event.t) {
    case EventType::damage:
    case EventType::heal:
    case EventType::shield:
    case EventType::revive:
      if (unit != nullptr) {
        event.hp_after = unit->hp;
        event.shield_after = unit->shield;
      }
      break;
    default:
      break;
  }
  // Both steps below look up a side by this index, so an event with a side out of range skips
  // them.
  const bool in_range = event.side >= 0 && static_cast<std::size_t>(event.side) < sides.size();
  // A target of 0 means the cast named none. The enemy hero is put in before the positions are
  // read, so that `target_pos` can follow from it.
  if (event.t == EventType::cast && event.target_uid == 0 && in_range) {
    const BattleUnit* enemy = get_side_hero(_enemy_of(event.side));
    if (enemy != nullptr) event.target_uid = enemy->uid;
  }
  if ((event.t == EventType::ult || (event.t == EventType::cast && event.is_ult)) && in_range) {
    const BattleSide& side = sides[static_cast<std::size_t>(event.side)];
    event.awakening = side.awakening;
    event.ult_name = side.ult_name;
  }
  if (shows_position(event.t)) {
    if (unit != nullptr && unit->field_pos) {
      event.field_pos = unit->field_pos;
      event.facing = unit->facing;
    }
    const BattleUnit* target = get_unit(event.target_uid);
    if (target != nullptr && target->field_pos) event.target_pos = target->field_pos;
  }
  // What the finishing blow sets off is recorded after the end; "end" stays last.
  if (finished && !events.empty() && events.back().t == EventType::end) {
    // Two late events A and B end up as A, B, end, since each goes in right before the last. Once
    // a drain has taken "end" away, later events are simply appended.
    events.insert(events.end() - 1, std::move(event));
  } else {
    events.push_back(std::move(event));
  }
}

// Kept out of the damage pipeline, whose calls nest as hits answer hits: the
// event records would otherwise swell every level of the nesting.
void BattleEngine::_emit_damage(const BattleUnit& target, const BattleUnit* attacker, const BattleSide& source,
                                double shown, bool crit, const HitOptions& opts, const HitSource& hit,
                                double absorbed, double hp_loss, const BattleUnit* guard, double guard_loss,
                                double guard_absorbed) {
  BattleEvent event(EventType::damage);
  event.uid = target.uid;
  event.attacker_uid = attacker != nullptr ? attacker->uid : 0;
  event.side = source.index;
  event.amount = std::round(shown);
  event.crit = crit;
  // The exact kind of a lasting effect wins over its school, and "damage" stands in when neither
  // is given.
  if (opts.is_dot) {
    event.kind = opts.dot_kind ? std::string(UnitDot::kind_name(*opts.dot_kind))
                               : (opts.dot_school.empty() ? std::string("damage") : std::string(opts.dot_school));
  } else {
    event.kind = "damage";
  }
  event.color = hit.color;
  event.source = hit.name;
  event.source_key = hit.key;
  // Rounded here and exact in the next field: 12.4 absorbed gives 12 and 12.4.
  event.shielded = std::round(absorbed);
  event.absorbed = absorbed;
  event.hp_loss = hp_loss;
  event.dot = opts.is_dot;
  if (guard != nullptr) {
    event.guard_uid = guard->uid;
    event.guard_loss = guard_loss;
    event.guard_absorbed = guard_absorbed;
    // The pair holds health, then shield, not a place on the field. `_emit` reads only the
    // target's health, so the guard's is noted here.
    event.guard_health = FieldPosition{guard->hp, guard->shield};
  }
  _emit(std::move(event));
}

void BattleEngine::_emit_dodge(const BattleUnit& target) {
  BattleEvent event(EventType::dodge);
  event.uid = target.uid;
  event.text = "УКЛОНЕНИЕ";
  event.color = "#d7d2e5";
  _emit(std::move(event));
}

std::vector<BattleEvent> BattleEngine::drain_events() {
  std::vector<BattleEvent> drained;
  drained.swap(events);
  return drained;
}

void BattleEngine::drain_events(std::vector<BattleEvent>& into) {
  // The last batch was read: the next events write their names over its room.
  BattleEvent::give_back_text_room(into);
  // Emptied before the swap, or the old batch would return to the queue. The two vectors trade
  // storage, so their capacity is used again.
  into.clear();
  into.swap(events);
}

}  // namespace velkor
