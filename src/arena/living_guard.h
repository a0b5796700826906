#pragma once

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
  static constexpr engine::Color INK = engine::Color::hex(0x211538ff);
  static constexpr engine::Color NUMBER = engine::Color::hex(0xe6bcffff);
  static constexpr double LIFE = 0.83;

  // A shown damage event with a guard's share: adds or merges a record.
  static void attach(ArenaView& view, const BattleEvent& event);
  static void paint(engine::Canvas& canvas, const ArenaView& view, const ArenaEffect& effect, double t);
};

}  // namespace velkor
