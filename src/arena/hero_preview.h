#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/control.h"
#include "engine/texture.h"
#include "engine/vec2.h"

namespace velkor::engine {
class Canvas;
}

namespace velkor {

class HeroRig;

// A small live figure of one hero outside battle: it stands in its idle
// rhythm, greets with one basic strike on the first frame it is visible on
// screen after `set_hero`, and strikes again on every left press (which it
// consumes). A hero without a picture shows only the replay badge in the
// bottom-right corner, and then clicks and frames do nothing.
//
// Hosts create it, size it and call `set_hero`; a host that wants no
// greeting calls `skip_greeting` right after. The figure is owned and
// released with the widget or when the hero changes.
class HeroPreview : public engine::Control {
 public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;
  // Where a hero's full-figure picture comes from (the kit's art look-up
  // unless a test gives its own).
  using ArtSource = std::function<TexturePtr(std::string_view hero_id)>;

  static constexpr std::string_view TOOLTIP = "Нажмите, чтобы повторить атаку";
  static constexpr double FIGURE_HEIGHT = 300.0;
  static constexpr double MAX_STEP = 0.06;
  static constexpr double STRIKE_PACE = 0.66;
  static constexpr double STRIKE_FLIGHT = 0.24;
  static constexpr engine::Vec2 STRIKE_GAP{710.0, -38.0};

  // Where the figure stands in a widget of `size` for a figure of `extent`.
  struct Placement {
    engine::Vec2 feet;
    double fit = 0.0;
  };
  static Placement placement(engine::Vec2 size, engine::Vec2 extent);

  explicit HeroPreview(ArtSource art = {});
  ~HeroPreview() override;
  std::string_view class_name() const override { return "HeroPreview"; }

  // Shows hero `id`; nothing happens when that hero already shows with a
  // figure. Otherwise the clock restarts, the greeting is due again and a
  // new figure is bound when the hero has a picture.
  void set_hero(std::string_view id);
  // One basic strike, unless there is no figure or a strike still plays.
  void _attack();
  // Clears the pending greeting (the host shows the hero without one).
  void skip_greeting() { _wave = false; }

  const std::string& hero() const { return _id; }
  const HeroRig* figure() const { return _rig.get(); }
  double clock() const { return _time; }
  bool greeting_due() const { return _wave; }

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

 protected:
  void on_gui_input(engine::InputEvent& event) override;

 private:
  void draw_badge(engine::Canvas& canvas) const;

  ArtSource _art;
  std::unique_ptr<HeroRig> _rig;
  std::string _id;
  double _time = 0.0;
  bool _wave = false;
};

}  // namespace velkor
