#pragma once

#include <string>
#include <string_view>

#include "engine/control.h"
#include "shop/path_stage_art.h"

namespace velkor {

// The stage the branch dialog's hero stands on: a glow in the current
// branch's school colour (gold without one), a dark floor ellipse with two
// thin rings, or the school's opening seal once a branch is current, and
// the hero's companion at the figure's left. The seal opens at 0.78 per
// second up to half; it shows half at once for a chosen branch and under
// reduced effects, when nothing on the stage moves.
class PathStage : public engine::Control {
 public:
  static constexpr double GLOW_ALPHA = 0.44;
  static constexpr engine::Color FLOOR = engine::Color(0.0235f, 0.0588f, 0.1137f, 0.58f);
  static constexpr double FLOOR_SQUASH = 0.24;
  static constexpr double SEAL_SQUASH = 0.81;
  static constexpr double SEAL_RADIUS = 149.0;
  static constexpr double SEAL_ALPHA = 0.77;
  static constexpr double RING_ALPHA = 0.66;
  static constexpr double SEAL_RATE = 0.78;
  static constexpr double SEAL_OPEN = 0.5;
  static constexpr double MAX_STEP = 0.06;
  static constexpr double COMPANION_SCALE = 1.53;

  explicit PathStage(PathStageArt art = {});
  std::string_view class_name() const override { return "PathStage"; }

  // Binds the hero: its figure (when the kit gives one) and companion.
  void set_hero(std::string_view hero_id);
  // The current branch's school ("" for none); `chosen`: the branch was
  // fixed before, so its seal shows half open at once.
  void set_school(std::string_view school, bool chosen);
  // One strike of the figure, unless effects are reduced.
  void strike();

  const std::string& school() const { return _school; }
  double seal_progress() const;
  double companion_clock() const { return _companion_clock; }
  engine::Control* figure() const { return _figure; }
  engine::Color glow() const;

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

 private:
  PathStageArt _art;
  std::string _hero;
  std::string _school;
  double _seal = 0.0;
  double _companion_clock = 0.0;
  engine::Control* _figure = nullptr;
};

}  // namespace velkor
