// Basic attacks, and the reactions that follow any landed hit.
#include <algorithm>
#include <string>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

// Words are compared as views, which check the length before the letters.
using namespace std::string_view_literals;

// ---- The basic attack ---------------------------------------------------------

void BattleEngine::_perform_basic_attack(BattleUnit& attacker) {
  // A finished duel or a dead attacker ends the swing before any random draw or event. _enemy_of
  // can give an index outside sides, so the index is checked before it is used, and a side whose
  // hero has fallen is not attacked.
  if (finished || !attacker.alive) return;
  const int enemy_index = _enemy_of(attacker.side);
  if (enemy_index < 0 || static_cast<std::size_t>(enemy_index) >= sides.size()) return;
  BattleSide& enemy_side = sides[static_cast<std::size_t>(enemy_index)];
  if (!enemy_side.hero_alive()) return;

  // The choice may draw from rng, so it is made once here and the same unit is used for the event,
  // the counters and the hit.
  BattleUnit* target = _choose_basic_target(attacker, enemy_side);
  if (target == nullptr || !target->alive) return;

  BattleSide& side = sides[static_cast<std::size_t>(attacker.side)];
  int attack_event = -1;
  if (_recording()) {
    BattleEvent event(EventType::attack);
    event.side = attacker.side;
    event.uid = attacker.uid;
    event.target_uid = target->uid;
    event.color = attacker.color;
    event.ranged = attacker.is_hero ? _hero_is_ranged(attacker) : attacker.familiar_role == "ranged"sv;
    _emit(std::move(event));
    // The index is read straight after the emit, before the hit can append events of its own. It
    // stays -1 when nothing is recorded.
    attack_event = static_cast<int>(events.size()) - 1;
  }

  // Every swing at bran's side counts, landed or not.
  BattleUnit* enemy_hero = enemy_side.hero_unit;
  // The count belongs to the enemy hero even when the swing is aimed at a summon. It rises before
  // the hit is dealt and stops at 3.
  if (enemy_hero->hero_id == "bran"sv) enemy_hero->talent_count = std::min(3, enemy_hero->talent_count + 1);
  if (attacker.is_hero && attacker.hero_id == "lyra"sv) {
    // lyra's count starts again when her target changes. For swings at uids 7, 7 and 9 the third
    // one resets it, and it does so before the hit is dealt.
    if (side.flags.last_uid != target->uid) attacker.talent_count = 0;
    side.flags.last_uid = target->uid;
  }

  HitOptions opts;
  opts.is_auto = true;
  opts.can_crit = true;
  opts.can_dodge = true;
  opts.allow_reactions = true;
  // The hit is tied to its recorded event only for a hero whose side has sunset_charge, and only
  // if there is an event to point at.
  if (attack_event >= 0 && attacker.is_hero && side.flags.sunset_charge) opts.swing = attack_event;
  const double dealt =
      _deal_hit(&attacker, target, attacker.base_attack, attacker.side, _basic_source(side, attacker), opts);
  // The hit allows reactions, so the duel may have ended or the attacker died inside _deal_hit.
  // Summons leave at the next check: the mana, the charge and the on-hit effects below belong to
  // heroes.
  if (finished || !attacker.alive) return;
  if (!attacker.is_hero) return;

  // Mana and ritual charge come with the swing, landed or dodged.
  _gain_mana(&attacker, 8.5, side);
  // Mana regeneration counts at half weight here: at 0.2 the charge gained is 12 * 1.1 = 13.2.
  _gain_ritual_charge(side, 12.0 * (1.0 + side.mods.get(StatKey::mana_regen) * 0.5));
  if (dealt <= 0.0) return;
  if (side.has_relic(RelicId::hunter_boots)) _hunter_step(side);
  _hero_hit(side, *target);
  // _hunter_step and _hero_hit have run since the hit, so the target and the duel are looked at
  // again before anything is put on the target.
  if (target->alive && !finished) {
    _trigger_hero_on_hit(side, *target);
    _trigger_event(side, TriggerEvent::on_hit, target, &attacker);
  }
}

