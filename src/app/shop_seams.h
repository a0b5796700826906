#pragma once

#include "shop/guide_shop_panels.h"
#include "shop/quick_hover.h"
#include "shop/replacement_forecast.h"
#include "shop/sheet_sources.h"
#include "shop/shop_services.h"

namespace velkor {

// Connects the shop's ports to the pieces of the game that answer them: the
// guide's card figures, advice, duel facts and the overlay itself, the
// heroes' speech, the hover notes' words, the upgrade sheets' sources and
// the replacement forecast. Connected while this lives; the ones before
// come back when it goes.
class ShopSeams {
 public:
  ShopSeams();

 private:
  GuideShopPanels _guide_panels;
  ShopServices::Scope _services;
  QuickHover::WordsScope _hover;
  SheetSources::Scope _sheets;
  ReplacementForecast::Scope _forecast;
};

}  // namespace velkor
