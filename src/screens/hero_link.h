#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/side_summary.h"
#include "engine/control.h"
#include "engine/font.h"
#include "engine/rect2.h"
#include "run/game_session.h"

namespace velkor {

// What the battle and results screens use of the hero presentation: the
// heroes' lines and speech toasts, and the hero's parchment sheet.
class HeroLink {
 public:
  virtual ~HeroLink() = default;

  // The hero's line for the event ("pick", "combo", "win", "loss", "close",
  // "ult"), line `variant` modulo their count; "" when none.
  virtual std::string line(std::string_view hero_id, std::string_view event, int variant = 0) const = 0;
  // "loss", "close", "ult" or "win" for the player's side of a duel.
  virtual std::string result_event(const SideSummary& side, bool victory, int round) const = 0;
  // 0 or 1, alternating per hero and event over the program's run.
  virtual int next_variant(std::string_view hero_id, std::string_view event, int round) = 0;
  // The phrase on one line or split in two to fit `width`; "" when it cannot.
  virtual std::string wrap(const engine::Font& font, std::string_view phrase, double width, int px) const = 0;
  // The speech toast of a results page in `area` of `parent`; null when none.
  virtual engine::Control* result(engine::Control& parent, const GameSession& game, bool victory,
                                  engine::Rect2 area, double duration = 4.0) = 0;
  // Removes the parent's speech toast.
  virtual void dismiss(engine::Node& parent) = 0;
  // The hero's parchment sheet at `level`, the run's blocked schools marked,
  // as one widget that stretches to the height it is given.
  virtual std::unique_ptr<engine::Control> make_sheet(std::string_view hero_id, int level,
                                                      const std::vector<std::string>& blocked_schools,
                                                      bool picking = false) = 0;
};

}  // namespace velkor
