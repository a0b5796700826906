// The lobby page of the online screen: built from scratch by `_menu` every
// time the screen returns to it, its touch variant and the endpoint lamp.
#include <cmath>
#include <memory>
#include <string>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/grid_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/text_field.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "net/beta_channel.h"
#include "online/online_screen.h"
#include "online/queue_art.h"
#include "online/search_candles.h"
#include "online/team_room_controls.h"
#include "online/training_link.h"
#include "screens/hero_pick_hint.h"
#include "screens/hero_styles.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::SizeFlags;
using engine::Vec2;

namespace {

// The three rectangles share their edges: the bar runs from x 106 to 1814, the left area ends at
// 1116, and the right panel starts 24 further on at 1140 and also ends at 1814. Both columns begin
// 24 below the bar (52 + 84 = 136, then 160) and are 868 high, so a change to one figure has to be
// carried into the others.
constexpr engine::Rect2 TOP_BAR{106, 52, 1708, 84};
constexpr engine::Rect2 LEFT_AREA{106, 160, 1010, 868};
constexpr engine::Rect2 RIGHT_PANEL{1140, 160, 674, 868};
// The alpha of 0.42 lets the backdrop added before the picture show through it.
constexpr Color ARENA_TINT{0.7, 0.65, 0.92, 0.42};
constexpr Color TEAL = Color::hex(0x6fe3d2ff);

constexpr SizeFlags FILL_EXPAND = SizeFlags::fill | SizeFlags::expand;

// The endpoint lamp: a glowing disc in the colour of the word beside it.
class EndpointLamp : public Control {
 public:
  EndpointLamp() : Control("EndpointLamp") {
    // At this minimum size the 32 by 32 glow reaches 3 units past the control on each side, so
    // neighbours need a little room around the lamp.
    set_custom_minimum_size(Vec2(26, 26));
    set_mouse_filter(MouseFilter::ignore);
  }
  void set_colour(Color colour) {
    // The colour is read back during `draw`, so storing it without the redraw request would leave
    // the old disc on the canvas.
    _colour = colour;
    request_redraw();
  }
  Color colour() const { return _colour; }
  void draw(engine::Canvas& canvas) override {
    // Taken from the current size, not from the minimum, so the disc stays centred if a container
    // gives the lamp more room.
    const Vec2 middle = size() * 0.5;
    Color glow = _colour;
    // Changes the alpha of a local copy, which leaves the disc below with the alpha of `_colour`
    // itself.
    glow.a = 0.55;
    canvas.draw_texture_rect(UiKit::glow_texture(), engine::Rect2(middle - Vec2(16, 16), Vec2(32, 32)), glow);
    canvas.draw_circle(middle, 6.5, _colour);
    // A small highlight up and to the left. Its farthest point lies about 2.8 + 2.2 = 5 from the
    // middle, inside the disc's radius of 6.5.
    canvas.draw_circle(middle - Vec2(2, 2), 2.2, UiKit::soft_color(UiKit::WHITE, 0.7));
  }

 private:
  Color _colour = UiKit::GOLD;
};

std::unique_ptr<Label> wrapped(std::string_view text, int size, Color colour) {
  return UiKit::label(text, size, colour, engine::HAlign::center, true);
}

}  // namespace

// Sets the word and the lamp in one call so that they cannot disagree. `EndpointLamp` is local to
// this source file, so `_lamp` is held under a more general type and cast back here; the cast of a
// null pointer gives null, which makes the call harmless before the lamp exists.
void OnlineScreen::_link_state(std::string_view text, Color colour) {
  if (_link_label != nullptr) {
    _link_label->set_text(std::string(text));
    _link_label->set_color_override("font_color", colour);
  }
  if (auto* lamp = dynamic_cast<EndpointLamp*>(_lamp)) lamp->set_colour(colour);
}

