#include "shop/shop_screen.h"

namespace velkor {

bool ShopScreen::_requests_enabled(const Participant& /*p*/) const { return false; }

void ShopScreen::_build_support(engine::BoxContainer& /*box*/) {}

void ShopScreen::_refresh_support() {}

}  // namespace velkor
