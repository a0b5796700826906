#include "battle/side_summary.h"

namespace velkor {

namespace {

Value counts_value(const SchoolCounts& counts) {
  Value record = make_dict();
  for (const auto& [school, count] : counts.entries) record[school] = count;
  return record;
}

}  // namespace

Value SideSummary::to_value() const {
  Value record = make_dict();
  record["participant_id"] = participant_id;
  record["name"] = name;
  record["nick_tag"] = nick_tag;
  record["hero_name"] = hero_name;
  record["ult_casts"] = ult_casts;
  record["first_ult"] = first_ult;
  record["ult_name"] = ult_name;
  record["awakening"] = awakening;
  record["hero_mana"] = hero_mana;
  record["ult_delay"] = ult_delay;
  record["poison_damage"] = poison_damage;
  record["hero_id"] = hero_id;
  record["level"] = level;
  record["school"] = school;
  record["damage"] = damage;
  record["healing"] = healing;
  record["damage_taken"] = damage_taken;
  record["hp_loss"] = hp_loss;
  record["hero_hp_loss"] = hero_hp_loss;
  record["shield_absorbed"] = shield_absorbed;
  record["overkill"] = overkill;
  record["overheal"] = overheal;
  record["shield_granted"] = shield_granted;
  record["hero_healing"] = hero_healing;
  record["control_seconds"] = control_seconds;
  record["recipe"] = recipe;
  record["recipe_triggers"] = recipe_triggers;
  record["tactical_relic"] = tactical_relic;
  record["first_move"] = first_move;
  record["first_swap"] = first_swap;
  record["first_ritual"] = first_ritual;
  record["seal"] = seal;
  record["seal_value"] = seal_value;
  record["seal_triggered"] = seal_triggered;
  record["relic_triggered"] = relic_triggered;
  record["dps"] = dps;
  record["hps"] = hps;
  Value tallies = make_array();
  for (const auto& source : sources) tallies.push_back(source.to_value());
  record["sources"] = std::move(tallies);
  Value uses = make_dict();
  for (const auto& use : card_uses) uses[use.id] = use.to_value();
  record["card_uses"] = std::move(uses);
  record["hero_hp"] = hero_hp;
  record["hero_max_hp"] = hero_max_hp;
  record["hero_shield"] = hero_shield;
  record["alive"] = alive;
  record["spell_charge"] = spell_charge;
  record["has_rituals"] = has_rituals;
  record["synergy_tiers"] = counts_value(synergy_tiers);
  if (sunset_result) {
    record["sunset_result"] = {{"hits", sunset_result->hits},
                               {"pending", sunset_result->pending},
                               {"bonus", sunset_result->bonus}};
  }
  if (grimoire_result) {
    Value spells = make_array();
    for (const auto& spell : grimoire_result->spells) spells.push_back({{"id", spell.id}, {"again", spell.again}});
    record["grimoire_result"] = {
        {"pairs", grimoire_result->pairs}, {"spells", std::move(spells)}, {"saved", grimoire_result->saved}};
  }
  if (hunter_result) {
    record["hunter_result"] = {{"hits", hunter_result->hits}, {"healed", hunter_result->healed}};
  }
  if (clover_result) {
    record["clover_result"] = {
        {"schools", clover_result->schools}, {"pulses", clover_result->pulses}, {"healed", clover_result->healed}};
  }
  if (tuning_result) {
    record["tuning_result"] = {{"count", tuning_result->count}, {"absorbed", tuning_result->absorbed}};
  }
  return record;
}

}  // namespace velkor