// Rebuilds the page in a fixed order: state is reset, controls are built, the touch pass and the
// idle state adjust them, and the link is dealt with last. Practice leaves after the reset and
// hands its first snapshot to `_receive` instead of building a lobby.
void OnlineScreen::_menu() {
  // 1. Reset.
  _intent_deadline = 0;
  _auto_invite.clear();
  _clear();
  _reservation_until = 0;
  // Leaving the match phases also closes the paths that test for them: `_tick_shop`,
  // `_support_update` and `_regroup` return at once while the phase is "menu".
  _phase = "menu";
  _retry = -1.0;
  _join_after_connect = false;
  _turn = -1;
  _team_profile = make_dict();
  _enter_mode = -1;
  // With the id emptied, the next snapshot that carries an id differs from it, so `_match` starts
  // a new session even if the player returns to the same table.
  _match_id.clear();
  _invitation.clear();
  _live_pairs.clear();
  // The map holds plain pointers to buttons owned by the roster grid. Practice returns below
  // without filling it again, so entries kept here could outlast the lobby they came from.
  _portraits.clear();
  AudioFX::play_music("menu");

  // 2. Practice builds no lobby: the table's first snapshot goes in at once.
  if (_practice) {
    _training = TrainingLink::make();
    // Without a practice table the method ends with neither a lobby nor a connection attempt;
    // `_send` makes the same test before it submits a command.
    if (!_training) return;
    client.match_state = _training->start(_nick, -1, true);
    // A copy, because handling the snapshot may lead to `_menu` or `_send`, and both assign
    // `client.match_state`. `_send` takes the same precaution.
    const Value first = client.match_state;
    _receive(first);
    return;
  }

  // 3. Background.
  const Color accent = _cup ? UiKit::PURPLE : UiKit::BLUE;
  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("hero_select", accent);
  backdrop->set_name("Backdrop");
  add_child(std::move(backdrop));
  if (auto art = AssetLoader::arena_art()) {
    auto picture = std::make_unique<engine::TextureRect>(art, "ArenaTint");
    picture->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
    picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
    picture->set_modulate(ARENA_TINT);
    // The picture covers the full rectangle, so it has to let the mouse through to the rest of the
    // page.
    picture->set_mouse_filter(MouseFilter::ignore);
    add_child(std::move(picture));
  }

  // The last step reads `_address` without a null test, so the right panel must be built before
  // it. The touch pass resizes controls from each of the three builders and therefore follows
  // them.
  _build_top_bar();
  _build_codex();
  _build_right_panel();

  // 7. Touch layout.
  if (_touch) _touch_lobby();
  // 8. The idle state.
  _idle();
  // 9. A season view that waits for the profile.
  const bool wants_stats = _stats_section == "month" || _stats_section == "profile";
  // A wish to open the hall takes precedence over the statistics. Of the sections, "month" and
  // "profile" qualify here; "constellation", which the final page can open, does not.
  if (open_stats_on_connect && !_show_hall_after_connect && wants_stats) _begin_stats();
  // 10. Reuse a live link, else connect.
  if (client.connected && client.url == _address->text()) {
    // An emptied state has no table id, so `_match` cannot take the finished table for the one a
    // new snapshot describes. The in-flight flag goes with it, since the match screens block their
    // controls while it is set.
    client.match_state = make_dict();
    client.inflight = false;
    _address->set_editable(false);
    // Comes after `_idle()`, so the button ends up disabled whatever that call did to it.
    if (_action != nullptr) _action->set_disabled(true);
    Value sync = make_dict();
    sync["type"] = "sync";
    client.send(sync);
  } else {
    _connect_to(_address->text());
  }
}

