// The room panel: its build, the form's validation and joining, copying.
// The room's lineup is drawn in team_room_controls_lineup.cpp.
#include "online/team_room_controls.h"

#include <utility>
#include <vector>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/grid_container.h"
#include "engine/gui_router.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "kit/ui_kit.h"
#include "core/text_trim.h"
#include "net/client.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Label;
using engine::Vec2;

namespace {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Six characters from 0-9 and A-F. Lower case is refused here, so parse_invitation() raises the
// text first: "ab12cd" fails, "AB12CD" passes.
bool room_code(std::string_view code) {
  if (code.size() != 6) return false;
  for (char c : code) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

// ---- statics

std::string TeamRoomControls::invitation(std::string_view address, std::string_view code) {
  // The order matters: parse_invitation() splits on spaces and takes the last piece as the code.
  // An address that does not validate is left out.
  if (Client::valid_address(address)) return std::string(address).append(" ").append(code);
  return std::string(code);
}

bool TeamRoomControls::is_loopback(std::string_view address) {
  // The host is what lies between the second and the third "/".
  std::size_t first = address.find('/');
  if (first == std::string_view::npos) return false;
  const std::size_t second = address.find('/', first + 1);
  if (second == std::string_view::npos) return false;
  const std::size_t third = address.find('/', second + 1);
  const std::string host =
      ascii_lower(address.substr(second + 1, third == std::string_view::npos ? std::string_view::npos
                                                                              : third - second - 1));
  // Tested before the port is cut off: an IPv6 host has colons of its own, and cutting at the
  // first one would leave just "[".
  if (host.starts_with("[::1]")) return true;
  const std::string name = host.substr(0, host.find(':'));
  return name == "127.0.0.1" || name == "localhost";
}

// Accepts a code, or an address and a code, with spaces, tabs or line breaks around and between
// them. " ab12cd" gives code AB12CD and an empty address; empty text, three pieces, a bad code or
// an invalid address give nullopt.
std::optional<TeamRoomControls::Invitation> TeamRoomControls::parse_invitation(std::string_view text) {
  std::string flat;
  flat.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r' || c == '\t') {
      flat.push_back(' ');
    } else if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0xA0) {
      flat.push_back(' ');  // a no-break space
      ++i;
    } else {
      flat.push_back(c);
    }
  }
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < flat.size()) {
    // Without a further space find() gives npos, and min() turns it into the end of the text,
    // which ends the loop. In "a  b" the second space gives end == at, so no empty piece is
    // stored.
    const std::size_t end = std::min(flat.find(' ', at), flat.size());
    if (end > at) pieces.push_back(flat.substr(at, end - at));
    at = end + 1;
  }
  if (pieces.empty() || pieces.size() > 2) return std::nullopt;
  Invitation parsed;
  parsed.code = ascii_upper(pieces.back());
  if (!room_code(parsed.code)) return std::nullopt;
  // An invalid address rejects the whole text; falling back to the code would look for the room on
  // the current server.
  if (pieces.size() == 2) {
    if (!Client::valid_address(pieces.front())) return std::nullopt;
    parsed.address = pieces.front();
  }
  return parsed;
}

// ---- build

TeamRoomControls::TeamRoomControls() : Control("TeamRoomControls") {}

void TeamRoomControls::on_ready() { build(); }

void TeamRoomControls::build() {
  // refresh(), enable_creation() and inspect_code() also call build(), so the widgets exist even
  // before on_ready(). The flag is set ahead of the refresh() below, which calls build() again and
  // would otherwise recurse without end. `teams`, `touch` and `friendly_test` shape the widgets,
  // so they have to be set before the first of these calls.
  if (_built) return;
  _built = true;
  auto column = UiKit::vbox(10);
  column->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // The argument runs first, so the row of kinds lands above the form. A create button it did not
  // use passes to the form as an owning pointer.
  build_form(*column, build_kinds(*column));
  build_room_row(*column);
  auto status = UiKit::label("", 16, UiKit::MUTED, engine::HAlign::center, true);
  status->set_name("RoomStatus");
  status->set_max_lines(2);
  _status = column->add_child(std::move(status));
  auto lineup = std::make_unique<engine::GridContainer>(3, "RoomLineup");
  _lineup = column->add_child(std::move(lineup));
  build_vote_row(*column);
  engine::BoxContainer* box = add_child(std::move(column));
  // The block is as tall as what it shows.
  box->resized.connect(*this, [this, box] { set_custom_minimum_size(Vec2(0, box->minimum_size().y)); });
  refresh(make_dict(), false);
}

