#pragma once

#include "screens/screen_links.h"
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
// come back when it goes. The build view the shop opens shows its hero sheet
// and card words through `links` (none leaves them out), which must outlive
// this.
class ShopSeams {
 public:
  explicit ShopSeams(ScreenLinks links = {});

 private:
  GuideShopPanels _guide_panels;
  ShopServices::Scope _services;
  QuickHover::WordsScope _hover;
  SheetSources::Scope _sheets;
  ReplacementForecast::Scope _forecast;
};

}  // namespace velkor
