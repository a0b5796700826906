// What each shown engine event draws and plays, the strike launch and the
// two points every strike leaves from and lands on. Hits and their traces
// live in arena_view_damage.cpp.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>

#include "arena/affinity_fx.h"
#include "arena/arena_playback.h"
#include "arena/arena_view.h"
#include "arena/floater_texts.h"
#include "arena/next_skill.h"
#include "arena/skill_use.h"
#include "arena/strike_trails.h"
#include "arena/ultimate_cues.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

// These cues keep a fixed ink whatever colour their event carries; the others resolve theirs
// through color_or or school_ink.
constexpr Color CLOVER_INK = Color::hex(0x77ecadff);
constexpr Color RESONANCE_INK = Color::hex(0x6df5dfff);
constexpr Color STORM_BOLT = Color::hex(0x65caffff);
constexpr Color STORM_MARK = Color::hex(0xff7425ff);
constexpr Color DODGE_INK = Color::hex(0xd8d3e8ff);
constexpr Color SHIELD_INK = Color::hex(0x95e6ffff);
constexpr Color BLOOD_BEAM = Color::hex(0xf12b54ff);
constexpr Color FOLLOWUP_INK = Color::hex(0x90ffafff);
// Life of the marks on the second and later recipients of an ultimate; the first one marked goes
// through _signature instead.
constexpr double ULT_MARK_LIFE = 0.58;
constexpr double ULT_MARK_REPEAT = 0.2;  // on a larger field a recipient takes one mark per this

// A linear scan over a short list of literals. No list here holds an empty string, so an empty
// value matches nothing, which _handle_status_event relies on for buffs.
bool one_of(std::string_view value, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

// A school colour that does not parse becomes gold, so callers always get a usable ink.
Color school_ink(std::string_view school) {
  return Color::from_html(GameDatabase::school_color(school)).value_or(UiKit::GOLD);
}

// The basic strike's launch sound of a hero: key, gain, pitch.
struct LaunchSound {
  // Only a view, so it has to point at text that outlives the returned struct; the keys below are
  // all literals.
  std::string_view key;
  double gain = 0.0;
  double pitch = 1.0;
};

// A hero not listed launches without a sound of its own. The follow-up flag matters to vesna
// alone: her bow plays at -13 instead of -10.
std::optional<LaunchSound> launch_sound(std::string_view hero, bool followup) {
  if (hero == "kage") return LaunchSound{"dash", -12.0, 1.08};
  if (one_of(hero, {"saira", "vlad", "aurea"})) return LaunchSound{"dash", -12.0, 1.0};
  if (hero == "vesna") return LaunchSound{"bow", followup ? -13.0 : -10.0, 1.0};
  if (hero == "nyxar") return LaunchSound{"void", -10.0, 1.0};
  if (hero == "solan") return LaunchSound{"bash", -10.0, 1.0};
  if (hero == "thrag") return LaunchSound{"lightning_travel", -15.0, 1.0};
  if (hero == "bombur") return LaunchSound{"fire_travel", -11.0, 1.0};
  if (one_of(hero, {"bran", "rune"})) return LaunchSound{"cloth", -15.0, 0.75};
  return std::nullopt;
}

// _handle_attack takes the larger of this and the stop already running, so hits landing together
// do not add up to a long freeze.
double hit_stop(std::string_view hero) {
  return one_of(hero, {"rune", "bran", "slyva", "solan"}) ? 0.034 : 0.024;
}

// Finish with the returned reference before adding another effect, as the callers here do, since
// growing the list may move its elements. A uid of 0 ties the effect to no unit.
ArenaEffect& add_effect(ArenaView& view, ArenaEffect::Kind kind, Color color, double life, int uid = 0) {
  ArenaEffect& effect = view._effects.emplace_back();
  effect.kind = kind;
  effect.color = color;
  effect.life = life;
  effect.uid = uid;
  return effect;
}

// Empty for an unknown unit. The view points into the unit's own record, so code that needs the
// name for longer copies it into a string, as relic and ultimate do.
std::string_view hero_of(const ArenaView& view, int uid) {
  const BattleUnit* unit = view._state(uid);
  return unit ? std::string_view(unit->hero_id) : std::string_view();
}

// Null without an engine or for a side outside its list, so callers check the result and fall back
// to what the event itself carries.
const BattleSide* side_record(const ArenaView& view, int side) {
  if (!view.engine || side < 0 || side >= static_cast<int>(view.engine->sides.size())) return nullptr;
  return &view.engine->sides[static_cast<std::size_t>(side)];
}

// A duel has exactly two sides; anything above that counts as larger. _enemy_hero_uid draws the
// same line.
bool larger_field(const ArenaView& view) {
  return view.engine && view.engine->sides.size() > 2;
}

// A fallen or revived hero's cast glows go out, but keep their entries for
// the casts after its return.
void put_out_glows(ArenaView& view, int uid) {
  // Setting an age to GLOW_TIME ends that glow. A later cast() finds the entry still there and
  // sets it back to 0.
  const auto glows = view._skill_casts.find(uid);
  if (glows == view._skill_casts.end()) return;
  for (auto& [id, age] : glows->second) age = NextSkill::GLOW_TIME;
}

}  // namespace

