/*
 * Shows the phone's home screen on top of the title screen's logic and fetches the player's
 * profile from the account server. The tiles check whether a request is allowed, settle the name,
 * set _started and then emit a signal for the owner to act on. A sign-in starts in _start_signin,
 * is driven by process, which polls the link and watches the deadline, and goes through _packet to
 * a nickname, the mail dialog or a failure. These outcomes end in _stop, which clears _pending and
 * closes both the link and the dialog. _alias must be worked out before the widgets are built,
 * because it decides whether the name can be edited.
 */
#include "online/phone_home.h"

#include <chrono>
#include <cstdio>

#include "base/project_settings.h"
#include "core/text_trim.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "net/recovery_devices.h"
#include "online/phone_update_checker.h"
#include "run/player_profile.h"

namespace velkor {

using engine::Button;
using engine::Control;
using engine::HAlign;
using engine::Vec2;

namespace {

// The main panel spans x from 1080 to 1840 and the left column from 80 to 500. TILE_HEIGHT also
// enters the left column's position, so changing it moves that column.
constexpr double PANEL_X = 1080.0;
constexpr double PANEL_WIDTH = 760.0;
constexpr double TILE_HEIGHT = 96.0;
constexpr double LEFT_X = 80.0;
constexpr double LEFT_WIDTH = 420.0;
constexpr double BADGES_TOP = 475.0;

// The pattern must hold one conversion for a long long. It is copied to a string because a view
// need not end in a zero, and output beyond 255 bytes is cut off.
std::string formatted(std::string_view pattern, long long value) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, std::string(pattern).c_str(), value);
  return buffer;
}

}  // namespace

// The steady clock does not jump when the device's time is changed, so the sign-in deadline holds.
int64_t PhoneHome::monotonic_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The backdrop fills the screen, cropping rather than distorting the picture. It ignores the
// pointer so that touches reach the controls, and its texture size does not force a minimum size.
std::unique_ptr<engine::TextureRect> PhoneHome::hall_view() {
  const std::string path = "assets/observatory/hall.webp";
  auto picture = std::make_unique<engine::TextureRect>();
  picture->set_name("Hall");
  picture->set_texture(AssetLoader::_load_first(std::span(&path, 1)));
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
  picture->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  picture->set_mouse_filter(MouseFilter::ignore);
  return picture;
}

// Hands the panel to the caller and sets column to the box inside it. The panel owns that box, so
// column is valid just as long as the panel lives.
std::unique_ptr<engine::PanelContainer> PhoneHome::titled_panel(std::string_view name, double x, double width,
                                                                engine::BoxContainer*& column) {
  auto panel = UiKit::panel(UiKit::soft_color(UiKit::INK, 0.88), UiKit::LINE, 18, 28);
  panel->set_name(std::string(name));
  panel->set_position(Vec2(x, 48));
  panel->set_size(Vec2(width, 984));
  UiKit::trim(*panel);
  column = panel->add_child(UiKit::vbox(16));
  column->add_child(UiKit::display(ProjectSettings::TITLE, 54, UiKit::GOLD_2, HAlign::center));
  return panel;
}

// Members are initialised in their declared order, so _link must be declared ahead of _clock to
// copy the clock before it is moved away.
PhoneHome::PhoneHome(NetLoop& loop, MonotonicMs clock)
    : _link(loop, clock),
      _clock(std::move(clock)),
      _mail(*this, _link,
            {.send_failed = [this] { _stop(FAIL_SEND); },
             .switched =
                 [this](const std::string& nick) {
                   // A switch reported after the sign-in was stopped changes nothing.
                   if (_pending) _entered(nick);
                 },
             .dismissed = [this] { _stop(""); }}) {
  set_name("PhoneHome");
  // Set before the link is started, because the sign-in waits for a lobby whose status is
  // "preview".
  _link.profile_preview = true;
  address = RecoveryDevices::endpoint();
  set_process(true);
}

PhoneHome::~PhoneHome() = default;

int64_t PhoneHome::now() const { return _clock ? _clock() : monotonic_ms(); }

// The nickname of a verified account takes precedence over the one stored on the device.
std::string PhoneHome::profile_nickname() const {
  if (!account_nick.empty()) return account_nick;
  return stored_nickname();
}

// True when the name comes from an account or from a remote profile held for this address. The
// name field is then locked.
bool PhoneHome::evaluate_alias() const { return !account_nick.empty() || RecoveryDevices::has_remote(address); }

