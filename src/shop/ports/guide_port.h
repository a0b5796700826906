#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

  // Read by `open`: the plan the pages suggest, the reason the pages offer
  // no command (empty: commands allowed), and in team mode the opener of the
  // team report that replaces the duel history.
  std::string suggested_recipe;
  std::string action_block_reason;
  std::function<void()> team_report;
  // The plan changed while the guide is open.
  virtual void set_suggested_recipe(std::string id) { suggested_recipe = std::move(id); }
  // The online countdown's text ("До боя   ·   " and the text).
  virtual void show_clock(std::string_view /*text*/) {}
  // While locked an open replacement quote is withdrawn.
  virtual void sync_quote(bool /*locked*/) {}
  // The history page: selects the duel at this place of the session's history.
  virtual void select_round(int /*index*/) {}
  // The phone's back step: steps back a page or closes the guide; it always
  // takes the step.
  virtual bool mobile_back() {
    queue_free();
    return true;
  }

  // A command the pages ask for: "buy", "sell", "order", "recipe", "tactic", "first_move".
  Signal<std::string, std::string> action;
  Signal<> plan_changed;
};


}  // namespace velkor
