#pragma once

#include <functional>
#include <string_view>

#include "engine/color.h"
#include "engine/rect2.h"

namespace velkor {

namespace engine {
class Button;
class Control;
class Label;
class Panel;
}  // namespace engine

// What the attribute band builds with: the host view's builders and its
// entry into the hero profile. The shop's large-card view fills it from its
// own builders; tests fill it with plain panels and labels.
struct BandView {
  engine::Control* parent = nullptr;  // the view the band is built into
  // A flat panel with fill, edge, radius and border width.
  std::function<engine::Panel*(engine::Control& parent, engine::Rect2 rect, engine::Color fill, engine::Color edge,
                               int radius, int border)>
      plate;
  // A clipped label of a size and colour.
  std::function<engine::Label*(engine::Control& parent, std::string_view text, engine::Rect2 rect, int px,
                               engine::Color colour)>
      txt;
  // A tap-safe button.
  std::function<engine::Button*(engine::Control& parent, std::string_view text, engine::Rect2 rect,
                                std::function<void()> action)>
      button;
  // Shrinks a label's font from `px` down to `limit` until it fits.
  std::function<int(engine::Label& label, int px, int limit)> fit;
  // Opens the profile's stats page (the host refuses while it is busy).
  std::function<void()> show_attributes;
};

}  // namespace velkor
