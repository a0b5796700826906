// The damage pipeline: every point of damage of a duel passes through here.
#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"

// The steps of one hit are kept in one frame where the compiler allows it:
// a hit that passes through them all pays for one call, not three.
#if defined(__GNUC__)
#define VELKOR_HIT_STEP [[gnu::always_inline]] inline
#else
#define VELKOR_HIT_STEP inline
#endif

namespace velkor {

// Words are compared as views, which check the length before the letters.
using namespace std::string_view_literals;

namespace {

// Appends the names to `text`, the separator between them.
void append_joined(std::string& text, const std::vector<std::string_view>& names, std::string_view separator) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += separator;
    text += names[i];
  }
}

// Room for a hit's options with the living guard's share, made only when a
// guard took one: an empty `std::optional` of the record would be cleared on
// every hit.
class GuardedOptions {
 public:
  GuardedOptions() {}  // NOLINT: leaves the room uncleared on purpose
  HitOptions& copy(const HitOptions& from, BattleUnit* guard, double guard_loss) {
    HitOptions* made = new (&_room.options) HitOptions(from);
    made->guard = guard;
    made->guard_loss = guard_loss;
    return *made;
  }

 private:
  static_assert(std::is_trivially_destructible_v<HitOptions>, "the room never destroys its record");
  union Room {
    Room() {}
    char none;
    HitOptions options;
  } _room;
};

// What the steps of a hit read of the source key's lookups `info` on `side`.
HitKey key_of(const BattleSide& side, const SourceKeyInfo& info) {
  return HitKey{static_cast<std::size_t>(&info - side.source_keys.infos.data())};
}

// The rare rules of a hit, by the side whose set-up brings them in: a side
// without one of them skips its facts on every hit.
namespace hit_rule {
constexpr uint32_t selene = 1U << 0;        // as source: the hero's amplifier while the side has company
constexpr uint32_t school_amp = 1U << 1;    // as source: the school amplifier
constexpr uint32_t late_amps = 1U << 2;     // as source: the fire and shadow tiers, the low-health amplifier
constexpr uint32_t source_seals = 1U << 3;  // as source: the eclipse and fracture seals
constexpr uint32_t reads_target = 1U << 4;  // as source: a recipe that reads the target or what shields took
constexpr uint32_t after_relics = 1U << 5;  // as source: the frost alchemist, the tuning fork
constexpr uint32_t target_seals = 1U << 6;  // as target: the antidote and bastion seals
constexpr uint32_t living_guard = 1U << 7;  // as target: the guard of the elite start
constexpr uint32_t winter = 1U << 8;        // as target: the winter recipe
constexpr uint32_t hurt = 1U << 9;          // as target: the hourglass, the balance recipe, the breath seal
constexpr uint32_t many_sides = 1U << 10;   // more sides than `hostile_sides` holds: ask `_hostile`
constexpr uint32_t hit_recipe = 1U << 11;   // as source: a recipe its own hits may set off (`_post_hit`)
}  // namespace hit_rule

// The side of `index`, or the nearest one to an index out of range; the
// usual index is checked without the clamp's two tests, and in bytes: the
// count of sides would take a division by the record's size. A negative
// index wraps to a distance far past any vector's end.
BattleSide& side_at_or_nearest(std::vector<BattleSide>& sides, int index) {
  const auto span = static_cast<std::size_t>(reinterpret_cast<const char*>(sides.data() + sides.size()) -
                                             reinterpret_cast<const char*>(sides.data()));
  if (static_cast<std::size_t>(index) * sizeof(BattleSide) < span) [[likely]] {
    return sides[static_cast<std::size_t>(index)];
  }
  return sides[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(sides.size()) - 1))];
}

// The key's tally on the side, if made. Its place is kept with the key's
// lookups once found; a tally made past them is found by the key's id.
RunningTally* known_tally(SideStats& stats, SourceKeyInfo& info) {
  if (info.tally_at < 0) [[unlikely]] {
    RunningTally* found = stats.find(info.key_text);
    if (found == nullptr) return nullptr;
    info.tally_at = static_cast<int>(found - stats.sources.data());
  }
  return &stats.sources[static_cast<std::size_t>(info.tally_at)];
}

// Whether two views are the same letters in the same place.
bool same_view(std::string_view a, std::string_view b) { return a.data() == b.data() && a.size() == b.size(); }

// The catalog card of a hit's key, if it is one.
const SkillRecord* skill_of(const BattleSide& side, const HitKey& key) { return side.source_keys.infos[key.at].skill; }

// The kind of a hit's key.
SourceKind kind_of(const BattleSide& side, const HitKey& key) { return side.source_keys.infos[key.at].kind; }

