#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::_open_history() {}

}  // namespace velkor
