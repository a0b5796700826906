/*
 * Finds a hero's familiar picture and draws it as a small sprite, either upright or toppling over.
 * Lookups go through two process-wide maps, by hero and by file, so heroes whose cells share a
 * sheet load that sheet once and take regions of it. The paint overloads for battle units and
 * records convert their input and end in the FamiliarUnit one, which hands over to the fallen
 * drawing as soon as fall progress is above zero.
 */
#include "arena/familiar_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>

#include "arena/figure_math.h"
#include "arena/hero_order.h"
#include "kit/asset_loader.h"
#include "kit/kit_resources.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Rect2;
using engine::Rect2i;
using engine::Texture;
using engine::Vec2;
using TexturePtr = FamiliarView::TexturePtr;

constexpr double PI = std::numbers::pi;

// Hero id -> picture, and file -> whole picture (sheets are loaded once).
struct Caches {
  // The transparent comparison lets find() take a string_view without building a string.
  std::map<std::string, TexturePtr, std::less<>> familiars;
  std::map<std::string, TexturePtr, std::less<>> files;
};
Caches& caches() {
  static Caches instance;
  return instance;
}

// Sprites are drawn far below their size: keep the halved copies.
TexturePtr load_file(const std::string& file) {
  auto& files = caches().files;
  if (const auto it = files.find(file); it != files.end()) return it->second;
  const engine::ResourceTree& tree = KitResources::tree();
  TexturePtr picture;
  if (tree.exists(file)) {
    engine::Image image = tree.load_image(file);
    if (!image.is_empty()) picture = Texture::create(std::move(image), {Texture::Filter::linear, true});
  }
  // A null picture is stored as well, so a missing or empty file is not tried again until
  // reset_cache().
  return files.emplace(file, picture).first->second;
}

constexpr bool own_picture(std::string_view hero) {
  return hero == "selene" || hero == "ragnar" || hero == "iskra";
}

std::string numbered(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}

Color mixed_rgb(Color from, Color to, double share) {
  // Giving the target the source's alpha first means the lerp changes only the colour channels.
  return from.lerp(to.with_alpha(from.a), share);
}

}  // namespace

FamiliarView::Source FamiliarView::source_of(std::string_view hero) {
  if (own_picture(hero)) {
    const auto it = AssetLoader::HERO_ART_INDEX.find(hero);
    const int number = it == AssetLoader::HERO_ART_INDEX.end() ? 0 : it->second;
    return Source{numbered("assets/heroes/familiar_%d.png", number), std::nullopt};
  }
  const int position = HeroOrder::index_of(hero).value_or(0);
  // Place 13 gives page 1, column 1 and row (13 % 9) / 3 = 1, so its cell starts at (419, 419).
  const int page = position / 9;
  const int column = position % 3;
  const int row = (position % 9) / 3;
  return Source{numbered("assets/heroes/friends%d130.png", page),
                Rect2i(column * PITCH + 1, row * PITCH + 1, CELL, CELL)};
}

TexturePtr FamiliarView::texture(std::string_view hero) {
  auto& familiars = caches().familiars;
  if (const auto it = familiars.find(hero); it != familiars.end()) return it->second;
  const Source source = source_of(hero);
  TexturePtr picture = load_file(source.file);
  if (picture && source.cell) picture = picture->region(*source.cell);
  return familiars.emplace(std::string(hero), picture).first->second;
}

// Pictures already handed out stay alive through their shared pointers.
void FamiliarView::reset_cache() {
  caches().familiars.clear();
  caches().files.clear();
}

void FamiliarView::paint(engine::Canvas& view, const BattleUnit& unit, Color accent, double time,
                         double strike, double fallen) {
  paint(view, FamiliarUnit::from(unit), accent, time, strike, fallen);
}

void FamiliarView::paint(engine::Canvas& view, const Value& unit, Color accent, double time, double strike,
                         double fallen) {
  paint(view, FamiliarUnit::from(unit), accent, time, strike, fallen);
}

