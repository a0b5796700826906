#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::confirmed_card(const CommandResult& /*reply*/, int /*slot*/) {}

void ShopScreen::_confirm_spending(const Participant& /*p*/) {}

void ShopScreen::_refresh_tavern_cues(const Participant& /*player*/, const std::string& /*current*/) {}

}  // namespace velkor