void PhoneHome::on_ready() {
  AudioFX::play_music("menu");
  // Comes before build, since the field and the account caption depend on it. _name_edited follows
  // build because it writes to the hint label created there.
  _alias = evaluate_alias();
  build();
  _name_edited();
  if (update_checker) {
    _checker = add_child(std::move(update_checker));
    // Connected before the check starts, so a result reported at once is not missed.
    _checker->available.connect(*this, [this](const std::string& label, int mb) { _update(label, mb); });
    _checker->check();
  }
  // The device holds a remote profile but no name for it, so the name is fetched without waiting
  // for a press. build has filled _saved_nickname by now.
  if (_alias && _saved_nickname.empty()) _start_signin();
}

// Leaving the tree closes the link, so a sign-in in progress does not go on without its screen.
void PhoneHome::on_exit_tree() { _link.close(); }

void PhoneHome::build() {
  // Added first so that it lies behind the panels.
  add_child(hall_view());
  build_panel();
  build_left_side();
  _link.received.connect(*this, [this](const Value& message) { _packet(message); });
  _link.disconnected.connect(*this, [this](const std::string& reason) {
    // A disconnection matters just during a sign-in. _stop clears _pending before it closes the
    // link, so a report caused by that closing is ignored here.
    if (_pending) _stop(reason);
  });
}

// The parent takes ownership of the tile. The returned pointer serves for connecting handlers and
// lives as long as the tile does.
Button* PhoneHome::add_tile(Control& parent, std::string_view node, std::string_view caption) {
  auto made = UiKit::button(caption, UiKit::GOLD, static_cast<int>(TILE_HEIGHT), 26);
  made->set_name(std::string(node));
  made->set_h_size_flags(engine::SizeFlags::expand_fill);
  UiKit::engrave(made.get());
  return parent.add_child(std::move(made));
}

// Builds the right-hand panel: name field, play button, two rows of tiles and the version line. A
// row may be moved into the column after its handlers are connected, as the tiles themselves stay
// where they are in memory.
void PhoneHome::build_panel() {
  engine::BoxContainer* column = nullptr;
  auto panel = titled_panel("PhonePanel", PANEL_X, PANEL_WIDTH, column);
  column->add_child(UiKit::filigree(420, 22));
  build_field(*column);

  _play = column->add_child(UiKit::button(play_caption(), UiKit::GREEN, 120, 38));
  _play->set_name("Играть");
  UiKit::enamel(_play, "green");
  _play->pressed.connect(*this, [this] { _open_modes(); });
  auto formats = UiKit::label(formats_line(), 20, UiKit::MUTED, HAlign::center);
  formats->set_name("Formats");
  column->add_child(std::move(formats));

  auto first = UiKit::hbox(16);
  Button* season = add_tile(*first, "Сезон и рейтинг", "Профиль и сезон");
  season->pressed.connect(*this, [this] {
    if (!_can_request() || !_accept_name()) return;
    // Set before emitting, so a second press is refused while the owner opens the page. The other
    // tiles that leave this screen do the same.
    _started = true;
    stats_requested.emit();
  });
  Button* clans = add_tile(*first, "Кланы", "Кланы");
  clans->pressed.connect(*this, [this] {
    if (!_can_request() || !_accept_name()) return;
    _started = true;
    clan_requested.emit();
  });
  column->add_child(std::move(first));
  // The offline tournament sits with the pages of the second row.
  auto second = UiKit::hbox(16);
  Button* practice = add_tile(*second, "Тренировка", saved_game ? "Продолжить тренировку" : "Тренировка");
  practice->pressed.connect(*this, [this] {
    // Without a saved game the tile starts practice directly. With one it resumes it, after the
    // same checks as the page tiles.
    if (!saved_game) return _practice();
    if (!_can_request() || !_accept_name()) return;
    _started = true;
    resume_requested.emit();
  });
  Button* book = add_tile(*second, "Книга школ", "Книга школ");
  book->pressed.connect(*this, [this] {
    if (_can_request()) open_guide("book");
  });
  Button* settings = add_tile(*second, "Settings", "Настройки");
  settings->pressed.connect(*this, [this] {
    if (_can_request()) open_guide("settings");
  });
  column->add_child(std::move(second));
  // The practice tile resumes while a saved game exists, so a new start needs its own button.
  if (saved_game) {
    Button* fresh = column->add_child(UiKit::quiet_button("Новая тренировка"));
    fresh->set_name("NewPractice");
    fresh->pressed.connect(*this, [this] { _new_practice(); });
  }
  column->add_child(UiKit::vsep_spacer());
  column->add_child(UiKit::label(std::string("Android    ·    ").append(ProjectSettings::version()), 16, UiKit::DIM,
                                 HAlign::center));
  add_child(std::move(panel));
}

