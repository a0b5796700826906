#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"
#include "server/zorna_edition.h"

namespace velkor {

struct AccountRecord;
class AccountBook;
struct ConnectionRecord;
class LobbyService;
class ServerHost;

// The main-store edition's sign-in. A store player's game run signs in with
// a per-run device key: its account-page hello carries the launcher's grant,
// which the store verifies; from then on the run's device digest stands for
// the store user (`main_id` on its sockets). The store user's profile is the
// account whose `zorna_main` is that id, so one profile serves every device
// the player starts the game on; without one the run is a visitor
// ("lab:main:" + device) that may create it ("zorna_create", mode "new").
//
// Configuration from the environment: VELKOR_ZORNA_SECRET (required),
// VELKOR_ZORNA_UIDS (admitted store user ids) and VELKOR_ZORNA_ALLOW_ALL
// ("1" admits every user; otherwise the list must name some).
class ZornaMain final : public ZornaEdition {
 public:
  static constexpr std::string_view UNAVAILABLE = "Вход через Zornamart сейчас недоступен.";
  static constexpr uint16_t CLOSED = 4008;
  static constexpr std::string_view CODE = "zorna_main";
  static constexpr std::string_view VISITOR_PREFIX = "lab:main:";
  static constexpr std::string_view TOKEN_FOLDER = "zorna-tokens";
  static constexpr std::string_view SECRET_VARIABLE = "VELKOR_ZORNA_SECRET";
  static constexpr std::string_view UIDS_VARIABLE = "VELKOR_ZORNA_UIDS";
  static constexpr std::string_view ALLOW_ALL_VARIABLE = "VELKOR_ZORNA_ALLOW_ALL";

  ZornaMain() : ZornaEdition({CODE, UNAVAILABLE, CLOSED}, "Zornamart") {}

  // Reads the configuration and prepares the used-token folder
  // ("zorna-tokens/" in the data folder); false refuses the start.
  bool configure(const StoreSetup& setup, int64_t now) override;

  // The sign-in of a hello carrying `zorna_main`: the account key, the
  // visitor key, or "" after refusing the socket or queueing its grant's check.
  std::string authorize(ServerHost& host, SocketId socket, const Value& hello, const std::string& device,
                        const std::string& key) override;
  // A "mail_link" request of a socket with a store identity: true when it
  // was answered here ("zorna_create"), false to let routing go on. An
  // account page that made its profile gets its page's lobby from `lobby`.
  bool handle_mail(ServerHost& host, LobbyService& lobby, SocketId socket, const Value& msg);
  // The socket carries the store identity the account is bound to.
  static bool owns(const ConnectionRecord& record, const AccountRecord* account);

  // The key of the account bound to the store user, "" when none.
  static std::string account_of(const AccountBook& accounts, const std::string& uid);

 private:
  void _create(ServerHost& host, LobbyService& lobby, SocketId socket, const Value& msg);
};

}  // namespace velkor
