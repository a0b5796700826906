/*
 * Builds the seat list as a fresh widget tree from the session on each refresh(), with a header
 * first and then one button per seat. build_row() asks look_of() once for the seat's role and
 * colours and hands that RowLook to portrait(), info(), value() and tooltip(), so the parts of a
 * row agree with each other. setup() has to run before rows can appear, because everything below
 * refresh() dereferences the stored session without checking it. A press leaves the panel as a
 * seat id through participant_clicked.
 */
#include "screens/roster_panel.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "core/utf8.h"
#include "engine/empty_box.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "kit/audio_fx.h"
#include "kit/duel_rival_marks.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "run/duel_rival.h"
#include "run/player_profile.h"
#include "run/tournament_seat.h"
#include "screens/panel_parts.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

constexpr Color OPPONENT_GROUND(0.14f, 0.06f, 0.09f, 0.88f);
constexpr Color OUT_GROUND(0.04f, 0.036f, 0.06f, 0.72f);
constexpr Color OUT_HOVER(0.055f, 0.05f, 0.075f, 0.8f);
constexpr Color CHALLENGE_GROUND = Color::hex(0x432332ff);
constexpr Color OUT_PORTRAIT(0.62f, 0.62f, 0.68f, 0.75f);
constexpr std::string_view TEAM_NAMES[2] = {"Лазурь", "Янтарь"};
constexpr double ROW_HEIGHT = 83;
// The opponent's name drops to the smaller size from this many code points.
constexpr std::size_t LONG_NAME = 14;

// Any stored value other than 1, a missing one included, counts as team 0. The result is therefore
// 0 or 1 and can index TEAM_NAMES and TEAM_COLORS directly.
int team_of(const Participant& seat) {
  return get_int(seat.extra, "team", 0) == 1 ? 1 : 0;
}

// Rounds down and never shows a negative number: 35.9 reads "35", 0.6 reads "0" and −4 reads "0".
// A seat can thus show 0 while it still holds a fraction of a life.
std::string whole(double lives) {
  return std::to_string(static_cast<long long>(std::floor(std::max(0.0, lives))));
}

}  // namespace

RosterPanel::RosterPanel() : engine::PanelContainer("RosterPanel") {
  set_style_box_override("panel", UiKit::style(UiKit::PANEL.with_alpha(0.96f), UiKit::LINE, 14, 1, 10));
}

void RosterPanel::setup(GameSession& p_session, int64_t p_opponent_id) {
  session = &p_session;
  opponent_id = p_opponent_id;
  refresh();
}

void RosterPanel::refresh() {
  // The old rows go before the session check, so a refresh without a session also empties the
  // panel instead of leaving earlier rows in it.
  UiKit::clear_children(*this);
  if (session == nullptr) return;
  const bool team_mode = session->get_player().has_team();
  auto content = UiKit::vbox(8);
  build_header(*content, team_mode);
  if (team_mode) {
    const int own = team_of(session->get_player());
    build_team(*content, own);
    // Teams are numbered 0 and 1, so 1 − own is the other one.
    build_team(*content, 1 - own);
  } else {
    for (const TournamentSeat& seat : session->participants) content->add_child(build_row(seat, false));
  }
  add_child(std::move(content));
}

void RosterPanel::build_header(engine::BoxContainer& content, bool team_mode) const {
  auto header = UiKit::hbox(8);
  header->add_child(
      PanelParts::expanding(UiKit::label(team_mode ? "Команды 3 × 3" : "Участники", 23, UiKit::GOLD_2)));
  const int alive = session->alive_count();
  const int all = static_cast<int>(session->participants.size());
  // The badge reads alive / all, such as "5 / 8", and turns from green to gold once no more than
  // one seat is left.
  auto badge = UiKit::badge(std::to_string(alive) + " / " + std::to_string(all),
                            alive > 1 ? UiKit::GREEN : UiKit::GOLD);
  badge->set_name("AliveBadge");
  badge->set_v_size_flags(SizeFlags::shrink_center);
  header->add_child(std::move(badge));
  content.add_child(std::move(header));
  content.add_child(UiKit::label("Нажмите, чтобы изучить сборку", 16, UiKit::MUTED, HAlign::left, true));
  content.add_child(UiKit::rule());
}