void FamiliarView::paint(engine::Canvas& view, const FamiliarUnit& unit, Color accent, double time,
                         double strike, double fallen) {
  const TexturePtr picture = texture(unit.familiar);
  if (!picture) return;
  const bool echo = unit.echo();
  const bool hovering = unit.hovering();
  // The uid shifts the phase, so units with different uids bob out of step.
  const double t = 2.8 * time + 1.3 * unit.uid;
  const double width = echo ? ECHO_WIDTH : WIDTH;
  const double height = width * (1.0 + 0.009 * std::sin(t));
  // Up is negative: a hovering foot swings between 4.4 and 7.6 above the ground point, while a
  // runner's stays on it.
  const double foot = hovering ? -6.0 - 1.6 * std::sin(t) : 0.0;
  // A fall replaces the whole upright drawing: no bob, echo ring or launch flash is added to it.
  if (fallen > 0.0) {
    paint_fallen(view, picture, std::clamp(fallen, 0.0, 1.0), width, hovering);
    return;
  }
  if (echo) {
    const Vec2 centre(0.0, foot - height / 2.0);
    // The arc covers 5 of about 6.28 radians, and the gap is what makes its turning visible.
    view.draw_arc(centre, 0.52 * width, 0.45 * t, 0.45 * t + 5.0, 30, accent.with_alpha(0.6f), 1.6);
    view.draw_circle(centre, 0.47 * width, accent.with_alpha(0.14f));
  }
  const Color tint = echo ? mixed_rgb(Color::white(), accent, 0.26) : Color::white();
  view.draw_texture_rect(picture, Rect2(-width / 2.0, foot - height, width, height), tint);
  if (strike > 0.035) {
    // At strike 0.5 the glow has radius 6.5 and alpha 0.18, the bright core radius 2.5 and alpha
    // 0.5.
    view.draw_circle(LAUNCH_POINT, 4.0 + 5.0 * strike, accent.with_alpha(static_cast<float>(0.36 * strike)));
    view.draw_circle(LAUNCH_POINT, 1.0 + 3.0 * strike,
                     FigureMath::lighten(accent, 0.75).with_alpha(static_cast<float>(strike)));
  }
}

std::array<Vec2, 4> FamiliarView::fallen_corners(double f, double w, bool hovering) {
  const double turn = FigureMath::cubic(0.06, 0.81, f);
  const double settle = std::sin(PI * FigureMath::cubic(0.78, 1.0, f));
  const double angle = FALLEN_ANGLE * turn + 0.055 * settle;
  // The pivot is the picture's centre. For width 80 it goes from (0, -40) at turn 0 to (-20.8,
  // -25.2) at turn 1, before the hop and settle terms.
  Vec2 pivot(-0.26 * w * turn, -w * (0.5 + (0.315 - 0.5) * turn));
  if (hovering) pivot.y -= 6.0 * (1.0 - FigureMath::cubic(0.0, 0.39, f));
  pivot.y -= w * (0.055 * std::sin(PI * turn) + 0.033 * settle);
  constexpr std::array<Vec2, 4> CORNERS = {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
  std::array<Vec2, 4> out;
  for (size_t i = 0; i < CORNERS.size(); ++i) {
    Vec2 offset = ((CORNERS[i] - Vec2(0.5, 0.5)) * w).rotated(angle);
    // Squashing after the rotation flattens the sprite along the view's vertical, not along the
    // picture's own axis.
    offset.y *= 1.0 - 0.37 * turn;
    out[i] = pivot + offset;
  }
  return out;
}

void FamiliarView::paint_fallen(engine::Canvas& view, const TexturePtr& picture, double f, double w,
                                bool hovering) {
  const double turn = FigureMath::cubic(0.06, 0.81, f);
  // Texture coordinates stay just inside the picture.
  const Vec2 size = picture->size();
  // Starting 0.4 % in and spanning 99.2 % leaves the same margin on both sides.
  const Rect2 inside(size * 0.004, size * 0.992);
  // FALLEN_GREY has to stay a parseable colour, as the result is dereferenced directly.
  const Color tint = mixed_rgb(Color::white(), *Color::from_html(FALLEN_GREY), turn);
  view.draw_texture_quad(picture, fallen_corners(f, w, hovering), tint, inside);
}

}  // namespace velkor