// Where strikes and beams leave a unit: the rig's socket, scaled with the actor. A unit without a
// rig gets a fixed point 24 ahead and 48 above its position, as y grows downwards; an unknown unit
// faces as side 0 does.
engine::Vec2 ArenaView::_hand(int uid) const {
  const Vec2 p = _unit_pos(uid);
  if (const ArenaFigure* figure = _rig(uid)) return p + figure->socket() * _actor_scale(uid);
  const BattleUnit* unit = _state(uid);
  return p + Vec2(24.0 * _facing(unit ? unit->side : 0), -48.0);
}

// Where strikes land, chosen by the first case that fits: low on a summon or unknown unit, a fixed
// point on a hero without a rig, the raised guard, the shield bubble, then the chest. Only x
// offsets are multiplied by the scale. With d = -1, a shielded hero at (600, 400) whose guard is
// down is struck at (495, 278).
engine::Vec2 ArenaView::_aim_at(int uid) const {
  const Vec2 p = _unit_pos(uid);
  const double d = _actor_scale(uid).x;
  const BattleUnit* unit = _state(uid);
  if (!unit || !unit->is_hero) return p + Vec2(0.0, -38.0);
  const ArenaFigure* figure = _rig(uid);
  if (!figure) return p + Vec2(58.0 * d, -125.0);
  // A zero guard point counts as none, and a guard at 0.01 or less as lowered. Testing this before
  // the shield makes a raised guard win over the bubble.
  const Vec2 guard = figure->guard_point();
  if (figure->reaction_shield() && guard != Vec2() && figure->reaction_guard() > 0.01) {
    return p + Vec2(guard.x * d, guard.y);
  }
  if (unit->shield > 0.0) return p + Vec2(105.0 * d, -122.0);  // the shield bubble
  // Read from the current pose, so the point moves with the figure, then shifted 40 along x and 13
  // down.
  const Vec2 chest = figure->local_point(figure->pose()[1]);
  return p + Vec2(d * (chest.x + 40.0), chest.y + 13.0);
}

// Returns 0, meaning no unit, unless there are exactly two sides: on a larger field no single hero
// is the enemy, so events have to name their target there.
int ArenaView::_enemy_hero_uid(int side) const {
  if (!engine || engine->sides.size() != 2) return 0;
  const BattleUnit* hero = engine->get_side_hero(side == 0 ? 1 : 0);
  return hero ? hero->uid : 0;
}

// ---- the strike launch

void ArenaView::_release(const ViewEvent& event) {
  // An ultimate launches no strike; playback::ultimate draws it when the event itself is played.
  const ArenaEvent* payload = event.payload.get();
  if (!payload || payload->t == EventType::ult) return;
  const double flight = event.flight;
  // The strike is due to land at payload->time + LEAD, so it sets off one flight earlier. With a
  // flight of 0.3, a release 0.1 after that moment starts at age 0.1, and an early one is held at
  // 0. At age 0.3 or more it would already have landed, so nothing is drawn.
  const double age = std::max(0.0, _clock - payload->time - LEAD + flight);
  if (_ending || age >= flight) return;

  const int actor = event.uid;
  const int target = payload->target_uid > 0 ? payload->target_uid : _enemy_hero_uid(payload->side);
  const BattleUnit* unit = _state(actor);
  const std::string hero = unit ? unit->hero_id : std::string();
  const bool basic = payload->t == EventType::attack || payload->t == EventType::chain_hit || event.wave;
  // The event's colour comes first, then the unit's, then gold; color_or moves on when a text is
  // empty or does not parse.
  Color colour = playback::color_or(payload->color, playback::color_or(unit ? unit->color : "", UiKit::GOLD));
  const int dir = _unit_facing(actor);
  Vec2 origin = _hand(actor);
  // Basic strikes are styled by hero id and the rest as a spell, unless a branch below overrides
  // it.
  std::string style = basic ? hero : "spell";
  int variant = 1;
  double size = 10.0;

  const ArenaFigure* figure = _rig(actor);
  // The order of these branches decides the style. A meteor comes first, so it falls from the sky
  // whoever casts it, even a unit without a rig, and it skips the launch sounds of the other two
  // branches.
  if (payload->visual == "meteor") {
    style = "meteor";
    origin = _aim_at(target) + Vec2(-182.0 * dir, -325.0);  // it falls from above, from the caster's side
    size = 18.0;
  } else if (!figure) {
    // Without a rig the caster is drawn as a familiar even for a basic strike, and its sound key
    // is built from the unit's familiar name.
    style = "familiar";
    const std::string_view familiar = unit ? std::string_view(unit->familiar) : std::string_view();
    _voice(ShortText<64>("familiar_").append(familiar), actor, -13.0);
    size = 5.8;
  } else if (basic) {
    // The variant comes from the figure's own state, except for vesna, where it only tells a
    // follow-up (-1) from a normal shot (1).
    variant = hero == "vesna" ? (payload->followup ? -1 : 1) : figure->variant();
    colour = StrikeTrails::tint(hero).value_or(colour);
    if (const auto sound = launch_sound(hero, payload->followup)) _voice(sound->key, actor, sound->gain, sound->pitch);
  }
  // Plays on top of any launch sound above, since the school's travel sound belongs to the spell
  // and not to the hero.
  if (!payload->school.empty()) _voice(ShortText<64>(payload->school).append("_travel"), actor, -16.0);

  Vec2 end = _aim_at(target);
  // The strike flies to where the target stood when the engine struck.
  if (payload->target_pos) end += _field_point(*payload->target_pos) - _unit_pos(target);
  if (event.wave) _voice("dash", actor, -15.0, 1.11);

  // A projectile is gone the moment it lands, while a melee stroke stays 0.08 longer.
  ArenaEffect& strike = add_effect(*this, event.melee ? Kind::stroke : Kind::projectile, colour,
                                   flight + (event.melee ? 0.08 : 0.0), actor);
  strike.origin = origin;
  strike.end = end;
  strike.target_uid = target;
  strike.hero = hero;
  strike.style = style;
  strike.dir = dir;
  strike.variant = variant;
  strike.wave = event.wave;
  // More than two rigs on the field asks for the compact drawing.
  strike.compact = rigs.size() > 2;
  strike.miss = payload->miss;
  strike.sunset = payload->sunset && !_reduced;
  strike.flight = flight;
  strike.size = size;
  // A strike released late joins its flight partway, so it still lands on time.
  strike.age = age;
}

