/*
 * Tracks one registration window per visitor through open, expiry and close. Time comes in from
 * the caller, and cleanup() turns an expired window into a note of its session, which timed_out()
 * reads.
 */
#include "server/access_registration.h"

namespace velkor {

void AccessRegistration::open(const std::string& visitor, const std::string& session, const std::string& digest,
                              const std::string& mask, double now) {
  // A new window replaces any older one, and the old timeout note must not outlast it.
  _timeouts.erase(visitor);
  _windows[visitor] = Window{session, digest, mask, now + WINDOW};
}

const AccessRegistration::Window* AccessRegistration::find(const std::string& visitor, const std::string& session,
                                                           double now) const {
  const auto found = _windows.find(visitor);
  // The end is exclusive: a window opened at 1000 is found until just before 1300.
  if (found == _windows.end() || found->second.session != session || now >= found->second.expires) return nullptr;
  return &found->second;
}

bool AccessRegistration::timed_out(const std::string& visitor, const std::string& session) const {
  const auto found = _timeouts.find(visitor);
  if (found != _timeouts.end() && found->second == session) return true;
  const auto window = _windows.find(visitor);
  // The clock is not checked here, so a running window also answers true; the answer means expiry
  // only after find() has returned nullptr.
  return window != _windows.end() && window->second.session == session;
}

void AccessRegistration::close(const std::string& visitor) {
  _windows.erase(visitor);
  _timeouts.erase(visitor);
}

void AccessRegistration::cleanup(const ConnectionRecord& record, double now) {
  const auto found = _windows.find(record.key);
  if (found == _windows.end() || now < found->second.expires) return;
  // The session is copied out before the erase, which invalidates the iterator.
  _timeouts[record.key] = found->second.session;
  _windows.erase(found);
}

}  // namespace velkor
