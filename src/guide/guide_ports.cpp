// The guide's side of the shop's port.
#include "guide/guide_ports.h"

#include <memory>

#include "guide/guide.h"
#include "shop/shop_services.h"

namespace velkor {

// A full-rect holder that ignores the mouse itself and keeps the guide as its child. Both open and
// confirm go through made, which creates the guide when there is none and relays its action and
// plan_changed signals; fill registers the factory that makes the holder.
GuideShopPort::GuideShopPort() : GuidePort("Guide") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::ignore);
}

Guide& GuideShopPort::made() {
  if (_guide != nullptr) return *_guide;
  _guide = add_new<Guide>();
  _guide->action.connect(*this, [this](std::string op, std::string value) { action.emit(op, value); });
  _guide->plan_changed.connect(*this, [this] { plan_changed.emit(); });
  // The guide frees itself when it closes; the holder goes with it.
  _guide->tree_exiting.connect(*this, [this] {
    // Cleared first, so guide() returns null and made() doesn't hand out a guide that is leaving
    // the tree.
    _guide = nullptr;
    // Skipped when the holder is already queued, as when its own removal takes the guide along.
    if (!is_queued_for_deletion()) queue_free();
  });
  return *_guide;
}

void GuideShopPort::open(std::string_view page, GameSession& session, std::string_view key, int slot) {
  made().open(page, &session, key, slot);
}

void GuideShopPort::confirm(std::string_view question, std::string_view accept_caption, std::function<void()> accept,
                            std::string_view heading, std::string_view decline_caption) {
  made().confirm(question, accept_caption, std::move(accept), heading, decline_caption);
}

void GuideShopPort::fill(ShopServices& services) {
  services.make_guide = [] { return std::make_unique<GuideShopPort>(); };
  services.guide_facts = [](const DuelRecord& duel) { return Guide::facts(duel); };
}

}  // namespace velkor