// Whether a hit's key is a catalog card of type "active".
bool is_active(const BattleSide& side, const HitKey& key) { return side.source_keys.infos[key.at].active; }

constexpr uint32_t bit_of(RecipeCode code) { return 1U << static_cast<unsigned>(code); }

// The recipes a hit of their own side may set off.
constexpr uint32_t HIT_RECIPES = bit_of(RecipeCode::garden) | bit_of(RecipeCode::violet) |
                                 bit_of(RecipeCode::stormfire) | bit_of(RecipeCode::echo) |
                                 bit_of(RecipeCode::crimson) | bit_of(RecipeCode::flash);

}  // namespace

VELKOR_HIT_STEP bool BattleEngine::_hostile_to(const BattleSide& source, uint32_t source_rules, int target_side) const {
  if ((source_rules & hit_rule::many_sides) != 0) return _hostile(source.index, target_side);
  return ((source.hostile_sides >> target_side) & 1U) != 0;
}

// In line in its one entry: a hit pays for one frame, not two.
VELKOR_HIT_STEP double BattleEngine::_strike(BattleUnit* attacker, BattleUnit& target_unit, double raw_amount,
                                             BattleSide& source, const HitSource& hit, const SourceKeyInfo& info,
                                             HitOptions& opts) {
  BattleUnit* const target = &target_unit;
  BattleSide& target_side = sides[static_cast<std::size_t>(target->side)];
  const HitKey key = key_of(source, info);
  const uint32_t& source_rules = _hit_rules(source);
  const uint32_t& target_rules = _hit_rules(target_side);

  // The dodge draw is made whenever the hit may be dodged, also at chance 0.
  if (opts.can_dodge && !opts.is_dot) {
    const double chance = std::clamp(_plus_buffs(target->base_dodge, target, BuffStat::dodge), 0.0, 0.65);
    if (rng.randf() < chance) {
      if (target->is_hero && _recipe_code(target_side) == RecipeCode::flash) target_side.flags.flash_until = elapsed + 3.0;
      if (_recording()) _emit_dodge(*target);
      if (target->is_hero && _event_relic(target_side, RelicId::dusk_feather)) {
        _gain_mana(target, 25.0, target_side);
        _event_shield(target_side, RelicId::dusk_feather, 0.10, 5.0);
      }
      return 0.0;
    }
  }

  double amount = std::max(0.0, raw_amount);
  if (source.flags.boosted && !opts.is_dot && is_active(source, key)) amount *= 1.2;
  amount = _scaled_by_buffs(amount, attacker, BuffStat::attack_pct);

  bool crit = false;
  if (opts.guaranteed_crit) {
    crit = true;
  } else if (opts.can_crit && !opts.is_dot) {
    crit = rng.randf() < _crit_chance(attacker, opts.crit_bonus);
  }
  opts.was_crit = crit;
  if (crit) amount *= BASE_CRIT_MULT + source.mods.get(StatKey::crit_dmg);

  if (!opts.ignore_armor) {
    double armor = _armor(target);
    if (opts.magic) armor *= 0.35;
    amount *= 100.0 / (100.0 + armor);
  }
  if (target->brittle_remaining > 0.0) amount *= 1.0 + target->brittle_value;

  double amp = std::max(0.0, source.mods.get(StatKey::damage_amp));
  if ((source_rules & hit_rule::selene) != 0 && source.hero_alive() && _survivor_count(source.index) > 1) {
    amp += 0.1;
  }
  // Without an amplifier 1.0 + amp is exactly 1.0: only a buff can scale.
  amount = amp > 0.0 ? amount * _plus_buffs(1.0 + amp, attacker, BuffStat::damage_amp)
                     : _scaled_by_buffs(amount, attacker, BuffStat::damage_amp);

  if ((source_rules & hit_rule::school_amp) != 0 && (opts.is_dot || opts.magic || kind_of(source, key) == SourceKind::syn_lightning)) {
    const double school_amp = source.mods.get(StatKey::school_amp);
    const std::string_view school = opts.is_dot ? opts.dot_school : _school_or_hero(source, source.source_keys.infos[key.at].school);
    if (school == source.hero.school) amount *= 1.0 + school_amp;
  }
  if (opts.is_skill) {
    const double skill_amp = std::max(0.0, source.mods.get(StatKey::skill_amp));
    amount = skill_amp > 0.0 ? amount * _plus_buffs(1.0 + skill_amp, attacker, BuffStat::skill_amp)
                             : _scaled_by_buffs(amount, attacker, BuffStat::skill_amp);
  }
  if (opts.low_hp_bonus > 0.0 && attacker != nullptr && attacker->hp < 0.5 * attacker->max_hp) {
    amount *= 1.0 + opts.low_hp_bonus;
  }
  if ((source_rules & hit_rule::late_amps) != 0) {
    if (source.tier(SchoolCode::fire) >= 4 && _has_dot(*target, DotKind::burn)) amount *= 1.0 + source.flags.fire_burning_amp;
    if (source.tier(SchoolCode::shadow) >= 6 && target->hp < 0.35 * target->max_hp) amount *= 1.35;
    const double low_hp_damage = source.mods.get(StatKey::low_hp_damage);
    if (low_hp_damage > 0.0 && source.hero_unit != nullptr && source.hero_unit->hp < 0.5 * source.hero_unit->max_hp) {
      amount *= 1.0 + low_hp_damage;
    }
  }

  // A sunset charge comes on top of every multiplier, before reduction and guard.
  if (source.flags.sunset_charge && kind_of(source, key) == SourceKind::basic && amount > 0.0 && opts.is_auto && attacker != nullptr &&
      attacker->is_hero) {
    const double charge = *source.flags.sunset_charge;
    source.flags.sunset_charge.reset();
    source.flags.sunset_spent += charge;
    if (opts.swing >= 0 && static_cast<std::size_t>(opts.swing) < events.size()) {
      events[static_cast<std::size_t>(opts.swing)].sunset = true;
    }
    amount += charge * (100.0 / (100.0 + _armor(target)));
    _event_relic(source, RelicId::sunset_shard, false);
  }

  const double reduction =
      std::clamp(_plus_buffs(target->base_damage_reduction, target, BuffStat::damage_reduction), 0.0, 0.75);
  amount *= 1.0 - reduction;
  if (_opening_guard > 0.0 && target->is_hero && elapsed + TIME_EPSILON < GUARD_SECONDS) {
    amount *= 1.0 - _opening_guard;
  }
  amount = std::max(0.0, amount);

  if ((target_rules & hit_rule::target_seals) != 0 && opts.is_dot && opts.dot_kind == DotKind::poison &&
      target->is_hero && target_side.seal == SealId::antidote) {
    const double reserve = target_side.has_relic(RelicId::soul_lamp) ? 100.0 : SEAL_LIMIT;
    const double saved = std::min(amount, reserve - target_side.seal_value);
    if (saved > 0.0) {
      _use_seal(target_side, target, saved);
      amount -= saved;
      if (amount <= 0.0) return 0.0;
    }
  }

  const bool hostile = _hostile_to(source, source_rules, target->side);
  // Only two seals act here; most sides hold neither.
  const bool seal_acts = ((source_rules & hit_rule::source_seals) | (target_rules & hit_rule::target_seals)) != 0 &&
                         (target_side.seal == SealId::bastion || source.seal == SealId::eclipse);
  if (seal_acts && target->is_hero && amount > 0.0 && !opts.is_dot && attacker != nullptr &&
      attacker->side == source.index && hostile && kind_of(source, key) != SourceKind::thorns && !opts.recipe) {
    if (target_side.seal == SealId::bastion && !target_side.seal_triggered && amount > 0.2 * target->max_hp) {
      const double blocked = std::min(100.0, amount);
      _use_seal(target_side, target, blocked);
      amount -= blocked;
      if (amount <= 0.0) return 0.0;
    }
    if (attacker->is_hero && source.seal == SealId::eclipse && !source.flags.eclipse_target &&
        !target_side.flags.eclipse_owner) {
      source.flags.eclipse_target = target->side;
      target_side.flags.eclipse_owner = source.index;
    }
  }
  return _commit_hit(attacker, *target, target_side, amount, source, hit, key, hostile, opts, crit, source_rules,
                     target_rules);
}

