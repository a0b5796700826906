// Cup pages, the team cup bracket and the chronicle. Until they land, no cup
// page is shown.
#include "online/online_screen.h"

namespace velkor {

void OnlineScreen::_bracket(const Value& /*msg*/) {}

void OnlineScreen::_cup_end(const Value& /*msg*/) {}

void OnlineScreen::_team_stage(const Value& /*msg*/) {}

void OnlineScreen::_cup_hero(std::string_view /*hero_id*/) {}

void OnlineScreen::_chronicle(const Value& /*item*/) {}

void OnlineScreen::_open_duel(GameSession& /*game*/, int /*round_number*/) {}

}  // namespace velkor