// Returns the create button when the form should hold it, or null when it already sits in this
// row. `_create` is therefore set in exactly one of build_kinds() and build_form().
std::unique_ptr<Button> TeamRoomControls::build_kinds(engine::BoxContainer& column) {
  const bool create_in_kinds = !teams && !touch && !friendly_test;
  auto create = UiKit::button(teams ? (touch ? "Создать тройку" : "Собрать тройку")
                                    : (touch ? "Создать группу" : "Пригласить за стол"),
                              UiKit::GOLD, touch ? 72 : 48, touch ? 22 : 17);
  create->set_name("CreateRoom");
  create->pressed.connect(*this, [this] {
    Value message = make_dict();
    message["type"] = "party_create";
    message["teams"] = teams;
    message["cup"] = cup;
    emit(message);
  });
  auto kinds = UiKit::hbox(14);
  kinds->set_name("RoomKinds");
  if (create_in_kinds) {
    auto cell = UiKit::vbox(4);
    cell->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
    create->set_tooltip_text("Соберите группу по коду. Сервер найдёт остальных участников.");
    _create = cell->add_child(std::move(create));
    cell->add_child(UiKit::label("Создайте комнату по коду. Каждый играет за себя.", 14, UiKit::MUTED,
                                 engine::HAlign::center, true));
    kinds->add_child(std::move(cell));
  }
  if (friendly_test) {
    auto cell = UiKit::vbox(4);
    cell->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
    auto friendly = UiKit::button("Дружеская", UiKit::GREEN, touch ? 72 : 48, touch ? 22 : 17);
    friendly->set_name("CreateFriendly");
    friendly->set_tooltip_text("Создать комнату только для друзей. Матч начнётся сразу, когда все будут готовы.");
    friendly->pressed.connect(*this, [this] {
      Value message = make_dict();
      message["type"] = "party_create";
      message["teams"] = false;
      message["friendly"] = true;
      emit(message);
    });
    _friendly = cell->add_child(std::move(friendly));
    cell->add_child(UiKit::label("2–3 игрока  ·  без рейтинга", 14, UiKit::MUTED, engine::HAlign::center));
    kinds->add_child(std::move(cell));
  }
  _kinds = column.add_child(std::move(kinds));
  if (create_in_kinds) return nullptr;
  // The form row takes it; in the friendly mode it stays hidden.
  _create_in_form = true;
  return create;
}

// Makes both the text field and the code button in each mode and shows one of them. The hidden
// field still holds the text on touch, because current_code() and inspect_code() work through it.
void TeamRoomControls::build_form(engine::BoxContainer& column, std::unique_ptr<Button> create) {
  auto row = UiKit::hbox(10);
  row->set_name("RoomForm");
  if (create) _create = row->add_child(std::move(create));
  auto field = std::make_unique<engine::TextField>("Invitation");
  field->set_max_length(static_cast<int>(MAX_CODE_TEXT));
  field->set_placeholder(teams ? "Код или приглашение" : "Код комнаты или приглашение");
  field->set_tooltip_text("Код комнаты или приглашение вместе с адресом сервера");
  field->set_custom_minimum_size(Vec2(0, 48));
  field->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
  field->text_changed.connect(*this, [this](const std::string&) { edited(); });
  field->text_submitted.connect(*this, [this](const std::string&) { join(); });
  _field = row->add_child(std::move(field));
  auto type_code = UiKit::button("Ввести код", UiKit::MUTED, 72, 22);
  type_code->set_name("TypeRoomCode");
  type_code->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
  type_code->pressed.connect(*this, [this] {
    if (edit_code) edit_code();
  });
  _type_code = row->add_child(std::move(type_code));
  auto enter = UiKit::button("Проверить", UiKit::BLUE, touch ? 72 : 48, touch ? 22 : 17);
  enter->set_name("EnterRoom");
  enter->pressed.connect(*this, [this] { join(); });
  _enter = row->add_child(std::move(enter));
  _field->set_visible(!touch);
  _type_code->set_visible(touch);
  _form = column.add_child(std::move(row));
}

