#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "battle/battle_card.h"
#include "battle/battle_event.h"
#include "battle/battle_moment.h"
#include "battle/battle_side.h"
#include "battle/battle_summary.h"
#include "battle/battle_unit.h"
#include "battle/buff_stat_words.h"
#include "battle/cast_context.h"
#include "battle/combat_stats.h"
#include "battle/field_motion.h"
#include "battle/hit_options.h"
#include "battle/hit_source.h"
#include "battle/moment_journal.h"
#include "battle/participant.h"
#include "battle/text_table.h"
#include "catalog/action_record.h"
#include "catalog/skill_record.h"
#include "catalog/stat_mods.h"
#include "core/seeded_rng.h"

namespace velkor {

// The deterministic simulation of one duel between two tournament seats, in
// fixed steps of 0.05 s of battle time until a hero dies or 90 s have passed.
// It has no clock, no display and no callbacks: the caller steps it, reads its
// live records (`sides`, `units`), drains its events and asks for its summary.
//
// The same inputs and seed give the same duel on every machine: the server
// computes every online duel and every client recomputes it, so the order of
// every step and of every draw from `rng` is part of the contract. Battle time
// is a running sum of TICK; thresholds on it carry fixed margins.
//
// One object serves one duel (a later `configure` starts afresh). It is the
// base of the team simulation and of the what-if re-run, which replace the
// virtual operations below; every use of what those decide goes through them.
// The operations are spread over several files by concern:
//   battle_engine.cpp           set-up, stepping, the tick (the side's own with it), unit timers
//   battle_engine_side.cpp      building a side and its hero
//   battle_engine_opening.cpp   opening protection, start effects, first move
//   battle_engine_effects.cpp   relic, recipe and school-tier machinery
//   battle_engine_events.cpp    events, moments, summary
//   battle_engine_attack.cpp    basic attacks and what a hit sets off
//   battle_engine_casting.cpp   mana, cooldowns, the side tick's rare steps and casting
//   battle_engine_actions.cpp   card actions, targets, summons and seals
//   battle_engine_damage.cpp    the damage pipeline
//   battle_engine_heals.cpp     heals, shields, damage over time, control
//   battle_engine_end.cpp       buffs, triggered cards, death, the end
class BattleEngine {
 public:
  // The arena placement component, under the name the team arena reads.
  using Formation = FieldMotion;
  // Units chosen by an operation (targets, struck lists).
  using UnitList = std::vector<BattleUnit*>;
  // Ritual charge a hero gains from a full-strength hit it takes.
  static constexpr double RITUAL_CHARGE_PER_HIT_TAKEN = 1.8;

  static constexpr double TICK = 0.05;
  static constexpr double DEFAULT_TIME_LIMIT = 90.0;
  static constexpr double BASE_CRIT_MULT = 1.5;
  static constexpr int GUARD_ROUND = 7;
  static constexpr double GUARD_SECONDS = 5.0;
  static constexpr double GUARD_REDUCTION = 0.2;
  static constexpr int FREE_OPENING_STRIKES = 4;
  static constexpr double OPENING_STRIKE_GAP = 0.45;
  static constexpr double FROST_DELAY = 5.0;
  static constexpr int FROST_TICKS = 2;
  static constexpr double FROST_BONUS = 0.3;
  static constexpr int SHARD_CHARGES = 2;
  static constexpr double SHARD_PER_HIT = 30.0;
  static constexpr int TEAM_STAR_THRESHOLD = 114;
  static constexpr int TEAM_HP_PER_STAR = 25;
  static constexpr int TEAM_HP_CAP = 1200;
  static constexpr double SEAL_LIMIT = 60.0;
  static constexpr int MAX_TICKS_PER_UPDATE = 80;
  static constexpr int MAX_SIMULATED_TICKS = 20000;
  static constexpr std::size_t JOURNAL_LIMIT = 120;
  // Records kept room for at the start: a duel that runs to the time limit
  // records about 1,800 moments.
  static constexpr std::size_t JOURNAL_RESERVE = 2048;
  static constexpr std::size_t HIGHLIGHT_LIMIT = 3;
  static constexpr std::size_t MAX_DOTS = 16;
  static constexpr double SHIELD_CAP = 1.2;  // × maximum HP
  // Margins of comparisons on battle time and near-equality.
  static constexpr double TIME_EPSILON = 0.000001;
  static constexpr double NEAR_EPSILON = 0.00001;
  // The familiar the griffin's egg hatches: the one of this hero.
  static constexpr std::string_view GRIFFIN_FAMILIAR = "aurea";
  // What the event of a formation's turn puts after the formation's name
  // (" · щит на 4 с" and the like); "" for an id that is no formation.
  static std::string_view formation_suffix(std::string_view id);

  // ---- Public fields: read by screens, the arena, the server, previews and
  // subclasses; written only where said. ----
  SeededRng rng;                    // the engine's only source of chance
  std::vector<BattleSide> sides;     // sides[i] is side i
  std::vector<BattleUnit*> units;   // every fighter ever made: the two heroes, then summons
  std::vector<BattleEvent> events;  // recorded since the last drain_events
  double elapsed = 0.0;             // sum of the tick lengths
  bool finished = false;
  int winner_side = -1;
  bool silent = false;  // no events recorded; everything else runs the same
  // False for an engine only read after configure (a stat snapshot): it then
  // skips taking the room the ticks would otherwise allocate.
  bool will_tick = true;
  double time_limit = DEFAULT_TIME_LIMIT;
  int64_t seed_used = 0;
  FieldMotion field;

  BattleEngine();
  virtual ~BattleEngine();

  // Frees the records, lists and journals that the engines gone left to this
  // thread's next engines, and the room of the summaries gone; those then
  // start in fresh memory again.
  static void release_kept_records();

  // The clock a duel configured with seed 0 draws its seed from; the
  // machine's until another is set. Must outlive the engine.
  void set_clock(const Clock& clock) { _clock = &clock; }
  BattleEngine(const BattleEngine&) = delete;
  BattleEngine& operator=(const BattleEngine&) = delete;

  // ---- Life cycle ----
  // Resets the engine and sets up a duel between two seats (read, never
  // changed). `active_schools` is the run's list, which the duel does not
  // depend on; a seed of 0 takes the clock; the round sets the opening guard.
  void configure(const Participant& participant_a, const Participant& participant_b,
                 std::span<const std::string> active_schools, int64_t p_seed = 0, int round_number = 1);
  // Adds battle time and runs every whole tick that fits, at most 80 a call.
  void update(double delta);
  // Runs the duel to its end (0 or less counts as 90 s) and answers the summary.
  BattleSummary simulate_to_end(double max_seconds = DEFAULT_TIME_LIMIT);

