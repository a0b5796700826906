#include "run/game_session.h"
#include "run/player_profile.h"

namespace velkor {

std::string GameSession::_clean_nickname(std::string_view raw) { return PlayerProfile::clean_name(raw); }

// Seats whose shown names are equal, ignoring case, are told apart by their
// seat number counted from 1.
void GameSession::_mark_duplicate_names() { PlayerProfile::mark_duplicates(participants); }

}  // namespace velkor
