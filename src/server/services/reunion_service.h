#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "server/services/server_service.h"

namespace velkor {

// The stay-together offers after a 3 × 3 match (`TeamReunion`): each trio of
// a finished match may vote within a minute to become one 3 × 3 room.
class ReunionService : public ServerService {
 public:
  std::string_view name() const override { return "reunion"; }

  // Offers the trio `members` of match `match_id` (with `cup`: the 3 × 3 cup
  // series id) a vote; `friend_rooms` are the rooms locked for that match.
  virtual void propose(const std::vector<std::string>& members, const std::string& match_id,
                       const Value& friend_rooms, bool cup) = 0;
  // Ends the offer holding `key` for all its members.
  virtual void cancel(const std::string& key) = 0;
  // "regroup": the offer's members when the vote counted, else nothing.
  virtual std::vector<std::string> vote(const std::string& key, const Value& request) = 0;
  // The key's open offer (`RegroupOffer`), null when none.
  virtual Value info(const std::string& key) const = 0;
};

}  // namespace velkor
