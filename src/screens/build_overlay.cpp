/*
 * Shows one seat's build as a modal layer and rebuilds it whole whenever it has to change. open()
 * stores the session and the seat's id; build() then finds the seat, clears the old widgets and
 * assembles a dim ground, a centred panel, the header and the body from the private builder
 * methods. Those methods return detached widgets that pass upwards by ownership, and the finished
 * tree joins the layer last. The widgets hold a picture of the seat as it was when built, so later
 * session changes do not show until build() runs again. Closing goes through close(), whether from
 * the button or the cancel key, and its flag makes the first call the only one that counts.
 */
#include "screens/build_overlay.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "battle/team_sim.h"
#include "catalog/game_database.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/grid_container.h"
#include "engine/input_actions.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "kit/duel_rival_marks.h"
#include "kit/profile_label.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/duel_rival.h"
#include "run/tournament_seat.h"
#include "screens/build_cells.h"
#include "screens/guide_link.h"
#include "screens/hero_link.h"
#include "screens/panel_parts.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

constexpr Color DIM_GROUND(0.015f, 0.012f, 0.03f, 0.83f);
constexpr Color PANEL_GROUND = Color::hex(0x100e20ff);
constexpr Color TRIM = Color::hex(0xd49c63ff);

std::string joined(std::string_view a, std::string_view b, std::string_view c = "") {
  std::string out(a);
  out.append(b).append(c);
  return out;
}

// A heading row: the heading at the left, a note at the right.
std::unique_ptr<Control> heading_row(std::unique_ptr<Control> heading, std::unique_ptr<Control> right) {
  // A null right side is allowed and leaves the heading alone in its row.
  auto row = UiKit::hbox(10);
  row->add_child(PanelParts::expanding(std::move(heading)));
  if (right) row->add_child(std::move(right));
  return row;
}

// The sign is written separately from the absolute value because to_string gives no plus: 3
// becomes "+3", -2 becomes "-2", and 0 becomes a dash.
std::string streak_text(int64_t streak) {
  if (streak == 0) return "—";
  return joined(streak > 0 ? "+" : "-", std::to_string(std::llabs(streak)));
}

}  // namespace

// Input processing is switched on here so that input() receives the cancel key. The links are
// copied, but the objects they point to are not owned and must outlive their use in build().
BuildOverlay::BuildOverlay(ScreenLinks links) : engine::DrawLayer(LAYER, "BuildOverlay"), _links(links) {
  set_process_input(true);
}

// Outside the tree only the two values are stored, and on_enter_tree() does the building. Calling
// it again on a visible view is fine, since build() clears the earlier content first.
void BuildOverlay::open(GameSession& p_session, int64_t p_participant_id) {
  session = &p_session;
  participant_id = p_participant_id;
  if (is_inside_tree()) build();
}

void BuildOverlay::on_enter_tree() {
  engine::DrawLayer::on_enter_tree();
  // Builds only when the layer is empty, so content that already exists is kept when the view
  // enters the tree again. If no seat was found earlier, the layer is still empty and the lookup
  // is tried once more.
  if (child_count() == 0) build();
}

void BuildOverlay::close() {
  if (_closing || is_queued_for_deletion()) return;
  // The flag is set before the signal, so a listener that calls close() in turn returns at once
  // and closed is raised a single time. The view is queued for removal only after its listeners
  // have run.
  _closing = true;
  closed.emit();
  queue_free();
}

void BuildOverlay::input(engine::InputEvent& event) {
  if (_closing || tree() == nullptr) return;
  // The event is accepted before closing, so the key that closes this view does not also act on
  // the screen beneath it.
  if (tree()->actions().is_pressed(event, engine::InputActions::CANCEL)) {
    event.accept();
    close();
  }
}

// The seat is looked up by id on each build rather than kept as a pointer, so a change in the
// participants list cannot leave a stale one here. The result is null without a session, for a
// negative id such as the initial -1, or when no participant has the id.
const TournamentSeat* BuildOverlay::seat() const {
  if (session == nullptr || participant_id < 0) return nullptr;
  for (const TournamentSeat& p : session->participants) {
    if (p.id == participant_id) return &p;
  }
  return nullptr;
}

