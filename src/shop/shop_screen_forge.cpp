#include "shop/shop_screen.h"

namespace velkor {

bool ShopScreen::_fork_open() const { return false; }

void ShopScreen::_sync_fork() {}

void ShopScreen::_show_fork(const std::string& /*id*/) {}

void ShopScreen::_toggle_seals() {}

void ShopScreen::_open_guide(std::string_view /*page*/, std::string_view /*key*/, int /*slot*/) {}

void ShopScreen::_prior_report(const DuelRecord& /*item*/) {}

void ShopScreen::_show_first_move() {}

void ShopScreen::_show_awakening() {}

void ShopScreen::_show_paths() {}

void ShopScreen::_preview_skill(const std::string& /*id*/) {}

void ShopScreen::_mount_seals(engine::Control& /*parent*/) {}

}  // namespace velkor
