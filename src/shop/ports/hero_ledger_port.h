#pragma once

#include <string_view>

namespace velkor {

class GameSession;
class LargeCards;

// The large-card view's attribute band and stat forecast quote, made by the
// hero screens. One object per view, kept across its rebuilds: it remembers
// the previous numbers so that the cells whose values changed flash.
class HeroLedgerPort {
 public:
  virtual ~HeroLedgerPort() = default;
  // Builds the band "Attributes" into `view` through its builders (cells
  // "Stat0".."Stat4" and "AllStats"), takes the seat's new numbers and
  // flashes the changed cells.
  virtual void mount(LargeCards& view, const GameSession& game) = 0;
  // The cells show the current numbers again.
  virtual void display(LargeCards& view) = 0;
  // The cells show what buying the offer in `slot` would change; nothing for
  // an offer that cannot be bought.
  virtual void preview(LargeCards& view, const GameSession& game, int slot) = 0;
  // Draws the forecast quote of card `id` (offer `slot`, or -1 for the next
  // upgrade of an owned card) over the band as "StatForecast"; false when
  // there is nothing to quote.
  virtual bool quote(LargeCards& view, const GameSession& game, std::string_view id, int slot) = 0;
};

}  // namespace velkor