// Returns the source kept inside the attacker, remade only when its texts have changed. The
// reference points into the unit, and a later renaming overwrites what it shows.
const HitSource& BattleEngine::_basic_source(BattleSide& side, BattleUnit& attacker) {
  // A unit is new each duel, and its source texts are set when it is made;
  // the check still catches a source named afresh.
  HitSource& known = attacker.basic_hit;
  const std::string_view name = attacker.source_name;
  const std::string_view color = attacker.source_color;
  // Name and color are compared by address and length, not by letters, so an equal text stored
  // elsewhere also causes a remake. That costs a little time but gives the same words. NO_TEXT
  // marks a source not made yet.
  if (known.key_text == TextTable::NO_TEXT || known.name.data() != name.data() || known.name.size() != name.size() ||
      known.color.data() != color.data() || known.color.size() != color.size() ||
      !TextTable::same_text(known.key, attacker.source_key)) {
    known = _hit_source(side, attacker.source_key, name, color);
    // The name's id is set after the whole source was assigned, since that assignment would
    // overwrite it.
    known.name_text = _journal.intern(name);
  }
  return known;
}

// Fills a source the caller keeps. Only the key goes through _hit_source; name and color are then
// pointed at the journal's own copies, so the views passed in need not outlive the call.
[[gnu::noinline]] void BattleEngine::_keep_source(BattleSide& side, HitSource& kept, std::string_view key,
                                                  std::string_view name, std::string_view color) {
  // The texts are the table's copies: the effects made with them find them so.
  kept = _hit_source(side, key, {}, {});
  kept.name_text = _journal.intern(name);
  kept.name = _journal.text(kept.name_text);
  kept.color = _journal.text(_journal.intern(color));
}

BattleUnit* BattleEngine::_choose_basic_target(const BattleUnit& /*attacker*/, const BattleSide& enemy_side) {
  // The candidates are the enemy side's living summons in unit order; counted
  // rather than collected, since this runs for every swing.
  const auto candidate = [&enemy_side](const BattleUnit* unit) {
    // Both the count and the walk below use this one test. If they differed, the drawn position
    // could point past the last match.
    return unit->side == enemy_side.index && !unit->is_hero && unit->alive;
  };
  const auto count = std::count_if(units.begin(), units.end(), candidate);
  // Without summons the hero is returned and no number is drawn. Otherwise the hero is taken 70%
  // of the time and the summons share the rest evenly, so with two of them each has 15%. Changing
  // when a draw happens shifts the later rolls of the duel.
  if (count == 0 || rng.randf() < 0.7) return enemy_side.hero_unit;
  auto pick = rng.randi_range(0, static_cast<int64_t>(count) - 1);
  for (BattleUnit* unit : units) {
    // pick falls by one at each candidate and at no other unit. A pick of 1 passes the first
    // living summon and returns the second.
    if (candidate(unit) && pick-- == 0) return unit;
  }
  return enemy_side.hero_unit;
}

bool BattleEngine::_hero_is_ranged(const BattleUnit& unit) { return GameDatabase::hero_combat(unit.hero_id) == "ranged"sv; }

// ---- School-tier effects of a landed hero basic attack ------------------------

