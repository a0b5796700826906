#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/control.h"
#include "run/game_session.h"
#include "screens/round_card_mark.h"

namespace velkor {

class GuideLink;

// The round's card told back after the duel: the last card the player bought
// or changed in this round's shop and what it did in the duel (the damage it
// dealt, what its shield absorbed, how often it was cast, or that it never
// fired); also the short receipt panel of an online shop answer. Stateless:
// the record lives on the session (RoundCardMark).
class RoundCard {
 public:
  RoundCard() = delete;

  static constexpr engine::Color MINT = engine::Color::hex(0x89ecd4ff);
  static constexpr int SMALLEST_PX = 17;
  static constexpr double RECEIPT_HOLD = 2.2;
  static constexpr double RECEIPT_FADE = 0.18;
  static constexpr int RECEIPT_LAYER = 191;

  // What the card did: its id, its name with the level mark, the detail.
  struct Line {
    std::string id;
    std::string name;
    std::string detail;
    bool empty() const { return detail.empty(); }
  };

  // Keeps {round, id} for a card of the catalogue; any other id is ignored.
  static void remember(GameSession& game, std::string_view id);
  // The card's line for the current round; empty when there is none. The
  // seat's side of the battle summary is the guide's reading when given.
  static Line fact(const GameSession& game, const GuideLink* guide = nullptr);
  // "   II +2": the star as a Roman numeral and the temper, trailing spaces dropped.
  static std::string level_mark(int star, int64_t temper);
  // Adds the "RoundCard" button to `parent` when fact() has a line; `open` runs on a press.
  static engine::Button* result(engine::Control& parent, const GameSession& game, std::function<void()> open,
                                const GuideLink* guide = nullptr);
  // Adds the receipt of shop answer `reply`, centred on `center_x` (kept on
  // the canvas), its top at `y`; a checking receipt replaces the previous one
  // and stays, every other receipt fades by itself after 2.2 s.
  static engine::Control* notice(engine::Control& parent, const Value& reply, double center_x, double y);
  // The receipt's left edge for `center_x`.
  static double receipt_x(double center_x);

 private:
  static std::string detail(const Value& side, std::string_view id);
};

}  // namespace velkor
