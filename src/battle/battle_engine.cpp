#include "battle/battle_engine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/side_pool.h"
#include "battle/side_templates.h"
#include "battle/summary_room.h"
#include "battle/thread_stock.h"
#include "battle/unit_pool.h"
#include "core/duel_seed.h"
#include "core/value_hash.h"

namespace velkor {

namespace {

// Scratch lists of engines gone, kept emptied with their room for the set-up
// of the next engines of the thread (a round's duels each make their own).
constexpr std::size_t KEPT_SCRATCH_LISTS = 64;

std::vector<BattleEngine::UnitList>* kept_scratch() {
  return ThreadStock<BattleEngine::UnitList, KEPT_SCRATCH_LISTS>::records();
}

// Whether `_fire_periodic_cards` may cast a card this tick: most ticks every
// periodic passive rests (a rest is only ever lengthened between the count-down
// and the firing), and the call is spared.
bool periodic_card_may_fire(const BattleSide& side, const PeriodicCards& periodic) {
  if (side.hero_unit->control_remaining > 0.0) return false;
  if (periodic.beyond) return true;
  for (uint64_t bits = periodic.at; bits != 0; bits &= bits - 1) {
    if (!(side.triggers[static_cast<std::size_t>(std::countr_zero(bits))].cd_left > 0.0)) return true;
  }
  return false;
}

constexpr std::size_t USUAL_UNITS = 32;
constexpr std::size_t USUAL_LABEL = 256;

// The engine's own lists and journal, kept emptied with their room by the
// thread for its next engines: a duel then starts in memory the last one
// warmed instead of fresh memory. A few of each kind wait; more are freed.
constexpr std::size_t KEPT_ROOMS = 4;

template <typename Room>
std::vector<Room>* kept_rooms() {
  return ThreadStock<Room, KEPT_ROOMS>::records();
}

// Moves a kept room of the thread into `room`, when `room` has less than
// `wanted` (and holds nothing).
template <typename Room>
void take_kept_room(Room& room, std::size_t wanted) {
  if (room.capacity() >= wanted || !room.empty()) return;
  auto* kept = kept_rooms<Room>();
  if (kept == nullptr || kept->empty()) return;
  room = std::move(kept->back());
  kept->pop_back();
}

// Keeps the room of `room`, emptied, for the thread's next engines.
template <typename Room>
void keep_room(Room& room) {
  auto* kept = kept_rooms<Room>();
  if (kept == nullptr || kept->size() >= KEPT_ROOMS) return;
  room.clear();
  kept->push_back(std::move(room));
}

// A kept journal holds nothing (it is reset when kept) but its room.
std::vector<MomentJournal>* journals_to_take() {
  auto* journals = kept_rooms<MomentJournal>();
  return journals != nullptr && !journals->empty() ? journals : nullptr;
}

MomentJournal last_journal(std::vector<MomentJournal>& journals) {
  MomentJournal journal = std::move(journals.back());
  journals.pop_back();
  return journal;
}

template <typename Room>
void release_rooms() {
  ThreadStock<Room, KEPT_ROOMS>::release();
}

}  // namespace

void BattleEngine::release_kept_records() {
  ThreadStock<UnitList, KEPT_SCRATCH_LISTS>::release();
  release_rooms<decltype(sides)>();
  release_rooms<decltype(units)>();
  release_rooms<decltype(_unit_store)>();
  release_rooms<decltype(_unit_spares)>();
  release_rooms<decltype(_rewind_scratch)>();
  release_rooms<decltype(_rewound_names)>();
  release_rooms<decltype(_label_scratch)>();
  release_rooms<MomentJournal>();
  SidePool::release();
  SideTemplates::release();
  UnitPool::release();
  SummaryRoom::release();
}

BattleEngine::BattleEngine() : BattleEngine(journals_to_take()) {}

BattleEngine::BattleEngine(std::vector<MomentJournal>* kept_journals)
    : _journal(kept_journals != nullptr ? last_journal(*kept_journals) : MomentJournal()),
      _journal_blank(kept_journals != nullptr),
      _journal_reserved(kept_journals != nullptr) {}

BattleEngine::~BattleEngine() {
  if (auto* kept = kept_scratch()) {
    for (UnitList& list : _scratch) {
      if (kept->size() >= KEPT_SCRATCH_LISTS) break;
      list.clear();
      kept->push_back(std::move(list));
    }
  }
  _give_back_sides();
  _give_back_units();
  keep_room(sides);
  keep_room(units);
  keep_room(_unit_store);
  keep_room(_unit_spares);
  keep_room(_rewind_scratch);
  keep_room(_rewound_names);
  keep_room(_label_scratch);
  if (auto* journals = kept_rooms<MomentJournal>(); journals != nullptr && journals->size() < KEPT_ROOMS &&
      _journal_reserved) {
    _journal.reset(0);  // forgets the duel, keeps the room
    journals->push_back(std::move(_journal));
  }
}

void BattleEngine::_give_back_sides() { SidePool::give_all(sides); }

void BattleEngine::_give_back_units() {
  units.clear();
  for (auto& unit : _unit_store) UnitPool::give(std::move(unit));
  _unit_store.clear();
  // The spares were taken blank and only ever handed out whole.
  for (auto& unit : _unit_spares) UnitPool::give_unused(std::move(unit));
  _unit_spares.clear();
}

// ---- Set-up -----------------------------------------------------------------

void BattleEngine::configure(const Participant& participant_a, const Participant& participant_b,
                             std::span<const std::string> /*active_schools*/, int64_t p_seed, int round_number) {
  _reset_battle(p_seed);
  _opening_guard = opening_protection(round_number);

  // Which participant is built first and which side moves first follow the
  // participant with the lower id, so swapping the two keeps both.
  int lower = 0;
  if (participant_a.id > participant_b.id) {
    lower = 1;
  } else if (participant_a.id == participant_b.id) {
    lower = participant_a.hero_id > participant_b.hero_id ? 1 : 0;
  }
  const int first = lower ^ static_cast<int>(ValueHash::of({seed_used, "opening"}) & 1);
  _duel_turn = lower ^ static_cast<int>(ValueHash::of({seed_used, "initiative"}) & 1);

  // Building draws from the generator, so the build order decides which side
  // gets which draws. Side i is built at index i of two records taken at
  // once (as `_add_participant` would place it): no record moves.
  _journal_blank = false;  // a side's set-up may name texts
  _build_sides(participant_a, participant_b, first);

  const int opening_order[2] = {first, 1 - first};
  for (int index : opening_order) _create_hero_unit(sides[static_cast<std::size_t>(index)]);
  std::stable_sort(units.begin(), units.begin() + 2,
                   [](const BattleUnit* left, const BattleUnit* right) { return left->side < right->side; });
  field.arrange(sides);

  for (int index : opening_order) _apply_side_start(sides[static_cast<std::size_t>(index)]);
  _resolve_opening_banishments();
  for (int index : opening_order) _try_storm(sides[static_cast<std::size_t>(index)]);
  _emit_synergies(sides[0]);
  _emit_synergies(sides[1]);
  _synergy_events_started = true;
  if (will_tick) _take_duel_room();
}

void BattleEngine::_take_duel_room() {
  constexpr std::size_t USUAL_FIRST_SHIELDS = 8;
  constexpr std::size_t USUAL_PULSES = 4;
  constexpr std::size_t USUAL_SCHOOLS = 4;
  constexpr std::size_t SCRATCH_LISTS = 8;
  constexpr std::size_t SCRATCH_UNITS = 16;
  constexpr std::size_t SPARE_UNITS = 6;
  for (BattleSide& side : sides) {
    side.card_uses.reserve(side.card_uses.size() + side.build.size() + side.triggers.size() + 2);
    side.card_use_spares.clear();
    side.card_use_spares.reserve(side.build.size());
    for (const BuildEntry& entry : side.build) {
      CardUse& spare = side.card_use_spares.emplace_back();
      spare.id = entry.id;
      spare.star = entry.star;
      spare.branch = entry.branch.value_or(0);
      spare.temper = entry.temper;
    }
    side.flags.clover_schools.reserve(USUAL_SCHOOLS);
    side.flags.grimoire_pages.reserve(USUAL_SCHOOLS);
    side.flags.grimoire_spells.reserve(USUAL_SCHOOLS);
    side.source_pulses.reserve(USUAL_PULSES);
    side.skills_used.reserve(side.actives.size());
    side.flags.first_shields.reserve(USUAL_FIRST_SHIELDS);
    side.flags.dawn_absorbed.reserve(sides.size());
  }
  units.reserve(USUAL_UNITS);
  _unit_store.reserve(USUAL_UNITS);
  take_kept_room(_unit_spares, SPARE_UNITS);
  _unit_spares.reserve(SPARE_UNITS);
  while (_unit_spares.size() < SPARE_UNITS) _unit_spares.push_back(UnitPool::take());
  take_kept_room(_rewind_scratch, SideStats::USUAL_SOURCES);
  _rewind_scratch.reserve(SideStats::USUAL_SOURCES);
  take_kept_room(_rewound_names, SideStats::USUAL_SOURCES);
  _rewound_names.reserve(SideStats::USUAL_SOURCES);
  take_kept_room(_label_scratch, USUAL_LABEL);
  _label_scratch.reserve(USUAL_LABEL);
  auto* kept = kept_scratch();
  while (_scratch.size() < SCRATCH_LISTS) {
    UnitList& list = _scratch.emplace_back();
    if (kept != nullptr && !kept->empty()) {
      list = std::move(kept->back());
      kept->pop_back();
    }
    list.reserve(SCRATCH_UNITS);
  }
}

void BattleEngine::_reset_battle(int64_t p_seed) {
  _no_overrides = typeid(*this) == typeid(BattleEngine);
  _give_back_sides();
  take_kept_room(sides, 2);
  sides.reserve(2);  // a duel's sides never move once made
  // The units of the last duel go back to the pool; the spares are kept.
  units.clear();
  for (auto& unit : _unit_store) UnitPool::give(std::move(unit));
  _unit_store.clear();
  take_kept_room(units, USUAL_UNITS);
  take_kept_room(_unit_store, USUAL_UNITS);
  BattleEvent::start_batch(events, !silent && will_tick);
  if (!_journal_blank) _journal.reset(JOURNAL_RESERVE);
  _journal_blank = false;
  _journal_reserved = true;
  _moment_cache.clear();
  _moments_built = 0;
  _unit_store.clear();
  _pending_time = 0.0;
  time_limit = DEFAULT_TIME_LIMIT;
  _reason = "death";
  elapsed = 0.0;
  finished = false;
  winner_side = -1;
  _uid_counter = 0;
  _first_acting = 2;
  _synergy_events_started = false;
  _summons_ready = false;
  _opening_guard = 0.0;
  _duel_turn = 0;
  _action_name = {};
  _action_key = {};
  _handed_aid.reset();
  field = FieldMotion();
  if (p_seed != 0) {
    seed_used = p_seed;
  } else {
    // Such a duel repeats only when its seed_used is passed back.
    seed_used = DuelSeed::nonzero(_clock->unix_usec());
  }
  rng.set_seed(seed_used);
}

// ---- Stepping ---------------------------------------------------------------

void BattleEngine::update(double delta) {
  if (finished) return;
  _pending_time += std::max(0.0, delta);
  int ticks = 0;
  while (_pending_time + 0.0000001 >= TICK && !finished && ticks < MAX_TICKS_PER_UPDATE) {
    _tick_step();
    _pending_time = std::max(0.0, _pending_time - TICK);
    ++ticks;
  }
  _settle_all_dots();
}

BattleSummary BattleEngine::simulate_to_end(double max_seconds) {
  time_limit = max_seconds > 0.0 ? max_seconds : DEFAULT_TIME_LIMIT;
  if (!_no_overrides) {
    for (int tick = 0; tick < MAX_SIMULATED_TICKS && !finished; ++tick) _step(TICK);
  } else if (_duel_made()) {
    // The engine's own duel: its sides and heroes never change once made, so
    // they are asked for once, not every tick.
    for (int tick = 0; tick < MAX_SIMULATED_TICKS && !finished; ++tick) _tick_two_sides(TICK);
  }
  _settle_all_dots();
  if (!finished) _finish_by_timeout();
  return get_summary();
}

[[gnu::always_inline]] inline void BattleEngine::_count_down_buffs(BattleUnit& unit, double dt) {
  // Timed buffs need only the count: their seconds are worked out when asked.
  // A unit without buffs counts too, which is cheaper than asking.
  if (dt == TICK && unit.buffs_all_timed()) [[likely]] {
    ++unit.buff_countdowns;
  } else {
    _count_down_buffs_by(unit, dt);
  }
  if (unit.buff_countdowns >= unit.next_buff_end) _drop_spent_buffs(unit);
}

// The unit's timers, then its strike when one is due. Defined ahead of the
// tick, which takes it in whole.
[[gnu::always_inline]] inline void BattleEngine::_advance_living_unit(BattleUnit& unit, double dt,
                                                                      double* control_tally) {
  _count_unit_down(unit, dt, control_tally);
  // The attack's own checks, asked here first: most ticks a unit does not strike.
  if (unit.attack_timer > 0.0 || unit.control_remaining > 0.0 || !unit.alive || finished) return;
  _process_unit_attack(unit, dt);
}

[[gnu::always_inline]] inline void BattleEngine::_count_down_dots(BattleUnit& unit, double dt) {
  // Most ticks no effect ticks or ends: then the tick is only owed to the
  // effects, and taken off the least of their times, which stays their least
  // (a subtraction keeps the order of what it is taken from).
  if (dt == TICK && unit.dots_tracked_end == std::to_address(unit.dots.end()) && unit.dot_soonest > TICK)
      [[likely]] {
    unit.dot_soonest -= TICK;
    ++unit.dot_countdowns_owed;
    return;
  }
  _deal_due_dots(unit, dt);
}

[[gnu::always_inline]] inline void BattleEngine::_count_unit_down(BattleUnit& unit, double dt,
                                                                  double* control_tally) {
  // The layers are ordered by their end: the first tells whether any ends now.
  if (!unit.shield_layers.empty() && unit.shield_layers.front().until <= elapsed + NEAR_EPSILON) _expire_shields(unit);
  if (unit.control_remaining > 0.0) {
    if (control_tally != nullptr) *control_tally += std::min(unit.control_remaining, dt);
    unit.control_remaining = std::max(0.0, unit.control_remaining - dt);
  }
  if (unit.brittle_remaining > 0.0) {
    unit.brittle_remaining = std::max(0.0, unit.brittle_remaining - dt);
    if (unit.brittle_remaining <= 0.0) unit.brittle_value = 0.0;
  }
  _count_down_buffs(unit, dt);
  if (!unit.dots.empty()) _count_down_dots(unit, dt);
  unit.attack_timer -= dt;
}

[[gnu::always_inline]] inline void BattleEngine::_side_tick(BattleSide& side, double dt) {
  BattleUnit* hero = side.hero_unit;
  if (!hero->alive || finished) return;
  if ((side.tick_asks & SideTickAsks::HOOKS) && !_side_hooks_run(side)) return;

  // A rest never goes below 0: one at 0 stays there, and once every one is
  // there the count-down waits for the next rest.
  if (side.triggers_resting) {
    bool resting = false;
    for (BattleCard& card : side.triggers) {
      if (!(card.cd_left > 0.0)) continue;
      card.cd_left = std::max(0.0, card.cd_left - dt);
      resting |= card.cd_left > 0.0;
    }
    side.triggers_resting = resting;
  }

  // Most ticks no timer runs out: the count-down only counts. Only a cast can
  // end the duel or fell the hero.
  if (side.active_timers.fix_rituals(side.actives)) side.holds_lich = side.active_index("necro_lich") >= 0;
  // While the hero is controlled nothing is cast, and a due card waits as
  // it is; only the lich has a rule of its own then.
  if (side.active_timers.count_down(dt) && (hero->control_remaining <= 0.0 || side.holds_lich)) {
    _cast_due_cards(side);
    if (finished || !hero->alive) return;
  }

  // The lock never goes below 0: one at 0 stays there. A ritual locks the
  // next one for a while: many ticks count a lock down.
  if (side.tick_asks & SideTickAsks::SPELL_LOCK) _count_spell_lock_down(side, dt);
  // A side without periodic cards or effects (its triggers as last seen) has
  // only its rituals and its ultimate left to ask for.
  const BattleCard* const triggers = side.triggers.data();
  if ((side.tick_asks & SideTickAsks::PERIODIC_WORK) == 0 &&
      side.periodic_cards.made_for(triggers, triggers + side.triggers.size())) [[likely]] {
    if (_ritual_due(side) && !_cast_next_ritual(side)) return;
  } else if (!_side_periodic_work(side, dt)) {
    return;
  }
  // The ultimate, once the mana is full.
  // Full mana is the rare half of the test, asked first. A controlled hero
  // waits with full mana; only a wait before its first ultimate is noted.
  if (hero->mana >= 100.0 && hero->alive && (hero->control_remaining <= 0.0 || side.ult_casts == 0)) {
    _ult_at_full_mana(side);
  }
}

[[gnu::always_inline]] inline void BattleEngine::_count_spell_lock_down(BattleSide& side, double dt) {
  if (side.spell_lock > 0.0) side.spell_lock = std::max(0.0, side.spell_lock - dt);
  if (!(side.spell_lock > 0.0)) side.tick_asks &= static_cast<uint8_t>(~SideTickAsks::SPELL_LOCK);
}

[[gnu::noinline]] bool BattleEngine::_side_hooks_run(BattleSide& side) {
  if (_side_hooks_pending(side) && !_run_side_hooks(side)) return false;
  // The one-time hooks, once done, stay done; the clover and the delayed
  // heals note themselves again when they come back.
  if (side.timed_hooks_done && !side.clover_next && side.source_pulses.empty()) {
    side.tick_asks &= static_cast<uint8_t>(~SideTickAsks::HOOKS);
  }
  return true;
}

[[gnu::noinline]] bool BattleEngine::_side_periodic_work(BattleSide& side, double dt) {
  if (_ritual_due(side) && !_cast_next_ritual(side)) return false;

  const PeriodicCards& periodic = _periodic_cards(side);
  if (periodic.at != 0 || periodic.beyond) {
    side.note_tick_ask(SideTickAsks::PERIODIC_CARDS);
    if (periodic_card_may_fire(side, periodic) && !_fire_periodic_cards(side, periodic)) return false;
  } else {
    side.tick_asks &= static_cast<uint8_t>(~SideTickAsks::PERIODIC_CARDS);
  }

  // These fire while the hero is controlled too.
  if (side.tick_asks & SideTickAsks::PERIODICS) {
    if (side.periodics.empty()) side.tick_asks &= static_cast<uint8_t>(~SideTickAsks::PERIODICS);
    for (PeriodicEffect& periodic_effect : side.periodics) {
      periodic_effect.timer -= dt;
      if (periodic_effect.timer > 0.0) continue;
      periodic_effect.timer = periodic_effect.interval;
      _fire_synergy_periodic(side, periodic_effect);
      if (finished) return false;
    }
  }
  return true;
}

void BattleEngine::_step(double dt) {
  // The tick's own step, the one a duel takes, is written into the code: its
  // count-downs then need not ask whether they go by it.
  if (dt == TICK) [[likely]] {
    _duel_tick(TICK);
  } else {
    _duel_tick(dt);
  }
}

[[gnu::always_inline]] inline void BattleEngine::_tick_step() {
  // The engine itself takes its tick in line; a subclass's goes by its `_step`.
  if (_no_overrides) [[likely]] {
    _duel_tick(TICK);
  } else {
    _step(TICK);
  }
}

[[gnu::always_inline]] inline void BattleEngine::_duel_tick(double dt) {
  if (finished || !_duel_made()) return;
  _tick_two_sides(dt);
}

[[gnu::always_inline]] inline void BattleEngine::_tick_two_sides(double dt) {
  elapsed += dt;
  const int first = _duel_turn;
  _duel_turn = 1 - first;
  // Units made during this tick first act in the next one.
  const std::size_t count = units.size();
  // A duel's sides never move once made. Picked, not indexed: no multiplying
  // by the size of a side each tick.
  BattleSide* const side_0 = sides.data();
  BattleSide* const side_1 = side_0 + 1;
  BattleSide* const in_turn[2] = {first == 0 ? side_0 : side_1, first == 0 ? side_1 : side_0};

  for (BattleSide* side : in_turn) {
    BattleUnit* hero = side->hero_unit;
    if (!hero->alive) continue;
    _advance_living_unit(*hero, dt, &side->control_seconds);
    if (finished) return;
  }
  // A unit never comes back to life: the summons that fell before every
  // living one need no more looking at.
  while (_first_acting < count && !units[_first_acting]->alive) ++_first_acting;
  if (_first_acting < count) _advance_summons(first, count, dt);
  if (finished) return;
  for (BattleSide* side : in_turn) {
    _side_tick(*side, dt);
    if (finished) return;
  }
  // A duel ends only when a hero falls: while both stand, the virtual end
  // check is spared.
  if (!side_0->hero_unit->alive || !side_1->hero_unit->alive) _check_end();
  if (!finished && elapsed >= time_limit) _finish_by_timeout();
}

void BattleEngine::_advance_summons(int first, std::size_t count, double dt) {
  // One pass: the side in turn's summons act as it meets them; the other
  // side's are noted and act after them, in their order, if still standing.
  constexpr std::size_t NOTED = 16;
  if (count - _first_acting <= NOTED) {
    std::array<BattleUnit*, NOTED> later;
    std::size_t noted = 0;
    for (std::size_t i = _first_acting; i < count; ++i) {
      BattleUnit& unit = *units[i];
      if (unit.side != first) {
        if (unit.side == 1 - first) later[noted++] = &unit;
        continue;
      }
      if (!unit.alive) continue;
      _advance_living_unit(unit, dt, nullptr);
      if (finished) return;
    }
    for (std::size_t k = 0; k < noted; ++k) {
      if (!later[k]->alive) continue;
      _advance_living_unit(*later[k], dt, nullptr);
      if (finished) return;
    }
    return;
  }
  for (const int side_index : {first, 1 - first}) {
    for (std::size_t i = _first_acting; i < count; ++i) {
      BattleUnit& unit = *units[i];
      if (unit.side != side_index || !unit.alive) continue;
      _advance_living_unit(unit, dt, nullptr);
      if (finished) return;
    }
  }
}

void BattleEngine::_update_side_actions(BattleSide& side, double dt) {
  if (side.hero_unit != nullptr) _side_tick(side, dt);
}

void BattleEngine::_advance_duel_unit(BattleUnit& unit, double dt) {
  if (unit.alive) _advance_living_unit(unit, dt, _control_tally(unit));
}

void BattleEngine::_update_unit_timers(BattleUnit& unit, double dt) {
  _count_unit_down(unit, dt, _control_tally(unit));
  _settle_dots(unit);
}

void BattleEngine::_count_down_buffs_by(BattleUnit& unit, double dt) {
  const uint32_t before = unit.buff_countdowns;
  ++unit.buff_countdowns;
  for (UnitBuff& buff : unit.buffs) _time_buff(unit, buff, buff.remaining_at(before, TICK) - dt);
  unit.note_buffs_timed();
  _note_next_buff_end(unit);
}

void BattleEngine::_drop_spent_buffs(BattleUnit& unit) {
  const uint32_t now = unit.buff_countdowns;
  // A buff timed as far as a timing looks may have seconds left after it.
  const auto timed_again = [&unit, now](UnitBuff& buff) {
    if (buff.runs_out_at - buff.timed_at != UnitBuff::LONGEST_TIMED) return false;
    const double left = buff.remaining_at(now, TICK);
    if (left <= 0.0) return false;
    _time_buff(unit, buff, left);
    return true;
  };
  // One pass keeps the running buffs in their order and notes the next end.
  uint32_t next_end = UINT32_MAX;
  std::size_t kept = 0;
  for (UnitBuff& buff : unit.buffs) {
    if (buff.runs_out_at <= now && !timed_again(buff)) continue;
    next_end = std::min(next_end, buff.runs_out_at);
    unit.buffs[kept++] = buff;
  }
  unit.buffs.resize(kept);
  unit.note_buffs_timed();
  unit.next_buff_end = next_end;
  _resum_buffs(unit);
}

void BattleEngine::_time_buff(const BattleUnit& unit, UnitBuff& buff, double seconds) {
  buff.timed_remaining = seconds;
  buff.timed_at = unit.buff_countdowns;
  buff.runs_out_at = buff.timed_at + UnitBuff::countdowns_to_run_out(seconds, TICK);
}

void BattleEngine::_note_next_buff_end(BattleUnit& unit) {
  uint32_t next = UINT32_MAX;
  for (const UnitBuff& buff : unit.buffs) next = std::min(next, buff.runs_out_at);
  unit.next_buff_end = next;
}

void BattleEngine::_refresh_buff(BattleUnit& unit, UnitBuff& buff, double value, double duration) {
  _time_buff(unit, buff, duration);
  buff.value = value;
  // Only the sum of the buff's own kind changes: it alone is summed again.
  if (unit.buffs_summed == unit.buffs.size()) {
    unit.buff_totals[static_cast<std::size_t>(buff.kind)] = _sum_buffs(unit, buff.kind);
  } else {
    _resum_buffs(unit);
  }
  // The buff may have been the first to run out.
  _note_next_buff_end(unit);
}


void BattleEngine::_tick_dots(BattleUnit& unit, double dt) {
  _count_down_dots(unit, dt);
  _settle_dots(unit);
}

void BattleEngine::_process_unit_attack(BattleUnit& unit, double /*dt*/) {
  if (finished || !unit.alive || unit.control_remaining > 0.0 || unit.attack_timer > 0.0) return;
  // Time spent below 0 is not carried over.
  unit.attack_timer = _attack_interval(unit);
  _perform_basic_attack(unit);
  _check_end();
}

// ---- Reading ----------------------------------------------------------------

BattleUnit* BattleEngine::get_unit(int uid) {
  if (uid < 1 || static_cast<std::size_t>(uid) > _unit_store.size()) return nullptr;
  return _unit_store[static_cast<std::size_t>(uid) - 1].get();
}

const BattleUnit* BattleEngine::get_unit(int uid) const {
  if (uid < 1 || static_cast<std::size_t>(uid) > _unit_store.size()) return nullptr;
  return _unit_store[static_cast<std::size_t>(uid) - 1].get();
}

// ---- Sides against each other -------------------------------------------------

int BattleEngine::_enemy_of(int owner) const { return 1 - owner; }

bool BattleEngine::_hostile(int a, int b) const { return a != b; }

void BattleEngine::_check_storm_response(int owner) {
  const int enemy = _enemy_of(owner);
  if (enemy < 0 || static_cast<std::size_t>(enemy) >= sides.size()) return;
  _try_storm(sides[static_cast<std::size_t>(enemy)]);
}

BattleUnit* BattleEngine::_enemy_hero(int owner) { return get_side_hero(_enemy_of(owner)); }

}  // namespace velkor
