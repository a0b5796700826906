#pragma once

#include <optional>
#include <string>

#include "core/value.h"
#include "net/protocol.h"
#include "net/return_view.h"
#include "server/seat_clock.h"
#include "server/services/cup_tables.h"
#include "server/services/server_service.h"

namespace velkor {

class TeamTable;

// The live tables (1 × 1 `Table` and 3 × 3 `TeamTable`) as the router, the
// sign-in and the cups reach them. The seat is the index of the key in the
// table's users; the shared `membership` index says who sits where.
class TableService : public ServerService, public CupTables {
 public:
  std::string_view name() const override { return "tables"; }
  std::vector<std::string_view> checkpoint_keys() const override { return {"tables"}; }

  // The seat's snapshot (Table.snapshot); with the duel history when asked.
  // Null when the table has no such seat.
  virtual Value snapshot(const std::string& table_id, int seat, bool with_history) = 0;
  // Runs one action of the seat (Table.act): the ActionReply, null when the
  // table cannot take it. The table marks itself dirty when it changed.
  virtual Value act(const std::string& table_id, int seat, const Value& request) = 0;
  // True once, when the table changed since the last call (its dirty mark is cleared).
  virtual bool take_dirty(const std::string& table_id) = 0;
  // The pulse's clock of the seat (the frozen one of a silently ending
  // table, else the seat's own), `paused` as asked; null when none.
  virtual Value pulse_clock(const std::string& table_id, int seat, bool paused) = 0;
  // pulse_clock encoded as a server frame into `frame`, with the seat clock
  // it shows in `shown` (none when it shows none); false when there is none.
  virtual bool pulse_frame(const std::string& table_id, int seat, bool paused, std::string& frame,
                           std::optional<SeatClock>& shown) {
    const Value clock = pulse_clock(table_id, seat, paused);
    if (clock.is_null()) return false;
    frame = Protocol::encode_server_frame(clock);
    shown = SeatClock::shown_by(clock);
    return true;
  }
  // What the return status shows of the seat: technical, eliminated, mode, round, phase.
  virtual ReturnView::Seat return_seat(const std::string& table_id, int seat) = 0;
  // 3 × 3 presence: the seat's allies learn that its player left or is back.
  virtual void shop_presence(const std::string& key, bool offline) = 0;
  // The 3 × 3 table of that id; null for a solo table or none.
  virtual TeamTable* team_table(const std::string& /*table_id*/) { return nullptr; }
  // 3 × 3: the seat's support packet goes to every other seat of its trio
  // that may signal now.
  virtual void notify_support(const std::string& /*table_id*/, int /*seat*/) {}
  // Brings the saved form in the state up to date for every table that
  // players' commands changed since the last call. The server calls it right
  // before it writes a checkpoint or a journal record, so a busy table is
  // copied once per write instead of once per command.
  virtual void store_tables() {}
};

}  // namespace velkor
