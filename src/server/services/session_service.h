#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "server/account_creation_limit.h"
#include "server/code_lookup_limit.h"
#include "server/services/server_service.h"

namespace velkor {

class AccountService;
class CupService;
class LobbyService;
class QueueService;
class ReunionService;
class SeasonService;
class TableService;
struct ConnectionRecord;

// Sign-in and routing: every valid message of every socket comes here. The
// first message of a socket signs it in as a player, a preview socket or an
// account-page visitor (or refuses it); the router answers the later ones
// itself or through the service that owns them.
class SessionService final : public ServerService {
 public:
  static constexpr std::size_t GRANT_BYTES = 32;
  static constexpr std::string_view TEXT_SIGN_IN_FIRST = "Сначала войдите в игру.";
  static constexpr std::string_view TEXT_PREVIEW_ONLY = "В мобильной версии пока доступны профиль и примерка карт.";

  // The services whose requests the router hands on and whose records the
  // sign-in reads. Given once at assembly, before the server starts.
  struct Links {
    AccountService& accounts;
    CupService& cups;
    LobbyService& lobby;
    QueueService& queue;
    ReunionService& reunion;
    SeasonService& seasons;
    TableService& tables;
  };
  void link(const Links& links) { _links.emplace(links); }

  std::string_view name() const override { return "session"; }
  std::vector<PollStep> steps() const override { return {PollStep::route}; }

  void route(SocketId socket, const Value& message) override;
  void player_dropped(const std::string& key) override;

  // The checks every first message passes before its sign-in: a compatible
  // hello ("version"), a valid token ("profile"), working storage
  // ("storage"). True when the socket was refused.
  static bool refuse_first_message(ServerHost& host, SocketId socket, const Value& message);

  // On a server that requires e-mail: the player's build cannot sign in, or
  // its account is not mail-linked (`_restricted`).
  bool restricted(const std::string& key, const ConnectionRecord& record) const;
  // The key is seated, a cup member or invited.
  bool returning(const std::string& key) const;
  // Turns a socket into an account-page visitor of `owner` (`_open_access`).
  void open_access(SocketId socket, const std::string& owner, const std::string& device);

 private:
  void _login(SocketId socket, const Value& hello);
  bool _login_preview(SocketId socket, std::string key);
  bool _take_over(SocketId socket, const std::string& key, const Value& hello);
  std::string _nick(const Value& hello, const std::string& key, const std::string& digest) const;
  void _keep_account(const std::string& key, const std::string& nick);
  void _first_packet(const std::string& key);

  void _request(SocketId socket, const Value& message);
  bool _visitor_request(SocketId socket, const std::string& type);
  bool _preview_request(const std::string& key, const std::string& type);
  bool _restricted_request(const std::string& key, const ConnectionRecord& record, const std::string& type);
  bool _profile_request(const std::string& key, const std::string& type, const Value& message);
  void _seat_request(const std::string& key, const std::string& type, const Value& message);
  void _free_request(SocketId socket, const std::string& key, const std::string& type, const Value& message);
  void _seat_action(const std::string& key, const std::string& table_id, int seat, const Value& message);
  void _team_notices(const std::string& table_id, int seat, const std::string& verb, const Value& reply,
                     const std::string& signal_before);
  // The seat's support packet to the allies that may signal (3 × 3).
  void _notify_support(const std::string& table_id, int seat);
  void _room_request(SocketId socket, const std::string& key, const std::string& type, const Value& message);
  void _clan_request(SocketId socket, const std::string& key, const Value& message);
  void _team_report(const std::string& key);
  void _chronicle(const std::string& key, const Value& message);
  void _error(const std::string& key, std::string_view code, std::string_view text);

  // The key's seat: the table id and the index of the key among its users, -1 when not seated.
  int _seat(const std::string& key, std::string& table_id) const;
  Value _resume_snapshot(const std::string& table_id, int seat);

  std::optional<Links> _links;
  uint64_t _visitors = 0;  // numbers the account-page visitor keys
  AccountCreationLimit _new_accounts;
  CodeLookupLimit _clan_codes;  // failed clan joins by code
};

}  // namespace velkor
