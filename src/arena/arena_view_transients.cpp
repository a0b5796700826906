// The primitives that make the view's short-lived records, with their caps
// and throttles: every cap drops silently.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "arena/arena_playback.h"
#include "arena/arena_view.h"
#include "battle/battle_engine.h"
#include "engine/particles.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

// Counted by _cue_count; at this number _sparkle shrinks to two motes, or none on mobile, and
// _burst_at refuses outright.
constexpr int BUSY_CUES = 3;  // this many live cinematics thin out every painter
constexpr double BURST_LOCK = 0.13;
constexpr double TOUCH_BURST_LOCK = 0.22;
constexpr double BURST_LIFETIME = 0.75;
constexpr double SLASH_LIFE = 0.24;
constexpr double BEAM_SHAKE = 1.5;
constexpr double ARC_REPEAT_RANGE2 = 64.0;  // 8 px, squared
constexpr double ARC_REPEAT_AGE = 0.08;
constexpr double MERGE_AGE = 0.42;
constexpr double MERGE_LIFE_STEP = 0.1;
constexpr double MERGE_LIFE_CAP = 1.05;
constexpr double DRIFT = 12.0;

constexpr std::string_view URGENT_WORDS[] = {"ЗАМОРОЗКА", "ОГЛУШЕНИЕ", "ВОЗРОЖДЕНИЕ", "УКЛОН!"};

// The whole text must equal one of the urgent words, so a longer text that merely contains one
// ranks as an ordinary or crit floater.
int floater_priority(std::string_view text, bool crit) {
  if (std::find(std::begin(URGENT_WORDS), std::end(URGENT_WORDS), text) != std::end(URGENT_WORDS)) return 2;
  return crit ? 1 : 0;
}

// Appends a fresh record of `kind` (age 0) and answers it for its own keys.
ArenaEffect& append(std::vector<ArenaEffect>& effects, ArenaEffect::Kind kind, engine::Color color,
                    double life) {
  // The reference lasts only until the next append to the same vector, which may reallocate;
  // callers fill the record before adding another.
  ArenaEffect& effect = effects.emplace_back();
  effect.kind = kind;
  effect.color = color;
  effect.life = life;
  return effect;
}

}  // namespace

bool ArenaView::_on_screen() const {
  return is_inside_tree() && is_visible_in_tree();
}

void ArenaView::_ring(Vec2 pos, Color color, double life, double radius) {
  ArenaEffect& ring = append(_effects, Kind::ring, color, life);
  ring.pos = pos;
  ring.radius = radius;
}

void ArenaView::_slash(Vec2 pos, Color color, int direction) {
  ArenaEffect& slash = append(_effects, Kind::slash, color, SLASH_LIFE);
  slash.pos = pos;
  // A direction of 0 counts as right, so dir is never 0.
  slash.dir = direction < 0 ? -1 : 1;
}

void ArenaView::_sparkle(Vec2 pos, Color color, int amount) {
  const bool busy = _cue_count() >= BUSY_CUES;
  if (_mobile_fx && (_low || busy)) return;
  // Asking for 12 motes yields 9 on a calm desktop, 5 on a calm mobile view and 2 on a desktop
  // that is busy or in low detail. An amount of 0 or less yields none.
  const int limit = (_low || busy) ? 2 : (_mobile_fx ? 5 : 9);
  for (int k = 0; k < std::min(limit, amount); ++k) {
    // Tested before the draws, so a full list takes no numbers from the generator.
    if (_effects.size() >= EFFECT_CAP) break;
    // The draws keep this order: the motes are part of the seeded look.
    const double angle = _rng.randf_range(-std::numbers::pi, 0.0);
    const double speed = _rng.randf_range(35.0, 160.0);
    const double dx = _rng.randf_range(-14.0, 14.0);
    const double dy = _rng.randf_range(-60.0, -8.0);
    const double life = _rng.randf_range(0.35, 0.8);
    const double size = _rng.randf_range(1.5, 3.8);
    ArenaEffect& mote = append(_effects, Kind::mote, color, life);
    mote.pos = pos + Vec2(dx, dy);
    // The angle lies between -pi and 0, where the sine is not positive: motes start upwards, since
    // y grows downwards.
    mote.vel = Vec2(std::cos(angle), std::sin(angle)) * speed;
    mote.size = size;
  }
}

void ArenaView::_burst_at(Vec2 pos, Color color, int amount, double intensity) {
  if (!_on_screen() || _low || _proc_lock > 0.0 || _cue_count() >= BUSY_CUES) return;
  // The lock is taken only once a burst is accepted; refused calls do not prolong it. _update runs
  // it down in real seconds, so the battle speed does not change how often bursts appear.
  _proc_lock = _mobile_fx ? TOUCH_BURST_LOCK : BURST_LOCK;
  // Halving rounds down: 9 becomes 4, and 1 would become 0 without the lower bound.
  const int count = _mobile_fx ? std::max(1, amount / 2) : amount;
  _bursts.burst(*this, pos, color, count, BURST_LIFETIME, intensity);
}

void ArenaView::_make_bursts() { _bursts.fill(*this, BURST_LIFETIME); }

void ArenaView::_spawn_lightning(Vec2 start, Vec2 end, Color color, double life) {
  if (!_on_screen()) return;
  for (const ArenaEffect& effect : _effects) {
    // Only the end point is compared. Arcs from different starts that strike within 8 px of each
    // other inside 0.08 s show as one.
    if (effect.kind == Kind::sky_arc && (effect.to - end).length_squared() < ARC_REPEAT_RANGE2 &&
        effect.age < ARC_REPEAT_AGE) {
      return;
    }
  }
  ArenaEffect& arc = append(_effects, Kind::sky_arc, color, life);
  arc.from = start;
  arc.to = end;
}

