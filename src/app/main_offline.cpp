// The offline tournament's road from the title.
#include "app/main.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "run/run_save.h"
#include "shop/shop_screen.h"

namespace velkor {

void Main::_start_new_run() {
  if (auto* title = dynamic_cast<TitleScreen*>(_current)) _nickname = title->chosen_nickname();
  _session = std::make_unique<GameSession>();
  _session->setup_new_run(-1, _nickname);
  missing_screen("hero select");
}

void Main::_resume_run() {
  auto* title = dynamic_cast<TitleScreen*>(_current);
  if (title == nullptr || !title->saved_game) return;
  _session = std::move(title->saved_game);
  _nickname = _session->player_nickname;

  // The shop of the resumed round: every change is saved at once, and a
  // save that fails says so on the shop.
  auto save = [this] {
    if (_session == nullptr || RunSave::write(*_session, save_path) == Error::ok) return true;
    if (auto* shop = dynamic_cast<ShopScreen*>(_current)) shop->_show_toast("Не удалось сохранить турнир", false);
    return false;
  };
  auto shop = std::make_unique<ShopScreen>();
  shop->setup(*_session);
  shop->fight_requested.connect(*this, [this] {
    missing_screen(_session != nullptr && _session->tournament_over() ? "run end" : "battle");
  });
  shop->shop_changed.connect(*this, [save] { save(); });
  shop->menu_requested.connect(*this, [this, save] {
    if (save()) _show_title();
  });
  _present(std::move(shop));
  save();
}

}  // namespace velkor
