#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor::engine {
class Canvas;
class Texture;
}  // namespace velkor::engine

namespace velkor {

// The colours and emblem a painting's strokes are drawn with.
struct PaintingTones {
  engine::Color accent = engine::Color::white();
  engine::Color light = engine::Color::white();
  std::string school;
  std::shared_ptr<const engine::Texture> emblem;  // the school emblem; null when missing
};

// The shared strokes of the drawn card scenes, in scene space (units from
// the scene centre, y down, angles in radians clockwise). Every call records
// primitives on the canvas under its current transform.
class SkillPaintingStrokes {
 public:
  SkillPaintingStrokes(engine::Canvas& canvas, const PaintingTones& tones) : _canvas(canvas), _tones(tones) {}

  const PaintingTones& tones() const { return _tones; }
  engine::Canvas& canvas() { return _canvas; }

  // The shared glow sprite over a square of side 2 × radius.
  void halo(engine::Vec2 point, double radius, engine::Color tint);
  // A halo and a white four-pointed star.
  void star(engine::Vec2 point, double r, engine::Color color);
  // A triangle from a base ± width at `a` to a tip at `b`, fading out toward the tip.
  void ray(engine::Vec2 a, engine::Vec2 b, double width, engine::Color color);
  void burst(engine::Vec2 point, int count, double reach);
  void orbit(engine::Vec2 radii, double turn, engine::Vec2 point, engine::Color tint);
  void trails(engine::Vec2 point, double turn, double length);
  // A crystal from `a` to `b`, widest (± width) at 36 % of the way.
  void gem(engine::Vec2 a, engine::Vec2 b, double width, engine::Color color);
  void shield();
  void droplet(engine::Vec2 point, double r, engine::Color color);
  // A school's emblem as a square of `diameter`, mirrored about its centre
  // when asked, then turned, tinted; a light star without the picture.
  void crest(engine::Vec2 point, double diameter, double turn, bool mirrored, engine::Color tint,
             std::string_view school);
  void disc(engine::Vec2 point, double r, engine::Color color);
  // A lightning card's `count` crackling tendrils.
  void tendrils(int count);

 private:
  engine::Canvas& _canvas;
  const PaintingTones& _tones;
};

}  // namespace velkor
