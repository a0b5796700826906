/*
 * Builds the roster page: one plate per seat, in two team columns or, in solo play, in a
 * two-column grid. `roster` makes the canvas and sets the focus, `_fill_roster` puts the content
 * on it, and `_plate` builds one seat. Filling is separate because pressing a challenge button
 * empties the same canvas and fills it again. The page reads its state from the `GameSession`,
 * which the challenge callback keeps by reference, so the session must outlive the page.
 */
#include <algorithm>
#include <vector>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/panel.h"
#include "kit/audio_fx.h"
#include "kit/duel_rival_marks.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "run/duel_rival.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/shop_text.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Color;
using engine::Control;

namespace {

constexpr Color ME = Color::hex(0x86edcaff);
constexpr Color FOE = Color::hex(0xff9d86ff);
constexpr Color OTHER = Color::hex(0xdab174ff);
// The bar is red at 35 lives and below, green from 36.
constexpr int LOW_LIVES = 35;

// A seat without a "team" entry counts as team 0.
int team_of(const Participant& seat) { return static_cast<int>(get_int(seat.extra, "team", 0)); }

Color team_color(int team) {
  // The clamp keeps the index inside the two colours: −1 reads the first, 2 the second. A colour
  // that cannot be parsed falls back to OTHER.
  return Color::from_html(TeamSim::COLORS[static_cast<std::size_t>(std::clamp(team, 0, 1))]).value_or(OTHER);
}

std::string display_name(const Participant& seat) {
  return seat.player_nickname.empty() ? seat.name : seat.player_nickname;
}

}  // namespace

void TavernPages::roster(Control& host, GameSession& game, std::function<void(int64_t)> inspect,
                         std::function<void()> changed) {
  const bool team = game.get_player().has_team();
  Control* page = canvas(host, 1548, team ? 761 : 783);
  page->set_name("RosterCards");
  _fill_roster(*page, game, inspect, changed);
  Control* sheet = &host;
  // Climbs to the control named "ShopSheet", or to the topmost control when there is none, so that
  // the ring also takes in the sheet's buttons outside `host`.
  while (sheet->parent() != nullptr && dynamic_cast<Control*>(sheet->parent()) != nullptr &&
         sheet->name() != "ShopSheet") {
    sheet = static_cast<Control*>(sheet->parent());
  }
  focus_inside(*sheet);
  if (auto* own = dynamic_cast<engine::Button*>(page->find_child("Inspect_" + std::to_string(game.player_id)))) {
    own->grab_focus();
  }
}

