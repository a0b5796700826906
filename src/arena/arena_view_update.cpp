// The per-frame update: the presentation step and the clocks, the ageing of
// every timer and transient, the figures, the dispatch of due entries and the
// detail governor. Presentation time drives effects, banner, figures, stage
// and clock; cards, notices, feed lines, rings and traces count real seconds;
// floaters count real seconds scaled by the square root of the speed.
#include <algorithm>
#include <cmath>

#include "arena/arena_view.h"
#include "kit/ui_kit.h"
#include "arena/next_skill.h"
#include "arena/skill_use.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "kit/audio_fx.h"

namespace velkor {

namespace {

constexpr double MAX_STEP = 0.1;      // a long frame never advances the presentation further
constexpr double DUE_SLACK = 0.0001;  // an entry this close to the clock is due
constexpr double SEAL_EFFECT_LIFE = 1.12;
constexpr double FAMILIAR_ACTION_TIME = 0.84;
constexpr double RECOIL_FADE = 0.23;

// Ages every value of a map of records by `dt`, dropping those that reach
// `life` (into `spare` when given, which keeps their room).
template <typename Map, typename Age>
void age_map(Map& map, double dt, double life, Age age_of, SpareNodes<Map>* spare = nullptr) {
  for (auto it = map.begin(); it != map.end();) {
    double& age = age_of(it->second);
    age += dt;
    // The age is raised before the test, so a record goes in the same frame it reaches its life.
    // Both ways of removal must answer the next iterator, or the loop would step from a dead node.
    it = age < life ? std::next(it) : spare ? spare->retire(map, it) : map.erase(it);
  }
}

bool always_shown(const ScheduledEvent& event) {
  if (const auto* own = std::get_if<ViewEvent>(&event)) return own->t == ViewEvent::Kind::snapshot;
  // Whatever is not a ViewEvent is taken for an ArenaEvent; std::get would throw on a third
  // alternative.
  const EventType t = std::get<ArenaEvent>(event).t;
  return t == EventType::death || t == EventType::end || t == EventType::revive || t == EventType::seal;
}

}  // namespace

// One frame runs in a fixed order: clocks and decays first, then the figures, then the due
// entries, whose effects and floaters therefore miss this frame's ageing. Hover, the reaction
// timer, the next cards and the redraw go on while paused; the block in between stands still.
void ArenaView::_update(double delta) {
  if (_pictures_unready) _ready_pictures();
  _bursts.start_taken();  // before the emitters' own processing this frame
  _inspect_hover(delta);
  if (_reaction >= 0) {
    _reaction_age += delta;
    if (_reaction_age >= REACTION_TIME) {
      _reaction = -1;
      _reaction_age = 0.0;
    }
  }
  // The ending plays at normal speed whatever visual_speed says.
  const double factor = paused ? 0.0 : (_ending ? 1.0 : visual_speed);
  // The cap applies before the speed: a frame of 0.25 s at speed 2 advances the presentation by
  // 0.2 s.
  const double vdt = std::min(MAX_STEP, delta) * factor;
  time += vdt;
  if (!paused) {
    if (_skill_use) _skill_use->advance(delta);
    _health_ring.tick(delta);
    _age_real_time(delta);
    // Figures get only what is left of the step after the hit stop, so this must be read before
    // the hit stop is reduced. With 0.05 left and a step of 0.016, the pose stands still and 0.034
    // remains.
    const double pose_step = std::max(0.0, vdt - _hitstop);
    _hitstop = std::max(0.0, _hitstop - vdt);
    _shake = std::max(0.0, _shake - 25.0 * vdt);
    _flash = std::max(0.0, _flash - 3.5 * vdt);
    _age_presentation(vdt, pose_step, delta);
    _update_detail(delta);
    _proc_lock = std::max(0.0, _proc_lock - delta);
    // Follows _update_detail so that the scenery sees this frame's detail level.
    scenery.tick(vdt, _low);
    _clock += vdt;
    // A clock that has fallen too far behind the engine jumps to it. _dispatch then finds the
    // skipped entries due at once and drops the stale ones.
    if (engine && _clock < engine->elapsed - CLOCK_JUMP) _clock = engine->elapsed;
    _tick_pose(pose_step, vdt);
    _dispatch();
    spells.tick(*this, delta);
    if (!_accent_pending.empty()) {
      if (accent_side >= 0) AudioFX::play_accent(_accent_pending);
      // Cleared even when no side is chosen, so an old request cannot sound later; at most one
      // accent plays per frame.
      _accent_pending.clear();
    }
    _advance_transients(_banners, vdt);
    age_map(_feed, delta, FEED_TIME, [](FeedLine& line) -> double& { return line.age; }, &_feed_room);
    age_map(_seal_flashes, delta, SEAL_TIME, [](SealFlash& flash) -> double& { return flash.age; }, &_seal_room);
  }
  _sync_next_cards();
  request_redraw();
}

void ArenaView::_inspect_hover(double delta) {
  if (_fighter_notes.empty() || !engine || engine->sides.size() != 2) return;
  const int hovered = (_clock > 0.0 && !_ending && is_hovered()) ? fighter_at(_pointer) : -1;
  // Compares with last frame's fighter, so it must come before _inspected is overwritten. Moving
  // to another fighter restarts the age at 0.
  _inspect_age = hovered == _inspected ? _inspect_age + delta : 0.0;
  _inspected = hovered;
}

void ArenaView::_age_real_time(double delta) {
  age_map(_loss_traces, delta, VelkorHud::TRACE_TIME,
          [](VelkorHud::LossTrace& trace) -> double& { return trace.age; }, &_trace_room);
  for (auto& [uid, glows] : _skill_casts) {
    // Glow ages stop at GLOW_TIME and their entries stay in the map, unlike the traces and notices
    // around them.
    for (auto& [id, age] : glows) age = std::min(NextSkill::GLOW_TIME, age + delta);
  }
  age_map(ultimates, delta, VelkorHud::DURATION,
          [](VelkorHud::UltimateNotice& notice) -> double& { return notice.age; }, &_ultimate_room);
}

void ArenaView::_age_presentation(double vdt, double pose_step, double delta) {
  _advance_transients(_effects, vdt, 0.0001);
  // At speed 4 floaters move and age twice as fast, not four times, which leaves them readable.
  // The max keeps a negative speed from giving NaN.
  const double step = delta * std::sqrt(std::max(0.0, visual_speed));
  _advance_transients(_floaters, step);
  for (Floater& floater : _floaters) {
    // A life of 0 counts as fully aged, which avoids the division.
    const double u = floater.life > 0.0 ? std::clamp(floater.age / floater.life, 0.0, 1.0) : 1.0;
    // The rise slows from 72 to 44 px per second over the life, and the sideways drift falls to
    // 28% of its start.
    floater.pos += Vec2(floater.vx * (1.0 - 0.72 * u), -(72.0 - 28.0 * u)) * step;
  }
  for (auto& [uid, flash] : _hit_flash) flash = std::max(0.0, flash - 6.0 * pose_step);
  for (auto& [uid, recoil] : _recoil) recoil = std::max(0.0, recoil - 4.5 * pose_step);
}

void ArenaView::_tick_pose(double dt, double feedback_dt) {
  for (auto& [uid, figure] : rigs) {
    double step = dt;
    // A wind-up never lags the presentation clock.
    if (figure->clip_playing() && figure->action_time() < figure->wind()) {
      // During a hit stop dt may be 0, yet a wind-up must still reach its blow on time. With the
      // clock at 10.0, a start at 9.5 and an action time of 0.46, the step becomes 0.04. The clock
      // must already be advanced for this frame.
      step = std::max(step, _clock - figure->started() - figure->action_time());
    }
    const BattleUnit* shown = _state(uid);
    const bool stunned = shown && shown->control_remaining > 0.0;
    figure->tick(step, time, 1.0, 0.0, stunned, feedback_dt);
  }
  for (auto it = _familiar_action.begin(); it != _familiar_action.end();) {
    const double age = _clock - it->second.start;
    const double release = it->second.release;
    // A familiar has no figure to animate; its recoil rises to 1 at the release and falls back
    // within RECOIL_FADE. This overwrites the fade applied in _age_presentation for as long as the
    // action lasts.
    _recoil[it->first] =
        UiKit::smoothstep(0.0, release, age) * (1.0 - UiKit::smoothstep(release, release + RECOIL_FADE, age));
    it = age > FAMILIAR_ACTION_TIME ? _familiar_action.erase(it) : std::next(it);
  }
  for (auto& [uid, progress] : _down) {
    // A fall takes one second of pose time, so a hit stop holds it too.
    progress = std::min(1.0, progress + dt);
    if (progress >= 0.78) _falling.erase(uid);
  }
}

void ArenaView::_dispatch() {
  // Only the front is examined, so _pending has to be ordered by time; an entry behind a later one
  // would wait for it.
  while (!_pending.empty() && _pending.front().at <= _clock + DUE_SLACK) {
    PendingEntry entry = std::move(_pending.front());
    // The entry is moved out and popped before it is handled, so the handler can change the queue
    // without touching the entry in use.
    _pending.pop_front();
    // States, falls, the result and seal notices are never lost.
    if (_clock - entry.at < LATE_DROP || always_shown(entry.event)) _handle_event(entry.event);
    if (auto* shown = std::get_if<ArenaEvent>(&entry.event)) _event_room.keep(std::move(*shown));
  }
}

void ArenaView::_update_detail(double delta) {
  _reduced = AudioFX::reduced_effects();
  if (_mobile_fx) {
    // Capping the sample keeps one long hitch from lowering the detail: it takes three frames of
    // 0.066 s to pass 0.18, or five of 0.04 s. Frame times between 0.034 and 0.036 leave the
    // stress as it is.
    const double sample = std::min(delta, 0.066);
    if (delta > 0.036)
      _stress = std::min(0.2, _stress + sample);
    else if (delta < 0.034)
      _stress = std::max(0.0, _stress - sample * (_pressure ? 0.125 : 0.5));
    // Separate thresholds for entering and leaving stop the detail from flickering. Under pressure
    // the stress drains at an eighth of real time, so coming down from 0.2 takes about 1.6 s of
    // fast frames.
    if (_stress >= 0.18)
      _pressure = true;
    else if (_stress <= 0.005)
      _pressure = false;
  } else {
    // On desktop slow frames add their full length and others remove 22% of theirs: thirteen
    // frames of 0.05 s reach 0.65 and lower the detail.
    _stress = std::clamp(_stress + (delta > 0.04 ? delta : -0.22 * delta), 0.0, 1.0);
    _pressure = _stress > 0.64;
  }
  _low = _reduced || _pressure;
}

ArenaFigure* ArenaView::_rig(int uid) const {
  const auto it = rigs.find(uid);
  return it == rigs.end() ? nullptr : it->second;
}

// ---- showing one due entry

void ArenaView::_handle_event(const ScheduledEvent& event) {
  if (const auto* own = std::get_if<ViewEvent>(&event)) {
    _show_view_event(*own);
    return;
  }
  const ArenaEvent& shown = std::get<ArenaEvent>(event);
  _play(shown);
  // The event's hp and shield reach the bars only after _play has returned.
  _follow_health(shown);
}

void ArenaView::_show_view_event(const ViewEvent& event) {
  using K = ViewEvent::Kind;
  const bool figure_cue = event.t == K::prepare || event.t == K::release || event.t == K::anticipate;
  // A fallen unit takes no more figure cues, while its snapshots still pass and keep the state
  // current.
  if (figure_cue && _down.contains(event.uid)) return;
  switch (event.t) {
    case K::snapshot:
      if (!event.state) return;
      _visible_state.insert_or_assign(event.uid, *event.state);
      _health[event.uid] = {event.state->hp, event.state->shield};
      return;
    case K::omen:
      if (!_down.contains(event.uid) && event.payload) spells.begin(*this, *event.payload, event.contact);
      return;
    case K::anticipate: {
      ArenaFigure* figure = _rig(event.uid);
      const double remaining = event.contact - _clock;
      // A cue handled at or after its contact has no time left to play and is skipped.
      if (!figure || remaining <= 0.0) return;
      if (event.slip)
        figure->evade_hit(remaining);
      else
        figure->prepare_guard(remaining);
      return;
    }
    case K::prepare:
      _show_prepare(event);
      return;
    case K::release:
      _release(event);
      return;
  }
}

void ArenaView::_show_prepare(const ViewEvent& event) {
  ArenaFigure* figure = _rig(event.uid);
  if (!figure) {
    // Without a figure the action is only noted here; _tick_pose turns it into a recoil that peaks
    // at the release.
    _familiar_action[event.uid] = {event.start, LEAD - event.flight};
    return;
  }
  const bool small = event.target_uid > 0 && !_rig(event.target_uid);
  // The time already lost since the planned start is passed along, so a late cue joins its strike
  // partway. The start is recorded only for an accepted strike, because _tick_pose measures the
  // wind-up against it.
  if (figure->strike(event.ranged, event.strong, event.skill, event.flight,
                     std::max(0.0, _clock - event.start), event.gap, small)) {
    figure->set_started(event.start);
  }
  const BattleUnit* unit = _state(event.uid);
  if (event.strong) {
    ArenaEffect seal;
    seal.kind = Kind::seal;
    seal.uid = event.uid;
    // An unknown school falls back to the unit's own, then to an empty name; a colour that does
    // not parse becomes white.
    seal.school =
        GameDatabase::has_school(event.school) ? event.school : (unit ? unit->school : std::string());
    seal.color = engine::Color::from_html(GameDatabase::school_color(seal.school)).value_or(Color::white());
    seal.life = SEAL_EFFECT_LIFE;
    _effects.push_back(std::move(seal));
  }
  if (!event.school.empty())
    _voice(ShortText<64>(event.school).append("_charge"), event.uid, -17.0);
  else if (unit && unit->hero_id == "ignis")
    _voice("breath", event.uid, -19.0);
}

void ArenaView::_follow_health(const BattleEvent& event) {
  // Bars change when the hit, heal or shield is shown, between snapshots.
  if (event.guard_uid > 0) {
    const VelkorHud::Health guard{event.guard_health.x, event.guard_health.y};
    _health[event.guard_uid] = guard;
    // Only a state that already exists is changed; _health takes the values either way. The guard
    // is written before the target, so if both are the same unit, hp_after wins.
    if (auto it = _visible_state.find(event.guard_uid); it != _visible_state.end()) {
      it->second.hp = guard.hp;
      it->second.shield = guard.shield;
    }
  }
  if (event.hp_after) {
    // A missing shield value counts as 0, not as unchanged.
    const VelkorHud::Health after{*event.hp_after, event.shield_after.value_or(0.0)};
    _health[event.uid] = after;
    if (auto it = _visible_state.find(event.uid); it != _visible_state.end()) {
      it->second.hp = after.hp;
      it->second.shield = after.shield;
    }
  }
}

}  // namespace velkor
