#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "shop/ports/build_overlay_port.h"

namespace velkor {

// A build overlay that records the seats it was opened on.
class FakeBuildOverlay : public BuildOverlayPort {
 public:
  struct Log {
    std::vector<int64_t> seats;
    bool allowed = false;
  };

  explicit FakeBuildOverlay(std::shared_ptr<Log> log) : _log(std::move(log)) {}

  void open(GameSession& /*session*/, int64_t seat_id) override {
    _log->seats.push_back(seat_id);
    _log->allowed = allow_challenge;
  }

 private:
  std::shared_ptr<Log> _log;
};

}  // namespace velkor