// Fills the bar from left to right before it joins the page. `add_child` takes over ownership and
// returns a plain pointer, so members such as `_stats` and `_leave_button` refer to controls they
// do not own; the other builders follow the same pattern.
void OnlineScreen::_build_top_bar() {
  auto bar = UiKit::hbox(14);
  bar->set_name("TopBar");
  bar->set_position(TOP_BAR.position);
  bar->set_size(TOP_BAR.size);
  // Teams are tested first, then the cup, and the duel is what remains. The title below follows
  // the same order.
  const std::string_view medal = _teams ? "squad" : (_cup ? "season" : "duel");
  auto medallion = UiKit::medallion(medal, 64);
  medallion->set_name("ModeMedallion");
  medallion->set_v_size_flags(SizeFlags::shrink_center);
  bar->add_child(std::move(medallion));
  std::string title = _teams ? "Команды 3×3" : (_cup ? "Кубок   1 × 1" : "Турнир   1 × 1");
  // A friendly test renames the solo lobby but not the team one; the room controls receive the
  // same combination of flags.
  if (friendly_test && !_teams) title = "Тестовая игра";
  auto heading = UiKit::display(title, 40, _teams ? TEAL : UiKit::GOLD_2);
  heading->set_name("LobbyTitle");
  heading->set_v_size_flags(SizeFlags::shrink_center);
  bar->add_child(std::move(heading));

  auto stats = UiKit::label(_nick, 20, UiKit::TEXT, engine::HAlign::right);
  stats->set_name("LobbyStats");
  // Taking up the free width pushes the three buttons to the right end of the bar. The clipping
  // and ellipsis below shorten a long nickname that would otherwise need more than that width.
  stats->set_h_size_flags(FILL_EXPAND);
  stats->set_v_size_flags(SizeFlags::shrink_center);
  stats->set_clip_text(true);
  stats->set_ellipsis(true);
  _stats = bar->add_child(std::move(stats));

  auto profile = UiKit::button("Профиль ›", UiKit::GOLD, 52, 17);
  profile->set_name("OpenProfile");
  profile->set_v_size_flags(SizeFlags::shrink_center);
  profile->pressed.connect(*this, [this] { _open_stats("profile"); });
  _profile_button = bar->add_child(std::move(profile));
  auto clan = UiKit::button("Клан и герои", UiKit::BLUE, 52, 17);
  clan->set_name("OpenClan");
  clan->set_v_size_flags(SizeFlags::shrink_center);
  UiKit::enamel(clan.get(), "blue");
  clan->pressed.connect(*this, [this] { _open_hall(); });
  _clan_button = bar->add_child(std::move(clan));
  auto leave = UiKit::quiet_button("В меню", UiKit::MUTED, 52, 16);
  leave->set_name("LeaveOnline");
  leave->set_v_size_flags(SizeFlags::shrink_center);
  leave->pressed.connect(*this, [this] { _leave(); });
  _leave_button = bar->add_child(std::move(leave));
  add_child(std::move(bar));
}

