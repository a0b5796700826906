// Turning a seat into a side and its hero.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "battle/battle_engine.h"
#include "battle/card_text_ids.h"
#include "battle/side_pool.h"
#include "battle/side_templates.h"
#include "battle/unit_pool.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"
#include "core/same_key.h"

namespace velkor {

namespace {

constexpr std::string_view FALLBACK_HERO = "ignis";
constexpr std::string_view DEFAULT_SCHOOL = "velkor";
constexpr std::string_view NAMELESS = "Странник";

// Units a side may make during a duel, foreseen at set-up so that its
// summons take kept records rather than new ones: each summoning card as
// often as its cool-down lets it act within the time limit, plus the few the
// opening, relics and returns may make. A duel that makes more still gets
// its units from the pool, at the cost of an allocation.
constexpr std::size_t OPENING_SUMMONS = 6;
constexpr double SHORTEST_REPEAT = 4.0;    // seconds between two summons of one card
constexpr std::size_t MOST_FORESEEN = 40;  // per side: room beyond this is not worth its memory

std::size_t summons_of(const BattleCard& card, double time_limit) {
  std::size_t per_use = 0;
  for (const ActionRecord& action : card.actions) {
    if (action.type_code() == ActionType::summon)
      per_use += static_cast<std::size_t>(std::max(0, action.count_or_default()));
  }
  if (per_use == 0) return 0;
  const double repeat = std::max({card.cooldown, card.trigger_cooldown, SHORTEST_REPEAT});
  return per_use * (static_cast<std::size_t>(time_limit / repeat) + 1);
}

std::size_t foreseen_summons(const BattleSide& side, double time_limit) {
  std::size_t total = OPENING_SUMMONS + summons_of(side.ult_entry, time_limit);
  for (const BattleCard& card : side.actives) total += summons_of(card, time_limit);
  for (const BattleCard& card : side.triggers) total += summons_of(card, time_limit);
  return std::min(total, MOST_FORESEEN);
}

// Spare records and list room for the heroes and foreseen summons of the
// sides made so far: the units' records never move, so only the lists that
// point at them grow here, and only at set-up.
void take_unit_room(std::size_t foreseen, std::vector<BattleUnit*>& units,
                    std::vector<std::unique_ptr<BattleUnit>>& store,
                    std::vector<std::unique_ptr<BattleUnit>>& spares) {
  units.reserve(foreseen);
  store.reserve(foreseen);
  spares.reserve(foreseen);
  while (spares.size() + store.size() < foreseen) spares.push_back(UnitPool::take());
}

// The hero and the foreseen summons of a side.
std::size_t foreseen_units(const BattleSide& side, double time_limit) {
  return 1 + foreseen_summons(side, time_limit);
}

void take_summon_room(const std::vector<BattleSide>& sides, double time_limit,
                      std::vector<BattleUnit*>& units, std::vector<std::unique_ptr<BattleUnit>>& store,
                      std::vector<std::unique_ptr<BattleUnit>>& spares) {
  std::size_t foreseen = 0;
  for (const BattleSide& side : sides) foreseen += foreseen_units(side, time_limit);
  take_unit_room(foreseen, units, store, spares);
}

// A school or art key, the default school for none; a view, so that the
// text it is assigned to keeps its room and no copy is made on the way.
std::string_view or_default_school(std::string_view key) { return key.empty() ? DEFAULT_SCHOOL : key; }

// The shown name of a side into `shown`, whose room is kept (a side's texts
// keep theirs from duel to duel).
void write_display_name(std::string& shown, std::string_view name, std::string_view nick_tag) {
  const auto is_space = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!name.empty() && is_space(name.front())) name.remove_prefix(1);
  while (!name.empty() && is_space(name.back())) name.remove_suffix(1);
  shown.assign(name.empty() ? NAMELESS : name);
  if (!nick_tag.empty()) {
    shown += " #";
    shown += nick_tag;
  }
}

// The set-up effect of a relic, by the catalog's tag of its passive.
enum class RelicSetUp : uint8_t {
  none,
  dusk_feather,
  spectrum,
  lifesteal,
  vampire,
  start_shield,
  cdr,
  start_mana,
  crit_dmg,
  thorns,
  mana,
  poison_on_hit,
  titan,
  serrated,
  phoenix,
  storm_seed,
  twin
};

RelicSetUp set_up_of_tag(std::string_view tag) {
  static constexpr std::array<std::pair<std::string_view, RelicSetUp>, 16> TAGS{{
      {"dusk_feather", RelicSetUp::dusk_feather},
      {"spectrum", RelicSetUp::spectrum},
      {"lifesteal", RelicSetUp::lifesteal},
      {"vampire", RelicSetUp::vampire},
      {"start_shield", RelicSetUp::start_shield},
      {"cdr", RelicSetUp::cdr},
      {"start_mana", RelicSetUp::start_mana},
      {"crit_dmg", RelicSetUp::crit_dmg},
      {"thorns", RelicSetUp::thorns},
      {"mana", RelicSetUp::mana},
      {"poison_on_hit", RelicSetUp::poison_on_hit},
      {"titan", RelicSetUp::titan},
      {"serrated", RelicSetUp::serrated},
      {"phoenix", RelicSetUp::phoenix},
      {"storm_seed", RelicSetUp::storm_seed},
      {"twin", RelicSetUp::twin},
  }};
  for (const auto& [word, effect] : TAGS) {
    if (word == tag) return effect;
  }
  return RelicSetUp::none;
}

// The effect by relic code, read from the catalog's tags once: a side's
// relics are then looked up by id only once each.
RelicSetUp set_up_effect(RelicId code) {
  static const auto table = [] {
    std::array<RelicSetUp, static_cast<std::size_t>(RelicId::count) + 1> made{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(RelicId::count); ++i) {
      made[i] = set_up_of_tag(GameDatabase::relic(static_cast<RelicId>(i)).tag);
    }
    return made;
  }();
  return table[std::min(static_cast<std::size_t>(code), table.size() - 1)];
}

// The colour and light colour of a school, as the catalog gives them; the
// catalog's schools by a short scan, other keys by the catalog's lookup.
struct SchoolColours {
  std::string_view color;
  std::string_view light;
};

SchoolColours school_colours(std::string_view school) {
  static const auto table = [] {
    std::array<SchoolColours, GameDatabase::SCHOOL_ORDER.size()> made{};
    for (std::size_t at = 0; at < made.size(); ++at) {
      made[at] = {GameDatabase::school_color(GameDatabase::SCHOOL_ORDER[at]),
                  GameDatabase::school_light(GameDatabase::SCHOOL_ORDER[at])};
    }
    return made;
  }();
  for (std::size_t at = 0; at < table.size(); ++at) {
    if (same_key(GameDatabase::SCHOOL_ORDER[at], school)) return table[at];
  }
  return {GameDatabase::school_color(school), GameDatabase::school_light(school)};
}

// The school echo a three-star entry adds to the build's counts; "" for none.
std::string_view counted_echo(const BuildEntry& entry, std::string_view school) {
  if (entry.star != 3 || entry.echo.empty() || entry.echo == school) return {};
  const auto& order = GameDatabase::SCHOOL_ORDER;
  const bool known = std::any_of(order.begin(), order.end(),
                                 [&entry](std::string_view one) { return same_key(one, entry.echo); }) ||
                     GameDatabase::has_school(entry.echo);
  return known ? std::string_view(entry.echo) : std::string_view();
}

// The cards of one of a side's lists as they are built: the side's kept
// cards of an earlier duel are reset and reused in place (their texts keep
// their room), more are added, and the ones left over go when it ends.
class CardSlots {
 public:
  CardSlots(std::vector<BattleCard>& cards, std::vector<BattleCard>& kept) : _cards(cards) {
    if (_cards.empty()) _cards.swap(kept);
    else _used = _cards.size();  // a list already built grows as it is
  }
  ~CardSlots() { _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(_used), _cards.end()); }
  CardSlots(const CardSlots&) = delete;
  CardSlots& operator=(const CardSlots&) = delete;

