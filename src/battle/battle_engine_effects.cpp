// The common machinery of relic, recipe and school-tier effects.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

// Words are compared as views, which check the length before the letters.
using namespace std::string_view_literals;

// Tries to set off a relic tied to the side's hero and tells the caller whether it may apply the
// effect. All refusals come before the mark, so a call turned away because the duel is over or the
// hero is down does not use up a once-only relic. With `once` false the relic is still marked, but
// an earlier mark does not stop it.
bool BattleEngine::_fire_relic(BattleSide& side, RelicId relic, bool once) {
  if (finished) return false;
  if (side.hero_unit == nullptr || !side.hero_unit->alive || side.hero_unit->hp <= 0.0) return false;
  if (once && side.flags.fired(relic)) return false;
  side.flags.mark_fired(relic);
  const RelicRecord& record = GameDatabase::relic(relic);
  _effect(side, EventType::relic, record.id, record.name);
  return true;
}

// The shield is a share of the hero's max HP, not current HP: a fraction of 0.18 on 1000 max HP
// gives 180. It takes its name and color from the relic's record, and announces nothing through
// `_effect` itself.
void BattleEngine::_event_shield(BattleSide& side, RelicId relic, double fraction, double duration) {
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr) return;
  const RelicRecord& record = GameDatabase::relic(relic);
  _grant_shield(hero, fraction * hero->max_hp, side, record.id, record.name, record.color, duration, true);
}

// Unlike `_fire_relic`, this asks neither `finished` nor the fired marks. It sets
// `relic_triggered` on the side, and leaves that untouched when the hero is missing or down.
bool BattleEngine::_activate_chosen(BattleSide& side, RelicId relic) {
  if (side.hero_unit == nullptr || !side.hero_unit->alive || side.hero_unit->hp <= 0.0) return false;
  side.relic_triggered = true;
  const RelicRecord& record = GameDatabase::relic(relic);
  _effect(side, EventType::relic, record.id, record.name);
  return true;
}

// Takes a ready amount where `_event_shield` takes a fraction. The relic is the one in the side's
// `tactical_code`, and the shield wears the hero's color instead of the relic's.
void BattleEngine::_relic_shield(BattleSide& side, double amount, double duration) {
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr) return;
  const RelicRecord& relic = GameDatabase::relic(side.tactical_code);
  _grant_shield(hero, amount, side, relic.id, relic.name, hero->color, duration, false);
}

// Reports an effect in two places: the event goes out only while recording, but the journal moment
// is written either way. Code that needs the moment must therefore not be moved inside the
// recording check.
void BattleEngine::_effect(BattleSide& side, EventType kind, std::string_view id, std::string_view label) {
  if (_recording()) {
    BattleEvent event(kind);
    // A uid of 0 stands for no unit, so a side without a hero can still send the event.
    event.uid = side.hero_unit != nullptr ? side.hero_unit->uid : 0;
    const BattleUnit* enemy = _enemy_hero(side.index);
    event.target_uid = enemy != nullptr ? enemy->uid : 0;
    event.side = side.index;
    event.id = id;
    // A formation's id brings its own color; any other id falls back to the hero's color, and
    // without a hero the event's color is left as constructed.
    if (GameDatabase::has_formation(id)) {
      event.color = GameDatabase::formation(id).color;
    } else if (side.hero_unit != nullptr) {
      event.color = side.hero_unit->color;
    }
    event.name = label;
    _emit(std::move(event));
  }
  const MomentType type = kind == EventType::recipe ? MomentType::recipe : MomentType::relic;
  MomentJournal::Entry& moment = _moment(side.index, type, id, label, 0.0);
  moment.subject = _display_text(side);
}

void BattleEngine::_extend_last_moment(std::string_view text) {
  // Besides having nothing to extend, an empty journal would make `size() - 1` below go under
  // zero.
  if (_journal.empty()) return;
  _journal.extend_last(text);
  // Counts the last moment as not yet built, since its text has just changed. With 5 entries, a
  // count of 5 drops to 4, while a count of 3 stays 3, as those later moments were still to be
  // built anyway.
  _moments_built = std::min(_moments_built, _journal.size() - 1);
}

