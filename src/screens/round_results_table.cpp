// The round results' header, the table of all duels and the roster.
#include <cmath>

#include "engine/button.h"
#include "engine/panel_container.h"
#include "kit/hero_icon.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "screens/duel_result_art.h"
#include "screens/panel_parts.h"
#include "screens/roster_panel.h"
#include "screens/round_emblems.h"
#include "screens/round_results_screen.h"
#include "screens/result_layout.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::SizeFlags;

// Rect2 takes a position and a size, so the page spans x 40 to 1360 and the column x 1390 to 1880,
// with a 30 px gap. Both start 14 px below the header, which ends at y 98, and both end at y 964.
constexpr engine::Rect2 PAGE_AREA({40, 112}, {1320, 852});
constexpr engine::Rect2 COLUMN_AREA({1390, 112}, {490, 852});



// A fixed-width cell of a table row.
std::unique_ptr<Control> cell(std::unique_ptr<Control> content, double width) {
  // The width is a minimum and the height of 0 sets none, so the content keeps its own height and
  // the shrink flag centres it in the row.
  content->set_custom_minimum_size({width, 0});
  content->set_v_size_flags(SizeFlags::shrink_center);
  return content;
}

}  // namespace

// Any page other than TABLE gets the fight review title. On the table page of a tournament in
// round 4 the result is "Все дуэли  ·  Раунд 4".
std::string RoundResultsScreen::page_title() const {
  std::string title = _page == Page::TABLE ? (session->friendly ? "Дуэль" : "Все дуэли") : "Разбор боя";
  return title + "  ·  Раунд " + std::to_string(session->round);
}

void RoundResultsScreen::build_header() {
  auto header = UiKit::glass_panel(UiKit::GOLD, 12);
  header->set_name("Header");
  auto row = UiKit::hbox(16);
  row->add_child(DuelResultArt::medal(2, 54));
  auto title = UiKit::display("", 32, UiKit::GOLD_2);
  title->set_name("PageTitle");
  title->set_v_size_flags(SizeFlags::shrink_center);
  // The label starts empty and stays reachable through _title, a plain pointer to a control the
  // row now owns, so its text can be set after the header is built.
  _title = row->add_child(std::move(title));
  if (session->friendly) {
    auto badge = UiKit::badge("Без рейтинга", UiKit::GREEN, 14);
    badge->set_v_size_flags(SizeFlags::shrink_center);
    row->add_child(std::move(badge));
  }
  row->add_child(UiKit::hsep_spacer());
  auto alive = UiKit::label("В игре  " + std::to_string(session->alive_count()) + " / " +
                                std::to_string(session->participants.size()),
                            22, UiKit::MUTED);
  alive->set_name("AliveCount");
  alive->set_v_size_flags(SizeFlags::shrink_center);
  row->add_child(std::move(alive));
  // Truncation comes before the colour test, so number and colour agree: hp 30.8 is shown as 30 in
  // red, hp 31.0 as 31 in green.
  const int lives = static_cast<int>(session->get_player().hp);
  auto own = UiKit::label("Жизни  " + std::to_string(lives) + " / 100", 22, lives > 30 ? UiKit::GREEN : UiKit::RED);
  own->set_name("OwnLives");
  own->set_v_size_flags(SizeFlags::shrink_center);
  row->add_child(std::move(own));
  header->add_child(std::move(row));
  _header = ResultLayout::place(*this, std::move(header), engine::Rect2({40, 20}, {1840, 78}));
}

void RoundResultsScreen::build_roster() {
  auto roster = std::make_unique<RosterPanel>();
  roster->participant_clicked.connect(*this, [this](int64_t pid) { open_build(pid); });
  // The handler is connected before this line because the unique_ptr is empty after the move. From
  // here on the plain pointer that place() returns is used, and _roster owns nothing.
  RosterPanel* shown = ResultLayout::place(*this, std::move(roster), COLUMN_AREA);
  shown->setup(*session, -1);
  _roster = shown;
}

// Stacks the heads, one row per entry of the last round report and the bye line; the spacer then
// pushes the player's record and the loss rule to the bottom.
void RoundResultsScreen::build_table() {
  auto panel = UiKit::glass_panel(UiKit::GOLD, 20);
  panel->set_name("DuelTable");
  auto content = UiKit::vbox(10);
  auto heads = UiKit::hbox(12);
  // The widths 470, 120, 470 and 150 are repeated in build_table_row() and must change there too,
  // or the heads no longer stand over their columns. With three gaps of 12 they need 1246 of the
  // page's 1320 px.
  heads->add_child(cell(UiKit::label("ПОБЕДА", 18, UiKit::GOLD), 470));
  heads->add_child(cell(UiKit::label("ВРЕМЯ", 18, UiKit::GOLD, HAlign::center), 120));
  heads->add_child(cell(UiKit::label("ПОРАЖЕНИЕ", 18, UiKit::GOLD), 470));
  heads->add_child(cell(UiKit::label("ЖИЗНИ", 18, UiKit::GOLD, HAlign::right), 150));
  content->add_child(std::move(heads));
  auto rows = UiKit::vbox(8);
  rows->set_name("DuelRows");
  for (const MatchEntry& entry : session->last_round_report.entries) build_table_row(*rows, entry);
  content->add_child(std::move(rows));
  build_bye_line(*content);
  content->add_child(UiKit::vsep_spacer());
  const TournamentSeat& player = session->get_player();
  auto record = UiKit::label("Побед  " + std::to_string(player.wins) + "     ·     Поражений  " +
                                 std::to_string(player.losses),
                             22, UiKit::TEXT, HAlign::center);
  record->set_name("OwnRecord");
  content->add_child(std::move(record));
  auto rule = UiKit::label(loss_rule(session->round), 19, UiKit::MUTED, HAlign::center);
  rule->set_name("LossRule");
  content->add_child(std::move(rule));
  panel->add_child(std::move(content));
  _table = ResultLayout::place(*this, std::move(panel), PAGE_AREA);
}