  // A card with the values of a new one.
  BattleCard& next() {
    if (_used == _cards.size()) {
      ++_used;
      return _cards.emplace_back();
    }
    // Assigned from a blank card rather than a new one: a copy keeps the
    // room of the card's texts and lists and makes no temporary.
    static const BattleCard blank;
    BattleCard& card = _cards[_used++];
    card = blank;
    return card;
  }

 private:
  std::vector<BattleCard>& _cards;
  std::size_t _used = 0;
};

}  // namespace

void BattleEngine::_add_participant(const Participant& participant, std::span<const std::string> /*schools*/,
                                    int lane) {
  _journal_blank = false;  // a side's set-up may name texts
  const int index = lane >= 0 ? lane : static_cast<int>(sides.size());
  // Kept in index order as they come, so that the stable sort of `configure`
  // finds nothing to move.
  const auto after = std::find_if(sides.begin(), sides.end(),
                                  [index](const BattleSide& side) { return side.index > index; });
  _build_side(SidePool::take_into(sides, after), participant, index);
}

void BattleEngine::_build_sides(const Participant& participant_a, const Participant& participant_b, int first) {
  if (_no_overrides) {
    _build_plain_sides(participant_a, participant_b, first);
    return;
  }
  const Participant& built_first = first == 0 ? participant_a : participant_b;
  const Participant& built_second = first == 0 ? participant_b : participant_a;
  SidePool::take_all_into(sides, 2);
  _build_side(sides[static_cast<std::size_t>(first)], built_first, first);
  _build_side(sides[static_cast<std::size_t>(1 - first)], built_second, 1 - first);
}