// Shortens the longest running cooldowns of a side's active cards, up to `count` of them and each
// card once per call. The returned list is a shared member that the next call clears, so read or
// copy it before calling again. It holds names only when `finish_now` is set; otherwise it comes
// back empty.
const std::vector<std::string_view>& BattleEngine::_rewind(BattleSide& side, int count, bool finish_now) {
  std::vector<std::size_t>& cooling = _rewind_scratch;
  cooling.clear();
  for (std::size_t i = 0; i < side.actives.size(); ++i) {
    // Cards cast by mana and cards already at zero are left out, so they never use up a pick.
    if (!side.actives[i].mana_trigger && side.active_timers[i] > 0.0) cooling.push_back(i);
  }
  std::vector<std::string_view>& names = _rewound_names;
  names.clear();
  // A negative count becomes 0 before the cast to an unsigned type, where it would otherwise turn
  // into a huge number.
  const std::size_t picks = std::min(cooling.size(), static_cast<std::size_t>(std::max(0, count)));
  for (std::size_t pick = 0; pick < picks; ++pick) {
    std::size_t longest = 0;
    for (std::size_t k = 1; k < cooling.size(); ++k) {
      // The strict comparison leaves a tie with the earlier card, as erasing a pick keeps the
      // others in order.
      if (side.active_timers[cooling[k]] > side.active_timers[cooling[longest]]) longest = k;
    }
    const std::size_t card = cooling[longest];
    cooling.erase(cooling.begin() + static_cast<std::ptrdiff_t>(longest));
    CardTimers::Ref timer = side.active_timers[card];
    if (finish_now) {
      timer = 0.0;
      names.push_back(GameDatabase::skill(side.actives[card].id).name);
    } else {
      // With timers 5, 9 and 1 and a count of 2, the 9 becomes 7 and then the 5 becomes 3. The 7
      // is not picked again because its card has left `cooling`. A timer under 2 stops at 0.
      timer = std::max(0.0, timer - 2.0);
    }
  }
  return names;
}

void BattleEngine::_damage_all_enemies(BattleSide& side, double amount, std::string_view key, std::string_view name,
                                       std::string_view color, const HitOptions& opts) {
  // Resolved at the first hit, for it and every one after it.
  std::optional<HitSource> source;
  // By index: a hit can add units (a returning spirit), which are struck too.
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Asked before each unit, since the previous hit may have ended the duel.
    if (finished) return;
    BattleUnit* unit = units[i];
    if (!unit->alive || !_hostile(side.index, unit->side)) continue;
    // Each unit gets a fresh copy of the options, so nothing written to them during one hit can
    // reach the next.
    HitOptions hit = opts;
    if (!source) source = _hit_source(side, key, name, color);
    _deal_hit(nullptr, unit, amount, side.index, *source, hit);
  }
}

// Sends one event per school tier the side holds, and does nothing at all unless recording.
void BattleEngine::_emit_synergies(const BattleSide& side) {
  if (!_recording()) return;
  for (const auto& [school, tier] : side.synergy_tiers.entries) {
    BattleEvent event(EventType::synergy);
    event.side = side.index;
    event.school = school;
    event.tier = tier;
    event.name = GameDatabase::school_name(school) + " " + std::to_string(tier);
    event.color = GameDatabase::school_color(school);
    _emit(std::move(event));
  }
}

// ---- Periodic effects ------------------------------------------------------------

namespace {

// One row describes one periodic effect. `flag` points to the member of `SideFlags` that switches
// it on, `first` is the starting timer value and `interval` is kept apart from it: the inferno row
// starts at 3.0 with an interval of 5.0. `kind` must match a word tested in
// `_fire_synergy_periodic`, or the effect would only send its cast event.
struct PeriodicRow {
  std::string_view id;
  bool SideFlags::*flag;
  std::string_view name;
  std::string_view school;
  double interval;
  double first;
  std::string_view kind;
  std::string_view source_key;
  std::string_view visual;
};

constexpr std::array<PeriodicRow, 5> PERIODICS = {{
    {"syn_fire_inferno", &SideFlags::fire_inferno, "Инферно", "fire", 5.0, 3.0, "inferno", "_syn_fire", "meteor"},
    {"syn_ice_nova", &SideFlags::ice_nova, "Вечная мерзлота", "ice", 7.0, 4.0, "ice_nova", "_syn_ice", "blizzard"},
    {"syn_poison_cloud", &SideFlags::poison_cloud, "Пандемия", "poison", 7.0, 4.5, "poison_cloud", "_syn_poison",
     "cloud"},
    {"syn_lightning_storm", &SideFlags::lightning_storm, "Буря", "lightning", 6.0, 4.0, "lightning_storm",
     "_syn_lightning", "storm"},
    {"relic_storm_seed", &SideFlags::storm_seed, "Семя бури", "lightning", 6.0, 3.0, "storm_seed", "_relic_storm",
     "chain"},
}};

}  // namespace

// Appends an effect for each row whose flag is set, in table order. It does not look for entries
// already there, so a second call for the same side would add them again. Flags must be set before
// it runs.
void BattleEngine::_add_synergy_periodics(BattleSide& side) {
  for (const PeriodicRow& row : PERIODICS) {
    // Reads the flag the row points to out of this side's flags.
    if (!(side.flags.*row.flag)) continue;
    PeriodicEffect& effect = side.periodics.emplace_back();
    side.note_tick_ask(SideTickAsks::PERIODICS);
    effect.id = row.id;
    effect.name = row.name;
    effect.school = row.school;
    effect.interval = row.interval;
    effect.timer = row.first;
    effect.kind = row.kind;
    effect.source_key = row.source_key;
    effect.color = GameDatabase::school_color(row.school);
    effect.visual = row.visual;
    effect.label = "Синергия: " + effect.name;
  }
}