// ---- dispatch by type

void ArenaView::_play(const ArenaEvent& event) {
  const Color colour = playback::color_or(event.color, UiKit::GOLD);
  // A zero position is read as having no place on the field. Damage is checked here; the heal,
  // shield, status and cast handlers check for themselves.
  const Vec2 pos = _unit_pos(event.uid);
  // There is no default case, so an event type added later draws nothing until it gets a case
  // here.
  switch (event.t) {
    case EventType::seal: {
      // Written over the side's notice while it shows: its texts keep their room.
      SealFlash& flash = _seal_room.slot(_seal_flashes, event.side);
      // The slot may still hold an earlier seal, so age, event and text are all reset. Clearing
      // the text leaves its allocation in place.
      flash.age = 0.0;
      flash.event = event;
      flash.text.clear();
      return;
    }
    case EventType::bloom:
      if (!_ending) add_effect(*this, Kind::bloom, colour, 0.86 * visual_speed, event.uid).pulse = event.pulse;
      return;
    case EventType::relic:
    case EventType::recipe:
      playback::relic(*this, event);
      return;
    case EventType::attack:
      _handle_attack(event);
      return;
    case EventType::cast:
      playback::cast(*this, event);
      return;
    case EventType::ult:
      playback::ultimate(*this, event);
      return;
    case EventType::damage:
      if (pos != Vec2()) _handle_damage_float(event, event.uid, pos);
      return;
    case EventType::dodge:
      playback::dodge(*this, event, pos);
      return;
    case EventType::heal:
      playback::heal(*this, event, pos);
      return;
    case EventType::shield:
      playback::shield(*this, event, pos);
      return;
    case EventType::buff:
    case EventType::debuff:
      _handle_status_event(event);
      return;
    case EventType::summon:
      playback::summon(*this, event, pos);
      return;
    case EventType::chain_hit:
      playback::chain_hit(*this, event);
      return;
    case EventType::death:
      // These steps come before _handle_death, which returns early for a unit already down, so
      // they also run for a repeated death.
      _health_ring.drop(event.uid);
      put_out_glows(*this, event.uid);
      _sound("death", event.is_hero ? -8.0 : -15.0, _rng.randf_range(0.9, 1.06), 0.1);
      _handle_death(event);
      return;
    case EventType::revive:
      playback::revive(*this, event, pos);
      return;
    case EventType::burst:
      _ring(pos, school_ink("necro"), 0.55, 60.0);
      _burst_at(pos, school_ink("necro"), 18, 0.9);
      return;
    case EventType::synergy:
      playback::synergy(*this, event);
      return;
    case EventType::end:
      playback::end(*this, event);
      return;
    case EventType::aid:
      return;  // the team arena shows its own aid
  }
}

// The landing side of a basic attack. A miss shows nothing but lyra's small ring at her own hand,
// an attacker without a rig only sparks, and a rigged one leaves its hero's signature, with a hit
// stop if it is melee.
void ArenaView::_handle_attack(const ArenaEvent& event) {
  const int target = event.target_uid > 0 ? event.target_uid : _enemy_hero_uid(event.side);
  const Vec2 point = _aim_at(target);
  const Color colour = playback::color_or(event.color, UiKit::GOLD);
  const std::string_view hero = hero_of(*this, event.uid);
  if (event.miss) {
    if (hero == "lyra") _ring(_hand(event.uid), colour, 0.18, 21.0);
    return;
  }
  if (!_rig(event.uid)) {
    _sparkle(point, colour, 3);
    return;
  }
  if (_melee(_state(event.uid))) _hitstop = std::max(_hitstop, hit_stop(hero));
  _signature(hero, point, StrikeTrails::tint(hero).value_or(colour), event.side);
}