void BattleEngine::_trigger_hero_on_hit(BattleSide& side, BattleUnit& target) {
  // Runs the effects in a fixed order, because each roll takes the next number from rng. Every
  // block asks again whether the target lives, as an earlier one may have killed it. The optional
  // flags both switch an effect on and carry its numbers.
  SideFlags& flags = side.flags;
  if (flags.fire_burn_on_hit && target.alive) {
    if (rng.randf() < *flags.fire_burn_on_hit) {
      // The numbers are the same for every side, so one record serves all duels. The side's flag
      // holds only the chance.
      static const ActionRecord burn = ActionRecord::status_effect("burn", 6.0, 3.0);
      const HitSource& source = _on_hit_source(side, BattleSide::OnHitSource::fire_burn, "_syn_fire_hit",
                                               "Синергия: Искра", GameDatabase::school_color("fire"));
      _apply_dot_action(side, &target, burn, source, 1.0);
    }
  }
  if (flags.ice_slow_on_hit && target.alive) {
    // The draw is taken although the slow always applies.
    rng.randf();
    static const std::string_view ice = GameDatabase::school_color("ice");
    _add_buff(&target, BuffStat::slow, *flags.ice_slow_on_hit, 2.0, "Синергия: Иней");
    if (_recording()) {
      BattleEvent event(EventType::debuff);
      event.uid = target.uid;
      event.kind = "slow";
      event.color = ice;
      _emit(std::move(event));
    }
  }
  if (flags.ice_freeze_chance && target.alive) {
    // Here the draw decides, unlike the one for the slow above: with 0.15 in the flag, a roll of
    // 0.10 freezes and 0.15 does not.
    if (rng.randf() < *flags.ice_freeze_chance) {
      _set_control(&target, 0.65, "freeze", side.index);
      if (_recording()) {
        BattleEvent event(EventType::debuff);
        event.uid = target.uid;
        event.kind = "freeze";
        event.color = GameDatabase::school_color("ice");
        _emit(std::move(event));
      }
    }
  }
  // Looked up once: these follow a great many swings.
  static const std::string_view poison_color = GameDatabase::school_color("poison");
  if (flags.poison_on_hit && target.alive) {
    const auto& [dps, duration] = *flags.poison_on_hit;
    // Built on each hit because strength and duration come from this side's flag. The records for
    // the burn and the flask have fixed numbers and are made once.
    const ActionRecord poison = ActionRecord::status_effect("poison", dps, duration);
    const HitSource& source =
        _on_hit_source(side, BattleSide::OnHitSource::poison, "_syn_poison_hit", "Синергия: Токсин", poison_color);
    _apply_dot_action(side, &target, poison, source, 1.0);
  }
  // Independent of the poison above: a side with both lays both on the same hit, each under its
  // own source key.
  if (flags.relic_poison && target.alive) {
    static const ActionRecord flask = ActionRecord::status_effect("poison", 5.0, 3.0);
    const HitSource& source = _on_hit_source(side, BattleSide::OnHitSource::relic_poison, "_relic_poison",
                                             "Реликвия: Флакон чумы", poison_color);
    _apply_dot_action(side, &target, flask, source, 1.0);
  }
  if (flags.lightning_chain_on_hit && target.alive) {
    // Taken as a copy, so both strikes work from the same amount even if the first one sets off
    // something that changes the flags.
    const SideFlags::ChainOnHit chain = *flags.lightning_chain_on_hit;
    if (rng.randf() < chain.chance) {
      ScratchUnits scratch(*this);
      UnitList& others = scratch.list;
      for (BattleUnit* unit : units) {
        // The other living enemies are gathered before the first strike, in unit order, which is
        // the order the later pick indexes.
        if (unit != &target && unit->alive && _hostile(side.index, unit->side)) others.push_back(unit);
      }
      static const std::string_view color = GameDatabase::school_color("lightning");
      const auto strike = [&](BattleUnit& struck, double amount) {
        // The strikes have no attacker and start from fresh options, so the automatic, crit and
        // dodge settings of the swing are not passed on.
        HitOptions opts;
        _deal_damage(nullptr, &struck, amount, side.index, "_syn_lightning_hit", "Синергия: Статика", color, opts);
        if (_recording()) {
          BattleEvent event(EventType::chain_hit);
          event.side = side.index;
          event.target_uid = struck.uid;
          event.color = color;
          _emit(std::move(event));
        }
      };
      strike(target, chain.amount);
      // The lightning jumps on only if the first target survived and someone else was there, and
      // only then is a second number drawn. The jump carries 80%: 20 on the target becomes 16 on
      // the next.
      if (!others.empty() && target.alive) {
        const auto pick = rng.randi_range(0, static_cast<int64_t>(others.size()) - 1);
        strike(*others[static_cast<std::size_t>(pick)], 0.8 * chain.amount);
      }
    }
  }
}

void BattleEngine::_hunter_step(BattleSide& side) {
  SideFlags& flags = side.flags;
  // Hits past the twelfth are neither counted nor answered, which limits the relic to two heals.
  if (flags.hunter_hits >= 12 || finished || !side.hero_alive()) return;
  ++flags.hunter_hits;
  // The count has already risen, so a refusal from _event_relic uses up that step: the next chance
  // after hit 6 is hit 12. Each heal is 8% of maximum health, 80 for a hero with 1000.
  if (flags.hunter_hits != 6 && flags.hunter_hits != 12) return;
  if (!_event_relic(side, RelicId::hunter_boots, false)) return;
  const RelicRecord& relic = GameDatabase::relic("hunter_boots");
  _heal_unit(side.hero_unit, 0.08 * side.hero_unit->max_hp, side, "hunter_boots", relic.name, relic.color);
}

// ---- After a hit --------------------------------------------------------------

namespace {

// Looked up once: thorns answer a great many hits.
std::string_view tactics_color() {
  static const std::string_view color = GameDatabase::school_color("tactics");
  return color;
}

}  // namespace

