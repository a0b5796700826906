/*
 * Fits the general arena view to six heroes in two teams. Binding an engine replaces the figures,
 * and the overrides then answer the base view's questions about place, facing, colour and notices
 * by team instead of by side. Events pass through _handle_event, which keeps aids for itself,
 * hands the rest to the base view and adds the team's celebration after the base has shown the
 * end. Figures are found by unit uid in rigs, while sides are seats 0 to 5.
 */
#include "team/team_arena.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "arena/arena_figure.h"
#include "arena/arena_hooks.h"
#include "arena/arena_playback.h"
#include "arena/field_track.h"
#include "arena/name_tag.h"
#include "battle/battle_engine.h"
#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

constexpr double BOND_FLOAT_PX = 18;
constexpr double BOND_FLOAT_LIFE = 1.3;
// Lifts bond and combo captions alike; it is subtracted because y grows downward.
constexpr double BOND_LIFT = 150.0;
constexpr double COMBO_FLOAT_PX = 22;
constexpr double COMBO_FLOAT_LIFE = 1.4;

// Accepts a missing engine, so callers can ask about a side before one is bound.
const BattleUnit* side_hero(const BattleEngine* engine, int side) {
  return engine != nullptr ? engine->get_side_hero(side) : nullptr;
}

}  // namespace

TeamArena::TeamArena() { set_name("TeamArena"); }

double TeamArena::figure_height(std::string_view hero_id, int rank) {
  // The clamp gives an unknown rank of -1 the front height. A tall hero in the middle rank gets
  // 277 * 1.055, about 292, slightly more than an ordinary hero in front.
  const double base = RANK_HEIGHTS[static_cast<std::size_t>(std::clamp(rank, 0, 2))];
  const bool tall = std::find(TALL_HEROES.begin(), TALL_HEROES.end(), hero_id) != TALL_HEROES.end();
  return tall ? base * TALL_SCALE : base;
}

// The rank is the number of team-mates who stand further forward. With seats 0, 1 and 2 at x 0.30,
// 0.42 and 0.18, the distances from the middle are 0.20, 0.08 and 0.32, so the ranks are 1, 0 and
// 2. Absent mates are not counted, so the others close up.
int TeamArena::rank_of(int side) const {
  const BattleUnit* hero = side_hero(engine, side);
  if (hero == nullptr || hero->absent || !hero->field_pos) return -1;
  const auto distance = [](const BattleUnit& unit) { return std::abs(unit.field_pos->x - 0.5); };
  const int team = TeamSim::team_of(side);
  int rank = 0;
  for (int other = team * TeamSim::TEAM_SIZE; other < (team + 1) * TeamSim::TEAM_SIZE; ++other) {
    const BattleUnit* mate = side_hero(engine, other);
    if (other == side || mate == nullptr || mate->absent || !mate->field_pos) continue;
    // Nearer the middle stands further forward; ties go by seat.
    if (distance(*mate) < distance(*hero) || (distance(*mate) == distance(*hero) && other < side)) ++rank;
  }
  return rank;
}

void TeamArena::set_engine(const BattleEngine* bound) {
  // The base must run first: the steps below read the engine member, not the argument.
  ArenaView::set_engine(bound);
  if (engine == nullptr) return;
  _make_team_figures();
  _face_ranks();
  _restore_fallen();
}

void TeamArena::_make_team_figures() {
  // The duel's two figures give way to six at their ranks' heights.
  for (auto& [uid, figure] : rigs) {
    // detach_child hands back ownership and the reset destroys the figure. The pointers in rigs
    // are dead from here until the clear below, so nothing may look up a figure in between.
    if (auto owned = detach_child(*figure)) owned.reset();
  }
  rigs.clear();
  for (int side = 0; side < SIDES; ++side) {
    const BattleUnit* hero = side_hero(engine, side);
    if (hero == nullptr || hero->uid <= 0 || hero->absent) continue;
    const auto art = AssetLoader::hero_art(hero->hero_id);
    if (!art) continue;  // drawn by the fallback body
    auto made = ArenaHooks::figures().figure(hero->hero_id, art, figure_height(hero->hero_id, rank_of(side)));
    if (!made) continue;
    made->face_opponent(false, TeamSim::team_of(side));
    ArenaFigure* figure = add_child(std::move(made));
    // The child list owns the figure and rigs borrows it, so a figure has to leave both together.
    rigs[hero->uid] = figure;
    figure->tick(0.0, time, 1.0, 0.0, false);
  }
}

engine::Vec2 TeamArena::_field_point(FieldPosition p) const {
  // The team field is laid out 1920 units wide; the view scales it evenly.
  const double scale = size().x > 0.0 ? size().x / FIELD_WIDTH : 1.0;
  return FieldTrack::team(p) * scale;
}

engine::Vec2 TeamArena::_unit_pos(int uid) const {
  if (engine == nullptr || uid <= 0) return {};
  const BattleUnit* unit = engine->get_unit(uid);
  if (unit != nullptr && unit->absent) return {};
  return ArenaView::_unit_pos(uid);
}

