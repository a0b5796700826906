/*
 * Passes the guide's requests for shop widgets and texts on to ReplacementChoices and TavernFacts,
 * and keeps no state of its own.
 */
#include "shop/guide_shop_panels.h"

#include <memory>
#include <utility>

#include "shop/replacement_choices.h"
#include "shop/tavern_facts.h"

namespace velkor {

engine::Control* GuideShopPanels::add_replacement_panel(engine::Control& parent, GameSession& game,
                                                        std::string incoming, int64_t cost, CardChoice confirm,
                                                        std::function<void()> detail, CardChoice inspect) const {
  // The panel joins the parent before mount fills it. The parent owns it from then on, so the
  // returned pointer is good only while the panel stays in the tree.
  auto* panel = parent.add_child(std::make_unique<ReplacementChoices>());
  panel->mount(game, std::move(incoming), cost, std::move(confirm), std::move(detail), std::move(inspect));
  return panel;
}

std::string GuideShopPanels::stars(int count) const { return ReplacementChoices::stars(count); }

std::string GuideShopPanels::metrics(const Participant& seat, std::span<const std::string> schools,
                                     std::string_view id) const {
  return ReplacementChoices::metrics(seat, schools, id);
}

std::string GuideShopPanels::savings(const GameSession& game, int64_t cost) const {
  return TavernFacts::savings(game, cost);
}

}  // namespace velkor