  // ---- Reading ----
  // The engine's own live records; nullptr when there is none.
  BattleUnit* get_unit(int uid);
  const BattleUnit* get_unit(int uid) const;
  BattleUnit* get_side_hero(int side_index) {
    if (side_index < 0 || static_cast<std::size_t>(side_index) >= sides.size()) return nullptr;
    return sides[static_cast<std::size_t>(side_index)].hero_unit;
  }
  const BattleUnit* get_side_hero(int side_index) const {
    if (side_index < 0 || static_cast<std::size_t>(side_index) >= sides.size()) return nullptr;
    return sides[static_cast<std::size_t>(side_index)].hero_unit;
  }
  const std::vector<BattleUnit*>& get_render_units() const { return units; }
  // The events since the last call; each event is handed out once.
  std::vector<BattleEvent> drain_events();
  // The same into `into` (its former content dropped): the two vectors trade
  // their room, so a caller that keeps `into` from frame to frame makes
  // neither allocate once both have grown.
  void drain_events(std::vector<BattleEvent>& into);
  // Callable at any time; built afresh on every call.
  virtual BattleSummary get_summary() const;
  // The moment journal in order of recording, put together from the compact
  // records on reading.
  const std::vector<BattleMoment>& moments() const;
  std::string_view reason() const { return _reason; }
  CombatStats combat_stats(const BattleUnit* unit) const;

  // ---- Class-level rules ----
  static double opening_protection(int round_number);
  static bool can_prepare_first(const SkillRecord& skill);
  static bool is_opening_strike(std::span<const ActionRecord> actions);
  static int team_health_bonus(int total_stars);
  static StatMods _empty_mods() { return StatMods(); }

  // ---- Building blocks, called directly by previews and subclasses ----
  // A preview builds a side without `configure`: `_reset_battle(1)`, then
  // `_add_participant` (without a lane the side takes the next free index)
  // and `_create_hero_unit`. Each reads only the keys its rule names, so a
  // probe record with a few keys set is enough.

