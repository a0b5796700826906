/*
 * Paints a skill card in one of two ways, decided by whether `configure` found an invocation
 * picture for the card. With a picture, the picture fills the control and fades into the panel
 * colour at the bottom. Without one, layers go down in a fixed order: backdrop, tint, emblem scene
 * and dust in scene units, then the edge fades in control pixels. Textures come from a
 * process-wide cache shared by all paintings, while colours, rarity and the dust seed are kept per
 * painting, so `configure` has to run before the first useful draw.
 */
#include "kit/skill_painting.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "catalog/game_database.h"
#include "core/seeded_rng.h"
#include "core/value_hash.h"
#include "engine/canvas.h"
#include "engine/texture.h"
#include "engine/transform2d.h"
#include "kit/asset_loader.h"
#include "kit/emblem_paint.h"
#include "kit/kit_resources.h"
#include "kit/skill_painting_scenes.h"
#include "kit/skill_painting_strokes.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr Color SOLD_TINT(0.64f, 0.68f, 0.77f, 0.77f);
constexpr Color BACKDROP_TINT = Color::hex(0xc1c3d6ff);
constexpr Color TOP_FADE = Color::hex(0x091326ff);


// A picture of the resource tree with mipmaps, or null.
SkillPainting::TexturePtr load_picture(const std::string& path) {
  const engine::ResourceTree& tree = KitResources::tree();
  if (!tree.exists(path)) return nullptr;
  engine::Image image = tree.load_image(path);
  if (image.is_empty()) return nullptr;
  return engine::Texture::create(std::move(image), {engine::Texture::Filter::linear, true});
}

// Looked-up pictures, found or not, for the life of the process.
std::map<std::string, SkillPainting::TexturePtr>& picture_cache() {
  static std::map<std::string, SkillPainting::TexturePtr> cache;
  return cache;
}

// `make` runs only on a miss, and its result is stored even when null, so a missing file is not
// looked for again until `reset_cache`. `make` may call `cached` itself, as `world_quarter` does:
// no iterator is used after it has run.
template <typename Make>
SkillPainting::TexturePtr cached(const std::string& key, Make&& make) {
  auto& cache = picture_cache();
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  return cache.emplace(key, make()).first->second;
}

// The card id: the record's own, or the key it stands under in the catalog.
std::string card_id_of(const SkillRecord& data) {
  if (!data.id.empty()) return data.id;
  // Lends the unnamed record each catalog id in turn and compares whole records, so a record that
  // differs from the catalog in any compared field ends up with an empty id.
  for (const SkillRecord& known : GameDatabase::skills()) {
    SkillRecord probe = data;
    probe.id = known.id;
    if (probe == known) return known.id;
  }
  return "";
}

}  // namespace

// `kept` holds plain pointers to children of `parent`, so an entry must not be used after its
// child is gone. The record is read only when the painting is made; later calls return it as it
// stands, visible or not.
SkillPainting& SkillPainting::kept_for(engine::Control& parent, Kept& kept, std::string_view id) {
  if (const auto it = kept.find(id); it != kept.end()) return *it->second;
  SkillPainting* made = parent.add_new<SkillPainting>();
  made->configure(GameDatabase::skill(id), false);
  made->set_visible(false);
  kept.emplace(std::string(id), made);
  return *made;
}

SkillPainting::SkillPainting() {
  set_mouse_filter(MouseFilter::ignore);
  set_clip_children(true);
}

int SkillPainting::quarter_of(std::string_view school) {
  for (const auto& [key, quarter] : BACKDROP) {
    if (key == school) return quarter;
  }
  return 0;
}

SkillPainting::TexturePtr SkillPainting::world_quarter(int quarter) {
  if (quarter < 0 || quarter >= 8) return nullptr;
  // Two cache entries are involved: the whole world painting under its path and the cut cell under
  // "quarter:n", so four quarters share one loaded image.
  return cached(std::string("quarter:").append(std::to_string(quarter)), [quarter]() -> TexturePtr {
    const std::string path(WORLDS[quarter / 4]);
    const TexturePtr world = cached(path, [&path] { return load_picture(path); });
    if (!world) return nullptr;
    const int cell_w = world->width() / 2;
    const int cell_h = world->height() / 2;
    // Quarter 6 is cut from WORLDS[1], column 0, row 1. With cells 500 px wide, column 1 would
    // start at x 506 and be 488 wide.
    const int column = quarter % 2;
    const int row = (quarter % 4) / 2;
    return world->region(engine::Rect2i(column * cell_w + 6, row * cell_h + 7, cell_w - 12, cell_h - 14));
  });
}

int SkillPainting::invocation_index(std::string_view card_id) {
  const auto it = std::find(INVOCATIONS.begin(), INVOCATIONS.end(), card_id);
  return it == INVOCATIONS.end() ? -1 : static_cast<int>(it - INVOCATIONS.begin());
}

SkillPainting::TexturePtr SkillPainting::invocation_picture(int n) {
  if (n < 0 || n >= static_cast<int>(INVOCATIONS.size())) return nullptr;
  const std::string path = std::string("assets/schools/invocation_").append(std::to_string(n)).append(".png");
  return cached(path, [&path] { return load_picture(path); });
}

// Paintings hold their pictures by shared_ptr, so an invocation already configured keeps its own;
// backdrops are looked up again at the next draw.
void SkillPainting::reset_cache() { picture_cache().clear(); }

