// Heals, shields, damage over time and control.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "battle/battle_engine.h"
#include "battle/tick_countdown.h"
#include "catalog/game_database.h"

namespace velkor {

// Words are compared as views, which check the length before the letters.
using namespace std::string_view_literals;

// ---- Healing --------------------------------------------------------------------

void BattleEngine::_heal_unit(BattleUnit* target, double raw_amount, BattleSide& source_side,
                              std::string_view source_key, std::string_view source_name,
                              std::string_view source_color) {
  if (target == nullptr || !target->alive || raw_amount <= 0.0) return;
  double amount = raw_amount;
  if (source_key != "_seal_breath"sv) amount *= 1.0 + source_side.mods.get(StatKey::heal_amp);
  if (target->catalyst_until && *target->catalyst_until > elapsed) amount *= 0.8;
  double healed = std::min(target->max_hp - target->hp, amount);
  if (amount - healed > 0.0) source_side.overheal += amount - healed;
  BattleSide& target_side = sides[static_cast<std::size_t>(target->side)];
  if (amount > healed && target->is_hero && target_side.has_relic(RelicId::blood_lotus)) {
    _lotus_shield(target_side, amount - healed);
  }
  if (healed <= 0.0) return;
  // The key is looked up once, past the heals that change nothing (a unit at
  // full health): the tally and the moment know it by its id.
  const TextTable::TextId key_text = _journal.intern(source_key);
  source_key = _journal.text(key_text);

  if (target->is_hero && target_side.flags.eclipse_owner) {
    BattleSide& owner = sides[static_cast<std::size_t>(*target_side.flags.eclipse_owner)];
    const double prevented = std::min(healed * 0.3, 90.0 - owner.seal_value);
    if (prevented > 0.0) {
      _use_seal(owner, target, prevented);
      healed -= prevented;
    }
  }

  target->hp = std::min(target->max_hp, target->hp + healed);
  if (target->is_hero) target_side.hero_healing += healed;
  source_side.stats.healing += healed;
  // Looked up once for the tally and the moment.
  SourceKeyInfo& info = _key_info(source_side, HitSource{source_key, source_name, source_color, key_text});
  RunningTally* known = source_side.stats.find(info.key_text);
  (known != nullptr ? *known : _tally(source_side, info, source_name, source_color)).healing += healed;
  if (target->is_hero && healed >= 10.0) {
    MomentJournal::Entry& moment = _moment(source_side.index, MomentType::heal, source_side, info, source_name, healed);
    moment.subject = _display_text(source_side);
  }
  if (_recording()) {
    BattleEvent event(EventType::heal);
    event.uid = target->uid;
    event.amount = std::round(healed);
    event.color = "#72e6b0";
    event.source = source_name;
    event.source_key = source_key;
    _emit(std::move(event));
  }
}

void BattleEngine::_lotus_shield(BattleSide& owner, double excess) {
  BattleUnit* hero = owner.hero_unit;
  if (finished || hero == nullptr || !hero->alive || hero->hp <= 0.0) return;
  const double amount = std::min(excess * 0.7, hero->max_hp * 0.18 - owner.flags.lotus_spent);
  if (amount <= TIME_EPSILON || hero->shield >= SHIELD_CAP * hero->max_hp) return;
  // Its event and moment come only the first time; the conversion goes on.
  _event_relic(owner, RelicId::blood_lotus);
  const RelicRecord& relic = GameDatabase::relic(RelicId::blood_lotus);
  const double before = hero->shield;
  _grant_shield(hero, amount, owner, "blood_lotus", relic.name, relic.color);
  owner.flags.lotus_spent += hero->shield - before;
}

// ---- Shields ---------------------------------------------------------------------

void BattleEngine::_grant_shield(BattleUnit* target, double raw_amount, BattleSide& source_side,
                                 std::string_view source_key, std::string_view source_name,
                                 std::string_view source_color, double duration, bool refresh) {
  if (target == nullptr || !target->alive || raw_amount <= 0.0) return;
  // The key is looked up once: the layer, the tally and the moment know it by its id.
  const TextTable::TextId key_text = _journal.intern(source_key);
  source_key = _journal.text(key_text);
  auto& layers = target->shield_layers;
  double previous = 0.0;
  if (refresh) {
    const auto old = std::find_if(layers.begin(), layers.end(), [&](const ShieldLayer& layer) {
      if (layer.owner != source_side.index) return false;
      return layer.key_text != TextTable::NO_TEXT ? layer.key_text == key_text : layer.key == source_key;
    });
    if (old != layers.end()) {
      previous = old->amount;
      layers.erase(old);
      target->shield -= previous;
    }
  }
  const double amount = std::min(raw_amount, SHIELD_CAP * target->max_hp - target->shield);
  if (amount <= 0.0) return;

  const double added = std::max(0.0, amount - previous);
  target->shield += amount;
  ShieldLayer layer;
  layer.owner = source_side.index;
  layer.key = source_key;
  layer.key_text = key_text;
  layer.amount = amount;
  layer.until = duration > 0.0 ? elapsed + duration : ShieldLayer::NO_END;
  // Ordered by end time; a layer goes after every layer that ends no later.
  const auto place = std::find_if(layers.begin(), layers.end(),
                                  [&layer](const ShieldLayer& other) { return other.until > layer.until; });
  const auto layer_at = layers.insert(place, std::move(layer));

  SourceKeyInfo& info = _key_info(source_side, HitSource{source_key, source_name, source_color, key_text});
  // The key's tally is nearly always made already.
  RunningTally* known = source_side.stats.find(info.key_text);
  RunningTally& tally = known != nullptr ? *known : _tally(source_side, info, source_name, source_color);
  tally.shield_granted += added;
  // The tally keeps its place for the duel: what the layer absorbs goes
  // straight to it, by way of the side its owner index names.
  const auto owner = static_cast<std::size_t>(static_cast<unsigned>(source_side.index));
  if (owner < sides.size() && &sides[owner] == &source_side) {
    layer_at->tally_at = static_cast<int>(&tally - source_side.stats.sources.data());
    const BattleSide& holder = sides[static_cast<std::size_t>(target->side)];
    layer_at->in_line = !(target->is_hero && holder.has_relic(RelicId::sunset_shard));
  }
  source_side.shield_granted += added;
  if (target->is_hero && added > 0.0) {
    MomentJournal::Entry& moment = _moment(source_side.index, MomentType::shield, source_side, info, source_name, added);
    moment.subject = _display_text(source_side);
  }
  if (_recording()) {
    BattleEvent event(EventType::shield);
    event.uid = target->uid;
    event.amount = std::round(added);
    event.source = source_name;
    event.color = GameDatabase::school_light("light");
    _emit(std::move(event));
  }
}

void BattleEngine::_expire_shields(BattleUnit& target) {
  auto& layers = target.shield_layers;
  const double ends_by = elapsed + NEAR_EPSILON;
  while (!layers.empty() && layers.front().until <= ends_by) {
    target.shield = std::max(0.0, target.shield - layers.front().amount);
    layers.erase(layers.begin());
  }
}

void BattleEngine::_consume_layers(BattleUnit& target, double amount, bool credit_absorption) {
  auto& layers = target.shield_layers;
  const std::size_t count = layers.size();
  // What every layer of this call shares is asked once: the target's side,
  // whether its sunset shard may arm, how many sides there are.
  BattleSide& own = sides[static_cast<std::size_t>(target.side)];
  const bool shard = credit_absorption && target.is_hero && target.alive && own.has_relic(RelicId::sunset_shard);
  const std::size_t side_count = sides.size();
  // The layers used up are dropped together at the end: they are the first
  // ones, and every layer after the last of them moves only once.
  std::size_t spent_layers = 0;
  for (;;) {
    ShieldLayer& layer = layers[spent_layers];
    const double spent = std::min(layer.amount, amount);
    if (credit_absorption) {
      if (shard) _arm_sunset_shard(own, target.side, layer, spent);
      if (layer.tally_at >= 0) {
        sides[static_cast<std::size_t>(layer.owner)].stats.sources[static_cast<std::size_t>(layer.tally_at)]
            .shield_absorbed += spent;
      } else if (static_cast<std::size_t>(static_cast<unsigned>(layer.owner)) < side_count) {
        SideStats& owner_stats = sides[static_cast<std::size_t>(layer.owner)].stats;
        const TextTable::TextId key_text =
            layer.key_text != TextTable::NO_TEXT ? layer.key_text : _journal.intern(layer.key);
        if (RunningTally* tally = owner_stats.find(key_text)) tally->shield_absorbed += spent;
      }
      if (layer.aid_absorbed) *layer.aid_absorbed += spent;
    }
    amount -= spent;
    layer.amount -= spent;
    // A layer left standing took the whole amount.
    if (!(layer.amount < TIME_EPSILON)) break;
    ++spent_layers;
    if (!(amount > 0.0) || spent_layers == count) break;
  }
  if (spent_layers > 0) layers.erase(layers.begin(), layers.begin() + static_cast<std::ptrdiff_t>(spent_layers));
}

void BattleEngine::_arm_sunset_shard(BattleSide& own, int owner, ShieldLayer& layer, double spent) {
  SideFlags& flags = own.flags;
  if (spent > 0.0 && layer.owner == owner && !layer.sunset_armed && !flags.sunset_charge &&
      flags.sunset_uses < SHARD_CHARGES) {
    layer.sunset_armed = true;
    flags.sunset_charge = std::min(spent, SHARD_PER_HIT);
    ++flags.sunset_uses;
  }
}

// ---- Damage over time -------------------------------------------------------------

void BattleEngine::_apply_dot_action(BattleSide& side, BattleUnit* target, const ActionRecord& action,
                                     std::string_view source_key, std::string_view source_name,
                                     std::string_view source_color, double mult) {
  if (target == nullptr || !target->alive) return;
  _apply_dot_action(side, target, action, _hit_source(side, source_key, source_name, source_color), mult);
}

void BattleEngine::_apply_dot_action(BattleSide& side, BattleUnit* target, const ActionRecord& action,
                                     const HitSource& source, double mult) {
  if (target == nullptr || !target->alive) return;
  const std::string_view source_color = source.color;
  UnitDot dot;
  dot.type = action.status == "poison"sv ? DotKind::poison : DotKind::burn;
  dot.dps = action.dps.value_or(5.0) * mult;
  dot.remaining = action.duration.value_or(3.0);
  dot.tick_in = 0.5;
  dot.side = side.index;
  SourceKeyInfo& info = _key_info(side, source);
  dot.source_key = _journal.text(info.key_text);
  // A card's texts come as the very views the table handed out for the ids
  // the key remembers: those need no lookup.
  dot.source_name = _journal.text(_known_text(info.name_text, source.name));
  dot.color = _journal.text(_known_text(info.color_text, source_color));
  // The side its ticks are credited to knows the key now: the ticks need
  // not look it up, unless they are credited to another side's record.
  if (static_cast<std::size_t>(side.index) < sides.size() && &sides[static_cast<std::size_t>(side.index)] == &side) {
    dot.key_text = info.key_text;
    dot.resolved_key = dot.source_key.data();
  }
  const DotKind kind = dot.type;
  // The new effect is owed no tick of the ones before it.
  _settle_dots(*target);
  const bool tracked = target->dots_tracked_end == std::to_address(target->dots.end());
  const double soonest = std::min(dot.tick_in, dot.remaining);
  target->dots.push_back(std::move(dot));
  // A list changed from outside stays untracked, even should it come to end
  // where the one tracked ended.
  target->dot_soonest = std::min(target->dot_soonest, soonest);
  target->dots_tracked_end = tracked ? std::to_address(target->dots.end()) : nullptr;
  if (kind == DotKind::burn) _proc(side, "sun");
  // Whatever its side or type, the oldest gives way; the soonest time stays
  // no later than the times of those left.
  if (target->dots.size() > MAX_DOTS) {
    const bool still_tracked = target->dots_tracked_end == std::to_address(target->dots.end());
    target->dots.erase(target->dots.begin());
    if (still_tracked) target->dots_tracked_end = std::to_address(target->dots.end());
  }
  if (_recording()) {
    BattleEvent event(EventType::debuff);
    event.uid = target->uid;
    event.kind = UnitDot::kind_name(kind);
    event.color = source_color;
    _emit(std::move(event));
  }
}

namespace {

// One subtraction a tick, as a count-down each tick would have made them.
void count_dot_down(UnitDot& dot, uint32_t ticks) { count_down_pair(&dot.remaining, ticks, BattleEngine::TICK); }

}  // namespace

#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline void BattleEngine::_apply_dot_tick(BattleUnit& target, std::size_t dot_index, double bonus) {
  if (finished || !target.alive || dot_index >= target.dots.size()) return;
  // The effect may be dropped by what its tick sets off (a revival empties
  // the list): its numbers are kept for the time of the tick; its texts are
  // views of the duel's text table, which outlives the effect.
  UnitDot& live = target.dots[dot_index];
  struct Copy {
    DotKind type;
    double dps;
    int side;
    bool first_tick;
  } const dot{live.type, live.dps, live.side, live.first_tick};
  const unsigned generation = target.dots_generation;
  BattleSide& side = sides[static_cast<std::size_t>(dot.side)];
  // The source is the same for every tick of the effect: resolved at its first.
  if (live.key_text == TextTable::NO_TEXT || live.resolved_key != live.source_key.data()) {
    const HitSource resolved = _hit_source(side, live.source_key, live.source_name, live.color);
    live.source_key = resolved.key;
    live.key_text = resolved.key_text;
    live.resolved_key = resolved.key.data();
  }
  const HitSource source{live.source_key, live.source_name, live.color, live.key_text};
  const bool poison = dot.type == DotKind::poison;
  double amount = dot.dps * (1.0 + bonus);
  if (poison) amount *= 1.0 + side.mods.get(StatKey::poison_amp);
  bool crit = false;
  if (poison && side.tier(SchoolCode::poison) >= 4) {
    crit = rng.randf() < 0.2 + side.mods.get(StatKey::crit);
    if (crit) amount *= 1.6;
  }
  HitOptions opts;
  opts.is_dot = true;
  opts.ignore_armor = true;
  opts.ignore_shield = poison;
  opts.dot_kind = dot.type;
  opts.dot_school = UnitDot::kind_school(dot.type);
  opts.display_crit = crit;
  opts.no_lifesteal = true;
  opts.no_reactions = true;
  const double dealt = _deal_hit(nullptr, &target, amount, dot.side, source, opts);
  if (dealt <= 0.0) return;
  if (side.hero_id == "pest"sv && side.level >= 3 && poison && !opts.lethal) _catalyst_tick(side, target);
  if (side.hero_id == "nima"sv && side.level >= 3 && source.key == "_hero_passive"sv && !dot.first_tick) {
    if (target.dots_generation == generation && dot_index < target.dots.size()) {
      target.dots[dot_index].first_tick = true;
    }
    _heal_unit(side.hero_unit, 15.0, side, source.key, source.name, source.color);
  }
}

