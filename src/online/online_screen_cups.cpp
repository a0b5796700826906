// Cup pages: the 64-player cup's standings between its games and its
// archive when it is over, the team cup's bracket between stages and at its
// end with the heroes of the finished cup, and the chronicle of one match
// with its duels opened in the guide.
#include <memory>
#include <string>
#include <utility>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "guide/guide.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "kit/velkor_backdrop.h"
#include "online/archive_view.h"
#include "online/clan_view.h"
#include "online/grand_cup_text.h"
#include "online/lobby_text.h"
#include "online/online_screen.h"
#include "online/side_pages.h"
#include "run/game_session.h"
#include "team/team_bracket.h"

namespace velkor {

namespace {

// Builds the pages shown between and after cup games from server messages, and opens old matches
// from the archive. _bracket and _team_stage take repeated updates: they refresh the page in place
// while it still fits, and rebuild it when it does not or when a banner is up. _cup_end and a
// finished team stage set _phase to "finished", which keeps a later drop from being retried and
// lets the player leave without being asked. _chronicle turns an archived match into a GameSession
// that the screen keeps, and _open_duel shows one duel of it in a guide.
constexpr double ROW_NAME_WIDTH = 330.0;

void send_type(Client& client, std::string_view type) {
  Value packet = make_dict();
  packet["type"] = std::string(type);
  client.send(packet);
}

// One standing of the pool: rank, name, place marks and points.
void standing_row(engine::BoxContainer& list, const Value& row, int64_t advance, bool own) {
  // Other rows get the same panel in transparent colours, so their margins match the own row's and
  // the columns line up.
  auto panel = UiKit::panel(own ? UiKit::soft_color(UiKit::GOLD, 0.2) : engine::Color::transparent(),
                            own ? UiKit::GOLD : engine::Color::transparent(), 8, 6);
  panel->set_name(own ? "OwnStanding" : "Standing");
  engine::BoxContainer* cells = list.add_child(std::move(panel))->add_child(UiKit::hbox(14));
  const bool green = GrandCupText::advancing(row, advance);
  auto rank = UiKit::label(GrandCupText::rank(row), 20, green ? UiKit::GREEN : UiKit::MUTED);
  rank->set_name("Rank");
  rank->set_custom_minimum_size(engine::Vec2(56, 0));
  cells->add_child(std::move(rank));
  auto name = UiKit::label("", 20, own ? UiKit::GOLD : UiKit::TEXT);
  name->set_name("Nick");
  name->set_custom_minimum_size(engine::Vec2(ROW_NAME_WIDTH, 0));
  // The label is handed its own copy of the row, because row refers into a message this page does
  // not own.
  ProfileLabel::fit_label(*cells->add_child(std::move(name)), std::make_shared<const Value>(row));
  auto places = UiKit::label(GrandCupText::places(row), 17, UiKit::MUTED);
  places->set_name("Places");
  places->set_clip_text(true);
  places->set_ellipsis(true);
  // This cell takes the spare width and is cut with an ellipsis, so a long run of places cannot
  // push the points off the row.
  places->set_h_size_flags(engine::SizeFlags::expand_fill);
  cells->add_child(std::move(places));
  auto total =
      UiKit::label(LobbyText::fill("%d очк.", static_cast<int>(get_int(row, "total", 0))), 20, UiKit::TEXT);
  total->set_name("Total");
  cells->add_child(std::move(total));
}

// The button and the status line follow every message, rebuilt or not.
void grand_controls(OnlineScreen& screen, const Value& msg) {
  if (screen._series_status != nullptr) screen._series_status->set_text(GrandCupText::status(msg));
  engine::Button* action = screen._series_action;
  if (action == nullptr) return;
  const bool ready = get_bool(msg, "ready", false);
  // Hidden while a game is on; once the player is ready it stays visible but disabled, with the
  // ready caption.
  action->set_visible(!get_bool(msg, "playing", false));
  action->set_disabled(ready);
  action->set_text(std::string(ready ? GrandCupText::READY : GrandCupText::CONFIRM));
}

}  // namespace

// ---- the 64-player cup

void OnlineScreen::_bracket(const Value& msg) {
  const std::string stamp = GrandCupText::stamp(msg);
  // Three things force a rebuild: arriving from another phase, a changed stamp, or a banner that
  // _clear() has to take away. The phase test matters after a game, when the stored stamp could
  // still match a page already gone.
  const bool rebuild = _phase != "grand" || _series_stamp != Value(stamp) || _notice != nullptr;
  if (!rebuild) return grand_controls(*this, msg);

  _clear();
  _phase = "grand";
  _series_stamp = stamp;
  auto backdrop = std::make_unique<VelkorBackdrop>();
  backdrop->configure("results", UiKit::GOLD);
  add_child(std::move(backdrop));
  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_name("GrandPage");
  centre->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto panel = UiKit::glass_panel(UiKit::GOLD, 28);
  panel->set_name("GrandPanel");
  panel->set_custom_minimum_size(engine::Vec2(1120, 0));
  engine::BoxContainer* column = panel->add_child(UiKit::vbox(12));

  engine::BoxContainer* header = column->add_child(UiKit::hbox(18));
  header->add_child(UiKit::medallion("season", 72));
  engine::BoxContainer* titles = header->add_child(UiKit::vbox(4));
  titles->add_child(UiKit::display(GrandCupText::header(msg), 34))->set_name("GrandHeader");
  titles->add_child(UiKit::label(GrandCupText::place(msg), 20, UiKit::GOLD))->set_name("GrandPlace");

  // A missing or zero count becomes 1, so the bar is not given a maximum of zero.
  const double games = std::max<double>(1.0, static_cast<double>(get_int_in(msg, "games", 0, 1000, 0)));
  column->add_child(UiKit::progress(static_cast<double>(get_int_in(msg, "game", 0, 1000, 0)), games, 12));
  column->add_child(UiKit::label(GrandCupText::progress(msg), 17, UiKit::MUTED))->set_name("GrandProgress");

  engine::BoxContainer* list = column->add_child(UiKit::vbox(4));
  list->set_name("GrandRows");
  const int64_t advance = get_int_in(msg, "advance", 0, 64, 1);
  const int64_t own_rank = get_int(msg, "rank", 0);
  for (const Value& row : get_array(msg, "rows")) {
    if (!row.is_object()) continue;
    // The own row is found by rank, not by name. The green line goes right under the last
    // advancing rank: with advance 8 it falls between 8 and 9, and if no row has that rank there
    // is no line.
    const int64_t rank = get_int(row, "rank", 0);
    standing_row(*list, row, advance, rank == own_rank);
    if (rank == advance) list->add_child(UiKit::rule(UiKit::GREEN, 2))->set_name("AdvanceRule");
  }

  auto status = UiKit::label("", 20, UiKit::TEXT, engine::HAlign::center);
  status->set_name("GrandStatus");
  _series_status = column->add_child(std::move(status));
  engine::BoxContainer* buttons = column->add_child(UiKit::hbox(18));
  buttons->set_h_size_flags(engine::SizeFlags::shrink_center);
  engine::Button* confirm =
      buttons->add_child(UiKit::button(GrandCupText::CONFIRM, UiKit::GREEN, 60, 19, true));
  confirm->set_name("GrandConfirm");
  // The id is copied into the handler, as msg need not live until the button is pressed.
  confirm->pressed.connect(*this, [this, id = get_string(msg, "id", "")] {
    Value check = make_dict();
    check["type"] = "check";
    check["id"] = id;
    client.send(check);
  });
  _series_action = confirm;
  engine::Button* menu = buttons->add_child(UiKit::button("В меню", UiKit::MUTED, 60, 19));
  menu->set_name("GrandMenu");
  // Deferred, because _leave() can lead to this screen being freed, which must not happen while
  // the button is still emitting.
  menu->pressed.connect(
      *this, [this] { _leave(); }, ConnectFlags::deferred);

  centre->add_child(std::move(panel));
  _screen = add_child(std::move(centre));
  grand_controls(*this, msg);
}

void OnlineScreen::_cup_end(const Value& msg) {
  _clear();
  _phase = "finished";
  auto made = std::make_unique<ArchiveView>();
  ArchiveView* view = made.get();
  view->dismissed.connect(
      *this, [this] { _leave(); }, ConnectFlags::deferred);
  _screen = add_child(std::move(made));
  view->show_cup(msg);
}

// ---- the team cup

void OnlineScreen::_team_stage(const Value& msg) {
  friendly_test = false;
  send_type(client, "pong");
  // A message proves the link is back, so a planned retry is dropped.
  _retry = -1.0;
  _teams = true;
  _cup = false;
  const bool finished = get_bool(msg, "finished", false);
  _phase = finished ? "finished" : "team_wait";
  if (finished) {
    // Kept for _cup_hero(), which does nothing while no finished cup has been stored.
    _team_profile = msg;
    _close_book();
  } else if (_book != nullptr && _book->time_label != nullptr) {
    // A missing or negative count means the time is unknown. Large values are capped before the
    // cast to int: 45 shows as 45, 5000000000 as 1000000.
    const int64_t seconds = get_int(msg, "seconds", -1);
    _book->time_label->set_text(seconds < 0
                                    ? std::string("Ждём следующий этап")
                                    : LobbyText::fill("До следующего этапа   ·   %d с",
                                                      static_cast<int>(std::min<int64_t>(seconds, 1000000))));
  }
  // A bracket on screen is reused unless a banner is up; then _show() replaces it, and the
  // _clear() inside removes the banner and its cover too.
  if (auto* shown = dynamic_cast<TeamBracket*>(_screen); shown != nullptr && _notice == nullptr) {
    shown->refresh(msg);
    return;
  }
  auto made = std::make_unique<TeamBracket>();
  TeamBracket* bracket = made.get();
  bracket->back.connect(
      *this, [this] { _menu(); }, ConnectFlags::deferred);
  bracket->regroup_requested.connect(
      *this, [this](const std::string& id) { _regroup(id); }, ConnectFlags::deferred);
  bracket->leave.connect(
      *this, [this] { _leave(); }, ConnectFlags::deferred);
  bracket->season_requested.connect(*this, [this] { _open_stats("month"); });
  bracket->reward_requested.connect(*this, [this](const std::string& id) {
    _open_reward(Value{{"id", id}});
  });
  bracket->book_requested.connect(*this, [this] { _open_book(); });
  bracket->hero_requested.connect(*this, [this](const std::string& hero) { _cup_hero(hero); });
  _show(std::move(made));
  bracket->refresh(msg);
}

void OnlineScreen::_cup_hero(std::string_view hero_id) {
  if (_team_profile.empty() || _hall != nullptr) return;
  std::unique_ptr<ClanPage> page = SidePages::clan();
  if (page == nullptr) return;
  // ClanView can open on the given hero; another kind of page gets the heroes section alone.
  if (auto* hall = dynamic_cast<ClanView*>(page.get())) {
    hall->setup(_team_profile, "heroes", hero_id);
  } else {
    page->setup(_team_profile, "heroes");
  }
  page->dismissed.connect(*this, [this] { _close_hall(); });
  page->mastery_requested.connect(*this, [this] { _open_mastery(); });
  _hall = add_child(std::move(page));
  send_type(client, "season");
}

// ---- chronicles

void OnlineScreen::_chronicle(const Value& item) {
  // The child's name marks an open chronicle, so a second request is ignored until the first is
  // gone.
  if (find_child(ArchiveView::CHRONICLE_NAME, false) != nullptr) return;
  if (_chronicle_guide != nullptr) {
    _chronicle_guide->queue_free();
    _chronicle_guide = nullptr;
  }
  auto game = std::make_unique<GameSession>();
  game->online = true;
  for (const Value& entry : get_array(item, "duels")) {
    DuelRecord duel;
    // Entries that fail to parse are dropped, so a position in history is not a round number: with
    // round 2 unreadable, rounds 1 and 3 sit at indices 0 and 1. _open_duel() therefore searches
    // by round.
    if (DuelRecord::from_value(entry, duel) == Error::ok) game->history.push_back(std::move(duel));
  }
  for (const Value& school : get_array(item, "schools")) {
    if (school.is_string()) game->active_schools.push_back(school.get<std::string>());
  }
  game->participants.clear();
  TournamentSeat player;
  // A failed parse may leave player half filled, so it is reset to defaults. The id and round are
  // read before the seat is moved away.
  if (TournamentSeat::from_value(get_dict(item, "player"), player) != Error::ok) player = TournamentSeat();
  game->player_id = player.id;
  game->round = static_cast<int>(std::clamp<int64_t>(player.elimination_round, 0, ArchiveView::MAX_ROUND));
  game->participants.push_back(std::move(player));
  // Held by the screen because the guide is opened with a pointer to it.
  _chronicle_game = std::move(game);

  auto made = std::make_unique<ArchiveView>();
  ArchiveView* view = made.get();
  view->requested_duel.connect(*this, [this](int round) {
    if (_chronicle_game != nullptr) _open_duel(*_chronicle_game, round);
  });
  // Closing the archive takes the guide along, as the guide is a child of the screen and would
  // otherwise stay.
  view->dismissed.connect(*this, [this, view] {
    if (_chronicle_guide != nullptr) _chronicle_guide->queue_free();
    _chronicle_guide = nullptr;
    view->queue_free();
  });
  add_child(std::move(made));
  view->show_match(item);
}

void OnlineScreen::_open_duel(GameSession& game, int round_number) {
  if (_chronicle_guide != nullptr) return;
  auto made = std::make_unique<Guide>();
  made->set_name("ChronicleGuide");
  Guide* guide = add_child(std::move(made));
  _chronicle_guide = guide;
  // Compares before clearing, so an older guide that leaves late does not wipe the pointer to a
  // newer one.
  guide->tree_exiting.connect(*this, [this, guide] {
    if (_chronicle_guide == guide) _chronicle_guide = nullptr;
  });
  guide->open("history", &game);
  // Picks the first duel of that round; with none found the guide stays where open() left it.
  for (std::size_t index = 0; index < game.history.size(); ++index) {
    if (game.history[index].round != round_number) continue;
    guide->_choose_round(static_cast<int>(index));
    break;
  }
}

}  // namespace velkor