// Asked on every reflection and counter, made once a duel: the making stays
// out of line, so that the check pays for no frame of its own.
[[gnu::noinline]] const HitSource& BattleEngine::_kept_thorns_source(BattleSide& side, HitSource& kept,
                                                                    TextTable::Remembered& name_text,
                                                                    std::string_view name) {
  // A side is built afresh each duel, after the duel's text table is reset.
  if (kept.key_text == TextTable::NO_TEXT) {
    // NO_TEXT in kept.key_text means the source was not made yet. All thorns sources share the key
    // "_thorns", while each caller brings its own name and the memory for it.
    TextTable& texts = _journal.texts();
    kept = _hit_source(side, texts.keep(_thorns_key, "_thorns"), texts.keep(name_text, name), tactics_color());
    // name_text.id is read only after keep has run with that name on the line before.
    kept.name_text = name_text.id;
  }
  return kept;
}

void BattleEngine::_post_hit_rules(BattleSide& side, BattleUnit* attacker, BattleUnit& target, const HitOptions& opts,
                                   std::string_view key) {
  // Here `side` is the one that dealt the hit, and victim is the one whose hero took it. The
  // victim's answers come first; a lethal hit gets none.
  if (target.is_hero && target.alive && !opts.lethal) {
    BattleSide& victim = sides[static_cast<std::size_t>(target.side)];
    if (_answers_hero_hits(victim)) {
      _hero_post_hit(victim, attacker, target, opts);
    } else if (opts.is_auto) {
      // _hero_post_hit counts automatic hits itself. A side that skips it is counted here, so
      // hero_hits means the same for both.
      ++victim.hero_hits;
    }
  }

  if (opts.is_auto && attacker != nullptr && attacker->is_hero) {
    if (opts.was_crit) _proc(side, RecipeCode::crimson);
    if (side.flags.flash_until && *side.flags.flash_until >= elapsed) {
      // The mark is cleared before the proc is tried, so one swing uses it up even when the recipe
      // is resting or belongs to another side.
      side.flags.flash_until.reset();
      _proc(side, RecipeCode::flash, &target);
    }
  } else if (opts.is_auto && opts.poisoned) {
    // Reached by automatic hits that are not a hero's, such as a summon's swing at a poisoned
    // target.
    _proc(side, RecipeCode::garden, &target);
  }
  // Ticks of damage over time stop here, so a burn or poison tick cannot set off the three recipes
  // below.
  if (opts.is_dot) return;

  // Only that recipe reads the source's school: the lookup waits for it.
  const RecipeCode recipe = _recipe_code(side);
  // Needs a burning target and a lightning source other than the basic attack. The cheap tests
  // stand before the school lookup.
  if (opts.burning && recipe == RecipeCode::stormfire && key != "_basic"sv &&
      _source_school(side, key) == "lightning"sv) {
    _proc(side, RecipeCode::stormfire, &target);
  }
  // Only these two recipes read it: the catalog lookup waits for them.
  const bool card_recipe = recipe == RecipeCode::violet || recipe == RecipeCode::echo;
  // Counts only hits by active cards that cost health. A side has one recipe, and _proc turns away
  // a recipe the side does not have.
  if (card_recipe && opts.hp_loss > 0.0 && !opts.is_auto && GameDatabase::skill(key).type == "active"sv) {
    if (opts.poisoned) _proc(side, RecipeCode::violet, &target);
    if (opts.slowed) _proc(side, RecipeCode::echo, &target);
  }
}

// Tells whether _hero_post_hit has anything to do for this side. hero_hit_rules is -1 or lower
// while unasked, then 0 or 1, and is stored through a const side. Every relic, recipe or hero with
// a rule in _hero_post_hit must be listed here too, or its rule will not run.
bool BattleEngine::_answers_hero_hits(const BattleSide& victim) {
  if (victim.hero_hit_rules < 0) {
    // Every fact read here is settled when the side is set up.
    const RecipeCode recipe = _recipe_code(victim);
    const RelicId tactical = victim.tactical_code;
    const bool answers = victim.has_relic(RelicId::moon_mantle) || victim.has_relic(RelicId::time_pulse) ||
                         recipe == RecipeCode::dawn || recipe == RecipeCode::winter || victim.hero_id == "orin"sv ||
                         tactical == RelicId::phoenix_heart || tactical == RelicId::mana_prism ||
                         tactical == RelicId::thorn_crown;
    victim.hero_hit_rules = answers ? 1 : 0;
  }
  return victim.hero_hit_rules != 0;
}