// Works in two passes: direct damage to every enemy first, then burns, poison, control or chain
// events on those still alive. The cast event precedes both, so a recording shows the cast before
// its results.
void BattleEngine::_fire_synergy_periodic(BattleSide& side, const PeriodicEffect& periodic) {
  if (finished) return;
  if (_recording()) {
    BattleEvent event(EventType::cast);
    event.side = side.index;
    event.uid = side.hero_unit != nullptr ? side.hero_unit->uid : 0;
    event.skill_name = periodic.label;
    event.school = periodic.school;
    event.visual = periodic.visual;
    event.color = periodic.color;
    event.synergy = true;
    _emit(std::move(event));
  }
  HitOptions opts;
  opts.magic = true;
  opts.is_skill = true;
  const std::string_view key = periodic.source_key;
  // A view into `periodic`, not a copy, so the effect must stay in place and unchanged until this
  // call returns.
  const std::string_view name = periodic.label;
  const std::string_view color = periodic.color;
  const std::string_view kind = periodic.kind;

  // Zero means no direct damage; `poison_cloud` keeps it and goes straight to the second pass.
  double strike = 0.0;
  if (kind == "inferno"sv) {
    strike = 45.0;
  } else if (kind == "ice_nova"sv || kind == "lightning_storm"sv) {
    strike = 35.0;
  } else if (kind == "storm_seed"sv) {
    strike = 28.0;
  }
  if (strike > 0.0) _damage_all_enemies(side, strike, key, name, color, opts);

  // Built on the first call and shared by later ones, so these records must not depend on the side
  // or the duel.
  static const ActionRecord inferno_burn = ActionRecord::status_effect("burn", 10.0, 3.0);
  static const ActionRecord pandemic = ActionRecord::status_effect("poison", 14.0, 5.0);
  const ActionRecord* const dot = kind == "inferno"sv        ? &inferno_burn
                                  : kind == "poison_cloud"sv ? &pandemic
                                                             : nullptr;
  // The effects' source, resolved once for every unit they reach.
  const HitSource source = dot != nullptr ? _hit_source(side, key, name, color) : HitSource{};
  // Every living enemy unit then, by index: what the effects set off may add units.
  for (std::size_t i = 0; i < units.size() && !finished; ++i) {
    BattleUnit* unit = units[i];
    if (!unit->alive || !_hostile(side.index, unit->side)) continue;
    if (dot != nullptr) {
      _apply_dot_action(side, unit, *dot, source, 1.0);
    } else if (kind == "ice_nova"sv) {
      _set_control(unit, 1.0, "freeze", side.index);
    } else if (kind == "lightning_storm"sv || kind == "storm_seed"sv) {
      // Both storm kinds send a chain event per surviving enemy, but only `lightning_storm` also
      // stuns. The damage was already dealt in the first pass, so this event adds none.
      if (kind == "lightning_storm"sv) _set_control(unit, 0.4, "stun", side.index);
      if (_recording()) {
        BattleEvent event(EventType::chain_hit);
        event.side = side.index;
        event.target_uid = unit->uid;
        event.color = color;
        _emit(std::move(event));
      }
    }
  }
}

// ---- Hero passives of a landed basic attack --------------------------------------------

namespace {

// Counts the hero's landed hits; true at every `every`-th (the counter runs
// 1, 2, …, every − 1, 0).
bool every_nth(BattleUnit& hero, int every) {
  hero.talent_count = (hero.talent_count + 1) % every;
  return hero.talent_count == 0;
}

// Takes up to `most` mana from a unit; taking clears its team mana-aid mark.
double take_mana(BattleUnit& unit, double most) {
  // Returns what was really taken: asking 8 of a unit holding 3.5 yields 3.5 and leaves it at 0.
  const double taken = std::min(most, unit.mana);
  unit.mana -= taken;
  unit.mana_aid.reset();
  return taken;
}

}  // namespace