void SkillPainting::configure(const SkillRecord& data, bool sold) {
  set_mouse_filter(MouseFilter::ignore);
  set_clip_children(true);
  _school = data.school;
  _emblem = AssetLoader::school_icon(_school);
  // The id comes before the two lines that depend on it, the invocation lookup and the dust seed.
  _card_id = card_id_of(data);
  _invocation = invocation_picture(invocation_index(_card_id));
  _accent = EmblemPaint::parse(GameDatabase::school_color(_school), Color::white());
  _light = EmblemPaint::parse(GameDatabase::school_light(_school), Color::white());
  _rarity = data.rarity;
  _dust_seed = ValueHash::of({_card_id});
  set_modulate(sold ? SOLD_TINT : Color::white());
  request_redraw();
}

Vec2 SkillPainting::scene_centre() const { return Vec2(size().x * 0.5, size().y * (in_arch ? 0.465 : 0.53)); }

double SkillPainting::zoom() const { return std::min(size().x / SCENE.x, size().y / SCENE.y); }

void SkillPainting::draw(Canvas& canvas) {
  if (size().x < 1.0 || size().y < 1.0) return;
  if (_invocation) {
    draw_invocation(canvas);
  } else {
    draw_world(canvas);
  }
}

void SkillPainting::draw_invocation(Canvas& canvas) const {
  const Vec2 picture = _invocation->size();
  // The larger ratio makes the picture cover the control: 400x200 shown in 200x200 keeps scale 1
  // and is centred at x -100, with the overhang clipped. `zoom` takes the smaller ratio instead,
  // so the scene fits inside.
  const double scale = std::max(size().x / picture.x, size().y / picture.y);
  const Vec2 shown = picture * scale;
  canvas.draw_texture_rect(_invocation, Rect2((size() - shown) / 2.0, shown));
  fade(canvas, 0.7, 1.0, EmblemPaint::alpha(UiKit::PANEL, 0.0), UiKit::PANEL);
}

void SkillPainting::draw_world(Canvas& canvas) const {
  if (const TexturePtr backdrop = world_quarter(quarter_of(_school))) {
    canvas.draw_texture_rect(backdrop, Rect2(Vec2(), size()), BACKDROP_TINT);
  }
  fade(canvas, 0.0, 1.0, EmblemPaint::alpha(UiKit::darkened(_accent, 0.58), 0.25),
       EmblemPaint::alpha(UiKit::PANEL, 0.45));

  const double scale = zoom();
  // Scales first, then moves the origin to the scene centre. At 267x185 outside an arch the scale
  // is 1 and the origin lies at (133.5, 98.05).
  canvas.push_transform(engine::Transform2D::translation(scene_centre()) *
                        engine::Transform2D::scaling(Vec2(scale, scale)));
  const PaintingTones tones{_accent, _light, _school, _emblem};
  SkillPaintingStrokes strokes(canvas, tones);
  strokes.halo(Vec2(), 122.0, EmblemPaint::alpha(_accent, 0.8));
  if (_card_id.empty() || invocation_index(_card_id) < 0) {
    SkillPaintingScenes::draw(strokes, _school, _card_id);
  } else {
    // An invocation whose picture is missing: one crest in its place.
    strokes.crest(Vec2(), 136.0, 0.0, false, Color::white(), _school);
  }
  draw_dust(canvas, strokes);
  canvas.pop_transform();

  // These fades come after the pop because `fade` works in control pixels, and after the scene so
  // that they cover it. The first two meet at 0.17 with the same colour, which leaves no visible
  // step.
  fade(canvas, 0.0, 0.17, TOP_FADE, EmblemPaint::alpha(UiKit::PANEL, 0.53));
  fade(canvas, 0.17, 0.34, EmblemPaint::alpha(UiKit::PANEL, 0.53), EmblemPaint::alpha(UiKit::PANEL, 0.0));
  fade(canvas, lower_fade_start(), 0.94, EmblemPaint::alpha(UiKit::PANEL, 0.0), UiKit::PANEL);
  // 0.94 + 0.061 = 1.001, so the solid strip runs just past the bottom edge.
  canvas.draw_rect(Rect2(0.0, size().y * 0.94, size().x, size().y * 0.061), UiKit::PANEL);
}

void SkillPainting::draw_dust(Canvas& canvas, SkillPaintingStrokes& strokes) const {
  // A fresh generator from the stored seed on each paint repeats the same dust. The two branches
  // draw different numbers of values, so changing either one shifts the specks after it.
  SeededRng rng(_dust_seed);
  for (int i = 0; i < dust_count(); ++i) {
    const Vec2 at(rng.randf_range(-118.0, 118.0), rng.randf_range(-57.0, 57.0));
    const Color tone = i % 3 == 0 ? UiKit::PAINTING_GOLD : _light;
    // Each index divisible by 6 is also divisible by 3, so stars are always gold. Within 40 units
    // of the centre line such a speck becomes a plain dot, which keeps stars off the emblem.
    if (i % 6 == 0 && std::abs(at.x) > 40.0) {
      strokes.star(at, rng.randf_range(3.0, 8.0), tone);
    } else {
      const double radius = rng.randf_range(0.43, 1.4);
      canvas.draw_circle(at, radius, EmblemPaint::alpha(tone, rng.randf_range(0.48, 0.95)));
    }
  }
}

void SkillPainting::fade(Canvas& canvas, double from, double to, Color top, Color bottom) const {
  const double w = size().x;
  const double y0 = size().y * from;
  const double y1 = size().y * to;
  // Corners run clockwise from the top left and the colours follow the same order, so the blend is
  // purely vertical. On a height of 200, 0.7 to 1.0 covers y 140 to 200.
  const std::array<Vec2, 4> band = {Vec2(0, y0), Vec2(w, y0), Vec2(w, y1), Vec2(0, y1)};
  const std::array<Color, 4> colors = {top, top, bottom, bottom};
  canvas.draw_polygon(band, colors);
}

}  // namespace velkor