void BuildOverlay::build() {
  UiKit::clear_children(*this);
  const TournamentSeat* inspected = seat();
  // The old content is already gone at this point, so an unknown seat leaves the layer empty,
  // without even the dim ground.
  if (inspected == nullptr) return;

  auto dim = std::make_unique<engine::ColorRect>(DIM_GROUND, "Dim");
  dim->set_position({0, 0});
  dim->set_size(engine::Display::CANVAS_SIZE);
  dim->set_mouse_filter(Control::MouseFilter::stop);

  auto centre = std::make_unique<engine::CenterContainer>();
  centre->set_anchors_and_offsets_preset(Control::LayoutPreset::full_rect);
  auto panel = std::make_unique<engine::PanelContainer>("BuildPanel");
  panel->set_style_box_override("panel",
                                UiKit::style(PANEL_GROUND, UiKit::GOLD.with_alpha(0.75f), 22, 1, 21));
  panel->set_custom_minimum_size(PANEL_SIZE);
  UiKit::trim(*panel, TRIM);

  auto content = UiKit::vbox(12);
  content->add_child(header(*inspected));
  content->add_child(UiKit::rule(UiKit::GOLD.with_alpha(0.6f)));
  auto body = UiKit::hbox(18);
  body->set_v_size_flags(SizeFlags::expand_fill);
  // Both a missing link and a null sheet are accepted. The build column expands by itself and then
  // takes the whole body.
  if (HeroLink* heroes = _links.heroes) {
    if (auto sheet = heroes->make_sheet(inspected->hero_id, static_cast<int>(inspected->level),
                                        session->blocked_schools)) {
      sheet->set_name("HeroSheet");
      sheet->set_v_size_flags(SizeFlags::expand_fill);
      body->add_child(std::move(sheet));
    }
  }
  body->add_child(build_column(*inspected));
  content->add_child(std::move(body));
  // The tree is closed from the inside out, each move handing a finished part to its parent. A
  // moved pointer is empty afterwards, so any setting on a part has to come before its move.
  panel->add_child(std::move(content));
  centre->add_child(std::move(panel));
  dim->add_child(std::move(centre));
  add_child(std::move(dim));
}

std::unique_ptr<Control> BuildOverlay::header(const TournamentSeat& seat) {
  // Team mode is taken from the player's own seat, not from the inspected one, so each seat is
  // presented in the same mode.
  const bool team_mode = session->get_player().has_team();
  const bool leader = DuelRival::leader_id(*session) == seat.id;
  auto row = UiKit::hbox(16);
  // The two markers are tested separately, so a seat that is both the leader and the challenged
  // rival shows both, the leader's larger one first.
  if (leader) row->add_child(DuelRivalMarks::marker(true, 48));
  if (DuelRival::challenge_id(*session) == seat.id) row->add_child(DuelRivalMarks::marker(false, 36));

  auto identity = UiKit::vbox(4);
  identity->set_h_size_flags(SizeFlags::expand_fill);
  identity->set_v_size_flags(SizeFlags::shrink_center);
  auto name = UiKit::label("", 30, seat.id == session->player_id ? UiKit::GOLD : UiKit::TEXT);
  name->set_name("SeatName");
  ProfileLabel::fit_label(*name, std::make_shared<const Value>(seat.to_value()));
  identity->add_child(std::move(name));
  if (team_mode) {
    // In team mode the subtitle is the hero's bond. A hero without one gets no subtitle row at
    // all.
    if (const TeamBond* bond = TeamSim::bond(seat.hero_id)) {
      auto aid =
          UiKit::label(joined(bond->name, "   •   ", bond->text), 17, UiKit::GREEN, HAlign::left, true);
      aid->set_name("SeatSubtitle");
      identity->add_child(std::move(aid));
    }
  } else {
    const std::string subtitle = seat.is_player ? "Ваша сборка" : session->profile_title(seat);
    // Elimination is tested first, so it wins over the lead, and "В игре" is left for seats that
    // are neither.
    const std::string_view status = seat.eliminated ? "Выбыл" : leader ? "Лидер по жизням" : "В игре";
    auto line = UiKit::label(joined(subtitle, "   ·   ", status), 18, UiKit::GOLD);
    line->set_name("SeatSubtitle");
    identity->add_child(std::move(line));
  }
  row->add_child(std::move(identity));

  // allow_challenge is read only here, so it has to be set before the view is built; a later
  // change waits for the next build.
  if (allow_challenge && DuelRival::can_challenge(*session, seat.id)) {
    auto challenge = UiKit::vbox(4);
    challenge->set_v_size_flags(SizeFlags::shrink_center);
    challenge->add_child(UiKit::label("Личный вызов", 17, UiKit::CHALLENGE_INK, HAlign::center));
    // The callback captures only the view, not the seat reference, because build() finds the seat
    // afresh. The rebuild comes first, so listeners of challenge_changed meet a header that
    // already reflects the new choice.
    challenge->add_child(DuelRivalMarks::action(*session, seat.id, [this] {
      build();
      challenge_changed.emit();
    }));
    row->add_child(std::move(challenge));
  }
  row->add_child(figures(seat, team_mode));

  auto close_button =
      UiKit::quiet_button(ShopTouch::active() ? "Закрыть" : "Закрыть   Esc", UiKit::GOLD, 56, 20);
  close_button->set_name("CloseBuild");
  close_button->set_custom_minimum_size({190, 56});
  close_button->set_v_size_flags(SizeFlags::shrink_center);
  close_button->pressed.connect(*this, [this] { close(); });
  row->add_child(std::move(close_button));
  return row;
}