void RosterPanel::build_team(engine::BoxContainer& content, int team) const {
  std::vector<const TournamentSeat*> members;
  for (const TournamentSeat& seat : session->participants) {
    if (seat.has_team() && team_of(seat) == team) members.push_back(&seat);
  }
  // Sorts pointers into the session's seats by id, which leaves the session's own order untouched
  // and keeps a team's rows in the same places between refreshes.
  std::stable_sort(members.begin(), members.end(),
                   [](const TournamentSeat* a, const TournamentSeat* b) { return a->id < b->id; });
  const bool own = team == team_of(session->get_player());
  std::string heading = std::string(TEAM_NAMES[team]) + (own ? "   •   Ваша команда" : "   •   Соперники");
  // The lives in the heading are those of the member with the lowest id, not a sum or an average;
  // 72.9 reads "72/100". An empty team keeps its heading without this part, since front() needs at
  // least one member.
  if (!members.empty()) heading += "   ·   Жизни " + whole(members.front()->hp) + "/100";
  auto label = UiKit::label(heading, 17, TEAM_COLORS[team]);
  label->set_name("TeamHeading_" + std::to_string(team));
  content.add_child(std::move(label));
  for (const TournamentSeat* seat : members) {
    content.add_child(const_cast<RosterPanel*>(this)->build_row(*seat, true));
  }
}

// Colours are settled in layers. The role picks accent and ground first: team colour in team mode,
// otherwise own seat, then opponent, then the school colour of the hero. Elimination then replaces
// the grounds, and a challenge replaces them again, so a challenged seat that is out keeps the
// challenge ground. The accent stays that of the role throughout, and the flags stay set for the
// other row parts to read.
RosterPanel::RowLook RosterPanel::look_of(const Participant& seat, bool team_mode) const {
  RowLook look;
  look.own = seat.id == session->player_id;
  // Stays false in team mode, so no row there gets the opponent's badge or smaller name. The test
  // for a non-negative id keeps −1, meaning no opponent, from being compared with seat ids.
  look.opponent = !team_mode && opponent_id >= 0 && seat.id == opponent_id;
  look.out = seat.eliminated;
  look.team = team_mode;
  look.leader = DuelRival::leader_id(*session) == seat.id;
  look.challenged = DuelRival::challenge_id(*session) == seat.id;
  const Color other_ground = UiKit::PANEL_2.with_alpha(0.86f);
  if (team_mode) {
    look.accent = TEAM_COLORS[team_of(seat)];
    look.ground = look.own ? OWN_GROUND : other_ground;
  } else if (look.own) {
    look.accent = UiKit::GOLD;
    look.ground = OWN_GROUND;
  } else if (look.opponent) {
    look.accent = UiKit::RED;
    look.ground = OPPONENT_GROUND;
  } else {
    look.accent = PanelParts::color(GameDatabase::school_color(GameSession::hero_of(seat).school));
    look.ground = other_ground;
  }
  // Derived from the role's ground before the overrides below, which is why each of them has to
  // set the hover ground along with the ground.
  look.hover_ground = UiKit::lightened(look.ground, 0.05);
  if (look.out) {
    look.ground = OUT_GROUND;
    look.hover_ground = OUT_HOVER;
  }
  if (look.challenged) {
    look.ground = CHALLENGE_GROUND;
    look.hover_ground = UiKit::lightened(CHALLENGE_GROUND, 0.05);
  }
  return look;
}