void TeamRoomControls::build_room_row(engine::BoxContainer& column) {
  auto row = UiKit::hbox(10);
  row->set_name("RoomRow");
  auto copy_button = UiKit::button("", UiKit::GOLD, touch ? 72 : 48, touch ? 20 : 16);
  copy_button->set_name("CopyInvite");
  copy_button->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
  copy_button->pressed.connect(*this, [this] { copy(); });
  _copy = row->add_child(std::move(copy_button));
  auto leave = UiKit::quiet_button("Выйти из комнаты", UiKit::RED, touch ? 72 : 48, touch ? 20 : 15);
  leave->set_name("LeaveRoom");
  leave->pressed.connect(*this, [this] {
    Value message = make_dict();
    message["type"] = "party_leave";
    emit(message);
  });
  _leave = row->add_child(std::move(leave));
  _room_row = column.add_child(std::move(row));
}

void TeamRoomControls::build_vote_row(engine::BoxContainer& column) {
  auto row = UiKit::hbox(10);
  row->set_name("RegroupRow");
  auto allies = UiKit::label("", 16, UiKit::TEXT);
  allies->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
  allies->set_ellipsis(true);
  allies->set_mouse_filter(MouseFilter::pass);
  _allies = row->add_child(std::move(allies));
  auto vote = UiKit::button("", UiKit::GREEN, touch ? 72 : 48, touch ? 20 : 16);
  vote->set_name("Regroup");
  vote->pressed.connect(*this, [this] {
    // Disabling the button at once stops a second press from sending another vote; the next
    // refresh() with an offer sets it again through show_vote(). The vote is a toggle: `accepted`
    // true sends yes = false.
    if (_offer.empty() || _vote->is_disabled()) return;
    _vote->set_disabled(true);
    Value message = make_dict();
    message["type"] = "regroup";
    message["id"] = member(_offer, "id");
    message["yes"] = !get_bool(_offer, "accepted", false);
    emit(message);
  });
  _vote = row->add_child(std::move(vote));
  _vote_row = column.add_child(std::move(row));
}

void TeamRoomControls::emit(const Value& message) {
  if (request) request(message);
}

// ---- interface

void TeamRoomControls::refresh(const Value& group, bool enabled, std::string_view address, const Value& offer) {
  build();
  const std::string link(TextTrim::edges(address, " "));
  // A preview, a pending check and its error belong to one server, so they go when the address
  // changes or the panel is disabled. The comparison needs the old `_address`, so the assignment
  // comes after it.
  if (!enabled || link != _address) {
    _awaited.clear();
    _problem.clear();
    _preview = make_dict();
  }
  _enabled = enabled;
  _address = link;
  _offer = teams && enabled && offer.is_object() ? offer : make_dict();
  show_vote(enabled);
  _in_room = group.is_object() && !group.empty();
  _form->set_visible(!_in_room);
  _status->set_visible(!_in_room);
  _kinds->set_visible(!_in_room && !teams && (!touch || friendly_test));
  if (_create_in_form) _create->set_visible(!_in_room && !friendly_test);
  _room_row->set_visible(_in_room);
  _lineup->set_visible(_in_room);
  enable_creation(enabled);
  _field->set_editable(true);
  // Clearing the code outside a room makes copy() do nothing. validate() comes last because it
  // reads the address and the visibility of the vote row and the form set above.
  if (!_in_room) {
    _roster_key.clear();
    _room_code.clear();
    validate();
    return;
  }
  show_room(group);
}

void TeamRoomControls::show_vote(bool enabled) {
  const bool shown = !_offer.empty();
  _vote_row->set_visible(shown);
  if (!shown) return;
  std::string names;
  if (has_member(_offer, "allies") && member(_offer, "allies").is_array()) {
    for (const Value& ally : member(_offer, "allies")) {
      if (!ally.is_string()) continue;
      if (!names.empty()) names += "  ·  ";
      names += ally.get<std::string>();
    }
  }
  _allies->set_text(names);
  const bool accepted = get_bool(_offer, "accepted", false);
  // With ready 2, left 15 and no consent yet, the text reads "Остаться втроём   ·   2/3   ·   15
  // с"; missing numbers show as 0.
  _vote->set_text(std::string(accepted ? "Снять согласие" : "Остаться втроём") + "   ·   " +
                  std::to_string(get_int(_offer, "ready", 0)) + "/3   ·   " + std::to_string(get_int(_offer, "left", 0)) +
                  " с");
  _vote->set_disabled(!enabled);
  const std::string tip = "Ваши союзники   ·   " + names +
                          "\nТолько с согласия всех троих. Прежняя группа сохранится.\nПодбор начнётся после "
                          "отдельного подтверждения.";
  _vote->set_tooltip_text(tip);
  _allies->set_tooltip_text(tip);
}

