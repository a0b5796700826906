// The title's overlays: the mode chooser, the how-to-play sheet and the
// confirmation before a saved practice run is replaced.
#include <array>
#include <cstdio>
#include <functional>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/text_field.h"
#include "kit/ui_kit.h"
#include "net/beta_channel.h"
#include "online/mode_picture.h"
#include "online/title_screen.h"
#include "guide/guide.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::HAlign;
using engine::Vec2;

namespace {

// The leading space parts it from the sentence it is appended to in both party tooltips.
constexpr std::string_view PARTY_TAIL =
    " В каждом режиме свой рейтинг за месяц. Турниры с ботами в него не входят.";
// At alpha 0.78 about a fifth of the screen behind still shows through.
constexpr engine::Color DIM_VEIL = engine::Color(0.0f, 0.0f, 0.02f, 0.78f);

// A full-screen overlay that stops the pointer and keeps Tab inside.
std::unique_ptr<Control> covering(std::string_view name) {
  // The caller owns the overlay until it hands it to add_child, so it can be filled first and
  // enter the tree complete. The stop filter deals with the pointer and the focus scope with Tab,
  // so both are needed to keep the controls behind out of reach.
  auto overlay = std::make_unique<Control>(std::string(name));
  overlay->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  overlay->set_mouse_filter(Control::MouseFilter::stop);
  overlay->set_focus_scope(true);
  overlay->set_z_index(50);
  auto veil = std::make_unique<engine::ColorRect>(DIM_VEIL, "Veil");
  veil->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  overlay->add_child(std::move(veil));
  return overlay;
}

// The views point at string literals, so a card owns no text and the table can be constexpr.
// `emblem` is a medallion key; the other four are shown as text.
struct HelpCard {
  std::string_view emblem, heading, green, paragraph, note;
};

// _show_help lays the cards out in this order. Prices and round numbers are plain text here, not
// read from the game's rules, so a change of those rules has to be repeated by hand. Raising the
// array size without adding an entry would still compile and show an empty card.
constexpr std::array<HelpCard, 4> HELP_CARDS{{
    {"duel", "Выберите героя", "Бой идёт сам",
     "Купите навыки в магазине. Герой применит их сам. При 100 маны сработает ульта.",
     "Кнопка «Способности» покажет, что умеет герой."},
    {"book", "Улучшайте карты", "★    →    ★★    →    ★★★",
     "Нажмите на купленную карту внизу. На третьей звезде выберите путь и вторую школу.",
     "Дальше — заточка без предела. Сначала 100 монет, затем на 50 дороже."},
    {"bastion", "Наденьте печать", "1 из 9",
     "Смотрите на соперника. Он много лечится? Возьмите «Затмение». Первая печать стоит 150, смена — 100.",
     "В дуэли с раунда 10. В команде с раунда 5."},
    {"season", "Выиграйте турнир", "100 жизней",
     "Поражение отнимает жизни. В команде они общие. Здоровье героя восстановится к новому бою.",
     "Две команды играют Поединок 3×3. В Кубке участвуют 3–8 команд. С ботами игра идёт без рейтинга."},
}};

}  // namespace

// Checks neither `_started` nor an open overlay itself; _open_modes does that before calling. A
// "busy" state only asks again and leaves `_started` false, so the portal can be pressed once
// more. Any other kind needs an accepted name and then leaves; a state without `teams` counts as
// the solo match.
void TitleScreen::_return_to_match() {
  if (get_string(return_state, "kind", "") == "busy") {
    recheck_requested.emit();
    return;
  }
  if (!_accept_name()) return;
  _started = true;
  if (get_bool(return_state, "teams", false)) {
    team_requested.emit(false);
  } else {
    online_requested.emit(false);
  }
}