double BattleEngine::_deal_damage(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                                  std::string_view source_key, std::string_view source_name,
                                  std::string_view source_color, HitOptions& opts) {
  // The source `_deal_hit` resolved, when this call names it by its own texts
  // (an override may have passed others); else it is resolved now, once: the
  // steps below and the ones the hit sets off know the source by its id.
  // Either way the hit takes the one way into its steps, which are taken in
  // whole: a second way in would copy them.
  const HitSource* hit = std::exchange(_resolved_hit, nullptr);
  if (hit != nullptr && same_view(hit->key, source_key) && same_view(hit->name, source_name) &&
      same_view(hit->color, source_color)) [[likely]] {
    return _deal_resolved(attacker, target, raw_amount, source_side_index, *hit, opts);
  }
  return _deal_unresolved(attacker, target, raw_amount, source_side_index, source_key, source_name, source_color,
                          opts);
}

// Apart, so that the resolved hit's way on from `_deal_damage` is a jump
// that needs no frame.
[[gnu::noinline]] double BattleEngine::_deal_unresolved(BattleUnit* attacker, BattleUnit* target, double raw_amount,
                                      int source_side_index, std::string_view source_key,
                                      std::string_view source_name, std::string_view source_color,
                                      HitOptions& opts) {
  if (finished || target == nullptr || !target->alive || sides.empty()) return 0.0;
  const TextTable::TextId key_text = _journal.intern(source_key);
  const HitSource hit{_journal.text(key_text), source_name, source_color, key_text};
  return _deal_resolved(attacker, target, raw_amount, source_side_index, hit, opts);
}

