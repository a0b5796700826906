#include "app/game_services.h"

#include "app/main.h"
#include "guide/card_readout.h"

namespace velkor {

// The skill cards word an upgraded card's figures through the guide.
GameServices::GameServices() : _card_metrics(&CardReadout::metrics) {}

ScreenFactory GameServices::screens() { return ScreenFactory::standard(); }

}  // namespace velkor