// Draws a cast by its visual name. Each name sits in one branch, so the order of the branches does
// not matter, and an unknown name gets a plain ring at the caster.
void ArenaView::_handle_cast(const ArenaEvent& event) {
  const Vec2 caster = _unit_pos(event.uid);
  if (caster == Vec2()) return;
  const int enemy = event.target_uid > 0 ? event.target_uid : _enemy_hero_uid(event.side);
  Vec2 target = _unit_pos(enemy);
  // When the target has no position, the centre of the opposite side stands in: 1 - side turns 0
  // into 1 and 1 into 0.
  if (target == Vec2()) target = _side_center(1 - event.side);
  const Color colour = playback::color_or(event.color, UiKit::GOLD);
  // A cast without a visual takes the name "velkor", which falls in the first branch and sparkles
  // on the enemy.
  const std::string visual = event.visual.empty() ? "velkor" : event.visual;
  const int facing = _unit_facing(event.uid);
  if (event.is_ult) return;  // its cinematic is the grand-spell cue
  // Synergy casts skip the impact sound but are still drawn.
  if (!event.synergy) {
    _voice(ShortText<64>(event.school.empty() ? std::string_view("velkor") : std::string_view(event.school))
               .append("_impact"),
           event.uid, -13.0);
  }
  // A cast that carries a skill_use gets no feed line; cast() has already shown it if the caster's
  // side is the watched one.
  if (event.skill_use.empty()) _add_feed(event.side, event.skill_name, colour);
  _ring(caster + Vec2(0, -10), colour, 0.6, 54.0);

  if (one_of(visual, {"projectile", "dart", "shard", "fireball", "orb", "velkor"})) {
    _sparkle(_aim_at(enemy), colour, 6);
  } else if (visual == "beam") {
    _spawn_beam(_hand(event.uid), _aim_at(enemy), colour, 0.28);
  } else if (visual == "chain") {
    _chain_origin.erase(event.side);  // the next jump starts at the caster's hand
  } else if (one_of(visual, {"slash", "backstab", "execution", "bloodslash", "rage"})) {
    _slash(target + Vec2(0, -65), colour, facing);
  } else if (one_of(visual, {"bash", "stun", "thorns", "fortress"})) {
    _ring(caster + Vec2(0, -30), colour, 0.65, 70.0);
    _slash(target + Vec2(0, -60), colour, facing);
    _sparkle(caster, colour, 14);
  } else if (one_of(visual, {"shield", "heal", "halo", "mirror", "clock", "rune"})) {
    _ring(caster + Vec2(0, -35), colour, 0.8, 80.0);
    _sparkle(caster, colour, 18);
  } else if (one_of(visual, {"explosion", "nova", "blizzard", "storm", "plague", "grandrune", "meteor", "sunburst"})) {
    const Vec2 c = _aim_at(enemy);
    add_effect(*this, Kind::explosion, colour, 0.55).pos = c;
    _effects.back().radius = rigs.size() > 2 ? 90.0 : 120.0;
    if (visual == "sunburst") add_effect(*this, Kind::rays, colour, 0.8).pos = caster + Vec2(0, -30);
    // Shakes are combined by the larger value here and in the other handlers, so many casts at
    // once never pile up into a stronger shake.
    _shake = std::max(_shake, 3.5);
    _burst_at(c, colour, 18, 1.0);
    _ring(c, colour, 0.55, 145.0);
  } else if (one_of(visual, {"cloud", "rain"})) {
    ArenaEffect& cloud = add_effect(*this, Kind::cloud, colour, 0.9);
    cloud.pos = target + Vec2(0, -36);
    cloud.radius = 100.0;
    _sparkle(target, colour, 20);
  } else if (visual == "ember") {
    _sparkle(caster, colour, 10);
  } else if (visual == "summon") {
    _ring(caster + Vec2(0, -8), colour, 0.85, 84.0);
    _burst_at(caster + Vec2(0, -30), colour, 20, 0.9);
  } else if (one_of(visual, {"skull", "siphon"})) {
    _sparkle(target, colour, 13);
    _spawn_beam(caster + Vec2(0, -74), target + Vec2(0, -54), colour, 0.32);
  } else {
    _ring(caster + Vec2(0, -30), colour, 0.55, 60.0);
  }
}

void ArenaView::_handle_status_event(const ArenaEvent& event) {
  const Vec2 pos = _unit_pos(event.uid);
  if (pos == Vec2()) return;
  const Color colour = playback::color_or(event.color, UiKit::MUTED);
  // The kind is read for debuffs only. A buff leaves it empty, matches nothing below and ends with
  // just the sparkle.
  const std::string_view kind = event.t == EventType::debuff ? std::string_view(event.kind) : std::string_view();
  if (kind == "freeze" && stage == 2 && !_reduced) scenery.react("slyva");
  if (one_of(kind, {"freeze", "stun", "poison", "burn"})) {
    // The sound key is the kind itself, except that freeze plays "frozen".
    _voice(kind == "freeze" ? std::string_view("frozen") : kind, event.uid, -12.0);
  }
  // Stays null for kinds without a word, such as poison and burn, which are heard but not written.
  // Catalyst is the reverse: it has a word and no sound here.
  const FloaterText* word = nullptr;
  if (kind == "freeze") word = &floater_texts::FROZEN;
  if (kind == "stun") word = &floater_texts::STUNNED;
  if (kind == "catalyst") word = &floater_texts::CATALYST;
  if (word) _add_floater(pos + Vec2(0, -58), word->text, UiKit::lightened(colour, 0.2), word->size, false, 0.8);
  _sparkle(pos + Vec2(0, -30), colour, 3);
}