// Builds two views on the same rectangle, the codex with its hero list and the poster shown beside
// the search. `_browse_heroes` switches between them: the poster's signal passes true, the codex's
// back button false.
void OnlineScreen::_build_codex() {
  auto codex = UiKit::glass_panel(UiKit::GOLD, 20);
  codex->set_name("HeroCodex");
  codex->set_position(LEFT_AREA.position);
  codex->set_size(LEFT_AREA.size);
  auto column = UiKit::vbox(10);

  auto header = UiKit::hbox(12);
  auto back = UiKit::quiet_button("‹   Назад", UiKit::MUTED, _touch ? 64 : 40, 16);
  back->set_name("CloseCodex");
  back->pressed.connect(*this, [this] { _browse_heroes(false); });
  _close_codex = header->add_child(std::move(back));
  header->add_child(UiKit::display("Справочник", 30, UiKit::GOLD_2));
  header->add_child(UiKit::hsep_spacer());
  auto toggle = UiKit::quiet_button("", UiKit::GOLD, _touch ? 64 : 40, 15);
  toggle->set_name("StyleToggle");
  // Evaluated when the button is pressed, by which time `_roster` is set; it is added further
  // down. A visible roster yields true, the value that asks for the style cards, as in the last
  // call of this method.
  toggle->pressed.connect(*this, [this] { _toggle_styles(_roster != nullptr && _roster->is_visible()); });
  _style_toggle = header->add_child(std::move(toggle));
  column->add_child(std::move(header));
  column->add_child(UiKit::label("Здесь можно изучить героев. Выбор откроется после поиска.", 16, UiKit::MUTED));
  column->add_child(UiKit::rule());

  auto hint = std::make_unique<HeroPickHint>();
  hint->teams = _teams;
  // The hint is placed under the lists but bound to their buttons earlier. Moving the owning
  // pointer into the column does not move the object, so this pointer stays valid for the
  // bindings.
  HeroPickHint* pick_hint = hint.get();

  auto styles = std::make_unique<HeroStyles>();
  styles->set_name("LobbyStyles");
  styles->setup(true, true);
  styles->picked.connect(*this, [this](const std::string& id) { _choose(id); });
  for (std::size_t i = 0; i < HeroStyles::IDS.size(); ++i) {
    // `cards()` and `IDS` are read in parallel, so card i must stand for id i. A missing card is
    // skipped.
    if (Button* card = styles->cards()[i]) pick_hint->bind(*card, HeroStyles::IDS[i]);
  }
  _styles = column->add_child(std::move(styles));

  const int heroes = static_cast<int>(GameDatabase::HERO_ORDER.size());
  // Rounds up so that the roster fits in three rows: 20 heroes give 22 / 3 = 7 columns, filled as
  // 7, 7 and 6.
  const int columns = (heroes + 2) / 3;
  auto grid = std::make_unique<engine::GridContainer>(columns, "HeroRoster");
  grid->set_constant_override("h_separation", 6);
  grid->set_constant_override("v_separation", 6);
  // The icon is what is left of a column's share of 860 after 26 for the surroundings, capped at
  // 72. Eight columns give 107.5 - 26 = 81.5 and so 72; ten give 86 - 26 = 60.
  const double icon = std::min(72.0, 860.0 / columns - 26.0);
  for (const std::string_view id : GameDatabase::HERO_ORDER) {
    auto button = std::make_unique<Button>("", "Hero_" + std::string(id));
    button->set_custom_minimum_size(Vec2(icon + 22, icon + 48));
    button->set_tooltip_text(GameDatabase::hero(id).name);
    auto cell = UiKit::vbox(2);
    cell->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
    // The cell covers the whole button. It, the emblem and the name ignore the mouse so that
    // presses and the tooltip reach the button underneath.
    cell->set_mouse_filter(MouseFilter::ignore);
    auto emblem = std::make_unique<HeroIcon>();
    emblem->configure(id, icon);
    emblem->set_custom_minimum_size(Vec2(icon, icon));
    emblem->set_h_size_flags(SizeFlags::shrink_center);
    emblem->set_mouse_filter(MouseFilter::ignore);
    cell->add_child(std::move(emblem));
    auto name = UiKit::label(GameDatabase::hero(id).name, 13, UiKit::TEXT, engine::HAlign::center, true);
    name->set_max_lines(2);
    name->set_mouse_filter(MouseFilter::ignore);
    cell->add_child(std::move(name));
    button->add_child(std::move(cell));
    // The handler outlives this loop, so it captures its own string and not a view.
    const std::string hero(id);
    button->pressed.connect(*this, [this, hero] { _choose(hero); });
    Button* placed = grid->add_child(std::move(button));
    pick_hint->bind(*placed, id);
    _portraits[hero] = placed;
  }
  _roster = column->add_child(std::move(grid));

  auto chosen = UiKit::display("", 24, UiKit::GOLD_2);
  chosen->set_name("ChosenHero");
  _chosen = column->add_child(std::move(chosen));
  hint->set_v_size_flags(FILL_EXPAND);
  _pick_hint = column->add_child(std::move(hint));
  codex->add_child(std::move(column));
  _codex_panel = add_child(std::move(codex));

  auto poster = std::make_unique<QueueArt>();
  poster->set_position(LEFT_AREA.position);
  poster->set_size(LEFT_AREA.size);
  _poster = add_child(std::move(poster));
  _poster->setup(_teams, _touch);
  _poster->browse.connect(*this, [this] { _browse_heroes(true); });
  // Sets the starting view, and has to wait until both the codex and the poster exist.
  _browse_heroes(false);

  // Runs once the lists, the name line and the portrait map are in place; an earlier call would
  // meet pointers that are unset or belong to a previous lobby.
  _choose(_hero);
  const bool starter = std::find(HeroStyles::IDS.begin(), HeroStyles::IDS.end(), _hero) != HeroStyles::IDS.end();
  // The style cards cover just the heroes in `IDS`. If the selected hero is not among them, the
  // full roster opens even when the player prefers styles, so the selection can be seen.
  _toggle_styles(HeroStyles::prefer_styles() && starter);
}