void BattleEngine::_build_plain_sides(const Participant& participant_a, const Participant& participant_b,
                                     int first) {
  // A plain engine builds a side from its seat and the catalog alone: a seat
  // the thread built before is copied over its record, which then needs no
  // blanking, and only the generator's draws are made again, in build order.
  const bool as_left = SidePool::take_all_as_left(sides, 2);
  const uint32_t generation = _journal.texts().generation();
  const double foreseen_time = std::max(time_limit, DEFAULT_TIME_LIMIT);
  const std::array<const Participant*, 2> seats{&participant_a, &participant_b};
  std::array<bool, 2> copied{};
  std::array<std::size_t, 2> foreseen{};
  for (std::size_t index = 0; index < seats.size(); ++index) {
    const SideTemplates::Found kept = SideTemplates::find(*seats[index], static_cast<int>(index), generation);
    copied[index] = kept.side != nullptr;
    foreseen[index] = kept.units;
    if (kept.side != nullptr) {
      SideTemplates::copy_into(sides[index], *kept.side);
    } else if (as_left) {
      SidePool::blank(sides[index]);
    }
  }
  for (const int index : {first, 1 - first}) {
    const auto at = static_cast<std::size_t>(index);
    BattleSide& side = sides[at];
    const Participant& seat = *seats[at];
    if (copied[at]) {
      _start_card_timers(side, seat);
    } else {
      BattleEngine::_build_side(side, seat, index);
      foreseen[at] = foreseen_units(side, foreseen_time);
      SideTemplates::keep(seat, index, generation, side, foreseen[at]);
    }
  }
  take_unit_room(foreseen[0] + foreseen[1], units, _unit_store, _unit_spares);
}

