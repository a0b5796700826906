#pragma once

#include <string>
#include <string_view>

#include "engine/control.h"

namespace velkor {

// The hero figure the large-card view stands on its stage: it animates
// itself and strikes when clicked.
class HeroPreviewPort : public engine::Control {
 public:
  explicit HeroPreviewPort(std::string name = "Hero") : Control(std::move(name)) {}
  virtual void set_hero(std::string_view hero_id) = 0;
  // Whether the figure plays one greeting strike when it is first shown.
  virtual void set_greeting(bool on) = 0;
};

}  // namespace velkor
