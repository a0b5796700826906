// The hero panels, fighter inspection, the tooltip and the emote bubble.
#include <algorithm>

#include "arena/arena_view.h"
#include "battle/battle_engine.h"

namespace velkor {

namespace {
constexpr double PANEL_HALF = 216.0;
constexpr double PANEL_HEIGHT = 177.0;
constexpr double PANEL_TOP = 0.688;  // of the view's height
constexpr double PANEL_MIDDLE_GAP = 232.0;
}  // namespace

void ArenaView::prepare_fighter_notes(const std::vector<std::string>& blocked) {
  _fighter_notes.clear();
  if (!engine) return;
  for (const BattleSide& side : engine->sides)
    _fighter_notes[side.index] = ArenaHooks::notes(side.hero_id, blocked);
}

engine::Rect2 ArenaView::_hero_panel_rect(int side) const {
  const Vec2 view = size();
  const BattleUnit* hero = engine ? engine->get_side_hero(side) : nullptr;
  const double rest = hero ? _rest_distance(*hero) : std::min(214.0, 0.26 * view.x);
  const double middle = view.x / 2.0;
  const double centre = side == 0 ? std::min(middle - rest, middle - PANEL_MIDDLE_GAP)
                                  : std::max(middle + rest, middle + PANEL_MIDDLE_GAP);
  return Rect2(centre - PANEL_HALF, PANEL_TOP * view.y, 2.0 * PANEL_HALF, PANEL_HEIGHT);
}

// Inspection, panels and the bubble come with their own issue.
int ArenaView::fighter_at(Vec2 /*point*/) const {
  return -1;
}
void ArenaView::draw_fighter_hint(Canvas& /*canvas*/, int /*id*/, double /*y*/, Color /*edge*/,
                                  std::string_view /*support*/, std::string_view /*statuses*/) const {}
void ArenaView::_draw_hero_panels(Canvas& /*canvas*/) {}
void ArenaView::_draw_stat_icon(Canvas& /*canvas*/, Vec2 /*p*/, int /*index*/) {}
std::vector<StatusIcon> ArenaView::_status_icons(const BattleUnit& /*unit*/) const {
  return {};
}
void ArenaView::_draw_reaction(Canvas& /*canvas*/) {}
std::string ArenaView::_tooltip_text(Vec2 /*point*/) const {
  return {};
}

void ArenaView::tooltip_into(Vec2 local, std::string& out) const {
  out = _tooltip_text(local);
}

}  // namespace velkor
