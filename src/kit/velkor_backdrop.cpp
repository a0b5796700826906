/*
 * Paints a full-screen backdrop whose random parts are fixed once and whose motion comes from a
 * single clock, _t. Entering the tree builds the star list and the drifting particles; process
 * then advances _t and asks for repaints, and draw computes each twinkle or flicker from _t
 * without changing any state. The shop texture, when there is one, selects the table painting,
 * otherwise the sky is painted. configure has to run before the node enters the tree for the stars
 * and particles to follow the chosen variant.
 */
#include "kit/velkor_backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/seeded_rng.h"
#include "core/value_hash.h"
#include "engine/canvas.h"
#include "engine/particles.h"
#include "kit/asset_loader.h"
#include "kit/emblem_paint.h"
#include "kit/audio_fx.h"
#include "kit/shop_touch.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
constexpr double REPAINT_SLACK = 0.000001;
constexpr int STARS = 165;
constexpr int TOUCH_STARS = 96;
constexpr double HORIZON = 0.8;
constexpr int BANDS = 48;
constexpr Color TABLE_VEIL(Color::hex(0x180c09ff).r, Color::hex(0x180c09ff).g, Color::hex(0x180c09ff).b, 0.24f);
constexpr Color SKY_VEIL = Color::hex(0x0a192dff);
constexpr Color BAND = Color::hex(0x081327ff);
constexpr Color WARM_HALO = Color::hex(0xf8c276ff);
constexpr Color COOL_HALO = Color::hex(0x4e8fbeff);
constexpr Color CANDLE = Color::hex(0xffab40ff);
constexpr Color STAR(1.0f, 0.96f, 0.88f, 1.0f);
constexpr Color WARM_MOTES(1.0f, 0.9f, 0.66f, 0.1f);
// Positions are fractions of the drawn area, so the flames stay on the same spots of the stretched
// table picture.
constexpr std::array<Vec2, 4> CANDLES = {Vec2(0.104, 0.07), Vec2(0.148, 0.14), Vec2(0.9, 0.067),
                                         Vec2(0.86, 0.114)};

bool paints_observatory(std::string_view variant) { return variant == "hero_select" || variant == "results"; }

}  // namespace

VelkorBackdrop::VelkorBackdrop() : _touch(ShopTouch::active()) {
  set_name("VelkorBackdrop");
  set_mouse_filter(MouseFilter::ignore);
}

// A later call still changes the picture and the accent field, but not the stars or motes already
// built.
void VelkorBackdrop::configure(std::string_view p_variant, Color p_accent) {
  variant = std::string(p_variant);
  _table = variant == "shop" ? AssetLoader::shop_table() : nullptr;
  accent = p_accent;
  request_redraw();
}

void VelkorBackdrop::on_enter_tree() {
  set_mouse_filter(MouseFilter::ignore);
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Entering the tree a second time keeps the first stars and motes; building again would add a
  // second set of particle children.
  if (!_built) build();
}

void VelkorBackdrop::build() {
  _built = true;
  // The seed depends on the variant alone, and the order of the draws below is part of the result:
  // swapping two of them changes the sky. A touch device gets the first 96 of the same 165 stars.
  SeededRng rng(STAR_SEED + ValueHash::of({variant}));
  const int count = _touch ? TOUCH_STARS : STARS;
  _stars.clear();
  _stars.reserve(count);
  for (int i = 0; i < count; ++i) {
    Star star{};
    star.u = rng.randf();
    star.v = rng.randf();
    star.radius = rng.randf_range(0.45, 1.9);
    star.base = rng.randf_range(0.1, 0.65);
    star.phase = rng.randf_range(0.0, TAU);
    star.speed = rng.randf_range(0.25, 1.15);
    _stars.push_back(star);
  }
  // The reduced-effects switch is read once, here, so a later change does not reach a backdrop
  // that is already built.
  _animating = !AudioFX::reduced_effects();
  if (_animating) add_motes();
  set_process(_animating);
}

void VelkorBackdrop::add_motes() {
  // The shop gets 24 motes and the other variants 38, halved on touch to 12 and 19.
  const int main_count = variant == "shop" ? 24 : 38;
  auto motes = UiKit::ambient_particles(accent, _touch ? main_count / 2 : main_count, Vec2(920, 520));
  motes->set_position(Vec2(960, 500));
  // Above the backdrop's own painting, still beneath the screen's content.
  motes->set_z_index(0);
  add_child(std::move(motes));
  if (variant != "hero_select") return;
  auto warm = UiKit::ambient_particles(WARM_MOTES, _touch ? 8 : 16, Vec2(600, 300));
  warm->set_color(WARM_MOTES);
  warm->set_position(Vec2(1160, 360));
  warm->set_z_index(0);
  add_child(std::move(warm));
}

