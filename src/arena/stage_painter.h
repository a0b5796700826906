#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/texture.h"
#include "engine/vec2.h"

namespace velkor {

// Paints the chosen stage behind the fighters, animates its extras, lights
// up for a moment when something notable happens (a stage reaction) and
// holds the winner once the arena has shown the end. One per arena view.
class StagePainter {
 public:
  static constexpr int STAGE_COUNT = 8;
  // The two stage atlases, each a 2 × 2 grid: stage k is in atlas k / 4 at
  // column k mod 2, row (k mod 4) / 2.
  static constexpr std::array<std::string_view, 2> PLATES = {"assets/bg/world0.png", "assets/bg/world1.png"};
  // Per stage: dark, mid and accent colour.
  static constexpr std::array<std::array<engine::Color, 3>, STAGE_COUNT> COLORS = {{
      {engine::Color::hex(0x305a7dff), engine::Color::hex(0x74bdd0ff), engine::Color::hex(0xe6bf89ff)},
      {engine::Color::hex(0x582532ff), engine::Color::hex(0xb14d31ff), engine::Color::hex(0xf6b55bff)},
      {engine::Color::hex(0x344477ff), engine::Color::hex(0x579dc9ff), engine::Color::hex(0xc2f0ecff)},
      {engine::Color::hex(0x272047ff), engine::Color::hex(0x7945a5ff), engine::Color::hex(0xe5aeffff)},
      {engine::Color::hex(0x15464aff), engine::Color::hex(0x369e82ff), engine::Color::hex(0xd4e787ff)},
      {engine::Color::hex(0x603358ff), engine::Color::hex(0xdb8040ff), engine::Color::hex(0xf7db85ff)},
      {engine::Color::hex(0x173145ff), engine::Color::hex(0x447586ff), engine::Color::hex(0x86d0c2ff)},
      {engine::Color::hex(0x341633ff), engine::Color::hex(0x972f56ff), engine::Color::hex(0xffca85ff)},
  }};
  static constexpr double REACTION_COOLDOWN = 3.0;
  static constexpr double WIDTH = 1200.0;  // the design space, stretched to the view
  static constexpr double HEIGHT = 1000.0;
  static constexpr int MOTES = 36;
  static constexpr int RING_SEGMENTS = 96;

  // Builds the floor rings, which every paint reuses.
  StagePainter();

  // Once per unpaused frame with the presentation step; `sparse`: low detail.
  void tick(double dt, bool sparse);
  // A stage reaction to a hero id or to "shield".
  void react(std::string_view cause);
  // Draws stage `index` (clamped) over the whole view of `size` with the
  // camera offset `shake`; the drawing transform is shake at scale 1 after.
  // A missing atlas leaves its cell undrawn; the rest of the stage paints.
  void paint(engine::Canvas& canvas, engine::Vec2 size, int index, engine::Vec2 shake);

  // Fill routines of the design space, shared with the team arena's band.
  // A vertical gradient across x −10..1210 from `a` along y to `b` along `end`.
  static void _gradient(engine::Canvas& canvas, double y, double end, engine::Color a, engine::Color b);
  // The shared soft glow in the square of half-side r about p.
  static void _halo(engine::Canvas& canvas, engine::Vec2 p, double r, engine::Color colour);
  static void _tri(engine::Canvas& canvas, engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color colour);
  // The atlas cell of a stage, inset so that no neighbour bleeds in; null
  // when its atlas is missing. Loaded once per painter: the view asks for
  // its stage's cell when the stage is set, so that no paint decodes one.
  std::shared_ptr<const engine::Texture> cell(int index);

  double glow = 0.0;      // 0..1: strength of the current reaction
  double cooldown = 0.0;  // s until another reaction may start
  int victory = -1;       // the winner side once the end has been shown
  double t = 0.0;         // the stage's animation time
  bool quiet = false;     // the sparse flag of the last tick

 private:
  void _build_rings();
  void _extras(engine::Canvas& canvas, int index) const;
  void _motes(engine::Canvas& canvas, int index) const;
  void _glints(engine::Canvas& canvas, double y, double left, double right, int n) const;

  engine::Color _accent = engine::Color::white();  // of the stage being painted
  std::array<std::vector<engine::Vec2>, 2> _rings;  // the floor outlines, built with the painter
  std::array<std::shared_ptr<const engine::Texture>, 2> _plates;
  std::array<bool, 2> _plates_loaded{};
  std::array<std::shared_ptr<const engine::Texture>, STAGE_COUNT> _cells;
};

}  // namespace velkor
