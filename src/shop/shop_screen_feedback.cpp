#include "shop/shop_screen.h"

namespace velkor {

void ShopScreen::confirmed_card(const CommandResult& /*reply*/, int /*slot*/) {}

std::string ShopScreen::card_notice(const CommandResult& /*reply*/) const { return {}; }

void ShopScreen::_confirm_spending(const Participant& /*p*/) {}

void ShopScreen::_refresh_tavern_cues(const Participant& /*player*/, const std::string& /*current*/) {}

}  // namespace velkor