std::unique_ptr<Control> BuildOverlay::figures(const Participant& seat, bool team_mode) const {
  auto row = UiKit::hbox(6);
  // Adds one captioned column to the row, so the order of the calls below is the order from left
  // to right. The row is captured by reference, which holds because the lambda does not leave this
  // function.
  auto figure = [&row](std::string_view caption, std::string value, Color color, std::string name) {
    auto column = UiKit::vbox(2);
    column->set_custom_minimum_size({136, 0});
    column->set_name(std::move(name));
    column->add_child(UiKit::label(caption, 18, UiKit::MUTED, HAlign::center));
    column->add_child(UiKit::label(value, 24, color, HAlign::center));
    row->add_child(std::move(column));
  };
  // Lives are raised to at least 0 and rounded down, and the colour is chosen from the rounded
  // value: 30.9 shows "30 / 100" in red, 31 is green, and -4 shows 0.
  const auto lives = static_cast<long long>(std::floor(std::max(0.0, seat.hp)));
  figure(team_mode ? "Жизни команды" : "Жизни в матче", joined(std::to_string(lives), " / 100"),
         lives > 30 ? UiKit::GREEN : UiKit::RED, "Lives");
  // Offline, the coins of any seat are shown; online, only the player's own. The replacement
  // figure keeps the node name "Coins", so a lookup by name finds a column in either case.
  if (!session->online || seat.id == session->player_id) {
    figure("Монеты", GameSession::coins(seat.gold), UiKit::GOLD, "Coins");
  } else {
    figure("Состав", "Открытый", UiKit::BLUE, "Coins");
  }
  figure("Победы", std::to_string(seat.wins), UiKit::TEXT, "Wins");
  figure("Поражения", std::to_string(seat.losses), UiKit::TEXT, "Losses");
  figure("Серия", streak_text(seat.streak),
         seat.streak > 0   ? UiKit::GREEN
         : seat.streak < 0 ? UiKit::RED
                           : UiKit::MUTED,
         "Streak");
  return row;
}

std::unique_ptr<Control> BuildOverlay::build_column(const Participant& seat) const {
  auto column = UiKit::vbox(10);
  column->set_name("BuildColumn");
  column->set_h_size_flags(SizeFlags::expand_fill);
  column->set_v_size_flags(SizeFlags::expand_fill);
  // Only paths 1 and 2 have a branch line; with any other value the row is left out.
  if (seat.path == 1 || seat.path == 2) {
    const HeroPath path = GameDatabase::path_info(seat.hero_id, static_cast<int>(seat.path));
    // Below level 5 the familiar's bond text is replaced by a note that it comes at level 5.
    const std::string bond = seat.level >= 5 ? path.bond : "усиление на ур. 5";
    std::string text = "Ветка «";
    text.append(path.name).append("»   •   ").append(path.effect).append("       |       ");
    text.append(GameDatabase::familiar(seat.hero_id).name).append("   •   ").append(bond);
    auto line = UiKit::label(text, 18,
                             UiKit::school_tint(path.school, UiKit::TEXT),
                             HAlign::left, true);
    line->set_name("BranchLine");
    column->add_child(std::move(line));
  }

  // The second number is the seat's present slot limit, not the number of cells drawn: 4 cards
  // with 6 slots open read "4 / 6" above a grid that also has locked cells.
  const std::string skills = joined("Навыки  ", std::to_string(seat.build.size()), " / ") +
                             std::to_string(GameSession::max_slots(seat));
  // The right side of the heading is either the seal, when its record is not empty, or a general
  // hint, so heading_row() gets a widget in both cases.
  std::unique_ptr<Control> seal_side;
  const SealRecord& seal = GameDatabase::seal(seat.seal);
  if (!seal.empty()) {
    auto box = UiKit::hbox(8);
    box->set_name("SealHeading");
    box->add_child(UiKit::medallion(seal.id, 42));
    box->add_child(UiKit::title(joined("Печать «", seal.name, "»"), 22, UiKit::GOLD_2));
    seal_side = std::move(box);
  } else {
    seal_side = UiKit::label("Эффекты с учётом выбранного пути", 18, UiKit::MUTED, HAlign::right);
  }
  column->add_child(heading_row(UiKit::title(skills, 24, UiKit::GOLD_2), std::move(seal_side)));
  column->add_child(card_grid(seat));

  column->add_child(heading_row(UiKit::title("Реликвии", 23, UiKit::GOLD_2),
                                UiKit::label("Выбор в раундах 3, 6 и 9", 18, UiKit::MUTED, HAlign::right)));
  column->add_child(relic_row(seat));
  column->add_child(synergy_heading(seat));
  column->add_child(synergy_grid(seat));
  return column;
}

