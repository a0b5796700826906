#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/value.h"
#include "server/services/server_service.h"

namespace velkor {

class AccountService;
class CupService;
class QueueService;
class ReunionService;
class SeasonService;
class SessionService;
class TableService;

// The packets that keep a free player's lobby screen current: the lobby
// record with its profile fields, the preview lobby of preview sockets and
// the account page's lobby, sent at sign-in, after requests and at every
// pulse.
class LobbyService final : public ServerService {
 public:
  // The services a lobby record is made of. Given once at assembly, before
  // the server starts.
  struct Links {
    AccountService& accounts;
    CupService& cups;
    QueueService& queue;
    ReunionService& reunion;
    SeasonService& seasons;
    SessionService& session;
    TableService& tables;
  };
  void link(const Links& links) { _links.emplace(links); }

  std::string_view name() const override { return "lobby"; }
  std::vector<PollStep> steps() const override { return {PollStep::pulse_visitors, PollStep::pulse_player}; }

  void run(PollStep step, double dt) override;
  void pulse_player(const std::string& key) override;

  // Builds and sends the key's lobby packet; nothing when it has none
  // (offline, seated, restricted and not returning).
  void lobby(const std::string& key);
  // The account page's lobby of one visitor key.
  void access_lobby(const std::string& visitor_key);
  // The profile fields of an account (`_profile`).
  Value profile(const std::string& key, bool with_modes);
  // The searches without an invitation, by kind: what every searching
  // player's record counts. One pass over the tickets.
  struct SearchCounts {
    int64_t count = 0;
    int64_t ready = 0;
    double earliest = 0.0;  // the earliest start of a ticket without a gathering deadline
    bool any_earliest = false;
  };
  struct TicketSummary {
    std::array<SearchCounts, 4> kinds;  // by cup * 2 + teams
  };
  TicketSummary summarize() const;

  // The lobby record of a free player as `lobby` sends it, encoded (with the
  // tickets summed up in `summary`, or now); and the same decoded.
  std::string encoded_record(const std::string& key, const TicketSummary* summary = nullptr);
  Value lobby_record(const std::string& key);

 private:
  // The encoded profile fields without modes of one account, as last built:
  // the entries of the dictionary without its header.
  struct CachedProfile {
    uint64_t account = 0;     // AccountBook::revision
    int64_t seasons = -1;     // Seasons::revision
    int64_t clans = -1;       // Clans::revision
    Value mail;               // the mail state it was built with (null while offline)
    bool built = false;
    std::size_t count = 0;
    std::string entries;
  };
  // The record's parts around the profile: the starting keys before it, the
  // keys added after it.
  struct RecordParts {
    Value head = make_dict();
    Value tail = make_dict();
  };

  const CachedProfile& _cached_profile(const std::string& key);
  RecordParts _record_parts(const std::string& key, const TicketSummary& summary);
  void _send_lobby(const std::string& key, const TicketSummary* summary);
  Value _preview_lobby(const std::string& key);
  // The invitation's part of the lobby record.
  void _invitation(const std::string& key, const Value& group, RecordParts& record);

  std::optional<Links> _links;
  std::unordered_map<std::string, CachedProfile> _profiles;
  TicketSummary _pulse_summary;  // made at the start of each pulse, read by its lobby records
};

}  // namespace velkor
