#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/value.h"
#include "server/zorna_edition.h"

namespace velkor {

struct ConnectionRecord;
class ServerHost;

// The closed test's sign-in, on a server of its own whose storage lives in
// "zorna-" + app + "/". Open to invited store users (`beta` "zorna": the
// launcher's grant verified by the store, then the run's store session) and
// to accounts whose e-mail address is invited (`beta` "invite"); the paired
// phone build, which sends no edition key, signs in like any client and
// must own a linked account, since the closed test requires e-mail.
//
// Configuration from the environment: VELKOR_TEST_APPID (1 to 20 digits),
// VELKOR_TEST_SECRET, VELKOR_TEST_UIDS (invited store user ids) and
// VELKOR_TEST_MAIL (invited addresses, comma-separated; only their digests
// are kept).
class ZornaPlaytest final : public ZornaEdition {
 public:
  static constexpr std::string_view NOT_INVITED = "Этот вход закрыт. Проверьте приглашение на тест.";
  static constexpr uint16_t CLOSED = 4007;
  static constexpr std::string_view CODE = "beta";
  static constexpr std::string_view TOKEN_FOLDER = "tokens";
  static constexpr std::string_view APPID_VARIABLE = "VELKOR_TEST_APPID";
  static constexpr std::string_view SECRET_VARIABLE = "VELKOR_TEST_SECRET";
  static constexpr std::string_view UIDS_VARIABLE = "VELKOR_TEST_UIDS";
  static constexpr std::string_view MAIL_VARIABLE = "VELKOR_TEST_MAIL";

  ZornaPlaytest() : ZornaEdition({CODE, NOT_INVITED, CLOSED}, "Playtest") {}

  // Reads the configuration and prepares the used-token folder ("tokens/"
  // in the test's folder); an application id that is not 1 to 20 digits is
  // refused before any path is made. False refuses the start.
  bool configure(const StoreSetup& setup, int64_t now) override;
  // The test's application id (digits).
  const std::string& app() const { return _app; }

  // The closed-test sign-in of a hello: the account key, or "" after
  // refusing the socket or queueing its grant's check.
  std::string authorize(ServerHost& host, SocketId socket, const Value& hello, const std::string& device,
                        const std::string& key) override;
  // Whether an account-page socket may send this "mail_link" request: codes
  // go only to invited addresses, unless the page is a verified store user's.
  bool mail_ok(const ConnectionRecord& record, const Value& msg) const;
  // After a mail request of a verified store user's account page: when the
  // page now acts for a mail-linked account (registered or recovered by its
  // code) that no store user holds, and the store user has no profile yet,
  // the account is bound to it (`zorna_playtest`). True when it was.
  bool bind(ServerHost& host, const ConnectionRecord& record);

  bool invited_digest(std::string_view digest) const { return _mail.contains(std::string(digest)); }

 private:
  std::string _app;
  std::set<std::string> _mail;  // digests of the invited addresses
};

}  // namespace velkor
