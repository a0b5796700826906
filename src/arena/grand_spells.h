#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "arena/ult_trace.h"
#include "engine/canvas.h"
#include "engine/vec2.h"

namespace velkor {

class ArenaView;
struct BattleEvent;
struct BattleSide;

// One live ultimate cinematic, from its charge-up to its fading after the blow.
struct GrandCue {
  int side = 0;
  int uid = 0;
  double contact = 0.0;  // arena-clock time at which the blow lands
  bool landed = false;
  UltTrace trace;
};

// The ultimate cinematics of an arena view: the live cues, the veil over the
// stage and the duel zoom. The arena reads `cues` (three or more thin out
// every painter) and `zoom`.
class GrandSpells {
 public:
  static constexpr std::size_t MAX_CUES = 12;
  static constexpr std::size_t MAX_BURSTS = 6;
  static constexpr double LIFE = 1.26;  // life of a cue after its blow, s

  // Empties the cues and bursts; zoom 1, shade 0, clock 0.
  void clear();
  // Loads ahead the pictures of both sides' heroes.
  void prime(std::span<const BattleSide> sides);
  // Who the ultimate whose event is batch[index] struck, and what else it did.
  static UltTrace details(std::span<const BattleEvent> batch, std::size_t index,
                          const std::vector<int>& targets);
  // Starts a cue for an ult event that lands at `contact` on the arena clock.
  void begin(ArenaView& view, const BattleEvent& event, double contact);
  // Lands the caster's cue.
  void impact(ArenaView& view, const BattleEvent& event);
  // Starts a shard burst where a shield broke.
  void shatter(int uid, engine::Vec2 point);
  void tick(ArenaView& view, double dt);
  void background(engine::Canvas& canvas, const ArenaView& view) const;
  void foreground(engine::Canvas& canvas, const ArenaView& view) const;

  std::vector<GrandCue> cues;
  double zoom = 1.0;   // 1 or more
  double shade = 0.0;  // 0..0.46
  double clock = 0.0;  // the cinematics' own seconds
};

}  // namespace velkor
