#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::_build_plan() {}

void ShopScreen::_refresh_plan(const Participant& /*player*/) {}

}  // namespace velkor
