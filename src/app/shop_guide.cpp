/*
 * Stands between the shop and one Guide child, passing calls down and two signals up. When the
 * child leaves, its pointer is cleared and this node queues its own deletion. Calls that arrive in
 * between find null and no longer reach the guide.
 */
#include "app/shop_guide.h"

#include "guide/guide.h"

namespace velkor {

ShopGuide::ShopGuide(const GuideShopPort& shop) : GuidePort("Guide") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
  _guide = add_new<Guide>(&shop);
  _guide->action.connect(*this, [this](std::string op, std::string value) { action.emit(op, value); });
  _guide->plan_changed.connect(*this, [this] { plan_changed.emit(); });
}

void ShopGuide::open(std::string_view page, GameSession& session, std::string_view key, int slot) {
  if (_guide == nullptr) return;
  // The port's fields are copied just before the page is built; a later change to the block reason
  // or the team report waits for the next open().
  _guide->suggested_recipe = suggested_recipe;
  _guide->action_block_reason = action_block_reason;
  _guide->team_report = team_report;
  _guide->open(page, &session, key, slot);
}

void ShopGuide::set_suggested_recipe(std::string id) {
  // The base keeps a copy, so the next open() does not bring back the old recipe. The guide's own
  // field is then updated at once.
  GuidePort::set_suggested_recipe(id);
  if (_guide != nullptr) _guide->suggested_recipe = std::move(id);
}

void ShopGuide::show_clock(std::string_view text) {
  if (_guide != nullptr) _guide->show_clock(text);
}

void ShopGuide::sync_quote(bool locked) {
  if (_guide != nullptr) _guide->sync_quote(locked);
}

void ShopGuide::select_round(int index) {
  if (_guide != nullptr) _guide->_choose_round(index);
}

void ShopGuide::confirm(std::string_view question, std::string_view accept_caption, std::function<void()> accept,
                        std::string_view heading, std::string_view decline_caption) {
  if (_guide != nullptr) _guide->confirm(question, accept_caption, std::move(accept), heading, decline_caption);
}

void ShopGuide::on_child_leaving(engine::Node& child) {
  if (&child != _guide) return;
  // The guide freed itself (a decision, the close button, the cancel key).
  _guide = nullptr;
  queue_free();
}

bool ShopGuide::mobile_back() {
  // With the guide already gone, the back press still counts as handled and this empty shell is
  // freed.
  if (_guide == nullptr) {
    queue_free();
    return true;
  }
  return _guide->mobile_back();
}

}  // namespace velkor
