/*
 * Paints a fixed 1920 by 1080 backdrop and stands the hero figure on it. `setup` comes first: it
 * stores the stage number and the hero's ink colour, adds the figure as a child and asks for a
 * repaint. `draw` then reads those two fields and layers from back to front: dark fill, tinted
 * pictures, darkening ramps, halo, platform, rule lines. Later layers rely on covering earlier
 * ones, so the order matters.
 */
#include "shop/market_stage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/shop_services.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Color DARK = Color::hex(0x0f1524ff);
constexpr Vec2 PLATFORM = {555.0, 487.0};

// A rectangle whose colour runs from `from` to `to`, left to right or top to bottom.
void ramp(engine::Canvas& canvas, Rect2 r, bool across, Color from, Color to) {
  // Corners run clockwise from the top left, and the colours below follow the same order. Across,
  // the two left corners take `from` and the two right ones `to`; down, the top pair takes `from`.
  const std::array<Vec2, 4> corners = {r.position, r.position + Vec2(r.size.x, 0), r.position + r.size,
                                       r.position + Vec2(0, r.size.y)};
  const std::array<Color, 4> colours =
      across ? std::array<Color, 4>{from, to, to, from} : std::array<Color, 4>{from, from, to, to};
  canvas.draw_polygon(corners, colours, false);
}

}  // namespace

MarketStage::MarketStage() : Control("Arena") { set_mouse_filter(MouseFilter::ignore); }

int MarketStage::stage_of(const GameSession& game, const TournamentSeat& player) {
  // A practice stage wins offline when the player has no team; a negative value means none is set,
  // and the choice falls through to the service.
  if (!game.online && !player.has_team() && game.practice_stage >= 0) {
    return std::clamp(game.practice_stage, 0, 7);
  }
  const auto& arena_stage = ShopServices::get().arena_stage;
  if (!arena_stage) {
    ShopServices::missing("ArenaStagePort");
    return 0;
  }
  // Team play passes 6 however many seats are alive. The answer is clamped as well, so callers get
  // 0 to 7 on every path.
  const int living = player.has_team() ? 6 : game.alive_count();
  return std::clamp(arena_stage(game.round, living, 0), 0, 7);
}

void MarketStage::setup(const GameSession& game, const TournamentSeat& player, bool first) {
  set_name("Arena");
  set_rect(Rect2(0, 0, 1920, 1080));
  set_mouse_filter(MouseFilter::ignore);
  stage = stage_of(game, player);
  // Gold stands in both for a hero the catalog lacks and for a colour string that doesn't parse.
  const Color hero = GameDatabase::has_hero(player.hero_id)
                         ? Color::from_html(GameDatabase::hero(player.hero_id).color).value_or(UiKit::GOLD)
                         : UiKit::GOLD;
  ink = UiKit::lightened(hero, 0.28);
  // The figure is configured before `add_child` takes ownership; `figure` keeps a plain pointer to
  // the child. Without the factory it is left as it was and the backdrop still paints.
  if (const auto& make = ShopServices::get().make_hero_preview) {
    auto made = make();
    made->set_name("Hero");
    made->set_rect(FIGURE);
    made->set_hero(player.hero_id);
    made->set_greeting(first);
    made->set_tooltip_text("");
    made->set_accessible_name(player.hero_name);
    figure = add_child(std::move(made));
  } else {
    ShopServices::missing("HeroPreviewPort");
  }
  request_redraw();
}

void MarketStage::draw_ramps(engine::Canvas& canvas) const {
  const Color clear = DARK.with_alpha(0);
  ramp(canvas, Rect2(0, 0, 400, 815), true, DARK.with_alpha(0.95f), clear);
  // This ramp reaches full DARK at x 821 and the next starts with full DARK at 820, so they meet
  // without a seam. The last two ramps join the same way near y 640, both at 0.85 alpha.
  ramp(canvas, Rect2(630, 0, 191, 818), true, clear, DARK);
  ramp(canvas, Rect2(820, 0, 1100, 818), true, DARK, DARK.with_alpha(0.49f));
  ramp(canvas, Rect2(0, 74, 1920, 160), false, DARK.with_alpha(0.73f), clear);
  ramp(canvas, Rect2(0, 446, 1920, 195), false, clear, DARK.with_alpha(0.85f));
  ramp(canvas, Rect2(0, 640, 1920, 276), false, DARK.with_alpha(0.85f), Color::hex(0x090f1bff));
}

void MarketStage::draw_platform(engine::Canvas& canvas) const {
  // The platform is a circle flattened to an ellipse by a non-uniform scale.
  canvas.push_transform(engine::Transform2D::translation(PLATFORM) * engine::Transform2D::scaling(Vec2(1.0, FLATTEN)));
  canvas.draw_circle(Vec2(), 195, Color::hex(0x121629a1));
  if (auto glow = UiKit::glow_texture()) {
    canvas.draw_texture_rect(glow, Rect2(-225, -225, 450, 450), ink.with_alpha(0.78f));
  }
  for (const double radius : {148.0, 184.0, 193.0}) {
    canvas.draw_arc(Vec2(), radius, 0, 2 * std::numbers::pi, 64, Color::hex(0xffe6a4ff), 4);
  }
  for (int k = 0; k < 28; ++k) {
    const double a = 2 * std::numbers::pi * k / 28;
    // `out` points from the centre to the stud and `side` is its perpendicular. For k = 0 the
    // diamond is (153, 0), (166, 5), (179, 0), (166, -5), which fits between the rings at 148 and
    // 184.
    const Vec2 out(std::cos(a), std::sin(a));
    const Vec2 side(-out.y, out.x);
    const std::array<Vec2, 4> stud = {out * 153.0, out * 166.0 + side * 5.0, out * 179.0, out * 166.0 - side * 5.0};
    canvas.draw_polygon(stud, ink.with_alpha(0.93f));
  }
  canvas.pop_transform();
}

void MarketStage::draw(engine::Canvas& canvas) {
  canvas.draw_rect(Rect2(0, 0, 1920, 1080), Color::hex(0x0c1323ff));
  if (const auto cell = SkillPainting::world_quarter(stage)) {
    canvas.draw_texture_rect(cell, Rect2(0, -82, 1110, 856), Color::hex(0xd8ced0ff));
    // The second picture overlaps the first from x 780 to 1110. Its left edge falls under the ramp
    // that is already about 79% opaque there, which hides the join.
    canvas.draw_texture_rect(cell, Rect2(780, 0, 1140, 892), Color::hex(0x62566fff));
  }
  draw_ramps(canvas);
  if (auto glow = UiKit::glow_texture()) {
    canvas.draw_texture_rect(glow, Rect2(338, 101, 453, 450), ink.with_alpha(0.52f));
  }
  draw_platform(canvas);
  canvas.draw_line(Vec2(24, 797), Vec2(1896, 797), Color::hex(0x806748ff), 2, false);
  canvas.draw_line(Vec2(24, 800), Vec2(1896, 800), Color::hex(0x362c2bff), 1, false);
}

}  // namespace velkor
