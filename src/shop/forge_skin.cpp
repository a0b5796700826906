/*
 * Replaces a button's four state boxes, its font colours and its outline through overrides on that
 * button, choosing on each call between tinted textures and drawn boxes.
 */
#include "shop/forge_skin.h"

#include <memory>
#include <string_view>

#include "engine/texture_box.h"
#include "kit/forge_art.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

// Factors above 1 brighten: a channel of 0.6 becomes 0.69.
constexpr engine::Color HOVER_LIGHT(1.15f, 1.15f, 1.15f, 1.0f);
constexpr engine::Color DISABLED_DIM(0.76f, 0.8f, 0.93f, 1.0f);

// Each call makes a box of its own, so the tint of one state can't reach another that uses the
// same texture.
std::shared_ptr<engine::StyleBox> picture(std::shared_ptr<const engine::Texture> texture, engine::Color tint) {
  auto box = std::make_shared<engine::TextureBox>(std::move(texture));
  box->set_modulate(tint);
  return box;
}

}  // namespace

void ForgeSkin::dress(engine::Button& button) {
  const auto green = ForgeArt::texture("green");
  const auto blue = ForgeArt::texture("blue");
  // Both pictures are required. With only one loaded, all four states fall back together, and a
  // button never mixes the two looks.
  if (green && blue) {
    button.set_style_box_override("normal", picture(green, engine::Color::white()));
    button.set_style_box_override("hover", picture(green, HOVER_LIGHT));
    button.set_style_box_override("pressed", picture(green, engine::Color::white()));
    button.set_style_box_override("disabled", picture(blue, DISABLED_DIM));
  } else {
    button.set_style_box_override("normal", UiKit::style(UiKit::darkened(UiKit::GREEN, 0.45), UiKit::GREEN, 12, 2));
    button.set_style_box_override("hover", UiKit::style(UiKit::darkened(UiKit::GREEN, 0.3), UiKit::GREEN, 12, 2));
    button.set_style_box_override("pressed", UiKit::style(UiKit::darkened(UiKit::GREEN, 0.55), UiKit::GREEN, 12, 2));
    button.set_style_box_override("disabled", UiKit::style(UiKit::PANEL_2, UiKit::LINE, 12, 1));
  }
  for (std::string_view name : {"font_color", "font_hover_color", "font_pressed_color", "font_disabled_color"}) {
    button.set_color_override(name, engine::Color::white());
  }
  button.set_constant_override("outline_size", 2);
  button.set_color_override("font_outline_color", UiKit::INK);
}

}  // namespace velkor