// Moves a unit into its fallen state. The _down entry marks it as handled, so a second death event
// adds no second fall, shake or feed line; _clear_fallen is called when the unit is revived.
void ArenaView::_handle_death(const ArenaEvent& event) {
  const int uid = event.uid;
  if (_down.contains(uid)) {
    _falling.erase(uid);  // already down: it only stops falling
    return;
  }
  // The place recorded with the event wins over the current one, so the unit falls where it died.
  const Vec2 p = event.field_pos ? _field_point(*event.field_pos) : _unit_pos(uid);
  _fallen_pos[uid] = p;
  _down[uid] = 0.0;
  _falling[uid] = true;
  _familiar_action.erase(uid);
  _recoil.erase(uid);
  _health[uid] = {0.0, 0.0};
  if (ArenaFigure* figure = _rig(uid)) figure->fall();
  const BattleUnit* unit = engine ? engine->get_unit(uid) : nullptr;
  // The bookkeeping above is done even for a unit with no position or engine record; only the
  // shake, accent and feed line need both.
  if (p == Vec2() || !unit) return;
  if (unit->is_hero) {
    _shake = std::max(_shake, 3.0);
    _accent("shock", uid, p - Vec2(0, 64), 0.59, 352.0);
    // A hero is announced by its side's display name, any other unit by its own name.
    const BattleSide* side = side_record(*this, unit->side);
    _write_fallen_line(_feed_text, side ? std::string_view(side->display_name) : std::string_view());
    _add_feed(unit->side, _feed_text, UiKit::RED);
  } else {
    _write_fallen_line(_feed_text, unit->name);
    _add_feed(unit->side, _feed_text, UiKit::MUTED);
  }
}

// ---- the handlers without an operation of their own

namespace playback {

Color color_or(std::string_view hex, Color fallback) {
  if (hex.empty()) return fallback;
  return Color::from_html(hex).value_or(fallback);
}

// `fmt` with its "%d" or "%s" filled by `value` rounded, written over `text`
// (its room is kept); the number alone for an empty `fmt`.
void fill_number(std::string& text, std::string_view fmt, double value) {
  // A signed 64-bit number takes at most 20 characters with its sign, so the conversion fits and
  // its error code needs no check. No terminator is written, hence the explicit length below.
  char digits[24];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), std::llround(value)).ptr;
  const std::string_view number(digits, static_cast<std::size_t>(end - digits));
  text.assign(fmt.empty() ? number : fmt);
  // Only the first marker found is filled, with "%d" tried before "%s". "+%d" with 12.5 gives
  // "+13", as llround rounds halves away from zero. A format with neither marker is left as it is,
  // without the number.
  for (std::string_view slot : {"%d", "%s"}) {
    if (const auto at = text.find(slot); at != std::string::npos) {
      text.replace(at, slot.size(), number);
      return;
    }
  }
}

namespace {

// The text filled() writes over, its room kept from call to call: a floater's
// format and its number.
constexpr std::size_t FILLED_ROOM = 64;
// One string per thread, so filling a text on one thread cannot overwrite another's.
std::string& filled_text() {
  thread_local std::string text;
  return text;
}

}  // namespace

// The returned view points into this thread's shared string and holds only until the next call on
// it; use or copy the text before filling another.
std::string_view filled(std::string_view fmt, double value) {
  std::string& text = filled_text();
  fill_number(text, fmt, value);
  return text;
}

// Reserves room for the calling thread alone, so it has to run on the thread that later calls
// filled().
void keep_text_room() { filled_text().reserve(FILLED_ROOM); }

void cast(ArenaView& view, const ArenaEvent& event) {
  if (!event.skill_use.empty() && event.side == view._watched_side()) {
    view._show_skill_use(event.skill_use);
  }
  // The ribbon of skills just cast, on both next-skill cards.
  if (const BattleSide* side = side_record(view, event.side)) {
    const std::string_view id = NextSkill::cast_id(*side, event);
    if (!id.empty()) {
      // Indexing creates the unit's glow map on its first cast.
      NextSkill::CastGlows& glows = view._skill_casts[event.uid];
      // The lookup comes first because emplace leaves an existing entry untouched: a repeated cast
      // must set the age back to 0 to light up again.
      const auto known = glows.find(id);
      if (known != glows.end())
        known->second = 0.0;
      else
        glows.emplace(id, 0.0);
    }
  }
  view._handle_cast(event);
}

