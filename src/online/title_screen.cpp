/*
 * Builds the title menu in code and turns presses into signals for its owner. Practice, season,
 * clans and the season badges pass the same gate: _can_request() refuses while something else is
 * open or started, _accept_name() checks and stores the nickname, and only then is _started set
 * and the request sent. account_nick, return_state, saved_game and profile_path are read while
 * on_ready() builds the controls, so they must be set before the screen enters the tree.
 */
#include "online/title_screen.h"

#include <cmath>
#include <cstdio>

#include "base/project_settings.h"
#include "guide/guide.h"
#include "core/text_trim.h"
#include "core/utf8.h"
#include "core/value.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/text_field.h"
#include "kit/audio_fx.h"
#include "kit/primary_focus.h"
#include "kit/ui_kit.h"
#include "net/return_state.h"
#include "online/season_badges.h"
#include "online/title_backdrop.h"
#include "run/game_session.h"
#include "run/player_profile.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::Label;
using engine::Vec2;

namespace {

constexpr double LEFT_X = 120.0;
constexpr double COLUMN_WIDTH = 560.0;
// Longer play captions take a smaller face.
constexpr std::size_t LONG_CAPTION = 12;
// The play button is taller than the other plates, which use PLATE_HEIGHT.
constexpr double PLAY_HEIGHT = 96.0;
constexpr double PLATE_HEIGHT = 72.0;
constexpr double PLATE_EMBLEM = 52.0;

std::string formatted(std::string_view pattern, long long value) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, std::string(pattern).c_str(), value);
  return buffer;
}

}  // namespace

// Both kinds of input are needed: input() handles the first Tab, unhandled_input() takes Enter and
// Escape that no control used.
TitleScreen::TitleScreen() : Control("TitleScreen") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_process_unhandled_input(true);
  set_process_input(true);
}

TitleScreen::~TitleScreen() = default;

// Answers an empty string when the profile has no nickname or holds something other than text. The
// result is trimmed but not cleaned.
std::string TitleScreen::stored_nickname() const {
  const Value profile = profile_path.empty() ? PlayerProfile::read_profile() : PlayerProfile::read_profile(profile_path);
  if (!has_member(profile, "player_nickname")) return {};
  const Value& stored = member(profile, "player_nickname");
  return stored.is_string() ? std::string(TextTrim::edges(stored.get<std::string>())) : std::string();
}

// The account's name wins over the field. Before build() there is no field, and clean_name()
// receives an empty string.
std::string TitleScreen::chosen_nickname() const {
  if (!account_nick.empty()) return account_nick;
  return PlayerProfile::clean_name(_field != nullptr ? _field->text() : std::string());
}

void TitleScreen::set_name_hint(std::string_view text, bool warning) {
  if (_name_hint == nullptr) return;
  _name_hint->set_text(std::string(text));
  // White is the neutral modulate, so it brings back the label's own muted colour after a red
  // warning.
  _name_hint->set_modulate(warning ? UiKit::RED : engine::Color::white());
}

std::string TitleScreen::name_hint() const { return _name_hint != nullptr ? _name_hint->text() : std::string(); }

// build() must come first, since _name_edited() works on the field and hint it creates. The field
// takes focus only for a guest without a name, who can then type at once.
void TitleScreen::on_ready() {
  AudioFX::play_music("menu");
  build();
  _name_edited();
  if (_field != nullptr && account_nick.empty() && _field->text().empty()) _field->grab_focus();
}