void VelkorBackdrop::process(double delta) {
  // Time stands still while hidden, so the motion resumes where it stopped instead of jumping.
  if (!_animating || !is_visible_in_tree()) return;
  _t += delta;
  if (!_touch) {
    // Slow twinkles and flicker: the window draws them at its ambient pace.
    request_ambient_redraw();
    return;
  }
  _since_paint += delta;
  if (_since_paint + REPAINT_SLACK < MOBILE_INTERVAL) return;
  // Keeps the time beyond the interval: 0.05 s leaves about 0.0083 s towards the next repaint.
  // After a long frame the missed repaints are dropped, not made up.
  _since_paint = std::fmod(_since_paint, MOBILE_INTERVAL);
  request_redraw();
}

void VelkorBackdrop::draw(Canvas& canvas) {
  const Vec2 area = size();
  if (area.x <= 2.0 || area.y <= 2.0) return;
  if (_table) {
    paint_table(canvas, area);
  } else {
    paint_sky(canvas, area);
  }
}

// What depends on _t has to be drawn after end_still_part, since the part before it is declared
// unchanging.
void VelkorBackdrop::paint_table(Canvas& canvas, Vec2 area) const {
  canvas.draw_texture_rect(_table, Rect2(Vec2(), area));
  canvas.draw_rect(Rect2(Vec2(), area), TABLE_VEIL);
  canvas.end_still_part();  // the candles flicker over a table that stays
  const auto glow = UiKit::glow_texture();
  for (const Vec2 candle : CANDLES) {
    // f stays within 0.053 of zero and drives size and opacity together, so a flame brightens as
    // it grows. In an area 1080 high the glow is about 332 to 446 wide. The candle.x terms shift
    // the phase so that the four do not flicker in step.
    const double f = 0.036 * std::sin(4.8 * _t + 20 * candle.x) + 0.017 * std::sin(8.6 * _t + 43 * candle.x);
    const double side = area.y * (0.36 + f);
    const Vec2 centre(candle.x * area.x, candle.y * area.y);
    canvas.draw_texture_rect(glow, Rect2(centre - Vec2(side / 2, side / 2), Vec2(side, side)),
                             EmblemPaint::alpha(CANDLE, 0.38 + f));
  }
}

void VelkorBackdrop::paint_sky(Canvas& canvas, Vec2 area) const {
  const double w = area.x;
  const double h = area.y;
  if (const auto sky = SkinCache::picture(paints_observatory(variant) ? OBSERVATORY : COLOSSEUM)) {
    canvas.draw_texture_rect(sky, Rect2(Vec2(), area));
  }
  // The shop reaches this painting only when it has no table texture, and then gets the lighter
  // veil of 0.59.
  canvas.draw_rect(Rect2(Vec2(), area), EmblemPaint::alpha(SKY_VEIL, variant == "shop" ? 0.59 : 0.7));
  const double band_h = h / BANDS;
  for (int i = 0; i < BANDS; ++i) {
    // Dividing by BANDS - 1 makes the last band reach exactly 1. The opacity climbs from 0.14 at
    // the top to 0.80 in the lower bands.
    const double opacity = 0.14 + 0.66 * UiKit::smoothstep(0.04, 0.77, i / static_cast<double>(BANDS - 1));
    // The extra unit of height overlaps the next band, so fractional band heights, such as 22.5
    // for 1080, leave no seams.
    canvas.draw_rect(Rect2(Vec2(0, i * band_h), Vec2(w, band_h + 1)), EmblemPaint::alpha(BAND, opacity));
  }
  const auto glow = UiKit::glow_texture();
  canvas.draw_texture_rect(glow, Rect2(Vec2(-285, -335), Vec2(1200, 1160)), EmblemPaint::alpha(WARM_HALO, 0.18));
  canvas.draw_texture_rect(glow, Rect2(Vec2(w - 720, -110), Vec2(1000, 1280)), EmblemPaint::alpha(COOL_HALO, 0.18));
  canvas.end_still_part();  // the stars twinkle over a sky that stays
  for (const Star& star : _stars) {
    // The factor swings between 0.3 and 1, so a star keeps some light at its dimmest. In a still
    // picture _t is 0 and the phase alone sets the brightness.
    const double opacity = star.base * (0.65 + 0.35 * std::sin(_t * star.speed + star.phase));
    const Vec2 at(star.u * w, star.v * HORIZON * h);
    canvas.draw_circle(at, star.radius, EmblemPaint::alpha(STAR, opacity));
    // Radii run from 0.45 to 1.9, so about one star in five gets this faint horizontal glint.
    if (star.radius > 1.6) {
      canvas.draw_line(at - Vec2(3, 0), at + Vec2(3, 0), EmblemPaint::alpha(Color::white(), 0.18 * opacity), 0.6);
    }
  }
  canvas.draw_rect(Rect2(Vec2(0, h - 70), Vec2(w, 70)), EmblemPaint::alpha(UiKit::INK, 0.16));
}

}  // namespace velkor
