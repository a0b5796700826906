#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The round emblem of a magic school: a dark disc ringed in the school's
// colours holding the school's painted emblem, or a drawn glyph when that
// picture is missing. Configure, then add; it ignores the pointer and
// repaints when resized. It paints at its smaller side, centred (at
// `sigil_size` before it has a size).
class SchoolSigil : public engine::Control {
 public:
  SchoolSigil();
  std::string_view class_name() const override { return "SchoolSigil"; }

  void configure(std::string_view p_school, double p_size = 44, bool p_glow = true);
  void draw(engine::Canvas& canvas) override;

  std::string school_id = "fire";
  double sigil_size = 44;
  bool glow = true;

  engine::Color main_color() const { return _main; }
  engine::Color light_color() const { return _light; }
  engine::Color dark_color() const { return _dark; }

 protected:
  void on_enter_tree() override;
  void on_resized() override { request_redraw(); }

 private:
  void draw_glyph(engine::Canvas& canvas, engine::Vec2 c, double u) const;

  engine::Color _main;
  engine::Color _light;
  engine::Color _dark;
};

}  // namespace velkor