void relic(ArenaView& view, const ArenaEvent& event) {
  const bool recipe = event.t == EventType::recipe;
  // A negative accent_side means no side has accents, so the range test keeps it from matching an
  // event that carries the same negative side.
  const bool local = view.accent_side >= 0 && event.side == view.accent_side && AudioFX::accents_enabled();
  // A recipe always takes the pending accent, while a relic only fills an empty one. A relic and a
  // recipe waiting together therefore end as "combo_proc" in either order.
  if (local && (recipe || view._accent_pending.empty())) {
    view._accent_pending = recipe ? "combo_proc" : (event.id == "tuning_fork" ? "tuning_proc" : "relic_proc");
  }
  // The clover gets only its feed line, with no rune, banner or ring; its accent has already been
  // queued above.
  if (!recipe && event.id == "clover") {
    view._add_feed(event.side, event.name, CLOVER_INK);
    return;
  }
  // The effect is held back once the duel is ending, but the feed line is still written.
  if (!recipe && event.id == "tuning_fork") {
    if (!view._ending) add_effect(view, ArenaView::Kind::resonance, RESONANCE_INK, 0.88 * view.visual_speed, event.uid);
    view._add_feed(event.side, event.name, RESONANCE_INK);
    return;
  }
  const std::string hero(hero_of(view, event.uid));
  const Color c = color_or(event.color, UiKit::GOLD);
  const Vec2 point = view._aim_at(event.target_uid);
  if (event.side == view.accent_side) view._rune_event(event);
  if (recipe) {
    if (!view._reduced) view.scenery.react(hero);
    if (!view._reduced && GameDatabase::has_formation(event.id)) {
      add_effect(view, ArenaView::Kind::formation, c, 1.1, event.uid).id = event.id;
    }
  } else if ((event.id == "mirror_codex" || event.id == "twin_soul") && view.engine &&
             view.engine->sides.size() == 6) {
    // The relic's catalogue colour is preferred, with the event's colour as the fallback when the
    // relic is unknown or its colour does not parse.
    const Color own = GameDatabase::has_relic(event.id) ? color_or(GameDatabase::relic(event.id).color, c) : c;
    add_effect(view, ArenaView::Kind::primary_relic, own, 1.35 * view.visual_speed, event.uid).id = event.id;
  }
  // Stormfire trades the usual ring for a bolt and a signature, and its crackle plays even when a
  // local accent is queued.
  if (event.id == "stormfire") {
    view._spawn_lightning(view._hand(event.uid), point, STORM_BOLT, 0.22);
    view._voice("crackle", event.uid, -8.0);
    view._signature("stormfire", point, STORM_MARK, event.side);
  } else {
    view._ring(view._hand(event.uid), c, 0.44, 44.0);
    // The accent side hears its queued accent instead, so the common relic sound is left out for
    // it.
    if (!local) view._voice("relic", event.uid, -13.0);
  }
  // The shard gets no banner but still has its feed line.
  if (event.id != "sunset_shard") view._add_banner(event.name, c, 1.13);
  view._add_feed(event.side, event.name, c);
}

void ultimate(ArenaView& view, const ArenaEvent& event) {
  const BattleSide* side = side_record(view, event.side);
  // Written over the side's notice: its texts keep their room.
  VelkorHud::UltimateNotice& notice = view._ultimate_room.slot(view.ultimates, event.side);
  // The slot may be reused, so every field set here must be set each time, or a notice would show
  // parts of the previous ultimate.
  notice.age = 0.0;
  notice.hero.assign(side ? std::string_view(side->display_name) : std::string_view());
  notice.hero_id.assign(side ? std::string_view(side->hero_id) : hero_of(view, event.uid));
  notice.name.assign(event.skill_name);
  // School and colour come from the side's own ultimate entry when there is a side, while the
  // effect text below prefers the event's.
  notice.school.assign(side ? side->ult_entry.school : event.school);
  notice.color = color_or(side ? side->ult_entry.color : event.color, UiKit::GOLD);
  notice.effect.assign(!event.effect.empty() ? std::string_view(event.effect)
                                             : (side ? std::string_view(side->hero.ult.desc) : std::string_view()));

  view._shake = std::max(view._shake, 3.5);
  const std::string hero(hero_of(view, event.uid));
  view.spells.impact(view, event);
  // The event's awakening wins over the side's. Only 1 and 2 have a stinger of their own: saira at
  // 2 plays "ult_saira_path2", and any other value plays plain "ult_saira".
  const int awakening = event.awakening.value_or(side ? side->awakening : 0);
  ShortText<64> stinger("ult_");
  stinger.append(hero);
  if (awakening == 1) stinger.append("_path1");
  if (awakening == 2) stinger.append("_path2");
  view._voice(stinger, event.uid, event.side == view._watched_side() ? -4.0 : -6.0);
  if (!view._reduced) view.scenery.react(hero);

  // The units struck, or else the one target the event names.
  const int one = event.target_uid > 0 ? event.target_uid : view._enemy_hero_uid(event.side);
  // In the single-target case the span points at the local above, so that local has to stay in
  // scope for the whole loop.
  const std::span<const int> recipients = !event.recipients.empty() ? std::span<const int>(event.recipients)
                                          : one > 0                 ? std::span<const int>(&one, 1)
                                                                    : std::span<const int>();
  const Color ink = UltimateCues::color(hero).value_or(UltimateCues::FALLBACK);
  bool first = true;
  for (const int uid : recipients) {
    const bool figure = view._rig(uid) != nullptr;
    // With several recipients only rigged figures are marked, which keeps summons clear of marks.
    // A lone recipient is marked even without a rig.
    if (recipients.size() > 1 && !figure) continue;
    // On a larger field a unit whose last mark is younger than 0.2 is passed over. `first` stays
    // true through a skip, so the first unit really marked gets the full signature.
    if (larger_field(view) && std::any_of(view._effects.begin(), view._effects.end(), [uid](const ArenaEffect& e) {
          return e.kind == ArenaView::Kind::mark && e.struck == uid && e.age < ULT_MARK_REPEAT;
        })) {
      continue;
    }
    const Vec2 point = view._unit_pos(uid) - Vec2(0, figure ? 100.0 : 39.0);
    // Remembers where this unit's effects begin. The loop below then stamps the new marks with its
    // uid, which the repeat check above looks for; without the stamp a unit would be marked again
    // at once.
    const std::size_t before = view._effects.size();
    if (first) {
      view._signature(hero, point, ink, event.side, true);
    } else {
      ArenaEffect& mark = add_effect(view, ArenaView::Kind::mark, ink, ULT_MARK_LIFE);
      mark.hero = hero;
      mark.pos = point;
      mark.side = event.side;
      mark.ult = true;
    }
    first = false;
    for (std::size_t i = before; i < view._effects.size(); ++i) {
      if (view._effects[i].kind == ArenaView::Kind::mark) view._effects[i].struck = uid;
    }
  }
  if (!view._reduced) view._burst_at(view._unit_pos(event.uid), color_or(event.color, UiKit::GOLD), 28, 1.2);
}

