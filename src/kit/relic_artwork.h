#pragma once

#include <string_view>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The drawn pieces of the relic sigil: the event mark with its symbols, the
// draft symbols, the glyphs by tag and the four artifacts. Each draws one
// relic in `color` (and `dark`) around a centre.
class RelicArtwork {
 public:
  struct Ink {
    engine::Canvas& canvas;
    std::string_view relic_id;
    engine::Color color;
    engine::Color dark;
    bool draft;
  };

  RelicArtwork() = delete;

  // A four-pointed star: full radius up, right, down and left, 0.29 of it
  // on the diagonals.
  static void spark(engine::Canvas& canvas, engine::Vec2 centre, double radius, engine::Color color);
  // The round badge of radius m; in the draft look with its glow and, for
  // a relic that is no event relic, its draft symbol.
  static void event_mark(const Ink& ink, engine::Vec2 centre, double m);
  // The glyph of `tag` at scale g.
  static void glyph(const Ink& ink, std::string_view tag, engine::Vec2 centre, double g);
  // The artifact `tag` in a sigil of radius r.
  static void artifact(const Ink& ink, std::string_view tag, engine::Vec2 centre, double r);

 private:
  static void event_symbol(const Ink& ink, engine::Vec2 centre, double m, engine::Color shine);
  static void draft_symbol(const Ink& ink, engine::Vec2 centre, double m);
  static void pendulum(const Ink& ink, engine::Vec2 c, double r);
  static void hourglass(const Ink& ink, engine::Vec2 c, double r);
  static void moon_mirror(const Ink& ink, engine::Vec2 c, double r);
  static void griffin_egg(const Ink& ink, engine::Vec2 c, double r);
};

}  // namespace velkor
