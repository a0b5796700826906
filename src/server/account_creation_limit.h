#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velkor {

// How fast new accounts may be made by sign-in. Every new account grows the
// checkpoint that every later write and every start reads, so one client
// address makes at most PER_WINDOW of them in WINDOW seconds and PER_DAY in
// a day, and the whole server at most PER_MINUTE a minute, however many
// addresses ask. Times are server time in seconds. An address of "" (this
// machine's own: local bots, tests, a home server) is not limited.
//
// Only admitted accounts make entries and each lives one day, so at most
// PER_MINUTE × 1440 are kept; MAX_ENTRIES says so and is held to.
class AccountCreationLimit {
 public:
  static constexpr std::size_t PER_WINDOW = 3;
  static constexpr double WINDOW = 600.0;
  static constexpr std::size_t PER_DAY = 20;
  static constexpr double DAY = 86400.0;
  static constexpr std::size_t PER_MINUTE = 60;
  static constexpr double MINUTE = 60.0;
  static constexpr std::size_t MAX_ENTRIES = PER_MINUTE * 1440;

  static constexpr std::string_view TEXT_REFUSED = "Сейчас нельзя создать новый профиль. Попробуйте позже.";

  enum class Verdict {
    allowed,
    address_busy,  // this address made its share of accounts
    server_busy,   // the whole server made its share this minute
  };

  // Whether an account may be made now for `address`; nothing is noted.
  Verdict check(const std::string& address, double now);
  // Notes an account made now for `address`.
  void made(const std::string& address, double now);
  std::size_t entries() const { return _day.size(); }

 private:
  void _expire(double now);

  std::deque<std::pair<double, std::string>> _day;                  // made within the day, oldest first
  std::deque<double> _minute;                                       // made within the minute, oldest first
  std::unordered_map<std::string, std::deque<double>> _by_address;  // address -> its times in `_day`
};

}  // namespace velkor
