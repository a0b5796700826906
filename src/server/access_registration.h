#pragma once

#include <map>
#include <string>

#include "server/connection_record.h"

namespace velkor {

// The account page's registration windows: when a verified e-mail code
// finds no profile, that socket may create one with "register" for 300 s.
// A window lives in memory only, by the socket's visitor key, and holds the
// address's digest and mask, never the address.
class AccessRegistration {
 public:
  static constexpr double WINDOW = 300.0;

  struct Window {
    std::string session;
    std::string digest;
    std::string mask;
    double expires = 0.0;
  };

  void open(const std::string& visitor, const std::string& session, const std::string& digest,
            const std::string& mask, double now);
  // The visitor's window for `session` while it runs; nullptr otherwise.
  const Window* find(const std::string& visitor, const std::string& session, double now) const;
  // The window's session ran out before it was used.
  bool timed_out(const std::string& visitor, const std::string& session) const;
  void close(const std::string& visitor);
  // An expired window of the socket: its session moves to the timed-out
  // ones and the window is removed.
  void cleanup(const ConnectionRecord& record, double now);
  // Forgets the windows of visitors that are gone.
  template <class Visitors>
  void keep_only(const Visitors& visitors) {
    std::erase_if(_windows, [&](const auto& entry) { return !visitors.contains(entry.first); });
    std::erase_if(_timeouts, [&](const auto& entry) { return !visitors.contains(entry.first); });
  }
  bool empty() const { return _windows.empty(); }

 private:
  std::map<std::string, Window> _windows;        // visitor key -> open window
  std::map<std::string, std::string> _timeouts;  // visitor key -> session of its expired window
};

}  // namespace velkor
