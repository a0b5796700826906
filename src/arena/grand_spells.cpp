// The ultimate cinematics' machinery: the book, the trace of an ultimate,
// the cue lifecycle, the veil and the zoom, and the order of the layers.
#include "arena/grand_spells.h"

#include <algorithm>

#include "arena/arena_view.h"
#include "arena/velkor_hud_ink.h"
#include "battle/battle_engine.h"
#include "battle/battle_event.h"
#include "engine/transform2d.h"
#include "kit/asset_loader.h"

namespace velkor {

namespace {

using engine::Canvas;
using engine::Color;
using engine::Vec2;
using Ink = VelkorHudInk;

// The two add up: at the moment of landing the zoom peaks at 1 + 0.037 + 0.022 = 1.059.
constexpr double ZOOM_RISE = 0.037;
constexpr double ZOOM_KICK = 0.022;
constexpr Color VEIL(0.02f, 0.015f, 0.07f, 1.0f);

bool contains(const std::vector<int>& ids, int uid) { return std::find(ids.begin(), ids.end(), uid) != ids.end(); }

// Null without an engine or for a side number out of range; begin then adds no cue.
const BattleSide* side_of(const ArenaView& view, int side) {
  if (view.engine == nullptr || side < 0 || side >= static_cast<int>(view.engine->sides.size())) return nullptr;
  return &view.engine->sides[static_cast<std::size_t>(side)];
}

}  // namespace

// One row per hero. Cues keep pointers to their rows, so the table has to stay in static storage.
const std::array<GrandBook, 24> GrandSpells::BOOK = {{
    {"ignis", "phoenix", "comet", "pillar", "phoenix", "comet", "ff7628"},
    {"slyva", "wolf", "wolf", "glacier", "eclipse", "glacier", "66dfff"},
    {"morwen", "skull", "skull", "geyser", "cobra", "skull", "59eda8"},
    {"kage", "raven", "raven", "slash", "eclipse", "raven", "c293ff"},
    {"aurea", "solar", "solar", "solar", "star", "aegis", "ffdd6c"},
    {"volt", "star", "bolt", "bolt", "dragon", "cage", "80aeff"},
    {"thrag", "dragon", "dragon", "bolt", "solar", "bolt", "52f5ff"},
    {"bombur", "meteor", "meteor", "pillar", "meteor", "cracks", "ff9e4b"},
    {"elowen", "leaves", "leaves", "cage", "cobra", "leaves", "b8ff6a"},
    {"vlad", "eclipse", "blood", "blood", "slash", "blood", "ff355b"},
    {"rune", "aegis", "cracks", "cracks", "cage", "aegis", "97cfff"},
    {"pest", "raven", "cobra", "geyser", "skull", "cage", "bcfa40"},
    {"lyra", "star", "star", "star", "slash", "void", "53ffe2"},
    {"orin", "aegis", "dragon", "aegis", "glacier", "aegis", "70bcff"},
    {"saira", "eclipse", "slash", "slash", "clock", "star", "ff5676"},
    {"bran", "solar", "solar", "cage", "solar", "aegis", "ffd172"},
    {"nima", "cobra", "leaves", "cobra", "geyser", "skull", "bffd40"},
    {"eid", "clock", "star", "clock", "bolt", "aegis", "d6c3ff"},
    {"solan", "solar", "arrow", "solar", "arrow", "aegis", "ffb339"},
    {"vesna", "wolf", "arrow", "cage", "star", "eclipse", "95f89a"},
    {"nyxar", "clock", "void", "void", "clock", "star", "b48aff"},
    {"selene", "wolf", "skull", "star", "wolf", "star", "72fff3"},
    {"ragnar", "raven", "slash", "blood", "slash", "blood", "ff565f"},
    {"iskra", "meteor", "meteor", "cracks", "pillar", "meteor", "ffaf44"},
}};

const GrandBook* GrandSpells::book_of(std::string_view hero) {
  for (const GrandBook& row : BOOK) {
    if (row.hero == hero) return &row;
  }
  return nullptr;
}

// Each slot is tried once: an empty optional means not asked yet, a null picture means asked and
// not found. An unknown kind answers the shared null, so the reference is valid either way.
const GrandSpells::TexturePtr& GrandSpells::picture(std::string_view kind) const {
  static const TexturePtr none;
  const auto at = std::find(KINDS.begin(), KINDS.end(), kind);
  if (at == KINDS.end()) return none;
  std::optional<TexturePtr>& slot = _pictures[static_cast<std::size_t>(at - KINDS.begin())];
  if (!slot) slot = AssetLoader::grand(kind);  // a miss is remembered as null
  return *slot;
}

// Cues are retired from the back, so no erase has to shift the others. They return to the pool
// with their lists' room, and the loaded pictures stay.
void GrandSpells::clear() {
  while (!cues.empty()) retire(cues.size() - 1);
  bursts.clear();
  zoom = 1.0;
  shade = 0.0;
  clock = 0.0;
}

void GrandSpells::prime() {
  // Cues with room for every unit a blow can strike, kept off the stage: the
  // ultimates of the duel take them instead of the heap.
  constexpr std::size_t TARGET_ROOM = 32;
  cues.reserve(MAX_CUES);
  _retired.reserve(MAX_CUES);
  _order.reserve(TARGET_ROOM);
  bursts.reserve(MAX_BURSTS);
  // Live and pooled cues are counted together, so calling this again while cues are on stage adds
  // only what is lacking.
  while (cues.size() + _retired.size() < MAX_CUES) {
    GrandCue& kept = _retired.emplace_back();
    kept.trace.targets.reserve(TARGET_ROOM);
    kept.targets.reserve(TARGET_ROOM);
  }
  // One ultimate's art reaches far beyond its hero's row (the stars, cracks
  // and shields it lands with, its evolutions' variants), so every kind is
  // loaded: a fixed set of pictures, shared with the process's cache.
  for (const std::string_view kind : KINDS) (void)picture(kind);
}

UltTrace GrandSpells::details(std::span<const BattleEvent> batch, std::size_t index, const std::vector<int>& targets) {
  UltTrace trace;
  details_into(trace, batch, index, targets);
  return trace;
}

// Refills a trace in place, keeping its target list's room. Everything is reset first, so an index
// past the batch leaves an empty trace instead of the previous one's data.
void GrandSpells::details_into(UltTrace& trace, std::span<const BattleEvent> batch, std::size_t index,
                               const std::vector<int>& targets) {
  trace.targets.clear();
  trace.primary = 0;
  trace.healed = trace.shielded = trace.summoned = false;
  if (index >= batch.size()) return;
  const BattleEvent& ult = batch[index];
  trace.targets.assign(targets.begin(), targets.end());
  trace.primary = ult.target_uid;
  // The ultimate's own events share its time and stand before it.
  for (std::size_t i = index; i-- > 0;) {
    const BattleEvent& e = batch[i];
    // Walking back ends at an earlier moment or at another ultimate, whose heals and summons must
    // not be credited to this one.
    if (e.time != ult.time || e.t == EventType::ult) break;
    // The ultimate's own cast event closes the search. Its target becomes the main one only if it
    // was really struck; otherwise the target of the ultimate event stands.
    if (e.t == EventType::cast && e.is_ult && e.uid == ult.uid) {
      if (contains(trace.targets, e.target_uid)) trace.primary = e.target_uid;
      break;
    }
    // A heal or shield counts only when it comes from the same unit, names this skill as its
    // source and has a positive amount.
    const bool own_gift = e.uid == ult.uid && e.source == ult.skill_name && e.amount > 0.0;
    if (e.t == EventType::heal && own_gift) trace.healed = true;
    if (e.t == EventType::shield && own_gift) trace.shielded = true;
    // A summon is matched by side alone, and a returning unit does not count.
    if (e.t == EventType::summon && e.side == ult.side && !e.returning) trace.summoned = true;
  }
}

// Builds a charging cue from the event and the units' present positions. A missing side or a hero
// without a book row ends it before a cue is taken from the pool, and the caller is not told.
void GrandSpells::begin(const ArenaView& view, const ArenaEvent& event, double contact) {
  const BattleSide* side = side_of(view, event.side);
  if (side == nullptr) return;
  const GrandBook* row = book_of(side->hero_id);
  if (row == nullptr) return;
  GrandCue cue = _fresh_cue();
  cue.hero = hero_key(side->hero_id);
  cue.side = event.side;
  cue.uid = event.uid;
  cue.branch = side->awakening;
  cue.team = view.engine->sides.size() > 2;
  cue.origin = view._unit_pos(event.uid);
  cue.dir = view._unit_facing(event.uid) < 0 ? -1 : 1;
  cue.trace = event.trace;
  // Hero figures first, each group in trace order; the main target leads.
  std::vector<int>& order = _order;
  // The list is a member reused between calls, so it has to be emptied first.
  order.clear();
  for (const bool figures : {true, false}) {
    for (const int uid : cue.trace.targets) {
      if (view.rigs.contains(uid) == figures) order.push_back(uid);
    }
  }
  if (const auto main = std::find(order.begin(), order.end(), cue.trace.primary); main != order.end()) {
    // Rotating moves the main target to the front and keeps the others in order. With targets 7,
    // 3, 5, where 3 and 5 are hero figures and 5 is the main one, the grouping gives 3, 5, 7 and
    // the rotation 5, 3, 7.
    std::rotate(order.begin(), main, main + 1);
  }
  for (const int uid : order) {
    const Vec2 pos = view._unit_pos(uid);
    if (pos == Vec2()) continue;  // a unit without a position is left out
    cue.targets.push_back({uid, pos, view.rigs.contains(uid)});
  }
  cue.contact = contact;
  cue.color = Color::from_html(row->color).value_or(Color::white());
  cue.book = row;
  cue.accent = row->accent(cue.branch);
  // At the limit the oldest cue gives way, which keeps the list within MAX_CUES.
  if (cues.size() >= MAX_CUES) retire(0);
  cues.push_back(std::move(cue));
}

GrandCue GrandSpells::_fresh_cue() {
  if (_retired.empty()) return GrandCue{};
  GrandCue cue = std::move(_retired.back());
  _retired.pop_back();
  // Everything back to a new cue's, the lists keeping their room.
  std::vector<int> struck = std::move(cue.trace.targets);
  std::vector<GrandTarget> targets = std::move(cue.targets);
  struck.clear();
  targets.clear();
  cue = GrandCue{};
  cue.trace.targets = std::move(struck);
  cue.targets = std::move(targets);
  return cue;
}

// The index must be that of a live cue. Erasing keeps the order of the rest, oldest first, but
// invalidates references and iterators from this position on.
void GrandSpells::retire(std::size_t index) {
  if (_retired.size() < MAX_CUES) _retired.push_back(std::move(cues[index]));
  cues.erase(cues.begin() + static_cast<std::ptrdiff_t>(index));
}

// Lands the unit's charging cue, or makes one on the spot. From here its age is counted in elapsed
// rather than by the distance to contact.
void GrandSpells::impact(const ArenaView& view, const ArenaEvent& event) {
  auto charging = std::find_if(cues.begin(), cues.end(),
                               [&](const GrandCue& cue) { return cue.uid == event.uid && !cue.landed; });
  if (charging == cues.end()) {
    // Its omen never ran: it lands at once, without a charge.
    const std::size_t before = cues.size();
    const bool full = before >= MAX_CUES;
    begin(view, event, view._clock);
    if (cues.size() == before && !full) return;  // a hero without a book row
    // With a full stage the size is the same whether or not begin added a cue, so the last one is
    // examined. The search above found no charging cue of this unit, so one at the back can only
    // be the new one.
    if (full && (cues.empty() || cues.back().uid != event.uid || cues.back().landed)) return;
    // begin may have moved or erased elements, so the old iterator cannot be used again.
    charging = cues.end() - 1;
  }
  charging->landed = true;
  charging->amount = 1.0;
  charging->elapsed = 0.0;
}

void GrandSpells::shatter(int uid, Vec2 point) {
  // A unit has at most one burst: a second shatter restarts it at the new point. With MAX_BURSTS
  // running, a further unit's burst is dropped.
  for (ShatterBurst& burst : bursts) {
    if (burst.uid != uid) continue;
    burst.center = point;
    burst.age = 0.0;
    return;
  }
  if (bursts.size() < MAX_BURSTS) bursts.push_back({uid, point, 0.0});
}

// Zoom and shade are rebuilt from nothing on every tick as the strongest demand among the live
// cues, so they fall back by themselves once the cues are gone.
void GrandSpells::tick(const ArenaView& view, double dt) {
  clock += dt;
  for (ShatterBurst& burst : bursts) burst.age += dt;
  std::erase_if(bursts, [](const ShatterBurst& burst) { return burst.age >= BURST_LIFE; });

  zoom = 1.0;
  shade = 0.0;
  const int emphasised = view.accent_side >= 0 ? view.accent_side : view._watched_side();
  // Going backwards lets retire erase the current cue without skipping another. The reference to
  // it is dead afterwards, hence the continue after each call.
  for (std::size_t i = cues.size(); i-- > 0;) {
    GrandCue& cue = cues[i];
    cue.own = cue.side == emphasised;
    cue.quiet_age = view._reduced ? cue.quiet_age + dt : 0.0;
    if (cue.landed) {
      cue.elapsed += dt;
    } else if (view._clock > cue.contact + LATE_DROP) {
      // The blow never came within LATE_DROP of its expected contact, so the charge is dropped.
      retire(i);
      continue;
    } else {
      // Runs from 0 at LEAD before contact to 1 at contact; with half of LEAD left it is 0.5.
      cue.amount = std::clamp(1.0 - (cue.contact - view._clock) / ArenaView::LEAD, 0.0, 1.0);
    }
    if (cue.elapsed >= LIFE) {
      retire(i);
      continue;
    }
    // The pulse is full once the charge reaches 0.52, holds for 0.15 after landing and has faded
    // out by 0.83.
    const double pulse =
        cue.landed ? 1.0 - Ink::smoothstep(0.15, 0.83, cue.elapsed) : Ink::smoothstep(0.0, 0.52, cue.amount);
    if (view._reduced) continue;  // veil and zoom go at once
    // Taking the maximum rather than the sum keeps several ultimates at once from darkening the
    // view further than the strongest of them.
    shade = std::max(shade, pulse * (cue.team ? TEAM_SHADE : SHADE));
    if (!cue.team && !view._low) {
      const double kick = cue.landed ? ZOOM_KICK * (1.0 - Ink::smoothstep(0.0, 0.25, cue.elapsed)) : 0.0;
      zoom = std::max(zoom, 1.0 + ZOOM_RISE * pulse + kick);
    }
  }
  // Weights need a second pass, since they depend on which cues survived the loop above.
  const bool own_live = std::any_of(cues.begin(), cues.end(), [](const GrandCue& cue) { return cue.own; });
  for (GrandCue& cue : cues) {
    if (cue.own || !cue.team || cues.size() == 1) {
      cue.weight = 1.0;
    } else {
      // Other sides' cues in a team battle step back: 0.48 beside a live cue of the emphasised
      // side, otherwise 0.63 with two or three on stage and 0.54 with more.
      cue.weight = own_live ? 0.48 : (cues.size() <= 3 ? 0.63 : 0.54);
    }
  }
}

void GrandSpells::_reset(Canvas& canvas, const ArenaView& view) const {
  canvas.set_transform(engine::Transform2D::translation(view._camera_offset) *
                       engine::Transform2D::scaling(Vec2(zoom, zoom)));
}

void GrandSpells::background(Canvas& canvas, const ArenaView& view) const {
  if (view._reduced) {
    for (const GrandCue& cue : cues) _quiet(canvas, cue);
    return;
  }
  if (cues.size() < 3) _fog(canvas, view);
  if (shade > 0.01) {
    // The whole view, whatever the world transform.
    const engine::Rect2 whole = canvas.transform().inverse().xform(engine::Rect2(Vec2(), view.size()));
    canvas.draw_rect(whole, VEIL.with_alpha(static_cast<float>(shade)));
  }
  // The emphasised side's cinematic is drawn over the others.
  for (const bool own : {false, true}) {
    for (const GrandCue& cue : cues) {
      if (cue.own == own) _back(canvas, view, cue);
    }
  }
}

// The same two passes as in background, so the emphasised side is on top in both layers; the
// shards come last, over every cinematic.
void GrandSpells::foreground(Canvas& canvas, const ArenaView& view) const {
  if (view._reduced) return;
  for (const bool own : {false, true}) {
    for (const GrandCue& cue : cues) {
      if (cue.own == own) _front(canvas, view, cue);
    }
  }
  _shards(canvas, view);
}

}  // namespace velkor
