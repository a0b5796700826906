#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/control.h"

namespace velkor {

// A small square glyph drawn by code: "ice" (snowflake), "refresh" (two
// chasing arrows), "level" (chevrons), "book" and "coin". It is drawn in a
// 40-unit square scaled to the control's width, so one sign serves every
// size. It ignores the pointer. `configure` sets the size, not the minimum
// size: callers inside containers set the minimum size themselves.
class TavernSign : public engine::Control {
 public:
  static constexpr engine::Color SKY = engine::Color::hex(0x91e5ffff);

  TavernSign();
  std::string_view class_name() const override { return "TavernSign"; }

  void configure(std::string_view kind, int diameter);
  const std::string& sign_id() const { return _sign_id; }

  void draw(engine::Canvas& canvas) override;

 protected:
  void on_resized() override { request_redraw(); }

 private:
  // Canvas point of a sign unit (origin at the centre, 40 units across).
  engine::Vec2 at(double x, double y) const;
  double unit() const { return size().x / 40.0; }
  void draw_ice(engine::Canvas& canvas) const;
  void draw_refresh(engine::Canvas& canvas) const;
  void draw_level(engine::Canvas& canvas) const;
  void draw_book(engine::Canvas& canvas) const;
  void draw_coin(engine::Canvas& canvas) const;

  std::string _sign_id;
};

}  // namespace velkor
