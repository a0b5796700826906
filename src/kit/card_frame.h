#pragma once

#include <memory>

#include "engine/control.h"
#include "engine/texture.h"

namespace velkor {

// Draws the shared painted card frame around its own rectangle as eight
// slices (corners and edges), never the picture's centre, so the card under
// it stays visible. Set `border` (the largest edge width, px) before adding
// it over the card; it ignores the pointer and repaints when resized.
// Without the frame picture it draws nothing. Subclasses replace the
// entering step and the painting.
class CardFrame : public engine::Control {
 public:
  // Shares of the picture that hold its border.
  static constexpr double SOURCE_SIDE = 0.135;
  static constexpr double SOURCE_TOP = 0.105;
  static constexpr double EDGE_SHARE = 0.24;

  CardFrame() = default;
  std::string_view class_name() const override { return "CardFrame"; }

  double border = 14;
  std::shared_ptr<const engine::Texture> texture;

  // The edge width drawn at `frame_size`: min(border, 24% of the smaller side).
  double edge_width(engine::Vec2 frame_size) const;
  void draw(engine::Canvas& canvas) override;

 protected:
  // Run when the frame first enters the tree.
  virtual void prepare();
  void on_enter_tree() override;
  void on_resized() override { request_redraw(); }

 private:
  bool _prepared = false;
};

}  // namespace velkor
