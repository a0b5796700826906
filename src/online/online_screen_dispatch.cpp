// Lobby messages and the dispatcher: every message of the server enters the
// screen through `_receive`. Until the dispatcher lands, messages are taken
// and dropped.
#include "online/online_screen.h"

namespace velkor {

void OnlineScreen::_receive(const Value& /*msg*/) {}

void OnlineScreen::_lobby(const Value& /*msg*/) {}

void OnlineScreen::_search_info(const Value& /*msg*/) {}

void OnlineScreen::_missed_result(const Value& /*item*/) {}

void OnlineScreen::_ack_result(std::string_view /*id*/) {}

}  // namespace velkor