void BattleEngine::_build_side(BattleSide& side, const Participant& participant, int index) {
  side.index = index;
  side.participant_id = participant.id >= 0 ? participant.id : index;
  side.name = participant.name;
  side.nick_tag = participant.nick_tag ? std::string_view(*participant.nick_tag) : std::string_view();
  write_display_name(side.display_name, side.name, side.nick_tag);

  // Hero, level and ultimate evolution.
  side.hero_id = GameDatabase::has_hero(participant.hero_id) ? std::string_view(participant.hero_id) : FALLBACK_HERO;
  side.level = static_cast<int>(std::clamp<int64_t>(participant.level, 1, GameDatabase::MAX_LEVEL));
  const bool may_awaken = side.level >= 5 && (participant.awakening == 1 || participant.awakening == 2);
  side.awakening = may_awaken ? static_cast<int>(participant.awakening) : 0;
  // The evolved ultimate from level 5, with the talent bonuses from level 6.
  const HeroRecord& hero = UltimatePaths::hero_at_level(side.hero_id, side.awakening, side.level);
  side.hero = hero;
  side.ult_name = side.hero.ult.name;

  side.mods = _empty_mods();
  side.build = participant.build;
  _add_cards(side, hero);  // also counts the build's schools

  const bool valid_path = participant.path >= 0 && participant.path <= 2;
  side.path = side.level >= 3 && valid_path ? static_cast<int>(participant.path) : 0;
  _add_path_stats(side);

  side.relics.copy(participant.relics);
  const std::string_view tactical =
      participant.tactical_relic ? std::string_view(*participant.tactical_relic) : std::string_view();
  const RelicId tactical_code = GameDatabase::relic_code(tactical);
  const bool tactical_held = side.has_relic(tactical_code) && GameDatabase::is_tactical_relic(tactical);
  side.tactical_relic = tactical_held ? tactical : std::string_view();
  side.tactical_code = tactical_held ? tactical_code : RelicId::count;
  side.seal = GameDatabase::seal(participant.seal).code;
  side.recipe = GameDatabase::active_recipe(side.build, side.counts, participant.recipe.value_or(""));
  side.first_move = participant.first_move;

  _apply_relic_mods(side);
  _apply_synergies_to_side(side);
  _start_card_timers(side, participant);

  BattleCard& ult = side.ult_entry;
  ult.id = "_ult";
  ult.source_key = "_ult";
  ult.awakening = side.awakening;
  ult.source_name = hero.ult.name.empty() ? std::string_view("Ультимейт") : std::string_view(hero.ult.name);
  ult.name = ult.source_name;
  ult.school = or_default_school(side.hero.school);
  ult.visual = or_default_school(side.hero.ult.visual);
  ult.actions = ActionList::lasting(hero.ult.actions);
  ult.star = 1;
  ult.star_mult = 1.0;
  ult.color = school_colours(ult.school).color;
  CardTextIds::give(ult, &hero.ult, _journal.texts());
  ult.cooldown = 0.0;
  ult.rarity = 4;
  take_summon_room(sides, std::max(time_limit, DEFAULT_TIME_LIMIT), units, _unit_store, _unit_spares);
}

void BattleEngine::_add_cards(BattleSide& side) {
  _add_cards(side, UltimatePaths::hero_at_level(side.hero_id, side.awakening, side.level));
}

