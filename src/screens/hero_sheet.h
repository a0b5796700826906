#pragma once

#include <memory>
#include <string_view>

#include "engine/control.h"
#include "engine/texture_box.h"

namespace velkor {

// The large parchment sheet behind a hero's details: the parchment picture
// as a nine-slice, so that the sheet takes any size, or the drawn parchment
// when the picture is missing. Its children are laid out by the builder
// (HeroScrollCard::make_sheet).
class HeroSheet : public engine::Control {
 public:
  // Texels of the picture's corners that never stretch.
  static constexpr double SLICE = 96;

  HeroSheet();
  std::string_view class_name() const override { return "HeroSheet"; }

  void draw(engine::Canvas& canvas) override;
  // The nine-slice of the parchment; null without the picture.
  const engine::TextureBox* paper() const { return _paper.get(); }

 protected:
  void on_resized() override { request_redraw(); }

 private:
  std::shared_ptr<engine::TextureBox> _paper;
};

}  // namespace velkor