  // Empties the engine and seeds its generator (0 takes the clock).
  void _reset_battle(int64_t p_seed);
  // Builds a side from a deep copy of the seat (cards at their stars, forks
  // and temper, talents, hero passive, branch path, relic and school-tier
  // modifiers, first card timers: one draw per timed card) and appends it.
  void _add_participant(const Participant& participant, std::span<const std::string> schools, int lane = -1);
  // Makes the side's hero from its record and the side's modifiers and
  // appends it to `units`. Two draws.
  BattleUnit& _create_hero_unit(BattleSide& side);
  // Adds the set-up effects of the side's relics (not its chosen tactical
  // relic) to its modifiers and flags. Draws nothing.
  void _apply_relic_mods(BattleSide& side);
  // Records the side's school tiers (2, 4, 6) and adds their modifiers and
  // flags, every lower tier included. Draws nothing.
  void _apply_synergies_to_side(BattleSide& side);
  // The start shields, summons and periodic effects of a side, the opening
  // volley spacing and the first move.
  void _apply_side_start(BattleSide& side);
  void _update_unit_timers(BattleUnit& unit, double dt);
  // Its body, which the duel's own tick takes in whole. The seconds the unit
  // spends controlled are added to `control_tally` (a hero's side's
  // `control_seconds`), unless it is none.
  inline void _count_unit_down(BattleUnit& unit, double dt, double* control_tally);
  double* _control_tally(const BattleUnit& unit) {
    return unit.is_hero ? &sides[static_cast<std::size_t>(unit.side)].control_seconds : nullptr;
  }
  // Counts the unit's buffs down and drops the ones that ran out.
  // Defined inline for the tick, which takes it in whole.
  static inline void _count_down_buffs(BattleUnit& unit, double dt);
  // The count-down that counting alone cannot do, by a step other than the
  // tick or over buffs put in the list from outside: every buff is timed anew.
  static void _count_down_buffs_by(BattleUnit& unit, double dt);
  static void _drop_spent_buffs(BattleUnit& unit);
  // Times `buff` from `seconds` left at the unit's present count-down.
  static void _time_buff(const BattleUnit& unit, UnitBuff& buff, double seconds);
  // Notes the first count-down in which one of the unit's buffs runs out.
  static void _note_next_buff_end(BattleUnit& unit);
  // A buff set again: its new value and seconds.
  static void _refresh_buff(BattleUnit& unit, UnitBuff& buff, double value, double duration);
  void _process_unit_attack(BattleUnit& unit, double dt);
  // The side's own tick: relic hooks, timed cards, rituals, periodic passives
  // and effects, the ultimate.
  void _update_side_actions(BattleSide& side, double dt);
  // Its body for a side whose hero is made, which the duel's own tick takes
  // in whole.
  inline void _side_tick(BattleSide& side, double dt);
  // Its rare steps, kept out of its every-tick path: the next ritual, once the
  // charge is full; the ultimate, once the mana is (false: the tick stops).
  bool _cast_next_ritual(BattleSide& side);
  // Whether the side's next ritual is due: the charge full, no lock, the hero free.
  static bool _ritual_due(const BattleSide& side) {
    return side.spell_charge >= 100.0 && !side.rituals.empty() && side.spell_lock <= 0.0 &&
           side.hero_unit->control_remaining <= 0.0;
  }
  void _ult_at_full_mana(BattleSide& side);
  // The relic hooks while the side's `tick_asks` says they may act, the
  // spell lock's count-down, and the rituals and periodic work of a side
  // with periodic cards or effects (false: the tick stops). Each clears the
  // asks it finds done.
  bool _side_hooks_run(BattleSide& side);
  inline void _count_spell_lock_down(BattleSide& side, double dt);
  bool _side_periodic_work(BattleSide& side, double dt);
  // Which of the side's triggered cards are periodic, worked out again when the list changed.
  // Asked every tick, so made in line.
  static const PeriodicCards& _periodic_cards(const BattleSide& side) {
    const BattleCard* const begin = side.triggers.data();
    if (!side.periodic_cards.made_for(begin, begin + side.triggers.size())) _find_periodic_cards(side);
    return side.periodic_cards;
  }
  static void _find_periodic_cards(const BattleSide& side);
  // The periodic passives of the side's tick that are due. False: the side's tick stops here.
  bool _fire_periodic_cards(BattleSide& side, const PeriodicCards& periodic);
  // Whether a relic hook or recipe of the side's tick may act now: false
  // only where `_run_side_hooks` would do nothing.
  bool _side_hooks_pending(BattleSide& side) const;
  // The clover, delayed heals, sun dial, timed recipes and griffin egg of the
  // side's tick. False: the side's tick stops here.
  bool _run_side_hooks(BattleSide& side);
  // Mana scaled by the side's mana regeneration, kept within 0..100; works on
  // any record with `alive` and `mana` (a bare probe unit learns the gain).
  void _gain_mana(BattleUnit* unit, double amount, const BattleSide& side) {
    if (unit == nullptr || !unit->alive) return;
    if (unit->mana_aid && (unit->mana < 100.0 || amount < 0.0)) unit->mana_aid.reset();
    unit->mana = std::clamp(unit->mana + amount * (1.0 + side.mods.get(StatKey::mana_regen)), 0.0, 100.0);
  }
  // A card's effective cooldown: reduced by at most 55%, never below 1 s.
  double _skill_cooldown(const BattleSide& side, double base) const;
  // Asked on every swing and hit, so made in line, as the armour below.
  double _attack_interval(const BattleUnit& unit) const {
    const double speed = 1.0 + _buff_total(&unit, BuffStat::attack_speed);
    const double slow = 1.0 + std::min(0.6, _buff_total(&unit, BuffStat::slow));
    return std::max(0.25, unit.base_interval / speed * slow);
  }
  double _crit_chance(const BattleUnit* unit, double bonus = 0.0) const {
    if (unit == nullptr) return std::clamp(bonus, 0.0, 0.75);
    return std::clamp(_plus_buffs(unit->base_crit, unit, BuffStat::crit) + bonus, 0.0, 0.75);
  }
  void _resolve_opening_banishments();
  // The side's chosen tactical relic, once a duel, while its hero lives.
  bool _activate(BattleSide& side, RelicId relic) {
    // Asked on many hits and casts: a side whose chosen relic is another one
    // is answered here.
    return relic != RelicId::count && side.tactical_code == relic && !side.relic_triggered &&
           _activate_chosen(side, relic);
  }
  // `_activate` for the side's chosen relic, not used yet.
  bool _activate_chosen(BattleSide& side, RelicId relic);
  void _emit_synergies(const BattleSide& side);
  void _heal_unit(BattleUnit* target, double raw_amount, BattleSide& source_side, std::string_view source_key,
                  std::string_view source_name, std::string_view source_color);
  void _grant_shield(BattleUnit* target, double raw_amount, BattleSide& source_side, std::string_view source_key,
                     std::string_view source_name, std::string_view source_color, double duration = 0.0,
                     bool refresh = false);
  void _clear_catalyst(BattleUnit& unit);
  // A buff of a stat named by its word. A word with a code goes by the code
  // (worked out as the call is compiled where the word is written out in it).
  void _add_buff(BattleUnit* target, std::string_view stat, double value, double duration, std::string_view source,
                 bool is_flat = false, bool refresh = false) {
    const BuffStat kind = buff_stat_code(stat);
    if (kind != BuffStat::other) {
      _add_buff(target, kind, value, duration, source, is_flat, refresh);
    } else {
      _add_other_buff(target, stat, value, duration, source, is_flat, refresh);
    }
  }
  // A buff of a stat word without a code: kept as given, changing nothing.
  void _add_other_buff(BattleUnit* target, std::string_view stat, double value, double duration,
                       std::string_view source, bool is_flat, bool refresh);
  // The same for a stat known by its code: no words are compared. `other`
  // has no word of its own and goes by the overload above.
  void _add_buff(BattleUnit* target, BuffStat stat, double value, double duration, std::string_view source,
                 bool is_flat = false, bool refresh = false);
  // Puts a new buff last on the unit's list; its stat word is the table's copy.
  inline void _push_buff(BattleUnit& target, BuffStat kind, std::string_view kept_stat, double value,
                         double duration, std::string_view source, bool is_flat);
  int _survivor_count(int side_index) const;
  // The id of `text` in the duel's text table by way of the last id `cached`
  // named, which is updated.
  TextTable::TextId _cached_text(TextTable::TextId& cached, std::string_view text);
  // The same, but a text that is the very view the table handed out for
  // `cached` is known by its address, without the call that compares letters.
  TextTable::TextId _known_text(TextTable::TextId& cached, std::string_view text) {
    if (cached != TextTable::NO_TEXT) {
      const std::string_view known = _journal.text(cached);
      if (known.data() == text.data() && known.size() == text.size()) return cached;
    }
    return _cached_text(cached, text);
  }
  // The kept copy of a text a record names again and again, remembered in
  // `memo` (a record's texts stay as they are while a duel reads them; one
  // that no longer has the copy's length is looked up afresh).
  std::string_view _kept(TextTable::Remembered& memo, std::string_view text) {
    const std::string_view kept = _journal.texts().keep(memo, text);
    if (kept.size() == text.size()) return kept;
    memo = {};
    return _journal.texts().keep(memo, text);
  }
  // The side's shown name in the duel's text table.
  TextTable::TextId _display_text(const BattleSide& side) {
    if (side.display_text == TextTable::NO_TEXT) side.display_text = _journal.intern(side.display_name);
    return side.display_text;
  }
  // The school a source key counts for on a side.
  std::string_view _source_school(const BattleSide& side, std::string_view key);
  // Its id in the duel's text table, kept with the key's lookups.
  TextTable::TextId _school_text(const BattleSide& side, std::string_view key);
  TextTable::TextId _school_text(SourceKeyInfo& info, const BattleSide& side) {
    if (info.school_text == TextTable::NO_TEXT) info.school_text = _journal.intern(_school_or_hero(side, info.school));
    return info.school_text;
  }
  static std::string_view _school_or_hero(const BattleSide& side, std::optional<std::string_view> school);
  // What is known of a source key on a side, looked up once per side. The
  // reference lasts until the side meets its next new key.
  SourceKeyInfo& _key_info(const BattleSide& side, std::string_view key) {
    SourceKeys& keys = side.source_keys;
    if (keys.last_at >= 0 && key.data() == keys.last_key.data() && key.size() == keys.last_key.size()) {
      return keys.infos[static_cast<std::size_t>(keys.last_at)];
    }
    return _look_up_key(side, key);
  }
  // `_key_info` past its check of the key asked last.
  SourceKeyInfo& _look_up_key(const BattleSide& side, std::string_view key);
  // The same for the source of a hit, found by the key's id.
  SourceKeyInfo& _key_info(const BattleSide& side, const HitSource& hit) {
    SourceKeys& keys = side.source_keys;
    if (hit.key_text < keys.at_text.size()) {
      const int at = keys.at_text[hit.key_text];
      if (at >= 0) return keys.infos[static_cast<std::size_t>(at)];
    }
    return _look_up_key(side, hit.key);
  }
  // The source of a hit that starts now on `side`: the key kept by the
  // duel's text table and known to the side.
  // By the key's id: a hit seldom comes from the key its side asked for last.
  HitSource _hit_source(const BattleSide& side, std::string_view key, std::string_view name, std::string_view color) {
    const TextTable::TextId key_text = _journal.intern(key);
    const std::string_view kept = _journal.text(key_text);
    const SourceKeys& keys = side.source_keys;
    if (key_text >= keys.at_text.size() || keys.at_text[key_text] < 0) _look_up_key(side, kept);
    return HitSource{kept, name, color, key_text};
  }
  // The running tally of a source on a side, made on first use with this
  // name and colour; `_find_tally` makes none.
  RunningTally& _tally(BattleSide& side, std::string_view key, std::string_view name, std::string_view color);
  RunningTally& _tally(BattleSide& side, SourceKeyInfo& info, std::string_view name, std::string_view color);
  RunningTally* _find_tally(BattleSide& side, std::string_view key);
  // The school of a key by the catalog and the engine's own keys; none when
  // it is the hero's.
  static std::optional<std::string_view> _key_school(std::string_view key);
  // The same with the key's catalog card, already looked up (nullptr: none).
  static std::optional<std::string_view> _key_school(std::string_view key, const SkillRecord* skill);
  // Records one event (nothing while silent).
  void _emit(BattleEvent event);

