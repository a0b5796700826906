/*
 * Paints the hero's portrait and lays out its parts. setup() creates the figure, the rune badge
 * and the two text lines as children, then _fit() places them from the current size. The setters
 * afterwards change the recipe, level and caption on these children. draw() paints the portrait's
 * own backdrop, while the badge calls back into _paint_rune, which reads the recipe and school
 * counts stored here.
 */
#include "shop/shop_portrait.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "shop/ports/hero_preview_port.h"
#include "shop/shop_services.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Rect2 SKYLINE_REGION(565, 62, 1070, 788);
constexpr Color SKYLINE_TINT(0.66f, 0.77f, 0.88f, 1.0f);
constexpr Color VEIL = Color::hex(0x0d234761);
constexpr Color RING = Color::hex(0xffe0a6a3);
constexpr Color RAY = Color::hex(0xfff1bfc7);
constexpr Color RUNE_DISC = Color::hex(0x191320ed);
constexpr Color RUNE_RING = Color::hex(0xe6bc7eff);
constexpr Color RUNE_INNER = Color::hex(0xb3855487);
constexpr int RAYS = 28;
constexpr int FADE_STRIPS = 42;

// The rune's badge: it paints with its portrait's painter.
class RuneBadge : public Control {
 public:
  explicit RuneBadge(std::function<void(Canvas&)> paint) : Control("RecipeRune"), _paint(std::move(paint)) {}
  void draw(Canvas& canvas) override { _paint(canvas); }

 private:
  std::function<void(Canvas&)> _paint;
};

}  // namespace

// Clipping matters because _fit starts the figure 5 pixels above the top edge.
ShopPortrait::ShopPortrait() : Control("ShopPortrait") { set_clip_children(true); }

// Call it once per portrait: it adds children and removes none.
void ShopPortrait::setup(std::string_view hero_id) {
  const HeroRecord& hero = GameDatabase::hero(hero_id);
  hue = UiKit::school_tint(hero.school, UiKit::GOLD);
  if (const auto& make = ShopServices::get().make_hero_preview) {
    std::unique_ptr<HeroPreviewPort> made = make();
    made->set_hero(hero_id);
    figure = add_child(std::move(made));
  } else {
    // Without a preview factory the lack is reported and the name, level and badge are still made;
    // with a null `figure`, draw() paints nothing and set_caption() does nothing.
    ShopServices::missing("HeroPreviewPort");
  }
  // The painter captures this portrait, which owns the badge as its child.
  auto badge = std::make_unique<RuneBadge>([this](Canvas& canvas) { _paint_rune(canvas); });
  badge->set_mouse_filter(MouseFilter::ignore);
  // Stays hidden until set_recipe() receives a non-empty id.
  badge->hide();
  _emblem = add_child(std::move(badge));

  auto name = UiKit::display(hero.name, 35, UiKit::GOLD_2);
  name->set_name("HeroName");
  name->set_mouse_filter(MouseFilter::ignore);
  name_line = add_child(std::move(name));
  auto level = UiKit::label("", 21, UiKit::GREEN, HAlign::right);
  level->set_name("HeroLevel");
  level->set_mouse_filter(MouseFilter::ignore);
  level_line = add_child(std::move(level));
  _fit();
}

// Places each child that exists, so it also works without a figure. Name and level keep 18 pixels
// from the left and right edge: the level box runs from w - 130 for 112 pixels and ends at w - 18.
void ShopPortrait::_fit() {
  const double w = size().x;
  const double h = size().y;
  if (figure != nullptr) figure->set_rect(Rect2(12, -5, w - 24, h - 32));
  if (_emblem != nullptr) _emblem->set_rect(Rect2(w - 83, 8, RUNE_SIZE, RUNE_SIZE));
  if (name_line != nullptr) name_line->set_rect(Rect2(18, h - 48, w - 124, 46));
  if (level_line != nullptr) level_line->set_rect(Rect2(w - 130, h - 45, 112, 42));
}