void BattleEngine::_add_cards(BattleSide& side, const HeroRecord& lasting) {
  // The counts as GameDatabase::school_counts makes them, from the records
  // looked up here anyway; the room of the side's list is kept.
  side.counts.entries.clear();
  side.counts.entries.reserve(GameDatabase::SCHOOL_ORDER.size());
  CardSlots actives(side.actives, side.kept_actives);
  CardSlots triggers(side.triggers, side.kept_triggers);
  side.actives.reserve(side.build.size());
  side.triggers.reserve(side.build.size() + 1);  // the hero passive comes last
  for (std::size_t i = 0; i < side.build.size(); ++i) {
    const BuildEntry& entry = side.build[i];
    // The first entry of a card wins.
    const bool repeated =
        std::any_of(side.build.begin(), side.build.begin() + static_cast<std::ptrdiff_t>(i),
                    [&entry](const BuildEntry& earlier) { return same_key(earlier.id, entry.id); });
    if (repeated) continue;
    const int star = std::clamp(entry.star, 1, GameDatabase::MAX_STARS);
    // A forked record carries its final values; an entry of an older save
    // without a branch is its one-star record scaled by its stars.
    const int grown_star = entry.branch ? star : 1;
    const int branch = entry.branch.value_or(0);
    std::optional<ForkPaths::GrownCard> made;  // a step the tables do not hold
    const ForkPaths::GrownCard* grown = ForkPaths::tabled(entry.id, grown_star, branch, entry.temper);
    if (grown == nullptr) grown = &made.emplace(ForkPaths::grown(entry.id, grown_star, branch, entry.temper));
    const SkillRecord& record = *grown->record;
    if (record.empty()) continue;
    side.counts.add(record.school, 1);
    if (const std::string_view echo = counted_echo(entry, record.school); !echo.empty()) side.counts.add(echo, 1);
    const double mult = entry.branch ? 1.0 : GameDatabase::star_mult(star);
    side.mods.add_scaled(grown->stats, mult);

    const std::string_view type = record.type.empty() ? std::string_view("active") : record.type;
    const std::string_view trigger = record.trigger.empty() ? std::string_view("aura") : record.trigger;
    const bool active = type == "active";
    if (!active && trigger == "aura") continue;  // an aura gives its stats only

    // Made in place: a card is a large record.
    BattleCard& card = active ? actives.next() : triggers.next();
    if (made) {
      card.actions = std::move(made->actions);
    } else {
      card.actions = grown->actions;
    }
    card.id = record.id;
    card.name = record.name;
    card.school = record.school;
    card.type = type;
    card.visual = or_default_school(record.visual);
    card.star = star;
    card.star_mult = mult;
    const bool forked_three = star == 3 && entry.branch && (*entry.branch == 1 || *entry.branch == 2);
    card.temper = forked_three ? std::max<int64_t>(0, entry.temper) : 0;
    card.cooldown = record.cooldown.value_or(0.0);
    card.rarity = record.rarity > 0 ? record.rarity : 1;
    card.source_key = card.id;
    card.source_name = record.name;
    card.color = school_colours(card.school).color;
    CardTextIds::give(card, &record, _journal.texts());
    card.mana_trigger = record.trigger == "mana";
    if (active) continue;
    card.trigger = trigger;
    card.chance = record.chance_or_default();
    card.trigger_cooldown = card.cooldown;
  }

  bool passive_unlocked = false;
  for (const HeroTalent& talent : GameDatabase::hero_presentation(side.hero_id).talents) {
    if (talent.level > side.level) continue;
    side.mods.add(talent.stats);
    passive_unlocked = passive_unlocked || talent.passive;
  }
  const HeroPassive& passive = side.hero.passive;
  if (!passive_unlocked || passive.trigger_or_aura() == "aura") return;

  BattleCard& card = triggers.next();
  card.id = "_hero_passive";
  card.source_key = card.id;
  // The side's hero is a copy of the lasting record.
  card.source_name =
      lasting.passive.name.empty() ? std::string_view("Пассивка") : std::string_view(lasting.passive.name);
  card.name = card.source_name;
  card.school = or_default_school(side.hero.school);
  card.type = "passive";
  card.visual = "aura";
  card.actions = ActionList::lasting(lasting.passive.actions);
  card.star = 1;
  card.star_mult = 1.0;
  card.trigger = passive.trigger_or_aura();
  card.chance = passive.chance_or_default();
  card.trigger_cooldown = passive.cooldown_or_default();
  card.color = school_colours(card.school).light;
  CardTextIds::give(card, &lasting.passive, _journal.texts());
  // Below level 3 vlad's blood ritual heals one HP per level.
  if (side.hero_id == "vlad" && side.level < 3 && !card.actions.empty()) {
    card.actions.edit()[0].amount = static_cast<double>(side.level);
  }
}

void BattleEngine::_add_path_stats(BattleSide& side) {
  side.mods.add(GameDatabase::path_stats(side.hero_id, side.path));
}

