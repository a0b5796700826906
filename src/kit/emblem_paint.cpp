/*
 * Turns colour texts into colours and unit outlines into canvas points: (0.5, -1) around centre
 * (32, 32) with unit 32 becomes (48, 0).
 */
#include "kit/emblem_paint.h"

namespace velkor {

engine::Color EmblemPaint::parse(std::string_view text, engine::Color fallback) {
  if (text.empty()) return fallback;
  return engine::Color::from_html(text).value_or(fallback);
}

std::vector<engine::Vec2> EmblemPaint::points(engine::Vec2 centre, double unit,
                                              std::initializer_list<engine::Vec2> shape) {
  std::vector<engine::Vec2> out;
  out.reserve(shape.size());
  for (const engine::Vec2 p : shape) out.push_back(at(centre, unit, p.x, p.y));
  return out;
}

}  // namespace velkor
