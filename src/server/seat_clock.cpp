#include "server/seat_clock.h"

#include "server/msgpack_writer.h"

namespace velkor {

namespace {

// Any number as a real, as the tables write their times; 0.0 when none.
double number(const Value& record, std::string_view key) {
  const Value& value = member(record, key);
  return value.is_number() ? value.get<double>() : 0.0;
}

}  // namespace

std::optional<SeatClock> SeatClock::shown_by(const Value& record) {
  const std::string type = get_string(record, "type", "");
  if ((type != "match" && type != "clock") || !has_member(record, "turn") || !has_member(record, "id")) {
    return std::nullopt;
  }
  SeatClock clock;
  clock.id = get_string(record, "id", "");
  clock.turn = get_int(record, "turn", 0);
  clock.left = number(record, "left");
  clock.elapsed = number(record, "elapsed");
  clock.ready = get_bool(record, "ready", false);
  return clock;
}

Value SeatClock::to_value() const {
  Value clock = make_dict();
  Value::object_t& keys = clock.get_ref<Value::object_t&>();
  keys.reserve(ENTRIES + 2);  // room for what the table and the pulse add
  keys.emplace_back("type", "clock");
  keys.emplace_back("id", id);
  keys.emplace_back("turn", turn);
  keys.emplace_back("left", left);
  keys.emplace_back("elapsed", elapsed);
  keys.emplace_back("ready", ready);
  return clock;
}

void SeatClock::append_entries(std::string& out) const {
  // Sent to every seated player at every pulse: put together on the stack
  // around the id and appended in three pieces.
  char head[16];
  char* at = MsgpackWriter::put_key(head, "type");
  at = MsgpackWriter::put_key(at, "clock");
  at = MsgpackWriter::put_key(at, "id");
  out.append(head, static_cast<std::size_t>(at - head));
  MsgpackWriter::string(out, id);
  char tail[64];
  at = MsgpackWriter::put_key(tail, "turn");
  at = MsgpackWriter::put_integer(at, turn);
  at = MsgpackWriter::put_key(at, "left");
  at = MsgpackWriter::put_real(at, left);
  at = MsgpackWriter::put_key(at, "elapsed");
  at = MsgpackWriter::put_real(at, elapsed);
  at = MsgpackWriter::put_key(at, "ready");
  at = MsgpackWriter::put_flag(at, ready);
  out.append(tail, static_cast<std::size_t>(at - tail));
}

std::string SeatClock::pulse_frame(bool paused) const {
  std::string frame;
  frame.reserve(64 + id.size());
  MsgpackWriter::map_header(frame, ENTRIES + 1);
  append_entries(frame);
  MsgpackWriter::paused(frame, paused);
  return frame;
}

}  // namespace velkor
