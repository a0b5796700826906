// Hits and their traces: the damage floaters, the shield numbers and the
// slab of HP just lost.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "arena/arena_playback.h"
#include "arena/arena_view.h"
#include "arena/floater_texts.h"
#include "arena/living_guard.h"
#include "arena/velkor_status.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color HIT_INK = Color(1.0f, 0.95f, 0.86f, 1.0f);
constexpr Color BURN_INK = Color::hex(0xffb267ff);
constexpr Color GUARD_INK = Color::hex(0x83eaffff);
constexpr Color BLOCK_INK = Color::hex(0x94e6ffff);
// A share of maximum HP: a hero with 1000 HP needs a single loss of at least 100.
constexpr double TRACE_FLOOR = 0.1;  // smaller losses leave no slab
// Compared with the age of the hero's current trace.
constexpr double TRACE_JOIN = 0.12;  // rapid hits within this join one slab

// The floater of a hit: its text format, colour and size.
struct HitText {
  // Views into the texts of floater_texts; nothing is copied.
  std::string_view fmt;
  Color color;
  int size = 32;
};

// Critical hits are sorted out first, and only poison has a critical text of its own, so a
// critical burn reads like any critical hit. Unknown kinds fall back to the plain hit.
HitText hit_text(std::string_view kind, bool crit) {
  using namespace floater_texts;
  if (crit) {
    const FloaterText& text = kind == "poison" ? CRIT_POISON : CRIT;
    return {text.text, UiKit::GOLD_2, text.size};
  }
  if (kind == "poison") return {POISON.text, VelkorStatus::LIME, POISON.size};
  if (kind == "burn") return {BURN.text, BURN_INK, BURN.size};
  return {HIT.text, HIT_INK, HIT.size};
}

// The merge format of a tick's floater (a critical text never merges).
std::string_view merge_format(std::string_view kind) {
  // Mirrors the non-critical cases of hit_text. A kind added there needs its format here too, or
  // its ticks would merge under the plain hit's text.
  if (kind == "poison") return floater_texts::POISON.text;
  if (kind == "burn") return floater_texts::BURN.text;
  return floater_texts::HIT.text;
}

}  // namespace

// Hands out a copy, so the caller's value stays valid after the trace is retired; nullopt means
// that there is no slab.
std::optional<VelkorHud::LossTrace> ArenaView::hp_trace(int uid) const {
  const auto it = _loss_traces.find(uid);
  if (it == _loss_traces.end()) return std::nullopt;
  return it->second;
}