void BattleEngine::_apply_relic_mods(BattleSide& side) {
  StatMods& mods = side.mods;
  SideFlags& flags = side.flags;
  const std::vector<RelicId>& codes = side.relics.codes();
  for (std::size_t at = 0; at < codes.size(); ++at) {
    // The chosen tactical relic acts by its tactical rule instead.
    if (!side.tactical_relic.empty() && side.relics.ids()[at] == side.tactical_relic) continue;
    switch (set_up_effect(codes[at])) {
      case RelicSetUp::dusk_feather:
        mods.add(StatKey::dodge, 0.08);
        break;
      case RelicSetUp::spectrum:
        if (side.counts.size() >= 4) mods.add(StatKey::skill_amp, 0.18);
        break;
      case RelicSetUp::lifesteal:
        mods.add(StatKey::lifesteal, 0.14);
        flags.crit_heal_pct += 0.03;
        break;
      case RelicSetUp::vampire:
        mods.add(StatKey::lifesteal, 0.1);
        mods.add(StatKey::damage_amp, 0.08);
        break;
      case RelicSetUp::start_shield:
        mods.add(StatKey::start_shield_pct, 0.2);
        break;
      case RelicSetUp::cdr:
        mods.add(StatKey::cooldown_reduction, 0.15);
        break;
      case RelicSetUp::start_mana:
        mods.add(StatKey::start_mana, 45.0);
        break;
      case RelicSetUp::crit_dmg:
        mods.add(StatKey::crit_dmg, 0.22);
        break;
      case RelicSetUp::thorns:
        mods.add(StatKey::armor, 20.0);
        mods.add(StatKey::thorns, 0.35);
        break;
      case RelicSetUp::mana:
        mods.add(StatKey::mana_regen, 0.4);
        break;
      case RelicSetUp::poison_on_hit:
        flags.relic_poison = true;
        break;
      case RelicSetUp::titan:
        mods.add(StatKey::damage_amp, 0.12);
        mods.add(StatKey::hp_pct, 0.1);
        break;
      case RelicSetUp::serrated:
        mods.add(StatKey::crit, 0.1);
        mods.add(StatKey::skill_amp, 0.1);
        break;
      case RelicSetUp::phoenix:
        side.revive_available = true;
        side.revive_pct = std::max(side.revive_pct, 0.3);
        break;
      case RelicSetUp::storm_seed:
        flags.storm_seed = true;
        break;
      case RelicSetUp::twin:
        flags.twin_soul = true;
        break;
      case RelicSetUp::none:
        break;
    }
  }
}

