// The room panel inside a room: what the copy button delivers, and the
// lineup of seats.
#include <memory>
#include <string>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/grid_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/text_field.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "online/team_room_controls.h"
#include "run/player_profile.h"

namespace velkor {

using engine::Color;
using engine::Label;
using engine::Vec2;

// Copies the members into plain lines, then refreshes two things under separate guards: the copy
// text when the room code changes, and the seats when what they show changes. Entries that are not
// objects are skipped, so they take no seat.
void TeamRoomControls::show_room(const Value& group) {
  const bool friendly = get_bool(group, "friendly", false);
  Value roster = make_array();
  if (has_member(group, "members") && member(group, "members").is_array()) {
    for (const Value& row : member(group, "members")) {
      if (!row.is_object()) continue;
      Value line = make_dict();
      line["name"] = PlayerProfile::display_name(row);
      // An empty rating in a friendly room also keeps rating changes out of the key below, so they
      // cause no redraw there.
      line["rating"] = friendly || !has_member(row, "rating") ? Value("") : member(row, "rating");
      line["ready"] = get_bool(row, "ready", false);
      // A missing flag counts as connected, while a missing "ready" counts as not ready.
      line["online"] = get_bool(row, "online", true);
      line["self"] = get_bool(row, "self", false);
      roster.push_back(std::move(line));
    }
  }
  const std::string code = get_string(group, "code", "");
  // _address is read only when the code changes, so it must already be set by then. The typed
  // text, the awaited code and the preview belong to the time before this room and are dropped
  // with it.
  if (code != _room_code) {
    _room_code = code;
    _local_only = is_loopback(_address);
    // The code is enough when the address is loopback or equals a non-empty shared_server; with
    // another address the delivery is the whole invitation.
    const bool code_alone = _local_only || (!shared_server.empty() && _address == shared_server);
    _delivery = code_alone ? code : invitation(_address, code);
    _copy->set_text(code + "   ·   " +
                    (_local_only ? "Копировать   ·   Только этот компьютер"
                                 : (code_alone ? "Скопировать код" : "Копировать приглашение")));
    _field->set_text("");
    _awaited.clear();
    _preview = make_dict();
  }
  // Outside the guard above, so the short touch caption replaces the long one on each call.
  if (touch && _local_only) _copy->set_text(code + "   ·   Скопировать");
  _copy->set_tooltip_text(_local_only ? "Скопировать код. На другом ПК он не сработает." : _delivery);

  const int64_t fallback = teams || friendly ? 3 : 8;
  const int capacity = static_cast<int>(get_int_in(group, "capacity", 1, 8, fallback));
  // The dumped key holds all that the seats depend on. An unchanged key leaves the existing seat
  // controls in place instead of rebuilding them.
  Value key = make_array();
  key.push_back(friendly);
  key.push_back(capacity);
  key.push_back(roster);
  const std::string roster_key = key.dump();
  if (roster_key == _roster_key) return;
  _roster_key = roster_key;
  draw_lineup(group, capacity, roster);
}

void TeamRoomControls::draw_lineup(const Value& group, int capacity, const Value& roster) {
  const bool friendly = get_bool(group, "friendly", false);
  UiKit::clear_children(*_lineup);
  // Eight seats make two rows of four; up to three share one row and have space for a second text
  // line.
  _lineup->set_columns(capacity <= 3 ? 3 : 4);
  const bool two_lines = capacity <= 3;
  for (int seat = 1; seat <= capacity; ++seat) {
    const std::size_t index = static_cast<std::size_t>(seat - 1);
    // Seats past the roster are drawn as free, and members past the capacity are not drawn.
    const bool taken = index < roster.size();
    const Value row = taken ? roster[index] : make_dict();
    const bool self = taken && get_bool(row, "self", false);
    auto cell = UiKit::panel(UiKit::PANEL, self ? UiKit::GOLD : UiKit::LINE, 10, 8);
    cell->set_name("Seat" + std::to_string(seat));
    cell->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
    auto column = UiKit::vbox(2);
    if (!taken) {
      const bool optional = friendly && seat == 3;
      column->add_child(UiKit::label(std::to_string(seat) + "   ·   " + (optional ? "По желанию" : "Свободно"), 15,
                                     UiKit::DIM, engine::HAlign::center));
    } else {
      const bool online = get_bool(row, "online", true);
      const bool ready = get_bool(row, "ready", false);
      const std::string status = !online ? "Нет связи" : (ready ? "Готов" : "Ожидает");
      const std::string mark = !online ? "×  " : (ready ? "✓  " : "");
      // A lost link outranks readiness, and readiness outranks the player's own gold; the gold
      // border still marks the own seat.
      const Color tint = !online ? UiKit::RED : (ready ? UiKit::GREEN : (self ? UiKit::GOLD : UiKit::TEXT));
      const std::string name = get_string(row, "name", "");
      // dump() would put quotes around a string, so only other values go through it: the number
      // 1200 becomes "1200".
      const std::string rating = row["rating"].is_string() ? row["rating"].get<std::string>() : row["rating"].dump();
      auto label = UiKit::label("", 16, tint, engine::HAlign::center);
      label->set_name("SeatName");
      Label* shown = column->add_child(std::move(label));
      auto named = std::make_shared<Value>(make_dict());
      (*named)["name"] = name;
      ProfileLabel::fit_label(*shown, named, mark, false);
      cell->set_tooltip_text(friendly ? name + "  ·  " + status : name + "  ·  " + rating + "  ·  " + status);
      if (two_lines) {
        column->add_child(UiKit::label(friendly ? status : rating + "    ·    " + status, 13, UiKit::MUTED,
                                       engine::HAlign::center));
      }
    }
    cell->add_child(std::move(column));
    _lineup->add_child(std::move(cell));
  }
}

}  // namespace velkor