void TitleScreen::build() {
  // Added first, so the column, bar and labels added later are drawn over it.
  _backdrop = add_child(std::make_unique<TitleBackdrop>());
  build_left_column();
  build_top_bar();

  auto hint = UiKit::label("", 18, UiKit::MUTED, engine::HAlign::center);
  hint->set_name("HintLine");
  hint->set_anchors_and_offsets_preset(LayoutPreset::bottom_wide);
  // Measured from the bottom edge: a strip 34 units high, ending 30 above it.
  hint->set_offset(engine::Side::top, -64);
  hint->set_offset(engine::Side::bottom, -30);
  hint->set_mouse_filter(MouseFilter::ignore);
  _hint_line = add_child(std::move(hint));

  auto version = UiKit::label(std::string("v").append(ProjectSettings::version()), 14, UiKit::DIM);
  version->set_name("Version");
  version->set_position(Vec2(24, 1080 - 40));
  add_child(std::move(version));

  // Looked up once during the build, so a server node added later does not bring up this mark.
  if (tree() != nullptr && tree()->root().find_child(HOME_SERVER_NODE) != nullptr) {
    auto mark = UiKit::label("●  Сервер запущен", 16, UiKit::GREEN);
    mark->set_name("HomeServerMark");
    mark->set_position(Vec2(24, 20));
    mark->set_tooltip_text("Ваш сервер работает до закрытия игры.");
    add_child(std::move(mark));
  }
}

void TitleScreen::build_top_bar() {
  auto bar = UiKit::hbox(10);
  bar->set_name("TopBar");
  // Starts at 1176 and ends at 1896, 24 units from the right edge of a 1920 canvas; the end
  // alignment packs the buttons against that side.
  bar->set_position(Vec2(1920 - 24 - 720, 20));
  bar->set_size(Vec2(720, 44));
  bar->set_alignment(engine::BoxContainer::Alignment::end);

  Button* help = bar->add_child(UiKit::quiet_button("Как играть"));
  help->set_name("HowToPlay");
  help->pressed.connect(*this, [this] { _show_help(); });
  auto gear = UiKit::medallion("settings", 40);
  gear->set_name("SettingsEmblem");
  bar->add_child(std::move(gear));
  Button* settings = bar->add_child(UiKit::quiet_button("Настройки"));
  settings->set_name("Settings");
  settings->pressed.connect(*this, [this] { open_guide("settings"); });
  bar->add_child(AudioFX::music_button());
  Button* sound = bar->add_child(UiKit::quiet_button(AudioFX::mute_button_text()));
  sound->set_name("Sound");
  sound->pressed.connect(*this, [sound] {
    AudioFX::toggle_mute();
    // The caption is read again after the toggle, so it shows the new state.
    sound->set_text(std::string(AudioFX::mute_button_text()));
  });
  Button* exit = bar->add_child(UiKit::quiet_button("Выход"));
  exit->set_name("Exit");
  exit->pressed.connect(*this, [this] { exit_requested.emit(); });
  add_child(std::move(bar));
}

void TitleScreen::build_left_column() {
  auto column = UiKit::vbox(12);
  column->set_name("LeftColumn");
  // The column spans 110 to 990, which leaves the hint line, from 1016 on a 1080 canvas, clear.
  column->set_position(Vec2(LEFT_X, 110));
  column->set_size(Vec2(COLUMN_WIDTH, 880));

  auto heading = UiKit::display("VELKOR", 96, UiKit::GOLD_2, engine::HAlign::center);
  heading->set_name("Heading");
  column->add_child(std::move(heading));
  column->add_child(UiKit::display("Q U O R V    T O R M A N E", 22, UiKit::MUTED, engine::HAlign::center));
  column->add_child(UiKit::filigree(362, 22));

  build_nickname(*column);
  build_portals(*column);
  add_child(std::move(column));
}

