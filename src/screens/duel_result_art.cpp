/*
 * Builds the common scenery of the results pages as texture widgets ready for use. The hall, rim
 * and divider are added to the node passed in, which then owns them, while the medal is returned
 * unattached for the caller to place. The rim and the divider can come back null.
 */
#include "screens/duel_result_art.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "kit/skin_cache.h"
#include "kit/forge_art.h"
#include "kit/hero_icon.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

// The hall picture, or nothing and one line in the log the first time it is
// missing. Decoded once: every results page and comparison window shows it.
AssetLoader::TexturePtr hall_texture() {
  AssetLoader::TexturePtr texture = SkinCache::picture(DuelResultArt::HALL);
  // Shared by all calls, so the log line appears once, while the picture itself is looked up again
  // on each call.
  static bool told = false;
  if (!texture && !told) {
    told = true;
    std::fprintf(stderr, "results: no hall picture at %s\n", std::string(DuelResultArt::HALL).c_str());
  }
  return texture;
}

}  // namespace

engine::TextureRect* DuelResultArt::hall(engine::Node& parent, double light) {
  auto picture = std::make_unique<engine::TextureRect>();
  picture->set_name("Observatory");
  picture->set_texture(hall_texture());
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
  picture->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
  picture->set_mouse_filter(engine::Control::MouseFilter::ignore);
  const auto l = static_cast<float>(light);
  // Blue is lifted by 0.08 and capped at 1: light 0.63 gives (0.63, 0.63, 0.71).
  picture->set_modulate(engine::Color(l, l, std::min(l + 0.08f, 1.0f), 1.0f));
  return parent.add_child(std::move(picture));
}

std::unique_ptr<engine::TextureRect> DuelResultArt::medal(int index, int diameter) {
  auto medallion = UiKit::medallion("season", diameter);
  medallion->set_texture(UiKit::season_medallion(std::clamp(index, 0, 2)));
  return medallion;
}

engine::TextureRect* DuelResultArt::rim(HeroIcon& icon, double diameter, bool faded) {
  // The frame overhangs the emblem most at the top: for a diameter of 405 it starts at (-18.2,
  // -40.9) and measures 441.5 by 461.7, leaving about 18 on either side and 16 beneath.
  engine::TextureRect* frame =
      ForgeArt::picture(icon, "portrait",
                        engine::Rect2(engine::Vec2(-0.045 * diameter, -0.101 * diameter),
                                      engine::Vec2(1.09 * diameter, 1.14 * diameter)));
  if (frame && faded) frame->set_modulate(engine::Color(0.64f, 0.72f, 0.84f, 1.0f));
  return frame;
}

engine::TextureRect* DuelResultArt::divider(engine::Node& parent, double x, double y, double width) {
  engine::TextureRect* line = ForgeArt::picture(parent, "divider", engine::Rect2(engine::Vec2(x, y), engine::Vec2(width, 22)));
  if (line) line->set_modulate(engine::Color(1.0f, 0.95f, 0.9f, 0.86f));
  return line;
}

}  // namespace velkor
