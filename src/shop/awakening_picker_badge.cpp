// The shop's evolution button, dressed by the awakening picker.
#include <memory>

#include "catalog/ultimate_paths.h"
#include "engine/texture_rect.h"
#include "engine/tween.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/awakening_picker.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color OPEN_BOX = Color::hex(0x4b2d16ff);
constexpr Color CHOSEN_BOX = Color::hex(0x211827ff);
constexpr Color HOVER_BOX = Color::hex(0x75502aff);
// Metadata key kept on the button itself, so the record of the one pulse lasts exactly as long as
// the button.
constexpr std::string_view PULSED = "awakening_pulsed";

// Looks the gem up by the name "Gem" before making one, since `badge` may dress the same button
// again. Without the name each call would stack another picture on it. The mouse filter leaves
// presses and hover to the button beneath.
engine::TextureRect& gem_of(engine::Button& button) {
  if (auto* found = button.find_child_as<engine::TextureRect>("Gem", false)) return *found;
  auto gem = std::make_unique<engine::TextureRect>();
  gem->set_name("Gem");
  gem->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  gem->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  gem->set_mouse_filter(engine::Control::MouseFilter::ignore);
  return *button.add_child(std::move(gem));
}

// Twice: the tint rises over 0.62 s and returns to white over 0.62 s.
void pulse(engine::TextureRect& gem) {
  // Four steps run in turn, 4 × 0.62 = 2.48 s in all. The last one ends on white, which leaves the
  // texture in its own colours.
  auto tween = gem.create_tween();
  for (int i = 0; i < 2; ++i) {
    tween->tween_property(gem, &engine::Control::modulate, &engine::Control::set_modulate,
                          AwakeningPicker::PULSE, AwakeningPicker::PULSE_SECONDS);
    tween->tween_property(gem, &engine::Control::modulate, &engine::Control::set_modulate, Color::white(),
                          AwakeningPicker::PULSE_SECONDS);
  }
}

}  // namespace

void AwakeningPicker::badge(engine::Button& button, const Participant& player, bool compact) {
  if (player.level < GameSession::AWAKEN_LEVEL) {
    button.set_visible(false);
    return;
  }
  button.set_visible(true);
  // 0 means no evolution taken yet; otherwise the value is the choice itself and goes to the
  // catalogue as it stands.
  const bool open = player.awakening == 0;
  engine::TextureRect& gem = gem_of(button);
  std::string tip;
  if (open) {
    gem.set_texture(AssetLoader::mark("intent"));
    button.set_text(std::string(PROMPT) + (compact ? "   ›" : ""));
    tip = std::string(PROMPT_TIP);
  } else {
    const int choice = static_cast<int>(player.awakening);
    gem.set_texture(AssetLoader::awakening(UltimatePaths::info(player.hero_id, choice).icon));
    // The chosen button shows only the picture, so the tooltip and the accessible name have to
    // carry the words.
    button.set_text("");
    const HeroUltimate ultimate =
        UltimatePaths::at_level(player.hero_id, choice, static_cast<int>(player.level));
    tip = UltimatePaths::info(player.hero_id, choice).name + "\n" + ultimate.desc;
  }
  button.set_tooltip_text(tip);
  button.set_accessible_name(tip);
  button.set_font_size_override("font_size", compact ? 24 : 20);
  for (std::string_view look :
       {"font_color", "font_pressed_color", "font_focus_color", "font_disabled_color"})
    button.set_color_override(look, PAPER);
  for (std::string_view look : {"font_hover_color", "font_hover_pressed_color"})
    button.set_color_override(look, Color::white());
  const auto box = UiKit::style(open ? OPEN_BOX : CHOSEN_BOX, UiKit::AWAKENING_GOLD, 10, 2, 6);
  const auto hover = UiKit::style(HOVER_BOX, PAPER, 10, 3, 6);
  for (std::string_view look : {"normal", "pressed", "disabled", "focus"})
    button.set_style_box_override(look, box);
  for (std::string_view look : {"hover", "hover_pressed"}) button.set_style_box_override(look, hover);
  button.set_clip_text(true);
  const double side = compact ? 48 : 36;
  gem.set_position(Vec2(7, 6));
  gem.set_size(Vec2(side, side));
  // A chosen button is just wide enough for the gem with 7 on both sides: 7 + 48 + 7 = 62 compact,
  // 7 + 36 + 7 = 50 otherwise. The height leaves 6 above and below it.
  const Vec2 size = compact ? (open ? Vec2(314, 60) : Vec2(62, 60)) : (open ? Vec2(205, 48) : Vec2(50, 48));
  button.set_custom_minimum_size(size);
  button.set_size(size);
  if (open && !button.has_meta(PULSED)) {
    // Marked before the effects check, so a button dressed while effects are reduced has used up
    // its pulse and stays still if they are turned back on.
    button.set_meta(PULSED, Value(true));
    if (!AudioFX::reduced_effects()) pulse(gem);
  }
}

}  // namespace velkor
