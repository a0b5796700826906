#pragma once

#include <array>
#include <string_view>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The four emotes a player can send during a duel: their names (tooltips),
// face colours and the painter of their eared round faces.
class Reactions {
 public:
  Reactions() = delete;

  static constexpr std::array<std::string_view, 4> NAMES = {"В восторге", "Смешно", "Вот это да!", "Эх!"};
  static constexpr std::array<engine::Color, 4> TONES = {
      engine::Color::hex(0xff9a67ff), engine::Color::hex(0xffcb50ff), engine::Color::hex(0x75dbf8ff),
      engine::Color::hex(0xff624eff)};

  static constexpr int count() { return static_cast<int>(NAMES.size()); }
  // Paints face `index` (0..3) centred on `center` with face radius `radius`.
  static void draw_face(engine::Canvas& canvas, int index, engine::Vec2 center, double radius);
};

}  // namespace velkor
