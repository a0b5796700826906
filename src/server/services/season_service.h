#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/value.h"
#include "run/seasons.h"
#include "server/clans.h"
#include "server/services/server_service.h"

namespace velkor {

class QueueService;

// The season: its calendar and roll-over, the rating books of every account
// and the boards built from them, as the sign-in, the router and the lobby
// need them.
class SeasonService final : public ServerService {
 public:
  std::string_view name() const override { return "seasons"; }
  // The queue whose tickets the clans' rules read. Given once at assembly,
  // before the server starts.
  struct Links {
    const QueueService& queue;
  };
  void link(const Links& links) { _links.emplace(links); }
  // The clans and the hero balance statistics live with the season books.
  std::vector<std::string_view> checkpoint_keys() const override {
    return {"clans", "hero_totals", "hero_rules", "hero_archive"};
  }
  std::vector<PollStep> steps() const override { return {PollStep::sync_seasons}; }

  // The roll-over at the present Unix time; true when books changed.
  bool sync_seasons() override;
  // Takes the checkpoint's clans; unsound ones are dropped (and the state
  // is marked for a checkpoint without them).
  bool restored() override;
  void add_figures(ServiceFigures& figures) const override;

  // Adds the account's missing books.
  void enroll(const std::string& key);
  // The account's nick changed: its board rows follow, member lists are rebuilt.
  void renamed(const std::string& key) { _seasons.renamed(key); }
  int64_t revision() const { return _seasons.revision(); }
  // The start of the current season month in Unix seconds, 0 before the calendar exists.
  int64_t month() const;
  Value summary(const std::string& key, bool with_modes);
  Value match_ranks(const std::string& key);
  // The boards over every account, built before the server listens.
  void prepare_boards();
  Seasons& seasons() { return _seasons; }
  // A `clan` request: "" on success (the state's clans then follow), else the refusal.
  std::string clan_request(const std::string& key, const Value& message);
  // The player's clan for the profile's `guild`.
  Value guild(const std::string& key);
  Clans& clans() { return _clans; }
  int64_t clans_revision() const { return _clans.revision(); }

 private:
  std::optional<Links> _links;
  // The state's `clans` follow every change of the clans, for the next checkpoint.
  void _store_clans();

  Seasons _seasons;
  Clans _clans;
  int64_t _stored_clans = -1;  // the clans' revision the state holds
};

}  // namespace velkor