 protected:
  // ---- Overridable operations, in the order the subclasses know them ----
  virtual int _enemy_of(int owner) const;
  virtual bool _hostile(int a, int b) const;
  virtual void _check_storm_response(int owner);
  virtual void _step(double dt);
  // The body of the duel's `_step`, taken in whole by it.
  inline void _duel_tick(double dt);
  // Its tick of a duel that is not over and is made (`_duel_made`).
  inline void _tick_two_sides(double dt);
  // Whether the duel has its two sides and their heroes, as `configure`
  // leaves it; before that a tick does nothing.
  bool _duel_made() const {
    return sides.size() >= 2 && sides[0].hero_unit != nullptr && sides[1].hero_unit != nullptr;
  }
  // One tick of `update` and `simulate_to_end`.
  inline void _tick_step();
  // Builds the seat into `side`, a blank record already in its place.
  virtual void _build_side(BattleSide& side, const Participant& participant, int index);
  virtual void _prepare_first_move(BattleSide& side);
  virtual void _try_storm(BattleSide& side);
  virtual void _post_hit(BattleSide& side, BattleUnit* attacker, BattleUnit& target, const HitOptions& opts,
                         std::string_view key);
  // Its body, which the engine's own hits take in line; `side_rules` are
  // the side's `_hit_rules`, `victim` is the target's side. The key comes by
  // reference: it is read only where a rule may answer.
  inline void _post_hit_steps(BattleSide& side, const uint32_t& side_rules, BattleUnit* attacker, BattleUnit& target,
                              BattleSide& victim, const HitOptions& opts, const std::string_view& key);
  // `_post_hit` past its check that a rule of either side may answer the hit.
  void _post_hit_rules(BattleSide& side, BattleUnit* attacker, BattleUnit& target, const HitOptions& opts,
                       std::string_view key);
  // What a hit that leaves the victim's hero standing sets off on its side,
  // and whether the side holds any rule of it (worked out once a duel).
  void _hero_post_hit(BattleSide& victim, BattleUnit* attacker, BattleUnit& target, const HitOptions& opts);
  bool _answers_hero_hits(const BattleSide& victim);
  // The source of a unit's basic attacks, resolved once a duel.
  const HitSource& _basic_source(BattleSide& side, BattleUnit& attacker);
  // The side's source `which` of an effect of its hero's landed hits, with
  // these texts, resolved on its first use (a side is new each duel).
  const HitSource& _on_hit_source(BattleSide& side, BattleSide::OnHitSource which, std::string_view key,
                                  std::string_view name, std::string_view color) {
    HitSource& kept = side.on_hit_sources[static_cast<std::size_t>(which)];
    if (kept.key_text == TextTable::NO_TEXT) [[unlikely]] _keep_source(side, kept, key, name, color);
    return kept;
  }
  void _keep_source(BattleSide& side, HitSource& kept, std::string_view key, std::string_view name,
                    std::string_view color);
  // One action of a cast. The second form resolves the source first, for a
  // caller outside a card's cast.
  virtual void _apply_action(const CastContext& cast, const ActionRecord& action);
  // Its body, which a card's cast takes in whole when nothing overrides it.
  inline void _action_steps(const CastContext& cast, const ActionRecord& action);
  void _apply_action(BattleSide& side, BattleUnit& caster, const ActionRecord& action, const BattleCard& entry,
                     std::string_view source_key, std::string_view source_name, std::string_view source_color,
                     double mult, bool is_skill, BattleUnit* context);
  // The targets of an action among the enemies, and of a heal, shield or
  // buff, written into `out` (emptied first), by the target word or its code.
  // Every target choice of an action goes through these and `_one_target`.
  void _resolve_targets(BattleSide& side, std::string_view target_type, BattleUnit* context, bool prefer_hero,
                        UnitList& out);
  void _resolve_targets(BattleSide& side, ActionTarget target_type, BattleUnit* context, bool prefer_hero,
                        UnitList& out);
  void _resolve_support_targets(BattleSide& side, std::string_view target_type, BattleUnit* context,
                                UnitList& out);
  void _resolve_support_targets(BattleSide& side, ActionTarget target_type, BattleUnit* context, UnitList& out);
  // The one target of an action that has one at most, in `out` (nullptr:
  // none); false when the target word names a list.
  bool _one_target(BattleSide& side, ActionTarget target_type, bool support, BattleUnit* context,
                   BattleUnit*& out);
  // The one living enemy unit (non-hero with `summons_only`) an action for
  // them all strikes, or the enemy hero when none lives; false when two or more do.
  bool _one_of_enemies(BattleSide& side, bool summons_only, BattleUnit*& out);
  // The one overridable entry of every hit: basic attacks, card hits, damage
  // over time, reflections and every other source come through it.
  virtual double _deal_damage(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                              std::string_view source_key, std::string_view source_name,
                              std::string_view source_color, HitOptions& opts);
  // A hit whose source `_hit_source` resolved already (a card, a dot or a
  // reflection that strikes again): it goes through `_deal_damage` with the
  // source's texts, and the engine's own `_deal_damage` takes the resolved
  // record instead of looking the key up again, as long as the texts it is
  // handed are the record's own.
  double _deal_hit(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                   const HitSource& hit, HitOptions& opts) {
    // The engine's own class has no override to show the hit to.
    if (_no_overrides) [[likely]] return _deal_resolved(attacker, target, raw_amount, source_side_index, hit, opts);
    _resolved_hit = &hit;
    const double dealt = _deal_damage(attacker, target, raw_amount, source_side_index, hit.key, hit.name, hit.color, opts);
    _resolved_hit = nullptr;  // an override that dealt nothing leaves it unread
    return dealt;
  }
  // The engine's own `_deal_damage` for a source it must resolve first.
  double _deal_unresolved(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                          std::string_view source_key, std::string_view source_name, std::string_view source_color,
                          HitOptions& opts);
  // The engine's own `_deal_damage` once the hit's source is resolved.
  double _deal_resolved(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                        const HitSource& hit, HitOptions& opts);
  virtual void _after_damage(BattleUnit& target, BattleSide& source_side, BattleUnit* attacker, double amount,
                             HitOptions& opts, const HitSource& hit);
  // Its body, which the engine's own hits take in line, with what the hit
  // knows already: the target's side, the place of the hit's key among the
  // source side's lookups and whether it may be a seal's (the in-line commit
  // has dealt with those).
  inline void _after_damage_steps(BattleUnit& target, BattleSide& target_side, BattleSide& source_side,
                                  BattleUnit* attacker, double amount, HitOptions& opts, const HitSource& hit,
                                  const HitKey& key, bool seal_hit);
  // The reflected hit of the struck hero on its attacker.
  void _reflect(BattleUnit& struck, BattleUnit& attacker, double amount, int side_index, const HitSource& hit);
  // The tactics counter of `side` that struck: the stun, then the counter's hit.
  [[gnu::cold]] void _counter_strike(BattleUnit& struck, BattleUnit& attacker, BattleSide& side);
  // The source of the side's reflected and of its countered hits, resolved
  // once a duel per side.
  const HitSource& _thorns_source(BattleSide& side) {
    if (side.thorns_hit.key_text != TextTable::NO_TEXT) [[likely]] return side.thorns_hit;
    return _kept_thorns_source(side, side.thorns_hit, _thorns_name, "Ответный урон");
  }
  const HitSource& _counter_source(BattleSide& side) {
    if (side.counter_hit.key_text != TextTable::NO_TEXT) [[likely]] return side.counter_hit;
    return _kept_thorns_source(side, side.counter_hit, _counter_name, "Синергия: Контрприём");
  }
  // Either of them, kept in `kept`, shown as `name` (its text id kept in `name_text`).
  const HitSource& _kept_thorns_source(BattleSide& side, HitSource& kept, TextTable::Remembered& name_text,
                                       std::string_view name);
  virtual void _handle_lethal(BattleUnit& unit);
  virtual void _check_end();
  // `_check_end` once a hero is found fallen, kept out of its quick test.
  void _end_for_fallen();
  virtual void _finish_by_timeout();
  virtual void _finish(int winning_side);
  virtual void _damage_all_enemies(BattleSide& side, double amount, std::string_view key, std::string_view name,
                                   std::string_view color, const HitOptions& opts);

