#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// The round emblem of a hero: the painted portrait inside rings in the
// hero's colour or, without a portrait, a drawn bust (with a head-piece for
// six heroes). Configure, then add; it ignores the pointer, repaints when
// resized and never by itself. It paints at its smaller side, centred
// (at `icon_size` before it has a size). An icon nobody configured shows
// "ignis" at 64 px.
class HeroIcon : public engine::Control {
 public:
  static constexpr engine::Color DEFAULT_ACCENT = engine::Color::hex(0xff7346ff);

  HeroIcon();
  std::string_view class_name() const override { return "HeroIcon"; }

  void configure(std::string_view p_hero_id, double p_size = 64, bool p_frame = true);
  void draw(engine::Canvas& canvas) override;

  // Callers that reuse an icon compare these before configuring again.
  std::string hero_id = "ignis";
  double icon_size = 64;
  bool show_frame = true;

  engine::Color accent() const { return _accent; }
  engine::Color light() const { return _light; }

 protected:
  void on_enter_tree() override;
  void on_resized() override { request_redraw(); }

 private:
  // The painting, in units of r around c.
  struct Pen;
  void draw_bust(const Pen& pen) const;
  void draw_head_piece(const Pen& pen, engine::Vec2 head) const;
  double clock_ms() const;

  bool _configured = false;
  engine::Color _accent = DEFAULT_ACCENT;
  engine::Color _light = engine::Color::white();
};

}  // namespace velkor
