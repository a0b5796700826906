#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "core/value.h"
#include "engine/control.h"
#include "engine/rect2.h"
#include "net/client.h"
#include "online/mail_sign_in.h"

namespace velkor {

class GameSession;
class NetLoop;
class PhoneMailDialog;
class ShopScreen;
namespace engine {
class Button;
class Label;
}  // namespace engine

// The touch preview home of development builds: one page in the phone
// layout with a read-only view of the player's shared profile, fetched over a
// preview link after an e-mail sign-in, and a trial of the shop on a local
// demo tournament with 5 or 9 owned cards. It never joins a match, and the
// demo shop changes no profile. The page and the shop live in a 1920 × 1080
// scene scaled into the lab's area. The link is closed when the lab leaves.
class Observatory : public engine::Control {
 public:
  static constexpr int64_t REQUEST_DEADLINE_MS = 15000;
  static constexpr double SAFE_SHARE = 0.7;
  static constexpr std::string_view HEADING_IDLE = "Играете на ПК?";
  static constexpr std::string_view DETAILS_IDLE = "Откройте свой профиль по привязанной почте.";
  static constexpr std::string_view NOTICE_IDLE = "Для входа закройте игру на другом устройстве.";
  static constexpr std::string_view NOTICE_FETCHING = "Получаем профиль…";
  static constexpr std::string_view NOTICE_SHARED = "Общий профиль с ПК. Матчи на телефоне появятся позже.";
  static constexpr std::string_view NOTICE_SIGNED_OUT = "Вы вышли из профиля на этом устройстве.";
  static constexpr std::string_view NOTICE_CANCELLED = "Можно проверить лавку без входа.";
  static constexpr std::string_view FAIL_START = "Нет соединения. Повторите попытку.";
  static constexpr std::string_view FAIL_SILENT = "Нет ответа сервера. Проверьте соединение.";
  static constexpr std::string_view FAIL_REFUSED = "Вход недоступен.";
  static constexpr std::string_view FAIL_NO_MAIL = "Почта временно недоступна. Лавку можно открыть без входа.";
  static constexpr std::string_view FAIL_SEND = "Нет связи с сервером.";
  static constexpr std::string_view FAIL_SIGN_OUT = "Не удалось выйти на этом устройстве.";

  // Where the scene goes in an area of `size` (the lab's own rectangle):
  // the safe area, when given and when its overlap with the area keeps at
  // least 70 % of either side, replaces the area; the scene is scaled to fit
  // and centred there.
  struct SceneFit {
    double scale = 1.0;
    engine::Vec2 position;
  };
  static SceneFit fit_scene(engine::Vec2 size, const engine::Rect2* safe_area);

  using MonotonicMs = std::function<int64_t()>;
  explicit Observatory(NetLoop& loop, MonotonicMs clock = {});
  ~Observatory() override;
  std::string_view class_name() const override { return "Observatory"; }

  // ---- set before the lab is shown
  // The account server; the edition's or the public one by default.
  std::string address;
  // The compact mail dialog; without one a sign-in that needs mail fails
  // with the mail-off notice.
  std::function<std::unique_ptr<PhoneMailDialog>()> make_mail_dialog;

  Signal<> exit_requested;

  // The phone back request.
  void mobile_back();

  // ---- read by the tests
  bool waiting() const { return _waiting; }
  Client& preview_link() { return _link; }
  engine::Control* scene() const { return _scene; }
  ShopScreen* shop() const { return _shop_screen; }
  PhoneMailDialog* mail_dialog() const { return _mail.dialog(); }
  std::string notice() const;

  // ---- the handlers, public for the tests
  void _safe();
  void _enter();
  void _forget();
  void _shop(int slots);
  void _back_from_shop();
  void _cancel();

 protected:
  void on_ready() override;
  void on_resized() override;
  void on_exit_tree() override;
  void process(double delta) override;
  void unhandled_input(engine::InputEvent& event) override;

 private:
  void build_page();
  void _message(const Value& message);
  void _preview_lobby(const Value& lobby);
  void _show_stats(const Value& info);
  void _show_front();
  void _disconnect();
  void _fail(std::string_view reason);
  void _resumed();
  int64_t now() const;

  Client _link;
  MonotonicMs _clock;
  bool _built = false;
  bool _waiting = false;
  int64_t _deadline = 0;
  engine::Control* _scene = nullptr;
  engine::Control* _page = nullptr;
  engine::Label* _heading = nullptr;
  engine::Label* _details = nullptr;
  engine::Label* _notice = nullptr;
  engine::Button* _open = nullptr;
  engine::Button* _leave = nullptr;
  MailSignIn _mail;
  ShopScreen* _shop_screen = nullptr;
  std::unique_ptr<GameSession> _demo;
};

}  // namespace velkor