void TavernPages::_fill_roster(Control& page, GameSession& game, const std::function<void(int64_t)>& inspect,
                               const std::function<void()>& changed) {
  const TournamentSeat& player = game.get_player();
  if (player.has_team()) {
    const int mine = team_of(player);
    for (int column = 0; column < 2; ++column) {
      // The player's team takes the left column. `1 - mine` relies on team numbers being 0 or 1.
      const int team = column == 0 ? mine : 1 - mine;
      // 765 wide plus a gap of 18; the second column ends at 783 + 765 = 1548, the canvas width.
      const double x = 783.0 * column;
      // Pointers into `game.participants`, used only during this call; sorting them leaves the
      // session's own order alone.
      std::vector<const TournamentSeat*> seats;
      for (const TournamentSeat& seat : game.participants) {
        if (team_of(seat) == team) seats.push_back(&seat);
      }
      std::sort(seats.begin(), seats.end(), [](const TournamentSeat* a, const TournamentSeat* b) { return a->id < b->id; });
      auto band = std::make_unique<engine::Panel>("Team" + std::to_string(team));
      band->set_style_box_override("panel", UiKit::style(Color::hex(team == 0 ? 0x142635ff : 0x431f1aff),
                                                         team_color(team), 11, 2, 0));
      Control* head = at(page, std::move(band), x, 0, 765, 96);
      word(*head, TeamSim::TEAM_NAMES[static_cast<std::size_t>(team)], 24, 8, 420, 44, 32, team_color(team), L, true);
      word(*head, column == 0 ? "Ваша команда" : "Соперники", 24, 54, 420, 34, 22, Cream);
      // The team's lives are read from its seat with the lowest id; an empty team shows 0.
      const int lives = seats.empty() ? 0 : static_cast<int>(seats.front()->hp);
      word(*head, std::to_string(lives) + " / 100", 560, 20, 180, 56, 30, Cream, R)->set_name("Lives");
      for (std::size_t i = 0; i < seats.size(); ++i) {
        _plate(page, game, *seats[i], x, 120 + 189.0 * static_cast<double>(i), inspect, changed);
      }
    }
    word(page, "Выберите героя, чтобы изучить сборку и помощь команде.", 0, 716, 1548, 40, 24,
         UiKit::TAVERN_PAGE_GOLD, C);
    return;
  }
  Control* strip = paper(page, 0, 0, 1548, 99);
  at(*strip, DuelRivalMarks::marker(false, 53), 20, 23, 53, 53);
  word(*strip, "Отметку видите только вы. Она не влияет на подбор пар и награды.", 90, 0, 1100, 99, 26, Ink);
  const auto alive = std::count_if(game.participants.begin(), game.participants.end(),
                                   [](const Participant& seat) { return !seat.eliminated; });
  word(*strip,
       ShopText::fill("В игре   %s / %s",
                      {std::to_string(alive), std::to_string(game.participants.size())}),
       1200, 0, 330, 99, 28, Brown, R, true);
  // Even indices go left and odd ones right. Index 5 lands in the right column, third row: x 783,
  // y 124 + 2 × 149 = 422.
  for (std::size_t i = 0; i < game.participants.size(); ++i) {
    _plate(page, game, game.participants[i], 783.0 * static_cast<double>(i % 2),
           124 + 149.0 * static_cast<double>(i / 2), inspect, changed);
  }
  word(page, "Нажмите на портрет или имя, чтобы изучить сборку.", 0, 740, 1548, 40, 24,
       UiKit::TAVERN_PAGE_GOLD, C);
}

