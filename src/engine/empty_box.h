#pragma once

#include "engine/style_box.h"

namespace velkor::engine {

// A box that draws nothing: content margins only (a state without a box, a
// control that should draw no focus frame).
class EmptyBox : public StyleBox {
 public:
  EmptyBox() = default;
  explicit EmptyBox(double margin) { set_content_margin_all(margin); }

  std::string_view kind() const override { return "empty"; }
  void draw(Canvas& /*canvas*/, Rect2 /*rect*/) const override {}
};

}  // namespace velkor::engine
