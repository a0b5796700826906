#pragma once

#include <memory>
#include <string>

#include "battle/participant.h"
#include "engine/node.h"
#include "engine/rect2.h"
#include "kit/profile_label.h"

namespace velkor {

// The two small steps every results page repeats: a widget placed at a fixed
// rectangle of its page (the pages are drawn on the 1920 × 1080 canvas), and
// a seat's full shown name.
class ResultLayout {
 public:
  ResultLayout() = delete;

  template <typename T>
  static T* place(engine::Node& parent, std::unique_ptr<T> child, engine::Rect2 box) {
    child->set_position(box.position);
    child->set_size(box.size);
    return parent.add_child(std::move(child));
  }

  static std::string display_name(const Participant& seat) { return ProfileLabel::fitted(seat.to_value(), 0); }
};

}  // namespace velkor
