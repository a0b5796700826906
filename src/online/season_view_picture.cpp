/*
 * Shows a square picture from a file, or a tinted medallion with a letter when there is none. The
 * constructor settles which it will be by asking a process-wide cache, and adds the letter as a
 * child label. Drawing then only follows that choice.
 */
#include "online/season_view_picture.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/canvas.h"
#include "engine/label.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

// One look-up per path for the life of the process: the pages rebuild often.
std::shared_ptr<const engine::Texture> cached_picture(const std::string& path) {
  // A failed look-up is stored as well, so a picture absent the first time is not tried again in
  // this process.
  static std::map<std::string, std::shared_ptr<const engine::Texture>, std::less<>> pictures;
  auto found = pictures.find(path);
  if (found == pictures.end()) {
    const std::array<std::string, 1> candidates = {path};
    found = pictures.emplace(path, AssetLoader::_load_first(candidates)).first;
  }
  return found->second;
}

}  // namespace

// `_path` is declared before `_picture` in the class and so is ready when the look-up reads it;
// keep that order.
SeasonViewPicture::SeasonViewPicture(std::string_view path, engine::Color tint, std::string_view initial, double px)
    : Control("SeasonPicture"), _path(path), _tint(tint), _picture(cached_picture(_path)) {
  set_custom_minimum_size(engine::Vec2(px, px));
  set_mouse_filter(MouseFilter::ignore);
  if (_picture != nullptr || initial.empty()) return;
  auto letter = UiKit::label(initial, static_cast<int>(px * 0.46), UiKit::INK, engine::HAlign::center);
  letter->set_v_align(engine::VAlign::center);
  letter->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  letter->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(letter));
}

void SeasonViewPicture::draw(engine::Canvas& canvas) {
  // Rows may stretch the control: the picture keeps its square at the centre.
  const engine::Vec2 s = size();
  const engine::Vec2 centre = s * 0.5;
  const double radius = std::min(s.x, s.y) * 0.5;
  if (_picture != nullptr) {
    canvas.draw_texture_rect(_picture, engine::Rect2(centre - engine::Vec2(radius, radius), engine::Vec2(radius, radius) * 2));
    return;
  }
  // At radius 50 the tinted disc ends at 42, and the light ring at 46 runs midway along the dark
  // rim.
  canvas.draw_circle(centre, radius, UiKit::darkened(_tint, 0.45));
  canvas.draw_circle(centre, radius * 0.84, _tint);
  canvas.draw_arc(centre, radius * 0.92, 0.0, 6.2832, 48, UiKit::lightened(_tint, 0.4), 1.5);
}

}  // namespace velkor
