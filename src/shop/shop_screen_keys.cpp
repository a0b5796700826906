#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::_open_history() {}

void ShopScreen::_on_path(int /*path*/) {}

}  // namespace velkor