void dodge(ArenaView& view, const ArenaEvent& event, Vec2 pos) {
  if (ArenaFigure* figure = view._rig(event.uid)) {
    // An evade reading 0.06 or more is left to finish, so dodges in quick succession do not keep
    // restarting it.
    if (figure->reaction_evade() < 0.06) figure->evade_hit();
    const BattleUnit* unit = view._state(event.uid);
    const std::size_t before = view._effects.size();
    view._impact(event.uid, ArenaView::Kind::evade, view._aim_at(event.uid), view._unit_facing(event.uid),
                 color_or(unit ? unit->color : "", UiKit::GOLD));
    // _impact may add nothing, and then back() would be some other effect; the size check keeps
    // its life from being changed.
    if (view._effects.size() > before) view._effects.back().life = 0.31;
  }
  view._voice("dodge", event.uid, -8.0);
  view._add_floater(pos + Vec2(0, -120), floater_texts::DODGE.text, DODGE_INK, floater_texts::DODGE.size, false,
                    0.8);
}

// The trace, the scenery and the sound do not depend on a position, so they come before the check
// on pos. The number and the ring or glow on the unit come after it.
void heal(ArenaView& view, const ArenaEvent& event, Vec2 pos) {
  trace_heal(view, event);
  if (view.stage == 4 && !view._reduced) view.scenery.react("elowen");
  if (hero_of(view, event.uid) == "vlad") {
    const BattleUnit* unit = view._state(event.uid);
    // On a larger field this is 0, as there is no single enemy to draw the beam from.
    const int enemy = view._enemy_hero_uid(unit ? unit->side : 0);
    view._spawn_beam(view._aim_at(enemy), view._aim_at(event.uid), BLOOD_BEAM, 0.2);
  }
  view._sound("heal", -12.0, view._rng.randf_range(0.98, 1.06), 0.15);
  if (pos == Vec2()) return;
  // A heal that rounds to nothing makes no "+0".
  if (std::llround(event.amount) > 0) {
    using floater_texts::HEAL;
    view._add_floater(pos + Vec2(0, -110), filled(HEAL.text, event.amount), UiKit::GREEN, HEAL.size, false, 0.74,
                      "heal" + std::to_string(event.uid), event.amount, HEAL.text);
  }
  // Tests the exact amount and not the rounded one, so a heal of 0.4 shows its glow without a
  // number. Units without a rig get a ring instead.
  if (!view._rig(event.uid))
    view._ring(pos + Vec2(0, -20), UiKit::GREEN, 0.55, 30.0);
  else if (event.amount > 0.0)
    AffinityFx::attach(view, event.uid, "heal");
}

void shield(ArenaView& view, const ArenaEvent& event, Vec2 pos) {
  // A shield from the tuning fork is known by the relic's name in the event's source. It skips the
  // shield sound and glow, as relic() draws its resonance, but keeps its number. has_relic is
  // asked first so that relic() is only called for an id the database holds.
  const bool resonance =
      GameDatabase::has_relic("tuning_fork") && event.source == GameDatabase::relic("tuning_fork").name;
  if (!resonance) view._sound("shield", -12.0, view._rng.randf_range(0.95, 1.05), 0.18);
  if (pos == Vec2()) return;
  if (std::llround(event.amount) > 0) {
    using floater_texts::SHIELD_GAIN;
    view._add_floater(pos + Vec2(0, -108), filled(SHIELD_GAIN.text, event.amount), SHIELD_INK, SHIELD_GAIN.size,
                      false, 0.74, "shield" + std::to_string(event.uid), event.amount, SHIELD_GAIN.text);
  }
  if (!view._rig(event.uid))
    view._ring(pos + Vec2(0, -20), school_ink("light"), 0.7, 34.0);
  else if (event.amount > 0.0 && !resonance)
    AffinityFx::attach(view, event.uid, "shield");
}

