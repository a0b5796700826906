/*
 * Looks a key up among the members by linear search.
 */
#include "server/party_room.h"

#include <algorithm>

namespace velkor {

bool PartyRoom::has(const std::string& key) const {
  return std::find(members.begin(), members.end(), key) != members.end();
}

}  // namespace velkor
