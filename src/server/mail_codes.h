#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace velkor {

// The e-mail codes and their limits: a code is 6 digits from the secure
// random source, valid for 10 minutes and for at most 5 tries, compared in
// constant time and consumed on success. At most one code mail goes to an
// address per minute and 5 a day; a socket without a linked address may ask
// at most 3 times in 10 minutes. Every time is in the caller's seconds.
class MailCodes {
 public:
  static constexpr int DIGITS = 6;
  static constexpr double LIFETIME = 600.0;
  static constexpr int MAX_TRIES = 5;
  static constexpr double ADDRESS_GAP = 60.0;
  static constexpr std::size_t ADDRESS_DAILY = 5;
  static constexpr double DAY = 86400.0;
  static constexpr std::size_t SOCKET_ASKS = 3;
  static constexpr double SOCKET_WINDOW = 600.0;

  // What a code was sent for; the address lives here only while it waits.
  struct Pending {
    std::string action;   // "send", "recover_send" or "revoke_send"
    std::string address;  // normalised
    std::string digest;   // MailAddress::digest of it
    std::string session;  // "" for "send"
    std::string code;
    double expires = 0.0;
    int tries = 0;
  };
  enum class Check { ok, wrong, stale };  // stale: none waits, it expired, or its tries are used up

  using Compare = std::function<bool(std::string_view, std::string_view)>;
  // `compare` is the constant-time comparison (a test may count its calls).
  explicit MailCodes(Compare compare = {});

  // True when a code mail to `digest` asked by `requester` is within the
  // limits, and counts it; `mail_less` applies the socket's own limit.
  bool allow(const std::string& digest, const std::string& requester, bool mail_less, double now);
  // Makes the requester's code (replacing any earlier one) and answers it;
  // nullptr when the secure random source failed.
  const Pending* issue(const std::string& requester, Pending pending, double now);
  // Checks a typed code; on ok `out` takes the consumed entry.
  Check check(const std::string& requester, std::string_view code, double now, Pending& out);
  const Pending* find(const std::string& requester) const;
  void forget(const std::string& requester) { _pending.erase(requester); }
  // Drops expired codes and limits that no longer count.
  void expire(double now);

 private:
  static std::string fresh_code();

  Compare _compare;
  std::map<std::string, Pending> _pending;                 // requester key -> waiting code
  std::map<std::string, std::deque<double>> _by_address;   // digest -> mails of the last day
  std::map<std::string, std::deque<double>> _by_socket;    // requester -> asks of the window
};

}  // namespace velkor
