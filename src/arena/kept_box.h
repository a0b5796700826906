#pragma once

#include <memory>

#include "engine/color.h"
#include "engine/flat_box.h"

namespace velkor {

// A rounded box whose colours change from frame to frame (a fading notice,
// a ribbon, a seal flash): made once with its shape and recoloured on every
// use, instead of a new box each frame.
class KeptBox {
 public:
  KeptBox(int radius, int border_width);
  // The box in these colours, until the next call.
  engine::FlatBox& colored(engine::Color fill, engine::Color border);

 private:
  std::shared_ptr<engine::FlatBox> _box;
};

}  // namespace velkor
