#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shop/ports/hero_preview_port.h"

namespace velkor {

// A hero figure that records the hero it shows and every greeting asked.
class FakeHeroPreview : public HeroPreviewPort {
 public:
  struct Log {
    std::vector<std::string> heroes;
    int greetings = 0;
  };
  explicit FakeHeroPreview(std::shared_ptr<Log> log) : _log(std::move(log)) {}
  void set_hero(std::string_view hero_id) override { _log->heroes.emplace_back(hero_id); }
  void set_greeting(bool on) override { _log->greetings += on ? 1 : 0; }

 private:
  std::shared_ptr<Log> _log;
};

}  // namespace velkor
