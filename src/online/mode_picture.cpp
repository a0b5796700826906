/*
 * Lays out and paints a mode's picture from the area it is given, with no stored positions. Shield
 * height is worked out first, since the trio's heroes take the room left under the shields. draw()
 * uses the same rectangle functions that callers can query, so both agree on where a hero stands.
 */
#include "online/mode_picture.h"

#include <algorithm>
#include <array>

#include "engine/canvas.h"
#include "engine/texture.h"
#include "kit/asset_loader.h"
#include "kit/skin_cache.h"
#include "screens/hero_styles.h"

namespace velkor {

using engine::Rect2;
using engine::Vec2;

namespace {

// Drawing order of the trio: the sides first, the middle one in front.
constexpr std::array<std::string_view, 3> TRIO = {"rune", "vesna", "solan"};
constexpr std::string_view SOLO = "ignis";
// Hero art is 640 × 800.
constexpr double ART_ASPECT = 640.0 / 800.0;
constexpr double SHIELD_ASPECT = 240.0 / 300.0;

// The smaller of a height limit and a width limit: an area of 400 × 800 allows 192 by height but
// 110 by width, so 110 is used.
double shield_height(Vec2 area) { return std::min(area.y * 0.24, area.x * 0.22 / SHIELD_ASPECT); }

}  // namespace

ModePicture::ModePicture(bool teams, engine::Color accent)
    : engine::Control(teams ? "TeamPicture" : "SoloPicture"), _teams(teams), _accent(accent) {
  set_mouse_filter(MouseFilter::ignore);
}

std::string_view ModePicture::hero(int index) const {
  if (!_teams) return SOLO;
  return TRIO[static_cast<std::size_t>(std::clamp(index, 0, 2))];
}

Rect2 ModePicture::shield_rect(Vec2 area, int index) const {
  const double h = shield_height(area);
  const double w = h * SHIELD_ASPECT;
  const double gap = w * 0.25;
  // Index 1 is centred and the others stand one shield and one gap away. At 400 × 800 the shields
  // are 88 wide with gaps of 22, so they start at 46, 156 and 266.
  const double x = area.x / 2.0 + (index - 1) * (w + gap) - w / 2.0;
  // The middle shield stands higher than its two neighbours.
  const double y = index == 1 ? 0.0 : h * 0.16;
  return Rect2(Vec2(x, y), Vec2(w, h));
}

Rect2 ModePicture::hero_rect(Vec2 area, int index) const {
  if (!_teams) {
    const double h = area.y * 0.96;
    const double w = h * ART_ASPECT;
    return Rect2(Vec2((area.x - w) / 2.0, area.y - h), Vec2(w, h));
  }
  const double top = shield_height(area) * 1.12;
  // The middle hero is limited by the room below the shields and by half the area's width. At 400
  // × 800 that is 676.8 against 250, so it is 250 high and its neighbours 215, all with their feet
  // on the bottom edge.
  const double middle = std::min(area.y - top, area.x * 0.5 / ART_ASPECT);
  const double side = middle * 0.86;
  const bool centre = hero(index) == "solan";
  const double h = centre ? middle : side;
  const double w = h * ART_ASPECT;
  const double offset = centre ? 0.0 : (hero(index) == "rune" ? -1.0 : 1.0) * area.x * 0.24;
  return Rect2(Vec2((area.x - w) / 2.0 + offset, area.y - h), Vec2(w, h));
}

void ModePicture::draw(engine::Canvas& canvas) {
  const Vec2 area = size();
  if (area.x < 8.0 || area.y < 8.0) return;
  if (_teams) {
    if (const auto shield = SkinCache::picture(SHIELD)) {
      for (int i = 0; i < 3; ++i) canvas.draw_texture_rect(shield, shield_rect(area, i));
    }
  }
  // The last index is the hero drawn in front, so the halo is sized and centred by that one.
  const Rect2 lead = hero_rect(area, heroes() - 1);
  const double diameter = std::min(area.x * 0.86, lead.size.y * 0.78);
  HeroStyles::halo(canvas, Vec2(area.x / 2.0, lead.position.y + lead.size.y * 0.5), diameter, _accent);
  for (int i = 0; i < heroes(); ++i) {
    if (const auto art = AssetLoader::hero_art(hero(i))) canvas.draw_texture_rect(art, hero_rect(area, i));
  }
}

}  // namespace velkor
