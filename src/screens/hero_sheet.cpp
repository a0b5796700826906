/*
 * Paints a parchment over its whole area, settling at construction whether draw uses the picture
 * or the drawn fallback.
 */
#include "screens/hero_sheet.h"

#include <algorithm>

#include "screens/hero_scroll_card.h"

namespace velkor {

HeroSheet::HeroSheet() {
  set_v_size_flags(engine::SizeFlags::expand_fill);
  if (auto picture = HeroScrollCard::_paper_texture()) {
    _paper = std::make_shared<engine::TextureBox>(picture);
    // Capped at a third of each side: a picture 240 texels wide gets 80.
    const double slice = std::min({SLICE, picture->width() / 3.0, picture->height() / 3.0});
    _paper->set_slice_margins(slice, slice, slice, slice);
  }
}

void HeroSheet::draw(engine::Canvas& canvas) {
  const engine::Rect2 whole(engine::Vec2(), size());
  if (_paper) {
    _paper->draw(canvas, whole);
  } else {
    HeroScrollCard::_draw_parchment(canvas, whole);
  }
}

}  // namespace velkor
