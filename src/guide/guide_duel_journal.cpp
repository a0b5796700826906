// The event log section of the duel review: side filter, search, the last
// five seconds, 10 events a page. Only the rows rebuild, so the search field
// keeps its focus while the player types.
#include <algorithm>
#include <memory>

#include "base/unicode_case.h"
#include "core/text_trim.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/drop_down.h"
#include "engine/label.h"
#include "engine/text_field.h"
#include "guide/guide.h"
#include "kit/ui_kit.h"

namespace velkor {

namespace {

// Turns a stored duel log into a row of filters with a paged list below. _duel_journal builds the
// filters from the _journal_ members, and its refresh handler writes the player's choices back to
// them. _journal_rows reads those members, picks the matching events and draws one page. As the
// choices live in the guide, they are still there when the section is built again.
constexpr int EVENTS_PER_PAGE = 10;

}  // namespace

void Guide::_duel_journal(const DuelRecord& duel) {
  // A log that is missing or empty falls back to the key moments, and no filters are built for
  // them.
  if (!duel.journal.is_array() || duel.journal.empty()) {
    _text(*body, "Полный журнал дуэли не сохранился. Доступны ключевые события.", 17, UiKit::MUTED)->set_name("NoJournal");
    for (const Value& moment : duel.moments) {
      if (moment.is_object()) _event(*body, moment, duel.my_side);
    }
    return;
  }
  engine::BoxContainer* filters = body->add_child(UiKit::hbox(12));
  filters->set_name("JournalFilters");
  auto side = std::make_unique<engine::DropDown>("JournalSide");
  for (std::string_view caption : {"Оба героя", "Только я", "Соперник"}) side->add_item(std::string(caption));
  // The stored choice is held to the three entries above: 0 both, 1 own side, 2 rival.
  side->select(std::clamp(_journal_side, 0, 2));
  engine::DropDown* side_filter = filters->add_child(std::move(side));

  auto search = std::make_unique<engine::TextField>("EventSearch");
  search->set_placeholder("Поиск по карте, реликвии или событию");
  search->set_clear_button(true);
  search->set_text(_journal_search);
  search->set_h_size_flags(engine::SizeFlags::expand_fill);
  engine::TextField* search_field = filters->add_child(std::move(search));

  engine::Button* last_five = filters->add_child(UiKit::button("Последние 5 секунд", UiKit::BLUE, 44, 16));
  last_five->set_name("LastFive");
  last_five->set_toggle_mode(true);
  last_five->set_pressed_no_signal(_journal_end);

  engine::BoxContainer* rows = body->add_child(UiKit::vbox(6));
  rows->set_name("JournalRows");
  // The duel stays in `_past` while this page lives; copy it so a rebuild of
  // the rows never depends on that.
  auto shown = std::make_shared<const DuelRecord>(duel);
  auto refresh = [this, shown, rows, side_filter, search_field, last_five] {
    _journal_side = side_filter->selected();
    _journal_search = search_field->text();
    _journal_end = last_five->is_pressed();
    // A new filter can leave fewer pages, so the list starts again from the first one.
    _journal_index = 0;
    UiKit::clear_children(*rows);
    _journal_rows(*shown, *rows);
  };
  // The handlers are connected after the stored values have been put in. Restoring them therefore
  // doesn't run refresh, and the stored page survives until the call below.
  side_filter->item_selected.connect(*this, [refresh](int) { refresh(); });
  search_field->text_changed.connect(*this, [refresh](const std::string&) { refresh(); });
  last_five->toggled.connect(*this, [refresh](bool) { refresh(); });
  _journal_rows(duel, *rows);
}

void Guide::_journal_rows(const DuelRecord& duel, engine::BoxContainer& rows) {
  const std::string needle = UnicodeCase::lower(TextTrim::edges(_journal_search));
  const int theirs = 1 - duel.my_side;
  // Holds pointers into duel.journal and no copies, so they serve only while this call runs.
  std::vector<const Value*> events;
  for (const Value& event : duel.journal) {
    if (!event.is_object()) continue;
    // An event without a side gets -1, matches neither hero and is listed only when both are
    // shown.
    const int64_t side = get_int(event, "side", -1);
    if (_journal_side == 1 && side != duel.my_side) continue;
    if (_journal_side == 2 && side != theirs) continue;
    // In a duel of 42 seconds this keeps events from 37 on. An event without a time counts as 0,
    // so it drops out of any duel longer than 5 seconds.
    if (_journal_end && get_real(event, "time", 0.0) < duel.duration - 5.0) continue;
    // Both texts are in lower case, so the search ignores case. An empty search keeps every event.
    if (!needle.empty() && UnicodeCase::lower(get_string(event, "text", "")).find(needle) == std::string::npos) continue;
    events.push_back(&event);
  }
  if (events.empty()) {
    _text(rows, "По этим условиям событий нет.", 16, UiKit::MUTED)->set_name("NoEvents");
    return;
  }
  // Rounds up: 21 events give (21 + 9) / 10 = 3 pages. The return above ensures at least one page,
  // without which the clamp below would get an upper limit under its lower one.
  const int pages = (static_cast<int>(events.size()) + EVENTS_PER_PAGE - 1) / EVENTS_PER_PAGE;
  _journal_index = std::clamp(_journal_index, 0, pages - 1);
  const std::size_t first = static_cast<std::size_t>(_journal_index * EVENTS_PER_PAGE);
  for (std::size_t i = first; i < events.size() && i < first + EVENTS_PER_PAGE; ++i) _event(rows, *events[i], duel.my_side);
  // The page handler runs after this call has ended, so it keeps its own copy of the duel instead
  // of the reference.
  auto shown = std::make_shared<const DuelRecord>(duel);
  _history_page(rows, _journal_index, pages, [this, shown, &rows](int page) {
    _journal_index = page;
    UiKit::clear_children(rows);
    _journal_rows(*shown, rows);
  });
}

}  // namespace velkor
