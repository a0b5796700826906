#pragma once

#include <functional>
#include <string_view>

#include "shop/ports/guide_port.h"

namespace velkor {

class Guide;
class GuideShopPort;

// The guide overlay as the shop opens it: it holds one Guide, passes the
// guide's decisions and plan edits on, and leaves with it when the guide
// closes itself.
class ShopGuide : public GuidePort {
 public:
  // `shop`: the shop's panels of the guide's pages; it must outlive the guide.
  explicit ShopGuide(const GuideShopPort& shop);
  std::string_view class_name() const override { return "ShopGuide"; }

  void open(std::string_view page, GameSession& session, std::string_view key = "", int slot = -1) override;
  void confirm(std::string_view question, std::string_view accept_caption, std::function<void()> accept,
               std::string_view heading = "Подтвердите действие",
               std::string_view decline_caption = "В магазин") override;

  void set_suggested_recipe(std::string id) override;
  void show_clock(std::string_view text) override;
  void sync_quote(bool locked) override;
  void select_round(int index) override;
  bool mobile_back() override;

  Guide* guide() const { return _guide; }

 protected:
  void on_child_leaving(engine::Node& child) override;

 private:
  Guide* _guide = nullptr;
};

}  // namespace velkor