// Turns one damage event into sound, effects, figure reaction and numbers. A zero position means
// the unit has no place on screen, and then nothing happens, not even a trace.
void ArenaView::_handle_damage_float(const ArenaEvent& event, int uid, Vec2 pos) {
  if (pos == Vec2()) return;
  _trace_impact(event);
  if (const auto copy = _visible_state.find(uid); copy != _visible_state.end()) {
    _health_ring.impact(event, HealthRing::Hero{copy->second.is_hero, copy->second.max_hp},
                        _show_health_warning(copy->second));
  }
  if (event.guard_uid > 0) LivingGuard::attach(*this, event);

  const std::string_view kind = event.kind.empty() ? std::string_view("damage") : std::string_view(event.kind);
  // Every kind other than plain damage counts as a tick: it gets quieter sounds, no figure
  // reaction and no impact ring.
  const bool tick = kind != "damage";
  const bool crit = event.crit;
  const double amount = std::round(event.amount);
  const double absorbed = event.absorbed;
  // The engine's records always carry the HP lost; a bare record counts its amount.
  const bool recorded = event.hp_loss > 0.0 || absorbed > 0.0 || event.shielded > 0.0 || event.hp_after.has_value();
  // A bare amount of 37.6 shows 38. A recorded hit with 40 absorbed and no HP loss gives 0, so no
  // HP number appears.
  const double lost = std::round(recorded ? event.hp_loss : event.amount);
  const Color colour = playback::color_or(event.color, UiKit::GOLD);
  const SkillRecord* card = GameDatabase::has_skill(event.source_key) ? &GameDatabase::skill(event.source_key) : nullptr;
  ArenaFigure* figure = _rig(uid);
  const BattleUnit* shown = _state(uid);
  const int facing = _unit_facing(uid);

  // Lightning skills qualify by school, except those whose visual is "chain"; the synthetic key
  // needs no card.
  const bool lightning = event.source_key == "_syn_lightning" ||
                         (card && card->school == "lightning" && card->visual != "chain");
  if (amount > 0.0 && !tick && lightning) {
    const Vec2 p = _aim_at(uid);
    _spawn_lightning(p, p, colour, 0.27);
  }

  double shield_before = shown ? shown->shield : 0.0;
  // The shield kept in _health takes precedence over the unit's state.
  if (const auto health = _health.find(uid); health != _health.end()) shield_before = health->second.shield;
  // Without a recorded shield_after the rest is worked out: 50 before and 50 absorbed leaves 0,
  // which is broken, while 30 absorbed leaves 20. The small margin takes up floating-point
  // residue. Something must have been absorbed, so a unit without a shield can't break one.
  const bool broken = absorbed > 0.0 && event.shield_after.value_or(shield_before - absorbed) <= 0.000001;
  if (absorbed > 0.0) {
    _voice("metal", uid, -8.0);
    // A tick that the shield merely absorbs makes its sound but no guard effect.
    if (broken || !tick) {
      Vec2 touch = (figure && figure->reaction_shield()) ? _aim_at(uid) : pos + Vec2(105.0 * facing, -122.0);
      if (broken && figure) {
        // Keeps the shatter clear of the body. With pos.x 400 and facing 1, a touch at 430 is
        // pushed out to 499. As y grows downwards, the max on the next line stops the point from
        // lying more than 126 above pos.
        touch.x = pos.x + facing * std::max(99.0, std::abs(pos.x - touch.x));
        touch.y = std::max(touch.y, pos.y - 126.0);
        if (!_reduced) spells.shatter(uid, touch);
      }
      const Kind art = broken ? Kind::shatter : Kind::guard;
      const std::size_t before = _effects.size();
      _impact(uid, art, touch, facing, GUARD_INK);
      // _impact may add nothing, so the life is set only if the list grew and its last effect is
      // of the expected kind; otherwise an unrelated effect would be retimed.
      if (_effects.size() > before && _effects.back().kind == art) _effects.back().life = broken ? 0.47 : 0.32;
    }
    if (broken) {
      _voice("break", uid, -7.0);
      if (stage == 1 && !_reduced) scenery.react("shield");
    }
  }

  if (figure && !tick) {
    const double max_hp = shown ? shown->max_hp : 1.0;
    // The third argument marks a heavy blow, from the larger of 45 and 10.5% of maximum HP: 45 for
    // a hero with 300 HP, 105 for one with 1000.
    figure->receive_hit(absorbed > 0.0, crit, amount >= std::max(45.0, 0.105 * max_hp), broken);
  }

  const HitText text = hit_text(kind, crit);
  if (crit) {
    _sound("crit", -4.0, _rng.randf_range(0.92, 1.12), 0.05);
    // max keeps a stronger shake or flash that is already running.
    _shake = std::max(_shake, 5.0);
    _flash = std::max(_flash, 0.16);
    if (lost > 0.0) {
      _accent("critical", uid, pos - Vec2(0, 109), 0.38, 230.0);
      _burst_at(pos + Vec2(0, -55), colour, 9, 1.1);
    }
  } else if (!tick) {
    // A blow the shield touched has already sounded as metal above.
    if (absorbed < 0.01) _voice("hit", uid, -10.0);
    if (amount >= 45.0) _burst_at(pos + Vec2(0, -50), colour, 8, 0.8);
  } else {
    _voice(kind, uid, -17.0);
  }

  if (lost > 0.0) {
    // The ticks of one source merge; a blow stands alone.
    std::string& group = _merge_key;  // its room is kept from hit to hit
    // Left empty, the key means that the floater merges with nothing. A tick's key joins unit,
    // kind and source, such as "7:burn:" and the skill's key, so two sources on one unit keep
    // separate numbers.
    group.clear();
    if (!crit && tick) {
      // Room enough for a 32-bit int, which needs at most 11 characters. to_chars writes no
      // terminator, hence the length taken from end.
      char digits[16];
      const char* end = std::to_chars(std::begin(digits), std::end(digits), uid).ptr;
      group.append(digits, static_cast<std::size_t>(end - digits)).append(":").append(kind).append(":").append(event.source_key);
    }
    _add_floater(pos + Vec2(0, -82), playback::filled(text.fmt, lost), text.color, text.size, crit, 0.87, group, lost,
                 merge_format(kind));
  }

  const Vec2 h = _aim_at(uid);
  // Stands in for the figure's own reaction, so it is only for units drawn without one.
  if (crit && lost > 0.0 && !figure && !_low) {
    ArenaEffect& flash = _effects.emplace_back();
    flash.kind = Kind::hitflash;
    flash.pos = h;
    flash.color = colour;
    flash.life = 0.18;
  }
  if (!tick && (crit || absorbed > 0.0)) {
    ArenaEffect& ring = _effects.emplace_back();
    ring.kind = Kind::impactring;
    ring.pos = h;
    ring.color = colour;
    ring.life = 0.28;
    // An amount of 100 gives 22 + 22 = 44; from 200 on the radius stays at 66.
    ring.radius = 22.0 + std::min(44.0, 0.22 * amount);
  }

  // Three texts for what the shield took: broken, a critical hit stopped entirely, or a plain
  // block. In fights that are not duels, a break is announced only for the watched side and
  // without its number; other sides fall through to the block texts.
  if (event.shielded > 0.0) {
    const double blocked = event.shielded;
    const bool duel = !engine || engine->sides.size() == 2;
    const int side = shown ? shown->side : event.side;
    if (broken && figure && (duel || side == _watched_side())) {
      using floater_texts::SHIELD_BROKEN;
      using floater_texts::SHIELD_BROKEN_BY;
      _add_floater(pos + Vec2(0, -55), duel ? playback::filled(SHIELD_BROKEN_BY.text, blocked) : SHIELD_BROKEN.text,
                   VelkorHud::WARD, duel ? SHIELD_BROKEN_BY.size : SHIELD_BROKEN.size, true, 0.88);
    } else if (crit && lost <= 0.0) {
      _add_floater(pos + Vec2(0, -55), playback::filled(floater_texts::CRIT_BLOCK.text, blocked), BLOCK_INK,
                   floater_texts::CRIT_BLOCK.size, true, 0.82);
    } else {
      // The key holds only the unit, so blocks from different sources add up in one number.
      _add_floater(pos + Vec2(0, -55), playback::filled(floater_texts::BLOCK.text, blocked), BLOCK_INK,
                   floater_texts::BLOCK.size, false, 0.74, "block" + std::to_string(uid), blocked,
                   floater_texts::BLOCK.text);
    }
  }

  if (!tick) {
    if (!crit && amount > 40.0) _shake = std::max(_shake, 1.4);
    _sparkle(h, colour, crit ? 9 : 3);
  }
  // Asks the engine rather than the shown state, and only heroes flash. Ticks count too, and each
  // hit overwrites the previous value.
  const BattleUnit* live = engine ? engine->get_unit(uid) : nullptr;
  if (live && live->is_hero) _hit_flash[uid] = crit ? 0.86 : 0.55;
}