void BattleEngine::_pay_owed_dot_countdowns(BattleUnit& unit) {
  const uint32_t owed = unit.dot_countdowns_owed;
  unit.dot_countdowns_owed = 0;
  // A unit stepped one tick an update owes one tick a time.
  if (owed == 1) {
    for (UnitDot& dot : unit.dots) {
      dot.remaining -= TICK;
      dot.tick_in -= TICK;
    }
    return;
  }
  for (UnitDot& dot : unit.dots) count_dot_down(dot, owed);
}

void BattleEngine::_settle_all_dots() {
  for (BattleUnit* unit : units) _settle_dots(*unit);
}

void BattleEngine::_drop_spent_dots(BattleUnit& unit) { _sweep_spent_dots(unit); }

// Taken in whole by the count-down pass, which ends with it.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline void BattleEngine::_sweep_spent_dots(BattleUnit& unit) {
  // One sweep drops the spent effects, keeping the order of the others, and
  // notes the soonest time of those: the list is tracked again from here.
  // Its ends are read once: the moves could otherwise be taken to write them.
  UnitDot* const first = unit.dots.data();
  UnitDot* const end = first + unit.dots.size();
  double soonest = std::numeric_limits<double>::infinity();
  // Most sweeps find nothing spent: up to the first spent one, nothing moves.
  UnitDot* dot = first;
  for (; dot != end && dot->remaining > 0.0; ++dot) soonest = std::min(soonest, std::min(dot->tick_in, dot->remaining));
  if (dot != end) {
    UnitDot* kept = dot;
    for (++dot; dot != end; ++dot) {
      if (dot->remaining <= 0.0) continue;
      soonest = std::min(soonest, std::min(dot->tick_in, dot->remaining));
      *kept++ = std::move(*dot);
    }
    unit.dots.erase(unit.dots.begin() + (kept - first), unit.dots.end());
  }
  unit.dot_soonest = soonest;
  unit.dots_tracked_end = std::to_address(unit.dots.end());
}

