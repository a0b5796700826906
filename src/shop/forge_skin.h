#pragma once

#include "engine/button.h"

namespace velkor {

// The forge face of the sheets' pay buttons: the forge picture "green"
// (brightened under the pointer), "blue" dimmed when disabled, white text in
// every state. Without those pictures the button takes the kit's filled mint
// and dark-blue faces, so a pay button never loses its face.
class ForgeSkin {
 public:
  ForgeSkin() = delete;
  static void dress(engine::Button& button);
};

}  // namespace velkor
