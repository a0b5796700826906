/*
 * Builds an overlay for editing the server address and reports the player's choice through
 * signals. `setup` creates the widgets, and each edit then runs `refresh_state`, which compares
 * the trimmed text with the connected address to set the lamp and hint. `accept` checks the
 * address and either shows the refusal in the hint or closes the overlay and emits `picked`. Both
 * that path and the home-server button call `close` before emitting, which works because the
 * overlay is only queued for deletion at that point.
 */
#include "online/connection_settings.h"

#include <memory>
#include <utility>

#include "core/text_trim.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/input_actions.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/scene_tree.h"
#include "engine/text_field.h"
#include "kit/ui_kit.h"
#include "net/client.h"

namespace velkor {

using engine::Button;
using engine::Vec2;

namespace {

// `build_host_row` starts with the closed text and a hidden row; its handler changes both
// together, so the arrow matches what is shown.
constexpr std::string_view EXPAND_CLOSED = "Домашний сервер   ▾";
constexpr std::string_view EXPAND_OPEN = "Домашний сервер   ▴";

}  // namespace

ConnectionSettings::ConnectionSettings() : Control("ConnectionSettings") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::stop);
  set_process_unhandled_input(true);
}

// Adds its widgets without clearing earlier ones, so a second call would stack another dimmer and
// panel on the first.
void ConnectionSettings::setup(std::string_view current, std::string_view standard, bool hosting,
                               bool can_host, bool connected) {
  _standard = std::string(standard);
  // An empty `_connected` stands for no link. The address is trimmed because `refresh_state`
  // compares it with trimmed text; a stray space would otherwise make the same address look
  // different.
  _connected = connected ? std::string(TextTrim::edges(current)) : std::string();

  auto dim = std::make_unique<engine::ColorRect>(engine::Color(0.01, 0.02, 0.05, 0.72), "SettingsDim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  dim->set_mouse_filter(MouseFilter::stop);
  add_child(std::move(dim));
  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = UiKit::glass_panel(UiKit::BLUE, 28);
  panel->set_custom_minimum_size(Vec2(820, 0));
  auto column = UiKit::vbox(14);

  auto header = UiKit::hbox(12);
  header->add_child(UiKit::display("Настройки сети", 34, UiKit::GOLD_2));
  header->add_child(UiKit::hsep_spacer());
  Button* back = header->add_child(UiKit::quiet_button("Назад   Esc", UiKit::MUTED, 44, 16));
  back->set_name("CloseSettings");
  back->pressed.connect(*this, [this] { close(); });
  column->add_child(std::move(header));

  auto caption_row = UiKit::hbox(12);
  caption_row->add_child(UiKit::label("Адрес игрового сервера", 18, UiKit::MUTED));
  caption_row->add_child(UiKit::hsep_spacer());
  auto lamp = UiKit::label("", 18, UiKit::GOLD);
  lamp->set_name("ConnectionState");
  state = caption_row->add_child(std::move(lamp));
  column->add_child(std::move(caption_row));

  auto field = std::make_unique<engine::TextField>("ServerAddress");
  field->set_max_length(static_cast<int>(Client::MAX_ADDRESS));
  field->set_placeholder("Адрес сервера   ·   wss://…");
  field->set_clear_button(true);
  field->set_custom_minimum_size(Vec2(0, 56));
  field->set_text(current);
  field->text_changed.connect(*this, [this](const std::string& text) { refresh_state(text); });
  field->text_submitted.connect(*this, [this](const std::string&) { accept(); });
  input = column->add_child(std::move(field));

  auto buttons = UiKit::hbox(14);
  Button* restore = buttons->add_child(UiKit::quiet_button("По умолчанию", UiKit::MUTED, 52, 17));
  restore->set_name("DefaultAddress");
  // Only fills the field in; the player still has to confirm. The state is refreshed explicitly,
  // so the lamp does not depend on whether setting the text from code raises `text_changed`.
  restore->pressed.connect(*this, [this] {
    input->set_text(_standard);
    refresh_state(_standard);
  });
  Button* connect = buttons->add_child(UiKit::button("Проверить и подключиться", UiKit::GOLD, 52, 18));
  connect->set_name("Connect");
  connect->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
  connect->pressed.connect(*this, [this] { accept(); });
  column->add_child(std::move(buttons));

  auto line = UiKit::label("", 16, UiKit::MUTED, engine::HAlign::left, true);
  line->set_name("SettingsHint");
  hint = column->add_child(std::move(line));
  column->add_child(
      UiKit::label("У каждого сервера свои кланы, рейтинг и герои сезона. Для игры с друзьями подключитесь к "
                   "одному серверу.",
                   15, UiKit::DIM, engine::HAlign::left, true));

  if (can_host) {
    build_host_row(*column, hosting);
  } else {
    column->add_child(UiKit::label("Кубок проводится по расписанию выбранного сервера.", 15, UiKit::DIM,
                                   engine::HAlign::left, true));
  }

  panel->add_child(std::move(column));
  centre->add_child(std::move(panel));
  add_child(std::move(centre));
  // Has to come after both `state` and `hint` exist, because `refresh_state` returns without
  // effect while either is null.
  refresh_state(current);
  back->grab_focus();
}

void ConnectionSettings::build_host_row(engine::BoxContainer& column, bool hosting) {
  auto expand = UiKit::quiet_button(EXPAND_CLOSED, UiKit::BLUE, 44, 16);
  expand->set_name("ExpandHost");
  // Reads `_host_row` and `_expand` when pressed, by which time the code further down has set
  // both.
  expand->pressed.connect(*this, [this] {
    const bool show = !_host_row->is_visible();
    _host_row->set_visible(show);
    _expand->set_text(std::string(show ? EXPAND_OPEN : EXPAND_CLOSED));
  });
  _expand = column.add_child(std::move(expand));

  auto row = UiKit::hbox(14);
  row->set_name("HostRow");
  auto note = UiKit::label("Игра на одном компьютере или в доверенной локальной сети.", 15, UiKit::DIM,
                           engine::HAlign::left, true);
  note->set_h_size_flags(engine::SizeFlags::fill | engine::SizeFlags::expand);
  row->add_child(std::move(note));
  Button* host = row->add_child(
      UiKit::button(hosting ? "Вернуться на свой сервер" : "Сервер на моём ПК", UiKit::BLUE, 48, 16));
  host->set_name("Host");
  host->pressed.connect(*this, [this] {
    // `close` hides the overlay and queues it for deletion, so the signal can still be emitted
    // afterwards.
    close();
    host_requested.emit();
  });
  row->hide();
  _host_row = column.add_child(std::move(row));
}

void ConnectionSettings::refresh_state(std::string_view text) {
  if (state == nullptr || hint == nullptr) return;
  const std::string_view address = TextTrim::edges(text);
  if (!_connected.empty() && address == _connected) {
    state->set_text(std::string(TEXT_UP));
    state->set_font_color(UiKit::GREEN);
    hint->set_text(std::string(HINT_UP));
  } else {
    state->set_text(std::string(address != _connected ? TEXT_UNCHECKED : TEXT_DOWN));
    state->set_font_color(UiKit::GOLD);
    hint->set_text(std::string(HINT_LATER));
  }
  // Takes back the red that a refused address left on the hint, so the next edit clears the
  // refusal.
  hint->set_font_color(UiKit::MUTED);
}

// Shared by the connect button and by Enter in the field. A refused address keeps the overlay open
// with the text untouched for correction.
void ConnectionSettings::accept() {
  if (_closing || input == nullptr) return;
  const std::string address(TextTrim::edges(input->text()));
  if (!Client::valid_address(address)) {
    hint->set_text(std::string(HINT_INVALID));
    hint->set_font_color(UiKit::RED);
    return;
  }
  // Closing first sets `_closing`, so a `picked` handler that calls `close` or triggers `accept`
  // again finds nothing to do. `address` is an owned copy and does not depend on the field.
  close();
  picked.emit(address);
}

// The overlay disappears at once but is freed later, so the button handler that called this can
// finish on a live object. `_closing` marks the time in between.
void ConnectionSettings::close() {
  if (_closing || is_queued_for_deletion()) return;
  _closing = true;
  hide();
  queue_free();
}

void ConnectionSettings::unhandled_input(engine::InputEvent& event) {
  if (_closing || tree() == nullptr) return;
  // Tests the cancel action instead of a fixed key, so whatever input is bound to it closes the
  // overlay. Other events pass on unaccepted.
  if (!tree()->actions().is_pressed(event, engine::InputActions::CANCEL)) return;
  event.accept();
  close();
}

}  // namespace velkor