// The chooser does not mark an overlay, because its own buttons refuse to act while `_help_open`
// is set. The `_modes` pointer alone keeps a second chooser from opening. A return state is looked
// at before the name, since "busy" needs no name.
void TitleScreen::_open_modes() {
  if (_started || _help_open || _modes != nullptr) return;
  if (!return_state.empty()) return _return_to_match();
  if (!_accept_name()) return;
  auto overlay = covering("Modes");
  auto box = UiKit::vbox(18);
  // Centred on a 1920 × 1080 canvas: 200 + 1520 + 200 = 1920 and 48 + 984 + 48 = 1080.
  box->set_position(Vec2(200, 48));
  box->set_size(Vec2(1520, 984));
  box->add_child(UiKit::display("Выберите режим", 44, UiKit::GOLD_2, HAlign::center));
  auto rules = UiKit::label(
      "Сначала ищем игроков. Свободные места займут боты.\n"
      "С ботами рейтинг не меняется. За игру можно получить опыт и звёзды сезона.",
      17, UiKit::MUTED, HAlign::center);
  rules->set_name("MatchRules");
  box->add_child(std::move(rules));
  auto row = UiKit::hbox(32);
  row->set_v_size_flags(engine::SizeFlags::expand_fill);
  build_mode_column(*row, false);
  build_mode_column(*row, true);
  box->add_child(std::move(row));
  Button* back = box->add_child(UiKit::quiet_button("Назад"));
  back->set_name("Back");
  back->set_custom_minimum_size(Vec2(360, 48));
  back->set_h_size_flags(engine::SizeFlags::shrink_center);
  back->pressed.connect(*this, [this] { _close_modes(); });
  overlay->add_child(std::move(box));
  _modes = add_child(std::move(overlay));
  // Found by the name build_mode_column gives the solo search button. An override that adds no
  // such button just gets no initial focus.
  if (auto* online = _modes->find_child_as<Button>("Online")) online->grab_focus();
}

// Runs once per mode, with `teams` choosing colour, texts and node names. Names are set before
// std::move or through the pointer add_child returns, because the local unique_ptr is empty after
// the move.
void TitleScreen::build_mode_column(Control& row, bool teams) {
  const engine::Color accent = teams ? UiKit::GREEN : UiKit::GOLD;
  auto panel = UiKit::glass_panel(accent, 22);
  panel->set_name(teams ? "TeamCup" : "SoloTournament");
  panel->set_h_size_flags(engine::SizeFlags::expand_fill);
  auto column = UiKit::vbox(12);
  column->add_child(UiKit::medallion(teams ? "season" : "duel", 72));
  column->add_child(UiKit::display(teams ? "Команды  3 × 3" : "Турнир  1 × 1", 34, accent, HAlign::center));
  column->add_child(UiKit::label(teams ? "2 команды  ·  Поединок 3×3       3–8 команд  ·  Кубок"
                                       : "8 игроков. Каждый сражается за себя.",
                                 16, UiKit::MUTED, HAlign::center));
  auto picture = std::make_unique<ModePicture>(teams, accent);
  picture->set_v_size_flags(engine::SizeFlags::expand_fill);
  column->add_child(std::move(picture));
  column->add_child(UiKit::label(teams ? "После подбора — жеребьёвка и выбор героев." : "Выбор героя откроется после подбора.",
                                 15, UiKit::DIM, HAlign::center));

  Button* search = column->add_child(UiKit::button("Найти игру", accent, 64, 20));
  search->set_name(teams ? "OnlineTeam" : "Online");
  UiKit::enamel(search, "green");
  search->set_tooltip_text(teams ? "Сервер найдёт союзников и соперников по рейтингу"
                                 : "Подбор по рейтингу за месяц. После подбора откроется выбор героя.");
  // `teams` is captured by value, as the parameter is gone by the time the button is pressed.
  search->pressed.connect(*this, [this, teams] { _quick_search(teams); });

  Button* party = column->add_child(UiKit::button(
      teams ? "Создать команду или войти по коду" : "Создать группу или войти по коду", accent, 52, 16));
  party->set_name(teams ? "FriendsTeam" : "Friends");
  party->set_tooltip_text(
      std::string(teams ? "Вы попадёте в одну тройку." : "Вы попадёте в один турнир на восьмерых. Каждый за себя.")
          .append(PARTY_TAIL));
  party->pressed.connect(*this, [this, teams] { _party(teams); });

  if (teams) {
    Button* practice = column->add_child(UiKit::quiet_button("Тренировка 3 × 3", UiKit::GREEN));
    practice->set_name("Practice");
    practice->set_tooltip_text("Против пяти ботов, без сети и рейтинга.");
    practice->pressed.connect(*this, [this] {
      // _accept_name stands last, so a blocked press never reaches it.
      if (_started || _help_open || !_accept_name()) return;
      _started = true;
      team_requested.emit(true);
    });
  }
  panel->add_child(std::move(column));
  row.add_child(std::move(panel));
}