std::unique_ptr<Control> BuildOverlay::card_grid(const Participant& seat) const {
  auto grid = std::make_unique<engine::GridContainer>(3, "CardGrid");
  grid->set_separation(8, 8);
  grid->set_v_size_flags(SizeFlags::expand_fill);
  // The grid has a cell for each slot of the highest level, whatever the seat's own level, so its
  // shape does not change as slots open. With nine cells, 4 cards and 6 slots, indices 0 to 3 are
  // cards, 4 and 5 free, and 6 to 8 locked.
  const int cells = GameDatabase::slots_for_level(GameDatabase::MAX_LEVEL);
  const int slots = GameSession::max_slots(seat);
  const GuideLink* guide = _links.guide;
  int index = 0;
  for (const BuildEntry& entry : seat.build) {
    // Entries beyond the last cell are not drawn, which keeps the grid at its fixed size.
    if (index >= cells) break;
    // The guide is given a span of just this one entry, so the text belongs to this card's own
    // star and branch. Without a guide the card is still built, with an empty effect.
    const std::string effect =
        guide ? guide->describe(entry.id, std::span<const BuildEntry>(&entry, 1)).effect : "";
    auto cell = BuildCells::card(entry, effect);
    cell->set_v_size_flags(SizeFlags::expand_fill);
    grid->add_child(std::move(cell));
    ++index;
  }
  // The index carries on from the cards, so the empty cells start right after the last one and
  // each gets its true slot number.
  for (; index < cells; ++index) {
    auto cell = BuildCells::empty_slot(index, slots);
    cell->set_v_size_flags(SizeFlags::expand_fill);
    grid->add_child(std::move(cell));
  }
  return grid;
}

std::unique_ptr<Control> BuildOverlay::relic_row(const Participant& seat) const {
  auto row = UiKit::hbox(8);
  row->set_name("RelicRow");
  // There are always three places, filled from the left. With one relic, the other two name rounds
  // 6 and 9; relics past the third are not shown.
  for (int place = 0; place < 3; ++place) {
    if (place < static_cast<int>(seat.relics.size())) {
      row->add_child(BuildCells::relic(seat.relics[static_cast<std::size_t>(place)]));
    } else {
      row->add_child(BuildCells::relic_place(place));
    }
  }
  return row;
}

std::unique_ptr<Control> BuildOverlay::synergy_heading(const Participant& seat) const {
  // The seat's stored recipe is optional and is passed as an empty string when absent. The result
  // decides the heading: a combination in force shows its name, shape and tooltip, otherwise the
  // plain title stands.
  const std::string recipe = GameDatabase::active_recipe(seat.build, seat.recipe.value_or(""));
  std::unique_ptr<Control> heading;
  if (!recipe.empty()) {
    const CombinationRecord& info = GameDatabase::recipe_info(recipe);
    auto label =
        UiKit::label(joined(info.name, "   ·   ", GameDatabase::recipe_shape(recipe)), 23, UiKit::GOLD_2);
    label->set_name("RecipeHeading");
    // The label has to take the mouse itself for its tooltip to answer, since it sits in no framed
    // cell.
    label->set_mouse_filter(Control::MouseFilter::stop);
    label->set_tooltip_text(joined("В бою действует «", info.name, "». ") + info.desc);
    heading = std::move(label);
  } else {
    heading = UiKit::title("Синергии", 23, UiKit::GOLD_2);
  }
  return heading_row(std::move(heading), UiKit::label("Бонус за 2, 4 и 6 очков школы. ★★★ даёт вторую школу",
                                                      18, UiKit::MUTED, HAlign::right));
}

std::unique_ptr<Control> BuildOverlay::synergy_grid(const Participant& seat) const {
  auto grid = std::make_unique<engine::GridContainer>(4, "SynergyGrid");
  grid->set_separation(8, 8);
  // The counts are worked out once for the seat, while the list of schools comes from the session.
  // A school in which the seat has no points therefore still gets its cell, with empty bars.
  const SchoolCounts counts = GameSession::school_counts(seat);
  for (const std::string& school : session->active_schools)
    grid->add_child(BuildCells::synergy(school, counts.of(school)));
  return grid;
}

}  // namespace velkor
