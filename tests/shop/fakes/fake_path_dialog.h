#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/label.h"
#include "shop/ports/path_dialog_port.h"

namespace velkor {

// A branch dialog that records how it was opened and shows a clock label.
class FakePathDialog : public PathDialogPort {
 public:
  struct Log {
    std::vector<std::string> opened;  // "hero level branch preview"
  };
  explicit FakePathDialog(std::shared_ptr<Log> log) : _log(std::move(log)) {
    clock = add_new<engine::Label>("", "Clock");
  }
  void open(std::string_view hero_id, int level, int branch, bool preview,
            const std::vector<std::string>& /*blocked_schools*/) override {
    _log->opened.push_back(std::string(hero_id) + " " + std::to_string(level) + " " + std::to_string(branch) + " " +
                           (preview ? "preview" : "choice"));
  }

 private:
  std::shared_ptr<Log> _log;
};

}  // namespace velkor
