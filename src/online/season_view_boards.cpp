// The season boards of the month, the week and all time, and the past months.
#include <string>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/ui_kit.h"
#include "online/season_view.h"
#include "online/season_view_text.h"
#include "run/seasons.h"

namespace velkor {

using engine::BoxContainer;
using engine::SizeFlags;
using engine::Vec2;

// Picks the book the board reads from: the season itself for the empty mode, otherwise
// `season.modes.<mode>`. A mode whose book is absent or empty falls back to the overall book, so
// the caller always has something to read.
const Value& SeasonView::board_book() const {
  const Value& season = get_dict(_data, "season");
  if (mode.empty()) return season;
  const Value& book = get_dict(get_dict(season, "modes"), mode);
  return book.is_object() && !book.empty() ? book : season;
}

// Narrows the data twice, by `mode` through board_book() and then by `period`: "solo" with "week"
// reads `season.modes.solo.week`. A standing without a label is headed by the mode's caption
// instead.
void SeasonView::build_board() {
  const Value& standing = get_dict(board_book(), period);
  const std::string label = get_string(standing, "label", "");
  auto heading = UiKit::hbox(24);
  heading->add_child(UiKit::display(label.empty() ? std::string(mode_caption(mode)) : label, 28));
  heading->add_child(UiKit::label(SeasonViewText::number("Игроков   %d", get_int(standing, "players", 0)), 18,
                                  UiKit::MUTED));
  _content->add_child(std::move(heading));

  const Value& leaders = get_array(standing, "leaders");
  auto list = UiKit::vbox(4);
  list->set_name("BoardRows");
  std::size_t shown = 0;
  for (const Value& row : leaders) {
    // The counter goes up before the test's result is used, so with 60 leaders the loop draws 50
    // rows and leaves with `shown` at 51. After the loop it only tells an empty board from a
    // filled one.
    if (shown++ >= BOARD_ROWS) break;
    build_board_row(*list, row, false);
  }
  if (shown == 0) list->add_child(UiKit::label("Пока никто не сыграл в этом периоде.", 18, UiKit::MUTED));
  _content->add_child(std::move(list));

  const Value& own = get_dict(standing, "own");
  // The player's own row is drawn apart from the leaders, so it shows even for a rank beyond
  // BOARD_ROWS. Nothing removes it from the list above, so a leading player can appear in both
  // places.
  if (own.is_object() && !own.empty()) {
    _content->add_child(UiKit::rule(UiKit::GOLD, 2));
    auto pinned = UiKit::vbox(4);
    pinned->set_name("OwnRow");
    build_board_row(*pinned, own, true);
    _content->add_child(std::move(pinned));
  }
  if (period == "month") build_months(*_content);
}

// The columns follow the row's own data: one with a league gets crest, league and rating, one
// without gets its score. The section matters only for the titles column of the all-time board.
void SeasonView::build_board_row(BoxContainer& list, const Value& row, bool own) {
  auto line = UiKit::hbox(14);
  line->set_name(own ? "OwnLine" : "BoardLine");
  const int64_t rank = get_int(row, "rank", 0);
  line->add_child(SeasonViewText::cell(rank > 0 ? SeasonViewText::number("%d.", rank) : "—", 70, own ? UiKit::GOLD : UiKit::DIM));
  // The own row may come without a nick; the name given to the page stands in for it.
  const std::string nick = own && get_string(row, "nick", "").empty() ? _nick : get_string(row, "nick", "");
  auto name = SeasonViewText::label(nick, SeasonViewText::NICK_LIMIT, 18, own ? UiKit::GOLD_2 : UiKit::TEXT);
  name->set_name("BoardNick");
  name->set_custom_minimum_size(Vec2(300, 0));
  line->add_child(std::move(name));
  const std::string league = get_string(row, "league", "");
  if (!league.empty()) {
    line->add_child(crest(tier_of(league), 32));
    line->add_child(SeasonViewText::cell(league, 130, UiKit::MUTED));
    line->add_child(SeasonViewText::cell(UiKit::fmt_int(get_int(row, "rating", 0)), 110, UiKit::GOLD_2));
  } else {
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Очки   %d", get_int(row, "score", 0)), 170, UiKit::GOLD_2));
    if (period == "total") line->add_child(SeasonViewText::cell(SeasonViewText::number("Титулы   %d", get_int(row, "crowns", 0)), 150));
  }
  line->add_child(SeasonViewText::cell(SeasonViewText::number("Игр   %d", get_int(row, "games", 0)), 120, UiKit::MUTED));
  line->add_child(SeasonViewText::cell(SeasonViewText::number("Побед   %d", get_int(row, "wins", 0)), 120, UiKit::MUTED));
  if (!own && !nick.empty()) {
    auto report = UiKit::quiet_button("Жалоба", UiKit::DIM, 32, 13);
    report->set_name("ReportPlayer");
    report->set_tooltip_text("Пожаловаться на имя");
    // The nick is captured by value because `row` is a reference that need not live until the
    // press.
    report->pressed.connect(*this, [this, nick] { report_requested.emit("player", nick); });
    line->add_child(std::move(report));
  }
  list.add_child(std::move(line));
}

void SeasonView::build_months(BoxContainer& list) {
  // The conditional yields a value, and binding it to the reference keeps it alive to the end of
  // the method.
  const Value& months = get_dict(_data, "season").contains("months") ? member(get_dict(_data, "season"), "months")
                                                                      : Value();
  // No array means the past months have not arrived, which offers the request button. An empty
  // array is an answer and gets its own message below.
  if (!months.is_array()) {
    auto ask = UiKit::quiet_button(_months_asked ? "Загружаем прошлые месяцы…" : "Прошлые месяцы", UiKit::BLUE, 40, 16);
    ask->set_name("PastMonths");
    ask->set_h_size_flags(SizeFlags::shrink_begin);
    ask->set_disabled(_months_asked);
    ask->pressed.connect(*this, [this] {
      if (_months_asked) return;
      // The flag goes up before the signal, so another press sends no second request; the rebuild
      // then applies the loading caption and the disabled state.
      _months_asked = true;
      months_requested.emit();
      rebuild();
    });
    list.add_child(std::move(ask));
    return;
  }
  list.add_child(UiKit::display("Прошлые месяцы", 24));
  auto rows = UiKit::vbox(4);
  rows->set_name("MonthRows");
  if (months.empty()) rows->add_child(UiKit::label("Вы ещё не играли в прошлых месяцах.", 18, UiKit::MUTED));
  for (const Value& entry : months) {
    // Entries of past months keep each mode's book directly under its name and the overall one
    // under "stats", unlike the `modes` level read by board_book().
    const Value& books = mode.empty() ? get_dict(entry, "stats") : get_dict(entry, mode);
    auto line = UiKit::hbox(14);
    line->add_child(SeasonViewText::cell(get_string(entry, "label", ""), 240));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Рейтинг   %d", get_int(books, "rating", Seasons::START_RATING)), 200,
                         UiKit::GOLD_2));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Игр   %d", get_int(books, "games", 0)), 120, UiKit::MUTED));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Побед   %d", get_int(books, "wins", 0)), 120, UiKit::MUTED));
    rows->add_child(std::move(line));
  }
  list.add_child(std::move(rows));
}

}  // namespace velkor
