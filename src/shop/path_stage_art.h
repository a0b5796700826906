#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/vec2.h"

namespace velkor {

// The arena's painters that the branch dialog's stage borrows, installed
// by the program (the shop does not link the arena). Each one may be left
// empty: without a seal painter the stage keeps its two floor rings,
// without the figure kit there is no hero figure and no companion.
struct PathStageArt {
  // The school's floor seal centred on `at` at `progress` (0..1).
  std::function<void(engine::Canvas& canvas, engine::Vec2 at, std::string_view school, engine::Color hue,
                     double progress, double radius, bool reduced)>
      seal;
  // The hero's companion at the canvas origin, its ground point.
  std::function<void(engine::Canvas& canvas, std::string_view hero, std::string_view motion, engine::Color accent,
                     double time)>
      familiar;
  // The hero's small animated figure, and one basic strike of it.
  std::function<std::unique_ptr<engine::Control>(std::string_view hero)> figure;
  std::function<void(engine::Control& figure)> strike;
};

}  // namespace velkor
