#pragma once

#include <string_view>

#include "arena/emblem_brush.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The 24 heroes' victory emblem designs, each drawn with an EmblemBrush from
// the figure's points in one frame of the salute.
class EmblemDesigns {
 public:
  EmblemDesigns() = delete;

  struct Scene {
    const EmblemBrush& brush;
    engine::Vec2 head, a, b, tip;
    engine::Vec2 crest;   // above the head
    engine::Vec2 ground;  // just above the feet
    double s = 1.0;       // the design's pulsing length unit
    double z = 1.0;       // the figure's size scale
    double t = 0.0;
    double rise = 0.0;
    double spin = 0.0;
    double strength = 0.0;
    bool quiet = false;
    engine::Color c;      // the hero's colour at the emblem's alpha
    engine::Color light;  // c lightened by 0.75
  };

  static bool has(std::string_view hero);
  // False (drawing nothing) for a hero without a design.
  static bool draw(std::string_view hero, const Scene& scene);
};

}  // namespace velkor
