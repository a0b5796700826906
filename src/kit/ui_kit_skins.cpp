// The painted looks of kit buttons (carved tabs, enamel plates, plaques) and
// the picture-based medallions and dividers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/image.h"
#include "engine/texture_box.h"
#include "kit/asset_loader.h"
#include "kit/skin_cache.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Image;
using engine::Texture;
using engine::TextureBox;
using engine::Vec2;

namespace {

constexpr std::string_view TAB_ACTIVE = "assets/observatory/amber.png";
constexpr std::string_view TAB_IDLE = "assets/observatory/midnight.png";
// The button's metadata entry under which engrave records whether the tab was given its active
// look.
constexpr std::string_view ENGRAVED_KEY = "velkor_engraved";
constexpr Color ACTIVE_TAB_INK = Color::hex(0x211304ff);
constexpr std::array<std::string_view, 3> SEASON_PICTURES = {
    "assets/observatory/moon.png", "assets/observatory/star.png", "assets/observatory/orbit.png"};

// Tints of the tab's normal, hover, pressed and disabled states.
constexpr std::array<Color, 4> ACTIVE_TAB_TINTS = {Color(1.47f, 1.52f, 1.51f, 1), Color(1.57f, 1.6f, 1.62f, 1),
                                                   Color(1.22f, 1.22f, 1.18f, 1), Color(1.37f, 1.4f, 1.4f, 1)};
// Same order as SKIN_STATES. The factors multiply the picture, so values above 1 brighten it and
// values below 1 darken it.
constexpr std::array<Color, 4> IDLE_TAB_TINTS = {Color(1, 1, 1, 1), Color(1.34f, 1.4f, 1.48f, 1),
                                                 Color(0.82f, 0.85f, 0.9f, 1), Color(0.69f, 0.7f, 0.76f, 1)};
// The disabled plate is also made partly transparent (0.78), unlike the disabled tabs.
constexpr std::array<Color, 4> ENAMEL_TINTS = {Color(1, 1, 1, 1), Color(1.19f, 1.19f, 1.17f, 1),
                                               Color(0.81f, 0.8f, 0.8f, 1), Color(0.55f, 0.55f, 0.59f, 0.78f)};
// The order here is shared by the tint tables and the box arrays, which are matched by index.
// Moving an entry means moving it in all of them, and set_state_boxes relies on index 2 being
// "pressed".
constexpr std::array<std::string_view, 4> SKIN_STATES = {"normal", "hover", "pressed", "disabled"};

std::shared_ptr<const Texture> smooth_texture(Image image) {
  return Texture::create(std::move(image), {Texture::Filter::linear, false});
}

// Turns green enamel brown: every pixel whose green outweighs its red by
// more than 14% takes a wood colour of its green's brightness.
void recolour_as_wood(Image& image) {
  std::vector<uint8_t>& bytes = image.data();
  // Four bytes per pixel; the fourth, the opacity, is never written, so the shape's soft edges
  // survive.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    const double red = bytes[i];
    const double green = bytes[i + 1];
    // With red 50 and green 100 the limit is 57, so the pixel becomes 92, 51, 25. With red 100 and
    // green 110 the limit is 114 and the pixel stays, which spares gold and grey parts.
    if (green <= red * 1.14) continue;
    bytes[i] = static_cast<uint8_t>(std::lround(green * 0.92));
    bytes[i + 1] = static_cast<uint8_t>(std::lround(green * 0.51));
    bytes[i + 2] = static_cast<uint8_t>(std::lround(green * 0.25));
  }
}

// The font colours of one skin: normal, pressed, hover, focus and
// hover-while-pressed share `font`.
void set_skin_fonts(Button& b, Color font, Color disabled) {
  for (const std::string_view name :
       {"font_color", "font_pressed_color", "font_hover_color", "font_focus_color", "font_hover_pressed_color"}) {
    b.set_color_override(name, font);
  }
  b.set_color_override("font_disabled_color", disabled);
}

void set_outline(Button& b, int size, Color color) {
  // A size of 0 is written as well, so a tab that turns active loses the outline of its idle look.
  b.set_constant_override("outline_size", size);
  b.set_color_override("font_outline_color", color);
}