void BattleEngine::_hero_post_hit(BattleSide& victim, BattleUnit* attacker, BattleUnit& target,
                                  const HitOptions& opts) {
  // A broken shield is answered before the health thresholds, so orin's heal below can lift the
  // hero back over one of them.
  if (opts.shield_break) {
    if (_event_relic(victim, RelicId::moon_mantle)) {
      _add_buff(&target, "dodge", 0.3, 4.0, GameDatabase::relic("moon_mantle").name);
    }
    _proc(victim, RecipeCode::dawn);
    if (victim.hero_id == "orin"sv && !victim.flags.wave) {
      // Set before the buff and the heal, so later shield breaks pass this block by. The heal from
      // level 3 is 5% of maximum health, 50 of 1000.
      victim.flags.wave = true;
      _add_buff(&target, "armor", 12.0, 4.0, "Отлив", true);
      if (victim.level >= 3) {
        _heal_unit(&target, 0.05 * target.max_hp, victim, "_hero_passive", "Отлив", target.color);
      }
    }
  }
  // Measured once, after the hit and any heal above, and used for all three thresholds. At 340 of
  // 1000 it is 0.34, below both 0.5 and 0.35.
  const double share = target.hp / target.max_hp;
  if (share < 0.5 && victim.has_relic(RelicId::time_pulse) && _event_relic(victim, RelicId::time_pulse)) {
    _gain_mana(&target, 35.0, victim);
    // All the side's actives are passed as the count, where the prism recipe passes 2.
    _rewind(victim, static_cast<int>(victim.actives.size()));
  }
  // Only the side's tactical relic can be activated.
  const RelicId tactical = victim.tactical_code;
  if (share < 0.35 && tactical == RelicId::phoenix_heart && _activate(victim, RelicId::phoenix_heart)) {
    _relic_shield(victim, 0.3 * target.max_hp, 4.0);
  }
  if (share < 0.5 && tactical == RelicId::mana_prism && _activate(victim, RelicId::mana_prism)) {
    _gain_mana(&target, 50.0, victim);
    _relic_shield(victim, 60.0, 2.0);
  }
  if (opts.is_auto) {
    ++victim.hero_hits;
    // Only the second automatic hit asks for the crown. If _activate refuses then, the count moves
    // on and it is not asked again here.
    if (victim.hero_hits == 2 && _activate(victim, RelicId::thorn_crown)) {
      _add_buff(&target, "armor", 25.0, 5.0, "Терновый венец", true);
      _add_buff(&target, "thorns", 0.45, 5.0, "Терновый венец");
    }
    // winter strikes back at the attacker, so it needs one.
    if (opts.attacker_slow && attacker != nullptr) _proc(victim, RecipeCode::winter, attacker);
  }
}

// ---- Recipe and formation procs -------------------------------------------------

std::string_view BattleEngine::formation_suffix(std::string_view id) {
  // The texts begin with their own separator, so _proc can append them directly. Any other
  // formation gets an empty view and keeps its plain name.
  if (id == "balance"sv) return " · щит на 4 с";
  if (id == "prism"sv) return " · мана и перезарядка";
  if (id == "mastery"sv) return " · скорость атак +10%";
  return {};
}

