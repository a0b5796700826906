#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "run/rating_estimate.h"
#include "server/account_record.h"
#include "server/clan_batch.h"
#include "server/match_reward.h"

namespace velkor {

class QueueService;
class ReunionService;
class SeasonService;
class ServerHost;
class Table;

// Every service the rated finish of a table calls, one seam: the finish
// decides what happens and in which order, these carry it out on the server's
// books (seasons, clans, progress, rooms, reunions, unread results). A test
// puts a recording subclass in its place to watch the order.
class RatedFinishSteps {
 public:
  // The services whose books the steps change.
  struct Links {
    QueueService& queue;
    ReunionService& reunion;
    SeasonService& seasons;
  };
  RatedFinishSteps(ServerHost& host, const Links& links) : _host(host), _links(links) {}
  virtual ~RatedFinishSteps() = default;

  // The seat never played and let its decision time run out.
  virtual bool inactive(const Table& table, int seat);
  // The hero balance statistics take the match (`table`: the plain finish record).
  virtual void measure(const Value& table);
  // Matchmaking statistics, before any record of the match is stored.
  virtual void settled(const Value& d);
  // Brings the season calendar to `unix`.
  virtual void sync(int64_t unix);
  virtual std::map<std::string, RatingEstimate> shadow_match(const std::vector<std::string>& users,
                                                             const Value& participants, bool teams);
  virtual Value contribution(const Value& reports, int seat, bool teams);
  // Stores the record first in the account's history; false when its id is already there.
  virtual bool record(const std::string& key, AccountRecord& account, Value& result,
                      const std::optional<RatingEstimate>& estimate);
  // The stored record (`history[0]`) enters the member's clan month.
  virtual void clan_record(const std::string& key, Value& record, ClanBatch& batch);
  virtual MatchReward settle(AccountRecord& account, const Value& table, int seat, int64_t date);
  virtual void finish_table(ClanBatch& batch);
  // The players' rooms leave the match.
  virtual void finish_match(const std::vector<std::string>& users);
  virtual void propose(const std::vector<std::string>& trio, const std::string& match_id, const Value& friend_rooms);
  // The unread result of a mail-linked account.
  virtual void remember(AccountRecord& account, const Value& result, const Value& reward, const Value& record);

 protected:
  ServerHost& host() const { return _host; }

 private:
  ServerHost& _host;
  Links _links;
};

}  // namespace velkor
