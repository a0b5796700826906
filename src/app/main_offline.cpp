// The offline tournament's road from the title.
#include "app/main.h"
#include "online/title_screen.h"
#include "run/game_session.h"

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
  missing_screen("shop");
}

}  // namespace velkor
