#pragma once

#include <cstdint>
#include <memory>

#include "engine/control.h"
#include "online/title_backdrop_glow.h"

namespace velkor {

// The title's living backdrop: the observatory picture stretched over the
// control, when the shared glow sprite exists a slowly pulsing teal glow over
// the moon, an amber glow on the lamps and MOTES motes circling the teal glow
// on an ellipse, and over them its child, the shade that keeps the title's
// column and hint line legible (TitleBackdropShade). Its clock
// runs only while it is not frozen and reduced effects are off; otherwise
// the picture stays as last drawn. A missing picture or sprite leaves that
// layer out.
class TitleBackdrop : public engine::Control {
 public:
  static constexpr int MOTES = 28;

  TitleBackdrop();
  std::string_view class_name() const override { return "TitleBackdrop"; }

  // Stills the backdrop while an overlay covers it.
  void set_frozen(bool frozen) { _frozen = frozen; }
  bool frozen() const { return _frozen; }
  // Seconds of animation so far.
  double clock() const { return _clock; }
  // Redraws counted so far, for tests of the stilled backdrop.
  int64_t paints() const { return _paints; }

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

  // The glows' centres on the 1920 × 1080 canvas.
  static constexpr engine::Vec2 TEAL_CENTRE{1460.0, 250.0};
  static constexpr engine::Vec2 AMBER_CENTRE{1240.0, 880.0};

 private:
  void paint_glows(engine::Canvas& canvas, engine::Vec2 scale);
  // Drawn for a window on a screen, not for a headless picture.
  bool on_window() const;

  double _clock = 0.0;
  int64_t _paints = 0;
  bool _frozen = false;
  std::unique_ptr<TitleBackdropGlow> _glow;  // the shared glow sprite, banded
};

}  // namespace velkor