// Builds an editable field for a guest, or a locked one with an account button for a signed-in
// player. _field is set in both cases, so later code can read the name from it.
void TitleScreen::build_nickname(Control& column) {
  auto panel = UiKit::panel();
  panel->set_name("NicknamePanel");
  auto row = UiKit::vbox(6);
  auto field = std::make_unique<engine::TextField>("PlayerNickname");
  field->set_max_length(static_cast<int>(PlayerProfile::MAX_LENGTH));
  field->set_custom_minimum_size(Vec2(0, 48));
  if (account_nick.empty()) {
    row->add_child(UiKit::label("  Ваш ник", 15, UiKit::MUTED));
    const std::string stored = stored_nickname();
    // Keeps the stored text as it was, while the field shows the cleaned form. If cleaning changed
    // it, the two differ, so the name hint appears and _accept_name() saves the cleaned name.
    _saved_nickname = stored;
    // An empty name skips clean_name(), so the placeholder shows and on_ready() gives the field
    // focus.
    field->set_text(stored.empty() ? std::string() : PlayerProfile::clean_name(stored));
    field->set_placeholder("Введите свой ник");
    field->set_tooltip_text(formatted("Так вас увидят другие игроки. До %d символов. Ник можно изменить здесь.",
                                      static_cast<long long>(PlayerProfile::MAX_LENGTH)));
    field->set_clear_button(true);
    // Connected after the text is filled in, so the initial value cannot trigger _name_edited()
    // before the hint label exists.
    field->text_changed.connect(*this, [this](const std::string&) { _name_edited(); });
    field->text_submitted.connect(*this, [this](const std::string&) { _open_modes(); });
    _field = row->add_child(std::move(field));
  } else {
    _saved_nickname = account_nick;
    field->set_text(account_nick);
    field->set_alignment(engine::HAlign::center);
    field->set_editable(false);
    // The locked name cannot be edited, so it takes no keyboard focus either.
    field->set_focus_mode(FocusMode::none);
    field->set_tooltip_text("Ник закреплён за вашим аккаунтом");
    _field = row->add_child(std::move(field));
    Button* sign_out = row->add_child(UiKit::quiet_button("Аккаунт  ›"));
    sign_out->set_name("SignOut");
    sign_out->pressed.connect(*this, [this] { _confirm_logout(); });
  }
  panel->add_child(std::move(row));
  column.add_child(std::move(panel));

  auto hint = UiKit::label("", 15, UiKit::MUTED);
  hint->set_name("NameHint");
  _name_hint = column.add_child(std::move(hint));
}

// Makes one wide menu button, adds it to the column and ties its hover and focus to the shared
// hint line. The column owns the button; the returned pointer is for connecting the press.
engine::Button* TitleScreen::add_portal(Control& column, std::string_view node, std::string_view caption,
                                        std::string_view hint, std::string_view emblem) {
  auto made = UiKit::button(caption, UiKit::MUTED, static_cast<int>(PLATE_HEIGHT), 20);
  made->set_name(std::string(node));
  made->set_custom_minimum_size(Vec2(COLUMN_WIDTH, PLATE_HEIGHT));
  made->set_meta("emblem", Value(std::string(emblem)));
  if (!emblem.empty()) {
    // The emblem at the left, the way onward at the right.
    auto picture = UiKit::medallion(emblem, static_cast<int>(PLATE_EMBLEM));
    // Centres the emblem in the plate: (72 - 52) / 2 leaves 10 units above and below.
    picture->set_position(Vec2(16, (PLATE_HEIGHT - PLATE_EMBLEM) / 2.0));
    picture->set_size(Vec2(PLATE_EMBLEM, PLATE_EMBLEM));
    made->add_child(std::move(picture));
    auto arrow = UiKit::label("›", 30, UiKit::GOLD, engine::HAlign::right);
    arrow->set_name("Onward");
    // The arrow lies over the button, so it must let the pointer through for the press to count.
    arrow->set_mouse_filter(MouseFilter::ignore);
    arrow->set_position(Vec2(COLUMN_WIDTH - 64, 0));
    arrow->set_size(Vec2(40, PLATE_HEIGHT));
    made->add_child(std::move(arrow));
  }
  Button* portal = column.add_child(std::move(made));
  // The handlers outlive this call, and the view may point into a caller's local string, so they
  // capture their own copy.
  const std::string hint_text(hint);
  // _hint_line is still null here, because build() creates it after the left column. The handlers
  // go through this and read it when the event comes.
  portal->mouse_entered.connect(*this, [this, hint_text] { _hint_line->set_text(hint_text); });
  portal->focus_entered.connect(*this, [this, hint_text] { _hint_line->set_text(hint_text); });
  portal->mouse_exited.connect(*this, [this] { _hint_line->set_text(""); });
  portal->focus_exited.connect(*this, [this] { _hint_line->set_text(""); });
  return portal;
}

