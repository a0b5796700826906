#pragma once

#include "engine/canvas.h"
#include "engine/control.h"

namespace velkor {

// One emote's face drawn at the centre of its widget: radius 17, or 19 while
// `hovered` (the host button sets it as the pointer comes and goes). It lets
// the mouse pass.
class EmoteFace : public engine::Control {
 public:
  static constexpr double RADIUS = 17;
  static constexpr double HOVER_RADIUS = 19;

  explicit EmoteFace(int p_index);
  std::string_view class_name() const override { return "EmoteFace"; }

  int index() const { return _index; }
  bool hovered() const { return _hovered; }
  void set_hovered(bool on);
  double radius() const { return _hovered ? HOVER_RADIUS : RADIUS; }

  void draw(engine::Canvas& canvas) override;

 protected:
  void on_resized() override { request_redraw(); }

 private:
  int _index;
  bool _hovered = false;
};

}  // namespace velkor
