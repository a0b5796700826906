#pragma once

#include <memory>
#include <string_view>

#include "core/value.h"
#include "engine/box_container.h"
#include "engine/texture_rect.h"
#include "facts/highlight_fact.h"

namespace velkor {

// The widgets of the seal facts: a seal's decorative picture, the row of what
// a side's seal did, and the row of a duel's highlight.
class SealFactRows {
 public:
  static constexpr double HIGHLIGHT_WIDTH = 348.0;  // the highlight text shrinks to fit this
  static constexpr int HIGHLIGHT_FLOOR = 16;

  // The forge picture of the seal, covering a square of `diameter`, centred
  // in its row; it ignores the mouse.
  static std::unique_ptr<engine::TextureRect> icon(std::string_view id, int diameter);
  // "SealOutcome": the seal's picture at 42 and its value line at 24 points,
  // green once the seal acted, else muted. Callers build it only when the
  // side's value line is not empty.
  static std::unique_ptr<engine::BoxContainer> outcome(const Value& side);
  // "BattleHighlight": the emblem of the fact's school ("tactics" for a key
  // that is no school) and its text in light gold, at `px` points made one
  // point smaller at a time while above 16 and wider than 348; the hover text
  // is the fact's detail, and the row lets the mouse through to show it.
  static std::unique_ptr<engine::BoxContainer> feature(const HighlightFact& fact, int px = 22);
};

}  // namespace velkor