  // A list borrowed from the engine for the time of one operation. Nested
  // operations (a reaction inside an action) borrow their own; the lists keep
  // their capacity, so silent duels do not allocate once warmed up.
  class ScratchUnits {
   public:
    explicit ScratchUnits(BattleEngine& engine);
    ~ScratchUnits();
    ScratchUnits(const ScratchUnits&) = delete;
    ScratchUnits& operator=(const ScratchUnits&) = delete;

   private:
    BattleEngine& _engine;

   public:
    UnitList& list;
  };

  // ---- The frame ----
  void _advance_duel_unit(BattleUnit& unit, double dt);
  // Its body for a living unit, which the duel's own tick takes in whole
  // (`control_tally` as for `_count_unit_down`).
  inline void _advance_living_unit(BattleUnit& unit, double dt, double* control_tally);
  // The duel's summons from `_first_acting` on, side by side, `first` side first.
  void _advance_summons(int first, std::size_t count, double dt);
  UnitList& _borrow_units();
  bool _recording() const { return !silent; }
  // The hero of the side that `owner` fights; nullptr when there is none.
  BattleUnit* _enemy_hero(int owner);

  // ---- Side building ----
  // A fresh unit with the next uid, not yet in `units`. One draw.
  BattleUnit& _new_unit(int side_index, std::string_view unit_name, bool is_hero, int slot, double max_hp,
                        double attack, double interval, double armor, double crit, double dodge, double lifesteal,
                        double thorns, double damage_reduction, std::string_view color);
  // Appends a unit made by _new_unit to `units`.
  void _add_unit(BattleUnit& unit);
  // Both sides of `configure` in two records taken from the pool, side
  // `first` built first.
  void _build_sides(const Participant& participant_a, const Participant& participant_b, int first);
  // The same for a plain engine: as `_build_side` builds them, but copied
  // where the thread kept one.
  void _build_plain_sides(const Participant& participant_a, const Participant& participant_b, int first);
  // The side's runtime cards, talents and hero passive, and the build's
  // school counts (`side.counts`); the path's stats.
  void _add_cards(BattleSide& side);
  // The same with the side's lasting hero record (its hero is a copy of it).
  void _add_cards(BattleSide& side, const HeroRecord& lasting);
  void _add_path_stats(BattleSide& side);
  // The first timers of the timed cards, the first ritual and the trigger
  // rests. Draws one number per timed card.
  void _start_card_timers(BattleSide& side, const Participant& participant);
  static std::string _display_name(std::string_view name, std::string_view nick_tag);

  // ---- Opening ----
  // The start shields, summons, relics and periodic effects of a side.
  void _add_start_effects(BattleSide& side);
  void _space_opening_strikes(BattleSide& side);
  static bool _burst_opening(const BattleSide& side, int direct);
  static std::vector<std::string> _opening_attacks(const BattleSide& side);

  // ---- Relic, recipe and school-tier machinery ----
  bool _event_relic(BattleSide& side, RelicId relic, bool once = true) {
    // Asked on many hits and ticks: a side without the relic is answered here.
    return side.has_relic(relic) && _fire_relic(side, relic, once);
  }
  // `_event_relic` for a relic the side has.
  bool _fire_relic(BattleSide& side, RelicId relic, bool once);
  void _event_shield(BattleSide& side, RelicId relic, double fraction, double duration = 0.0);
  void _relic_shield(BattleSide& side, double amount, double duration);
  void _effect(BattleSide& side, EventType kind, std::string_view id, std::string_view label);
  // Room a silent duel's ticks would otherwise take from the heap on first
  // use: the usual lengths of the lists of a side, spare unit records for
  // summons, and the records of the cards it may cast.
  void _take_duel_room();
  // Hands every unit record to the thread's pool.
  void _give_back_units();
  // Hands every side record to the thread's pool and empties `sides`.
  void _give_back_sides();
  // The names of the cards finished now (finishing only): views of the
  // catalog, in a list that is valid until the next call.
  const std::vector<std::string_view>& _rewind(BattleSide& side, int count, bool finish_now = false);
  // The periodic effects of the side's tier-6 schools and storm seed.
  void _add_synergy_periodics(BattleSide& side);
  void _fire_synergy_periodic(BattleSide& side, const PeriodicEffect& periodic);
  // The hero passives counted on the hero's landed basic attacks.
  void _hero_hit(BattleSide& side, BattleUnit& target);
  // Appends text to the last moment recorded (a relic's result).
  void _extend_last_moment(std::string_view text);

