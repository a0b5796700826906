#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shop/ports/relic_draft_overlay_port.h"

namespace velkor {

// A relic draft overlay that records its opening and every lock it was handed.
class FakeRelicDraft : public RelicDraftOverlayPort {
 public:
  struct Log {
    int opened = 0;
    std::vector<std::string> syncs;  // "locked|clock"
    bool online = false;
  };

  explicit FakeRelicDraft(std::shared_ptr<Log> log) : _log(std::move(log)) {}

  void open(GameSession& /*session*/) override {
    ++_log->opened;
    _log->online = static_cast<bool>(online_action);
  }
  void sync(bool locked, const std::string& clock_text) override {
    _log->syncs.push_back(std::string(locked ? "locked" : "open") + "|" + clock_text);
  }

 private:
  std::shared_ptr<Log> _log;
};

}  // namespace velkor
