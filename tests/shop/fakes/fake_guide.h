#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shop/ports/guide_port.h"

namespace velkor {

// A guide overlay that records what it was asked and holds the question's
// accept callback until the test answers.
class FakeGuide : public GuidePort {
 public:
  struct Log {
    std::vector<std::string> questions;
    std::vector<std::string> pages;
    std::function<void()> accept;
    FakeGuide* shown = nullptr;
    std::vector<std::string> clocks;
    std::vector<bool> quotes;
  };

  explicit FakeGuide(std::shared_ptr<Log> log) : _log(std::move(log)) { _log->shown = this; }
  ~FakeGuide() override {
    if (_log->shown == this) _log->shown = nullptr;
  }

  // Recorded as "page key slot".
  void open(std::string_view page, GameSession& /*session*/, std::string_view key, int slot) override {
    _log->pages.push_back(std::string(page) + " " + std::string(key) + " " + std::to_string(slot));
  }
  void confirm(std::string_view question, std::string_view accept_caption, std::function<void()> accept,
               std::string_view /*heading*/, std::string_view /*decline_caption*/) override {
    _log->questions.push_back(std::string(question) + " | " + std::string(accept_caption));
    _log->accept = std::move(accept);
  }

  void show_clock(std::string_view text) override { _log->clocks.emplace_back(text); }
  void sync_quote(bool locked) override { _log->quotes.push_back(locked); }

  // The accept button: the overlay closes, then the callback runs.
  static void accept(Log& log) {
    auto run = std::move(log.accept);
    log.accept = nullptr;
    if (log.shown != nullptr) log.shown->parent()->detach_child(*log.shown);
    if (run) run();
  }
  // The decline button: the overlay only closes.
  static void decline(Log& log) {
    log.accept = nullptr;
    if (log.shown != nullptr) log.shown->parent()->detach_child(*log.shown);
  }

 private:
  std::shared_ptr<Log> _log;
};

}  // namespace velkor
