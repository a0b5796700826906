// Turning a seat into a side and its hero.
#include <algorithm>

#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

constexpr std::string_view FALLBACK_HERO = "ignis";
constexpr std::string_view DEFAULT_SCHOOL = "velkor";
constexpr std::string_view NAMELESS = "Странник";

}  // namespace

void BattleEngine::_add_participant(const Participant& participant, std::span<const std::string> /*schools*/,
                                    int lane) {
  const int index = lane >= 0 ? lane : static_cast<int>(sides.size());
  sides.push_back(_build_side(participant, index));
}

BattleSide BattleEngine::_build_side(const Participant& participant, int index) {
  BattleSide side;
  side.index = index;
  side.participant_id = participant.id >= 0 ? participant.id : index;
  side.name = participant.name;
  side.nick_tag = participant.nick_tag.value_or("");
  side.display_name = _display_name(side.name, side.nick_tag);

  // Hero, level and ultimate evolution.
  side.hero_id = GameDatabase::has_hero(participant.hero_id) ? participant.hero_id : std::string(FALLBACK_HERO);
  side.hero = GameDatabase::hero(side.hero_id);
  side.level = static_cast<int>(std::clamp<int64_t>(participant.level, 1, GameDatabase::MAX_LEVEL));
  const bool may_awaken = side.level >= 5 && (participant.awakening == 1 || participant.awakening == 2);
  side.awakening = may_awaken ? static_cast<int>(participant.awakening) : 0;

  side.mods = _empty_mods();
  side.build = participant.build;
  side.counts = GameDatabase::school_counts(side.build);
  _add_cards(side);

  const bool valid_path = participant.path >= 0 && participant.path <= 2;
  side.path = side.level >= 3 && valid_path ? static_cast<int>(participant.path) : 0;
  _add_path_stats(side);

  side.relics = participant.relics;
  const std::string tactical = participant.tactical_relic.value_or("");
  side.tactical_relic = GameDatabase::is_tactical_relic(tactical) && side.has_relic(tactical) ? tactical : "";
  side.seal = is_seal(participant.seal) ? participant.seal : "";
  side.recipe = GameDatabase::active_recipe(side.build, participant.recipe.value_or(""));
  side.first_move = participant.first_move;
  side.ult_name = side.hero.ult.name;

  _apply_relic_mods(side);
  _apply_synergies_to_side(side);
  _start_card_timers(side, participant);

  BattleCard& ult = side.ult_entry;
  ult.id = "_ult";
  ult.source_key = "_ult";
  ult.awakening = side.awakening;
  ult.name = side.hero.ult.name.empty() ? "Ультимейт" : side.hero.ult.name;
  ult.source_name = ult.name;
  ult.school = side.hero.school.empty() ? std::string(DEFAULT_SCHOOL) : side.hero.school;
  ult.visual = side.hero.ult.visual.empty() ? std::string(DEFAULT_SCHOOL) : side.hero.ult.visual;
  ult.actions = side.hero.ult.actions;
  ult.star = 1;
  ult.star_mult = 1.0;
  ult.color = GameDatabase::school_color(ult.school);
  ult.cooldown = 0.0;
  ult.rarity = 4;
  return side;
}

// The cards, talents and hero passive of the side, path stats, the relic and
// school-tier modifiers and the card timers are the side's content; the
// engine so far fields heroes with their own numbers only, so these leave the
// side as it is.
void BattleEngine::_add_cards(BattleSide& /*side*/) {}
void BattleEngine::_add_path_stats(BattleSide& /*side*/) {}
void BattleEngine::_apply_relic_mods(BattleSide& /*side*/) {}
void BattleEngine::_apply_synergies_to_side(BattleSide& /*side*/) {}
void BattleEngine::_start_card_timers(BattleSide& /*side*/, const Participant& /*participant*/) {}

int BattleEngine::team_health_bonus(int total_stars) {
  return std::clamp((total_stars - TEAM_STAR_THRESHOLD) * TEAM_HP_PER_STAR, 0, TEAM_HP_CAP);
}

BattleUnit& BattleEngine::_create_hero_unit(BattleSide& side) {
  const HeroRecord& hero = side.hero;
  const StatMods& mods = side.mods;
  const double max_hp = hero.hp * (1.0 + mods.get(StatKey::hp_pct)) + mods.get(StatKey::hp_flat) +
                        GameDatabase::level_health_bonus(side.level) + side.team_health_bonus.value_or(0);
  const double attack = hero.attack * (1.0 + mods.get(StatKey::attack_pct));
  const double interval = hero.interval / (1.0 + mods.get(StatKey::attack_speed));
  const std::string_view school = hero.school.empty() ? DEFAULT_SCHOOL : std::string_view(hero.school);
  BattleUnit& unit =
      _new_unit(side.index, hero.name, true, 0, max_hp, attack, interval, hero.armor + mods.get(StatKey::armor),
                hero.crit + mods.get(StatKey::crit), hero.dodge + mods.get(StatKey::dodge),
                mods.get(StatKey::lifesteal), mods.get(StatKey::thorns), mods.get(StatKey::damage_reduction),
                GameDatabase::school_color(hero.school));
  unit.hero_id = side.hero_id;
  unit.talent_count = 0;
  unit.school = school;
  unit.mana = std::min(100.0, mods.get(StatKey::start_mana));
  unit.attack_timer = rng.randf_range(0.3, 1.1);  // replaces the draw of _new_unit
  side.hero_unit = &unit;
  _add_unit(unit);
  return unit;
}

BattleUnit& BattleEngine::_new_unit(int side_index, std::string_view unit_name, bool is_hero, int slot,
                                    double max_hp, double attack, double interval, double armor, double crit,
                                    double dodge, double lifesteal, double thorns, double damage_reduction,
                                    std::string_view color) {
  BattleUnit& unit = _unit_store.emplace_back();
  unit.uid = ++_uid_counter;
  unit.side = side_index;
  unit.name = unit_name;
  unit.is_hero = is_hero;
  unit.slot = slot;
  unit.alive = true;
  unit.max_hp = std::max(1.0, max_hp);
  unit.hp = unit.max_hp;
  unit.base_attack = std::max(1.0, attack);
  unit.base_interval = std::max(0.25, interval);
  unit.attack_timer = rng.randf_range(0.3, 1.3);
  unit.base_armor = std::max(0.0, armor);
  unit.base_crit = std::clamp(crit, 0.0, 0.9);
  unit.base_dodge = std::clamp(dodge, 0.0, 0.65);
  unit.base_lifesteal = std::max(0.0, lifesteal);
  unit.base_thorns = std::max(0.0, thorns);
  unit.base_damage_reduction = std::clamp(damage_reduction, 0.0, 0.75);
  unit.source_color = color;
  unit.color = color;
  return unit;
}

void BattleEngine::_add_unit(BattleUnit& unit) { units.push_back(&unit); }

std::string BattleEngine::_display_name(std::string_view name, std::string_view nick_tag) {
  const auto is_space = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!name.empty() && is_space(name.front())) name.remove_prefix(1);
  while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
  std::string shown(name.empty() ? NAMELESS : name);
  if (!nick_tag.empty()) {
    shown += " #";
    shown += nick_tag;
  }
  return shown;
}

}  // namespace velkor
