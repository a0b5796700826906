/*
 * Builds a fixed frame once and then swaps the content of a single panel body. Each page starts in
 * begin_page(), which empties the body and clears the pointers into it, and then adds its own
 * widgets. The widgets belong to the node tree, so the raw pointers kept here last only until the
 * next page. setup() has to come before any page is shown, because it creates `_body`. The mail
 * dialog is the exception: it hangs on the gate itself and is removed separately.
 */
#include "online/account_gate.h"

#include <memory>
#include <utility>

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
#include "online/recovery_dialog.h"

namespace velkor {

using engine::Button;
using engine::Vec2;

AccountGate::AccountGate() : Control("AccountGate") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  // Stops mouse input at the gate, so clicks do not reach controls beneath the full-screen page.
  set_mouse_filter(MouseFilter::stop);
  set_process_unhandled_input(true);
}

void AccountGate::setup(bool phone, bool switching) {
  _phone = phone;
  _switching = switching;
  UiKit::clear_children(*this);
  auto backdrop = std::make_unique<engine::ColorRect>(UiKit::INK, "GateBackdrop");
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(backdrop));

  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto column = UiKit::vbox(phone ? 34 : 26);
  column->add_child(UiKit::display("Velkor Quorv Tormane", phone ? 64 : 56, UiKit::GOLD_2));
  auto panel = UiKit::glass_panel(UiKit::GOLD, phone ? 30 : 26);
  panel->set_custom_minimum_size(Vec2(phone ? 900 : 760, 0));
  auto body = UiKit::vbox(phone ? 20 : 14);
  body->set_name("GatePage");
  // Taken before the move below hands the box to the panel, which owns it from then on.
  _body = body.get();
  panel->add_child(std::move(body));
  column->add_child(std::move(panel));
  Button* back = column->add_child(UiKit::quiet_button("Назад", UiKit::MUTED, phone ? 72 : 46, phone ? 22 : 17));
  back->set_name("GateBack");
  back->pressed.connect(*this, [this] { back_requested.emit(); });
  centre->add_child(std::move(column));
  add_child(std::move(centre));
  // Comes last because the page is built inside `_body`.
  show_busy();
}

// The pointers are cleared together with the widgets they refer to. devices_code_step() and
// devices_status() rely on the nulls to notice that their widgets are gone.
engine::BoxContainer& AccountGate::begin_page(std::string_view page) {
  drop_mail();
  UiKit::clear_children(*_body);
  message = nullptr;
  code_field = nullptr;
  _code_row = nullptr;
  _page = std::string(page);
  return *_body;
}

// An empty `action` is allowed and gives a button that does nothing by itself; show_devices() uses
// that to attach its own handler.
engine::Button& AccountGate::add_button(engine::BoxContainer& column, std::string_view name, std::string_view text,
                                        std::function<void()> action) {
  Button* button = column.add_child(UiKit::button(text, UiKit::GOLD, _phone ? 76 : 54, _phone ? 22 : 18));
  button->set_name(std::string(name));
  button->pressed.connect(*this, [action = std::move(action)] {
    if (action) action();
  });
  return *button;
}

void AccountGate::show_busy(std::string_view text) {
  engine::BoxContainer& column = begin_page("busy");
  auto line = UiKit::label(text, _phone ? 26 : 22, UiKit::TEXT, engine::HAlign::center, true);
  line->set_name("GateMessage");
  message = column.add_child(std::move(line));
}

void AccountGate::show_final(std::string_view text) {
  show_busy(text);
  // Set after show_busy(), which names the page "busy". The error, notice and update pages
  // override the name in the same order.
  _page = "final";
}

void AccountGate::show_error(std::string_view text, std::function<void()> retry) {
  show_busy(text);
  _page = "error";
  message->set_font_color(UiKit::RED);
  add_button(*_body, "GateRetry", "Повторить", std::move(retry));
}

void AccountGate::show_notice(std::string_view text, std::function<void()> confirm) {
  show_busy(text);
  _page = "notice";
  add_button(*_body, "GateConfirm", "Понятно", std::move(confirm));
}

