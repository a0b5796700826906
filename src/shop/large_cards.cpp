#include "shop/large_cards.h"

namespace velkor {

LargeCards::LargeCards() : Control("LargeCards") { set_anchors_and_offsets_preset(LayoutPreset::full_rect); }

void LargeCards::setup(ShopScreen& host) { _host = &host; }

void LargeCards::refresh() {}

void LargeCards::sync() {}

void LargeCards::sync_support() {}

void LargeCards::_close_support() {}

void LargeCards::_reset_heading() {}

}  // namespace velkor