// Assembles the row as a button without text of its own; the stripe and the inset line of
// portrait, info and value are its children. The role is read once here and fixed in the widgets,
// so a later change in the session needs a refresh() to show.
std::unique_ptr<engine::Button> RosterPanel::build_row(const TournamentSeat& seat, bool team_mode) {
  const RowLook look = look_of(seat, team_mode);
  auto row = std::make_unique<engine::Button>("", "Inspect_" + std::to_string(seat.id));
  row->set_custom_minimum_size({0, ROW_HEIGHT});
  row->set_v_size_flags(SizeFlags::expand_fill);
  row->set_h_size_flags(SizeFlags::expand_fill);
  row->set_cursor_shape(engine::CursorShape::pointing_hand);
  row->set_focus_mode(Control::FocusMode::none);
  row->set_clip_children(true);
  const int border = look.challenged ? 2 : 1;
  const Color idle_border = look.challenged ? UiKit::CHALLENGE_INK : UiKit::darkened(look.accent, 0.45);
  const Color lit_border = look.challenged ? UiKit::CHALLENGE_INK : look.accent;
  row->set_style_box_override("normal", UiKit::style(look.ground, idle_border, 8, border, 7));
  // The three states share one box, and its border width and padding equal those of the normal
  // box, so pointing at a row changes only its colours.
  for (std::string_view state : {"hover", "pressed", "hover_pressed"}) {
    row->set_style_box_override(state, UiKit::style(look.hover_ground, lit_border, 8, border, 7));
  }
  row->set_style_box_override("focus", std::make_shared<engine::EmptyBox>());
  row->set_tooltip_text(tooltip(seat, look));

  auto stripe = std::make_unique<engine::ColorRect>();
  stripe->set_name("Stripe");
  stripe->set_color(look.accent.with_alpha(look.out ? 0.22f : 0.85f));
  // Anchored to the left edge over the full height; the right offset of 3 is the stripe's width.
  stripe->set_anchors(0, 0, 0, 1);
  stripe->set_offsets(0, 0, 3, 0);
  row->add_child(std::move(stripe));

  auto line = UiKit::hbox(10);
  line->add_child(portrait(seat, look));
  line->add_child(info(seat, look));
  line->add_child(value(seat, look));
  auto inset = UiKit::margin(std::move(line), 9, 6, 8, 6);
  inset->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  row->add_child(std::move(inset));
  // Has to follow the last add_child(): it changes only controls already in the tree, and one
  // added afterwards could take the pointer away from the button.
  PanelParts::pass_pointer(*row);

  // The handler captures the id by value rather than the seat, so it holds no reference into the
  // session's seat list.
  const int64_t id = seat.id;
  row->pressed.connect(*this, [this, id] {
    AudioFX::play_ui_click();
    participant_clicked.emit(id);
  });
  return row;
}

std::unique_ptr<Control> RosterPanel::portrait(const Participant& seat, const RowLook& look) const {
  auto holder = std::make_unique<Control>("Portrait");
  holder->set_custom_minimum_size({56, 56});
  holder->set_v_size_flags(SizeFlags::shrink_center);
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(seat.hero_id, 56, true);
  icon->set_size({56, 56});
  if (look.out) icon->set_modulate(OUT_PORTRAIT);
  holder->add_child(std::move(icon));
  if (look.leader) {
    auto crown = DuelRivalMarks::marker(true, 30);
    // The crown spans 13 to 43 across, centred on the 56 wide portrait, and rises 10 above it. The
    // target sits at the lower right, from 31 to 56 down, so a seat that is both leader and
    // challenged shows the two marks without overlap.
    crown->set_position({13, -10});
    crown->set_size({30, 30});
    holder->add_child(std::move(crown));
  }
  if (look.challenged) {
    auto target = DuelRivalMarks::marker(false, 25);
    target->set_position({33, 31});
    target->set_size({25, 25});
    holder->add_child(std::move(target));
  }
  return holder;
}

