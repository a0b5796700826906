#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/texture.h"

namespace velkor {

class HeroStyles;

// One card of the starter styles: a frameless button painted with the
// style's frame, pennants, the halo, the hero's figure and a foot ornament
// that turns into a seal on the chosen card. Named by its hero id.
class HeroStyleCard : public engine::Button {
 public:
  HeroStyleCard(const HeroStyles& owner, std::string_view id, engine::Color accent);
  std::string_view class_name() const override { return "HeroStyleCard"; }

  void draw(engine::Canvas& canvas) override;
  bool chosen() const;
  bool hot() const;

 protected:
  void on_resized() override { request_redraw(); }
  void on_mouse_entered() override { request_redraw(); }
  void on_mouse_exited() override { request_redraw(); }
  void on_focus_entered() override { request_redraw(); }
  void on_focus_exited() override { request_redraw(); }

 private:
  void draw_pennants(engine::Canvas& canvas, engine::Color line) const;
  void draw_foot(engine::Canvas& canvas, engine::Color line) const;

  const HeroStyles& _owner;
  std::string _id;
  engine::Color _accent;
  std::shared_ptr<const engine::Texture> _art;
};

}  // namespace velkor