void PhoneHome::build_field(Control& column) {
  auto field = std::make_unique<engine::TextField>("PlayerNickname");
  field->set_max_length(static_cast<int>(PlayerProfile::MAX_LENGTH));
  field->set_custom_minimum_size(Vec2(0, 84));
  field->set_alignment(HAlign::center);
  field->set_font_size_override("font_size", 36);
  const std::string stored = profile_nickname();
  // A stored name is cleaned, while a verified account's nickname is shown as it came. An empty
  // name stays empty, because the account tile and on_ready take emptiness to mean that no profile
  // is known.
  _saved_nickname = account_nick.empty() && !stored.empty() ? PlayerProfile::clean_name(stored) : stored;
  field->set_text(_saved_nickname);
  field->set_placeholder(_alias ? "Ник из профиля ПК" : "Введите ник для игры");
  field->set_editable(!_alias);
  field->set_clear_button(!_alias);
  // A locked field takes no focus, so touching it does not start text entry.
  if (_alias) field->set_focus_mode(FocusMode::none);
  field->text_changed.connect(*this, [this](const std::string&) { _name_edited(); });
  field->text_submitted.connect(*this, [this](const std::string&) {
    // Focus is given up before the modes open, so the field is no longer being edited behind them.
    if (_field->has_focus()) _field->release_focus();
    _open_modes();
  });
  _field = column.add_child(std::move(field));
  auto hint = UiKit::label("", 20, UiKit::MUTED, HAlign::center, true);
  hint->set_name("NameHint");
  _name_hint = column.add_child(std::move(hint));
}

// Builds the help and exit tiles at the top left and the account column at the bottom left.
void PhoneHome::build_left_side() {
  auto top = UiKit::hbox(16);
  top->set_name("PhoneCorner");
  top->set_position(Vec2(LEFT_X, 48));
  top->set_size(Vec2(LEFT_WIDTH, TILE_HEIGHT));
  Button* how = add_tile(*top, "How", "Как играть");
  how->pressed.connect(*this, [this] { _show_help(); });
  Button* exit = add_tile(*top, "Exit", "Выход");
  exit->pressed.connect(*this, [this] { _exit_prompt(); });
  add_child(std::move(top));

  auto left = UiKit::vbox(16);
  left->set_name("PhoneLeft");
  // Room for two tiles and a gap: 1032 - 192 - 16 = 824 with a height of 208 ends at 1032, level
  // with the main panel's bottom at 48 + 984.
  left->set_position(Vec2(LEFT_X, 1032 - 2 * TILE_HEIGHT - 16));
  left->set_size(Vec2(LEFT_WIDTH, 2 * TILE_HEIGHT + 16));
  // Tiles gather at the bottom, so the lone account tile keeps its place when the update tile is
  // added above it.
  left->set_alignment(engine::BoxContainer::Alignment::end);
  _account_tile = add_tile(*left, "SignIn", account_caption());
  _account_tile->pressed.connect(*this, [this] { _account(); });
  _left = add_child(std::move(left));
}

// The cases go from strongest to weakest: a verified account, a remote profile, then a local name
// or none. _account tests them in the same order, so caption and action must be changed together.
std::string PhoneHome::account_caption() const {
  if (!account_nick.empty()) return std::string(TILE_ACCOUNT);
  if (_alias) return std::string(TILE_SWITCH);
  return std::string(_saved_nickname.empty() ? TILE_SIGN_IN : TILE_MAIL);
}

// Lets the title screen build the column, then finds the buttons by name and enlarges them. Their
// width is kept, and a name absent from this column is skipped.
void PhoneHome::build_mode_column(Control& row, bool teams) {
  TitleScreen::build_mode_column(row, teams);
  // The search and party buttons as touch targets.
  for (std::string_view name : {"Online", "OnlineTeam", "Friends", "FriendsTeam"}) {
    if (auto* button = row.find_child_as<Button>(name)) {
      button->set_custom_minimum_size(Vec2(button->custom_minimum_size().x, TILE_HEIGHT));
      button->set_font_size_override("font_size", 28);
    }
  }
}