void BattleEngine::_deal_due_dots(BattleUnit& unit, double dt) {
  const unsigned generation = unit.dots_generation;
  // The owed ticks are paid as each effect is met, and by every effect not
  // met yet before a tick is dealt, which may read their times.
  uint32_t owed = unit.dot_countdowns_owed;
  unit.dot_countdowns_owed = 0;
  // Untracked while the pass runs: an effect its ticks add is looked at again
  // in the next count-down.
  unit.dots_tracked_end = nullptr;
  // By index: a tick can add effects to the list or replace it.
  std::size_t count = unit.dots.size();
  for (std::size_t i = 0; i < count; ++i) {
    UnitDot& counted = unit.dots[i];
    // Past the first effect due, the rest are paid already.
    if (owed != 0) count_dot_down(counted, owed);
    counted.remaining -= dt;
    counted.tick_in -= dt;
    if (counted.tick_in > 0.0) continue;
    if (owed != 0) {
      for (std::size_t later = i + 1; later < count; ++later) count_dot_down(unit.dots[later], owed);
      owed = 0;
    }
    while (unit.dots[i].tick_in <= 0.0 && unit.dots[i].remaining > 0.0 && unit.alive) {
      UnitDot& dot = unit.dots[i];
      dot.tick_in += 1.0;
      if (dot.advanced > 0) {
        --dot.advanced;  // dealt early already
      } else {
        _apply_dot_tick(unit, i);
      }
      if (unit.dots_generation != generation) return;  // a revival emptied the list
      if (finished) break;
    }
    // A tick may change any effect of the list: the sweep below looks at them all.
    count = unit.dots.size();
  }
  _sweep_spent_dots(unit);
}