// Search and party presses both end here and emit the same signal with the same `false`; only
// `search_immediately` tells them apart. `_started` is set before the emit, so a press arriving
// while the signal is handled already finds the screen closed to requests.
void TitleScreen::_party(bool teams) {
  if (_started || _help_open || !_accept_name()) return;
  _started = true;
  if (teams) {
    team_requested.emit(false);
  } else {
    online_requested.emit(false);
  }
}

void TitleScreen::_quick_search(bool teams) {
  if (_started || _help_open) return;
  // Must be set before _party, which emits the signal whose listener may read it at once.
  search_immediately = true;
  _party(teams);
}

// Clearing the pointer lets _open_modes build a new chooser. Focus goes back to the play portal
// because the focused button goes away with the chooser.
void TitleScreen::_close_modes() {
  if (_modes == nullptr) return;
  _modes->queue_free();
  _modes = nullptr;
  if (_play != nullptr) _play->grab_focus();
}

void TitleScreen::_show_help() {
  if (_help_open || _started) return;
  auto overlay = covering("Help");
  auto panel = UiKit::glass_panel(UiKit::GOLD, 28);
  panel->set_custom_minimum_size(Vec2(1584, 705));
  // Horizontally (1920 - 1584) / 2 leaves 168 on either side.
  panel->set_position(Vec2((1920 - 1584) / 2.0, (1080 - 760) / 2.0));
  auto sheet = UiKit::vbox(14);
  auto head = UiKit::hbox(14);
  head->add_child(UiKit::medallion("book", 56));
  auto heading = UiKit::display("Как играть", 40);
  heading->set_h_size_flags(engine::SizeFlags::expand_fill);
  head->add_child(std::move(heading));
  Button* close = head->add_child(UiKit::quiet_button("Закрыть   Esc"));
  close->set_name("CloseHelp");
  close->pressed.connect(*this, [this] { _close_help(); });
  sheet->add_child(std::move(head));
  sheet->add_child(UiKit::rule());
  auto cards = UiKit::hbox(18);
  for (const HelpCard& card : HELP_CARDS) {
    auto frame = UiKit::panel(UiKit::PANEL_2);
    frame->set_h_size_flags(engine::SizeFlags::expand_fill);
    auto body = UiKit::vbox(10);
    body->add_child(UiKit::medallion(card.emblem, 130));
    body->add_child(UiKit::display(card.heading, 26, UiKit::GOLD_2, HAlign::center));
    body->add_child(UiKit::label(card.green, 18, UiKit::GREEN, HAlign::center));
    body->add_child(UiKit::label(card.paragraph, 16, UiKit::TEXT, HAlign::center, true));
    body->add_child(UiKit::filigree(200, 16));
    body->add_child(UiKit::label(card.note, 14, UiKit::DIM, HAlign::center, true));
    frame->add_child(std::move(body));
    cards->add_child(std::move(frame));
  }
  sheet->add_child(std::move(cards));
  sheet->add_child(UiKit::rule());
  sheet->add_child(UiKit::label(
      "Подсказка на первую игру   ·   Выберите цель в «Книге школ». Магазин поможет найти подходящие карты.", 16,
      UiKit::MUTED, HAlign::center));
  panel->add_child(std::move(sheet));
  overlay->add_child(std::move(panel));
  _help = add_child(std::move(overlay));
  mark_overlay(true);
  close->grab_focus();
}

void TitleScreen::_close_help() { close_overlay(_help); }

// Takes the pointer by reference so that the caller's own field is cleared. A second call then
// returns early and cannot remove the mark of an overlay opened since.
void TitleScreen::close_overlay(Control*& overlay) {
  if (overlay == nullptr) return;
  overlay->queue_free();
  overlay = nullptr;
  mark_overlay(false);
}

