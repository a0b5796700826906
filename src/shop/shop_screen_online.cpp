#include "shop/shop_screen.h"

namespace velkor {

bool ShopScreen::can_queue_buy(int /*slot*/) const { return false; }

void ShopScreen::mark_purchase(const Value& /*request*/) {}

}  // namespace velkor