int BattleEngine::_scheduled_poison_ticks(const UnitDot& dot) {
  double until_tick = dot.tick_in;
  double life = dot.remaining;
  for (int i = 0; i < 2; ++i) {
    while (until_tick > 0.0 && life > 0.0) {
      until_tick -= TICK;
      life -= TICK;
    }
    if (life <= 0.0) return i;
    until_tick += 1.0;
  }
  return 2;
}

void BattleEngine::_advance_poison(BattleSide& side, BattleUnit& target) {
  _settle_dots(target);  // the choice reads the effects' times
  int chosen = -1;
  int ticks = 0;
  for (std::size_t i = 0; i < target.dots.size(); ++i) {
    const UnitDot& dot = target.dots[i];
    if (dot.type != DotKind::poison || dot.side != side.index || !(dot.tick_in < dot.remaining)) continue;
    const int scheduled = _scheduled_poison_ticks(dot);
    if (scheduled <= 0) continue;
    if (chosen < 0 || dot.tick_in < target.dots[static_cast<std::size_t>(chosen)].tick_in) {
      chosen = static_cast<int>(i);
      ticks = scheduled;
    }
  }
  if (chosen < 0 || !_event_relic(side, RelicId::alchemist_frost)) return;
  const unsigned generation = target.dots_generation;
  const auto index = static_cast<std::size_t>(chosen);
  for (int i = 1; i <= ticks; ++i) {
    if (finished || !target.alive || target.dots_generation != generation || index >= target.dots.size()) return;
    target.dots[index].advanced = i;
    _apply_dot_tick(target, index, FROST_BONUS);
  }
}