void summon(ArenaView& view, const ArenaEvent& event, Vec2 pos) {
  view._sound("summon", -11.0, view._rng.randf_range(0.92, 1.08), 0.02);
  const Color c = color_or(event.color, school_ink("necro"));
  view._ring(pos + Vec2(0, -8), c, 0.8, 52.0);
  view._sparkle(pos, c, 16);
  // A returning spirit is greeted with a different word from a new summon; everything else is the
  // same.
  const FloaterText& word = event.returning ? floater_texts::SPIRIT_BACK : floater_texts::SUMMON;
  view._add_floater(pos + Vec2(0, -78), word.text, c, word.size, false);
}

void chain_hit(ArenaView& view, const ArenaEvent& event) {
  const int target = event.target_uid;
  // A follow-up shot is no chain jump: it leaves its signature and does not touch _chain_origin.
  if (event.followup) {
    view._signature("vesna", view._aim_at(target), FOLLOWUP_INK, event.side);
    return;
  }
  const BattleUnit* hero = view.engine ? view.engine->get_side_hero(event.side) : nullptr;
  Vec2 start = view._hand(hero ? hero->uid : event.uid);
  // Jumps of one chain share the same event time, so exact equality links them. Jumps at 12.5 to
  // units 4 and then 7 run from the hand to 4, then from 4 to 7. Another time, or the same target
  // again, starts from the hand.
  if (const auto it = view._chain_origin.find(event.side);
      it != view._chain_origin.end() && it->second.time == event.time && it->second.uid != target) {
    start = view._aim_at(it->second.uid);
  }
  // Stored only after the start is chosen; earlier, the entry would already name this target and
  // no jump could continue from the last one.
  view._chain_origin[event.side] = ChainOrigin{event.time, target};
  view._spawn_lightning(start, view._aim_at(target), color_or(event.color, UiKit::GOLD), 0.23);
  view._voice("lightning_impact", target, -12.0);
}

void revive(ArenaView& view, const ArenaEvent& event, Vec2 pos) {
  const int uid = event.uid;
  // What the unit's fall and the time before it left on screen is cleared first, so the revival
  // does not show old losses, glows or a stale skill panel.
  view._health_ring.drop(uid);
  if (const auto trace = view._loss_traces.find(uid); trace != view._loss_traces.end())
    view._trace_room.retire(view._loss_traces, trace);
  put_out_glows(view, uid);
  // The panel is cleared only if it is about this unit; another hero's stays up.
  if (view._skill_use && view._skill_use->info().uid == uid) view._skill_use->clear();
  view._clear_fallen(uid);
  view._sound("relic", -3.0);
  view._add_floater(pos + Vec2(0, -120), floater_texts::REVIVE.text, UiKit::GOLD_2, floater_texts::REVIVE.size, true,
                    1.5);
  view._flash = 0.7;
  view._sparkle(pos, UiKit::GOLD, 34);
  view._ring(pos, UiKit::GOLD, 1.1, 90.0);
  view._add_banner(ArenaView::REVIVE_BANNER, UiKit::GOLD, 1.2);
  const BattleUnit* unit = view._state(uid);
  view._add_feed(unit ? unit->side : event.side, ArenaView::REVIVE_FEED, UiKit::GOLD);
}

void synergy(ArenaView& view, const ArenaEvent& event) {
  const Color c = color_or(event.color, UiKit::GOLD);
  view._ring(view._side_center(event.side), c, 1.2, 100.0);
  // The announcement is for the side the player watches.
  if (event.side != view._watched_side()) return;
  view._sound("relic", -16.0, 1.18, 0.5);
  // Composed in place: the announcement allocates nothing.
  ShortText<128> line(ArenaView::SYNERGY_BANNER);
  view._add_banner(line.append(event.name), c, 2.0);
  line.assign(ArenaView::SYNERGY_FEED);
  view._add_feed(event.side, line.append(event.name), c);
}

// Setting _ending stops later strike launches, blooms and resonance effects, so the closing scene
// is not drawn over.
void end(ArenaView& view, const ArenaEvent& event) {
  view._health_ring.drop_all();
  view._ending = true;
  // The duel engine always names a winner; a record without one takes the engine's.
  int winner = event.winner_side;
  // A negative winner is first replaced by the engine's. If that is negative too, the clamp below
  // gives side 0, which keeps the value usable as a side index.
  if (winner < 0 && view.engine) winner = view.engine->winner_side;
  view.scenery.victory = std::max(0, winner);
  const BattleUnit* hero = view.engine ? view.engine->get_side_hero(view.scenery.victory) : nullptr;
  // A winning hero who has fallen does not celebrate, and the crown appears only over one with a
  // rig.
  if (!hero || !hero->alive) return;
  if (ArenaFigure* figure = view._rig(hero->uid)) {
    figure->celebrate();
    view._victory_crown(hero->uid);
  }
}

}  // namespace playback

}  // namespace velkor
