#pragma once

// Small synthetic pictures and a scripted performer for the hero figure
// tests: colour bands stand in for the hero pictures that come with the art.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "arena/figure_layers.h"
#include "arena/figure_performer.h"
#include "arena/hero_rig.h"
#include "engine/image.h"
#include "engine/texture.h"

namespace velkor::rig_test {

// A picture of horizontal colour bands, so every part of a figure shows
// where it came from.
inline std::shared_ptr<const engine::Texture> banded(int width, int height) {
  engine::Image image(width, height);
  const engine::Color bands[] = {engine::Color(0.9f, 0.3f, 0.2f), engine::Color(0.95f, 0.8f, 0.3f),
                                 engine::Color(0.3f, 0.7f, 0.4f), engine::Color(0.3f, 0.5f, 0.9f),
                                 engine::Color(0.6f, 0.3f, 0.8f)};
  for (int y = 0; y < height; ++y) {
    const engine::Color band = bands[(y * 5 / height) % 5];
    for (int x = 0; x < width; ++x) {
      const bool edge = x < width / 8 || x >= width - width / 8;
      image.set_pixel(x, y, edge ? engine::Color(band.r, band.g, band.b, 0.0f) : band);
    }
  }
  return engine::Texture::create(std::move(image));
}

// A performer whose contours and frame are given by the test.
class ScriptedPerformer : public FigurePerformer {
 public:
  using Script = std::function<void(FigureLayers&)>;
  ScriptedPerformer(Parts parts, Script script) : _parts(std::move(parts)), _script(std::move(script)) {}
  Parts parts(std::string_view) const override { return _parts; }
  void animate(FigureLayers& f) const override {
    if (_script) _script(f);
  }

 private:
  Parts _parts;
  Script _script;
};

// A rectangle contour.
inline FigurePerformer::Contour box(double x0, double y0, double x1, double y1) {
  return {x0, y0, x1, y0, x1, y1, x0, y1};
}

inline std::unique_ptr<HeroRig> bound_rig(std::string_view hero, std::unique_ptr<FigurePerformer> performer = nullptr,
                                          double height = 261.0) {
  auto rig = std::make_unique<HeroRig>();
  const auto picture = banded(200, 300);
  rig->bind(hero, picture, engine::Rect2i(0, 0, 200, 300), height, std::move(performer));
  rig->face_opponent(false, 0);
  rig->tick(0, 0, 0, 0, false);
  return rig;
}

}  // namespace velkor::rig_test
