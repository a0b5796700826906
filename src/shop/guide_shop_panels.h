#pragma once

#include "guide/guide_shop_port.h"

namespace velkor {

// The shop's answer to the guide's pages: the replacement panel, its star
// and figure lines and the tavern's savings note.
class GuideShopPanels : public GuideShopPort {
 public:
  engine::Control* add_replacement_panel(engine::Control& parent, GameSession& game, std::string incoming,
                                         int64_t cost, CardChoice confirm, std::function<void()> detail,
                                         CardChoice inspect) const override;
  std::string stars(int count) const override;
  std::string metrics(const Participant& seat, std::span<const std::string> schools,
                      std::string_view id) const override;
  std::string savings(const GameSession& game, int64_t cost) const override;
};

}  // namespace velkor
