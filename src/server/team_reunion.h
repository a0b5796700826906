#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "server/services/reunion_service.h"

namespace velkor {

class QueueService;
class TeamParties;

// One stay-together offer, shared by its three members.
struct ReunionOffer {
  std::string id;                               // the match id, or the cup series id after a cup stage
  std::vector<std::string> members;             // the three account keys
  std::map<std::string, std::string> original;  // key -> the room it was in at the offer, "" for none
  std::map<std::string, bool> yes;              // key -> true for each agreeing member
  double deadline = 0.0;                        // server seconds
};

// The server's stay-together vote. After a 3 × 3 match each trio may agree,
// within LIFETIME seconds, to become one 3 × 3 room and search again as a
// group. An offer lives only while every member is free (connected, not
// searching, not seated, in no cup) and still where it was when the offer was
// made; whoever finds it otherwise drops it. Offers live in memory only: a
// restart forgets them.
class TeamReunion final : public ReunionService {
 public:
  static constexpr double LIFETIME = 60.0;
  static constexpr int TRIO = 3;

  // The queue whose rooms and tickets an offer's members must stay in.
  // Given once at assembly, before the server starts.
  struct Links {
    QueueService& queue;
  };
  void link(const Links& links) { _links.emplace(links); }

  std::vector<PollStep> steps() const override { return {PollStep::matchmaking}; }
  // Every lobby pulse: drops the offers that are no longer valid.
  void run(PollStep step, double dt) override;
  void player_dropped(const std::string& key) override { cancel(key); }
  void signed_in(const std::string& key) override { cancel(key); }

  void propose(const std::vector<std::string>& members, const std::string& match_id, const Value& friend_rooms,
               bool cup) override;
  void cancel(const std::string& key) override;
  // Refused (empty) when the key has no offer, `yes` is not a bool, `id`
  // names another offer, or the offer is no longer valid.
  std::vector<std::string> vote(const std::string& key, const Value& request) override;
  // `RegroupOffer` {id, allies, left (1..60), ready, accepted}; an invalid
  // offer is dropped and answers null.
  Value info(const std::string& key) const override;

  void expire();
  // The key's live offer, nullptr when none (for tests and the lobby).
  const ReunionOffer* offer_of(const std::string& key) const;

 private:
  using Shared = std::shared_ptr<ReunionOffer>;

  std::optional<Links> _links;

  bool _valid(const ReunionOffer& offer) const;
  bool _member_free(const ReunionOffer& offer, const std::string& key, const TeamParties* parties) const;
  void _drop(const ReunionOffer& offer) const;
  // Moves the agreed trio into one room; false when no room could be opened.
  bool _regroup(const ReunionOffer& offer, TeamParties& parties);

  // Found offers that turn out invalid are dropped by info() too.
  mutable std::map<std::string, Shared> _pending;  // account key -> its offer
};

}  // namespace velkor
