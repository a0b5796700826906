#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "online/recovery_page.h"
#include "engine/input_event.h"

namespace velkor {
namespace engine {
class Button;
class Label;
class TextField;
}  // namespace engine

// The e-mail sign-in dialog: step one takes an address typed twice and asks
// the account server to mail a code; step two takes the six-digit code. The
// dialog never talks to the network itself: every request leaves through
// `requested` and the server's `recovery_result` comes back through
// `result`, which ignores any answer whose `session` is not the dialog's own.
// A successful answer makes the issued device secret active for `address`
// (the account server's address) and emits `switched`.
//
// Full screen and stopping the pointer; compact on phones, in the touch lab,
// or in a touch preview without a nickname. Neither the address, the code
// nor a device secret is ever logged or shown back in the clear: the sent
// line shows a mask of the address.
class RecoveryDialog : public RecoveryPage {
 public:
  static constexpr double ANSWER_TIMEOUT = 20.0;
  static constexpr int CODE_DIGITS = 6;
  static constexpr std::string_view TEXT_MISMATCH = "Адреса не совпадают.";
  static constexpr std::string_view TEXT_CODE = "Введите шесть цифр.";
  static constexpr std::string_view TEXT_TIMEOUT = "Сервер не ответил. Попробуйте ещё раз.";

  RecoveryDialog();
  std::string_view class_name() const override { return "RecoveryDialog"; }

  // `address`: the account server; `nick`: the local profile's nickname,
  // kept beside the recovered one; `mail_enabled`: false when the server's
  // mail service is down, which leaves the request buttons disabled.
  void setup(std::string_view address, std::string_view nick, bool mail_enabled = true) override;
  // One `recovery_result`; answers for other sessions are ignored.
  void result(const Value& msg) override;
  // Forgets the session, the fields and the deadline, back at step one.
  void reset() override;

  bool compact() const { return _compact; }
  int step() const { return _step; }
  const std::string& session() const { return _session; }

  // Where the device identity lives; tests point it at a temporary file.
  std::filesystem::path profile_path;

  // Whether the dialog takes its compact form under the given facts.
  static bool compact_for(bool android, bool touch_lab, bool touch_preview, std::string_view nick);
  // "i•••@m•••.ru" for "ivan@mail.ru": the shown form of an address.
  static std::string mask(std::string_view address);
  // The first six digits of `text`: what a code field keeps of its input.
  static std::string code_digits(std::string_view text);
  // Makes `field` a code field: six digits at most, nothing else kept.
  static void bind_code_field(engine::TextField& field);


  engine::TextField* address_field = nullptr;
  engine::TextField* repeat_field = nullptr;
  engine::TextField* code_field = nullptr;
  engine::Label* status = nullptr;
  engine::Button* send_button = nullptr;
  engine::Button* verify_button = nullptr;
  engine::Button* register_button = nullptr;
  engine::Button* back_button = nullptr;

  void process(double delta) override;
  void unhandled_input(engine::InputEvent& event) override;

 private:
  void build();
  void send_code();
  void verify_code();
  void register_profile();
  void switch_back();
  void emit_request(std::string_view action, Value extra);
  void show_status(std::string_view text, bool error);
  void show_step(int step);
  void finish(const Value& msg);

  std::string _address;
  std::string _nick;
  std::string _session;
  std::string _typed;
  bool _mail_enabled = true;
  bool _compact = false;
  int _step = 1;
  double _deadline = 0.0;
  engine::Control* _address_step = nullptr;
  engine::Control* _code_step = nullptr;
};

}  // namespace velkor
