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
#include "engine/control.h"
#include "engine/vec2.h"

namespace velkor {

// The first-move pieces of the upgrade sheets that the shop shows: the
// button of the full layout and the page of the first-move sheet.
class FirstMovePort {
 public:
  // The ink of the first ritual's marks.
  static constexpr engine::Color RITUAL = engine::Color::hex(0xdcb9ffff);

  virtual ~FirstMovePort() = default;
  // The first-move button named "FirstMove" with its flag.
  virtual std::unique_ptr<engine::Button> header() = 0;
  // "Первый ход   ·   %s   ›" with the chosen card's name or "Авто", and its tooltip.
  virtual void refresh(engine::Button& button, std::string_view chosen_id) = 0;
  // The first-move flag and the hover-shown "PrepareFirst" button on an owned
  // card that may be prepared first; the button calls `toggle`. Answers the
  // button.
  virtual engine::Button* attach(engine::Control& card, bool active, std::function<void()> toggle) = 0;
  // Why the first move matters in this round's duel, or "".
  virtual std::string opening_note(const Participant& player, int round) const = 0;
  using Pick = std::function<void(const std::string&)>;
  // Fills the first-move sheet's column for the seat: a card calls `choose`
  // with its id ("" for automatic), a ritual `ritual`; with `share` set (team
  // matches) a card can be signalled to the team-mates.
  virtual void fill(engine::BoxContainer& column, const Participant& seat, Pick choose, Pick ritual, Pick share,
                    const std::vector<TournamentSeat>& seats) = 0;

  // ---- team marks
  // The school a team-mate announced for its first move, "" for none (also
  // for an eliminated, disconnected or technical one).
  virtual std::string school_for(const Participant& ally) const = 0;
  // A round badge "OpeningSchool" of `size` at `point` in `parent`.
  virtual engine::Control* badge(engine::Control& parent, std::string_view school, engine::Vec2 point,
                                 double size) = 0;
  // Refills `strip` with the team-mates' portraits and announced schools;
  // the compact form also dresses the roster button it sits in.
  virtual void allies(engine::Control& strip, const Participant& player, const std::vector<TournamentSeat>& players,
                      bool compact) = 0;
  // Re-reads the allies' announcements into the open sheet's link markers.
  virtual void refresh_links(engine::Control& strip, const Participant& player,
                             const std::vector<TournamentSeat>& players) = 0;
};

}  // namespace velkor
