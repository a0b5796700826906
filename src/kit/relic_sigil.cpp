/*
 * Draws a relic as a sigil: halo, octagon and ring first, then one main picture. configure looks
 * the relic up and caches its colours and size; draw reads them and tries, in this order, the
 * draft event mark, the artifact painting, the icon and last the tag glyph. The draft look adds a
 * ring of arcs and stars, and a small badge can mark relics that share one picture.
 */
#include "kit/relic_sigil.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "catalog/game_database.h"
#include "engine/canvas.h"
#include "kit/asset_loader.h"
#include "kit/emblem_paint.h"
#include "kit/relic_artwork.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Canvas;
using engine::Color;
using engine::Vec2;

namespace {

constexpr double PI = EmblemPaint::PI;
constexpr Color ICON_BACKING(0.018f, 0.013f, 0.028f, 0.88f);
constexpr int UNKNOWN_FACETS = 4;

bool is_artifact(std::string_view tag) {
  return std::find(RelicSigil::ARTIFACT_TAGS.begin(), RelicSigil::ARTIFACT_TAGS.end(), tag) !=
         RelicSigil::ARTIFACT_TAGS.end();
}

}  // namespace

RelicSigil::RelicSigil() : _color(UiKit::GOLD) { set_mouse_filter(MouseFilter::ignore); }

void RelicSigil::configure(std::string_view p_relic_id, double p_size) {
  relic_id = std::string(p_relic_id);
  sigil_size = p_size;
  const RelicRecord& record = GameDatabase::relic(relic_id);
  _color = EmblemPaint::parse(record.color, UNKNOWN_COLOR);
  _dark = UiKit::darkened(_color, 0.82);
  set_custom_minimum_size(Vec2(p_size, p_size));
  set_mouse_filter(MouseFilter::ignore);
  request_redraw();
}

void RelicSigil::on_enter_tree() {
  // The pointer filter is left as it is: creation and configure make the
  // sigil transparent, and a caller that wants a tooltip sets its own after
  // configure, which entering must not undo.
  set_custom_minimum_size(Vec2(sigil_size, sigil_size));
  request_redraw();
}

// The relic's place in the database list picks 6, 8, 10 or 12 facets: index 5 gives 5 % 4 = 1, so
// 8. Reordering that list changes the rings, and an unknown id gets 4.
int RelicSigil::facet_count(std::string_view relic_id) {
  const auto& relics = GameDatabase::relics();
  const auto it = std::find_if(relics.begin(), relics.end(), [&](const RelicRecord& r) { return r.id == relic_id; });
  if (it == relics.end()) return UNKNOWN_FACETS;
  return 6 + 2 * static_cast<int>((it - relics.begin()) % 4);
}

bool RelicSigil::shares_picture(std::string_view relic_id) {
  const auto own = AssetLoader::RELIC_ART_INDEX.find(relic_id);
  if (own == AssetLoader::RELIC_ART_INDEX.end()) return false;
  // The relic's own entry is excluded by id, as it would otherwise match itself.
  return std::any_of(AssetLoader::RELIC_ART_INDEX.begin(), AssetLoader::RELIC_ART_INDEX.end(), [&](const auto& entry) {
    return entry.second == own->second && entry.first != own->first;
  });
}

void RelicSigil::draw(Canvas& canvas) {
  const double smaller = std::min(size().x, size().y);
  // Without a size yet, the configured square at the origin is used. At 80 by 60, s is 60, the
  // centre (40, 30) and r 30.
  const double s = smaller > 0.0 ? smaller : sigil_size;
  const Vec2 c = smaller > 0.0 ? size() / 2.0 : Vec2(s / 2, s / 2);
  const double r = s / 2.0;
  if (r <= 0.0) return;
  const std::string tag = GameDatabase::relic(relic_id).tag;
  const RelicArtwork::Ink ink{canvas, relic_id, _color, _dark, draft};

  canvas.draw_circle(c, 0.94 * r, EmblemPaint::alpha(_color, 0.055));
  canvas.draw_circle(c, 1.04 * r, EmblemPaint::alpha(_color, 0.035));
  std::vector<Vec2> octagon;
  for (int k = 0; k < 8; ++k) {
    // Starting at -PI / 8 puts flat sides, not corners, at the top and the sides.
    const double a = -PI / 8 + k * PI / 4;
    octagon.emplace_back(c.x + std::cos(a) * 0.85 * r, c.y + std::sin(a) * 0.85 * r);
  }
  canvas.draw_polygon(octagon, EmblemPaint::alpha(_dark, 0.95));
  canvas.draw_polyline(octagon, EmblemPaint::alpha(_color, 0.7), 1.4, true, true);
  canvas.draw_arc(c, 0.66 * r, 0.0, 2 * PI, 40, EmblemPaint::alpha(_color, 0.24), 1.0);

  if (draft) {
    const int facets = facet_count(relic_id);
    const double step = 2 * PI / facets;
    const Color spark = UiKit::lightened(_color, 0.36);
    for (int k = 0; k < facets; ++k) {
      // Each arc stops 0.05 radians short at both ends, leaving a gap around the star at k * step.
      canvas.draw_arc(c, 0.9 * r, k * step + 0.05, (k + 1) * step - 0.05, EmblemPaint::arc_points(8),
                      EmblemPaint::alpha(_color, 0.7), 1.8);
      const Vec2 at(c.x + std::cos(k * step) * 0.9 * r, c.y + std::sin(k * step) * 0.9 * r);
      RelicArtwork::spark(canvas, at, 0.083 * r, spark);
    }
    // The two relics named here go on to their ordinary picture even with symbol_only.
    if (symbol_only && relic_id != "tuning_fork" && relic_id != "clover") {
      RelicArtwork::event_mark(ink, c, 0.78 * r);
      return;
    }
  }
  if (is_artifact(tag)) {
    RelicArtwork::artifact(ink, tag, c, r);
    return;
  }
  if (const auto icon = AssetLoader::relic_icon(relic_id)) {
    canvas.draw_circle(c, 0.78 * r, ICON_BACKING);
    const double side = 0.84 * s;
    canvas.draw_texture_rect(icon, engine::Rect2(c - Vec2(side / 2, side / 2), Vec2(side, side)));
    canvas.draw_arc(c, 0.84 * r, -0.5, 2 * PI - 0.55, EmblemPaint::arc_points(48), EmblemPaint::alpha(_color, 0.42), 1.2);
    // A picture used by one relic alone needs no badge to tell it apart.
    if (shares_picture(relic_id) && (draft || GameDatabase::is_event_relic(relic_id))) {
      RelicArtwork::event_mark(ink, c + Vec2(0.52 * r, 0.52 * r), 0.39 * r);
    }
    return;
  }
  RelicArtwork::glyph(ink, tag, c, 0.44 * r);
}

}  // namespace velkor