void BattleEngine::_apply_synergies_to_side(BattleSide& side) {
  StatMods& mods = side.mods;
  SideFlags& flags = side.flags;
  side.synergy_tiers.entries.reserve(GameDatabase::SCHOOL_ORDER.size());
  for (std::size_t at = 0; at < GameDatabase::SCHOOL_ORDER.size(); ++at) {
    const std::string_view school = GameDatabase::SCHOOL_ORDER[at];
    const int tier = SchoolRecord::tier_for_count(side.counts.of(school));
    if (tier < 2) continue;
    const auto code = static_cast<SchoolCode>(at);
    side.synergy_tiers.set(school, tier);
    side.school_tiers.set(code, tier);
    const bool four = tier >= 4;
    const bool six = tier >= 6;
    if (code == SchoolCode::fire) {
      mods.add(StatKey::damage_amp, 0.08);
      flags.fire_burn_on_hit = 0.3;
      if (four) flags.fire_burning_amp = 0.15;
      if (six) flags.fire_inferno = true;
    } else if (code == SchoolCode::ice) {
      flags.ice_slow_on_hit = 0.15;
      if (four) flags.ice_freeze_chance = 0.22;
      if (six) flags.ice_nova = true;
    } else if (code == SchoolCode::poison) {
      flags.poison_on_hit = SideFlags::PoisonOnHit{};
      if (four) flags.poison_crit = true;
      if (six) {
        mods.add(StatKey::poison_amp, 0.5);
        flags.poison_cloud = true;
      }
    } else if (code == SchoolCode::shadow) {
      // The tier-6 damage against weakened targets is read by the damage pipeline.
      mods.add(StatKey::dodge, 0.1);
      mods.add(StatKey::attack_speed, 0.05);
      if (four) {
        mods.add(StatKey::crit, 0.15);
        mods.add(StatKey::crit_dmg, 0.3);
      }
    } else if (code == SchoolCode::light) {
      mods.add(StatKey::heal_amp, 0.15);
      mods.add(StatKey::start_shield_pct, 0.08);
      if (four) mods.add(StatKey::thorns, 0.15);
      if (six) {
        // One revival at 30% either way, with or without the phoenix heart.
        side.revive_available = true;
        side.revive_pct = std::max(side.revive_pct, 0.3);
      }
    } else if (code == SchoolCode::lightning) {
      flags.lightning_chain_on_hit = SideFlags::ChainOnHit{};
      if (four) flags.lightning_chain_on_crit = SideFlags::ChainOnCrit{};
      if (six) flags.lightning_storm = true;
    } else if (code == SchoolCode::necro) {
      flags.necro_start_summon = true;
      if (four) flags.necro_death_burst = true;
      if (six) flags.necro_elite_start = true;
    } else if (code == SchoolCode::blood) {
      mods.add(StatKey::lifesteal, 0.1);
      if (four) mods.add(StatKey::low_hp_damage, 0.25);
      if (six) flags.blood_moon_crit_heal = 0.06;
    } else if (code == SchoolCode::velkor) {
      mods.add(StatKey::mana_regen, 0.25);
      mods.add(StatKey::cooldown_reduction, 0.08);
      if (four) mods.add(StatKey::double_cast, 0.2);
      if (six) {
        mods.add(StatKey::double_cast, 0.15);
        mods.add(StatKey::skill_amp, 0.2);
      }
    } else if (code == SchoolCode::tactics) {
      mods.add(StatKey::armor, 10.0);
      mods.add(StatKey::thorns, 0.1);
      if (four) flags.tactics_counter = SideFlags::Counter{};
      if (six) {
        mods.add(StatKey::armor, 25.0);
        mods.add(StatKey::damage_reduction, 0.15);
        mods.add(StatKey::thorns, 0.3);
      }
    }
  }
}

void BattleEngine::_start_card_timers(BattleSide& side, const Participant& participant) {
  // In build order: that order decides which draw each card gets.
  side.active_timers.assign(side.actives.size(), 0.0);
  side.rituals.clear();
  for (std::size_t i = 0; i < side.actives.size(); ++i) {
    const BattleCard& card = side.actives[i];
    if (card.mana_trigger) {
      side.rituals.push_back(i);
      continue;
    }
    side.active_timers[i] = rng.randf_range(0.8, 1.7) + 0.1 * _skill_cooldown(side, card.cooldown);
  }

  side.first_ritual.clear();
  side.ritual_cursor = 0;
  if (!participant.first_ritual.empty() && side.rituals.size() >= 2) {
    for (std::size_t r = 0; r < side.rituals.size(); ++r) {
      if (side.actives[side.rituals[r]].id != participant.first_ritual) continue;
      side.first_ritual = participant.first_ritual;
      side.ritual_cursor = static_cast<int>(r);
      break;
    }
  }

  for (BattleCard& card : side.triggers) {
    card.cd_left = card.trigger == "periodic" ? std::max(0.5, card.trigger_cooldown) : 0.0;
  }
  side.triggers_resting = true;
}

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
  if (_unit_spares.empty()) {
    _unit_store.push_back(UnitPool::take());
  } else {
    _unit_store.push_back(std::move(_unit_spares.back()));
    _unit_spares.pop_back();
  }
  BattleUnit& unit = *_unit_store.back();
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
  std::string shown;
  write_display_name(shown, name, nick_tag);
  return shown;
}

}  // namespace velkor