// The saved run is left alone until the accept button calls _practice; declining only closes the
// dialog.
void TitleScreen::_new_practice() {
  if (!_can_request()) return;
  open_confirm("Тренировка", "Начать новую тренировку?\nСохранённый турнир будет заменён новым.", "Выбрать героя",
               "Назад", [this] { _practice(); });
}

// The channel picks the dialog, and main_zorna() is asked first, so zorna() decides only among the
// rest.
void TitleScreen::_confirm_logout() {
  if (!_can_request()) return;
  if (BetaChannel::main_zorna()) {
    open_confirm("Аккаунт  ·  Zornamart",
                 "Один профиль на ПК и телефоне. Для входа на Android нужна подтверждённая почта.\n"
                 "Для смены профиля смените аккаунт в Игровом центре.",
                 "Почта для Android", "Назад", [this] {
                   // Asked again on accept, since the check above ran when the dialog opened.
                   if (_started || !_accept_name()) return;
                   _started = true;
                   android_profile_requested.emit();
                 });
  } else if (BetaChannel::zorna()) {
    open_confirm("Zornamart", "Выйти из теста? Для смены профиля смените аккаунт в Игровом центре.", "Закрыть игру",
                 "Отмена", [this] { account_exit.emit(); });
  } else {
    char message[512];
    std::snprintf(message, sizeof message, "Где выйти из профиля «%s»?\nДля повторного входа понадобится код из письма.",
                  account_nick.c_str());
    auto* dialog = static_cast<Guide*>(
        open_confirm("Аккаунт", message, "На этом устройстве", "Отмена", [this] { account_exit.emit(); }));
    // open_confirm hands back its Guide as a Control, so the cast is valid, and null stays null
    // through it. `root` may be touched only after this test.
    if (dialog == nullptr) return;
    // One more way out, under the dialog's buttons.
    Button* others = dialog->root->add_child(UiKit::quiet_button("Выйти на других устройствах  ›"));
    others->set_name("OtherDevices");
    others->pressed.connect(*this, [this] {
      // Once the dialog has been answered `_guide` is null, so a late press on this button does
      // nothing.
      if (_guide == nullptr) return;
      close_confirm();
      device_exit.emit();
    });
  }
}

void TitleScreen::mark_overlay(bool open) {
  _help_open = open;
  freeze_backdrop(open);
}

// `_guide` is cleared here, ahead of the guide's own exit from the tree, so the handler set in
// open_overlay finds no match later and leaves the mark alone.
void TitleScreen::close_confirm() {
  if (_guide == nullptr) return;
  _guide->queue_free();
  _guide = nullptr;
  mark_overlay(false);
}

Guide* TitleScreen::open_overlay() {
  if (_help_open) return nullptr;
  // A button behind the overlay must not take the next Enter.
  if (Control* focus = focus_owner(); focus != nullptr && is_ancestor_of(*focus)) focus->release_focus();
  Guide* guide = add_new<Guide>();
  _guide = guide;
  mark_overlay(true);
  guide->tree_exiting.connect(*this, [this, guide] {
    // Suppose an answer closes guide A and opens guide B: `_guide` is B when A leaves the tree, so
    // A's handler must not unmark B.
    if (_guide != guide) return;
    _guide = nullptr;
    // When the screen itself is being deleted, the backdrop is not set moving again.
    if (!is_queued_for_deletion()) mark_overlay(false);
  });
  return guide;
}

void TitleScreen::open_guide(std::string_view page) {
  if (page == "help") return _show_help();
  // The book outside a run: the plan, the school pages, the own battles.
  if (Guide* guide = open_overlay()) guide->open(page);
}

Control* TitleScreen::open_confirm(std::string_view heading, std::string_view message, std::string_view accept_text,
                                   std::string_view decline_text, std::function<void()> on_accept) {
  // The game's one yes/no dialog is the guide's.
  Guide* dialog = open_overlay();
  if (dialog == nullptr) return nullptr;
  // The dialog is over before its answer runs, so the answer may open the next step.
  dialog->confirm(message, accept_text, [this, on_accept = std::move(on_accept)] {
    // Closing first clears `_help_open`; otherwise an answer that opens another overlay would be
    // refused.
    close_confirm();
    on_accept();
  }, heading, decline_text);
  return dialog;
}

}  // namespace velkor
