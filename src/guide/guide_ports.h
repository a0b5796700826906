#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shop/ports/guide_port.h"

namespace velkor {

class Guide;
struct ShopServices;

// The guide overlay behind the shop's port: a full-screen holder that makes
// the guide on the first `open` or `confirm`, passes its decisions and plan
// edits on, and frees itself together with the guide.
class GuideShopPort : public GuidePort {
 public:
  GuideShopPort();
  std::string_view class_name() const override { return "GuideShopPort"; }

  void open(std::string_view page, GameSession& session, std::string_view key = "", int slot = -1) override;
  void confirm(std::string_view question, std::string_view accept_caption, std::function<void()> accept,
               std::string_view heading = "Подтвердите действие",
               std::string_view decline_caption = "В магазин") override;

  // The guide, once made; null before.
  Guide* guide() const { return _guide; }

  // Puts the guide's members into the shop's services: the overlay factory
  // and the verdict line of a duel.
  static void fill(ShopServices& services);

 private:
  Guide& made();

  Guide* _guide = nullptr;
};

}  // namespace velkor
