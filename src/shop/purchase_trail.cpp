/*
 * Marks a bought card's tile with a fading golden rim and, for a first purchase from an offer
 * slot, flies a star to it along an arc. `play` starts the clock and wakes the node, `process`
 * ages it and puts the node back to sleep at LIFE, and `draw` paints what `scene` works out.
 * `scene` stores no positions: it looks up tiles and offer card on each call, so the effect
 * follows a changing layout. The parent must be a ShopScreen, otherwise nothing is painted.
 */
#include "shop/purchase_trail.h"

#include "kit/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas.h"
#include "engine/flat_box.h"
#include "engine/panel.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "shop/large_cards.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr double MIN_TILE = 10.0;
constexpr double FADE_FROM = 0.57;
constexpr double RISE_FROM = 0.2;
constexpr double TRAIL_STEP = 0.019;
constexpr Color RIM = Color(1.0f, 0.88f, 0.51f, 1.0f);
constexpr Color GLOW = Color(1.0f, 0.61f, 0.09f, 1.0f);
constexpr Color TRAIL_OUTER = Color(1.0f, 0.51f, 0.08f, 1.0f);
constexpr Color TRAIL_INNER = Color(1.0f, 0.91f, 0.49f, 1.0f);

Color faded(Color colour, double opacity) {
  colour.a = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
  return colour;
}

// A cubic curve whose weights sum to 1. At t = 0.5 they are 0.125, 0.75 and 0.125, so the path is
// pulled strongly towards c without touching it.
Vec2 bezier(Vec2 a, Vec2 c, Vec2 b, double t) {
  const double u = 1.0 - t;
  // Both inner control points at c.
  return a * (u * u * u) + c * (3.0 * u * u * t + 3.0 * u * t * t) + b * (t * t * t);
}

// Loaded at the first call and kept, whatever the result, so callers test the pointer before they
// draw.
const AssetLoader::TexturePtr& star_picture() {
  static const AssetLoader::TexturePtr picture = [] {
    const std::array<std::string, 1> candidates = {std::string("assets/ui/purchase_star.png")};
    return AssetLoader::_load_first(candidates);
  }();
  return picture;
}

}  // namespace

PurchaseTrail::PurchaseTrail() : Control("PurchaseTrail") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
  set_z_index(12);
  set_visible(false);
  set_process(false);
}

void PurchaseTrail::play(const std::string& id, int origin, bool first) {
  // A different card that is still glowing moves to `_recent` with its age, so its fade goes on
  // instead of starting over.
  if (is_visible() && !skill.empty() && skill != id && elapsed < LIFE) _recent[skill] = elapsed;
  // A card bought again is drawn as the current one; leaving its old entry would give it two rims.
  _recent.erase(id);
  skill = id;
  slot = origin;
  elapsed = 0.0;
  travelling = first && origin >= 0 && !AudioFX::reduced_effects();
  set_visible(true);
  set_process(true);
  request_redraw();
}

void PurchaseTrail::process(double delta) {
  elapsed += delta;
  for (auto it = _recent.begin(); it != _recent.end();) {
    it->second += delta;
    it = it->second >= LIFE ? _recent.erase(it) : std::next(it);
  }
  // The current card is the youngest, since each `_recent` entry was at least as old when `play`
  // reset the clock. Those entries have therefore expired by now, and hiding the node cuts off no
  // rim.
  if (elapsed >= LIFE) {
    set_visible(false);
    set_process(false);
    return;
  }
  request_redraw();
}

const ShopScreen* PurchaseTrail::_host() const { return dynamic_cast<const ShopScreen*>(parent()); }

// The tile's box in this node's own coordinates, or nothing while the tile is absent, hidden or
// not yet laid out to a usable width.
std::optional<Rect2> PurchaseTrail::_tile(const std::string& id) const {
  const ShopScreen* host = _host();
  if (host == nullptr || host->_simple == nullptr) return std::nullopt;
  const auto found = host->_simple->_tiles.find(id);
  if (found == host->_simple->_tiles.end() || found->second == nullptr) return std::nullopt;
  const engine::Panel& tile = *found->second;
  if (!tile.is_visible_in_tree() || tile.size().x < MIN_TILE) return std::nullopt;
  Rect2 box = tile.global_rect();
  box.position -= global_rect().position;
  return box;
}