void OnlineScreen::_build_right_panel() {
  BoxContainer* box =
      _panel(RIGHT_PANEL.position.x, RIGHT_PANEL.position.y, RIGHT_PANEL.size.x, RIGHT_PANEL.size.y,
             _cup ? UiKit::PURPLE : UiKit::BLUE);
  // `_panel` returns the inner box; the name goes to the control around it.
  box->parent()->set_name("LobbyPanel");

  auto endpoint = UiKit::hbox(10);
  endpoint->set_name("Endpoint");
  endpoint->set_alignment(BoxContainer::Alignment::center);
  auto lamp = std::make_unique<EndpointLamp>();
  lamp->set_v_size_flags(SizeFlags::shrink_center);
  _lamp = endpoint->add_child(std::move(lamp));
  auto link = UiKit::label("Подключаемся", 18, UiKit::GOLD);
  link->set_name("LinkLabel");
  link->set_v_size_flags(SizeFlags::shrink_center);
  _link_label = endpoint->add_child(std::move(link));
  auto address = std::make_unique<engine::TextField>("ServerAddress");
  address->set_max_length(static_cast<int>(Client::MAX_ADDRESS));
  address->set_placeholder(std::string(Client::DEFAULT_URL));
  // An open link supplies its own address, which lets the comparison at the end of `_menu`
  // recognise and reuse it. Otherwise the address saved in the profile is used.
  address->set_text(client.connected ? client.url : Client::address_from_profile());
  // Hidden or not, the field is where `_menu` reads the address to connect to.
  address->hide();
  _address = endpoint->add_child(std::move(address));
  // Account mode and the beta channel both hide the network settings. The cog and the button are
  // still created, so their pointers can be used without regard to the mode.
  const bool settings_hidden = account_mode || BetaChannel::enabled();
  auto cog = UiKit::medallion("settings", 34);
  cog->set_name("SettingsCog");
  cog->set_v_size_flags(SizeFlags::shrink_center);
  cog->set_visible(!settings_hidden);
  _settings_cog = endpoint->add_child(std::move(cog));
  auto settings = UiKit::quiet_button("Настройки сети", UiKit::MUTED, 40, 15);
  settings->set_name("NetworkSettings");
  settings->set_visible(!settings_hidden);
  settings->pressed.connect(*this, [this] { _network_settings(); });
  _settings = endpoint->add_child(std::move(settings));
  box->add_child(std::move(endpoint));
  _link_state("Подключаемся", UiKit::GOLD);

  auto status = UiKit::label("", 16, UiKit::MUTED, engine::HAlign::center, true);
  status->set_name("LobbyStatus");
  status->set_max_lines(3);
  _status = box->add_child(std::move(status));
  auto filigree = UiKit::filigree(362, 22);
  filigree->set_h_size_flags(SizeFlags::shrink_center);
  box->add_child(std::move(filigree));
  box->add_child(UiKit::vsep_spacer());

  auto heading_row = UiKit::hbox(10);
  heading_row->set_alignment(BoxContainer::Alignment::center);
  heading_row->add_child(UiKit::medallion(_cup ? "season" : (_teams ? "squad" : "duel"), 44));
  auto heading = UiKit::display("", 30, UiKit::GOLD_2);
  heading->set_name("ModeHeading");
  _heading = heading_row->add_child(std::move(heading));
  box->add_child(std::move(heading_row));
  auto description = wrapped("", 16, UiKit::MUTED);
  description->set_name("ModeDescription");
  // Reserves height for text that is filled in later, so a longer description does not push the
  // controls below it. The cup, which has no room controls, gets the larger share.
  description->set_custom_minimum_size(Vec2(0, _cup ? 110 : 60));
  _description = box->add_child(std::move(description));

  if (!_cup) {
    auto room = std::make_unique<TeamRoomControls>();
    room->touch = _touch;
    room->shared_server = Client::configured_address();
    room->teams = _teams;
    room->friendly_test = friendly_test && !_teams;
    room->request = [this](const Value& request) { _room_action(request); };
    room->invite = [this](const std::string& address, const std::string& code) { _enter_invite(address, code); };
    // Left unset with a mouse, so the separate code entry belongs to the touch layout.
    if (_touch) room->edit_code = [this] { _open_room_code(); };
    _room = box->add_child(std::move(room));
  }
  box->add_child(UiKit::vsep_spacer());
  _build_search_panel(*box);
  _build_links(*box);
}

// Creates the search texts empty and keeps pointers to them for later states. The primary and
// cancel buttons go into the outer box, not into the search panel, so hiding the panel leaves them
// usable.
void OnlineScreen::_build_search_panel(BoxContainer& box) {
  auto search = UiKit::glass_panel(UiKit::BLUE, 12);
  search->set_name("SearchPanel");
  auto column = UiKit::vbox(6);
  auto candles = std::make_unique<SearchCandles>();
  candles->set_h_size_flags(SizeFlags::shrink_center);
  _candles = column->add_child(std::move(candles));
  auto title = UiKit::label("", 18, UiKit::BLUE, engine::HAlign::center);
  title->set_name("SearchTitle");
  _search_title = column->add_child(std::move(title));
  auto note = UiKit::label("", 15, UiKit::MUTED, engine::HAlign::center, true);
  note->set_name("SearchNote");
  _search_note = column->add_child(std::move(note));
  search->add_child(std::move(column));
  _search = box.add_child(std::move(search));

  auto action = UiKit::wood_button("", 72, 24);
  action->set_name("PrimaryAction");
  action->pressed.connect(*this, [this] { _primary(); });
  _action = box.add_child(std::move(action));
  auto cancel = UiKit::quiet_button("Отменить поиск", UiKit::RED, 40, 15);
  cancel->set_name("CancelSearch");
  cancel->pressed.connect(*this, [this] { _cancel_search(); });
  _cancel = box.add_child(std::move(cancel));
}

