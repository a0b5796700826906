// The online match driver: snapshots mirrored into the session and the match
// screens put in front by phase. Until it lands, nothing is shown or sent.
#include "online/online_screen.h"

namespace velkor {

void OnlineScreen::_match(const Value& /*msg*/) {}

void OnlineScreen::_clock(const Value& /*msg*/, bool /*refresh*/) {}

int OnlineScreen::_shop_ticks(int64_t /*ms*/) { return 0; }

void OnlineScreen::_tick_shop(int64_t /*now*/) {}

void OnlineScreen::_send(std::string_view /*verb*/, const Value& /*value*/) {}

void OnlineScreen::_hero_confirmed(std::string_view /*id*/) {}

void OnlineScreen::_support_update(const Value& /*msg*/) {}

void OnlineScreen::_refresh_reunion(const Value& /*offer*/) {}

void OnlineScreen::_regroup(std::string_view /*id*/) {}

void OnlineScreen::_team_report(const Value& /*msg*/) {}

void OnlineScreen::_wait_for_duels(bool /*expired*/) {}

void OnlineScreen::_rating_button(const Value& /*msg*/) {}

}  // namespace velkor