// Stores both values before asking for a redraw, since the badge's painter reads them. The redraw
// is explicit because the counts may change while the recipe, and so the visibility, stays the
// same.
void ShopPortrait::set_recipe(std::string_view recipe_id, const SchoolCounts& counts) {
  _recipe = std::string(recipe_id);
  _schools = counts;
  if (_emblem == nullptr) return;
  _emblem->set_visible(!_recipe.empty());
  _emblem->request_redraw();
}

void ShopPortrait::set_level_line(const std::string& text) {
  if (level_line != nullptr) level_line->set_text(text);
}

void ShopPortrait::set_caption(const std::string& text, bool as_note) {
  if (figure == nullptr) return;
  // A hover note carries the caption instead of the tooltip: the shop tags
  // the figure with it.
  figure->set_tooltip_text(as_note ? std::string() : text);
}

// Skyline, veil, the hero's glow, the medallion's rings and rays, a dark fade
// under the name, a gold top edge.
void ShopPortrait::draw(Canvas& canvas) {
  const double w = size().x;
  const double h = size().y;
  if (figure == nullptr || w < 1) return;
  const Vec2 c(w / 2, h / 2);
  // The medallion scales with the height alone: at 300 pixels r is 138 and the outer ring 144,
  // just inside the half height of 150.
  const double r = 0.46 * h;
  if (const auto sky = SkinCache::picture(VelkorBackdrop::COLOSSEUM)) {
    canvas.draw_texture_rect_region(sky, Rect2(0, 0, w, h), SKYLINE_REGION, SKYLINE_TINT);
  }
  canvas.draw_rect(Rect2(0, 0, w, h), VEIL);
  if (const auto glow = UiKit::glow_texture()) {
    const double side = 3.2 * r;
    canvas.draw_texture_rect(glow, Rect2(c.x - side / 2, c.y - side / 2, side, side), hue.with_alpha(0.67f));
  }
  for (const double radius : {r, r + 6}) canvas.draw_arc(c, radius, 0, 2 * std::numbers::pi, 92, RING, 1.6);
  for (int i = 0; i < RAYS; ++i) {
    const double angle = 2 * std::numbers::pi * i / RAYS;
    const Vec2 dir(std::cos(angle), std::sin(angle));
    // With 28 rays, seven steps make a quarter turn, so the longer rays 0, 7, 14 and 21 point
    // right, down, left and up.
    const double outer = i % 7 == 0 ? r + 19 : r + 11;
    canvas.draw_line(c + dir * (r + 6), c + dir * outer, RAY, 2);
  }
  // The 42 strips start about 2.4 pixels apart and are 3 high, so they overlap and leave no gaps
  // over the lowest 100 pixels. The panel colour is solid from t = 0.82, 18 pixels above the
  // bottom edge, which gives the name a dark ground.
  for (int k = 0; k < FADE_STRIPS; ++k) {
    const double t = k / static_cast<double>(FADE_STRIPS - 1);
    canvas.draw_rect(Rect2(0, h - 100 + 100 * t, w, 3),
                     UiKit::PANEL.with_alpha(static_cast<float>(UiKit::smoothstep(0, 0.82, t))));
  }
  canvas.draw_line(Vec2(0, 0), Vec2(w, 0), UiKit::GOLD, 2);
}

// Draws in the badge's own coordinates, so the centre is half of RUNE_SIZE whatever the portrait's
// size.
void ShopPortrait::_paint_rune(Canvas& canvas) const {
  const Vec2 centre(RUNE_SIZE / 2, RUNE_SIZE / 2);
  canvas.draw_circle(centre, 36, RUNE_DISC);
  canvas.draw_arc(centre, 34, 0, 2 * std::numbers::pi, 64, RUNE_RING, 2);
  canvas.draw_arc(centre, 30, 0, 2 * std::numbers::pi, 64, RUNE_INNER, 1);
  // The rune painter is optional; without one the disc and its two rings remain.
  if (const auto& rune = ShopServices::get().recipe_rune) rune(canvas, centre, 24, _recipe, _schools);
}

}  // namespace velkor
