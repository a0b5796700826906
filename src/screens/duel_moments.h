#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/battle_summary.h"
#include "battle/side_summary.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/node_ref.h"

namespace velkor {

class DuelArena;
class GameSession;
class HeroLink;

// The small personal touches of a duel on the battle screen: a crown beside
// the hero panel of the tournament's leader and a target mark beside the
// player's personal rival; on the intro card a two-line banter between the
// heroes or the word "Лидер" / "Личный вызов"; at the end a trophy plate for
// a beaten leader or rival and the player's hero's closing line in a speech
// bubble, which is also kept on the model (LastDuelLine) for the results
// page. A plain object the battle screen owns: `prepare` once the arena
// exists, `intro` for each fighter card, `finish` once at the end. The
// closing line comes from `heroes`; without it the duel ends unspoken.
class DuelMoments {
 public:
  using Exchange = std::pair<std::string_view, std::string_view>;
  static constexpr engine::Color DARK = engine::Color::hex(0x161d2eff);
  static constexpr double MARKER = 44.0;
  static constexpr double MARKER_GAP = 6.0;
  static constexpr double QUIP_DELAY = 0.62;
  static constexpr int LINE_LARGEST_PX = 31;
  static constexpr int LINE_SMALLEST_PX = 20;
  // Side 0's question, side 1's retort.
  static const std::array<Exchange, 6> BANTER;
  static const Exchange CHALLENGE_BY_PLAYER;    // the player on side 0
  static const Exchange CHALLENGE_BY_OPPONENT;  // the opponent on side 0
  // The closing lines of this object's own events, two variants each.
  static const std::array<std::pair<std::string_view, std::array<std::string_view, 2>>, 5> SPECIAL;

  int64_t leader = -1;
  int64_t target = -1;
  int mine = -1;
  bool marked = false;
  bool crowned = false;
  bool shown = false;
  std::vector<std::string> dialogue;  // side 0's line, side 1's line; or empty

  // `heroes` must outlive this.
  explicit DuelMoments(HeroLink* heroes = nullptr) : _heroes(heroes) {}

  void prepare(GameSession& game, DuelArena& arena);
  void intro(engine::Control& info, int64_t pid, bool reverse) const;
  std::string outcome(const SideSummary& side, bool won, int turn, std::string_view reason) const;
  void finish(engine::Control& parent, GameSession& game, DuelArena& arena, const BattleSummary& report,
              bool online = false);

  // The banter of a round against that seat, side 0's hero being `hero`.
  static int banter_index(int round, int64_t opponent, std::string_view hero);
  static bool banter_round(int round, int64_t opponent);
  // The marker columns on the arena, by side (null where none).
  const std::array<engine::NodeRef<engine::Control>, 2>& racks() const { return _racks; }

 private:
  void _place_racks(DuelArena& arena);
  engine::Control* _bubble(engine::Control& parent, const GameSession& game, DuelArena& arena,
                           const std::string& text, bool below, bool trophy, bool online);
  void _trophy(engine::Control& parent, bool below, bool online);

  HeroLink* _heroes = nullptr;
  std::array<engine::NodeRef<engine::Control>, 2> _racks;
};

}  // namespace velkor