  // ---- Events and moments ----
  void _emit_damage(const BattleUnit& target, const BattleUnit* attacker, const BattleSide& source, double shown,
                    bool crit, const HitOptions& opts, const HitSource& hit, double absorbed, double hp_loss,
                    const BattleUnit* guard, double guard_loss, double guard_absorbed);
  void _emit_dodge(const BattleUnit& target);
  MomentJournal::Entry& _moment(int side, MomentType kind, std::string_view key, std::string_view label,
                                double amount);
  // The same for a key `owner` already knows, recorded for `side`: the
  // source's texts and school are those of the key on `owner`.
  MomentJournal::Entry& _moment(int side, MomentType kind, const BattleSide& owner, SourceKeyInfo& info,
                                std::string_view label, double amount);
  // Its body, kept in the frame of the hits that record one (the damage
  // pipeline's own file only), with the label's id in the duel's text table.
  MomentJournal::Entry& _hit_moment(int side, MomentType kind, const BattleSide& owner, SourceKeyInfo& info,
                                    TextTable::TextId label, double amount);
  // The id of a label shown for the key of `info`, by way of the name it was last shown with.
  TextTable::TextId _label_text(SourceKeyInfo& info, std::string_view label);
  // The id of the name a hit's moment shows: a source that knows its name's
  // id makes it the key's last shown name without comparing letters.
  TextTable::TextId _shown_name(SourceKeyInfo& info, const HitSource& hit) {
    if (hit.name_text == TextTable::NO_TEXT) return _label_text(info, hit.name);
    info.name_text = hit.name_text;
    return hit.name_text;
  }
  // The battle time a moment shows, in thousandths.
  double _moment_time() { return elapsed == _moment_time_at ? _moment_time_shown : _round_moment_time(); }
  // `_moment_time` at a battle time not asked at before.
  double _round_moment_time();
  MomentList _highlights() const;
  // The highlights into `taken`, which holds none.
  void _add_highlights(MomentList& taken) const;
  // Fills `summary`, blank or one an earlier summary left, with what the side did.
  void _side_summary(const BattleSide& side, SideSummary& summary) const;

  // ---- Basic attacks and hit effects ----
  void _perform_basic_attack(BattleUnit& attacker);
  BattleUnit* _choose_basic_target(const BattleUnit& attacker, const BattleSide& enemy_side);
  static bool _hero_is_ranged(const BattleUnit& unit);
  void _trigger_hero_on_hit(BattleSide& side, BattleUnit& target);
  void _hunter_step(BattleSide& side);
  bool _proc(BattleSide& side, std::string_view id, BattleUnit* target = nullptr);
  // The same by the recipe's code: a side of another recipe costs one compare.
  bool _proc(BattleSide& side, RecipeCode code, BattleUnit* target = nullptr) {
    return _recipe_code(side) == code && _proc(side, recipe_code_id(code), target);
  }
  // The side's recipe by code, read once.
  static RecipeCode _recipe_code(const BattleSide& side) {
    if (side.recipe_code == RecipeCode::unknown) side.recipe_code = recipe_code_of(side.recipe);
    return side.recipe_code;
  }
  void _apply_source_pulses(BattleSide& side);

  // ---- Mana, cooldowns and casting ----
  // Charge for the side's rituals, kept within 0..100; asked on every swing
  // and hit taken, so it is made in line.
  static void _gain_ritual_charge(BattleSide& side, double amount) {
    if (!side.rituals.empty()) side.spell_charge = std::clamp(side.spell_charge + amount, 0.0, 100.0);
  }
  double _armor(const BattleUnit* unit) const {
    if (unit == nullptr) return 0.0;
    return std::max(0.0, _plus_buffs(unit->base_armor, unit, BuffStat::armor));
  }
  // The timed cards whose timers ran out in this tick's count-down, in
  // build order, except that a first move still waiting goes first in the
  // tick it is due while the hero is free.
  void _cast_due_cards(BattleSide& side);
  // The timed card at `i`, whose timer ran out, cast unless the hero is
  // controlled (the lich also waits for a free slot). False: the side's tick
  // stops here.
  bool _cast_if_free(BattleSide& side, std::size_t i);
  void _cast_active(BattleSide& side, const BattleCard& entry);
  // Its body, which the side's tick takes in whole.
  inline void _cast_active_steps(BattleSide& side, const BattleCard& entry);
  // Hero eid: three different cards give mana and, from level 3, a shield.
  void _eid_cast(BattleSide& side, const BattleCard& entry);
  // The side's tally of a catalog card, made at its first use.
  CardUse& _card_use(BattleSide& side, std::string_view skill_id);
  // The same for a key the side knows, which remembers the record's place.
  // Asked at every cast, and nearly always known: made in line.
  CardUse& _card_use(BattleSide& side, SourceKeyInfo& info) {
    // Records are only ever added to the list, so a place stays good all duel.
    if (info.card_use >= 0 && static_cast<std::size_t>(info.card_use) < side.card_uses.size()) [[likely]] {
      return side.card_uses[static_cast<std::size_t>(info.card_use)];
    }
    return _learn_card_use(side, info);
  }
  // `_card_use` for a key whose record's place is not known yet.
  CardUse& _learn_card_use(BattleSide& side, SourceKeyInfo& info);
  bool _enemy_poisoned(const BattleSide& side) const;
  // Made in line: every cast passes through it on the way to its actions.
  void _cast_entry(BattleSide& side, BattleUnit& caster, const BattleCard& entry, bool is_ult,
                   BattleUnit* context = nullptr) {
    if (_recording()) _emit_cast(side, caster, entry, is_ult, context);
    _execute_actions(side, caster, entry, context);
  }
  // The "cast" event of `_cast_entry`, apart: a silent cast goes straight on.
  void _emit_cast(const BattleSide& side, const BattleUnit& caster, const BattleCard& entry, bool is_ult,
                  const BattleUnit* context);
  void _execute_actions(BattleSide& side, BattleUnit& caster, const BattleCard& entry, BattleUnit* context,
                        bool echo = false);
  // The source a cast of the card credits, its texts as this duel's text
  // table keeps them; the card's kept ids and `is_skill` are made good at
  // its first cast for the table, and a text of the card changed since (no
  // longer of the kept copy's length) is looked up afresh.
  HitSource _cast_source(const BattleCard& entry) {
    const TextTable& texts = _journal.texts();
    if (entry.cast_generation == texts.generation()) [[likely]] {
      const HitSource source{texts.text(entry.kept_key.id), texts.text(entry.kept_source_name.id),
                             texts.text(entry.kept_color.id), entry.kept_key.id};
      if (source.key.size() == entry.source_key.size() && source.name.size() == entry.source_name.size() &&
          source.color.size() == entry.color.size()) [[likely]] {
        return source;
      }
    }
    return _learn_cast_source(entry);
  }
  HitSource _learn_cast_source(const BattleCard& entry);
  void _cast_hero_ult(BattleSide& side);
  void _dawn_return(BattleSide& side, BattleUnit& target, double blocked);
  void _clover_heal(BattleSide& side);
  void _clover_cast(BattleSide& side, const BattleCard& entry);
  void _grimoire_cast(BattleSide& side, const BattleCard& entry);

