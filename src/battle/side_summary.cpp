/*
 * Turns one side's summary into a dictionary value and back, and resets a summary for reuse.
 * `to_value` writes a fixed run of keys, then a nested dictionary for each relic result that is
 * present. `from_value` reads the same keys into a local summary through a `FieldReader`, whose
 * failure stops the later stages, and hands the summary over only when everything fitted. The two
 * functions list the keys separately, so a field added to one must be added to the other.
 */
#include "battle/side_summary.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/field_reader.h"
#include "core/value_sizing.h"

namespace velkor {

namespace {

// A dictionary of list items by their keys in the list's order, a repeated key
// taking the later value in the earlier place, as `record[key] = value` item
// by item would, without that search's copy of every key.
template <typename Item, typename KeyOf, typename ValueOf>
Value keyed_dict(const std::vector<Item>& items, KeyOf key_of, ValueOf value_of) {
  // Keys a, b, a with values 1, 2, 3 give a: 3, b: 2. Each item searches the entries made so far,
  // so the cost grows with the square of the list's length.
  Value record = make_dict(items.size());
  auto& entries = record.get_ref<Value::object_t&>();
  for (const Item& item : items) {
    const std::string& key = key_of(item);
    const auto earlier =
        std::find_if(entries.begin(), entries.end(), [&key](const auto& entry) { return entry.first == key; });
    if (earlier != entries.end()) {
      earlier->second = value_of(item);
    } else {
      entries.emplace_back(key, value_of(item));
    }
  }
  return record;
}

Value counts_value(const SchoolCounts& counts) {
  using Entry = std::pair<std::string, int>;
  // The written return type keeps the key a reference; a deduced one would copy the text for each
  // entry.
  return keyed_dict(counts.entries, [](const Entry& entry) -> const std::string& { return entry.first; },
                    [](const Entry& entry) { return Value(entry.second); });
}

bool read_counts(const Value& value, SchoolCounts& out) {
  if (!value.is_object()) return false;
  // Filled apart from `out`, so a bad count late in the dictionary leaves `out` as it was. An
  // empty dictionary passes and gives no counts.
  SchoolCounts counts;
  for (const auto& [school, count] : value.items()) {
    const auto number = to_int(count);
    // The range is tested before the narrowing cast to int. A count of 1000 passes; -1, 1001 or a
    // value `to_int` cannot read refuses the whole dictionary.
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
    // A failure here leaves the earlier tallies in `side`; the caller drops that half-filled
    // record.
    if (SourceTally::from_value(item, tally) != Error::ok) return false;
    side.sources.push_back(std::move(tally));
  }
  for (const auto& [id, item] : record["card_uses"].items()) {
    CardUse use;
    // `to_value` files each use under its id, so the id is taken back from the key.
    use.id = id;
    if (CardUse::from_value(item, use) != Error::ok) return false;
    side.card_uses.push_back(std::move(use));
  }
  return true;
}

// A relic result, present only when its relic acted: read by `fill`.
template <typename Result, typename Fill>
void read_result(FieldReader& reader, const char* key, std::optional<Result>& out, Fill fill) {
  // An absent key is no failure: `out` stays empty. Once the reader has failed, the results that
  // follow are skipped.
  if (!reader.ok() || !reader.has(key)) return;
  // The nested record gets a reader of its own, and its failure is passed on under the outer key,
  // as in "hunter_result out of shape". `out` is set only from a result read whole.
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
  // The reader here is that of the grimoire result, so this failure surfaces as "grimoire_result
  // out of shape". A missing list fails; an empty one passes.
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
    // The spells are read only after the two plain fields fitted. A failure in them marks `in`,
    // which makes `read_result` discard the result with the spells already added.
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

void SideSummary::clear_keeping_room() {
  static const SideSummary blank;
  // Assigning the blank record would destroy the items of both lists, and with them the room of
  // their texts, so the lists step aside first. They come back with their old contents: a side
  // with three tallies still has three after the call.
  std::vector<SourceTally> kept_sources = std::move(sources);
  std::vector<CardUse> kept_uses = std::move(card_uses);
  *this = blank;  // assigned texts and lists keep their room
  sources = std::move(kept_sources);
  card_uses = std::move(kept_uses);
}

Value SideSummary::to_value() const {
  // The 46 keys added outside the `if` blocks are written for every side, default values included,
  // since `from_value` refuses a record that lacks one.
  DictBuilder record(56);
  record.add("participant_id", participant_id).add("name", name).add("nick_tag", nick_tag);
  record.add("hero_name", hero_name).add("ult_casts", ult_casts).add("first_ult", first_ult);
  record.add("ult_name", ult_name).add("awakening", awakening).add("hero_mana", hero_mana);
  record.add("ult_delay", ult_delay).add("poison_damage", poison_damage).add("hero_id", hero_id);
  record.add("level", level).add("school", school).add("damage", damage).add("healing", healing);
  record.add("damage_taken", damage_taken).add("hp_loss", hp_loss).add("hero_hp_loss", hero_hp_loss);
  record.add("shield_absorbed", shield_absorbed).add("overkill", overkill).add("overheal", overheal);
  record.add("shield_granted", shield_granted).add("hero_healing", hero_healing);
  record.add("control_seconds", control_seconds).add("recipe", recipe).add("recipe_triggers", recipe_triggers);
  record.add("tactical_relic", tactical_relic).add("first_move", first_move).add("first_swap", first_swap);
  record.add("first_ritual", first_ritual).add("seal", seal).add("seal_value", seal_value);
  record.add("seal_triggered", seal_triggered).add("relic_triggered", relic_triggered).add("dps", dps);
  record.add("hps", hps);
  Value tallies = make_array(sources.size());
  for (const auto& source : sources) tallies.push_back(source.to_value());
  record.add("sources", std::move(tallies));
  // Uses are keyed by id, so a list holding the same id twice is written with the later use alone.
  record.add("card_uses", keyed_dict(card_uses, [](const CardUse& use) -> const std::string& { return use.id; },
                                     [](const CardUse& use) { return use.to_value(); }));
  record.add("hero_hp", hero_hp).add("hero_max_hp", hero_max_hp).add("hero_shield", hero_shield);
  record.add("alive", alive).add("spell_charge", spell_charge).add("has_rituals", has_rituals);
  record.add("synergy_tiers", counts_value(synergy_tiers));
  // An empty optional writes no key, which `read_result` reads back as empty. A result of all
  // zeros is still written, and so stays distinct from none.
  if (sunset_result) {
    DictBuilder result(3);
    result.add("hits", sunset_result->hits).add("pending", sunset_result->pending).add("bonus", sunset_result->bonus);
    record.add("sunset_result", result.take());
  }
  if (grimoire_result) {
    // The spells go out as a list, not a dictionary by id, so their order and repeated ids
    // survive.
    Value spells = make_array(grimoire_result->spells.size());
    for (const auto& spell : grimoire_result->spells) {
      DictBuilder entry(2);
      entry.add("id", spell.id).add("again", spell.again);
      spells.push_back(entry.take());
    }
    DictBuilder result(3);
    result.add("pairs", grimoire_result->pairs).add("spells", std::move(spells)).add("saved", grimoire_result->saved);
    record.add("grimoire_result", result.take());
  }
  if (hunter_result) {
    DictBuilder result(2);
    result.add("hits", hunter_result->hits).add("healed", hunter_result->healed);
    record.add("hunter_result", result.take());
  }
  if (clover_result) {
    DictBuilder result(3);
    result.add("schools", clover_result->schools).add("pulses", clover_result->pulses);
    result.add("healed", clover_result->healed);
    record.add("clover_result", result.take());
  }
  if (tuning_result) {
    DictBuilder result(2);
    result.add("count", tuning_result->count).add("absorbed", tuning_result->absorbed);
    record.add("tuning_result", result.take());
  }
  return record.take();
}

Error SideSummary::from_value(const Value& value, SideSummary& out, std::string* why) {
  SideSummary side;
  FieldReader reader(value, "side");
  // The reads are chained without a check after each; `ok` is asked before the stages that look
  // into `value` directly.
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
  // The key is looked up only when `contains` finds it, and the negated pair makes a missing key
  // and a bad count fail alike.
  if (reader.ok() && !(value.contains("synergy_tiers") && read_counts(value["synergy_tiers"], side.synergy_tiers))) {
    reader.fail("synergy_tiers out of shape");
  }
  if (reader.ok()) read_results(reader, side);
  if (!reader.ok()) return reader.result(why);
  out = std::move(side);
  return Error::ok;
}

}  // namespace velkor
