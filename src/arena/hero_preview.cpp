/*
 * Runs one hero figure as a widget on its own clock. set_hero binds a new rig and makes the
 * greeting due; process spends the greeting, advances clock and rig and asks for a redraw; draw
 * fits the rig into the widget and lays the badge over it. A press and the greeting both go
 * through _attack, so neither breaks into a strike under way.
 */
#include "arena/hero_preview.h"

#include <algorithm>
#include <array>

#include "arena/figure_layers.h"
#include "arena/hero_rig.h"
#include "engine/canvas.h"
#include "engine/input_event.h"
#include "engine/transform2d.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

constexpr Color BADGE_GROUND = Color::hex(0x42240eff);
constexpr Color BADGE_INK = Color::hex(0xffde89ff);
constexpr double FIT_SHARE = 0.84;

}  // namespace

HeroPreview::Placement HeroPreview::placement(Vec2 size, Vec2 extent) {
  Placement out;
  if (extent.x <= 0.0 || extent.y <= 0.0) return out;
  // The tighter side decides: a 150 by 200 widget and a 300 by 300 figure give 0.5, times 0.84 is
  // 0.42, and the feet stand at (69, 163.42).
  out.fit = std::min(size.x / extent.x, size.y / extent.y) * FIT_SHARE;
  out.feet = Vec2(0.46 * size.x, 0.5 * size.y + 151.0 * out.fit);
  return out;
}

HeroPreview::HeroPreview(ArtSource art)
    : Control("HeroPreview"), _art(art ? std::move(art) : ArtSource(&AssetLoader::hero_art)) {
  set_mouse_filter(MouseFilter::stop);
  set_cursor_shape(engine::CursorShape::pointing_hand);
  set_tooltip_text(std::string(TOOLTIP));
  set_process(true);
}

HeroPreview::~HeroPreview() = default;

void HeroPreview::set_hero(std::string_view id) {
  // A hero whose picture or binding failed has no rig, so the same id is tried again rather than
  // ignored.
  if (_rig && _id == id) return;
  _rig.reset();
  _id = std::string(id);
  _time = 0.0;
  _wave = true;
  if (TexturePtr picture = _art(_id)) {
    auto rig = std::make_unique<HeroRig>();
    if (rig->bind(_id, picture, FIGURE_HEIGHT)) {
      if (rig->layers) rig->layers->set_underlay(AssetLoader::hero_underlay(_id));
      // A tick of no length, so the figure has been through one pose update before it is first
      // painted.
      rig->tick(0.0, 0.0, 1.0, 0.0, false);
      _rig = std::move(rig);
    }
  }
  request_redraw();
}

void HeroPreview::_attack() {
  if (!_rig || _rig->clip_playing()) return;
  _rig->strike(!_rig->route.melee, false, false, STRIKE_FLIGHT, 0.0, STRIKE_GAP, false);
}

void HeroPreview::process(double delta) {
  // While hidden, the clock stands still and the greeting stays due.
  if (!_rig || !is_visible_in_tree()) return;
  if (_wave) {
    // Cleared before the effects test, so reduced effects drop the greeting instead of delaying
    // it.
    _wave = false;
    if (!AudioFX::reduced_effects()) _attack();
  }
  // A late frame of 0.1 s counts as 0.06, or as 0.0396 during a strike; a negative one counts as
  // 0.
  const double step = std::min(MAX_STEP, std::max(0.0, delta)) * (_rig->clip_playing() ? STRIKE_PACE : 1.0);
  _time += step;
  _rig->tick(step, _time, 1.0, 0.0, false);
  // Standing idle is ambient motion; a strike is drawn at every frame.
  if (_rig->clip_playing()) {
    request_redraw();
  } else {
    request_ambient_redraw();
  }
}

void HeroPreview::on_gui_input(engine::InputEvent& event) {
  if (!event.is_button_press(engine::MouseButton::left)) return;
  _attack();
  event.accept();
}

void HeroPreview::draw(engine::Canvas& canvas) {
  const Vec2 area = size();
  if (area.x <= 0.0 || area.y <= 0.0) return;
  if (_rig) {
    const Placement at = placement(area, _rig->extent);
    const engine::Transform2D saved = canvas.transform();
    canvas.set_transform(saved * engine::Transform2D({at.fit, 0.0}, {0.0, at.fit}, at.feet));
    _rig->paint(canvas, Color::white());
    // Put back before the badge, which is laid out in widget units and must not shrink with the
    // figure.
    canvas.set_transform(saved);
  }
  draw_badge(canvas);
}

void HeroPreview::draw_badge(engine::Canvas& canvas) const {
  const Vec2 c(size().x - 13.0, size().y - 14.0);
  canvas.draw_circle(c, 12.0, BADGE_GROUND, true);
  // 18 segments: 19 points.
  canvas.draw_arc(c, 6.0, -0.65, 4.0, 19, BADGE_INK, 1.7, true);
  const std::array<Vec2, 3> head = {c + Vec2(-6.0, -1.0), c + Vec2(-6.0, -7.0), c + Vec2(0.0, -5.0)};
  canvas.draw_polygon(head, BADGE_INK, true);
}

}  // namespace velkor