  // ---- Actions, summons and seals ----
  // One target's part of an action of type `type` (the action's own, as its code).
  void _apply_to_target(const CastContext& cast, BattleUnit& target, const ActionRecord& action, ActionType type);
  // The "debuff" event of an action; a silent duel asks only whether to make it.
  void _emit_debuff(const BattleUnit& target, std::string_view kind, std::string_view color) {
    if (_recording()) _record_debuff(target, kind, color);
  }
  void _record_debuff(const BattleUnit& target, std::string_view kind, std::string_view color);
  void _do_damage_action(const CastContext& cast, BattleUnit& target, const ActionRecord& action);
  void _do_damage_action_with_amount(const CastContext& cast, BattleUnit& target, double amount,
                                     const ActionRecord& action);
  void _do_chain_action(const CastContext& cast, const ActionRecord& action);
  void _summon_from_action(const CastContext& cast, const ActionRecord& action);
  void _summon_units(BattleSide& side, int count, double hp, double attack, std::string_view unit_name,
                     std::string_view source_key, std::string_view source_name, double interval = 1.35,
                     std::string_view color_override = {}, bool returning = false);
  int _next_summon_slot(BattleSide& side);
  void _use_seal(BattleSide& side, const BattleUnit* target, double amount);
  bool _seal_echo(BattleSide& side);
  void _banish(BattleUnit& unit);
  void _seal_hit(BattleSide& owner, BattleUnit& target, double amount, bool bypass);

  // ---- Damage pipeline ----
  // The hit itself, once the target is known to be alive and the source
  // resolved, with what the side knows of the hit's key.
  double _strike(BattleUnit* attacker, BattleUnit& target, double raw_amount, BattleSide& source,
                 const HitSource& hit, const SourceKeyInfo& info, HitOptions& opts);
  // The rare rules of a hit the side can ever meet, as bits, worked out at
  // its first hit: a plain hit tests a bit in place of each rule's facts.
  // Answered by reference: a hit tests the side's own bits where it asks,
  // which needs no copy kept on the stack past its calls.
  const uint32_t& _hit_rules(const BattleSide& side) const {
    if (!side.hit_rules_known) _find_hit_rules(side);
    return side.hit_rules;
  }
  void _find_hit_rules(const BattleSide& side) const;
  // Whether `target_side` is an enemy of `source` (`_hostile`, known once a
  // side), by the source's rules.
  bool _hostile_to(const BattleSide& source, uint32_t source_rules, int target_side) const;
  double _commit_damage(BattleUnit* attacker, BattleUnit& target, double amount, BattleSide& source_side,
                        std::string_view source_key, std::string_view source_name, std::string_view source_color,
                        HitOptions& opts, bool crit);
  double _commit_damage(BattleUnit* attacker, BattleUnit& target, double amount, BattleSide& source_side,
                        const HitSource& hit, HitOptions& opts, bool crit);
  // `_commit_damage` with what the hit's start already knows: the target's
  // side, the source key's place, whether the target is an enemy, and both
  // sides' rules (by reference, see `_hit_rules`).
  double _commit_hit(BattleUnit* attacker, BattleUnit& target, BattleSide& target_side, double amount,
                     BattleSide& source_side, const HitSource& hit, const HitKey& key, bool hostile, HitOptions& opts,
                     bool crit, const uint32_t& source_rules, const uint32_t& target_rules);
  // The rare rules of a committed hit, kept out of its way.
  void _fracture_shield(BattleSide& source_side, BattleSide& target_side, BattleUnit& target);
  // The living guard's share of what passed the hero's shield, taken from
  // it: its shield paid `ward`, its health `cost`; none without a guard.
  struct GuardShare {
    BattleUnit* guard = nullptr;
    double ward = 0.0;
    double cost = 0.0;
  };
  GuardShare _take_guard_share(int owner, double passed);
  void _hourglass_rewind(BattleSide& target_side);
  void _breath_seal(BattleSide& target_side, BattleUnit& target);
  void _note_dawn_absorbed(BattleSide& source_side, int target_side, double absorbed);
  BattleUnit* _living_guard(int owner);
  void _resonate(BattleSide& side);
  // Credits the amount to the side and the source's tally; answers that
  // tally (made now for a positive amount; none for a new source's 0).
  // `info` is what the side knows of the hit's key.
  RunningTally* _record_damage(BattleSide& side, SourceKeyInfo& info, const HitSource& hit, double amount);

  // ---- Heals, shields, damage over time, control ----
  void _lotus_shield(BattleSide& owner, double excess);
  void _expire_shields(BattleUnit& target);
  // Takes `amount` off the unit's shield, its layers in order, crediting each
  // layer's owner with what the layer absorbed unless `credit_absorption` is
  // off. Asked on every hit a shield meets: nearly every time the first layer
  // takes the whole amount and stays up, and only its owner's tally learns of
  // it, which is done here in line; the rest goes by the pass over the layers.
  void _consume_shield(BattleUnit& target, double amount, bool credit_absorption = true) {
    target.shield = std::max(0.0, target.shield - amount);
    if (target.shield_layers.empty() || !(amount > 0.0)) return;
    ShieldLayer& first = target.shield_layers.front();
    const double spent = std::min(first.amount, amount);
    const double left = first.amount - spent;
    if (left < TIME_EPSILON || !first.in_line || first.aid_absorbed) {
      _consume_layers(target, amount, credit_absorption);
      return;
    }
    if (credit_absorption) {
      sides[static_cast<std::size_t>(first.owner)].stats.sources[static_cast<std::size_t>(first.tally_at)]
          .shield_absorbed += spent;
    }
    first.amount = left;
  }
  // `_consume_shield` past its case of one layer that takes the whole amount.
  void _consume_layers(BattleUnit& target, double amount, bool credit_absorption);
  // The sunset shard of the hero's side `owner` takes its charge from a layer
  // of its own that absorbed `spent`, while charges are left.
  void _arm_sunset_shard(BattleSide& own, int owner, ShieldLayer& layer, double spent);
  void _apply_dot_action(BattleSide& side, BattleUnit* target, const ActionRecord& action,
                         std::string_view source_key, std::string_view source_name, std::string_view source_color,
                         double mult);
  // The same with the source already resolved.
  void _apply_dot_action(BattleSide& side, BattleUnit* target, const ActionRecord& action, const HitSource& source,
                         double mult);
  void _tick_dots(BattleUnit& unit, double dt);
  // Its body, which the duel's own tick takes in whole.
  inline void _count_down_dots(BattleUnit& unit, double dt);
  // `_tick_dots` in a count-down in which an effect may tick or end: every
  // effect is counted down, the due ticks are dealt and the spent effects
  // dropped, and the unit's soonest time is worked out again.
  void _deal_due_dots(BattleUnit& unit, double dt);
  static void _drop_spent_dots(BattleUnit& unit);
  // Its body, which the count-down pass takes in whole.
  static inline void _sweep_spent_dots(BattleUnit& unit);
  // Takes the ticks the unit's effects are owed off their times, so that
  // they read as a count-down each tick would have left them.
  static void _settle_dots(BattleUnit& unit) {
    if (unit.dot_countdowns_owed != 0) _pay_owed_dot_countdowns(unit);
  }
  static void _pay_owed_dot_countdowns(BattleUnit& unit);
  // `_settle_dots` for every unit: done before the engine hands back control.
  void _settle_all_dots();
  // Deals one tick of the unit's DoT at `dot_index`. Taken in whole by the
  // passes that deal ticks, which are in its own file.
  inline void _apply_dot_tick(BattleUnit& target, std::size_t dot_index, double bonus = 0.0);
  static int _scheduled_poison_ticks(const UnitDot& dot);
  void _advance_poison(BattleSide& side, BattleUnit& target);
  static bool _has_dot(const BattleUnit& unit, DotKind kind) {
    for (const UnitDot& dot : unit.dots) {
      if (dot.type == kind && dot.remaining > 0.0) return true;
    }
    return false;
  }
  void _catalyst_tick(BattleSide& side, BattleUnit& target);
  void _set_control(BattleUnit* target, double duration, std::string_view control_type, int origin = -1);
  // The moment of a control `credited` to a side, its key found by its id.
  inline MomentJournal::Entry& _control_moment(int credited, std::string_view key, std::string_view label,
                                               double extension);

