// The schedule: how a drained batch becomes the view's pending entries (the
// engine's events, each LEAD after its time, and the view's own cues around
// them), the seek, and the delayed hero copies.
#include <algorithm>
#include <cmath>

#include "arena/arena_view.h"
#include "arena/next_skill.h"
#include "arena/skill_use.h"
#include "battle/battle_engine.h"
#include "kit/audio_fx.h"

namespace velkor {

namespace {

constexpr double DODGE_LEAD = 0.16;  // a dodge starts this long before contact
constexpr double GUARD_LEAD = 0.185;
constexpr double METEOR_FLIGHT = 0.42;
constexpr double FOLLOWUP_FLIGHT = 0.135;
constexpr double PLAIN_BASE_FLIGHT = 0.24;  // a basic strike without a figure
constexpr double INTENSITY_RAMP = 32.0;     // s of battle until the music's second layer is full
constexpr std::size_t SNAPSHOT_LIST_ROOM = 32;  // buffs, dots, shields of a hero copy
constexpr std::size_t SNAPSHOT_TEXT_ROOM = 64;  // bytes of each text of a hero copy
// A snapshot of each hero is taken at most once a tick and waits LEAD in
// the schedule: the copies that wait at once, with a tick's margin.
constexpr std::size_t SNAPSHOT_COPIES =
    2 * (static_cast<std::size_t>(ArenaView::LEAD / BattleEngine::TICK) + 3);
// Entries of a crowded duel's schedule: up to about two hundred wait at
// once (the ticks of the lead, each with its events and the view's own; the
// busiest of many duels measured held 163), and the queue lets its spent
// front grow to as many again before it moves up.
constexpr std::size_t PENDING_MOST = 200;
constexpr std::size_t PENDING_ROOM = 2 * PENDING_MOST;

// Room for a hero's busiest moment in a copy of it, so that the copies
// written over it later need no more.
void keep_copy_room(VisibleUnit& copy) {
  copy.buffs.reserve(SNAPSHOT_LIST_ROOM);
  copy.dots.reserve(SNAPSHOT_LIST_ROOM);
  copy.shield_layers.reserve(SNAPSHOT_LIST_ROOM);
  copy.catalyst_ticks.reserve(SNAPSHOT_LIST_ROOM);
  for (std::string* text : {&copy.name, &copy.control_type, &copy.source_key, &copy.source_name,
                            &copy.source_color, &copy.color, &copy.hero_id, &copy.school, &copy.summon_name,
                            &copy.familiar, &copy.familiar_type, &copy.familiar_role, &copy.next_skill.id,
                            &copy.next_skill.control}) {
    text->reserve(SNAPSHOT_TEXT_ROOM);
  }
}

std::shared_ptr<VisibleUnit> roomy_copy() {
  auto made = std::make_shared<VisibleUnit>();
  keep_copy_room(*made);
  return made;
}

constexpr std::string_view SWEEPING_VISUALS[] = {"slash",      "backstab", "execution",
                                                 "bloodslash", "rage",     "bash"};
constexpr std::string_view BASE_FLIGHT_ULTIMATES[] = {"solan", "vesna", "nyxar"};

template <typename List>
bool listed(const List& list, std::string_view value) {
  return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

}  // namespace

void ArenaView::consume_events(std::span<const BattleEvent> batch) {
  if (!engine) return;
  const bool seeking = engine->elapsed - _clock > SEEK_AHEAD;
  if (seeking) _seek();
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // After a seek only the last 1.04 s of events survive.
    if (seeking && batch[i].time + LEAD < _clock - LATE_DROP) continue;
    _stage_event(batch, i);
  }
  if (_stamp != engine->elapsed || !batch.empty()) {
    _snapshot(true);
    _stamp = engine->elapsed;
    AudioFX::set_intensity(std::clamp(engine->elapsed / INTENSITY_RAMP, 0.0, 1.0));
  }
  request_redraw();
}

void ArenaView::_seek() {
  _pending.clear();
  _health_ring.drop_all();
  _trace_room.retire_all(_loss_traces);
  _seal_room.retire_all(_seal_flashes);
  if (_skill_use) _skill_use->clear();
  _skill_casts.clear();
  _ultimate_room.retire_all(ultimates);
  spells.clear();
  _effects.clear();
  _floaters.clear();
  _banners.clear();
  _recoil.clear();
  _hit_flash.clear();
  _feed.clear();
  _chain_origin.clear();
  _born.clear();
  _accent_pending.clear();
  _familiar_action.clear();
  _falling.clear();
  _shake = _hitstop = _flash = _proc_lock = 0.0;
  for (auto& [uid, figure] : rigs) {
    figure->route_stop();
    figure->reset_defense();
  }
  _clock = engine->elapsed;
  _face_ranks();
  _snapshot();
  _restore_fallen();
}

void ArenaView::_stage_event(std::span<const BattleEvent> batch, std::size_t index) {
  const BattleEvent& source = batch[index];
  ArenaEvent event = _event_room.take(source);
  const double t = source.time;
  if (source.t == EventType::attack && index + 1 < batch.size()) {
    const BattleEvent& next = batch[index + 1];
    event.miss = next.t == EventType::dodge && next.uid == source.target_uid;
  }
  if (source.t == EventType::ult && source.side >= 0 &&
      source.side < static_cast<int>(engine->sides.size())) {
    VelkorHud::describe_into(event.effect, batch, index, engine->sides[static_cast<std::size_t>(source.side)],
                             engine, event.recipients, event.breakdown);
    GrandSpells::details_into(event.trace, batch, index, event.recipients);
  }
  if (source.t == EventType::cast && source.side == _watched_side()) {
    SkillUse::describe_into(event.skill_use, batch, index, *engine);
  }
  const double at = t + LEAD;
  const int uid = source.uid;

  if (source.t == EventType::ult) {
    ViewEvent omen;
    omen.t = ViewEvent::Kind::omen;
    omen.uid = uid;
    omen.payload = _event_room.share(event);
    omen.contact = at;
    _queue(std::move(omen), t);
  }
  const bool dodge = source.t == EventType::dodge;
  if (dodge || (source.t == EventType::damage && !source.dot)) {
    const ArenaFigure* figure = _rig(uid);
    if (figure && (dodge || source.absorbed > 0.0 || figure->reaction_shield())) {
      ViewEvent anticipate;
      anticipate.t = ViewEvent::Kind::anticipate;
      anticipate.uid = uid;
      anticipate.slip = dodge;
      anticipate.contact = at;
      _queue(std::move(anticipate), at - (dodge ? DODGE_LEAD : GUARD_LEAD));
    }
  }
  if (source.t == EventType::attack || source.t == EventType::cast ||
      (source.t == EventType::chain_hit && source.followup)) {
    _stage_strike(event, at);
  }
  if (source.t == EventType::death) _falling[uid] = true;
  if (source.t == EventType::summon) _born[uid] = at;
  _queue(std::move(event), at);
}

void ArenaView::_stage_strike(const ArenaEvent& staged, double at) {
  const std::shared_ptr<ArenaEvent> copy = _event_room.share(staged);
  ArenaEvent& event = *copy;
  const bool followup = event.t == EventType::chain_hit;
  if (followup) {
    const BattleUnit* hero = engine->get_side_hero(event.side);
    event.uid = hero ? hero->uid : 0;
  }
  const int uid = event.uid;
  const BattleUnit* actor = engine->get_unit(uid);
  const bool melee = event.t == EventType::attack && _melee(actor);
  const int target = std::max(0, event.target_uid);
  const Vec2 gap = _contact_delta(uid, target, event);
  const double reach = gap.length();
  const bool sweeping =
      melee || (event.t == EventType::cast && listed(SWEEPING_VISUALS, event.visual) && _melee(actor));
  const bool wave = sweeping && reach > (_rig(target) ? 245.0 : 184.0);
  const double flight = _flight(event, uid, melee, wave, reach);

  if (!followup) {
    ViewEvent prepare;
    prepare.t = ViewEvent::Kind::prepare;
    prepare.uid = uid;
    prepare.ranged = !melee;
    prepare.strong = event.is_ult;
    prepare.school = event.school;
    prepare.skill = event.t == EventType::cast;
    prepare.start = event.time;
    prepare.flight = flight;
    prepare.gap = gap;
    prepare.target_uid = target;
    _queue(std::move(prepare), event.time);
  }
  // An ultimate's flight only times its figure's wind-up: its cinematic
  // is the grand-spell cue.
  if (flight > 0.0 && !event.is_ult) {
    ViewEvent release;
    release.t = ViewEvent::Kind::release;
    release.uid = uid;
    release.flight = flight;
    release.payload = copy;
    release.melee = melee;
    release.wave = wave;
    _queue(std::move(release), at - flight);
  }
}

double ArenaView::_flight(const BattleEvent& event, int uid, bool melee, bool wave, double gap) const {
  const ArenaFigure* figure = _rig(uid);
  double flight = 0.0;
  if (event.visual == "meteor")
    flight = METEOR_FLIGHT;
  else if (listed(PROJECTILE_VISUALS, event.visual))
    flight = FLIGHT;
  if (event.t == EventType::attack) {
    const double base = figure ? figure->route_profile()[6] : PLAIN_BASE_FLIGHT;
    flight = melee ? std::clamp(base * std::sqrt(gap / 200.0), 0.075, 0.193)
                   : std::clamp(base * std::sqrt(gap / 490.0), 0.12, 0.324);
  }
  if (event.is_ult) {
    const BattleUnit* actor = engine ? engine->get_unit(uid) : nullptr;
    if (actor && listed(BASE_FLIGHT_ULTIMATES, actor->hero_id))
      flight = figure ? figure->route_profile()[6] : FLIGHT;
  }
  if (wave) flight = std::clamp(0.156 + gap * 0.000205, 0.205, 0.317);
  if (event.t == EventType::chain_hit && event.followup) flight = FOLLOWUP_FLIGHT;
  return flight;
}

void ArenaView::_queue(ScheduledEvent event, double at) {
  // Stable from the back: entries due at one time keep their queuing order.
  std::size_t index = _pending.size();
  while (index > 0 && _pending[index - 1].at > at + QUEUE_TOLERANCE) --index;
  _pending.insert(_pending.begin() + static_cast<std::ptrdiff_t>(index), PendingEntry{std::move(event), at});
}

// ---- the delayed hero copies

void ArenaView::_keep_shown_room() {
  for (auto& [uid, shown] : _visible_state) keep_copy_room(shown);
  // The copies that can wait in the schedule at once, made ahead of the
  // frames that would otherwise make them one by one.
  _snapshot_copies.reserve(SNAPSHOT_COPIES);
  while (_snapshot_copies.size() < SNAPSHOT_COPIES) _snapshot_copies.push_back(roomy_copy());
  _pending.reserve(PENDING_ROOM);
}

void ArenaView::_snapshot(bool delayed) {
  if (!engine) return;
  for (int side = 0; side < 2 && side < static_cast<int>(engine->sides.size()); ++side) {
    const BattleUnit* hero = engine->get_side_hero(side);
    if (!hero) continue;
    ViewEvent snapshot;
    snapshot.t = ViewEvent::Kind::snapshot;
    snapshot.uid = hero->uid;
    const std::shared_ptr<VisibleUnit> state = _snapshot_room();
    _capture_into(*state, *hero, engine->sides[static_cast<std::size_t>(side)]);
    snapshot.state = state;
    if (delayed)
      _queue(std::move(snapshot), engine->elapsed + LEAD);
    else
      _handle_event(ScheduledEvent(std::move(snapshot)));
  }
}

VisibleUnit ArenaView::_capture(const BattleUnit& hero, const BattleSide& side) const {
  VisibleUnit state;
  _capture_into(state, hero, side);
  return state;
}

void ArenaView::_capture_into(VisibleUnit& state, const BattleUnit& hero, const BattleSide& side) const {
  static_cast<BattleUnit&>(state) = hero;
  state.stats = engine->combat_stats(&hero);
  state.charge = side.spell_charge;
  NextSkill::capture_into(state.next_skill, side);
  _capture_source(state, side);
}

std::shared_ptr<VisibleUnit> ArenaView::_snapshot_room() {
  // A copy no pending snapshot holds any more is written over: a duel keeps
  // about as many copies as snapshots wait in the schedule.
  for (const std::shared_ptr<VisibleUnit>& kept : _snapshot_copies) {
    if (kept.use_count() == 1) return kept;
  }
  // A new copy gets room for a hero's busiest moment at once, so that the
  // copies written over it later need no more.
  return _snapshot_copies.emplace_back(roomy_copy());
}

void ArenaView::_capture_source(VisibleUnit& state, const BattleSide& side) const {
  state.sunset = side.flags.sunset_charge.has_value();
  state.source_due.reset();
  if (!side.source_pulses.empty()) state.source_due = side.source_pulses.front().due;
  state.source_flash = side.source_flash;
}

}  // namespace velkor
