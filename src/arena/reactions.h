#pragma once

#include <array>
#include <string_view>

#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/vec2.h"

namespace velkor {

// The four emotes a player sends during a duel, in index order: their names,
// their tones and the drawn faces the arena's bubble and the battle drawer
// show. Stateless.
class Reactions {
 public:
  Reactions() = delete;

  static constexpr std::array<std::string_view, 4> NAMES = {"В восторге", "Смешно", "Вот это да!", "Эх!"};
  static constexpr std::array<engine::Color, 4> TONES = {
      engine::Color::hex(0xff9a67ff), engine::Color::hex(0xffcb50ff), engine::Color::hex(0x75dbf8ff),
      engine::Color::hex(0xff624eff)};

  // Emote face `index` (an eared round face with its own eyes and mouth) in
  // its tone, around `centre`; nothing for an index out of range.
  static void draw_face(engine::Canvas& surface, int index, engine::Vec2 centre, double radius);
};

}  // namespace velkor