// With `restart` set, `failure` and `open_site` are not used at all. A caller whose restart failed
// shows the page again with an empty `restart` to bring them up.
void AccountGate::show_update(std::function<void()> restart, std::string_view failure,
                              std::function<void()> open_site) {
  show_busy(TEXT_UPDATE);
  _page = "update";
  if (restart) {
    add_button(*_body, "GateUpdate", "Обновить и перезапустить", std::move(restart));
    return;
  }
  _body->add_child(UiKit::label(failure, _phone ? 22 : 18, UiKit::RED, engine::HAlign::center, true))
      ->set_name("GateUpdateFailure");
  if (open_site) add_button(*_body, "GateSite", "Сайт игры", std::move(open_site));
}

// The dialog is added to the gate and not to `_body`, so clearing the body does not remove it;
// drop_mail() does. The returned reference is good only until another page is shown.
RecoveryDialog& AccountGate::show_mail(std::string_view address, std::string_view nick, bool mail_enabled) {
  begin_page("mail");
  auto dialog = std::make_unique<RecoveryDialog>();
  dialog->setup(address, nick, mail_enabled);
  _mail = add_child(std::move(dialog));
  return *_mail;
}

// Freeing is queued because a page change can be started from one of the dialog's own signals. The
// pointer is cleared at once, so mail_dialog() already answers null while the object waits to be
// freed.
void AccountGate::drop_mail() {
  if (_mail == nullptr) return;
  _mail->queue_free();
  _mail = nullptr;
}

void AccountGate::show_devices(std::function<void()> send, std::function<void(const std::string&)> verify) {
  engine::BoxContainer& column = begin_page("devices");
  column.add_child(UiKit::display(TEXT_DEVICES_HEADING, _phone ? 38 : 32, UiKit::GOLD_2));
  column.add_child(UiKit::label(TEXT_DEVICES_LINE, _phone ? 22 : 18, UiKit::MUTED, engine::HAlign::left, true));
  add_button(column, "DevicesSend", "Отправить код", std::move(send));

  auto row = UiKit::vbox(10);
  row->set_name("DevicesCode");
  row->add_child(UiKit::label("Код из письма", _phone ? 22 : 18, UiKit::MUTED));
  auto field = std::make_unique<engine::TextField>("DevicesCodeField");
  field->set_placeholder("••••••");
  field->set_custom_minimum_size(Vec2(0, _phone ? 76 : 56));
  RecoveryDialog::bind_code_field(*field);
  code_field = row->add_child(std::move(field));
  Button& confirm = add_button(*row, "DevicesVerify", "Войти", {});
  // The field is read at the moment of the press, so `verify` gets the text as it stands then.
  confirm.pressed.connect(*this, [this, verify = std::move(verify)] {
    if (code_field != nullptr && verify) verify(code_field->text());
  });
  // Stays hidden until devices_code_step() reports that a code was sent.
  row->hide();
  _code_row = column.add_child(std::move(row));

  auto line = UiKit::label("", _phone ? 20 : 16, UiKit::MUTED, engine::HAlign::left, true);
  line->set_name("GateMessage");
  message = column.add_child(std::move(line));
}

// A null row means another page is on show, so a late call does nothing. `code_field` is set and
// cleared along with the row, so this one check covers both.
void AccountGate::devices_code_step(std::string_view line) {
  if (_code_row == nullptr) return;
  _code_row->show();
  code_field->grab_focus();
  devices_status(line, false);
}

void AccountGate::devices_status(std::string_view line, bool error) {
  // The mail page has no message line, so the text is dropped there.
  if (message == nullptr) return;
  message->set_text(std::string(line));
  message->set_font_color(error ? UiKit::RED : UiKit::MUTED);
}

// Accepting the event marks it as handled, so the same key press does not also trigger a cancel
// action elsewhere.
void AccountGate::unhandled_input(engine::InputEvent& event) {
  if (tree() == nullptr || !is_visible()) return;
  if (!tree()->actions().is_pressed(event, engine::InputActions::CANCEL)) return;
  event.accept();
  back_requested.emit();
}

}  // namespace velkor
