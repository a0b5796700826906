// What a duel leaves behind: its moments, its highlights and its summary.
#include <algorithm>
#include <cmath>

#include "battle/battle_engine.h"
#include "battle/kept_text.h"
#include "battle/key_catalog_facts.h"
#include "battle/summary_room.h"
#include "catalog/game_database.h"

namespace velkor {

namespace {

double round_to_thousandth(double value) { return std::round(value * 1000.0) / 1000.0; }

// Copies journal records into a packed list, each text once: a journal
// names its texts by id, and the list's copy of one is remembered by that id
// (a cache by id, so a text whose slot was taken is merely copied again).
class JournalPacker {
 public:
  JournalPacker(const MomentJournal& journal, MomentList& list) : _journal(journal), _list(list) {
    // Only the ids the journal has handed out can be asked for: the rest of
    // the caches is never read, so it is left as it is.
    const std::size_t texts = journal.text_count();
    std::fill_n(_first.begin(), std::min(texts, FIRST_TEXTS), BareSpan{});
    if (texts > FIRST_TEXTS) _kept.fill(Kept{MomentJournal::NO_TEXT, {}});
  }

  void add(std::size_t index) {
    const MomentJournal::Entry& entry = _journal.entry(index);
    MomentList::Packed& packed = _list.add();
    packed.time = entry.time;
    packed.amount = entry.amount;
    packed.display_hp = entry.display_hp;
    packed.type = entry.type;
    packed.side = entry.side;
    packed.source = _span(entry.source);
    packed.source_key = _span(entry.source_key);
    packed.school = _span(entry.school);
    packed.subject = _span(entry.subject);
    packed.detail = _span(entry.detail);
    packed.suffix = _span(entry.suffix);
  }

 private:
  MomentList::Span _span(MomentJournal::TextId id) {
    if (id == MomentJournal::NO_TEXT) return MomentList::Span{};
    // A duel's first texts by id (a kept text is never empty), later ones in
    // a small cache.
    if (id < FIRST_TEXTS) {
      BareSpan& first = _first[id];
      if (first.size == 0) first = _bare(_list.keep(_journal.text(id)));
      return _full(first);
    }
    Kept& kept = _kept[id % SLOTS];
    if (kept.id != id) kept = Kept{id, _bare(_list.keep(_journal.text(id)))};
    return _full(kept.span);
  }

  // A span without member initializers, so that the caches can be left
  // uncleared beyond the journal's ids.
  struct BareSpan {
    uint32_t at;
    uint32_t size;
  };
  struct Kept {
    MomentJournal::TextId id;
    BareSpan span;
  };
  static BareSpan _bare(MomentList::Span span) { return BareSpan{span.at, span.size}; }
  static MomentList::Span _full(BareSpan span) { return MomentList::Span{span.at, span.size}; }

  static constexpr std::size_t FIRST_TEXTS = 512;
  static constexpr std::size_t SLOTS = 64;

