/*
 * Holds one box and overwrites its colours in place, so a later call also changes what an earlier
 * reference shows.
 */
#include "arena/kept_box.h"

#include "kit/ui_kit.h"

namespace velkor {

KeptBox::KeptBox(int radius, int border_width)
    : _box(UiKit::style_no_pad(engine::Color::transparent(), engine::Color::transparent(), radius, border_width)) {}

engine::FlatBox& KeptBox::colored(engine::Color fill, engine::Color border) {
  _box->set_bg_color(fill);
  _box->set_border_color(border);
  return *_box;
}

}  // namespace velkor