// Picks the hint below the name. The fixed hints for an account or a remote profile come first,
// because the field cannot be edited then. A blank field gets the hint with the length limit, and
// other text clears it.
void PhoneHome::_name_edited() {
  if (!account_nick.empty()) return set_name_hint(HINT_VERIFIED);
  if (_alias) return set_name_hint(HINT_ALIAS);
  const bool blank = _field == nullptr || TextTrim::edges(_field->text()).empty();
  set_name_hint(blank ? formatted(HINT_FRESH, static_cast<long long>(PlayerProfile::MAX_LENGTH)) : std::string());
}

bool PhoneHome::_accept_name() {
  if (_pending) return false;
  // The locked name needs no check, so the title screen's own test is left for names typed here.
  if (_alias) return true;
  return TitleScreen::_accept_name();
}

// One tile does four things: it logs out of a verified account, offers to leave a remote profile,
// starts a sign-in when no name is known, or opens the statistics for a saved name.
void PhoneHome::_account() {
  if (!account_nick.empty()) return _confirm_logout();
  if (_pending || _started || _help_open) return;
  if (_alias) {
    return _ask(TILE_SWITCH, "Вернуться к профилю этого телефона? Для нового входа по почте понадобится код.",
                "Сменить", [this] { _signout(); });
  }
  if (_saved_nickname.empty()) return _start_signin();
  if (!_accept_name()) return;
  _started = true;
  stats_requested.emit();
}

void PhoneHome::set_busy(bool busy) {
  if (_play != nullptr) _play->set_disabled(busy);
  if (_account_tile != nullptr) _account_tile->set_disabled(busy);
}

// Begins a sign-in unless one is running, a page is opening or the account is already verified.
void PhoneHome::_start_signin() {
  if (_pending || _started || !account_nick.empty()) return;
  if (_field != nullptr && _field->has_focus()) _field->release_focus();
  // Set before the link starts, as _packet and the disconnection handler ignore whatever arrives
  // while it is false.
  _pending = true;
  set_busy(true);
  _deadline = now() + SIGNIN_DEADLINE_MS;
  set_name_hint(HINT_FETCHING);
  // A link that fails to start goes through _stop too, so the buttons are enabled again.
  if (_link.start(address, "") != Client::StartResult::ok) _stop(FAIL_START);
}

void PhoneHome::process(double delta) {
  // Polling comes before the deadline check: a lobby received in this same frame sets the deadline
  // to 0 and is not taken for silence.
  if (_link.socket) _link.poll(delta);
  if (_pending && _deadline != 0 && now() >= _deadline) _stop(FAIL_SILENT);
}

// Sorts the replies of a running sign-in. Messages outside one, or of another type, are ignored.
void PhoneHome::_packet(const Value& message) {
  if (!_pending || !message.is_object()) return;
  const std::string type = get_string(message, "type", "");
  if (type == "reject" || type == "error") {
    const bool version = get_string(message, "code", "") == "version";
    _stop(get_string(message, "message", FAIL_REFUSED));
    // Emitted after _stop, when the link is closed and the buttons work again.
    if (version) update_required.emit();
  } else if (type == "recovery_result") {
    _mail.result(message);
  } else if (type == "lobby" && get_string(message, "status", "") == "preview") {
    _preview_lobby(message);
  }
}

void PhoneHome::_preview_lobby(const Value& lobby) {
  // The server has answered, so the time limit ends here; the mail dialog may take the player as
  // long as needed.
  _deadline = 0;
  const std::string nick = get_string(lobby, "nick", "");
  if (!nick.empty()) return _entered(nick);
  // A remote profile without a nickname is a failure, while a device without one goes on to the
  // mail dialog if the server has mail enabled.
  if (_alias) return _stop(FAIL_ALIAS);
  if (!get_bool(get_dict(lobby, "mail"), "enabled", false)) return _stop(FAIL_NO_MAIL);
  // A further preview lobby leaves an open dialog as it is. Just a failed opening stops the
  // sign-in.
  if (!_mail.is_open() && !_mail.open(*this, make_mail_dialog, address)) _stop(FAIL_NO_MAIL);
}