  // ---- Buffs, triggered cards, death, the end ----
  // Most stat queries meet no buff of their kind: that answer needs no call.
  static double _buff_total(const BattleUnit* unit, BuffStat stat) {
    if (unit == nullptr || (unit->buff_kinds & UnitBuff::bit_of(stat)) == 0) return 0.0;
    if (unit->buffs_summed == unit->buffs.size()) return unit->buff_totals[static_cast<std::size_t>(stat)];
    return _sum_buffs(*unit, stat);
  }
  // `base` plus the unit's buffs of `stat`, and `amount` scaled by 1 plus
  // them: a unit without such a buff keeps the number as it is, which adding
  // 0.0 or multiplying by 1.0 would leave too, without the arithmetic.
  static double _plus_buffs(double base, const BattleUnit* unit, BuffStat stat) {
    if (unit == nullptr || (unit->buff_kinds & UnitBuff::bit_of(stat)) == 0) return base;
    return base + _buff_total(unit, stat);
  }
  static double _scaled_by_buffs(double amount, const BattleUnit* unit, BuffStat stat) {
    if (unit == nullptr || (unit->buff_kinds & UnitBuff::bit_of(stat)) == 0) return amount;
    return amount * (1.0 + _buff_total(unit, stat));
  }
  static double _sum_buffs(const BattleUnit& unit, BuffStat stat);
  // Sums every kind of the unit's buffs afresh, and their kind bits.
  static void _resum_buffs(BattleUnit& unit);
  void _trigger_event(BattleSide& side, std::string_view event_name, BattleUnit* target,
                      BattleUnit* attacker = nullptr);
  void _trigger_event(BattleSide& side, TriggerEvent event, BattleUnit* target, BattleUnit* attacker = nullptr);
  // The side's record of what its triggered cards answer, brought up to date.
  static const TriggerListeners& _listeners(const BattleSide& side);
  // The cards of `event` (by `event_name` when it is `other`) that may fire now.
  void _fire_triggers(BattleSide& side, TriggerEvent event, std::string_view event_name, BattleUnit* target,
                      BattleUnit* attacker);
  void _trigger_blood_crit_extras(BattleSide& side);
  void _do_synergy_chain(BattleSide& side, double amount, int jumps);
  void _release_summon(BattleSide& owner_side, BattleUnit& unit);
  // The winner of a drawn duel: the side that moves next, or the other, by one draw.
  int _draw_tie_winner();

  // ---- Internal state ----
  // Whether this object is the engine itself and no subclass, as
  // `_reset_battle` finds: nothing then overrides its operations, and the
  // ticks and hits take their steps in line instead of by the virtual calls.
  bool _no_overrides = false;
  int _uid_counter = 0;
  // The first of `units` past the heroes that may still act: every summon
  // before it has fallen.
  std::size_t _first_acting = 2;
  bool _synergy_events_started = false;
  bool _summons_ready = false;
  MomentJournal _journal;
  // Set while `_journal` is a kept one still blank from its reset, with room
  // for a duel's records: the first set-up need not reset it again.
  bool _journal_blank = false;
  bool _journal_reserved = false;  // it has had that room since its reset
  // Made with the last of `kept_journals` (when not nullptr) as `_journal`,
  // so that a fresh journal is made only when the thread keeps none.
  explicit BattleEngine(std::vector<MomentJournal>* kept_journals);
  // `moments()` as last read; records from `_moments_built` on are yet to be
  // put together.
  mutable std::vector<BattleMoment> _moment_cache;
  mutable std::size_t _moments_built = 0;
  std::string _reason = "death";
  // Name and key of the card action being carried out, "" outside one; they
  // view the duel's text table.
  std::string_view _action_name;
  std::string_view _action_key;
  // Team mode: the mana-aid record the last ultimate handed over, with its
  // ultimate's name and time.
  std::optional<ManaAid> _handed_aid;
  std::vector<std::size_t> _rewind_scratch;  // the cooling cards `_rewind` picks from
  std::vector<std::string_view> _rewound_names;  // what `_rewind` answers
  std::string _label_scratch;                // a moment's label or suffix as it is put together
  // `_moment_time` of the battle time it was last asked at.
  double _moment_time_at = -1.0;
  double _moment_time_shown = 0.0;
  // The texts of reflected and countered hits, as the duel's text table keeps them.
  TextTable::Remembered _thorns_key;
  TextTable::Remembered _thorns_name;
  TextTable::Remembered _counter_name;
  // The stat words of the buffs, by `BuffStat`, as the duel's text table keeps them.
  std::array<TextTable::Remembered, UnitBuff::KINDS> _buff_stat_texts{};
  // The texts of a control's moment that `_set_control` names itself.
  struct ControlTexts {
    TextTable::Remembered ice_key;
    TextTable::Remembered ice_label;
    TextTable::Remembered freeze;
    TextTable::Remembered stun;
  } _control_texts;
  // The key of an ultimate's moment, as the duel's text table keeps it.
  TextTable::Remembered _ult_key;
  // The source `_deal_hit` resolved, for the `_deal_damage` it calls; read
  // (and cleared) as that call begins, so nothing else ever meets it.
  const HitSource* _resolved_hit = nullptr;
  std::deque<UnitList> _scratch;
  std::size_t _scratch_depth = 0;
  double _pending_time = 0.0;
  double _opening_guard = 0.0;
  const Clock* _clock = &Clock::machine();
  int _duel_turn = 0;  // the side that moves first in the next tick
  // Storage of every unit by uid − 1: references stay valid as units are added.
  std::vector<std::unique_ptr<BattleUnit>> _unit_store;
  // Records taken from the pool at set-up, for the units summoned during the
  // duel: a summon then costs the ticks no allocation.
  std::vector<std::unique_ptr<BattleUnit>> _unit_spares;
};

}  // namespace velkor