// Applies the hero's passive after a landed basic attack, chosen by hero id; an unlisted id does
// nothing. Most branches count hits in `talent_count` and return until the count comes round.
// Where the count is tested before `target.alive`, a hit that kills the target still counts, and
// the bonus of that round is lost. Level 3 and above strengthens the passive.
void BattleEngine::_hero_hit(BattleSide& side, BattleUnit& target) {
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr || !hero->alive || finished) return;
  const std::string_view id = side.hero_id;
  const std::string_view key = "_hero_passive";
  const std::string_view name = side.hero.passive.name;
  const std::string_view color = hero->color;
  const bool mastered = side.level >= 3;

  if (id == "selene"sv) {
    if (!every_nth(*hero, 3)) return;
    // The count includes the hero, so 1 means the hero stands alone. Then a helper with 60 max HP
    // and 10 attack is summoned; with any helper alive the hero gets a shield instead.
    if (_survivor_count(side.index) == 1) {
      _summon_units(side, 1, 60.0, 10.0, "", key, name, 1.35, color);
    } else {
      _grant_shield(hero, 30.0, side, key, name, color, 4.0);
    }
    if (mastered && !finished) _gain_mana(hero, 6.0, side);
  } else if (id == "ragnar"sv) {
    if (!every_nth(*hero, 2)) return;
    // At 50 of 200 HP the missing share is 0.75, so the blow deals 12 + 24 * 0.75 = 30. Taken
    // after the heal, the 18 HP would lower it.
    const double missing = 1.0 - hero->hp / hero->max_hp;  // before the heal
    if (mastered) _heal_unit(hero, 18.0, side, key, name, color);
    if (target.alive) {
      HitOptions opts;
      _deal_damage(hero, &target, 12.0 + 24.0 * missing, side.index, key, name, color, opts);
    }
  } else if (id == "iskra"sv) {
    if (!every_nth(*hero, 2)) return;
    // Must be read before the grant below, which would otherwise make it true each time. A hero
    // without a shield gets only the shield now; the burn needs one held beforehand.
    const bool shielded = hero->shield > 0.0;
    // The passive's texts as the duel's table keeps them: the shield finds its key by address.
    const HitSource& passive = _on_hit_source(side, BattleSide::OnHitSource::hero_passive, key, name, color);
    _grant_shield(hero, mastered ? 30.0 : 18.0, side, passive.key, passive.name, passive.color, 4.0);
    if (shielded && target.alive) {
      static const ActionRecord forge_burn = ActionRecord::status_effect("burn", 8.0, 3.0);
      _apply_dot_action(side, &target, forge_burn,
                        _on_hit_source(side, BattleSide::OnHitSource::hero_passive, key, name, color), 1.0);
    }
  } else if (id == "solan"sv) {
    if (!every_nth(*hero, 3)) return;
    _grant_shield(hero, 29.0, side, key, name, color, 3.0);
    if (mastered && target.alive) {
      HitOptions opts;
      _deal_damage(hero, &target, 20.0, side.index, key, name, color, opts);
    }
  } else if (id == "vesna"sv) {
    if (!every_nth(*hero, 2) || !target.alive) return;
    if (_recording()) {
      BattleEvent event(EventType::chain_hit);
      event.side = side.index;
      event.followup = true;
      event.uid = hero->uid;
      event.target_uid = target.uid;
      event.color = color;
      _emit(std::move(event));
    }
    HitOptions opts;
    _deal_damage(hero, &target, mastered ? 30.0 : 18.0, side.index, key, name, color, opts);
  } else if (id == "nyxar"sv) {
    if (!every_nth(*hero, 3) || !target.alive) return;
    target.attack_timer += 0.38;
    // The hero gains just what the target lost: with 4 mana left, 4 move over instead of 6.
    if (mastered) _gain_mana(hero, take_mana(target, 6.0), side);
  } else if (id == "lyra"sv) {
    // The swing has already restarted the count on a new target.
    if (!every_nth(*hero, 3)) return;
    side.flags.lyra_ready = true;
    if (mastered) _gain_mana(hero, 8.0, side);
  } else if (id == "saira"sv) {
    if (!every_nth(*hero, 4) || !target.alive) return;
    // The drain happens at any level; only the gain needs mastery. A target with 5 mana loses all
    // 5 and a mastered hero gets 2.5.
    const double taken = take_mana(target, 8.0);
    if (mastered) _gain_mana(hero, 0.5 * taken, side);
  } else if (id == "nima"sv) {
    if (!every_nth(*hero, 4) || !target.alive) return;
    static const ActionRecord pollen = ActionRecord::status_effect("poison", 6.0, 3.0);
    _apply_dot_action(side, &target, pollen, _on_hit_source(side, BattleSide::OnHitSource::hero_passive, key, name, color),
                      1.0);
  } else if (id == "bran"sv) {
    // Enemy swings at bran's side fill the count; his landed hit spends it.
    if (hero->talent_count < 3) return;
    hero->talent_count = 0;
    // On 1000 max HP this is a shield of 20, or 40 when mastered.
    _grant_shield(hero, (mastered ? 0.04 : 0.02) * hero->max_hp, side, key, name, color, 2.0);
    HitOptions opts;
    _deal_damage(hero, &target, 24.0, side.index, key, name, color, opts);
  }
}

}  // namespace velkor
