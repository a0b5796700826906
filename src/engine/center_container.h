#pragma once

#include <string>

#include "engine/control.h"

namespace velkor::engine {

// Its children at their minimum sizes, centred (or centred on its top-left
// corner).
class CenterContainer : public Control {
 public:
  explicit CenterContainer(std::string name = {});
  std::string_view class_name() const override { return "CenterContainer"; }

  bool uses_top_left() const { return _use_top_left; }
  void set_use_top_left(bool on);

 protected:
  Vec2 content_minimum_size() const override;
  bool minimum_follows_children() const override { return true; }
  void layout_children() override;

 private:
  bool _use_top_left = false;
};

}  // namespace velkor::engine
