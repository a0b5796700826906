#pragma once

#include <array>
#include <string_view>

#include "engine/canvas.h"
#include "engine/color.h"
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

  // Once per unpaused frame with the presentation step; `sparse`: low detail.
  void tick(double dt, bool sparse);
  // A stage reaction to a hero id or to "shield".
  void react(std::string_view cause);
  // Draws stage `index` with the camera offset `shake`.
  void paint(engine::Canvas& canvas, engine::Vec2 size, int index, engine::Vec2 shake);

  double glow = 0.0;      // 0..1: strength of the current reaction
  double cooldown = 0.0;  // s until another reaction may start
  int victory = -1;       // the winner side once the end has been shown
  double t = 0.0;         // the stage's animation time
  bool quiet = false;     // the sparse flag of the last tick
};

}  // namespace velkor
