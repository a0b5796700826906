#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::_refresh_shop() {}

void ShopScreen::_refresh_build() {}

void ShopScreen::_refresh_side(const Participant& /*player*/) {}

void ShopScreen::_reset_preview() {}

HeadlineMetric ShopScreen::card_readout(const std::string& /*id*/) { return {}; }

}  // namespace velkor
