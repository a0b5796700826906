/*
 * Draws the row of participant portraits above the shop and the rival status button that shares
 * its place with the hero's speech. _refresh_portraits works out leader, challenge, aid and
 * support links from the session, passes the first two to _refresh_rival_status, and then rebuilds
 * the row and hangs the matching marks on the portraits. The status button exists only after
 * _build_rival_status, and refreshing it before that does nothing. In team play a last stage
 * updates the support marks and any open first-move picker, which depends on the portraits made in
 * the loop.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "kit/duel_rival_marks.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "run/duel_rival.h"
#include "run/game_session.h"
#include "run/player_profile.h"
#include "shop/large_cards.h"
#include "shop/ports/first_move_port.h"
#include "shop/ports/hero_speech_port.h"
#include "shop/quick_hover.h"
#include "shop/rematch_marks.h"
#include "shop/shop_screen.h"
#include "shop/shop_services.h"
#include "shop/shop_text.h"
#include "shop/tavern_marks.h"
#include "shop/team_keys.h"

namespace velkor {

using engine::BoxContainer;
using engine::Button;
using engine::Color;
using engine::Control;
using engine::Node;
using engine::Vec2;

namespace {

constexpr std::string_view JOIN = "   ·   ";
constexpr float FADED = 0.46f;
constexpr double PORTRAIT = 59;
// Where the marks sit on a portrait; the negative offsets hang outside it.
constexpr Vec2 CROWN_AT = {12, -12};
constexpr Vec2 TARGET_AT = {35, 34};
constexpr Vec2 CANDLE_AT = {-10, 22};
constexpr Vec2 AID_AT = {-6, 24};
constexpr Vec2 REQUEST_AT = {-6, -6};
constexpr Vec2 SCHOOL_AT = {-3, -4};
constexpr Vec2 TICK_AT = {38, 36};

// Makes a whole subtree transparent to the pointer, so that hovering and clicking reach the button
// it lies on. Returning true keeps the walk going into children.
void ignore_pointer(Control& root) {
  root.visit([](Node& node) {
    if (auto* control = dynamic_cast<Control*>(&node)) control->set_mouse_filter(Control::MouseFilter::ignore);
    return true;
  });
}

// Five button states share two looks: a faint fill with a thin border at rest or disabled, a
// stronger fill with a thicker border when hovered, pressed or focused.
void style_portrait(Button& button, Color colour) {
  const auto rest = UiKit::style_no_pad(colour.with_alpha(0.18f), colour, 32, 2);
  const auto lit = UiKit::style_no_pad(colour.with_alpha(0.51f), colour, 32, 3);
  button.set_style_box_override("normal", rest);
  button.set_style_box_override("disabled", rest);
  button.set_style_box_override("hover", lit);
  button.set_style_box_override("pressed", lit);
  button.set_style_box_override("focus", lit);
}

template <typename T>
T* hang(Control& portrait, std::unique_ptr<T> mark, Vec2 at) {
  // The position is relative to the portrait, so a negative offset lets the mark overhang its
  // edge. Ownership passes to the portrait, and the returned pointer lasts as long as the mark
  // does.
  mark->set_position(at);
  mark->set_mouse_filter(Control::MouseFilter::ignore);
  return portrait.add_child(std::move(mark));
}

}  // namespace

// The button fills the speech host and gives way to speech: it hides when a child named
// HeroSpeechPort::TAG arrives and may return when that child leaves.
void ShopScreen::_build_rival_status() {
  if (_speech_host == nullptr) return;
  auto button = UiKit::quiet_button("", UiKit::GOLD, 80, 18);
  button->set_name("DuelRivals");
  button->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  button->pressed.connect(*this, [this] { _show_roster(); });
  // Kept as a reference that can come back null, which is why the callbacks below fetch the button
  // anew and test it.
  _rival_status = engine::NodeRef<Button>(_speech_host->add_child(std::move(button)));
  _speech_host->child_added.connect(*this, [this](Node* child) {
    if (child == nullptr || child->name() != HeroSpeechPort::TAG) return;
    if (Button* rival = _rival_status.get()) rival->hide();
  });
  _speech_host->child_leaving.connect(*this, [this](Node* child) {
    if (child == nullptr || child->name() != HeroSpeechPort::TAG) return;
    // The end of a speech must not bring the button back over the large-card view, so that view's
    // visibility decides.
    if (Button* rival = _rival_status.get()) rival->set_visible(_simple == nullptr || !_simple->is_visible());
  });
}

// A negative id means there is no such participant. With a leader there are two marked rows,
// leader and challenge; without one, a challenge heading stands over the caption.
void ShopScreen::_refresh_rival_status(int64_t leader, int64_t chosen) {
  Button* button = _rival_status.get();
  if (button == nullptr || session == nullptr) return;
  UiKit::clear_children(*button);
  std::string caption = "Отметить соперника   ›";
  if (chosen >= 0) {
    // The wording depends on whether the challenged participant is also the opponent of the
    // current battle.
    caption = std::string(chosen == session->current_opponent_id ? "Вызов в этом бою" : "Вызов") + std::string(JOIN) +
              PlayerProfile::display_name(session->get_participant(chosen));
  }
  std::string hint(DuelRivalMarks::HINT);
  auto column = UiKit::vbox(4);
  column->set_alignment(BoxContainer::Alignment::center);
  BoxContainer* col = column.get();
  if (leader >= 0) {
    const TournamentSeat& crowned = session->get_participant(leader);
    const std::string name = PlayerProfile::display_name(crowned);
    _rival_row(*col, true, "Лидер   ·   " + name, leader == session->player_id ? UiKit::GOLD : UiKit::GOLD_2);
    _rival_row(*col, false, caption, chosen >= 0 ? UiKit::CHALLENGE_INK : UiKit::MUTED);
    // The general hint goes in as the last argument and the result replaces it, so the tooltip
    // reads leader line with health such as 73/100, then the crown hint, then the general one.
    hint = ShopText::fill("Лидер   ·   %s   ·   %d/100\n%s\n%s",
                          {name, ShopText::number(static_cast<int64_t>(crowned.hp)), DuelRivalMarks::CROWN_HINT, hint});
  } else {
    _rival_row(*col, false, "Личный вызов", UiKit::CHALLENGE_INK);
    auto line = UiKit::label(caption, 19, UiKit::TEXT, engine::HAlign::center);
    line->set_name("RivalCaption");
    line->set_clip_text(true);
    line->set_ellipsis(true);
    col->add_child(std::move(line));
  }
  auto inset = UiKit::full_margin(std::move(column), 9);
  inset->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  // Must cover the rows as well as the margin, or the labels could take clicks meant for the
  // button.
  ignore_pointer(*inset);
  button->add_child(std::move(inset));
  button->set_tooltip_text(caption + "\n" + hint);
}

// `crown` chooses both the marker and the node name of the line. The text takes the remaining
// width and is cut with an ellipsis when a name is too long.
void ShopScreen::_rival_row(BoxContainer& col, bool crown, std::string_view caption, Color tint) {
  auto row = UiKit::hbox(10);
  row->set_alignment(BoxContainer::Alignment::center);
  row->add_child(DuelRivalMarks::marker(crown, 30));
  auto text = UiKit::label(caption, 20, tint);
  text->set_name(crown ? "LeaderLine" : "ChallengeLine");
  text->set_h_size_flags(engine::SizeFlags::expand_fill);
  text->set_clip_text(true);
  text->set_ellipsis(true);
  row->add_child(std::move(text));
  col.add_child(std::move(row));
}

void ShopScreen::_refresh_portraits() {
  if (!_built || session == nullptr || _portraits == nullptr) return;
  // Both members refer to controls in the old row, so they are dropped together with it.
  _support_marks.clear();
  _request_button = {};
  UiKit::clear_children(*_portraits);

  const TournamentSeat& player = session->get_player();
  const auto team = TeamKeys::team(player);
  const auto links = _support_assignments(player);
  const DoubleAid aid = RematchMarks::aid(*session, links);
  const RematchHealing meeting = RematchMarks::encounter(*session);
  const int64_t leader = DuelRival::leader_id(*session);
  const int64_t rival = DuelRival::challenge_id(*session);
  _refresh_rival_status(leader, rival);

  // The mask reduces the team number to index 0 or 1: team 3 gives 3 & 1 = 1.
  std::string lives = team ? std::string(TeamSim::TEAM_NAMES[static_cast<std::size_t>(*team & 1)]) + std::string(JOIN)
                           : std::string();
  if (_team_label != nullptr) {
    _team_label->set_text(lives + ShopText::fill("Жизни  %d/100", {ShopText::number(static_cast<int64_t>(player.hp))}));
  }

  // Pointers into the session's own list, good only while `participants` is not changed during
  // this pass.
  std::vector<const Participant*> seats;
  for (const TournamentSeat& seat : session->participants) seats.push_back(&seat);
  if (team) {
    // The player's own team moves to the front while the order inside both sides stays as it was.
    // The separator at index 3 below counts on this and on three seats to a side.
    std::stable_partition(seats.begin(), seats.end(), [&](const Participant* s) { return TeamKeys::team(*s) == team; });
  }
  const bool requests = _requests_enabled(player);
  // Links map a helper to the one being helped, so this asks whether anyone has chosen `pid`.
  auto aimed_at = [&](int64_t pid) {
    return std::any_of(links.begin(), links.end(), [pid](const auto& link) { return link.second == pid; });
  };
  auto healing_mark = [this, &meeting] {
    _portraits->add_child(RematchMarks::healing(
        meeting, true, [this](int64_t pid, int round) { _preview_eclipse(pid, round); }));
  };

  std::map<int64_t, Control*> team_portraits;
  for (std::size_t k = 0; k < seats.size(); ++k) {
    const Participant& seat = *seats[k];
    if (team && k == 3) _portraits->add_child(UiKit::label("  VS  ", 19, UiKit::GOLD));
    const bool mine = seat.id == player.id;
    const bool mate = TeamKeys::same_team(seat, player);
    // In team play everyone outside the player's team is an opponent; otherwise only the current
    // one is.
    const bool opponent = team ? !mate : seat.id == session->current_opponent_id;
    const Color colour = mine ? UiKit::GOLD : (mate ? UiKit::BLUE : (opponent ? UiKit::RED : UiKit::DIM));
    // The player's own portrait doubles as the switch for asking for help when requests are
    // enabled. Otherwise it opens the build like the others.
    const bool ask = mine && requests;
    // The click handler outlives this loop, so it captures the id by value rather than the seat.
    const int64_t pid = seat.id;
    Button* portrait = _command(
        *_portraits, "",
        [this, ask, pid] {
          if (ask) {
            _on_support_request();
          } else {
            _open_inspect(pid);
          }
        },
        colour, static_cast<int>(PORTRAIT));
    portrait->set_name("Portrait_" + std::to_string(pid));
    portrait->set_custom_minimum_size(Vec2(PORTRAIT, PORTRAIT));
    style_portrait(*portrait, colour);
    if (ask) _request_button = engine::NodeRef<Button>(portrait);
    auto face = std::make_unique<HeroIcon>();
    face->configure(seat.hero_id, 51, false);
    face->set_size(Vec2(51, 51));
    // Centres the face: a margin of 4 on both sides of 51 adds up to the portrait's 59.
    hang(*portrait, std::move(face), Vec2(4, 4));

    std::string info = ShopText::fill("%s  ·  Ур. %d  ·  Жизни %d/100",
                                      {PlayerProfile::display_name(seat), ShopText::number(seat.level),
                                       ShopText::number(static_cast<int64_t>(seat.hp))});
    if (pid == leader) {
      hang(*portrait, DuelRivalMarks::marker(true, 34), CROWN_AT);
      info += "\nЛидер по жизням";
    }
    if (pid == rival) {
      hang(*portrait, DuelRivalMarks::marker(false, 26), TARGET_AT);
      info += "\nЛичный вызов";
    }
    if (!team && pid == session->current_opponent_id && !mine) {
      const auto candle = TavernMarks::candle_info(session->previous_meeting(pid));
      hang(*portrait, std::make_unique<TavernMarks::Candle>(candle.school), CANDLE_AT);
      info += "\n" + candle.caption;
    }
    if (!aid.empty() && pid == aid.pid) {
      RematchMarks::badge(*portrait, AID_AT, aid, 34);
      info += "\n" + aid.hint;
    }
    // Shown on the player and teammates only, and dropped for a seat that is eliminated or
    // disconnected even if its request is still set.
    if ((mine || mate) && requests && TeamKeys::support_request(seat) && !seat.eliminated &&
        !TeamKeys::disconnected(seat)) {
      hang(*portrait, _request_badge(aimed_at(pid)), REQUEST_AT);
      info += mine ? "\nВы попросили помощи" : "\nПросит помощи";
    }
    if (const auto link = links.find(pid); link != links.end()) {
      info += "\nКому помочь  ·  " + PlayerProfile::display_name(session->get_participant(link->second));
    }
    if (ask) {
      const bool open_request = TeamKeys::support_request(player);
      portrait->set_accessible_name(open_request ? "Снять просьбу о помощи" : "Попросить помощи");
      info += open_request ? "\nНажмите, чтобы снять просьбу о помощи" : "\nНажмите, чтобы попросить помощи";
    } else {
      info += "\nОткрыть сборку";
    }
    // `info` and `tip` part here: the hover note receives `info`, while the plain tooltip also
    // carries the hero's name and any first-move line.
    std::string tip = info + "\nГерой   ·   " + seat.hero_name;
    if (mate && !mine) {
      const auto& first_move = ShopServices::get().first_move;
      // Without the port the school is empty, and an empty school simply means no badge.
      const std::string school = first_move ? first_move->school_for(seat) : std::string();
      if (!school.empty()) {
        first_move->badge(*portrait, school, SCHOOL_AT, 28);
        tip += "\nПервый ход   ·   " + GameDatabase::school_name(school);
      }
      // Stored by participant id, and complete before _refresh_support is called after the loop.
      _support_marks[pid] = engine::NodeRef<Control>(hang(*portrait, _support_badge(), TICK_AT));
    }
    portrait->set_tooltip_text(tip);
    // With hints on, the hero's hover note takes the place of the tooltip.
    if (_show_hints && _notes) _notes->hero(*portrait, seat.hero_id, info);
    if (seat.eliminated) portrait->set_modulate(Color(1, 1, 1, FADED));
    if (team && (mine || mate)) team_portraits[pid] = portrait;
    // Outside team play the healing mark directly follows the portrait it concerns. In team play
    // it is added once, after the whole row.
    if (!team && !meeting.empty() && pid == meeting.pid) healing_mark();
  }

  // Everything from here on concerns teammates.
  if (!team) return;
  if (!meeting.empty()) healing_mark();
  _confirm_support(team_portraits, links);
  _refresh_support();
  if (_simple != nullptr && _simple->is_visible()) _simple->sync_support();
  Control* popup = _popup.get();
  const auto& first_move = ShopServices::get().first_move;
  // An open picker is updated in place so that it shows the same links as the new row; one already
  // queued for deletion is left alone.
  if (popup != nullptr && first_move && popup->name() == "FirstMovePicker" && !popup->is_queued_for_deletion()) {
    if (auto* strip = dynamic_cast<Control*>(popup->find_child("OpeningAllies", true))) {
      first_move->allies(*strip, player, session->participants, false);
      first_move->refresh_links(*strip, player, session->participants);
    }
  }
}

void ShopScreen::_challenge_changed() {
  _refresh_portraits();
  // Listeners are told of the change only offline; an online session just gets the redraw.
  if (!_online()) shop_changed.emit();
}

}  // namespace velkor
