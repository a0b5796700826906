#pragma once

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// Two golden laurel branches with rising sparkles that grow over a champion's
// headline in 1.6 s, then stay drawn as two finished branches. Drawn around
// its own position (the laurel's centre); it takes no input.
class VictoryLaurel : public engine::Control {
 public:
  static constexpr double DURATION = 1.6;
  static constexpr double GROWTH = 0.65;  // the branches are complete at this age

  VictoryLaurel();
  std::string_view class_name() const override { return "VictoryLaurel"; }

  // Adds a laurel named "VictoryLaurel" centred at (960, 86) of `parent`, its
  // branch roots `half_width` either side. With reduced effects it is complete
  // at once and never animates (so it shows no sparkles).
  static VictoryLaurel* celebrate(engine::Node& parent, double half_width = 320.0);

  double age = 0.0;
  double span = 320.0;

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

 private:
  void draw_branch(engine::Canvas& canvas, double side, double growth) const;
  void draw_sparkles(engine::Canvas& canvas, double side) const;
};

}  // namespace velkor