void TeamRoomControls::enable_creation(bool enabled) {
  build();
  if (_create != nullptr) _create->set_disabled(!enabled);
  if (_friendly != nullptr) _friendly->set_disabled(!enabled);
}

std::string TeamRoomControls::current_code() const { return _field != nullptr ? _field->text() : std::string(); }

void TeamRoomControls::inspect_code(std::string_view code) {
  build();
  _field->set_text(code);
  edited();
}

void TeamRoomControls::show_preview(const Value& message) {
  // Takes only the answer to the code being checked. If AB12CD was asked and the field then
  // changed to AB12CE, the late answer for AB12CD is dropped and cannot describe the wrong room.
  if (_awaited.empty() || get_string(message, "code", "") != _awaited || !_form->is_visible()) return;
  _preview = message;
  _awaited.clear();
  validate();
}

// Returns true when the error needs no further handling by the caller. An error naming another
// code is stale and swallowed; one without a code counts as the answer to the pending check, or
// gives false when none is pending.
bool TeamRoomControls::preview_error(std::string_view message, std::string_view code) {
  if (!code.empty() && code != _awaited) return true;
  if (_awaited.empty()) return false;
  // Has to be cleared before validate(), which shows a pending check ahead of a problem.
  _awaited.clear();
  _problem = std::string(message);
  validate();
  return true;
}

// ---- the form

void TeamRoomControls::set_status(std::string text, Color colour) {
  _status->set_text(std::move(text));
  _status->set_color_override("font_color", colour);
}

// Derives the status line and the buttons from the field text, `_awaited`, `_problem` and
// `_preview`. It sends nothing and changes none of those four, so it can run after every change of
// them.
void TeamRoomControls::validate() {
  _status->set_visible(_form->is_visible() && (!_vote_row->is_visible() || !current_code().empty()));
  const std::string text = current_code();
  const auto parsed = parse_invitation(text);
  const bool has_preview = !_preview.empty();
  _enter->set_text(has_preview ? "Войти" : "Проверить");
  if (touch) {
    if (parsed) {
      _type_code->set_text(parsed->code + "   ✎");
      _type_code->set_tooltip_text("Изменить код");
    } else {
      _type_code->set_text("Ввести код");
      _type_code->set_tooltip_text("");
    }
    _type_code->set_disabled(!link_up());
    _enter->set_visible(parsed.has_value());
    if (_create_in_form) {
      _create->set_visible(!parsed && !friendly_test && _form->is_visible());
    }
  }
  // An invitation that names an address can be followed without a connection, even when it is the
  // current address; a bare code needs the link.
  const bool elsewhere = parsed && !parsed->address.empty() && (parsed->address != _address || !link_up());
  // `!parsed` comes first, so the later tests never read an empty optional. A pending check blocks
  // a second one.
  _enter->set_disabled(!parsed || (!link_up() && parsed->address.empty()) || !_awaited.empty());

  // The first matching case wins. The branches after `!parsed` rely on it to use `parsed`, and the
  // other-server case precedes the link test because it needs no link.
  if (TextTrim::edges(text, " ").empty()) {
    set_status(teams ? "Войдите по коду команды или начните подбор." : "Введите код, чтобы проверить состав перед входом.",
               UiKit::MUTED);
  } else if (!parsed) {
    set_status("Введите код из 6 знаков или вставьте приглашение целиком.", UiKit::MUTED);
  } else if (elsewhere) {
    set_status("Проверить комнату " + parsed->code + " на другом сервере?\n" + parsed->address, UiKit::GOLD);
  } else if (!link_up()) {
    set_status("Подключитесь к серверу друга или вставьте адрес вместе с кодом.", UiKit::MUTED);
  } else if (!_awaited.empty()) {
    set_status("Проверяем комнату…", UiKit::MUTED);
  } else if (!_problem.empty()) {
    set_status(_problem, UiKit::RED);
  } else if (has_preview && get_string(_preview, "code", "") == parsed->code) {
    const bool friendly = get_bool(_preview, "friendly", false);
    if (friendly != friendly_test) {
      // join() stops on a disabled button, so this also blocks entry through the field's submit.
      _enter->set_disabled(true);
      set_status(friendly_test ? "Рейтинговый код. Выберите 1×1 или 3×3." : "Эта комната недоступна.", UiKit::GOLD);
      return;
    }
    const bool preview_teams = get_bool(_preview, "teams", false);
    std::string mode = friendly ? "Дружеская · без рейтинга" : (preview_teams ? "Команды 3×3" : "Турнир 1 × 1");
    // A room of the other team mode is allowed: join() sends the preview's `teams`, not the
    // panel's.
    if (preview_teams != teams) mode += "   ·   Режим изменится";
    const int64_t free = get_int(_preview, "free", 0);
    set_status(mode + "\n" + get_string(_preview, "host", "") + "   ·   Свободно мест " + std::to_string(free) + " из " +
                   std::to_string(get_int(_preview, "capacity", 0)),
               free > 0 ? UiKit::GREEN : UiKit::GOLD);
    // The button stays enabled for a full room, and join() then asks for a new preview instead of
    // entering.
    if (free <= 0) _enter->set_text("Проверить ещё");
  } else {
    set_status("Проверьте код, чтобы увидеть создателя и режим.", UiKit::MUTED);
  }
}

