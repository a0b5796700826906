#pragma once

#include "engine/panel.h"

namespace velkor {

class QuickHover;

// The node of a hover note: it runs the note's frame step and input
// pre-pass, and paints the note's body, bands, rows, the anchor's outline and
// the marker. The body is its panel box, an opaque plate: what it is laid
// over is hidden, for the player and for whatever reads the laid-out tree.
// It takes neither the mouse nor the focus.
class QuickHoverCard : public engine::Panel {
 public:
  explicit QuickHoverCard(QuickHover& owner);
  std::string_view class_name() const override { return "QuickHoverCard"; }

  // The owner is gone (its screen is being torn down): the node does nothing more.
  void forget_owner() { _owner = nullptr; }

  void process(double delta) override;
  void input(engine::InputEvent& event) override;
  void draw(engine::Canvas& canvas) override;

 private:
  void _draw_outline(engine::Canvas& canvas) const;
  void _draw_marker(engine::Canvas& canvas) const;

  QuickHover* _owner;
};

}  // namespace velkor