double BattleEngine::_deal_resolved(BattleUnit* attacker, BattleUnit* target, double raw_amount,
                                    int source_side_index, const HitSource& hit, HitOptions& opts) {
  if (finished || target == nullptr || !target->alive || sides.empty()) return 0.0;
  BattleSide& source = side_at_or_nearest(sides, source_side_index);
  return _strike(attacker, *target, raw_amount, source, hit, _key_info(source, hit), opts);
}

double BattleEngine::_commit_damage(BattleUnit* attacker, BattleUnit& target, double amount, BattleSide& source,
                                    std::string_view source_key, std::string_view source_name,
                                    std::string_view source_color, HitOptions& opts, bool crit) {
  return _commit_damage(attacker, target, amount, source, _hit_source(source, source_key, source_name, source_color),
                        opts, crit);
}

double BattleEngine::_commit_damage(BattleUnit* attacker, BattleUnit& target, double amount, BattleSide& source,
                                    const HitSource& hit, HitOptions& opts, bool crit) {
  const HitKey key = key_of(source, _key_info(source, hit));
  const uint32_t& source_rules = _hit_rules(source);
  BattleSide& target_side = sides[static_cast<std::size_t>(target.side)];
  return _commit_hit(attacker, target, target_side, amount, source, hit, key,
                     _hostile_to(source, source_rules, target.side), opts, crit, source_rules, _hit_rules(target_side));
}

