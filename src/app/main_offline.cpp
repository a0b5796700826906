// The offline tournament's road: title, hero select, shop, battle, round
// results and run end. The run is saved when the shop opens and after every
// change there, never while a round's duels are shown, and the save is
// deleted as soon as the tournament is over.
#include "app/main.h"
#include "battle/battle_summary.h"
#include "online/title_screen.h"
#include "run/game_session.h"
#include "run/run_save.h"

namespace velkor {

void Main::_start_new_run() {
  if (auto* title = dynamic_cast<TitleScreen*>(_current)) _nickname = title->chosen_nickname();
  _session = std::make_unique<GameSession>();
  _session->setup_new_run(-1, _nickname);
  if (!_factory.hero_select) return missing_screen("hero select");
  HeroSelectExits exits;
  exits.hero_confirmed = [this](const std::string& hero_id) { _on_hero_confirmed(hero_id); };
  exits.back_requested = [this] { _show_title(); };
  _present(_factory.hero_select(*_session, std::move(exits)));
}

void Main::_resume_run() {
  auto* title = dynamic_cast<TitleScreen*>(_current);
  if (title == nullptr || !title->saved_game) return;
  _session = std::move(title->saved_game);
  _nickname = _session->player_nickname;
  _show_shop();
}

void Main::_on_hero_confirmed(const std::string& hero_id) {
  if (!_session) return;
  _session->start_run(hero_id);
  _show_shop();
}

void Main::_show_shop() {
  if (!_session) return;
  if (!_factory.shop) return missing_screen("shop");
  ShopExits exits;
  exits.fight_requested = [this] { _on_fight_requested(); };
  exits.shop_changed = [this] { _save_shop(); };
  exits.menu_requested = [this] { _leave_shop(); };
  _present(_factory.shop(*_session, std::move(exits)));
  _save_shop();
}

bool Main::_save_shop() {
  if (!_session) return false;
  if (RunSave::write(*_session, save_path) == Error::ok) return true;
  if (_current != nullptr && _current->class_name() == "ShopScreen" && _factory.shop_failure) {
    _factory.shop_failure(*_current, SAVE_FAILED);
  }
  return false;
}

void Main::_leave_shop() {
  // A failed save keeps the player in the shop, with the notice.
  if (_save_shop()) _show_title();
}

void Main::_on_fight_requested() {
  if (!_session || _session->tournament_over()) return _show_run_end();
  if (!_factory.battle) return missing_screen("battle");
  BattleExits exits;
  exits.battle_finished = [this](const BattleSummary& summary) { _on_battle_finished(summary); };
  _present(_factory.battle(*_session, std::move(exits)));
}

void Main::_on_battle_finished(const BattleSummary& summary) {
  if (!_session) return;
  _session->finish_round(summary);
  // Quitting on the results of the last round must leave nothing to resume.
  if (_session->tournament_over()) RunSave::clear(save_path);
  if (!_factory.round_results) return missing_screen("round results");
  RoundResultsExits exits;
  exits.continue_requested = [this] { _on_results_continue(); };
  _present(_factory.round_results(*_session, std::move(exits)));
}

void Main::_on_results_continue() {
  if (!_session) return _show_title();
  if (_session->tournament_over() || !_session->advance_round()) return _show_run_end();
  _show_shop();
}

void Main::_show_run_end() {
  RunSave::clear(save_path);
  if (!_session || !_factory.run_end) return missing_screen("run end");
  RunEndExits exits;
  exits.new_run_requested = [this] { _start_new_run(); };
  exits.menu_requested = [this] { _show_title(); };
  _present(_factory.run_end(*_session, std::move(exits)));
}

}  // namespace velkor
