#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

namespace engine {
class Texture;
}  // namespace engine

// A small square picture of the season pages (a league crest, a frame
// preview), looked up through the kit's AssetLoader. When the picture is
// missing, a medallion is drawn in its place: a disc in `tint` with a ring
// and `initial` in its middle. A missing picture is normal and silent.
class SeasonViewPicture : public engine::Control {
 public:
  SeasonViewPicture(std::string_view path, engine::Color tint, std::string_view initial, double px);
  std::string_view class_name() const override { return "SeasonViewPicture"; }
  void draw(engine::Canvas& canvas) override;

  bool drawn_fallback() const { return _picture == nullptr; }
  const std::string& path() const { return _path; }

 private:
  std::string _path;
  engine::Color _tint;
  std::shared_ptr<const engine::Texture> _picture;
};

}  // namespace velkor