VELKOR_HIT_STEP double BattleEngine::_commit_hit(BattleUnit* attacker, BattleUnit& target, BattleSide& target_side,
                                                 double amount, BattleSide& source, const HitSource& hit,
                                                 const HitKey& key, bool hostile, HitOptions& opts, bool crit,
                                                 const uint32_t& source_rules, const uint32_t& target_rules) {
  // A hostile hit of the source's own unit, neither a tick, a reflection nor
  // a recipe's: asked for only by the rare rules that answer it.
  const auto direct = [&] {
    return attacker != nullptr && attacker->side == source.index && hostile && !opts.is_dot &&
           kind_of(source, key) != SourceKind::thorns && !opts.recipe;
  };

  // Shields pay first; the fracture seal then breaks off more of what is left.
  const double old_shield = target.shield;
  const double absorbed = opts.ignore_shield ? 0.0 : std::min(old_shield, amount);
  if (absorbed > 0.0) {
    _consume_shield(target, absorbed);
    if ((source_rules & hit_rule::source_seals) != 0 && source.seal == SealId::fracture && target.is_hero && target.shield > TIME_EPSILON &&
        !source.seal_triggered && !target_side.flags.fractured && direct() && attacker->is_hero) {
      _fracture_shield(source, target_side, target);
    }
  }

  // The living guard takes a share of what passes the hero's shield.
  // Returned by value, so that a hit without a guard keeps the share's zeros in registers.
  GuardShare share;
  if ((target_rules & hit_rule::living_guard) != 0 && target.is_hero && target_side.flags.necro_elite_start &&
      amount > absorbed && direct() && !opts.ignore_shield &&
      !opts.seal_hit) {
    share = _take_guard_share(target.side, amount - absorbed);
  }
  BattleUnit* const guard = share.guard;
  const double ward = share.ward;
  const double cost = share.cost;
  const double diverted = ward + cost;

  const double hp_loss = std::min(target.hp, std::max(0.0, amount - absorbed - diverted));
  const double overkill = std::max(0.0, amount - absorbed - diverted - hp_loss);
  target.hp -= hp_loss;

  opts.shield_break = old_shield > 0.0 && target.shield <= 0.0;
  opts.lethal = target.hp <= 0.0;
  opts.hp_loss = hp_loss;
  opts.absorbed = absorbed;
  // Only the recipes that answer them read these: the garden and the violet
  // a poisoned target, the stormfire a burning one, the echo a slowed one.
  switch ((source_rules & hit_rule::reads_target) != 0 ? _recipe_code(source) : RecipeCode::none) {
    case RecipeCode::garden:
    case RecipeCode::violet:
      opts.poisoned = _has_dot(target, DotKind::poison);
      break;
    case RecipeCode::stormfire:
      opts.burning = _has_dot(target, DotKind::burn);
      break;
    case RecipeCode::echo:
      opts.slowed = _buff_total(&target, BuffStat::slow) > 0.0;
      break;
    default:
      break;
  }
  if ((target_rules & hit_rule::winter) != 0) opts.attacker_slow = _buff_total(attacker, BuffStat::slow) > 0.0;

  if (RunningTally* tally = _record_damage(source, source.source_keys.infos[key.at], hit, amount)) {
    if (opts.is_dot && opts.dot_kind == DotKind::poison && hp_loss > 0.0) tally->poison_damage += hp_loss;
    const double companion_loss = target.is_hero ? cost : hp_loss;
    if (companion_loss > 0.0) tally->companion_hp_loss += companion_loss;
    tally->absorbed += absorbed + ward;
    tally->hp_loss += hp_loss + cost;
    tally->overkill += overkill;
  }
  target_side.stats.damage_taken += amount;
  target_side.shield_absorbed += absorbed + ward;
  target_side.hp_loss += hp_loss + cost;
  target_side.overkill += overkill;

  if (opts.seal_hit) _use_seal(source, &target, hp_loss + absorbed);

  if (target.is_hero) {
    target_side.hero_hp_loss += hp_loss;
    if (absorbed > 0.0) {
      if ((source_rules & hit_rule::reads_target) != 0 && _recipe_code(source) == RecipeCode::dawn && hostile) {
        _note_dawn_absorbed(source, target.side, absorbed);
      }
      // The target side's moment, in the source's school.
      SourceKeyInfo& info = source.source_keys.infos[key.at];
      MomentJournal::Entry& moment =
          _hit_moment(target_side.index, MomentType::absorb, source, info, _shown_name(info, hit), absorbed);
      moment.subject = _display_text(target_side);
    }
    if (opts.shield_break) {
      SourceKeyInfo& info = source.source_keys.infos[key.at];
      MomentJournal::Entry& moment =
          _hit_moment(source.index, MomentType::shield_break, source, info, _shown_name(info, hit), absorbed);
      moment.subject = _display_text(target_side);
    }
    if (opts.lethal && hp_loss > 0.0) {
      TextTable& texts = _journal.texts();
      target_side.last_hit = LastHit{source.index, hit.key, texts.keep(hit.name), hp_loss, amount - diverted};
    }
  }

  if (_recording()) {
    _emit_damage(target, attacker, source, amount - diverted, opts.display_crit.value_or(crit), opts, hit, absorbed,
                 hp_loss, diverted > 0.0 ? guard : nullptr, cost, ward);
  }

  // From here on the steps see the guard; the caller's record does not. Most
  // hits need no copy, and the room for one is left uncleared.
  GuardedOptions guarded;
  HitOptions& pass = diverted > 0.0 ? guarded.copy(opts, guard, cost) : opts;

  // ---- What the hit sets off ----
  if (opts.seal_hit) {
    _after_damage(target, source, attacker, amount, pass, hit);
    return amount;
  }

  if ((target_rules & hit_rule::hurt) != 0 && target.is_hero && hp_loss > 0.0) {
    if (target.hp <= 0.4 * target.max_hp && target_side.has_relic(RelicId::hourglass) &&
        _event_relic(target_side, RelicId::hourglass)) {
      _hourglass_rewind(target_side);
    }
    _proc(target_side, RecipeCode::balance);
    if (target.hp > 0.0 && target_side.seal == SealId::breath && !target_side.seal_triggered &&
        target.hp < 0.3 * target.max_hp && target.hp + hp_loss >= 0.3 * target.max_hp) {
      _breath_seal(target_side, target);
    }
  }

  // The engine's own steps are taken in line; a subclass's by its overrides.
  if (_no_overrides) [[likely]] {
    _after_damage_steps(target, target_side, source, attacker, amount - diverted, pass, hit, key, false);
    if (amount > 0.0) _post_hit_steps(source, source_rules, attacker, target, target_side, pass, hit.key);
  } else {
    _after_damage(target, source, attacker, amount - diverted, pass, hit);
    if (amount > 0.0) _post_hit(source, attacker, target, pass, hit.key);
  }

  if (amount > 0.0) {
    if ((source_rules & hit_rule::after_relics) != 0 && source.has_relic(RelicId::alchemist_frost) && !source.flags.fired(RelicId::alchemist_frost) &&
        elapsed + TIME_EPSILON >= FROST_DELAY && !finished && target.alive && !pass.lethal && !opts.is_dot &&
        attacker != nullptr && attacker->is_hero && hostile && skill_of(source, key) != nullptr &&
        skill_of(source, key)->school == "ice"sv) {
      _advance_poison(source, target);
    }
  }
  if ((source_rules & hit_rule::after_relics) != 0 && source.has_relic(RelicId::tuning_fork) && !opts.is_dot && attacker != nullptr && attacker->is_hero &&
      hp_loss + absorbed > 0.0 && hostile && is_active(source, key)) {
    _resonate(source);
  }
  return amount;
}