PurchaseTrail::Scene PurchaseTrail::scene() const {
  Scene out;
  const ShopScreen* host = _host();
  // An open overlay only blanks the picture. The clock runs on in `process`, so closing the
  // overlay shows whatever time is left.
  if (host == nullptr || host->_simple == nullptr || !host->_simple->is_visible() || host->_overlay_open()) {
    return out;
  }
  const auto grown = [](Rect2 box) { return Rect2(box.position - Vec2(2, 2), box.size + Vec2(4, 4)); };
  for (const auto& [id, age] : _recent) {
    if (const auto box = _tile(id)) out.rims.push_back({grown(*box), 1.0 - UiKit::smoothstep(FADE_FROM, LIFE, age)});
  }
  const auto box = _tile(skill);
  if (!box) return out;
  out.target = box->position + box->size * 0.5;
  const bool reduced = AudioFX::reduced_effects();
  if (travelling && !reduced) {
    const engine::Control* card = host->_simple->offer_card(slot);
    // Without a visible offer card there is no starting point, so the flight is dropped and the
    // rim shows at once.
    if (card != nullptr && card->is_visible_in_tree()) {
      Rect2 from = card->global_rect();
      from.position -= global_rect().position;
      out.flight = true;
      out.start = Vec2(from.position.x + from.size.x * 0.5, from.position.y + from.size.y - 36);
      // The lift grows with the horizontal distance up to 92: a distance of 300 gives 54, and the
      // cap takes over at about 511.
      out.control = (out.start + out.target) * 0.5 - Vec2(0, std::min(92.0, 0.18 * std::abs(out.start.x - out.target.x)));
      const double t = elapsed / FLIGHT;
      if (t < 1.0) out.star = bezier(out.start, out.control, out.target, t);
    }
  }
  double fade = 1.0 - UiKit::smoothstep(FADE_FROM, LIFE, elapsed);
  // While a star is flying the rim also has to rise, so the tile lights up as the star arrives and
  // not before.
  if (out.flight) fade *= UiKit::smoothstep(RISE_FROM, FLIGHT, elapsed);
  out.rims.push_back({grown(*box), fade});
  if (!reduced) {
    // The sticker shrinks from 42 to 32 as it fades, centred near the tile's top left corner.
    const double side = 32 + 10 * fade;
    const Vec2 centre = box->position + Vec2(7, 7);
    out.sticker = Rect2(centre - Vec2(side, side) * 0.5, Vec2(side, side));
    out.sticker_opacity = fade;
  }
  return out;
}

void PurchaseTrail::draw(engine::Canvas& canvas) {
  const Scene frame = scene();
  engine::FlatBox rim;
  rim.set_draw_center(false);
  rim.set_corner_radius_all(11);
  rim.set_border_width_all(3);
  rim.set_shadow_size(8);
  for (const Rim& mark : frame.rims) {
    rim.set_border_color(faded(RIM, mark.opacity));
    rim.set_shadow_color(faded(GLOW, 0.46 * mark.opacity));
    rim.draw(canvas, mark.box);
  }
  const auto& picture = star_picture();
  if (frame.flight) {
    const double t = elapsed / FLIGHT;
    for (int i = 0; i < TRAIL_SEGMENTS; ++i) {
      // Segment i spans the stretch between i and i + 1 steps behind the star. Clamping collapses
      // the segments before the start or past the end, and the check below skips them. At t = 1.05
      // segments 0 and 1 are gone and segment 2 runs from 1 back to 0.993, so the tail drains into
      // the tile after landing.
      const double a = std::clamp(t - TRAIL_STEP * i, 0.0, 1.0);
      const double b = std::clamp(t - TRAIL_STEP * (i + 1), 0.0, 1.0);
      if (a <= b) continue;
      // Falls from 1 at the head to 1 / TRAIL_SEGMENTS at the last segment, thinning and dimming
      // the tail together.
      const double f = static_cast<double>(TRAIL_SEGMENTS - i) / TRAIL_SEGMENTS;
      const Vec2 head = bezier(frame.start, frame.control, frame.target, a);
      const Vec2 tail = bezier(frame.start, frame.control, frame.target, b);
      canvas.draw_line(head, tail, faded(TRAIL_OUTER, 0.28 * f), 12 * f, true);
      canvas.draw_line(head, tail, faded(TRAIL_INNER, 0.95 * f), 3.7 * f, true);
    }
    if (frame.star && picture) canvas.draw_texture_rect(picture, Rect2(*frame.star - Vec2(24, 24), Vec2(48, 48)));
  }
  if (frame.sticker && picture) canvas.draw_texture_rect(picture, *frame.sticker, faded(Color::white(), frame.sticker_opacity));
}

}  // namespace velkor
