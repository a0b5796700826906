/*
 * Builds the attributes page: page 0 shows four fixed groups of three stats, and later pages list
 * the remaining rows of the snapshot. _build_stats sorts the rows into those two kinds once and
 * creates the flip buttons and the counter; _render_stats then refills only the grid on each flip.
 * Every stat gets a covering button whose closure sends its hint to _explain. The code reads
 * _snapshot, _stats and _facts, which must be filled before _build_stats is called.
 */
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "catalog/game_database.h"
#include "kit/ui_kit.h"
#include "screens/hero_abilities.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::Rect2;

// In order of preference: the first id present in the snapshot takes the third line of the attack
// group. With both "poison" and "summon_hp" present, poison is shown there and summon_hp goes to
// the extra pages.
constexpr std::array<std::string_view, 5> SPECIAL_IDS{"poison", "summon_atk:_hero_passive", "summon_atk:_ult",
                                                      "summon_attack", "summon_hp"};
constexpr std::string_view NO_BONUS = "В этой сборке нет такого постоянного бонуса.";
constexpr engine::Vec2 GRID_RECT_SIZE{1140, 640};

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace

void HeroAbilities::_build_stats() {
  Control* page = _add_page("AllAttributes");
  auto grid = std::make_unique<Control>("Grid");
  grid->set_size({GRID_RECT_SIZE.x, 560});
  grid->set_mouse_filter(Control::MouseFilter::ignore);
  _grid = page->add_child(std::move(grid));

  for (std::string_view id : SPECIAL_IDS) {
    if (_snapshot.row(id) != nullptr) {
      _special = std::string(id);
      break;
    }
  }
  // Ids listed here stay off the extra pages. "hp" and "start_mana" are listed although no group
  // on page 0 shows them.
  std::vector<std::string> main{"atk", "period", _special, "armor", "shield", "dodge",
                                "lifesteal", "heal_amp", "mana", "mana_taken", "hp", "start_mana"};
  // With healing of the hero's own, the heal row appears in the recovery group under "regen".
  // Otherwise a heal row in the snapshot has no place on page 0 and must stay among the extras.
  if (_facts.regen != "Нет") main.emplace_back("heal");
  for (const StatRow& row : _snapshot.rows) {
    if (std::find(main.begin(), main.end(), row.id) == main.end()) _extra.push_back(row);
  }
  // Rounds up, so one row beyond a full page opens another. With no extras the result is 1, the
  // main page alone.
  _stat_pages = 1 + static_cast<int>((_extra.size() + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE);

  // The flip buttons belong to the page and not to the grid, so clearing the grid on a flip leaves
  // them in place.
  auto make_flip = [this, page](std::string_view text, std::string name, double x, int step) {
    auto button = UiKit::quiet_button(text, UiKit::ABILITY_GOLD, 44, 18);
    button->set_name(std::move(name));
    button->set_position({x, 580});
    button->set_size({280, 44});
    button->pressed.connect(*this, [this, step] { _flip_stats(step); });
    return page->add_child(std::move(button));
  };
  _previous = make_flip("‹   Назад", "PreviousStats", 0, -1);
  _next = make_flip("Ещё показатели   ›", "NextStats", GRID_RECT_SIZE.x - 280, 1);
  _counter = label(*page, "", {{300, 580}, {GRID_RECT_SIZE.x - 600, 44}}, 18, SMOKE, engine::HAlign::center);
  _counter->set_name("Page");
  // Must come last: rendering uses the grid, both flip buttons and the counter.
  _render_stats();
}

void HeroAbilities::_render_stats() {
  UiKit::clear_children(*_grid);
  const bool paged = _stat_pages > 1;
  _previous->set_visible(paged);
  _next->set_visible(paged);
  _counter->set_text((_stat_page == 0 ? std::string("В начале боя") : std::string("Дополнительные эффекты")) +
                     "     ·     " + std::to_string(_stat_page + 1) + " / " + std::to_string(_stat_pages));
  // On the last page the button announces the return to the main page, since _flip_stats wraps
  // round.
  _next->set_text(_stat_page + 1 < _stat_pages ? "Ещё показатели   ›" : "К основным   ›");
  if (_stat_page > 0) {
    _more_stats();
    return;
  }
  // "crit" has a fixed caption and needs no row. Any other special id must be in _stats, as at()
  // throws for a missing key.
  const std::string special_caption = _special == "crit" ? "Шанс крита" : _stats.at(_special).label;
  _group(*_grid, 0, "Атака", Color::hex(0xffb56fff),
         {{"atk", "Обычный удар"}, {"period", "Интервал"}, {_special, special_caption}});
  _group(*_grid, 1, "Защита", TEAL, {{"armor", "Броня"}, {"shield", "Щит на старте"}, {"dodge", "Уклонение"}});
  _group(*_grid, 2, "Восстановление", Color::hex(0xffadb8ff),
         {{"regen", "От героя"}, {"lifesteal", "Вампиризм"}, {"heal_amp", "Бонус лечения"}});
  _group(*_grid, 3, "Мана для ульты", UiKit::ABILITY_MANA,
         {{"mana", "За атаку"}, {"mana_taken", "За удар по вам"}, {"auto", "В секунду"}});
}

// Starts from a "Нет" row with a general hint and replaces it whole when the stat exists. The
// result then carries the stat's own id and label instead of the requested ones, which is why
// _group draws the caption it was given.
StatRow HeroAbilities::_group_row(const std::string& id, const std::string& caption) const {
  StatRow row;
  row.id = id;
  row.label = caption;
  row.value = "Нет";
  row.hint = std::string(NO_BONUS);
  if (id == "auto") {
    row.hint = "Мана сама не растёт. Накопите 100 маны за удары и получение урона, чтобы применить ульту.";
    return row;
  }
  if (id == "regen") {
    const auto heal = _stats.find("heal");
    if (_facts.regen == "Нет" || heal == _stats.end()) {
      row.label = "Регулярное лечение героя";
      row.value = _facts.regen;
      row.hint = "У героя нет собственного лечения по таймеру. Другие источники показаны на вкладке «Способности».";
      return row;
    }
    // The row keeps the id "heal", by which _group tells real healing from the fallback above.
    row = heal->second;
    row.value = "+" + heal->second.value;
    return row;
  }
  if (const auto found = _stats.find(id); found != _stats.end()) {
    row = found->second;
    if (id == "mana" || id == "mana_taken") row.value = "+" + row.value;
  }
  return row;
}

void HeroAbilities::_group(Control& grid, int index, std::string_view title, Color tint,
                           const std::vector<std::pair<std::string, std::string>>& items) {
  const double w = (GRID_RECT_SIZE.x - 20) / 2;
  const double h = 270;
  // Index 3 gives column 1 and row 1: with w 560 and h 270 the box lies at x 580, y 290. Two rows
  // and the gap fill the grid's height of 560.
  Control* holder = box(grid, std::string(title), {{(index % 2) * (w + 20), (index / 2) * (h + 20)}, {w, h}},
                        UiKit::darkened(tint, 0.82), tint.with_alpha(0.5f));
  label(*holder, title, {{20, 10}, {w - 40, 50}}, 28, tint);
  double y = 70;
  for (const auto& [id, caption] : items) {
    StatRow row = _group_row(id, caption);
    // Shortens the label because the group's title already speaks of recovery; a label beginning
    // "Лечение раз" is shown beginning "Раз". The fallback row keeps the id "regen" and so shows
    // the plain caption.
    const std::string shown = id == "regen" && row.id == "heal" ? replaced(row.label, "Лечение раз", "Раз") : caption;
    label(*holder, shown, {{20, y}, {w * 0.6, 56}}, 22, UiKit::MILK_IVORY);
    label(*holder, row.value, {{w * 0.6, y}, {w * 0.4 - 20, 56}}, 24, tint, engine::HAlign::right);
    _stat_button(*holder, {{10, y}, {w - 20, 56}}, row);
    y += 64;
  }
}

void HeroAbilities::_more_stats() {
  // Page 0 holds the groups, so page 1 starts at extra row 0. The min below cuts a last page that
  // is not full.
  const std::size_t first = static_cast<std::size_t>(_stat_page - 1) * ROWS_PER_PAGE;
  const std::size_t last = std::min(_extra.size(), first + ROWS_PER_PAGE);
  const double w = (GRID_RECT_SIZE.x - 20) / 2;
  for (std::size_t i = first; i < last; ++i) {
    const StatRow& row = _extra[i];
    const int slot = static_cast<int>(i - first);
    Control* holder =
        box(*_grid, "Extra" + std::to_string(slot), {{(slot % 2) * (w + 20), (slot / 2) * 92.0}, {w, 84}},
            UiKit::darkened(UiKit::ABILITY_MANA, 0.85), UiKit::ABILITY_MANA.with_alpha(0.35f));
    label(*holder, row.label, {{20, 14}, {w * 0.65, 56}}, 22, UiKit::MILK_IVORY);
    label(*holder, row.value, {{w * 0.65, 14}, {w * 0.35 - 20, 56}}, 24, TEAL, engine::HAlign::right);
    _stat_button(*holder, {{0, 0}, {w, 84}}, row);
  }
}

engine::Button* HeroAbilities::_stat_button(Control& parent, Rect2 rect, const StatRow& row) {
  engine::Button* placed = _invisible(parent, "StatDetail", rect, row.label + " " + row.value, row.hint, TEAL);
  placed->set_meta("stat", Value(row.id));
  // Title and hint are copied because the row may be a local of _group, gone by the time the
  // closure runs.
  auto explain = [this, placed, title = row.label + "   ·   " + row.value, hint = row.hint] {
    _explain(title, {hint}, placed);
  };
  _watch(*placed, explain);
  return placed;
}

void HeroAbilities::_flip_stats(int step) {
  // Stopped before rendering, which clears the stat buttons of the page being left.
  if (_hover != nullptr) _hover->stop();
  // In C++ the remainder of a negative number is negative, hence the added page count: with 3
  // pages, a step of -1 from page 0 gives -1, then 2. The count is at least 1, so the division is
  // defined.
  _stat_page = ((_stat_page + step) % _stat_pages + _stat_pages) % _stat_pages;
  _render_stats();
  // Runs after rendering because it looks for a button in the refilled grid.
  _stat_default();
}

// Fills the explanation when no stat has been chosen: the passive on page 0, otherwise the first
// row of the page, with the first "StatDetail" button found in the grid.
void HeroAbilities::_stat_default() {
  if (_stat_page == 0 || _extra.empty()) {
    const HeroRecord& hero = GameDatabase::hero(_p.hero_id);
    _explain(hero.passive.name + "   ·   Пассивно", {_facts.passive});
    return;
  }
  const StatRow& row = _extra[static_cast<std::size_t>(_stat_page - 1) * ROWS_PER_PAGE];
  _explain(row.label + "   ·   " + row.value, {row.hint}, _grid->find_child_as<engine::Button>("StatDetail"));
}

void HeroAbilities::_resource_detail(std::string_view id) {
  // A hero without a mana row starts with none; the row is built whole, which also keeps GCC 12's
  // -Wrestrict false positive on assigning a literal to a fresh string away.
  static const StatRow NO_START_MANA{.id = "mana",
                                     .label = "Мана на старте",
                                     .value = "0",
                                     .hint = "На старте нет маны. Она поступает за атаки и полученный урон.",
                                     .power = 0.0,
                                     .source = {},
                                     .sources = {},
                                     .wave_line = std::nullopt};
  const auto found = _stats.find(id);
  // Both choices outlive the call, so the row is referred to without a copy.
  const StatRow& row = found != _stats.end() ? found->second : NO_START_MANA;
  _explain(row.label + "   ·   " + row.value, {row.hint}, nullptr, id == "hp" ? "health" : "mana");
}

}  // namespace velkor
