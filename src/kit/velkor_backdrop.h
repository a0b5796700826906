#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/control.h"
#include "engine/texture.h"

namespace velkor {

// The full-screen animated background the screens place first: a painted
// sky (or the shop's table) under a dark veil, a gradient, two soft halos,
// a star field that is the same on every visit of a variant, and rising
// motes (on the shop's table, four flickering candles instead). Call
// `configure` before adding it: the stars and motes are made when it enters
// the tree, from the variant it has then. It never takes the pointer. On
// touch devices it has fewer stars and motes and repaints at most 24 times
// a second; with reduced effects it is a still picture without motes; a
// hidden backdrop neither advances nor repaints.
class VelkorBackdrop : public engine::Control {
 public:
  static constexpr double MOBILE_INTERVAL = 1.0 / 24.0;
  static constexpr int64_t STAR_SEED = 71337;
  static constexpr std::string_view OBSERVATORY = "assets/bg/observatory.png";
  static constexpr std::string_view COLOSSEUM = "assets/bg/colosseum130.png";

  struct Star {
    double u, v;
    double radius;
    double base;
    double phase;
    double speed;
  };

  VelkorBackdrop();
  std::string_view class_name() const override { return "VelkorBackdrop"; }

  void configure(std::string_view p_variant = "default",
                 engine::Color p_accent = engine::Color::hex(0x9b72ffff));

  engine::Color accent = engine::Color::hex(0x9b72ffff);
  std::string variant = "default";

  const std::vector<Star>& stars() const { return _stars; }
  bool is_touch() const { return _touch; }
  bool is_animating() const { return _animating; }
  double elapsed() const { return _t; }
  const std::shared_ptr<const engine::Texture>& table() const { return _table; }

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

 protected:
  void on_enter_tree() override;
  void on_resized() override { request_redraw(); }

 private:
  void build();
  void add_motes();
  void paint_table(engine::Canvas& canvas, engine::Vec2 area) const;
  void paint_sky(engine::Canvas& canvas, engine::Vec2 area) const;

  bool _touch;
  bool _built = false;
  bool _animating = false;
  double _t = 0.0;
  double _since_paint = 0.0;
  std::shared_ptr<const engine::Texture> _table;
  std::vector<Star> _stars;
};

}  // namespace velkor