void OnlineScreen::_build_links(BoxContainer& box) {
  auto links = UiKit::hbox(10);
  links->set_name("LobbyLinks");
  links->set_alignment(BoxContainer::Alignment::center);
  auto standings = UiKit::button("Сезон и рейтинг", UiKit::BLUE, 44, 15);
  standings->set_name("Standings");
  UiKit::enamel(standings.get(), "blue");
  standings->pressed.connect(*this, [this] { _open_stats("month"); });
  _standings = links->add_child(std::move(standings));
  auto archive = UiKit::quiet_button("История матчей", UiKit::MUTED, 44, 15);
  archive->set_name("MatchHistory");
  archive->pressed.connect(*this, [this] { _history(); });
  _archive = links->add_child(std::move(archive));
  if (_cup) {
    auto schedule = UiKit::quiet_button("Дуэли 1 × 1", UiKit::BLUE, 44, 15);
    schedule->set_name("OrdinaryDuels");
    schedule->set_tooltip_text("Обычный турнир на восемь игроков");
    schedule->pressed.connect(*this, [this] {
      _cup = false;
      // `_menu` clears the page, including the button whose press is being handled. Deferring the
      // rebuild lets this handler finish first.
      call_deferred([this] { _menu(); });
    });
    _schedule = links->add_child(std::move(schedule));
  }
  _links = box.add_child(std::move(links));

  std::string footer;
  if (_cup) {
    footer = "Очки за места с 1 по 8   ·   10, 8, 6, 5, 4, 3, 2, 1\nТехническое поражение — 0. Титул победителя не даёт "
             "бонусов.";
  } else if (_teams) {
    footer = "Шесть героев сражаются на одной арене. Перед боем выберите союзника для помощи или оставьте "
             "автоматический выбор.";
  } else {
    footer = "После обрыва есть 60 секунд на возврат с этим профилем.\nТаймер идёт, соперники не видят ваших покупок до "
             "боя.";
  }
  auto label = wrapped(footer, 14, UiKit::MUTED);
  label->set_name("LobbyFooter");
  _footer = box.add_child(std::move(label));
}

// Adapts the finished lobby instead of building another one, so what the buttons do stays the same
// for mouse and touch.
void OnlineScreen::_touch_lobby() {
  for (Control* hidden : {static_cast<Control*>(_settings), _settings_cog, static_cast<Control*>(_footer)}) {
    if (hidden != nullptr) hidden->hide();
  }
  const auto finger = [](Button* button, double height, int font) {
    if (button == nullptr) return;
    // Widens narrow buttons to 150 but keeps a larger minimum: 0 becomes 150, 210 stays 210. The
    // height is replaced outright.
    button->set_custom_minimum_size(Vec2(std::max(button->custom_minimum_size().x, 150.0), height));
    button->set_font_size_override("font_size", font);
  };
  for (Button* button : {_profile_button, _clan_button, _leave_button}) finger(button, 72, 21);
  for (Button* button : {_standings, _archive, _cancel, _style_toggle}) finger(button, 68, 20);
  finger(_action, 96, 28);
  // The clan and standings buttons are left out because they received an enamel finish when built,
  // and the primary button has its wooden one.
  for (Button* button : {_profile_button, _leave_button, _archive, _cancel, _style_toggle}) {
    if (button != nullptr) UiKit::engrave(button);
  }
  // Lookups by name depend on the layout: "PrimaryAction" and "CancelSearch" no longer exist after
  // this pass. The member pointers work in both.
  if (_action != nullptr) _action->set_name("MatchAction");
  if (_cancel != nullptr) _cancel->set_name("CancelQueue");
}

}  // namespace velkor