void BattleEngine::_after_damage(BattleUnit& target, BattleSide& source_side, BattleUnit* attacker, double amount,
                                 HitOptions& opts, const HitSource& hit) {
  _after_damage_steps(target, sides[static_cast<std::size_t>(target.side)], source_side, attacker, amount, opts, hit,
                      key_of(source_side, _key_info(source_side, hit)), opts.seal_hit);
}

VELKOR_HIT_STEP void BattleEngine::_after_damage_steps(BattleUnit& target, BattleSide& target_side,
                                                       BattleSide& source_side, BattleUnit* attacker, double amount,
                                                       HitOptions& opts, const HitSource& hit, const HitKey& key,
                                                       bool seal_hit) {
  if (amount <= 0.0) return;
  if (seal_hit) {
    if (target.hp <= 0.0) _handle_lethal(target);
    return;
  }
  if (attacker != nullptr) {
    // A share at or below 0 heals nothing: most units have none and no buff of it.
    if (!opts.is_dot && !opts.no_lifesteal &&
        (attacker->base_lifesteal > 0.0 || (attacker->buff_kinds & UnitBuff::bit_of(BuffStat::lifesteal)) != 0)) {
      const double lifesteal =
          std::clamp(_plus_buffs(attacker->base_lifesteal, attacker, BuffStat::lifesteal), 0.0, 0.8);
      // Damage taken by shields heals nothing.
      if (lifesteal > 0.0) {
        _heal_unit(attacker, (opts.hp_loss + opts.guard_loss) * lifesteal, source_side, hit.key, hit.name, hit.color);
      }
    }
    if (opts.was_crit && attacker->is_hero && !opts.is_dot && source_side.flags.crit_heal_pct > 0.0) {
      const RelicRecord& chalice = GameDatabase::relic("blood_chalice");
      _heal_unit(attacker, source_side.flags.crit_heal_pct * attacker->max_hp, source_side, "blood_chalice",
                 chalice.name, chalice.color);
    }
  }
  if (target.hp <= 0.0) _handle_lethal(target);
  if (opts.guard != nullptr && opts.guard->alive && opts.guard->hp <= 0.0) _handle_lethal(*opts.guard);
  if (finished) return;

  if (target.is_hero && target.alive) {
    const bool summon_swing =
        opts.is_auto && attacker != nullptr && !attacker->is_hero && kind_of(source_side, key) != SourceKind::familiar;
    // A tick or a summon's swing charges a quarter, a hit that reached no
    // health half of that; chosen among exact constants, not blended.
    const bool reached_health = opts.hp_loss > 0.0;
    double charge;
    if (opts.is_dot || summon_swing) {
      charge = reached_health ? 0.25 : 0.25 * 0.5;
    } else {
      charge = reached_health ? 1.0 : 0.5;
    }
    _gain_mana(&target, 2.6 * charge, target_side);
    _gain_ritual_charge(target_side, RITUAL_CHARGE_PER_HIT_TAKEN * charge);

    if (target_side.seal == SealId::thorns && opts.is_auto && !opts.lethal &&
        target_side.flags.seal_hits < 5 && attacker != nullptr && attacker->alive &&
        _hostile(target_side.index, attacker->side)) {
      ++target_side.flags.seal_hits;
      _seal_hit(target_side, *attacker, 12.0, false);
      if (finished || !attacker->alive) return;
    }

    if (!opts.is_dot && !opts.recipe) {
      if (target_side.flags.tactics_counter && attacker != nullptr && attacker->alive && !opts.is_counter) {
        if (rng.randf() < target_side.flags.tactics_counter->chance) _counter_strike(target, *attacker, target_side);
      }
      // A reflection is not reflected again: its share of thorns is not asked.
      if (attacker != nullptr && attacker->alive && !opts.is_thorns &&
          (target.base_thorns > 0.0 || (target.buff_kinds & UnitBuff::bit_of(BuffStat::thorns)) != 0)) {
        const double thorns = std::clamp(_plus_buffs(target.base_thorns, &target, BuffStat::thorns), 0.0, 0.85);
        if (thorns > 0.0) {
          // What shields absorbed is reflected at half its size.
          _reflect(target, *attacker, (amount - 0.5 * opts.absorbed) * thorns, target_side.index,
                   _thorns_source(target_side));
        }
      }
    }
  }

  // Most hits allow no reactions: that is asked first.
  if (!opts.allow_reactions || finished || target.side == source_side.index || opts.is_dot || opts.no_reactions) {
    return;
  }
  if (attacker != nullptr && attacker->is_hero && opts.was_crit) {
    _trigger_event(source_side, TriggerEvent::on_crit, &target, attacker);
  }
  if (target.is_hero && target.alive && !finished) {
    _trigger_event(target_side, TriggerEvent::on_damage_taken, &target, attacker);
  }
}