  const MomentJournal& _journal;
  MomentList& _list;
  std::array<BareSpan, FIRST_TEXTS> _first;
  std::array<Kept, SLOTS> _kept;
};

// A side's sources ordered for its summary without the heap: more than any
// side credits but in a made-up duel.
constexpr std::size_t SOURCES_ORDERED_ON_STACK = 64;

// Room for the letters of a journal's texts, each kept once: enough for
// nearly every duel's.
constexpr std::size_t JOURNAL_LETTERS = 1024;
// The same for the few highlights, kept from growing a step at a time.
constexpr std::size_t HIGHLIGHT_LETTERS = 256;

}  // namespace

MomentJournal::Entry& BattleEngine::_moment(int side, MomentType kind, std::string_view key, std::string_view label,
                                            double amount) {
  MomentJournal::Entry& moment = _journal.add();
  moment.time = _moment_time();
  moment.type = kind;
  moment.side = side;
  if (side >= 0 && static_cast<std::size_t>(side) < sides.size()) {
    const BattleSide& owner = sides[static_cast<std::size_t>(side)];
    SourceKeyInfo& info = _key_info(owner, key);
    moment.source = _cached_text(info.name_text, label);
    moment.source_key = info.key_text;
    moment.school = _school_text(info, owner);
  } else {
    moment.source = _journal.intern(label);
    moment.source_key = _journal.intern(key);
  }
  moment.amount = amount;
  return moment;
}


const std::vector<BattleMoment>& BattleEngine::moments() const {
  _moment_cache.resize(_journal.size());
  for (std::size_t index = _moments_built; index < _journal.size(); ++index) {
    _moment_cache[index] = _journal.moment(index);
  }
  _moments_built = _journal.size();
  return _moment_cache;
}

double BattleEngine::_round_moment_time() {
  // Many moments share a tick: the rounding is done once for each.
  _moment_time_at = elapsed;
  _moment_time_shown = round_to_thousandth(elapsed);
  return _moment_time_shown;
}

MomentList BattleEngine::_highlights() const {
  MomentList taken;
  _add_highlights(taken);
  return taken;
}

void BattleEngine::_add_highlights(MomentList& taken) const {
  // Picked from the end by their records alone; only the picked ones are
  // made into moments, in time order.
  std::array<std::size_t, HIGHLIGHT_LIMIT> picked{};
  std::array<MomentType, HIGHLIGHT_LIMIT> types{};
  std::size_t count = 0;
  for (std::size_t index = _journal.size(); index > 0 && count < HIGHLIGHT_LIMIT; --index) {
    const MomentJournal::Entry& moment = _journal.entry(index - 1);
    if (moment.type == MomentType::shield) continue;
    if ((moment.type == MomentType::heal || moment.type == MomentType::absorb) && moment.amount < 60.0) continue;
    if (std::find(types.begin(), types.begin() + count, moment.type) != types.begin() + count) continue;
    types[count] = moment.type;
    picked[count++] = index - 1;
  }
  taken.reserve(count, HIGHLIGHT_LETTERS);
  JournalPacker packer(_journal, taken);
  while (count > 0) packer.add(picked[--count]);
}

BattleSummary BattleEngine::get_summary() const {
  BattleSummary summary;
  // Made in the room of a summary gone when the thread keeps one: every
  // field is written below, or blanked by `clear_keeping_room`.
  const bool kept_room = SummaryRoom::take(summary);
  summary.winner_side = winner_side;
  _add_highlights(summary.moments);
  summary.reason = _reason;
  if (finished) {
    const std::size_t from = _journal.size() > JOURNAL_LIMIT ? _journal.size() - JOURNAL_LIMIT : 0;
    summary.journal.reserve(_journal.size() - from, JOURNAL_LETTERS);
    JournalPacker packer(_journal, summary.journal);
    for (std::size_t index = from; index < _journal.size(); ++index) packer.add(index);
  }
  if (winner_side >= 0) {
    summary.winner_survivors = _survivor_count(winner_side);
    summary.loser_survivors = _survivor_count(1 - winner_side);
  }
  summary.duration = elapsed;
  summary.finished = finished;
  summary.sides.resize(sides.size());
  for (std::size_t index = 0; index < sides.size(); ++index) {
    SideSummary& side_summary = summary.sides[index];
    if (kept_room) side_summary.clear_keeping_room();
    _side_summary(sides[index], side_summary);
  }
  const auto name_of = [this](std::size_t index) {
    return index < sides.size() ? std::string_view(sides[index].name) : std::string_view();
  };
  const auto hero_of = [this](std::size_t index) {
    return index < sides.size() ? std::string_view(sides[index].hero.name) : std::string_view();
  };
  // The room kept holds the last summary's names, mostly these.
  write_kept_text(summary.left, name_of(0));
  write_kept_text(summary.left_hero, hero_of(0));
  write_kept_text(summary.right, name_of(1));
  write_kept_text(summary.right_hero, hero_of(1));
  return summary;
}

void BattleEngine::_side_summary(const BattleSide& side, SideSummary& summary) const {
  const BattleUnit* hero = side.hero_unit;
  // Ordered before the texts are copied: by damage + healing, largest first,
  // equal totals in the order in which the sources were first credited. An
  // insertion sort as they are visited: a side credits a few dozen sources,
  // whose order is kept on the stack.
  const std::vector<RunningTally>& credited = side.stats.sources;
  std::array<const RunningTally*, SOURCES_ORDERED_ON_STACK> on_stack;
  std::vector<const RunningTally*> on_heap;
  if (credited.size() > on_stack.size()) on_heap.resize(credited.size());
  const RunningTally** order = on_heap.empty() ? on_stack.data() : on_heap.data();
  const auto weight = [](const RunningTally& source) { return source.damage + source.healing; };
  std::size_t count = 0;
  for (const auto& source : credited) {
    if (source.damage + source.healing + source.shield_granted <= 0.0) continue;
    std::size_t at = count++;
    for (; at > 0 && weight(source) > weight(*order[at - 1]); --at) order[at] = order[at - 1];
    order[at] = &source;
    summary.poison_damage += source.poison_damage;
  }
  // Written over whole: a kept record's texts keep their room.
  SummaryRoom::fit(summary.sources, count);
  for (std::size_t index = 0; index < count; ++index) {
    const RunningTally* source = order[index];
    summary.sources[index].assign(
        *source, source->key, source->name, source->color,
        _school_or_hero(side, source->school_known ? source->school : _key_school(source->key)));
  }
  summary.participant_id = side.participant_id;
  summary.name = side.name;
  summary.nick_tag = side.nick_tag;
  if (!side.hero.name.empty()) summary.hero_name = side.hero.name;
  summary.ult_casts = side.ult_casts;
  summary.first_ult = side.first_ult;
  summary.ult_name = side.ult_name;
  summary.awakening = side.awakening;
  summary.hero_mana = hero != nullptr ? hero->mana : 0.0;
  if (side.ult_casts == 0) summary.ult_delay = side.ult_delay;
  summary.hero_id = side.hero_id;
  summary.level = side.level;
  summary.school = side.hero.school;
  summary.damage = side.stats.damage;
  summary.healing = side.stats.healing;
  summary.damage_taken = side.stats.damage_taken;
  summary.hp_loss = side.hp_loss;
  summary.hero_hp_loss = side.hero_hp_loss;
  summary.shield_absorbed = side.shield_absorbed;
  summary.overkill = side.overkill;
  summary.overheal = side.overheal;
  summary.shield_granted = side.shield_granted;
  summary.hero_healing = side.hero_healing;
  summary.control_seconds = round_to_thousandth(side.control_seconds);
  summary.recipe = side.recipe;
  summary.recipe_triggers = side.recipe_triggers;
  summary.tactical_relic = side.tactical_relic;
  summary.first_move = side.first_move;
  summary.first_swap = side.first_swap;
  summary.first_ritual = side.first_ritual;
  summary.seal = GameDatabase::seal(side.seal).id;
  summary.seal_value = side.seal_value;
  summary.seal_triggered = side.seal_triggered;
  summary.relic_triggered = side.relic_triggered;
  summary.dps = side.stats.damage / std::max(0.5, elapsed);
  summary.hps = side.stats.healing / std::max(0.5, elapsed);
  summary.card_uses = side.card_uses;
  summary.hero_hp = hero != nullptr ? hero->hp : 0.0;
  summary.hero_max_hp = hero != nullptr ? hero->max_hp : 0.0;
  summary.hero_shield = hero != nullptr ? hero->shield : 0.0;
  summary.alive = hero != nullptr && hero->alive;
  summary.spell_charge = side.spell_charge;
  summary.has_rituals = !side.rituals.empty();
  summary.synergy_tiers = side.synergy_tiers;

  const auto source_value = [&side](std::string_view key, double SourceAmounts::*field) {
    for (const auto& source : side.stats.sources) {
      if (source.key == key) return source.*field;
    }
    return 0.0;
  };
  const SideFlags& flags = side.flags;
  if (side.has_relic(RelicId::sunset_shard)) {
    const bool pending = flags.sunset_charge.has_value();
    summary.sunset_result = SideSummary::SunsetResult{flags.sunset_uses - (pending ? 1 : 0), pending,
                                                      flags.sunset_spent};
  }
  if (side.has_relic(RelicId::paired_grimoire)) {
    std::vector<GrimoireSpell> spells;
    spells.reserve(flags.grimoire_spells.size());
    for (const SideFlags::GrimoireCut& cut : flags.grimoire_spells) spells.push_back({std::string(cut.id), cut.again});
    summary.grimoire_result = SideSummary::GrimoireResult{flags.grimoire_uses, std::move(spells), flags.grimoire_saved};
  }
  if (side.has_relic(RelicId::hunter_boots)) {
    summary.hunter_result =
        SideSummary::HunterResult{flags.hunter_hits, source_value("hunter_boots", &SourceAmounts::healing)};
  }
  if (side.has_relic(RelicId::clover)) {
    summary.clover_result = SideSummary::CloverResult{static_cast<int>(flags.clover_schools.size()),
                                                      flags.clover_pulses,
                                                      source_value("clover", &SourceAmounts::healing)};
  }
  if (side.has_relic(RelicId::tuning_fork)) {
    summary.tuning_result =
        SideSummary::TuningResult{flags.fork_count, source_value("tuning_fork", &SourceAmounts::shield_absorbed)};
  }
}

}  // namespace velkor