// Records the slab as shares of maximum HP. Ticks, summons and events without a recorded hp_after
// leave none.
void ArenaView::_trace_impact(const ArenaEvent& event) {
  if (event.t != EventType::damage || !event.hp_after || event.hp_loss <= 0.0) return;
  if (!event.kind.empty() && event.kind != "damage") return;
  const auto copy = _visible_state.find(event.uid);
  if (copy == _visible_state.end() || !copy->second.is_hero) return;
  // The floor of 1 keeps the divisions below from dividing by zero.
  const double max_hp = std::max(1.0, copy->second.max_hp);
  const double loss = event.hp_loss / max_hp;
  if (loss < TRACE_FLOOR) return;
  const double after = *event.hp_after / max_hp;
  // With 1000 HP, a loss of 150 down to 600 gives a slab from 0.75 to 0.60. The cap holds it
  // within the bar.
  double before = std::min(1.0, after + loss);
  if (const auto old = _loss_traces.find(event.uid); old != _loss_traces.end()) {
    // Rapid hits make one slab.
    if (old->second.age < TRACE_JOIN && std::abs(old->second.after - before) < 1e-6) before = old->second.before;
  }
  // Age 0 restarts the slab's time, also for a joined one.
  _trace_room.slot(_loss_traces, event.uid) = VelkorHud::LossTrace{0.0, before, after};
}

// Healing eats the slab from below: with 0.75 to 0.48, a heal to 600 of 1000 leaves 0.75 to 0.60,
// and one to 750 or more retires it. max keeps a late event with lower HP from growing the slab
// again.
void playback::trace_heal(ArenaView& view, const ArenaEvent& event) {
  const auto trace = view._loss_traces.find(event.uid);
  if (trace == view._loss_traces.end() || !event.hp_after) return;
  const BattleUnit* unit = view._state(event.uid);
  const double max_hp = std::max(1.0, unit ? unit->max_hp : 1.0);
  trace->second.after = std::max(trace->second.after, *event.hp_after / max_hp);
  // The iterator must not be used after this call.
  if (trace->second.after >= trace->second.before) view._trace_room.retire(view._loss_traces, trace);
}

}  // namespace velkor