// Out of line: made in the frame of the hit it answers, which the compiler
// lays out as seldom taken, the options would be cleared by a string
// instruction, which is slow to start.
[[gnu::noinline]] void BattleEngine::_reflect(BattleUnit& struck, BattleUnit& attacker, double amount, int side_index,
                                              const HitSource& hit) {
  HitOptions opts;
  opts.is_thorns = true;
  _deal_hit(&struck, &attacker, amount, side_index, hit, opts);
}

void BattleEngine::_counter_strike(BattleUnit& struck, BattleUnit& attacker, BattleSide& side) {
  // Copied: the stun below may change the side's flags.
  const SideFlags::Counter counter = *side.flags.tactics_counter;
  _set_control(&attacker, counter.stun, "stun", side.index);
  HitOptions opts;
  opts.is_counter = true;
  _deal_hit(&struck, &attacker, counter.damage, side.index, _counter_source(side), opts);
}

void BattleEngine::_post_hit(BattleSide& side, BattleUnit* attacker, BattleUnit& target, const HitOptions& opts,
                             std::string_view key) {
  _post_hit_steps(side, _hit_rules(side), attacker, target, sides[static_cast<std::size_t>(target.side)], opts, key);
}

VELKOR_HIT_STEP void BattleEngine::_post_hit_steps(BattleSide& side, const uint32_t& side_rules, BattleUnit* attacker,
                                                   BattleUnit& target, BattleSide& victim, const HitOptions& opts,
                                                   const std::string_view& key) {
  if (finished || opts.recipe) return;
  // Most hits set off nothing here but the count of swings at the hero: the
  // full path, with its calls, is taken only where a rule may answer. The
  // striking side's rules are asked first, the victim's only of a standing hero.
  // (Only the flash recipe's side is ever marked `flash_until`.)
  if ((side_rules & hit_rule::hit_recipe) == 0) {
    if (!target.is_hero || !target.alive || opts.lethal) return;
    if (victim.hero_hit_rules == 0) {
      if (opts.is_auto) ++victim.hero_hits;
      return;
    }
  }
  _post_hit_rules(side, attacker, target, opts, key);
}

// ---- The rare rules of a hit, out of the common hit's way ----

void BattleEngine::_find_hit_rules(const BattleSide& side) const {
  using namespace hit_rule;
  uint32_t rules = 0;
  if (side.hero_id == "selene"sv && side.level >= 3) rules |= selene;
  if (side.mods.get(StatKey::school_amp) > 0.0) rules |= school_amp;
  if (side.tier(SchoolCode::fire) >= 4 || side.tier(SchoolCode::shadow) >= 6 ||
      side.mods.get(StatKey::low_hp_damage) > 0.0) {
    rules |= late_amps;
  }
  if (side.seal == SealId::eclipse || side.seal == SealId::fracture) rules |= source_seals;
  if ((HIT_RECIPES & bit_of(_recipe_code(side))) != 0) rules |= hit_recipe;
  switch (_recipe_code(side)) {
    case RecipeCode::garden:
    case RecipeCode::violet:
    case RecipeCode::stormfire:
    case RecipeCode::echo:
    case RecipeCode::dawn:
      rules |= reads_target;
      break;
    case RecipeCode::winter:
      rules |= winter;
      break;
    case RecipeCode::balance:
      rules |= hurt;
      break;
    default:
      break;
  }
  if (side.has_relic(RelicId::alchemist_frost) || side.has_relic(RelicId::tuning_fork)) rules |= after_relics;
  if (side.seal == SealId::antidote || side.seal == SealId::bastion) rules |= target_seals;
  if (side.flags.necro_elite_start) rules |= living_guard;
  if (side.has_relic(RelicId::hourglass) || side.seal == SealId::breath) rules |= hurt;
  uint64_t hostile = 0;
  if (sides.size() <= 64) {
    for (std::size_t other = 0; other < sides.size(); ++other) {
      if (_hostile(side.index, static_cast<int>(other))) hostile |= uint64_t{1} << other;
    }
  } else {
    rules |= many_sides;
  }
  side.hit_rules = rules;
  side.hostile_sides = hostile;
  side.hit_rules_known = true;
}

void BattleEngine::_fracture_shield(BattleSide& source_side, BattleSide& target_side, BattleUnit& target) {
  const double removed = std::min(SEAL_LIMIT, target.shield);
  _consume_shield(target, removed, false);
  target_side.flags.fractured = true;
  _use_seal(source_side, &target, removed);
}

