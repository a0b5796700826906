/*
 * Signs a player in with a mailed code in two steps: the address typed twice, then the six-digit
 * code. The step handlers build their packets through emit_request(), which starts a timeout and
 * emits `requested`; the answers come back through result(), which opens the code step, finishes
 * the sign-in or shows an error. One `_session` value ties requests and answers together, and an
 * empty one means nothing is under way. setup() has to run first, since it stores the address and
 * nickname and builds the widgets that the handlers use.
 */
#include "online/recovery_dialog.h"

#include <memory>
#include <utility>

#include "base/crypto.h"
#include "base/user_args.h"
#include "core/text_trim.h"
#include "core/utf8.h"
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
#include "net/link_environment.h"
#include "net/recovery_devices.h"

namespace velkor {

using engine::Button;
using engine::Vec2;

namespace {

constexpr int kAddressMax = 254;
constexpr int kCodeInputMax = 32;
// result() replaces the "%s" with the masked address. The marker has to stay in the text: without
// it find() returns npos and replace() throws.
constexpr std::string_view kSentFormat = "Письмо отправлено на %s.";

std::unique_ptr<engine::TextField> field(std::string_view name, std::string_view placeholder, int max_length,
                                         double height) {
  auto input = std::make_unique<engine::TextField>(std::string(name));
  input->set_max_length(max_length);
  input->set_placeholder(std::string(placeholder));
  input->set_custom_minimum_size(Vec2(0, height));
  return input;
}

std::string first_char(std::string_view text) { return Utf8::substr(text, 0, 1); }

// True for empty text as well, so verify_code() checks the length first.
bool all_digits(std::string_view text) {
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// Covers the whole parent and stops the mouse, so clicks beside the panel don't reach what lies
// behind. `profile_path` gets its default here; build() already reads it, so a different path has
// to be set before setup().
RecoveryDialog::RecoveryDialog() : RecoveryPage("RecoveryDialog"), profile_path(RecoveryDevices::PROFILE()) {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::stop);
  set_process_unhandled_input(true);
}

// The preview flag counts only while there is no nickname: with touch_preview alone, an empty nick
// gives the compact layout and "Anna" the wide one.
bool RecoveryDialog::compact_for(bool android, bool touch_lab, bool touch_preview, std::string_view nick) {
  return android || touch_lab || (touch_preview && nick.empty());
}

std::string RecoveryDialog::mask(std::string_view address) {
  const std::string_view text = TextTrim::edges(address);
  const size_t at = text.rfind('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= text.size()) return "•••";
  const std::string_view local = text.substr(0, at);
  const std::string_view domain = text.substr(at + 1);
  std::string shown = first_char(local) + "•••@" + first_char(domain) + "•••";
  // Only the last dot's ending is kept. A domain without a dot, or with its only dot in front,
  // gets no ending: "anna@localhost" becomes "a•••@l•••".
  const size_t dot = domain.rfind('.');
  if (dot != std::string_view::npos && dot > 0) shown += std::string(domain.substr(dot));
  return Utf8::truncate(shown, 80);
}

// The fields come before build(), which reads `_address` for the way back and `_compact` for the
// sizes; reset() comes last because it fills and focuses the new widgets.
void RecoveryDialog::setup(std::string_view address, std::string_view nick, bool mail_enabled) {
  _address = std::string(address);
  _nick = std::string(nick);
  _mail_enabled = mail_enabled;
  _compact = compact_for(LinkEnvironment::has_feature("android"), LinkEnvironment::has_feature("velkor_lab"),
                         UserArgs::has("--touch-preview"), nick);
  build();
  reset();
}

void RecoveryDialog::build() {
  UiKit::clear_children(*this);
  const double field_height = _compact ? 76 : 56;
  const int text_size = _compact ? 22 : 18;

  auto dim = std::make_unique<engine::ColorRect>(engine::Color(0.01, 0.02, 0.05, 0.78), "RecoveryDim");
  dim->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  dim->set_mouse_filter(MouseFilter::stop);
  add_child(std::move(dim));
  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = UiKit::glass_panel(UiKit::BLUE, _compact ? 20 : 28);
  panel->set_custom_minimum_size(Vec2(_compact ? 660 : 720, 0));
  auto column = UiKit::vbox(_compact ? 18 : 14);

  auto header = UiKit::hbox(12);
  header->add_child(UiKit::display("Вход по почте", _compact ? 40 : 34, UiKit::GOLD_2));
  header->add_child(UiKit::hsep_spacer());
  Button* cancel = header->add_child(UiKit::quiet_button("Отмена", UiKit::MUTED, _compact ? 64 : 44, text_size));
  cancel->set_name("CancelRecovery");
  cancel->pressed.connect(*this, [this] { dismissed.emit(); });
  column->add_child(std::move(header));

  auto address_step = UiKit::vbox(_compact ? 14 : 10);
  address_step->set_name("AddressStep");
  address_step->add_child(UiKit::label("Почта", text_size, UiKit::MUTED));
  address_field = address_step->add_child(field("RecoveryAddress", "name@example.org", kAddressMax, field_height));
  address_step->add_child(UiKit::label("Повторите почту", text_size, UiKit::MUTED));
  repeat_field = address_step->add_child(field("RecoveryRepeat", "name@example.org", kAddressMax, field_height));
  repeat_field->text_submitted.connect(*this, [this](const std::string&) { send_code(); });
  send_button = address_step->add_child(UiKit::button("Отправить код", UiKit::GOLD, _compact ? 72 : 52, text_size));
  send_button->set_name("SendCode");
  send_button->pressed.connect(*this, [this] { send_code(); });
  // Looked up once per build: the button exists only if a former profile is stored for this
  // address, and a later change shows after the next setup().
  const std::string kept = RecoveryDevices::previous(_address, profile_path);
  if (!kept.empty()) {
    Button* back = address_step->add_child(
        UiKit::quiet_button("Вернуться к профилю " + kept, UiKit::BLUE, _compact ? 64 : 44, text_size));
    back->set_name("SwitchBack");
    back->pressed.connect(*this, [this] { switch_back(); });
    back_button = back;
  }
  _address_step = column->add_child(std::move(address_step));

  auto code_step = UiKit::vbox(_compact ? 14 : 10);
  code_step->set_name("CodeStep");
  code_step->add_child(UiKit::label("Код из письма", text_size, UiKit::MUTED));
  // Room for a pasted code with blanks; only its first six digits stay.
  auto code = field("RecoveryCode", "••••••", kCodeInputMax, field_height);
  bind_code_field(*code);
  code->text_submitted.connect(*this, [this](const std::string&) { verify_code(); });
  code_field = code_step->add_child(std::move(code));
  verify_button = code_step->add_child(UiKit::button("Войти", UiKit::GOLD, _compact ? 72 : 52, text_size));
  verify_button->set_name("VerifyCode");
  verify_button->pressed.connect(*this, [this] { verify_code(); });
  _code_step = column->add_child(std::move(code_step));

  auto line = UiKit::label("", text_size - 2, UiKit::MUTED, engine::HAlign::left, true);
  line->set_name("RecoveryStatus");
  status = column->add_child(std::move(line));
  register_button =
      column->add_child(UiKit::button("Создать новый профиль", UiKit::BLUE, _compact ? 72 : 52, text_size));
  register_button->set_name("RegisterProfile");
  register_button->pressed.connect(*this, [this] { register_profile(); });

  panel->add_child(std::move(column));
  centre->add_child(std::move(panel));
  add_child(std::move(centre));
}

// Returns to an empty address step. Clearing `_session` makes result() drop answers still on their
// way, and stopping the timer keeps a late timeout line from appearing. The null checks allow a
// call before build().
void RecoveryDialog::reset() {
  _session.clear();
  _typed.clear();
  _deadline = 0.0;
  set_process(false);
  if (address_field != nullptr) address_field->set_text("");
  if (repeat_field != nullptr) repeat_field->set_text("");
  if (code_field != nullptr) code_field->set_text("");
  if (send_button != nullptr) send_button->set_disabled(!_mail_enabled);
  if (verify_button != nullptr) verify_button->set_disabled(!_mail_enabled);
  show_status("", false);
  show_step(1);
  if (address_field != nullptr) address_field->grab_focus();
}

// Each change of step hides the register button; only an error answer that allows registration
// brings it back.
void RecoveryDialog::show_step(int step) {
  _step = step;
  if (_address_step != nullptr) _address_step->set_visible(step == 1);
  if (_code_step != nullptr) _code_step->set_visible(step == 2);
  if (register_button != nullptr) register_button->hide();
  if (step == 2 && code_field != nullptr) code_field->grab_focus();
}

void RecoveryDialog::show_status(std::string_view text, bool error) {
  if (status == nullptr) return;
  status->set_text(std::string(text));
  status->set_font_color(error ? UiKit::RED : UiKit::MUTED);
}

// Keeps the first digits and drops everything else, surplus digits included: "12 34-56 78" becomes
// "123456".
std::string RecoveryDialog::code_digits(std::string_view text) {
  std::string digits;
  for (const char c : text) {
    if (c >= '0' && c <= '9' && digits.size() < static_cast<size_t>(CODE_DIGITS)) digits.push_back(c);
  }
  return digits;
}

void RecoveryDialog::bind_code_field(engine::TextField& field) {
  field.set_max_length(kCodeInputMax);
  engine::TextField* target = &field;
  field.text_changed.connect(field, [target](const std::string& text) {
    const std::string digits = code_digits(text);
    // Clean text is left alone, which also ends a second pass if set_text() raises `text_changed`
    // again.
    if (digits == text) return;
    target->set_text(digits);
    // The text is plain ASCII digits here, so its byte count is also the caret position after the
    // last character.
    target->set_caret(static_cast<int>(digits.size()));
  });
}

// Reached from the button and from Enter in the repeat field, so the step and the mail switch are
// checked here rather than left to the disabled button.
void RecoveryDialog::send_code() {
  if (!_mail_enabled || _step != 1) return;
  const std::string address(TextTrim::edges(address_field->text()));
  const std::string repeat(TextTrim::edges(repeat_field->text()));
  if (address.empty()) {
    address_field->grab_focus();
    return;
  }
  // Compared exactly after trimming, so a difference in letter case alone counts as a mismatch.
  if (address != repeat) {
    show_status(TEXT_MISMATCH, true);
    return;
  }
  // Each send gets a new session, so an answer to an earlier send no longer matches. An empty
  // value is handled as a failure because it would mean "no request".
  _session = Crypto::random_hex(16);
  if (_session.empty()) {
    show_status(TEXT_TIMEOUT, true);
    return;
  }
  // Kept apart from the field, which can be edited before the answer names the address.
  _typed = address;
  Value extra = make_dict();
  extra["address"] = address;
  emit_request("recover_send", std::move(extra));
}

void RecoveryDialog::verify_code() {
  if (!_mail_enabled || _step != 2 || _session.empty()) return;
  const std::string code = code_field->text();
  // The field filter limits length and characters but lets short input through: "1234" is stopped
  // here and no request leaves.
  if (code.size() != static_cast<size_t>(CODE_DIGITS) || !all_digits(code)) {
    show_status(TEXT_CODE, true);
    return;
  }
  Value extra = make_dict();
  extra["code"] = code;
  emit_request("recover_verify", std::move(extra));
}

// Continues the session whose error answer offered registration. Hiding the button first prevents
// a second press while the request runs.
void RecoveryDialog::register_profile() {
  if (_session.empty()) return;
  register_button->hide();
  emit_request("register", make_dict());
}

void RecoveryDialog::emit_request(std::string_view action, Value extra) {
  Value packet = make_dict();
  packet["type"] = "mail_link";
  packet["action"] = std::string(action);
  for (auto& [key, value] : extra.items()) packet[key] = value;
  // Written after the extra keys, so none of them can replace the session.
  packet["session"] = _session;
  // The timer starts before the signal: if a handler answers at once through result(), its stop is
  // not undone afterwards.
  _deadline = ANSWER_TIMEOUT;
  set_process(true);
  requested.emit(packet);
}

void RecoveryDialog::process(double delta) {
  if (_deadline <= 0.0) return;
  _deadline -= delta;
  if (_deadline > 0.0) return;
  _deadline = 0.0;
  set_process(false);
  show_status(TEXT_TIMEOUT, true);
}

void RecoveryDialog::result(const Value& msg) {
  // The empty check matters because a message without "session" reads as "" and would otherwise
  // match an idle dialog.
  if (_session.empty() || get_string(msg, "session", "") != _session) return;
  _deadline = 0.0;
  set_process(false);
  const std::string state = get_string(msg, "state", "");
  if (state == "sent") {
    std::string line(kSentFormat);
    line.replace(line.find("%s"), 2, mask(_typed));
    show_step(2);
    show_status(line, false);
  } else if (state == "ok") {
    finish(msg);
  } else if (state == "error") {
    show_status(get_string(msg, "message", std::string(TEXT_TIMEOUT)), true);
    if (get_bool(msg, "can_register", false)) register_button->show();
  }
}

// The secret has to pass the format check and be activated before anything is cleared. On failure
// the code step and session stay, so the player can try again.
void RecoveryDialog::finish(const Value& msg) {
  const std::string device = get_string(msg, "device", "");
  if (!RecoveryDevices::valid_secret(Value(device)) ||
      !RecoveryDevices::activate(_address, _nick, device, profile_path)) {
    show_status(TEXT_TIMEOUT, true);
    return;
  }
  const std::string nick = get_string(msg, "nick", "");
  // Cleared before the signal, and no member is touched after it, so a handler may close the
  // dialog.
  reset();
  switched.emit(nick);
}

void RecoveryDialog::switch_back() {
  // Looked up again on the press, and before activate(), so `switched` names the profile being
  // returned to.
  const std::string kept = RecoveryDevices::previous(_address, profile_path);
  if (kept.empty() || !RecoveryDevices::activate(_address, _nick, "", profile_path)) return;
  reset();
  switched.emit(kept);
}

void RecoveryDialog::unhandled_input(engine::InputEvent& event) {
  // A hidden or detached dialog leaves the cancel key to others; a visible one accepts the event
  // so that the same press doesn't also act elsewhere.
  if (tree() == nullptr || !is_visible()) return;
  if (!tree()->actions().is_pressed(event, engine::InputActions::CANCEL)) return;
  event.accept();
  dismissed.emit();
}

}  // namespace velkor