bool BattleEngine::_proc(BattleSide& side, std::string_view id, BattleUnit* target) {
  // Returns true only if the recipe went off. All refusals come before the first change of state,
  // so callers may ask after any event without knowing the side's recipe.
  if (finished || side.recipe != id) return false;
  // The small allowance accepts a time that rounding left just short of recipe_ready.
  if (elapsed + NEAR_EPSILON < side.recipe_ready) return false;
  BattleUnit* hero = side.hero_unit;
  if (hero == nullptr || !hero->alive || hero->hp <= 0.0) return false;
  const bool needs_target = id == "stormfire"sv || id == "flash"sv || id == "garden"sv || id == "winter"sv;
  // These four strike a unit, and `strike` uses the target without asking again.
  if (needs_target && (target == nullptr || !target->alive)) return false;
  const CombinationRecord& info = GameDatabase::recipe_info(id);
  if (info.empty()) return false;

  const bool formation = GameDatabase::has_formation(id);
  std::string_view suffix;
  if (formation) {
    // A formation goes off once, whatever its cooldown; other recipes may repeat. balance also
    // waits until the hero is at half health or less, prism for 4 s and mastery for 3 s.
    if (side.recipe_triggers > 0) return false;
    if (id == "balance"sv && hero->hp > 0.5 * hero->max_hp) return false;
    if (id == "prism"sv && elapsed < 4.0) return false;
    if (id == "mastery"sv && elapsed < 3.0) return false;
    suffix = formation_suffix(id);
  }
  std::string& label = _label_scratch;
  label = info.name;
  label += suffix;

  // Cooldown and count are set before any effect, so an event caused by this proc finds the recipe
  // already resting. With a cooldown of 5 at 10 s it is ready again at 15 s.
  side.recipe_ready = elapsed + info.cooldown;
  ++side.recipe_triggers;
  _effect(side, EventType::recipe, id, label);
  // The seal's mana and shield come before the recipe's own effect and are granted for every proc
  // it answers.
  if (_event_relic(side, RelicId::seal_pair, false)) {
    _gain_mana(hero, 20.0, side);
    _event_shield(side, RelicId::seal_pair, 0.09, 4.0);
  }

  // Kept: the strikes below may change what `id` views.
  TextTable& texts = _journal.texts();
  const std::string_view color = texts.keep(formation ? std::string_view(GameDatabase::formation(id).color)
                                                      : GameDatabase::school_color(GameDatabase::recipe(id).schools[0]));
  const std::string_view key = texts.keep(id);
  const auto strike = [&](double amount) {
    // Recipe strikes have no attacker and switch off lifesteal and reactions, so they do not start
    // a further round of answers.
    HitOptions opts;
    opts.magic = true;
    opts.recipe = true;
    opts.no_lifesteal = true;
    opts.no_reactions = true;
    _deal_damage(nullptr, target, amount, side.index, key, info.name, color, opts);
  };
  // Shares are taken from maximum health: balance shields a hero with 1000 for 140. An id without
  // a branch here would still spend its cooldown and return true.
  if (id == "balance"sv) {
    _grant_shield(hero, 0.14 * hero->max_hp, side, key, info.name, color, 4.0, true);
  } else if (id == "prism"sv) {
    _gain_mana(hero, 20.0, side);
    _rewind(side, 2);
  } else if (id == "mastery"sv) {
    _add_buff(hero, "attack_speed", 0.1, 4.0, info.name);
  } else if (id == "stormfire"sv) {
    strike(45.0);
  } else if (id == "flash"sv) {
    strike(50.0);
  } else if (id == "garden"sv || id == "winter"sv) {
    strike(36.0);
  } else if (id == "crimson"sv) {
    _heal_unit(hero, 0.04 * hero->max_hp, side, key, info.name, color);
  } else if (id == "second_life"sv) {
    _heal_unit(hero, 0.05 * hero->max_hp, side, key, info.name, color);
  } else if (id == "violet"sv) {
    _gain_mana(hero, 12.0, side);
  } else if (id == "echo"sv) {
    _grant_shield(hero, 0.04 * hero->max_hp, side, key, info.name, color, 3.0, true);
  } else if (id == "sun"sv) {
    _grant_shield(hero, 0.05 * hero->max_hp, side, key, info.name, color, 3.0, true);
  } else if (id == "dawn"sv) {
    _add_buff(hero, "armor", 16.0, 3.0, info.name, true);
  }
  return true;
}

// ---- The tactical storm seed -------------------------------------------------------

void BattleEngine::_try_storm(BattleSide& side) {
  if (side.tactical_code != RelicId::storm_seed || side.relic_triggered) return;
  const int enemy = _enemy_of(side.index);
  // _activate is asked last, so a side facing fewer than three survivors does not reach it and can
  // try again later.
  if (_survivor_count(enemy) < 3 || !_activate(side, RelicId::storm_seed)) return;
  HitOptions opts;
  opts.magic = true;
  _damage_all_enemies(side, 70.0, "_relic_storm", "Семя бури", GameDatabase::school_color("lightning"), opts);
}

// ---- Delayed heal pulses -------------------------------------------------------------

void BattleEngine::_apply_source_pulses(BattleSide& side) {
  // The loop stops at the first pulse that is not due, which relies on the list being in order of
  // due time. Several pulses due in the same tick are all paid in it.
  while (!side.source_pulses.empty() && side.source_pulses.front().due <= elapsed + TIME_EPSILON) {
    // The pulse is copied and taken off the list before the heal, since erasing ends the life of
    // the front element and the heal may touch the list.
    const HealPulse pulse = side.source_pulses.front();
    side.source_pulses.erase(side.source_pulses.begin());
    _heal_unit(side.hero_unit, pulse.amount, side, pulse.key, pulse.label, pulse.color);
    side.source_flash = elapsed;
  }
}

}  // namespace velkor