// Gives b one box per skinned state; pressing while hovered looks pressed.
template <typename Box>
void set_state_boxes(Button& b, const std::array<std::shared_ptr<Box>, 4>& boxes) {
  for (size_t i = 0; i < SKIN_STATES.size(); ++i) b.set_style_box_override(SKIN_STATES[i], boxes[i]);
  b.set_style_box_override("hover_pressed", boxes[2]);
}

// Resizes the picture once and lets four boxes share it, differing only in tint. The texture is 12
// caps wide: a cap of 16 gives 192 pixels, of which the slice margins keep 16 at each end and
// leave 160 to stretch.
SkinCache::TabBoxes make_tab_boxes(const std::shared_ptr<const Texture>& picture, bool active, int height,
                                   int cap) {
  const auto resized = smooth_texture(picture->image().resized(cap * 12, height, Image::Interpolation::lanczos3));
  const auto& tints = active ? ACTIVE_TAB_TINTS : IDLE_TAB_TINTS;
  const double edge = height * 0.19;
  SkinCache::TabBoxes boxes;
  for (size_t i = 0; i < boxes.size(); ++i) {
    auto box = std::make_shared<TextureBox>(resized);
    box->set_slice_margins(cap, edge, cap, edge);
    box->set_content_margin_all(0);
    box->set_modulate(tints[i]);
    boxes[i] = box;
  }
  return boxes;
}

}  // namespace

// Sizes the skin from the larger of the button's minimum and current size, so the button should
// have its size before the call. A tab 160 wide and 48 high gives height 48 and cap 16, the
// smaller of 19.2 and 16. A null button is answered unchanged.
Button* UiKit::engrave(Button* b, bool active) {
  if (!b) return b;
  const int height = std::clamp(static_cast<int>(std::lround(std::max(b->custom_minimum_size().y, b->size().y))),
                                38, 80);
  const double width = std::max(b->custom_minimum_size().x, b->size().x);
  // A button with no width yet gets 21 here; a tenth of 0 would force the cap down to its minimum
  // of 10.
  const double across = width <= 0.0 ? 21.0 : width * 0.1;
  const int cap = std::clamp(static_cast<int>(std::lround(std::min(height * 0.4, across))), 10, 30);

  auto& tabs = SkinCache::tabs();
  // Tabs with equal state, height and cap share the very same box objects, so changing a box
  // through one button would change the others too.
  const SkinCache::TabKey key{active, height, cap};
  auto it = tabs.find(key);
  if (it == tabs.end()) {
    const auto picture = SkinCache::picture(active ? TAB_ACTIVE : TAB_IDLE);
    // Nothing is cached and nothing on the button has changed at this point, so a later call tries
    // the picture again.
    if (!picture) return b;
    it = tabs.emplace(key, make_tab_boxes(picture, active, height, cap)).first;
  }
  set_state_boxes(*b, it->second);
  // An active tab keeps its dark ink when disabled; only the idle tab fades to the muted colour.
  set_skin_fonts(*b, active ? ACTIVE_TAB_INK : GOLD_2, active ? ACTIVE_TAB_INK : MUTED);
  set_outline(*b, active ? 0 : 2, INK);
  b->set_meta(ENGRAVED_KEY, active);
  return b;
}

// Looks up the plate picture by the given name and leaves the button untouched if there is none.
// The four boxes are new on each call, while the picture is shared between them.
Button* UiKit::enamel(Button* b, std::string_view color) {
  if (!b) return b;
  const auto picture = Forge::texture(color);
  if (!picture) return b;
  std::array<std::shared_ptr<TextureBox>, 4> boxes;
  for (size_t i = 0; i < boxes.size(); ++i) {
    auto box = std::make_shared<TextureBox>(picture);
    box->set_content_margin_all(5);
    box->set_modulate(ENAMEL_TINTS[i]);
    boxes[i] = box;
  }
  set_state_boxes(*b, boxes);
  set_skin_fonts(*b, GOLD_2, MUTED);
  set_outline(*b, 4, Color::hex(0x0c1826ff));
  return b;
}