void TavernPages::_plate(Control& page, GameSession& game, const TournamentSeat& seat, double x, double y,
                         const std::function<void(int64_t)>& inspect, const std::function<void()>& changed) {
  const bool team = game.get_player().has_team();
  const bool me = seat.id == game.player_id;
  // Both `foe` and `chosen` stay false in team play, so the fight tag and the red fill appear only
  // in solo play.
  const bool foe = !team && seat.id == game.current_opponent_id;
  const bool gone = seat.eliminated;
  const bool chosen = !team && DuelRival::challenge_id(game) == seat.id;
  // The first match wins: the player's own seat, then the opponent or the challenged rival, then
  // the team colour.
  const Color accent = me ? ME : (foe || chosen) ? FOE : team ? team_color(team_of(seat)) : OTHER;
  const double height = team ? 174 : 136;

  auto plate = std::make_unique<engine::Panel>("Seat_" + std::to_string(seat.id));
  const Color fill = me ? Color::hex(0x18332eff) : (foe || chosen) ? Color::hex(0x48242aff) : Color::hex(0x1f1720ff);
  plate->set_style_box_override(
      "panel", UiKit::style(fill.with_alpha(0.97f), accent.with_alpha(me || foe || chosen ? 0.85f : 0.5f), 11,
                            chosen ? 2 : 1, 0));
  Control* card = at(page, std::move(plate), x, y, 765, height);

  const bool challenge = DuelRival::can_challenge(game, seat.id);
  // The seat's button carries the icon and words as children, and these ignore the mouse, so a
  // press on the portrait or name opens the seat.
  auto open = std::make_unique<engine::Button>();
  open->set_name("Inspect_" + std::to_string(seat.id));
  open->set_focus_mode(Control::FocusMode::all);
  open->set_accessible_name("Изучить сборку · " + display_name(seat));
  const auto hover = UiKit::style(accent.with_alpha(0.12f), accent, 10, 2, 0);
  for (const char* state : {"hover", "pressed", "focus"}) open->set_style_box_override(state, hover);
  std::string tip = display_name(seat) + " · " + game.profile_title(seat) + "\n" + seat.hero_name + ", ур. " +
                    std::to_string(seat.level);
  if (gone) tip += "\nВыбыл · место " + std::to_string(seat.placement);
  if (!team && DuelRival::leader_id(game) == seat.id) tip += "\n" + std::string(DuelRivalMarks::CROWN_HINT);
  if (chosen) tip += "\n" + std::string(DuelRivalMarks::HINT);
  if (team) {
    if (const TeamBond* bond = TeamSim::bond(seat.hero_id)) {
      tip += "\n" + std::string(bond->name) + "   ·   " + std::string(bond->text);
    }
  }
  if (seat.path > 0) {
    const HeroPath path = GameDatabase::path_info(seat.hero_id, static_cast<int>(seat.path));
    tip += "\n" + path.name + "   " + path.effect;
  }
  open->set_tooltip_text(tip);
  // The id is copied because the handlers run long after this call; they look nothing up through
  // `seat`.
  const int64_t pid = seat.id;
  open->pressed.connect(page, [inspect, pid] {
    AudioFX::play_ui_click();
    inspect(pid);
  });
  if (gone) open->set_modulate(Color(0.66f, 0.62f, 0.65f, 0.82f));
  // With a challenge button the seat button stops at 546, leaving room for the one at 560 to 750.
  engine::Button* seat_button = at(*card, std::move(open), 0, 0, challenge ? 546 : 765, height);

  // Moves the text down in the taller team plate; the icon is centred from `height` instead, at
  // 33.5 for 174 and 14.5 for 136.
  const double lower = team ? 13 : 0;
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(seat.hero_id, 107);
  at(*seat_button, std::move(icon), 14, (height - 107) / 2, 107, 107);
  word(*seat_button, display_name(seat), 136, 12 + lower, 400, 40, 27, Cream);
  word(*seat_button, ShopText::fill("%s   ·   Ур. %s", {seat.hero_name, std::to_string(seat.level)}), 136,
       52 + lower, 330, 34, 22, accent);
  // An eliminated seat shows its elimination tag even when it is also the current opponent.
  if (gone || foe) word(*seat_button, gone ? "ВЫБЫЛ" : "БОЙ", 430, 52 + lower, 100, 34, 22, accent, R);
  if (team) {
    if (const TeamBond* bond = TeamSim::bond(seat.hero_id)) {
      word(*seat_button, std::string(bond->name), 136, 96 + lower, 400, 34, 24, UiKit::TAVERN_PAGE_GOLD);
    }
  } else {
    auto bar = UiKit::progress(seat.hp, 100, 12, seat.hp > LOW_LIVES ? UiKit::GREEN : UiKit::RED);
    at(*seat_button, std::move(bar), 136, 100, 300, 12);
    // Once a seat is out, its placement takes the place of its lives.
    word(*seat_button, gone ? "#" + std::to_string(seat.placement) : std::to_string(static_cast<int>(seat.hp)), 446,
         86, 90, 40, 27, Cream);
  }
  if (challenge) {
    Control* canvas_ptr = &page;
    auto mark = DuelRivalMarks::action(game, pid, [canvas_ptr, &game, inspect, changed, pid] {
      if (changed) changed();
      // The pressed button is itself among these children, so they are queued for deletion rather
      // than destroyed while its handler runs. They still count as children for now, and `before`
      // marks where the new ones start.
      const int before = canvas_ptr->child_count();
      for (int i = before - 1; i >= 0; --i) canvas_ptr->child(i)->queue_free();
      _fill_roster(*canvas_ptr, game, inspect, changed);
      const std::string name = "Challenge_" + std::to_string(pid);
      // Searching from `before` skips the outgoing button of the same name. If the rebuilt plate
      // has no challenge button, the focus is not moved here.
      for (int i = before; i < canvas_ptr->child_count(); ++i) {
        if (auto* again = dynamic_cast<engine::Button*>(canvas_ptr->child(i)->find_child(name))) {
          again->grab_focus();
          break;
        }
      }
    });
    face(at(*card, std::move(mark), 560, (height - 70) / 2, 190, 70), chosen ? "red" : "blue", 21);
  }
}

}  // namespace velkor
