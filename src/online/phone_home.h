#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "net/client.h"
#include "online/mail_sign_in.h"
#include "online/title_screen.h"

namespace velkor {

class NetLoop;
class PhoneMailDialog;
class PhoneUpdateChecker;
namespace engine {
class BoxContainer;
class PanelContainer;
class TextureRect;
}  // namespace engine

// The title on phones: large touch tiles over a still picture. It keeps the
// title's signals, name check, mode chooser, how-to-play sheet, guide pages
// and account menu, and adds the nickname of a desktop profile used on this
// phone (fetched over a short preview link after an e-mail sign-in), the way
// back to the phone's own profile, the Android update tile and an exit
// prompt. The preview link is open only while a sign-in runs and closes at
// every stop and when the screen leaves.
// Set the title's fields (and `address`, the hooks) before adding it.
class PhoneHome : public TitleScreen {
 public:
  static constexpr int64_t SIGNIN_DEADLINE_MS = 12000;
  static constexpr std::string_view HINT_VERIFIED = "Почта подтверждена";
  static constexpr std::string_view HINT_ALIAS = "Профиль с ПК";
  static constexpr std::string_view HINT_FRESH = "До %d символов  ·  Без пароля";
  static constexpr std::string_view HINT_FETCHING = "Получаем профиль…";
  static constexpr std::string_view TILE_ACCOUNT = "Аккаунт и устройства";
  static constexpr std::string_view TILE_SWITCH = "Сменить профиль";
  static constexpr std::string_view TILE_SIGN_IN = "Войти по почте";
  static constexpr std::string_view TILE_MAIL = "Почта и аккаунт";
  static constexpr std::string_view FAIL_START = "Не удалось подключиться. Проверьте сеть.";
  static constexpr std::string_view FAIL_SILENT = "Сервер не ответил. Проверьте сеть.";
  static constexpr std::string_view FAIL_REFUSED = "Повторите вход.";
  static constexpr std::string_view FAIL_ALIAS = "Войдите заново через «Сменить профиль».";
  static constexpr std::string_view FAIL_NO_MAIL = "Почта временно недоступна.";
  static constexpr std::string_view FAIL_SEND = "Нет связи с сервером.";
  static constexpr std::string_view FAIL_SWITCH = "Не удалось сменить профиль. Попробуйте ещё раз.";

  // ---- the look the phone screens share
  // The still picture covering its parent, cropped.
  static std::unique_ptr<engine::TextureRect> hall_view();
  // The dark panel with corner ornaments at `x`, headed by the game's title.
  static std::unique_ptr<engine::PanelContainer> titled_panel(std::string_view name, double x, double width,
                                                              engine::BoxContainer*& column);
  // A gold-outlined touch tile in the painted-tab skin, filling its row.
  static engine::Button* add_tile(engine::Control& parent, std::string_view node, std::string_view caption);
  static int64_t monotonic_ms();

  using MonotonicMs = std::function<int64_t()>;
  explicit PhoneHome(NetLoop& loop, MonotonicMs clock = {});
  ~PhoneHome() override;
  std::string_view class_name() const override { return "PhoneHome"; }

  // ---- set before the screen is shown
  // The account server; the edition's or the public one by default.
  std::string address;
  // The compact mail dialog; without one a sign-in that needs mail stops
  // with the mail-off notice.
  std::function<std::unique_ptr<PhoneMailDialog>()> make_mail_dialog;
  // The update check, adopted as a child when set.
  std::unique_ptr<PhoneUpdateChecker> update_checker;

  Signal<> restart_requested;
  Signal<> update_required;

  // The phone back key when nothing else took it.
  void mobile_back();

  // ---- read by the router and the tests
  bool signing_in() const { return _pending; }
  bool alias() const { return _alias; }
  Client& preview_link() { return _link; }
  PhoneMailDialog* mail_dialog() const { return _mail.dialog(); }

  // ---- the handlers, public for the tests
  bool _accept_name() override;
  void _account();
  void _start_signin();
  void _signout();
  void _exit_prompt();

 protected:
  void on_ready() override;
  void process(double delta) override;
  void on_exit_tree() override;
  void build() override;
  void build_mode_column(engine::Control& row, bool teams) override;
  void _name_edited() override;

 private:
  void build_panel();
  void build_left_side();
  void build_field(engine::Control& column);
  std::string account_caption() const;
  bool evaluate_alias() const;
  void _packet(const Value& message);
  void _preview_lobby(const Value& lobby);
  void _entered(const std::string& nick);
  void _stop(std::string_view reason);
  void _update(const std::string& label, int megabytes);
  void _ask(std::string_view heading, std::string_view message, std::string_view accept,
            std::function<void()> on_accept);
  void set_busy(bool busy);
  int64_t now() const;
  std::string profile_nickname() const;

  Client _link;
  MonotonicMs _clock;
  bool _alias = false;
  bool _pending = false;
  int64_t _deadline = 0;
  MailSignIn _mail;
  PhoneUpdateChecker* _checker = nullptr;
  engine::Button* _account_tile = nullptr;
  engine::Button* _update_tile = nullptr;
  engine::Control* _left = nullptr;
};

}  // namespace velkor
