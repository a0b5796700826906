// The fighters on the stage: figures, fallback bodies, summons, fallen marks.
#include "arena/arena_view.h"

namespace velkor {

// The fighters' drawing comes with the frame composition.
void ArenaView::_draw_units(Canvas& /*canvas*/) {}
void ArenaView::_draw_unit(Canvas& /*canvas*/, const BattleUnit& /*unit*/) {}
void ArenaView::_victory_crown(Canvas& /*canvas*/, int /*uid*/) {}
void ArenaView::_draw_fallen_mark(Canvas& /*canvas*/, int /*uid*/, Vec2 /*pos*/) {}
void ArenaView::_draw_hero_body(Canvas& /*canvas*/, const BattleUnit& /*unit*/, Color /*accent*/) {}
void ArenaView::_draw_summon_body(Canvas& /*canvas*/, const BattleUnit& /*unit*/, Color /*accent*/) {}
void ArenaView::_accent(std::string_view /*art*/, int /*uid*/, Vec2 /*point*/, double /*life*/,
                        double /*diameter*/) {}
void ArenaView::_paint_accent(Canvas& /*canvas*/, std::string_view /*art*/, Vec2 /*pos*/, double /*t*/,
                              double /*diameter*/) {}
void ArenaView::_center_text(Canvas& /*canvas*/, std::string_view /*text*/, Vec2 /*baseline*/,
                             double /*width*/, int /*px*/, Color /*color*/) {}

}  // namespace velkor
