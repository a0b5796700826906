#include "battle/side_summary.h"

#include "battle/field_reader.h"
#include "core/value_sizing.h"

namespace velkor {

namespace {

Value counts_value(const SchoolCounts& counts) {
  Value record = make_dict();
  for (const auto& [school, count] : counts.entries) record[school] = count;
  return record;
}

bool read_counts(const Value& value, SchoolCounts& out) {
  if (!value.is_object()) return false;
  SchoolCounts counts;
  for (const auto& [school, count] : value.items()) {
    const auto number = to_int(count);
    if (!number || *number < 0 || *number > 1000) return false;
    counts.set(school, static_cast<int>(*number));
  }
  out = std::move(counts);
  return true;
}

// The tallies and card uses; false when one is out of shape.
bool read_sources(const Value& record, SideSummary& side) {
  if (!record.contains("sources") || !record["sources"].is_array()) return false;
  if (!record.contains("card_uses") || !record["card_uses"].is_object()) return false;
  for (const Value& item : record["sources"]) {
    SourceTally tally;
    if (SourceTally::from_value(item, tally) != Error::ok) return false;
    side.sources.push_back(std::move(tally));
  }
  for (const auto& [id, item] : record["card_uses"].items()) {
    CardUse use;
    use.id = id;
    if (CardUse::from_value(item, use) != Error::ok) return false;
    side.card_uses.push_back(std::move(use));
  }
  return true;
}

// A relic result, present only when its relic acted: read by `fill`.
template <typename Result, typename Fill>
void read_result(FieldReader& reader, const char* key, std::optional<Result>& out, Fill fill) {
  if (!reader.ok() || !reader.has(key)) return;
  FieldReader inner(reader.record()[key], key);
  Result result;
  fill(inner, result);
  if (!inner.ok()) {
    reader.fail(std::string(key) + " out of shape");
    return;
  }
  out = std::move(result);
}

void read_spells(FieldReader& reader, std::vector<GrimoireSpell>& out) {
  const Value* spells = reader.has("spells") ? &reader.record()["spells"] : nullptr;
  if (spells == nullptr || !spells->is_array()) return reader.fail("spells");
  for (const Value& item : *spells) {
    FieldReader spell_reader(item, "spell");
    GrimoireSpell spell;
    spell_reader.read("id", spell.id).read("again", spell.again);
    if (!spell_reader.ok()) return reader.fail("spell");
    out.push_back(std::move(spell));
  }
}

void read_results(FieldReader& reader, SideSummary& side) {
  read_result(reader, "sunset_result", side.sunset_result, [](FieldReader& in, SideSummary::SunsetResult& r) {
    in.read("hits", r.hits).read("pending", r.pending).read("bonus", r.bonus);
  });
  read_result(reader, "grimoire_result", side.grimoire_result, [](FieldReader& in, SideSummary::GrimoireResult& r) {
    in.read("pairs", r.pairs).read("saved", r.saved);
    if (in.ok()) read_spells(in, r.spells);
  });
  read_result(reader, "hunter_result", side.hunter_result, [](FieldReader& in, SideSummary::HunterResult& r) {
    in.read("hits", r.hits).read("healed", r.healed);
  });
  read_result(reader, "clover_result", side.clover_result, [](FieldReader& in, SideSummary::CloverResult& r) {
    in.read("schools", r.schools).read("pulses", r.pulses).read("healed", r.healed);
  });
  read_result(reader, "tuning_result", side.tuning_result, [](FieldReader& in, SideSummary::TuningResult& r) {
    in.read("count", r.count).read("absorbed", r.absorbed);
  });
}

}  // namespace

Value SideSummary::to_value() const {
  Value record = make_dict(56);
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

Error SideSummary::from_value(const Value& value, SideSummary& out, std::string* why) {
  SideSummary side;
  FieldReader reader(value, "side");
  reader.read("participant_id", side.participant_id).read("name", side.name).read("nick_tag", side.nick_tag);
  reader.read("hero_name", side.hero_name).read("ult_casts", side.ult_casts).read("first_ult", side.first_ult);
  reader.read("ult_name", side.ult_name).read("awakening", side.awakening).read("hero_mana", side.hero_mana);
  reader.read("ult_delay", side.ult_delay).read("poison_damage", side.poison_damage).read("hero_id", side.hero_id);
  reader.read("level", side.level).read("school", side.school).read("damage", side.damage);
  reader.read("healing", side.healing).read("damage_taken", side.damage_taken).read("hp_loss", side.hp_loss);
  reader.read("hero_hp_loss", side.hero_hp_loss).read("shield_absorbed", side.shield_absorbed);
  reader.read("overkill", side.overkill).read("overheal", side.overheal).read("shield_granted", side.shield_granted);
  reader.read("hero_healing", side.hero_healing).read("control_seconds", side.control_seconds);
  reader.read("recipe", side.recipe).read("recipe_triggers", side.recipe_triggers);
  reader.read("tactical_relic", side.tactical_relic).read("first_move", side.first_move);
  reader.read("first_swap", side.first_swap).read("first_ritual", side.first_ritual).read("seal", side.seal);
  reader.read("seal_value", side.seal_value).read("seal_triggered", side.seal_triggered);
  reader.read("relic_triggered", side.relic_triggered).read("dps", side.dps).read("hps", side.hps);
  reader.read("hero_hp", side.hero_hp).read("hero_max_hp", side.hero_max_hp).read("hero_shield", side.hero_shield);
  reader.read("alive", side.alive).read("spell_charge", side.spell_charge).read("has_rituals", side.has_rituals);
  if (reader.ok() && !read_sources(value, side)) reader.fail("sources or card_uses out of shape");
  if (reader.ok() && !(value.contains("synergy_tiers") && read_counts(value["synergy_tiers"], side.synergy_tiers))) {
    reader.fail("synergy_tiers out of shape");
  }
  if (reader.ok()) read_results(reader, side);
  if (!reader.ok()) return reader.result(why);
  out = std::move(side);
  return Error::ok;
}

}  // namespace velkor
