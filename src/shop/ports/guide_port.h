#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "engine/control.h"

namespace velkor {

class GameSession;

// The guide overlay as the shop opens it: its pages and its question form.
// Made by the factory of ShopServices; the shop adds it as a child.
class GuidePort : public engine::Control {
 public:
  explicit GuidePort(std::string name = "Guide") : Control(std::move(name)) {}

  // Opens a page: "book", "combos", "tactic", "history", "detail", "replace", "settings".
  virtual void open(std::string_view page, GameSession& session, std::string_view key = "", int slot = -1) = 0;
  // The question form: the accept button closes the overlay, then calls `accept`.
  virtual void confirm(std::string_view question, std::string_view accept_caption, std::function<void()> accept,
                       std::string_view heading = "Подтвердите действие",
                       std::string_view decline_caption = "В магазин") = 0;

  // A command the pages ask for: "buy", "sell", "order", "recipe", "tactic", "first_move".
  Signal<std::string, std::string> action;
  Signal<> plan_changed;
};


}  // namespace velkor