std::shared_ptr<engine::StyleBox> UiKit::plaque(int height, std::string_view state, bool wood) {
  const auto picture = AssetLoader::green_button();
  if (!picture) {
    // Without the picture a flat box stands in. It ignores the state, so all states then look
    // alike.
    return style(wood ? Color::hex(0x603817ff) : Color::hex(0x15563aff), GOLD, 10, 2, 6);
  }
  auto& plaques = SkinCache::plaques();
  // The cache holds the resized texture, not the box: the state changes only the tint, so all
  // states of one height and material share a texture.
  const SkinCache::PlaqueKey key{height, wood};
  auto it = plaques.find(key);
  if (it == plaques.end()) {
    const int width = std::max(1, static_cast<int>(std::lround(height * 2.85)));
    // Resizing yields a separate image, so the recolouring below does not touch the shared green
    // picture. A height of 80 gives 228 by 80; the lower limits keep both sides at least 1 pixel.
    Image image = picture->image().resized(width, std::max(1, height), Image::Interpolation::lanczos3);
    if (wood) recolour_as_wood(image);
    it = plaques.emplace(key, smooth_texture(std::move(image))).first;
  }
  // Stays in force for "normal" and for any state name not matched below.
  Color tint(0.97f, 0.94f, 0.9f, 1);
  if (state == "hover") tint = Color(1.22f, 1.22f, 1.18f, 1);
  if (state == "pressed") tint = Color(0.8f, 0.73f, 0.68f, 1);
  if (state == "disabled") tint = Color(0.49f, 0.5f, 0.53f, 1);
  auto box = std::make_shared<TextureBox>(it->second);
  // The unstretched borders grow with the height: 80 gives 36 at the sides and 16 at top and
  // bottom.
  const double side = std::lround(height * 0.45);
  const double edge = std::lround(height * 0.2);
  box->set_slice_margins(side, edge, side, edge);
  box->set_content_margin_all(6);
  box->set_modulate(tint);
  return box;
}

Button* UiKit::dress(Button* b, int height, bool wood) {
  if (!b) return b;
  std::array<std::shared_ptr<engine::StyleBox>, 4> boxes;
  // The first call fills the texture cache for this height and material, and the other three reuse
  // it.
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i] = plaque(height, SKIN_STATES[i], wood);
  set_state_boxes(*b, boxes);
  set_skin_fonts(*b, Color::hex(0xfffae2ff), Color::hex(0xdad7cfff));
  set_outline(*b, 4, wood ? Color::hex(0x2e180cff) : Color::hex(0x072e22ff));
  return b;
}

std::unique_ptr<Button> UiKit::wood_button(std::string_view text_value, int min_height, int font_size) {
  auto made = button(text_value, GREEN, min_height, font_size, true);
  // The look comes from the green enamel, laid over a filled kit button. If that picture is
  // absent, the filled button remains as button() made it, click sound included.
  enamel(made.get(), "green");
  return made;
}

// ---- pictures

std::shared_ptr<const Texture> UiKit::season_medallion(int index) {
  // Indexes outside the table take the nearest end: -1 gives the first picture and 7 the last.
  return SkinCache::picture(SEASON_PICTURES[static_cast<size_t>(std::clamp(index, 0, 2))]);
}

std::unique_ptr<engine::TextureRect> UiKit::medallion(std::string_view id, int px) {
  auto made = std::make_unique<engine::TextureRect>(Forge::texture(id), "Emblem_" + std::string(id));
  made->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  // The picture's own size must not count towards the layout, so that px alone sets the minimum
  // size.
  made->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  made->set_custom_minimum_size(Vec2(px, px));
  made->set_h_size_flags(engine::SizeFlags::shrink_center);
  made->set_v_size_flags(engine::SizeFlags::shrink_center);
  made->set_mouse_filter(engine::Control::MouseFilter::ignore);
  return made;
}

std::unique_ptr<engine::TextureRect> UiKit::filigree(int width, int height) {
  auto made = medallion("divider", height);
  // Takes over the medallion's centring, mouse and size settings, then replaces its square minimum
  // size and its kept aspect, so the divider is stretched to the full width and height. The
  // replacements must follow the call.
  made->set_custom_minimum_size(Vec2(width, height));
  made->set_stretch(engine::TextureRect::Stretch::scale);
  return made;
}

}  // namespace velkor
