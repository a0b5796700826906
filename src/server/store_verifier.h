#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velkor {

// The store's check of a launcher grant: is this one-time token the store
// user's own, just now? One asynchronous check per grant; the caller polls
// for the verdict and may give a check up. A reason is for the operator's
// eyes only and never holds the token, the secret or the store's address.
class StoreVerifier {
 public:
  using Id = uint64_t;

  struct Verdict {
    bool verified = false;
    std::string reason;  // why it was refused; "" when verified
  };

  virtual ~StoreVerifier() = default;

  // Starts the check of `otp` for the store user `uid` at Unix second `unix_seconds`.
  virtual Id start(const std::string& uid, const std::string& otp, int64_t unix_seconds) = 0;
  // The verdict of a finished check, which is then forgotten; nothing while it runs.
  virtual std::optional<Verdict> take(Id id) = 0;
  // Gives a check up; its verdict never comes.
  virtual void cancel(Id id) = 0;
  // Once per poll of the queue: the checker's own network work.
  virtual void poll() {}
};

}  // namespace velkor
