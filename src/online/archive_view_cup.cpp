// The cup archive: one tab per finished stage, the stage's tables, and the
// standings of the selected table with its qualification colours.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "kit/profile_label.h"
#include "kit/ui_kit.h"
#include "online/archive_view.h"
#include "online/grand_cup_text.h"
#include "online/lobby_text.h"
#include "server/championship.h"

namespace velkor {

namespace {

// A places text above this many characters is set at size 14 instead of 17 to suit its 300-wide
// column. "1 / 2 / 3 / 4 / 5" has 17 characters and keeps the larger size.
constexpr std::size_t LONG_PLACES = 18;

// The archive as the page reads it: at most one entry per known stage, each
// a list of tables, each a list of row records; anything else is dropped.
Value clean_archive(const Value& archive) {
  Value stages = make_array();
  if (!archive.is_array()) return stages;
  for (const Value& stage : archive) {
    // The cap matters beyond display: the stage index is later used to look into
    // `Championship::STAGES` and `Championship::ADVANCE`.
    if (stages.size() >= Championship::STAGES.size()) break;
    Value tables = make_array();
    if (stage.is_array()) {
      for (const Value& table : stage) {
        Value rows = make_array();
        if (table.is_array()) {
          for (const Value& row : table) {
            if (row.is_object()) rows.push_back(row);
          }
        }
        // A table that is not a list is kept as an empty one, as is a stage below. Dropping it
        // would shift the later entries and put them under the wrong number or stage name.
        tables.push_back(std::move(rows));
      }
    }
    stages.push_back(std::move(tables));
  }
  return stages;
}

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. A dash "—"
// takes three bytes but counts once, so the size chosen for a text does not depend on its
// alphabet.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// The cleaned item and the selection must be in place before `_frame` and `_rebuild`, which read
// them. The rebuild leaves the focus on the back button.
void ArchiveView::show_cup(const Value& item) {
  _mode = "cup";
  set_name(std::string(CUP_NAME));
  // Starts from an empty object and copies only the two fields this mode uses, so nothing of an
  // item shown earlier remains.
  _item = Value::object();
  _item["won"] = get_bool(item, "won", false);
  _item["archive"] = clean_archive(member(item, "archive"));
  // Opens on the latest stage: three stages give index 2. An empty archive gives -1, which
  // `_build_cup` and `_select_table` check before they index.
  _selected = static_cast<int>(_item["archive"].size()) - 1;
  _page = 0;
  _frame(get_bool(_item, "won", false) ? "Чемпион большого кубка" : "Итоги большого кубка",
         "Соревнование 1 × 1    ·    Очки за места в каждой игре", "season", "В меню");
  _rebuild(false);
}

// Reached through `turn_page` as well as the table buttons, so the index is checked here. The
// table is kept in `_page`, which `select` sets back to 0 when the stage changes.
void ArchiveView::_select_table(int index) {
  if (_selected < 0) return;
  const Value& tables = _item["archive"][static_cast<std::size_t>(_selected)];
  if (index < 0 || index >= static_cast<int>(tables.size())) return;
  _page = index;
  _rebuild();
}

// Draws the tabs across the top, the list of tables on the left and the standings on the right,
// all from `_selected` and `_page`. `_rebuild` has emptied the content before this runs.
void ArchiveView::_build_cup() {
  const Value& stages = _item["archive"];
  if (stages.empty() || _selected < 0) {
    _text(*_content, "Нет завершённых этапов", 22, UiKit::MUTED)->set_name("Empty");
    return;
  }
  // The cast holds because `_frame` makes the content with `UiKit::vbox`; the member keeps only
  // the base type.
  auto* column = static_cast<engine::BoxContainer*>(_content);
  engine::BoxContainer* tabs = column->add_child(UiKit::hbox(10));
  tabs->set_name("StageTabs");
  for (int index = 0; index < static_cast<int>(stages.size()); ++index) {
    engine::Button* tab =
        _button(*tabs, Championship::STAGES[static_cast<std::size_t>(index)], 220, index == _selected);
    tab->set_name("Stage" + std::to_string(index));
    // The index is captured by value, since the handler runs long after the loop variable is gone.
    tab->pressed.connect(*this, [this, index] { select(index); });
  }

  const Value& tables = stages[static_cast<std::size_t>(_selected)];
  engine::BoxContainer* panels = column->add_child(UiKit::hbox(18));
  panels->set_v_size_flags(engine::SizeFlags::expand_fill);
  auto list_panel = UiKit::panel(UiKit::soft_color(UiKit::INK, 0.82), UiKit::LINE, 16, 20);
  list_panel->set_name("Tables");
  list_panel->set_custom_minimum_size(engine::Vec2(240, 0));
  engine::BoxContainer* list = panels->add_child(std::move(list_panel))->add_child(UiKit::vbox(8));
  _text(*list, "Столы", 24, UiKit::GOLD_2);
  for (int index = 0; index < static_cast<int>(tables.size()); ++index) {
    engine::Button* button = _button(*list, LobbyText::fill("Стол  %d", index + 1), 190, index == _page);
    button->set_name("Table" + std::to_string(index + 1));
    button->pressed.connect(*this, [this, index] { _select_table(index); });
    if (index == _page) _focus = button;
  }
  // A stage without tables has no table button to focus, so its own tab takes that role. Tabs were
  // added in stage order, which makes `_selected` the child index too.
  if (_focus == nullptr) {
    if (auto* tab = dynamic_cast<engine::Button*>(tabs->child(_selected))) _focus = tab;
  }

  auto table_panel = UiKit::panel(UiKit::soft_color(UiKit::INK, 0.82), UiKit::soft_color(GOOD, 0.4), 16, 22);
  table_panel->set_name("Standings");
  table_panel->set_h_size_flags(engine::SizeFlags::expand_fill);
  engine::BoxContainer* standings = panels->add_child(std::move(table_panel))->add_child(UiKit::vbox(8));
  // False when the stage has no tables, as `_page` is then 0 and the size is 0. The standings
  // panel stays empty.
  if (_page < static_cast<int>(tables.size())) {
    _build_table(*standings, tables[static_cast<std::size_t>(_page)], _selected);
  }
}

// Rows appear in the order the item gives them; nothing is sorted by rank here. `stage` picks how
// many places lead onward, and a limit of 1 switches the texts to those of the title.
void ArchiveView::_build_table(engine::BoxContainer& panel, const Value& rows, int stage) {
  const int64_t limit = Championship::ADVANCE[static_cast<std::size_t>(stage)];
  _text(panel, LobbyText::fill("Стол  %d", _page + 1), 26, UiKit::GOLD_2)->set_name("TableTitle");
  _text(panel,
        limit == 1 ? std::string("Титул только за сыгранный финал")
                   : LobbyText::fill("Дальше проходят до %d игроков", static_cast<int>(limit)),
        17, UiKit::MUTED)
      ->set_name("Note");
  // A row without the field counts as eligible. A table without rows yields false, so it shows the
  // red line as well.
  const bool anyone =
      std::any_of(rows.begin(), rows.end(), [](const Value& row) { return get_bool(row, "eligible", true); });
  if (!anyone) {
    _text(panel, limit == 1 ? "Без чемпиона" : "Никто не прошёл дальше", 17, UiKit::RED)->set_name("Nobody");
  }
  engine::BoxContainer* titles = panel.add_child(UiKit::hbox(12));
  // The four minimum widths repeat those of the cells below, to keep headings over their columns.
  // The first and last do not expand, so the name and the places share the spare width.
  _text(*titles, "Место", 15, UiKit::DIM, 80)->set_h_size_flags(engine::SizeFlags::fill);
  _text(*titles, "Игрок", 15, UiKit::DIM, 260);
  _text(*titles, "Места в играх", 15, UiKit::DIM, 300);
  _text(*titles, "Очки", 15, UiKit::DIM, 80)->set_h_size_flags(engine::SizeFlags::fill);

  int line = 0;
  for (const Value& row : rows) {
    const int64_t rank = get_int(row, "rank", 0);
    // A missing count is read as 1 and shows the rank; only a count of zero or less puts a dash in
    // its place.
    const bool played = get_int(row, "played", 1) > 0;
    // With a limit of 4, rank 4 qualifies and rank 5 does not. A missing rank is read as 0 and
    // fails the lower bound, and an ineligible row fails whatever its rank.
    const bool qualifies = rank >= 1 && rank <= limit && get_bool(row, "eligible", true);
    const engine::Color ink = qualifies ? GOOD : UiKit::MUTED;
    engine::Color band = engine::Color::transparent();
    if (qualifies) {
      band = UiKit::soft_color(GOOD, 0.16);
    } else if (line % 2 == 1) {
      band = UiKit::soft_color(UiKit::WHITE, 0.04);
    }
    auto strip = UiKit::panel(band, engine::Color::transparent(), 8, 6);
    strip->set_name(qualifies ? "QualifiedRow" : "Row");
    engine::BoxContainer* cells = panel.add_child(std::move(strip))->add_child(UiKit::hbox(12));
    _text(*cells, played ? std::to_string(rank) : std::string("—"), 18, ink, 80)
        ->set_h_size_flags(engine::SizeFlags::fill);
    auto name = UiKit::label("", 18, qualifies ? GOOD : UiKit::TEXT);
    name->set_name("Name");
    name->set_custom_minimum_size(engine::Vec2(260, 0));
    name->set_h_size_flags(engine::SizeFlags::expand_fill);
    // The label is created empty and filled here from the whole record. It is handed a shared
    // value built from the row, not a reference into `_item`, which a later `show_cup` replaces.
    ProfileLabel::fit_label(*cells->add_child(std::move(name)), std::make_shared<const Value>(row));
    const std::string places = GrandCupText::marks(member(row, "places"), " / ");
    _text(*cells, places, characters(places) > LONG_PLACES ? 14 : 17, ink, 300)->set_name("Places");
    _text(*cells, std::to_string(get_int(row, "total", 0)), 18, ink, 80)
        ->set_h_size_flags(engine::SizeFlags::fill);
    ++line;
  }
}

}  // namespace velkor