std::unique_ptr<Control> RosterPanel::info(const Participant& seat, const RowLook& look) const {
  auto column = UiKit::vbox(3);
  column->set_h_size_flags(SizeFlags::expand_fill);
  column->set_v_size_flags(SizeFlags::shrink_center);

  auto name_line = UiKit::hbox(6);
  // Only the opponent's row shares the name line with the fight badge, so only there does a name
  // of 14 or more code points start at 17 instead of 20.
  const bool long_name = look.opponent && Utf8::length(PlayerProfile::display_name(seat)) >= LONG_NAME;
  const Color name_color = look.own ? UiKit::GOLD : look.out ? UiKit::DIM : UiKit::TEXT;
  auto name = UiKit::label("", long_name ? 17 : 20, name_color);
  name->set_name("SeatName");
  name->set_h_size_flags(SizeFlags::expand_fill);
  ProfileLabel::fit_label(*name, std::make_shared<const Value>(seat.to_value()), "", false);
  name_line->add_child(std::move(name));
  if (look.opponent) {
    auto fight = UiKit::badge("БОЙ", UiKit::RED);
    fight->set_name("FightBadge");
    fight->set_v_size_flags(SizeFlags::shrink_center);
    name_line->add_child(std::move(fight));
  }
  column->add_child(std::move(name_line));

  auto level = UiKit::label("Ур. " + std::to_string(seat.level) + "    " + GameSession::hero_of(seat).name,
                            16, look.out ? UiKit::DIM : look.accent);
  level->set_name("LevelLine");
  level->set_clip_text(true);
  level->set_ellipsis(true);
  column->add_child(std::move(level));

  if (look.team) {
    // Team rows carry this text in place of the lives bar, because the lives stand in the team
    // heading. Elimination takes precedence over the bond's name, and a hero without a bond gets
    // an empty line.
    const TeamBond* bond = TeamSim::bond(seat.hero_id);
    auto aid = UiKit::label(look.out ? "Выбыл"
                            : bond   ? std::string(bond->name)
                                     : "",
                            16, look.out ? UiKit::DIM : UiKit::MUTED);
    aid->set_name("AidLine");
    aid->set_clip_text(true);
    aid->set_ellipsis(true);
    column->add_child(std::move(aid));
  } else {
    // The bar is measured against 100 and is green only above 35, so exactly 35 is already red.
    auto bar = UiKit::progress(seat.hp, 100, 9, seat.hp > 35 ? UiKit::GREEN : UiKit::RED);
    bar->set_name("LivesBar");
    column->add_child(std::move(bar));
  }
  return column;
}

std::unique_ptr<Control> RosterPanel::value(const Participant& seat, const RowLook& look) const {
  std::unique_ptr<engine::Label> label;
  if (look.team) {
    // A team row uses this cell just to mark the ally the player picked for support. An ally who
    // is out loses the mark even though the stored choice still names that seat.
    const bool chosen = !look.out && seat.id == support_id();
    label = UiKit::label(chosen ? "Ваш\nвыбор" : "", 16, look.accent, HAlign::center);
    label->set_visible(chosen);
  } else if (look.out) {
    // The '#' goes in front of the digits, so placement 5 reads "#5".
    label = UiKit::label(std::to_string(seat.placement).insert(0, 1, '#'), 24, UiKit::DIM, HAlign::right);
  } else {
    label = UiKit::label(whole(seat.hp), 24, UiKit::TEXT, HAlign::right);
  }
  label->set_name("SeatValue");
  label->set_custom_minimum_size({44, 0});
  label->set_v_size_flags(SizeFlags::shrink_center);
  return label;
}

// Starts with name, title and level, then adds a paragraph for each thing that applies. Unlike the
// row itself, it gives the final place of an eliminated seat in team mode too.
std::string RosterPanel::tooltip(const TournamentSeat& seat, const RowLook& look) const {
  std::string text = PlayerProfile::display_name(seat);
  text.append("\n")
      .append(session->profile_title(seat))
      .append("\nУровень ")
      .append(std::to_string(seat.level));
  if (look.out) text.append("\nВыбыл · место ").append(std::to_string(seat.placement));
  if (look.leader) text.append("\n").append(DuelRivalMarks::CROWN_HINT);
  if (look.challenged) text.append("\nЛичный вызов. ").append(DuelRivalMarks::HINT);
  if (look.team) {
    if (const TeamBond* bond = TeamSim::bond(seat.hero_id)) {
      text.append("\n").append(bond->name).append("   •   ").append(bond->text);
    }
  }
  // A path of 0 means none is chosen, so path_info() is asked only for a non-zero one.
  if (seat.path != 0) {
    const HeroPath path = GameDatabase::path_info(seat.hero_id, static_cast<int>(seat.path));
    text.append("\n").append(path.name).append("   ").append(path.effect);
  }
  return text;
}

// Yields −1 when the player has stored no choice, which matches no seat as long as ids are not
// negative.
int64_t RosterPanel::support_id() const {
  return get_int(session->get_player().extra, "support", -1);
}

}  // namespace velkor
