#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/participant.h"
#include "run/tournament_seat.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/vec2.h"
#include "shop/ports/first_move_port.h"

namespace velkor {

// The first move and first ritual before a fight, and the opening marks of
// team play: the header button of the shop's full layout, the mark and
// quick toggle on owned cards, the note on the opening volley and the whole
// first-move sheet with its ritual row, the allies' strip, the school badge
// and the combo-link markers. A stateless kit: every choice goes to a
// callback of the shop ("" for automatic), which runs or sends the command
// and rebuilds.
class FirstMove {
 public:
  using Pick = FirstMovePort::Pick;
  static constexpr engine::Color RITUAL = FirstMovePort::RITUAL;
  static constexpr engine::Color WARM = engine::Color::hex(0x51351eff);
  static constexpr engine::Color COOL = engine::Color::hex(0x1a1424ff);
  static constexpr engine::Color RITUAL_FILL = engine::Color::hex(0x4c2863ff);
  static constexpr engine::Color RITUAL_OTHER = engine::Color::hex(0x21182fff);
  static constexpr engine::Color RITUAL_BOX = engine::Color::hex(0x170f24ff);
  static constexpr engine::Color BADGE_FILL = engine::Color::hex(0x100c20ff);
  static constexpr engine::Color ARMED = engine::Color::hex(0xb0ffe1ff);
  static constexpr double FLAG_ALPHA_AUTO = 0.56;
  static constexpr int PAGE_WIDTH = 1390;
  static constexpr std::string_view ARROW = "assets/ui/urgency_arrow_195.png";

  // The guide's words the sheet shows of a card: its short role ("" for
  // none) and its effect text at the star, fork and temper it has in the
  // build. The program fills them; without them the captions fall back to
  // the school name and the tooltips carry no effect line.
  struct Words {
    std::function<std::string(const std::string& id)> role;
    std::function<std::string(const std::string& id, const std::vector<BuildEntry>& build)> effect;
  };

  FirstMove() = delete;

  // ---- the shop's pieces
  static std::unique_ptr<engine::Button> header();
  static void refresh(engine::Button& button, std::string_view chosen_id);
  static engine::Button* attach(engine::Control& card, bool active, std::function<void()> toggle);
  static std::string opening_note(const Participant& player, int round);
  static void fill(engine::BoxContainer& column, const Participant& player, Pick choose, Pick choose_ritual = {},
                   Pick share = {}, const std::vector<TournamentSeat>& players = {}, const Words& words = {});

  // ---- team marks
  // The school an ally announced; "" for an eliminated, disconnected or
  // technical ally and for anything that is not a catalogue school.
  static std::string school_for(const Participant& ally);
  static engine::Control* badge(engine::Control& parent, std::string_view school, engine::Vec2 point, double size);
  static void allies(engine::Control& strip, const Participant& player, const std::vector<TournamentSeat>& players,
                     bool compact = false);
  static void refresh_links(engine::Control& strip, const Participant& player,
                            const std::vector<TournamentSeat>& players);

  // The seat's team-mates in seat order.
  static std::vector<const Participant*> mates(const Participant& player, const std::vector<TournamentSeat>& players);
  // The place of ritual `index` in a cycle of `count` that starts at `start`, from 1.
  static int ritual_number(int index, int start, int count) { return ((index - start + count) % count) + 1; }
};

}  // namespace velkor