// Finishes a sign-in with a known nickname: ends the connection, stores the cleaned name and
// brings the widgets up to date.
void PhoneHome::_entered(const std::string& nick) {
  _stop("");
  // Asked again because the sign-in may have given this device a remote profile, which changes the
  // field, the caption and the hint below.
  _alias = evaluate_alias();
  const std::string cleaned = PlayerProfile::clean_name(nick);
  // An empty profile_path means the default place for the nickname.
  if (profile_path.empty()) {
    PlayerProfile::save_nickname(cleaned);
  } else {
    PlayerProfile::save_nickname(cleaned, profile_path);
  }
  _saved_nickname = cleaned;
  _field->set_text(cleaned);
  _field->set_editable(!_alias);
  _field->set_clear_button(!_alias);
  _field->set_placeholder(_alias ? "Ник из профиля ПК" : "Введите ник для игры");
  _field->set_focus_mode(_alias ? FocusMode::none : FocusMode::all);
  // Must follow the new _alias and _saved_nickname, from which the caption is worked out.
  _account_tile->set_text(account_caption());
  _name_edited();
}

// The common end of a sign-in, for success, failure and cancelling alike. _pending falls first so
// that closing the link or the dialog cannot start another round. An empty reason clears the hint.
void PhoneHome::_stop(std::string_view reason) {
  _pending = false;
  set_busy(false);
  _deadline = 0;
  _link.close();
  _mail.close();
  set_name_hint(reason);
}

void PhoneHome::_signout() {
  // Read before activate changes the device's active profile.
  const std::string previous = RecoveryDevices::previous(address);
  // If the switch fails, the stored nickname stays untouched and no restart is asked for, so name
  // and profile still belong together.
  if (!RecoveryDevices::activate(address, "")) return set_name_hint(FAIL_SWITCH);
  const Error saved = profile_path.empty() ? PlayerProfile::save_nickname(previous)
                                           : PlayerProfile::save_nickname(previous, profile_path);
  // The profile has already been switched, so an unsaved name is just logged and the restart goes
  // ahead.
  if (saved != Error::ok) std::fprintf(stderr, "%s\n", std::string(NAME_NOT_SAVED).c_str());
  restart_requested.emit();
}

// Adds the update tile once; a repeated announcement is ignored, as is one before the left column
// exists.
void PhoneHome::_update(const std::string& label, int megabytes) {
  if (_update_tile != nullptr || _left == nullptr) return;
  if (auto* badges = find_child("SeasonBadges", false)) {
    // The badges keep their x and get a fixed height on the screen, so they end up in the same
    // place wherever they stood.
    if (auto* control = dynamic_cast<Control*>(badges)) control->set_position(Vec2(control->position().x, BADGES_TOP));
  }
  char caption[256];
  // A caption longer than 255 bytes is cut off, not written past the buffer.
  std::snprintf(caption, sizeof caption, "Обновить до %s   ·   %d МБ", label.c_str(), megabytes);
  _update_tile = add_tile(*_left, "DownloadAndroid", caption);
  UiKit::engrave(_update_tile, true);
  // The longest caption of the corner: a size that leaves the tab's ornaments free.
  _update_tile->set_font_size_override("font_size", 22);
  // Taking the account tile's index puts the new tile above it: with the account at 0 and the
  // update at 1, they trade places.
  _left->move_child(*_update_tile, _account_tile->index_in_parent());
  _update_tile->pressed.connect(*this, [this] {
    // When the download cannot be started, the checker's help text takes the place of the name
    // hint.
    if (_checker != nullptr && !_checker->download()) set_name_hint(_checker->help());
  });
}

// Opens a confirmation unless help is showing or a page is already opening. Both the exit and the
// profile switch pass through this check.
void PhoneHome::_ask(std::string_view heading, std::string_view message, std::string_view accept,
                     std::function<void()> on_accept) {
  if (_help_open || _started) return;
  open_confirm(heading, message, accept, "Отмена", std::move(on_accept));
}

void PhoneHome::_exit_prompt() {
  _ask("Выход", "Закрыть игру на этом устройстве?", "Выйти", [this] { exit_requested.emit(); });
}

void PhoneHome::mobile_back() {
  // Back first cancels a running sign-in. Otherwise it offers to exit, but not while help or the
  // mode choice is open.
  if (_pending) return _stop("");
  if (!_help_open && !modes_open()) _exit_prompt();
}

}  // namespace velkor