int TeamArena::_watched_side() const {
  // A watched seat wins over the viewer's own. If both are negative, the clamp falls back to seat
  // 0.
  const int seat = focused_seat >= 0 ? focused_seat : viewer_side;
  return std::clamp(seat, 0, SIDES - 1);
}

int TeamArena::_facing(int side) const { return TeamSim::team_of(side) == 0 ? 1 : -1; }

engine::Color TeamArena::_side_ink(int side) const {
  if (side == viewer_side) return NameTag::YOU;
  // Colours here belong to the team itself, while plate_ink chooses by friend or rival. The clamp
  // keeps the index into COLORS valid for a side outside 0 to 5.
  const int team = TeamSim::team_of(std::clamp(side, 0, SIDES - 1));
  return playback::color_or(TeamSim::COLORS[static_cast<std::size_t>(team)], NameTag::ALLY);
}

void TeamArena::_draw_hero_panels(Canvas& /*canvas*/) {}

bool TeamArena::_friendly(int side) const {
  const int own_team = viewer_side < 0 ? 0 : TeamSim::team_of(viewer_side);
  return TeamSim::team_of(side) == own_team;
}

engine::Rect2 TeamArena::_notice_box(int side) const {
  int row = 0;
  for (const auto& [other, notice] : ultimates) {
    // Counts the notices of lower seats in the same team. With seats 3 and 5 announcing, seat 5
    // gets row 1, and it moves up to row 0 once the notice of seat 3 is gone.
    if (other < side && TeamSim::team_of(other) == TeamSim::team_of(side)) ++row;
  }
  Rect2 box = ArenaView::_notice_box(_friendly(side) ? 0 : 1);
  box.position.y += row * (box.size.y + NOTICE_GAP);
  return box;
}

std::string TeamArena::_tooltip_text(Vec2 /*point*/) const { return {}; }

void TeamArena::_handle_event(const ScheduledEvent& event) {
  const auto* shown = std::get_if<ArenaEvent>(&event);
  if (shown != nullptr && shown->t == EventType::aid) {
    _show_aid(*shown);
    // Aids end here and do not reach the base view's handling.
    return;
  }
  ArenaView::_handle_event(event);
  if (shown != nullptr && shown->t == EventType::end) _show_end(*shown);
}

void TeamArena::_show_aid(const ArenaEvent& event) {
  const int target = event.target_uid;
  if (target <= 0) return;
  const std::string kind = get_string(event.data, "kind", "");
  const Color own = playback::color_or(event.color, UiKit::GOLD);
  if (kind == "combo") {
    const int partner = static_cast<int>(get_int(event.data, "partner", -1));
    const BattleUnit* partner_hero = side_hero(engine, partner);
    // The striker's own colour stands in when the partner is unknown or the school's colour cannot
    // be read.
    Color partner_ink = own;
    if (partner_hero != nullptr && engine != nullptr) {
      const std::string school = get_string(event.data, "partner_school", "");
      partner_ink = playback::color_or(GameDatabase::school_color(school), own);
    }
    _impact(target, Kind::fusion, _aim_at(target), _facing(event.side), own, partner_ink);
    // Its name over the struck hero, kept off the plates like every caption
    // there; a banner across the top would cross the plates of six heroes.
    _add_floater(_unit_pos(target) - Vec2(0, BOND_LIFT), event.source, own, static_cast<int>(COMBO_FLOAT_PX), false,
                 COMBO_FLOAT_LIFE);
    return;
  }
  // A bond: its name over the hero it helped.
  _add_floater(_unit_pos(target) - Vec2(0, BOND_LIFT), event.source, own, static_cast<int>(BOND_FLOAT_PX), false,
               BOND_FLOAT_LIFE);
}

void TeamArena::_show_end(const ArenaEvent& event) {
  // The duel's end crowned one hero of the winning side; the team mode
  // crowns the whole living team and names the team the winner.
  int winner_side = event.winner_side;
  // The event's winner comes first, then the engine's. If neither names a side, nobody is crowned
  // and the victory value stays as it was.
  if (winner_side < 0 && engine != nullptr) winner_side = engine->winner_side;
  if (winner_side < 0) return;
  const int team = TeamSim::team_of(winner_side);
  scenery.victory = team;
  // A winning side of 4 gives team 1 and the seats 3 to 5. The winner's own seat is skipped,
  // because the base view has already dealt with it.
  for (int side = team * TeamSim::TEAM_SIZE; side < (team + 1) * TeamSim::TEAM_SIZE; ++side) {
    const BattleUnit* hero = side_hero(engine, side);
    if (side == winner_side || hero == nullptr || !hero->alive || hero->absent) continue;
    // A hero without art has no figure, and so gets no crown here.
    if (ArenaFigure* figure = _rig(hero->uid)) {
      figure->celebrate();
      _victory_crown(hero->uid);
    }
  }
}

}  // namespace velkor