void TitleScreen::build_portals(Control& column) {
  const std::string caption = play_caption();
  const std::string hint =
      return_state.empty() ? std::string("Найти игру или собрать группу по коду") : ReturnState::hint(return_state);
  _play = add_portal(column, "Играть", caption, hint, "");
  // Replaces the plate size that add_portal() has just set.
  _play->set_custom_minimum_size(Vec2(COLUMN_WIDTH, PLAY_HEIGHT));
  UiKit::enamel(_play, "green");
  // Counts characters, not bytes: "Играть" has 6 characters but 12 bytes in UTF-8. A caption of 13
  // characters or more gets the smaller face.
  _play->set_font_size_override("font_size", Utf8::length(caption) > LONG_CAPTION ? 26 : 32);
  _play->pressed.connect(*this, [this] { _open_modes(); });
  auto formats = UiKit::label(formats_line(), 15, UiKit::MUTED, engine::HAlign::center);
  formats->set_name("Formats");
  column.add_child(std::move(formats));

  if (saved_game) {
    // The first participant's health is rounded up, so 0.4 still shows as 1 life; an empty list
    // shows 0.
    const int lives = saved_game->participants.empty()
                          ? 0
                          : static_cast<int>(std::ceil(saved_game->participants.front().hp));
    std::string hint = formatted("Раунд %d   ·   ", saved_game->round);
    hint.append(formatted("%d жизней   ·   продолжим с магазина", lives));
    Button* resume = add_portal(column, "Тренировка", "Продолжить тренировку", hint, "duel");
    resume->pressed.connect(*this, [this] {
      // Resuming needs no nickname check, unlike starting the season or clan pages.
      if (!_can_request()) return;
      _started = true;
      resume_requested.emit();
    });
    Button* fresh = column.add_child(UiKit::quiet_button("Новая тренировка"));
    fresh->set_name("NewPractice");
    fresh->pressed.connect(*this, [this] { _new_practice(); });
  } else {
    // Has the same node name as the resume button, so a lookup by name finds whichever of the two
    // was built.
    Button* practice =
        add_portal(column, "Тренировка", "Тренировка", "Турнир против семи соперников без сети и рейтинга", "duel");
    practice->pressed.connect(*this, [this] { _practice(); });
  }

  Button* season = add_portal(column, "Сезон и рейтинг", "Профиль и сезон",
                              "Личные рейтинги 1 × 1 и 3 × 3, лиги и история матчей", "season");
  season->pressed.connect(*this, [this] {
    // The order matters: _accept_name() can write the profile and move focus, so it must not run
    // when the request is refused anyway. A rejected name leaves _started unset and the menu
    // usable.
    if (!_can_request() || !_accept_name()) return;
    _started = true;
    stats_requested.emit();
  });
  Button* clans = add_portal(column, "Кланы", "Кланы", "Рейтинг кланов, состав и вклад участников", "clan");
  clans->pressed.connect(*this, [this] {
    if (!_can_request() || !_accept_name()) return;
    _started = true;
    clan_requested.emit();
  });
  Button* book = add_portal(column, "Книга школ", "Книга школ", "Способности, реликвии и сочетания школ", "book");
  book->pressed.connect(*this, [this] {
    // Reading the book needs no nickname, so only the gate is checked.
    if (_can_request()) open_guide("book");
  });
}

void TitleScreen::freeze_backdrop(bool frozen) {
  if (_backdrop != nullptr) _backdrop->set_frozen(frozen);
}

void TitleScreen::show_season(const Value& ranks, bool phone, std::function<void(bool)> open) {
  // Both rankings must be showable; otherwise nothing is created, and badges from an earlier call
  // stay as they are.
  if (!SeasonBadges::shows(get_dict(ranks, "solo")) || !SeasonBadges::shows(get_dict(ranks, "team"))) return;
  // The badges are created once, and later calls only set them up again with new ranks.
  if (_badges == nullptr) _badges = add_child(std::make_unique<SeasonBadges>());
  _badges->setup(ranks, phone, [this, open = std::move(open)](bool teams) {
    if (!_can_request() || !_accept_name()) return;
    _started = true;
    if (open) open(teams);
  });
}

std::string TitleScreen::play_caption() const {
  return return_state.empty() ? std::string("Играть") : ReturnState::caption(return_state);
}