BattleEngine::GuardShare BattleEngine::_take_guard_share(int owner, double passed) {
  GuardShare taken;
  BattleUnit* guard = _living_guard(owner);
  if (guard == nullptr) return taken;
  const double share = passed * GameDatabase::LIVING_GUARD_PERCENT / 100.0;
  taken.guard = guard;
  taken.ward = std::min(share, guard->shield);
  if (taken.ward > 0.0) _consume_shield(*guard, taken.ward);
  taken.cost = std::min(share - taken.ward, guard->hp);
  guard->hp -= taken.cost;
  return taken;
}

void BattleEngine::_hourglass_rewind(BattleSide& target_side) {
  const std::vector<std::string_view>& names = _rewind(target_side, 2, true);
  std::string& suffix = _label_scratch;
  suffix = " · ";
  if (names.empty()) {
    suffix += "нет навыков на перезарядке";
  } else {
    append_joined(suffix, names, ", ");
  }
  _extend_last_moment(suffix);
  _event_shield(target_side, RelicId::hourglass, 0.10, 4.0);
}

void BattleEngine::_breath_seal(BattleSide& target_side, BattleUnit& target) {
  const double before = target.hp;
  _heal_unit(&target, 50.0, target_side, GameDatabase::seal(SealId::breath).source,
             GameDatabase::seal(SealId::breath).name, target.color);
  _use_seal(target_side, &target, target.hp - before);
}

void BattleEngine::_note_dawn_absorbed(BattleSide& source_side, int target_side, double absorbed) {
  auto& store = source_side.flags.dawn_absorbed;
  auto entry = std::find_if(store.begin(), store.end(), [target_side](const auto& e) { return e.first == target_side; });
  if (entry == store.end()) {
    store.emplace_back(target_side, absorbed);
  } else {
    entry->second += absorbed;
  }
}

// ---- A hit's source and its moments, beside the pipeline that calls them on every hit ----

VELKOR_HIT_STEP MomentJournal::Entry& BattleEngine::_hit_moment(int side, MomentType kind, const BattleSide& owner,
                                                               SourceKeyInfo& info, TextTable::TextId label,
                                                               double amount) {
  MomentJournal::Entry& moment = _journal.add();
  moment.time = _moment_time();
  moment.type = kind;
  moment.side = side;
  moment.source = label;
  moment.source_key = info.key_text;
  moment.school = _school_text(info, owner);
  moment.amount = amount;
  return moment;
}

MomentJournal::Entry& BattleEngine::_moment(int side, MomentType kind, const BattleSide& owner, SourceKeyInfo& info,
                                            std::string_view label, double amount) {
  return _hit_moment(side, kind, owner, info, _label_text(info, label), amount);
}

VELKOR_HIT_STEP TextTable::TextId BattleEngine::_label_text(SourceKeyInfo& info, std::string_view label) {
  // The kept copy of the name the key was last shown with.
  return _known_text(info.name_text, label);
}

BattleUnit* BattleEngine::_living_guard(int owner) {
  BattleUnit* weakest = nullptr;
  for (BattleUnit* unit : units) {
    if (unit->side != owner || unit->is_hero || !unit->alive || unit->hp <= 0.0) continue;
    if (unit->source_key == "_familiar"sv || unit->source_key == "_twin_soul"sv || unit->source_key == "griffin_egg"sv) {
      continue;
    }
    if (weakest == nullptr || unit->hp < weakest->hp) weakest = unit;
  }
  return weakest;
}

void BattleEngine::_resonate(BattleSide& side) {
  SideFlags& flags = side.flags;
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr || flags.fork_count >= 2 || elapsed + TIME_EPSILON < flags.fork_ready) return;
  if (hero->shield >= SHIELD_CAP * hero->max_hp || !_event_relic(side, RelicId::tuning_fork, false)) return;
  ++flags.fork_count;
  flags.fork_ready = elapsed + 3.0;
  const RelicRecord& relic = GameDatabase::relic("tuning_fork");
  _grant_shield(hero, 0.12 * hero->max_hp, side, "tuning_fork", relic.name, relic.color, 4.0, false);
}

VELKOR_HIT_STEP RunningTally* BattleEngine::_record_damage(BattleSide& side, SourceKeyInfo& info, const HitSource& hit,
                                                          double amount) {
  RunningTally* tally = known_tally(side.stats, info);
  if (amount <= 0.0) return tally;
  side.stats.damage += amount;
  if (tally == nullptr) tally = &_tally(side, info, hit.name, hit.color);
  tally->damage += amount;
  return tally;
}

}  // namespace velkor
