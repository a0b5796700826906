#pragma once

#include <string>
#include <string_view>

#include "battle/participant.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/label.h"

namespace velkor {

class GameSession;
class Guide;

// The guide's page "Школы и навыки": the ten schools to switch between, the
// chosen school's three tiers with the player's progress, and its seven cards
// as tiles. A tile opens the card's detail; in a run it orders the card for
// the next shop, outside one it adds the card to the build plan or removes
// it. Every decision goes through the guide, which shows the page again or
// closes, so the page keeps nothing between showings.
class SchoolBook : public engine::Control {
 public:
  static constexpr double WIDTH = 1624;
  static constexpr double HEIGHT = 716;

  SchoolBook() : Control("SchoolSpread") {}
  std::string_view class_name() const override { return "SchoolBook"; }

  // Builds the page of the guide's `_school` into its body.
  static SchoolBook& present(Guide& host);

  // The tier strip of `_school` for a count of `count` cards.
  void _tiers(int count);
  // A wrapping text of at most `lines` lines that shrinks from `px` (not
  // below 16) until it fits the box height.
  static engine::Label* _wrap(engine::Control& node, std::string_view text, double x, double y, double w, double h,
                              int px, engine::Color hue, int lines);
  // One card tile with its top-left corner at (x, y).
  void _skill(std::string_view id, double x, double y);
  // The order state of a card, "" when the page offers no order control.
  std::string _order_state(std::string_view id) const;

 private:
  void build_list();
  void build_title();
  void build_footer();
  bool order_open(std::string_view id) const;

  Guide* _host = nullptr;
  GameSession* _game = nullptr;
  Participant _p;
  std::string _school;
  bool _interactive = false;
  bool _closed = false;
};

}  // namespace velkor
