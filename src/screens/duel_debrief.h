#pragma once

#include <string>
#include <vector>

#include "core/signal.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/label.h"
#include "run/duel_record.h"
#include "run/game_session.h"

namespace velkor {

class ReplayLink;

// The debrief page of the round results: both duellists with their remaining
// health and summoned creatures, the verdict, how the duel was decided (last
// blow, time-out or tie), the finish replay when one is stored, and how the
// player's damage split between the enemy hero, shields and companions, with
// the enemy's own healing beside it.
//
// Built from one stored duel (1920 × 914); the page itself ignores the mouse.
// A record with other than two sides builds nothing. Every label shrinks a
// point at a time down to 19 points to fit its box, then ends in an ellipsis.
class DuelDebrief : public engine::Control {
 public:
  static constexpr engine::Vec2 PAGE_SIZE{1920, 914};
  static constexpr engine::Color WINNER = engine::Color::hex(0xefc17dff);
  static constexpr engine::Color LOSER = engine::Color::hex(0xff96a1ff);
  static constexpr engine::Color HERO_PART = engine::Color::hex(0x86d6ffff);
  static constexpr engine::Color SHIELD_PART = engine::Color::hex(0xdcaeffff);
  static constexpr engine::Color TEAL = engine::Color::hex(0x85f3cfff);
  static constexpr double BAR_LENGTH = 810.0;
  static constexpr int SMALLEST_PX = 19;

  // `replays`: the finish replay of the player's duel; none leaves it out.
  // It must outlive the page.
  explicit DuelDebrief(ReplayLink* replays = nullptr);
  std::string_view class_name() const override { return "DuelDebrief"; }

  void setup(GameSession& game, const DuelRecord& duel);

  // The two decision lines: the time line and the blow line.
  struct Decision {
    std::string time;
    std::string blow;
  };
  static Decision decision(const DuelRecord& duel);
  // Where each of the three bar segments ends along `length`, halves rounded
  // away from zero; empty when the split is empty or adds up to 0 or less.
  static std::vector<int> segment_ends(const std::vector<double>& split, double length = BAR_LENGTH);

  Signal<> table_requested;
  Signal<> back_requested;

 private:
  void build_top(const GameSession& game, const DuelRecord& duel);
  void build_side(const Value& side, bool own, bool won, double x);
  void build_middle(GameSession& game, const DuelRecord& duel);
  void build_damage(const Value& own, const Value& rival);
  void build_healing(const Value& rival, double x, double y);
  engine::Label* text(std::string_view value, int px, engine::Color color, engine::Rect2 box,
                      engine::HAlign align = engine::HAlign::center, bool display = false);

  ReplayLink* _replays = nullptr;
};

}  // namespace velkor
