#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "engine/input_event.h"

namespace velkor {
namespace engine {
class BoxContainer;
class Button;
class Label;
class TextField;
}  // namespace engine
class RecoveryDialog;

// The account page: a full-screen page over a dark backdrop with the title
// words and one panel that shows whichever page its sign-in flow asks for
// (signing in, the e-mail step, the notice, the update, an error, a final
// line, or the code steps that sign other devices out). The page decides
// nothing itself: its buttons call the flow back through the callbacks each
// page is shown with. "Назад", Escape and the phone's back key emit
// `back_requested`; the owner decides what that means.
class AccountGate : public engine::Control {
 public:
  static constexpr std::string_view TEXT_SIGNING_IN = "Входим в профиль…";
  static constexpr std::string_view TEXT_UPDATE = "Нужна новая версия игры.";
  static constexpr std::string_view TEXT_DEVICES_HEADING = "Выход на других устройствах";
  static constexpr std::string_view TEXT_DEVICES_LINE =
      "Мы пришлём код на привязанную почту. После входа остальные устройства выйдут из профиля.";

  AccountGate();
  std::string_view class_name() const override { return "AccountGate"; }

  // `phone`: the phone layout; `switching`: opened from the title to manage
  // this profile's devices.
  void setup(bool phone, bool switching);

  // The code steps sign other devices out instead of signing in.
  bool revoke_others = false;
  // The signed-in profile's return status, set by the flow; {} when none.
  Value return_state = make_dict();

  bool phone() const { return _phone; }
  bool switching() const { return _switching; }
  // The name of the page on show: "busy", "mail", "notice", "update",
  // "error", "final" or "devices".
  const std::string& page() const { return _page; }

  // Pages. Texts from outside are shown as plain text.
  void show_busy(std::string_view text = TEXT_SIGNING_IN);
  void show_final(std::string_view text);
  void show_error(std::string_view text, std::function<void()> retry);
  void show_notice(std::string_view text, std::function<void()> confirm);
  // `restart`: the launcher's hand-off when there is one, else empty, which
  // shows `failure` and a link that calls `open_site` (none without one).
  void show_update(std::function<void()> restart, std::string_view failure, std::function<void()> open_site);
  // The e-mail dialog in the page, set up for `address`.
  RecoveryDialog& show_mail(std::string_view address, std::string_view nick, bool mail_enabled);
  // The devices mode: `send` asks for the code, `verify(code)` sends it.
  void show_devices(std::function<void()> send, std::function<void(const std::string&)> verify);
  // The devices mode after the code was mailed, or a line under its steps.
  void devices_code_step(std::string_view line);
  void devices_status(std::string_view line, bool error);

  RecoveryDialog* mail_dialog() const { return _mail; }
  engine::Label* message = nullptr;
  engine::TextField* code_field = nullptr;

  Signal<> back_requested;

  void unhandled_input(engine::InputEvent& event) override;

 private:
  engine::BoxContainer& begin_page(std::string_view page);
  engine::Button& add_button(engine::BoxContainer& column, std::string_view name, std::string_view text,
                             std::function<void()> action);
  void drop_mail();

  bool _phone = false;
  bool _switching = false;
  std::string _page;
  engine::BoxContainer* _body = nullptr;
  engine::Control* _code_row = nullptr;
  RecoveryDialog* _mail = nullptr;
};

}  // namespace velkor