// ---- The catalyst heal cut ------------------------------------------------------------

void BattleEngine::_catalyst_tick(BattleSide& side, BattleUnit& target) {
  if (!target.is_hero || !target.alive || !side.hero_alive() || finished) return;
  if (elapsed + NEAR_EPSILON < side.flags.catalyst_ready) return;
  auto& counts = target.catalyst_ticks;
  auto entry = std::find_if(counts.begin(), counts.end(), [&side](const auto& e) { return e.first == side.index; });
  if (entry == counts.end()) entry = counts.insert(counts.end(), {side.index, 0});
  if (++entry->second < 3) return;

  for (BattleUnit* unit : units) {
    if (!unit->is_hero) continue;
    std::erase_if(unit->catalyst_ticks, [&side](const auto& e) { return e.first == side.index; });
  }
  side.flags.catalyst_ready = elapsed + 6.0;
  target.catalyst_until = elapsed + 3.0;
  MomentJournal::Entry& moment = _moment(side.index, MomentType::debuff, "_hero_passive", "Катализатор", 3.0);
  moment.subject = _journal.intern(target.name);
  if (_recording()) {
    BattleEvent event(EventType::debuff);
    event.uid = target.uid;
    event.kind = "catalyst";
    event.color = side.hero_unit->color;
    _emit(std::move(event));
  }
}

