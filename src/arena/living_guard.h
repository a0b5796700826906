#pragma once

#include <string>

#include "arena/arena_effect.h"
#include "engine/canvas.h"
#include "engine/color.h"

namespace velkor {

class ArenaView;
struct BattleEvent;

// Shows the living guard at work: an arc from the hero to the spirit that
// took part of the hit, a bead along it, a ring on the spirit and the
// diverted amount. Works on the view through its overridable operations only.
class LivingGuard {
 public:
  LivingGuard() = delete;

  static constexpr engine::Color MINT = engine::Color::hex(0x6dffd6ff);
  static constexpr engine::Color VIOLET = engine::Color::hex(0xca92ffff);
  static constexpr engine::Color NUMBER = engine::Color::hex(0xe6bcffff);
  static constexpr double LIFE = 0.83;
  static constexpr double MERGE_AGE = 0.45;    // a younger link of the same spirit takes the share
  static constexpr double MERGE_TAIL = 0.56;   // a merged link lives at least this long after the merge
  static constexpr int ARC_SEGMENTS = 16;      // 8 in the team arena or at low detail
  static constexpr int NUMBER_PX = 29;         // text size of the share's number
  static constexpr int TEAM_NUMBER_PX = 25;    // the same in the team arena
  static constexpr int NUMBER_OUTLINE = 7;     // px of the number's outline

  // A shown damage event with a guard's share (health lost plus what the
  // spirit's own shield absorbed): merges into a young link of the same
  // spirit, else adds one; nothing for no share or a hero the engine lacks.
  static void attach(ArenaView& view, const BattleEvent& event);
  // Readies the lines the shares' numbers are drawn from.
  static void cache_numbers();
  // One link at progress t = age / life; nothing when the hero or the
  // spirit has no position.
  static void paint(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect, double t);
  // The shown number: "−" (U+2212) and the share rounded, at least 1.
  static std::string number_text(double amount);

 private:
  struct Link;
  static void _arc(engine::Canvas& canvas, const Link& link);
  static void _flash(engine::Canvas& canvas, const ArenaView& view, const Link& link, double age);
  static void _number(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect, const Link& link);
};

}  // namespace velkor
