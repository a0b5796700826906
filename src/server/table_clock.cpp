/*
 * Builds one seat's clock record from a live table and writes it either as a `Value` or straight
 * into encoded bytes. `read` fills the seat's part in a single pass and keeps a pointer to the
 * round's pairs only for a plain table in battle, and that pointer decides whether `live_pairs` is
 * written at all. `to_value` and `append_entries` pick the pairs through the same filter, and
 * `append_clock` frames the encoded entries as one dictionary. The pointer borrows from the table,
 * so a clock must be used before the table's pairs change.
 */
#include "server/table_clock.h"

#include <string_view>

#include "battle/pace.h"
#include "server/msgpack_writer.h"
#include "server/table.h"

namespace velkor {

TableClock TableClock::read(const Table& table, int seat) {
  // Read at every pulse for every seated player: one pass over the state.
  TableClock clock;
  clock._seat.id = table.id();
  bool battle = false;
  bool team_table = false;
  const Value* seats = nullptr;
  // The state has many keys: each is told apart by its length first.
  using namespace std::string_view_literals;
  if (table.d.is_object()) {
    for (const auto& [key, value] : table.d.get_ref<const Value::object_t&>()) {
      const std::string_view name = key;
      // A key is found only under the case of its own length: `elapsed` has seven letters, so
      // under another case it would never match.
      switch (name.size()) {
        case 4:
          if (name == "turn"sv) {
            clock._seat.turn = as_int(value, 0);
          } else if (name == "left"sv) {
            clock._seat.left = value.is_number() ? value.get<double>() : 0.0;
          }
          break;
        case 5:
          if (name == "phase"sv) {
            battle = value == "battle";
          } else if (name == "teams"sv) {
            team_table = value == true;
          } else if (name == "seats"sv) {
            seats = &value;
          }
          break;
        case 7:
          if (name == "elapsed"sv) clock._seat.elapsed = value.is_number() ? value.get<double>() : 0.0;
          break;
        default:
          break;
      }
    }
  }
  clock._seat.ready = seats != nullptr && seats->is_array() && seat >= 0 &&
                      static_cast<std::size_t>(seat) < seats->size() &&
                      get_bool((*seats)[static_cast<std::size_t>(seat)], "ready", false);
  // The pointer is set even when the round has no pairs, so a battle then shows an empty list
  // rather than no list.
  if (!team_table && battle) clock._pairs = &table.game.current_pairs;
  return clock;
}

template <class Visit>
void TableClock::_each_live_pair(Visit visit) const {
  for (std::size_t slot = 0; slot < _pairs->size(); ++slot) {
    // A pair with no wall time counts as 0 and leaves the list as soon as the intro ends.
    if (_seat.elapsed < Pace::INTRO + (*_pairs)[slot].wall.value_or(0.0)) visit(static_cast<int64_t>(slot));
  }
}

Value TableClock::to_value() const {
  Value clock = _seat.to_value();
  if (_pairs != nullptr) {
    Value live = make_array();
    live.get_ref<Value::array_t&>().reserve(_pairs->size());
    _each_live_pair([&](int64_t slot) { live.push_back(slot); });
    clock.get_ref<Value::object_t&>().emplace_back("live_pairs", std::move(live));
  }
  return clock;
}

void TableClock::append_entries(std::string& out) const {
  _seat.append_entries(out);
  if (_pairs == nullptr) return;
  // The array header carries the count and comes before the items, so the live pairs are counted
  // in a pass of their own.
  std::size_t live = 0;
  _each_live_pair([&](int64_t) { ++live; });
  // A round has a handful of pairs: their list is put together on the stack.
  constexpr std::size_t kFewPairs = 15;
  if (_pairs->size() <= kFewPairs) {
    // The key takes 11 bytes, the header of at most 15 items one, and an integer at most 9: 12 +
    // 135 = 147 of the 151 bytes here. Raising `kFewPairs` past 15 would break the one-byte
    // header.
    char list[16 + 9 * kFewPairs];
    char* at = MsgpackWriter::put_key(list, "live_pairs");
    at = MsgpackWriter::put_small_array(at, live);
    _each_live_pair([&](int64_t slot) { at = MsgpackWriter::put_integer(at, slot); });
    out.append(list, static_cast<std::size_t>(at - list));
    return;
  }
  MsgpackWriter::key(out, "live_pairs");
  MsgpackWriter::array_header(out, live);
  _each_live_pair([&](int64_t slot) { MsgpackWriter::integer(out, slot); });
}

SeatClock Table::append_clock(std::string& out, int i, bool paused) const {
  const TableClock clock = TableClock::read(*this, i);
  out.reserve(out.size() + TableClock::FRAME_RESERVE + clock.seat().id.size());
  // The extra entry is `paused`, appended last. The header must match the number of entries that
  // follow, or the frame cannot be decoded.
  MsgpackWriter::map_header(out, clock.entries() + 1);
  clock.append_entries(out);
  MsgpackWriter::paused(out, paused);
  return clock.seat();
}

}  // namespace velkor