std::string TitleScreen::formats_line() const {
  // When returning to a game, this line repeats the hint that the play button shows on hover.
  return return_state.empty() ? std::string("Турнир 1 × 1       ·       Команды 3 × 3") : ReturnState::hint(return_state);
}

bool TitleScreen::_can_request() const { return !_started && !_help_open && _modes == nullptr; }

// Runs on each edit, so typing also replaces a red warning left by _accept_name(). The naming rule
// shows until the text equals the saved name.
void TitleScreen::_name_edited() {
  const std::string text = _field != nullptr ? _field->text() : std::string();
  if (!account_nick.empty()) {
    set_name_hint("");
    return;
  }
  if (_saved_nickname.empty() || text != _saved_nickname) {
    set_name_hint(formatted(NAME_HINT, static_cast<long long>(PlayerProfile::MAX_LENGTH)));
  } else {
    set_name_hint("");
  }
}

// Answers whether the player has a usable name, and on success puts the cleaned form in the field
// and saves it if it changed. An account name passes at once.
bool TitleScreen::_accept_name() {
  if (!account_nick.empty()) return true;
  const std::string raw(TextTrim::edges(_field->text()));
  const std::string cleaned = PlayerProfile::clean_name(raw);
  // Getting the default name back from other text means that nothing usable was left of it. Typing
  // the default name itself is accepted.
  if (raw.empty() || (cleaned == PlayerProfile::DEFAULT_NAME && raw != PlayerProfile::DEFAULT_NAME)) {
    set_name_hint(raw.empty() ? NAME_EMPTY : NAME_UNUSABLE, true);
    _field->grab_focus();
    return false;
  }
  _field->set_text(cleaned);
  if (cleaned != _saved_nickname) {
    const Error error = profile_path.empty() ? PlayerProfile::save_nickname(cleaned)
                                             : PlayerProfile::save_nickname(cleaned, profile_path);
    // A failed save does not stop the player. _saved_nickname keeps its old value, so the next
    // request tries to save again.
    if (error == Error::ok) {
      _saved_nickname = cleaned;
    } else {
      std::fprintf(stderr, "%s\n", std::string(NAME_NOT_SAVED).c_str());
    }
  }
  _name_edited();
  return true;
}

void TitleScreen::_practice() {
  if (!_can_request() || !_accept_name()) return;
  // Set before the signal, so a second press while its handlers run is refused.
  _started = true;
  play_requested.emit();
}

// Null without a tree, when its gui is not a GuiRouter, or when nothing has focus.
engine::Control* TitleScreen::focus_owner() const {
  if (tree() == nullptr) return nullptr;
  auto* router = dynamic_cast<engine::GuiRouter*>(tree()->gui());
  return router != nullptr ? router->focus_owner() : nullptr;
}

void TitleScreen::input(engine::InputEvent& event) {
  // While something covers the menu, Tab must not jump to the play button beneath it.
  if (_help_open || _started || _modes != nullptr) return;
  if (PrimaryFocus::take_first_tab(*this, _play, event)) event.accept();
}

void TitleScreen::unhandled_input(engine::InputEvent& event) {
  // Repeats from a held key are dropped, so one press closes or opens one thing.
  if (!event.is_key() || !event.pressed || event.echo) return;
  const bool escape = event.keycode == engine::Key::escape;
  const bool enter = event.keycode == engine::Key::enter || event.keycode == engine::Key::kp_enter;
  // Checked before the modes and Enter: Escape closes the help first, else the guide, and other
  // keys do nothing here.
  if (_help_open || _started) {
    if (escape && _help != nullptr) {
      _close_help();
      event.accept();
    } else if (escape && _guide != nullptr) {
      close_confirm();
      event.accept();
    }
    return;
  }
  if (_modes != nullptr) {
    if (escape) {
      _close_modes();
      event.accept();
    }
    return;
  }
  if (!enter) return;
  Control* focus = focus_owner();
  // A focused field or button has its own use for Enter: the field's text_submitted already calls
  // _open_modes(). With other focus, or none, Enter opens the modes.
  if (focus != nullptr && (focus == _field || dynamic_cast<Button*>(focus) != nullptr)) return;
  _open_modes();
  event.accept();
}

}  // namespace velkor
