#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::_build_rival_status() {}

void ShopScreen::_refresh_portraits() {}

void ShopScreen::_challenge_changed() {}

}  // namespace velkor