void BattleEngine::_clear_catalyst(BattleUnit& unit) {
  unit.catalyst_until.reset();
  unit.catalyst_ticks.clear();
}

// ---- Control ----------------------------------------------------------------------------

// Taken in whole by `_set_control`, its only caller.
#if defined(__GNUC__)
[[gnu::always_inline]]
#endif
inline MomentJournal::Entry& BattleEngine::_control_moment(int credited, std::string_view key, std::string_view label,
                                                    double extension) {
  if (credited < 0 || static_cast<std::size_t>(credited) >= sides.size()) {
    return _moment(credited, MomentType::control, key, label, extension);
  }
  // The crediting side seldom asked for this key last: it is found by its id.
  const BattleSide& owner = sides[static_cast<std::size_t>(credited)];
  const TextTable::TextId key_text = _journal.intern(key);
  SourceKeyInfo& info = _key_info(owner, HitSource{_journal.text(key_text), label, {}, key_text});
  return _moment(credited, MomentType::control, owner, info, label, extension);
}

void BattleEngine::_set_control(BattleUnit* target, double duration, std::string_view control_type, int origin) {
  if (target == nullptr || !target->alive) return;
  // The longer control wins; an equal one takes over the type. Asked first:
  // most controls land on a longer one, and the seal spares none of those.
  if (duration < target->control_remaining) return;
  BattleSide& own = sides[static_cast<std::size_t>(target->side)];
  if (control_type == "stun"sv && target->is_hero && own.seal == SealId::freedom && !own.seal_triggered) {
    if (duration <= target->control_remaining) return;
    _use_seal(own, target, duration - std::max(duration * 0.5, target->control_remaining));
    duration *= 0.5;
    if (duration <= target->control_remaining) return;
  }
  const double extension = duration - target->control_remaining;
  target->control_remaining = duration;
  // Mostly the type it had: the copy is spared.
  if (!TextTable::same_text(target->control_type, control_type)) target->control_type = control_type;
  if (!target->is_hero || extension <= 0.0) return;

  const int credited = origin >= 0 ? origin : _enemy_of(target->side);
  const bool in_action = !_action_name.empty();
  // The ice synergy's texts are the table's copies, which the moment's
  // lookups know by their address.
  TextTable& texts = _journal.texts();
  const std::string_view label = in_action ? _action_name : texts.keep(_control_texts.ice_label, "Синергия льда");
  const std::string_view key = in_action ? _action_key : texts.keep(_control_texts.ice_key, "_syn_ice");
  MomentJournal::Entry& moment = _control_moment(credited, key, label, extension);
  const bool freeze = control_type == "freeze"sv;
  texts.keep(freeze ? _control_texts.freeze : _control_texts.stun, freeze ? "заморозка" : "оглушение");
  moment.detail = freeze ? _control_texts.freeze.id : _control_texts.stun.id;
  if (_activate(own, RelicId::chrono_orb)) _rewind(own, static_cast<int>(own.actives.size()));
  if (_event_relic(own, RelicId::frost_geode)) {
    _event_shield(own, RelicId::frost_geode, 0.17, 5.0);
    _gain_mana(target, 20.0, own);
  }
}

}  // namespace velkor
