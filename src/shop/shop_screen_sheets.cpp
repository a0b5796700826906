#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::_show_attributes() {}

void ShopScreen::_show_roster() {}

void ShopScreen::_show_menu() {}

void ShopScreen::_show_odds() {}

void ShopScreen::_show_abilities() {}

void ShopScreen::_show_overview() {}

}  // namespace velkor
