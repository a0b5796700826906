/*
 * Builds the visual pieces of the growth page from absolute coordinates. The drawing helpers pass
 * what they create to _add, which gives ownership to the parent, sets position and size and makes
 * the child ignore the mouse, so a caller holds only a borrowed pointer. Text takes one step more:
 * the label is placed first, then its font is looked up and its size reduced to suit the box. The
 * parchment sheet is composed from the same calls, with its frame and clasps derived from the
 * width and height it is given.
 */
#include "guide/grimoire.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/color_rect.h"
#include "engine/font.h"
#include "engine/panel_container.h"
#include "engine/text_layout.h"
#include "engine/texture.h"
#include "engine/texture_rect.h"
#include "engine/theme.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Control;
using engine::Vec2;

namespace {

constexpr engine::Color BRONZE = engine::Color::hex(0x9a6b3cff);
constexpr engine::Color BRONZE_DARK = engine::Color::hex(0x5a3a1eff);
constexpr double FRAME_INSET = 14;
constexpr Vec2 CLASP{26, 58};

}  // namespace

// A child that needs the mouse, for a tooltip say, must set its filter after being placed, since
// this call overwrites it.
void Grimoire::place(Control& child, double x, double y, double w, double h) {
  child.set_position(Vec2(x, y));
  child.set_size(Vec2(w, h));
  child.set_mouse_filter(MouseFilter::ignore);
}

engine::PanelContainer* Grimoire::_block(Control& node, double x, double y, double w, double h, engine::Color bg,
                                         engine::Color hue) {
  auto plate = std::make_unique<engine::PanelContainer>("Plate");
  plate->set_style_box_override("panel", UiKit::style_no_pad(bg, hue, 10));
  return _add(node, std::move(plate), x, y, w, h);
}

Control* Grimoire::_line(Control& node, double x, double y, double w, engine::Color hue) {
  return _add(node, UiKit::rule(hue, 1), x, y, w, 1);
}

// The lower bound is min(px, SMALLEST_PX), so a caller asking for 14 keeps 14 and is not raised to
// 15. Without a font nothing can be measured and px comes back unchanged.
int Grimoire::fitted_size(const engine::Font* font, std::string_view text, double w, double h, int px) {
  if (font == nullptr) return px;
  return engine::TextLayout::largest_fitting(px, std::min(px, SMALLEST_PX), [&](int size) {
    return font->width(text, size) <= w - 2 && font->metrics(size).line_skip <= h;
  });
}

engine::Label* Grimoire::_word(Control& node, std::string_view text, double x, double y, double w, double h, int px,
                               engine::Color hue, engine::HAlign align, bool serif) {
  std::unique_ptr<engine::Label> made = serif ? UiKit::display(text, px, hue, align) : UiKit::label(text, px, hue, align);
  made->set_shadow(engine::Color(0, 0, 0, 0), Vec2());
  made->set_outline(0, engine::Color(0, 0, 0, 0));
  made->set_v_align(engine::VAlign::center);
  // A text can still be too wide at the smallest size; it is then cut at its box rather than
  // running over its neighbours.
  made->set_clip_text(true);
  engine::Label* word = _add(node, std::move(made), x, y, w, h);
  // The font is asked for once the label has joined node, and the fallback replaces a null answer,
  // so the size is measured with a real font whenever either exists.
  std::shared_ptr<const engine::Font> font = word->theme_font();
  if (!font) font = engine::Theme::fallback_font();
  word->set_font_size(fitted_size(font.get(), text, w, h, px));
  return word;
}

Control* Grimoire::parchment(Control& parent, double width, double height) {
  auto sheet = std::make_unique<Control>("Parchment");
  Control* placed = _add(parent, std::move(sheet), 0, 0, width, height);
  auto picture = std::make_unique<engine::TextureRect>(AssetLoader::scroll_paper(), "Paper");
  picture->set_stretch(engine::TextureRect::Stretch::scale);
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  _add(*placed, std::move(picture), 0, 0, width, height);

  auto frame = std::make_unique<engine::PanelContainer>("InnerFrame");
  frame->set_style_box_override("panel", UiKit::style_no_pad(engine::Color(0, 0, 0, 0), BRONZE, 8));
  // On the 904 × 716 growth page this gives a frame of 876 × 688 at (14, 14).
  Control* inner = _add(*placed, std::move(frame), FRAME_INSET, FRAME_INSET, width - 2 * FRAME_INSET,
                        height - 2 * FRAME_INSET);
  UiKit::trim(*inner, RUST);

  // The growth page, 716 high, gets four clasps centred at 143.2, 286.4, 429.6 and 572.8; a sheet
  // 500 high gets two, at 80 and 420.
  const int clasps = height >= 600 ? 4 : 2;
  for (int i = 0; i < clasps; ++i) {
    // Evenly spaced, or one near the top and one near the bottom.
    const double centre = clasps == 4 ? height * (i + 1) / 5.0 : (i == 0 ? height * 0.16 : height * 0.84);
    auto clasp = std::make_unique<engine::PanelContainer>("Clasp");
    clasp->set_style_box_override("panel", UiKit::style_no_pad(BRONZE, BRONZE_DARK, 6));
    // Half the clasp's width, 13, lies outside the sheet's left edge; subtracting half its height
    // turns the centre into a top coordinate.
    _add(*placed, std::move(clasp), -CLASP.x / 2.0, centre - CLASP.y / 2.0, CLASP.x, CLASP.y);
  }
  return placed;
}

}  // namespace velkor