void RoundResultsScreen::build_table_row(Control& rows, const MatchEntry& entry) {
  auto row = UiKit::panel(entry.is_player ? UiKit::GOLD.with_alpha(0.12f) : UiKit::BLUE.with_alpha(0.045f),
                          entry.is_player ? UiKit::GOLD.with_alpha(0.85f) : Color::transparent(), 12);
  if (entry.is_player) row->set_style_box_override("panel", UiKit::style(UiKit::GOLD.with_alpha(0.12f),
                                                                          UiKit::GOLD.with_alpha(0.9f), 12, 2));
  row->set_name(entry.is_player ? "PlayerDuel" : "Duel");
  // Both values are truncated before they are subtracted, so the loss fits the tooltip: 72.1 and
  // 55.9 give 72 → 55 and a loss of 17, although the exact difference is 16.2.
  const int before = static_cast<int>(entry.hp_before);
  const int after = static_cast<int>(entry.hp_after);
  row->set_tooltip_text(std::to_string(before) + " → " + std::to_string(after) +
                        "  ·  Уцелело бойцов победителя  " + std::to_string(entry.survivors));
  auto line = UiKit::hbox(12);
  auto fighter = [this](int64_t pid, bool won) {
    const TournamentSeat& seat = session->get_participant(pid);
    auto box = UiKit::hbox(10);
    if (won) {
      auto crown = std::make_unique<RoundEmblems>();
      crown->configure("crown", 46);
      box->add_child(std::move(crown));
    } else {
      // The loser gets an empty slot as large as the crown, which keeps the icons at the same
      // offset in both columns. Slot 46, icon 80 and two gaps of 10 leave 324 of the 470 px for
      // the name.
      box->add_child(UiKit::fixed_spacer(46, 46));
    }
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(seat.hero_id, 80, false);
    icon->set_custom_minimum_size({80, 80});
    HeroIcon* shown = box->add_child(std::move(icon));
    DuelResultArt::rim(*shown, 80, !won);
    auto name = UiKit::label(ResultLayout::display_name(seat), 22, seat.id == session->player_id ? UiKit::GOLD : UiKit::TEXT);
    name->set_v_size_flags(SizeFlags::shrink_center);
    name->set_h_size_flags(SizeFlags::expand_fill);
    name->set_clip_text(true);
    name->set_ellipsis(true);
    name->set_tooltip_text(ResultLayout::display_name(seat) + "   ·   " + session->profile_title(seat));
    name->set_mouse_filter(Control::MouseFilter::pass);
    box->add_child(std::move(name));
    return cell(std::move(box), 470);
  };
  line->add_child(fighter(entry.winner_id, true));
  line->add_child(cell(UiKit::label(UiKit::fmt_time(entry.duration), 22, UiKit::MUTED, HAlign::center), 120));
  line->add_child(fighter(entry.loser_id, false));
  auto lives = UiKit::hbox(8);
  lives->set_alignment(engine::BoxContainer::Alignment::end);
  auto broken = std::make_unique<RoundEmblems>();
  broken->configure("broken", 42);
  lives->add_child(std::move(broken));
  auto lost = UiKit::label("−" + std::to_string(before - after), 24, UiKit::RED);
  lost->set_name("LivesLost");
  lost->set_v_size_flags(SizeFlags::shrink_center);
  lives->add_child(std::move(lost));
  line->add_child(cell(std::move(lives), 150));
  row->add_child(std::move(line));
  rows.add_child(std::move(row));
}

void RoundResultsScreen::build_bye_line(Control& table) {
  const int64_t bye = session->last_round_report.bye_id;
  // A negative id means that nobody sat out; the return comes before the lookup, which needs a
  // real seat.
  if (bye < 0) return;
  const TournamentSeat& seat = session->get_participant(bye);
  std::string text;
  // A tournament names the seat even if it is the player's own. A friendly session addresses the
  // player directly and names another seat.
  if (!session->friendly) {
    text = "Без боя  ·  " + ResultLayout::display_name(seat);
  } else if (bye == session->player_id) {
    text = "Вы наблюдали  ·  Жизни сохранены";
  } else {
    text = "Этот бой пропускает " + ResultLayout::display_name(seat);
  }
  auto line = UiKit::label(text, 21, UiKit::MUTED, HAlign::center);
  line->set_name("ByeLine");
  table.add_child(std::move(line));
}

}  // namespace velkor