void ArenaView::_spawn_beam(Vec2 start, Vec2 end, Color color, double life) {
  ArenaEffect& beam = append(_effects, Kind::beam, color, life);
  beam.from = start;
  beam.to = end;
  // Takes the larger value instead of adding, so several beams at once shake no harder than one
  // and a stronger shake under way is kept.
  _shake = std::max(_shake, BEAM_SHAKE);
}

void ArenaView::_add_feed(int side, std::string_view text, Color color) {
  // Written over the side's line: its text keeps its room.
  FeedLine& line = _feed_room.slot(_feed, side);
  line.text.assign(text);
  line.color = color;
  line.age = 0.0;
}

void ArenaView::_add_banner(std::string_view text, Color color, double life) {
  _banners.push_back(Banner{ShortText<128>(text), color, 0.0, life});
  // Keeps just the newest banner; a new one replaces the old at once, whatever life that had left.
  if (_banners.size() > 1) _banners.erase(_banners.begin(), _banners.end() - 1);
}

void ArenaView::_add_floater(Vec2 pos, std::string_view text, Color color, int font_size, bool crit,
                             double life, std::string_view group, double value, std::string_view fmt) {
  const Vec2 view = size();
  const int px = _floater_px(font_size);
  const bool left = pos.x < view.x / 2.0;
  const int direction = left ? -1 : 1;
  const int priority = floater_priority(text, crit);

  // Merge into a young floater of the same group, or make room on this half.
  std::size_t counted = 0;
  std::ptrdiff_t weakest = -1;
  for (std::size_t i = 0; i < _floaters.size(); ++i) {
    Floater& other = _floaters[i];
    if (other.left != left) continue;
    ++counted;
    // A crit newcomer never merges, so it gets a floater of its own. An empty group switches
    // merging off.
    if (!group.empty() && !crit && other.group == group && other.age < MERGE_AGE) {
      other.value += value;
      playback::fill_number(other.text, fmt, other.value);
      // Each merge adds 0.1 s up to the cap: 0.9 becomes 1.0, then 1.05. The outer max keeps a
      // life that already exceeds the cap from being shortened.
      other.life = std::max(other.life, std::min(MERGE_LIFE_CAP, other.life + MERGE_LIFE_STEP));
      return;
    }
    // The strict comparison leaves ties with the earliest entry in the list.
    if (weakest < 0 || other.priority < _floaters[static_cast<std::size_t>(weakest)].priority) {
      weakest = static_cast<std::ptrdiff_t>(i);
    }
  }
  if (counted >= FLOATERS_PER_HALF && weakest >= 0) {
    // An equal priority still replaces the weakest; only a lower one is dropped. The erase comes
    // before the search for a place, so the removed floater no longer blocks its spot.
    if (priority < _floaters[static_cast<std::size_t>(weakest)].priority) return;
    _floaters.erase(_floaters.begin() + weakest);
  }

  const double half = VelkorHud::text_width(text, px) * 0.61 + 8.0;
  // The inner max keeps the upper bound from falling below the lower one in a narrow view, where
  // std::clamp would be undefined. For a view 1000 high the base y is min(356, 351) - 48 = 303.
  Vec2 start(std::clamp(pos.x + 38.0 * direction, half + 20.0, std::max(half + 20.0, view.x - half - 20.0)),
             std::min(0.356 * view.y, 0.645 * view.y - 294.0) - 48.0);
  if (engine && engine->sides.size() == 2 && view.y >= 560.0) {
    const BattleUnit* hero = engine->get_side_hero(left ? 0 : 1);
    if (const ArenaFigure* figure = hero ? _rig(hero->uid) : nullptr) {
      const double top = _unit_pos(hero->uid).y - figure->extent().y - 18.0 - NameTag::DUEL_HEIGHT;
      // In a duel the text is lifted clear of the name tag above the hero on its half; the min can
      // only raise it.
      start.y = std::min(start.y, top - std::ceil(px * 0.36) - 13.0);
    }
  }

  // The first free place of ten, stepping up and outwards.
  Vec2 place = start;
  for (int i = 0; i < 10; ++i) {
    // Even tries stay in the start column and odd ones move outwards; each pair climbs 45 px, so
    // try 9 is outwards and 180 px up.
    const double x = start.x + (i % 2 == 1 ? direction * (half + 83.0) : 0.0);
    if (x < half + 10.0 || x > view.x - half - 10.0) continue;
    place = Vec2(x, start.y - (i / 2) * 45.0);
    const bool free = std::none_of(_floaters.begin(), _floaters.end(), [&](const Floater& other) {
      return std::abs(other.pos.x - place.x) < half + other.half && std::abs(other.pos.y - place.y) < 40.0;
    });
    // When no try is free, the last one that fitted the view is used, overlap included; when none
    // fitted, start is used. A floater that got this far is always shown.
    if (free) break;
  }

  Floater& floater = _floaters.emplace_back();
  floater.pos = place;
  floater.half = half;
  floater.text.assign(text);
  floater.color = color;
  floater.size = px;
  floater.group.assign(group);
  floater.value = value;
  floater.left = left;
  floater.priority = priority;
  floater.life = life;
  floater.crit = crit;
  floater.vx = DRIFT * direction;
}

}  // namespace velkor