void TeamRoomControls::edited() {
  // Each edit voids the last check, since its result described the old text.
  _awaited.clear();
  _problem.clear();
  _preview = make_dict();
  validate();
  if (!link_up()) return;
  const auto parsed = parse_invitation(current_code());
  // With the preview just cleared, this join() can only ask for a preview, never enter. An
  // invitation to another server waits for a press, so typing alone does not switch servers.
  if (parsed && (parsed->address.empty() || parsed->address == _address)) join();
}

// Works in two steps. The first call for a code sends party_preview; once show_preview() has
// stored an answer with free places, the next call sends party_enter. With free = 0 it previews
// again.
void TeamRoomControls::join() {
  // Brings the button's state up to date, because a submit from the field does not pass through
  // the button.
  validate();
  if (_enter->is_disabled()) return;
  const auto parsed = parse_invitation(current_code());
  if (!parsed) return;
  if (!parsed->address.empty() && (parsed->address != _address || !link_up())) {
    if (invite) invite(parsed->address, parsed->code);
    return;
  }
  const bool previewed = !_preview.empty() && get_string(_preview, "code", "") == parsed->code;
  if (!previewed || get_int(_preview, "free", 0) <= 0) {
    // Set before emit(), so an answer that arrives during the call already matches in
    // show_preview(). validate() then shows the check as running and disables the button.
    _awaited = parsed->code;
    _problem.clear();
    _preview = make_dict();
    validate();
    Value message = make_dict();
    message["type"] = "party_preview";
    message["code"] = parsed->code;
    emit(message);
    return;
  }
  Value message = make_dict();
  message["type"] = "party_enter";
  message["code"] = parsed->code;
  message["teams"] = get_bool(_preview, "teams", false);
  message["cup"] = false;
  if (get_bool(_preview, "friendly", false)) message["friendly"] = true;
  emit(message);
}

void TeamRoomControls::copy() {
  const engine::GuiRouter* gui = router();
  engine::Display* display = gui != nullptr ? gui->display() : nullptr;
  if (display == nullptr || !display->has_clipboard() || _room_code.empty()) return;
  display->set_clipboard_text(_delivery);
  // The label tells a bare code from an invitation with an address by comparing `_delivery` with
  // the code; `_local_only` takes precedence over both.
  const bool code_alone = _delivery == _room_code;
  _copy->set_text(_room_code + "   ·   " +
                  (_local_only ? "Скопирован   ·   Только этот компьютер"
                               : (code_alone ? "Код скопирован" : "Приглашение скопировано")));
}

}  // namespace velkor
