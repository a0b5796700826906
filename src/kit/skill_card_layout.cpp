/*
 * Turns a card size into rectangles for three faces by plain arithmetic, without touching the
 * card's children. Each function fixes the parts near the top and bottom edges first and gives the
 * text between them what remains. The shop faces return rectangles only, while the owned face also
 * returns the measures behind them, such as the room by which the caller shortens the school name.
 */
#include "kit/skill_card_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace velkor {

using engine::Rect2;
using engine::Vec2;

SkillCardLayout::ShopFace SkillCardLayout::plain(Vec2 size) {
  const double w = std::floor(size.x);
  const double h = std::floor(size.y);
  const double art = std::floor(0.421 * h);
  const double head = std::floor(0.083 * h);
  const double timing = std::floor(0.063 * h);
  const double action = std::floor(0.129 * h);
  const double note = std::floor(0.082 * h);
  const double y = h - action - 12;
  ShopFace face;
  face.illustration = Rect2(4, 4, w - 8, art - 4);
  face.title = Rect2(13, art, w - 26, head);
  face.timing = Rect2(12, art + head, w - 24, timing);
  // Takes what the fixed parts leave. At h = 400: art 168, head 33, timing 25, note 32 and y =
  // 337, so the text starts at 229, is 72 high and ends at 301, 2 px above the outcome line.
  face.effect = Rect2(15, art + head + timing + 3, w - 30, y - note - art - head - timing - 7);
  face.outcome = Rect2(12, y - note - 2, w - 24, note - 1);
  face.purchase = Rect2(12, y, w - 24, action);
  face.inlay = Rect2(0, 0, w, h);
  return face;
}

SkillCardLayout::ShopFace SkillCardLayout::split(Vec2 size) {
  const double w = std::floor(size.x);
  const double h = std::floor(size.y);
  const double action = std::floor(0.124 * h);
  // The purchase row starts at h - action - 4, so the frame ends 6 px above it.
  const double f = h - action - 10;
  const double base = std::round(f * ARCH);
  const double paper = std::round(f * PAPER);
  const double sill = std::round(f * SILL);
  const double inset = std::ceil(0.096 * w);
  const double head = std::round(0.07 * h);
  const double timing = std::round(0.054 * h);
  ShopFace face;
  face.inlay = Rect2(0, 0, w, f);
  face.illustration = Rect2(0.098 * w, 0.075 * f, 0.804 * w, base - 0.066 * f);
  face.title = Rect2(inset, paper, w - 2 * inset, head);
  face.timing = Rect2(inset, paper + head, w - 2 * inset, timing);
  face.effect = Rect2(inset, paper + head + timing, w - 2 * inset, sill - paper - head - timing - 6);
  face.outcome = Rect2(0.084 * w, sill - 0.007 * f, 0.832 * w, 0.077 * f);
  face.purchase = Rect2(4, h - action - 4, w - 8, action);
  return face;
}

SkillCardLayout::OwnedFace SkillCardLayout::owned(Vec2 size, int star, int temper, bool first_flag) {
  const double w = std::floor(size.x);
  const double h = std::floor(size.y);
  OwnedFace face;
  face.header = std::clamp(0.28 * h, 27.0, 42.0);
  const double footer = 35;
  face.diameter = std::min(face.header - 6, std::max(22.0, 0.18 * w));
  face.stars_width = 16.0 * star + 2;
  // Adds room per digit: two stars and temper 10 need 34 + 17 + 18 = 69.
  if (temper > 0) face.stars_width += 17 + 9 * static_cast<double>(std::to_string(temper).size());
  const double flag = first_flag ? 24 : 0;
  // Unless the lower bound applies, the school name ends 1 px before the stars begin. On a card
  // too narrow for both, the room stays at 1 instead of going to zero or below.
  face.room = std::max(1.0, w - face.diameter - 18 - flag - face.stars_width);
  face.school = Rect2(face.diameter + 10, 5, face.room, face.diameter);
  face.stars = Rect2(w - face.stars_width - flag - 7, 5, face.stars_width, face.diameter);
  face.title = Rect2(6, face.header, w - 12, h - face.header - footer);
  face.count = Rect2(5, h - footer, w - 10, footer - 5);
  return face;
}

}  // namespace velkor
