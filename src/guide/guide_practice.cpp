// The player's own battles, outside a run: offline practice by mode and
// period, its five figures, the heroes and the latest rounds. Reads the
// practice file; never writes it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "base/clock.h"
#include "base/unicode_case.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/texture_rect.h"
#include "core/text_format.h"
#include "guide/duel_sides.h"
#include "guide/guide.h"
#include "kit/forge_art.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Vec2;

namespace {

// Builds the practice page from the ledger. _practice reads it and _show_stats asks PracticeStats
// for the slice chosen by _period and _mode, then fills the body from the top: filters, figures
// and two paged panes. A filter click goes through _stats_filter and _page, so the ledger is read
// again, while a pager click calls _show_stats directly with the ledger already held. The page
// numbers live in _hero_page and _recent_page, which outlast a rebuild and are therefore clamped
// each time.
constexpr int HEROES_PER_PAGE = 4;
constexpr int ROWS_PER_PAGE = 6;
constexpr int64_t MOSCOW_OFFSET = 3 * 3600;

struct FilterButton {
  std::string_view key;
  std::string_view value;
  std::string_view caption;
};
constexpr FilterButton MODES[] = {{"mode", "any", "Все бои"}, {"mode", "duel", "Дуэли"}, {"mode", "team", "3 × 3"}};
constexpr FilterButton PERIODS[] = {{"period", "week", "Этап"}, {"period", "month", "Месяц"}, {"period", "all", "Всё время"}};

// A share or an average; 0 when there are no rounds to divide by.
double per_round(double value, double rounds) { return rounds > 0.0 ? value / rounds : 0.0; }

std::unique_ptr<HeroIcon> hero_icon(std::string_view id, double size) {
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(id, size, true);
  icon->set_custom_minimum_size(Vec2(size, size));
  return icon;
}

void figure_card(Guide& guide, engine::Node& parent, std::string_view caption, const std::string& value,
                 std::string_view emblem, std::string_view name) {
  engine::BoxContainer* card = guide._box(parent, UiKit::GOLD);
  card->parent()->set_name(std::string("Figure_") + std::string(name));
  engine::BoxContainer* row = card->add_child(UiKit::hbox(10));
  auto mark = std::make_unique<engine::TextureRect>(ForgeArt::texture(emblem));
  mark->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  mark->set_stretch(engine::TextureRect::Stretch::keep_aspect_centered);
  mark->set_custom_minimum_size(Vec2(40, 40));
  row->add_child(std::move(mark));
  engine::BoxContainer* words = row->add_child(UiKit::vbox(2));
  words->add_child(UiKit::label(caption, 14, UiKit::MUTED));
  words->add_child(UiKit::display(value, 26))->set_name("Value");
}

}  // namespace

// "01.04": the day and month of a unix time in Moscow time (UTC + 3 h, no
// daylight saving).
namespace {
// The offset is added before the split into days, so 21:00 UTC already counts as the next day: at
// = 75600 gives day 1 and "02.01".
std::string practice_day(int64_t at) {
  // Days since 1970-01-01 to a civil date (proleptic Gregorian).
  int64_t days = (at + MOSCOW_OFFSET) / 86400;
  // Division truncates toward zero, so a time before the epoch needs one more step down: at =
  // -10801 leaves -1 second and quotient 0, but must be day -1, "31.12".
  if ((at + MOSCOW_OFFSET) % 86400 < 0) --days;
  // Moves day 0 to 1 March of year 0. Years that start in March end with the leap day, so it never
  // shifts the months before it.
  days += 719468;
  // An era is 400 years, 146097 days; the adjustment for negative days makes the division round
  // down, which keeps doe within 0 to 146096.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
  // era, 0 to 399. For at = 0, doe is 135080 and yoe is 369.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, and (153 * mp + 2) / 5 is the day of the year on which month mp
  // starts. With at = 0, doy is 306, mp is 10 and its start is 306, so day is 1 and month is 10 -
  // 9 = 1: "01.01".
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  char text[16];
  std::snprintf(text, sizeof text, "%02d.%02d", static_cast<int>(day), static_cast<int>(month));
  return text;
}
}  // namespace

void Guide::_practice() {
  title->set_text("Мои бои   ·   Тренировки");
  const std::optional<PracticeLedger> data = PracticeStats::read();
  if (!data) {
    // Version 0 stands for a failed read: _show_stats accepts only version 1 and shows the error
    // line for the rest, so both cases share one path.
    PracticeLedger unusable;
    unusable.version = 0;
    return _show_stats(unusable);
  }
  _show_stats(*data);
}

// Another filter can give lists of other lengths, so both panes go back to their first page before
// the rebuild.
void Guide::_stats_filter(std::string_view key, std::string_view value) {
  (key == "period" ? _period : _mode) = std::string(value);
  _hero_page = 0;
  _recent_page = 0;
  _page("practice");
}

// Clears the body itself, because the pagers call it without going through _page.
void Guide::_show_stats(const PracticeLedger& data) {
  UiKit::clear_children(*body);
  if (data.version != 1) {
    _text(*body, "Не удалось прочитать файл статистики тренировок. Существующие записи сохранены.", 18, UiKit::RED)
        ->set_name("StatsError");
    return;
  }
  const PracticeQuery query =
      PracticeStats::query(data, _period, _mode, static_cast<int64_t>(std::floor(Clock::unix_time_seconds())));

  engine::BoxContainer* filters = body->add_child(UiKit::hbox(10));
  filters->set_name("StatsFilters");
  auto add_filter = [this, filters](const FilterButton& filter) {
    const bool current = filter.value == (filter.key == "period" ? _period : _mode);
    engine::Button* button = filters->add_child(UiKit::button(filter.caption, UiKit::GOLD, 42, 15, current));
    button->set_name("stat_" + std::string(filter.value));
    button->pressed.connect(*this, [this, filter] { _stats_filter(filter.key, filter.value); });
  };
  for (const FilterButton& filter : MODES) add_filter(filter);
  filters->add_child(UiKit::hsep_spacer());
  filters->add_child(UiKit::label(query.label, 16, UiKit::MUTED))->set_name("PeriodLabel");
  for (const FilterButton& filter : PERIODS) add_filter(filter);

  // The filters are already in place here, so an empty period still leaves a way to pick another.
  if (!query.summary.is_object() || query.summary.empty()) return _empty_chronicle(true);

  const Value& sum = query.summary;
  const double rounds = get_real(sum, "rounds", 0.0);
  const double wins = get_real(sum, "wins", 0.0);
  engine::BoxContainer* figures = body->add_child(UiKit::hbox(12));
  figures->set_name("Figures");
  figure_card(*this, *figures, "Раунды", std::to_string(std::llround(rounds)), "duel", "rounds");
  figure_card(*this, *figures, "Победы", std::to_string(std::llround(wins)), "season", "wins");
  figure_card(*this, *figures, "Доля побед", TextFormat::decimal(100.0 * per_round(wins, rounds), 1) + "%", "stars", "share");
  figure_card(*this, *figures, "Средний урон", std::to_string(std::llround(per_round(get_real(sum, "damage", 0.0), rounds))),
              "fracture", "damage");
  figure_card(*this, *figures, "Среднее время", TextFormat::decimal(per_round(get_real(sum, "seconds", 0.0), rounds), 1) + " с",
              "echo", "time");

  engine::BoxContainer* panes = body->add_child(UiKit::hbox(16));

  // Heroes, most rounds first; equal counts keep the ledger's order.
  std::vector<std::pair<std::string, const Value*>> heroes;
  for (auto it = query.heroes.begin(); it != query.heroes.end(); ++it) heroes.emplace_back(it.key(), &it.value());
  std::stable_sort(heroes.begin(), heroes.end(), [](const auto& a, const auto& b) {
    return get_real(*a.second, "rounds", 0.0) > get_real(*b.second, "rounds", 0.0);
  });
  engine::BoxContainer* hero_pane = _chronicle_panel(*panes, UiKit::GOLD, "world0");
  hero_pane->set_name("Heroes");
  // Rounds up: 9 heroes make (9 + 3) / 4 = 3 pages, and no heroes make 0.
  const int hero_pages = (static_cast<int>(heroes.size()) + HEROES_PER_PAGE - 1) / HEROES_PER_PAGE;
  // A page number kept from a longer list is pulled back to the last page. The inner max matters
  // for an empty list, where hero_pages - 1 is -1 and std::clamp must not get a high bound below
  // the low one.
  _hero_page = std::clamp(_hero_page, 0, std::max(0, hero_pages - 1));
  engine::BoxContainer* heroes_heading = _chronicle_title(*hero_pane, "Ваши герои", "squad", hero_pages > 1);
  // The callback keeps its own copy of the ledger: data refers to a local of _practice, which is
  // gone by the time a page is clicked.
  _history_page(*heroes_heading, _hero_page, hero_pages, [this, data](int page) {
    _hero_page = page;
    _show_stats(data);
  });
  const std::size_t first_hero = static_cast<std::size_t>(_hero_page * HEROES_PER_PAGE);
  for (std::size_t i = first_hero; i < heroes.size() && i < first_hero + HEROES_PER_PAGE; ++i) {
    const Value& totals = *heroes[i].second;
    const double hero_rounds = get_real(totals, "rounds", 0.0);
    const double hero_wins = get_real(totals, "wins", 0.0);
    engine::BoxContainer* row = hero_pane->add_child(UiKit::hbox(12));
    row->set_name("Hero_" + heroes[i].first);
    row->add_child(hero_icon(heroes[i].first, 64));
    engine::BoxContainer* lines = row->add_child(UiKit::vbox(4));
    lines->set_h_size_flags(engine::SizeFlags::expand_fill);
    engine::BoxContainer* top = lines->add_child(UiKit::hbox(8));
    top->add_child(UiKit::display(UnicodeCase::upper(hero_title(heroes[i].first)), 18, UiKit::TEXT))->set_name("HeroName");
    top->add_child(UiKit::hsep_spacer());
    char score[96];
    std::snprintf(score, sizeof score, "Побед  %lld из %lld   ·   %.0f%%", std::llround(hero_wins), std::llround(hero_rounds),
                  100.0 * per_round(hero_wins, hero_rounds));
    top->add_child(UiKit::label(score, 15, UiKit::GREEN))->set_name("Score");
    // The max keeps a zero upper bound from reaching the bar when a hero has no rounds.
    lines->add_child(UiKit::progress(hero_wins, std::max(1.0, hero_rounds), 8));
    char sums[128];
    std::snprintf(sums, sizeof sums, "Урон  %lld     Лечение  %lld     Щиты  %lld", std::llround(get_real(totals, "damage", 0.0)),
                  std::llround(get_real(totals, "healing", 0.0)), std::llround(get_real(totals, "shield_granted", 0.0)));
    lines->add_child(UiKit::label(sums, 14, UiKit::MUTED));
  }
  hero_pane->add_child(UiKit::rule());
  _text(*hero_pane, "Суммы за выбранный период   ·   Тренировки на этом устройстве", 15, UiKit::MUTED);
  // These sums cover the whole selection, so the line stays for "any" as well as "team" and goes
  // only when duels alone are shown.
  if (_mode != "duel") {
    char team[160];
    std::snprintf(team, sizeof team, "3 × 3    ·    Добивания  %lld    ·    Ассисты  %lld    ·    Поддержка  %lld",
                  std::llround(get_real(sum, "kills", 0.0)), std::llround(get_real(sum, "assists", 0.0)),
                  std::llround(get_real(sum, "support_actions", 0.0)));
    _text(*hero_pane, team, 15)->set_name("TeamLine");
  }
  _text(*hero_pane, "Сетевые матчи учитываются отдельно в разделе «Сезон и рейтинг».", 15, UiKit::MUTED);

  engine::BoxContainer* recent_pane = _chronicle_panel(*panes, UiKit::BLUE, "observatory");
  recent_pane->set_name("Recent");
  // Same paging as for the heroes, with its own index: 13 rounds make (13 + 5) / 6 = 3 pages.
  const int row_pages = (static_cast<int>(query.recent.size()) + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE;
  _recent_page = std::clamp(_recent_page, 0, std::max(0, row_pages - 1));
  engine::BoxContainer* recent_title = _chronicle_title(*recent_pane, "Последние раунды", "duel", row_pages > 1);
  _history_page(*recent_title, _recent_page, row_pages, [this, data](int page) {
    _recent_page = page;
    _show_stats(data);
  });
  const std::size_t first_row = static_cast<std::size_t>(_recent_page * ROWS_PER_PAGE);
  for (std::size_t i = first_row; i < query.recent.size() && i < first_row + ROWS_PER_PAGE; ++i) {
    const PracticeRow& result = query.recent[i];
    engine::BoxContainer* row = recent_pane->add_child(UiKit::hbox(12));
    row->set_name("Row_" + result.stamp);
    row->add_child(hero_icon(result.hero, 54));
    engine::BoxContainer* lines = row->add_child(UiKit::vbox(4));
    lines->set_h_size_flags(engine::SizeFlags::expand_fill);
    engine::BoxContainer* top = lines->add_child(UiKit::hbox(8));
    top->add_child(UiKit::label(practice_day(result.at) + "   ·   " + (result.mode == "team" ? "3 × 3" : "Дуэль") +
                                    "   ·   " + hero_title(result.hero),
                                16))
        ->set_name("When");
    top->add_child(UiKit::hsep_spacer());
    top->add_child(UiKit::label(result.wins > 0 ? "Победа" : "Поражение", 16, result.wins > 0 ? UiKit::GREEN : UiKit::RED));
    char detail[96];
    std::snprintf(detail, sizeof detail, "Раунд %lld    ·    %lld урона    ·    %.1f с    ·    ",
                  static_cast<long long>(result.round), static_cast<long long>(result.damage), result.seconds);
    // The rival's name stays a plain label, never markup.
    lines->add_child(UiKit::label(detail + result.rival, 14, UiKit::MUTED))->set_name("Detail");
    if (result.mode == "duel") {
      // A practice row and an entry of _past are tied by stamp, the row's carrying a "duel-"
      // prefix. The search runs from the end of _past, so the latest position wins, and a row with
      // no match gets no button. The button captures k, an index, so it relies on _past keeping
      // its order while the page stands.
      for (int k = static_cast<int>(_past.size()) - 1; k >= 0; --k) {
        if ("duel-" + _past[static_cast<std::size_t>(k)].stamp != result.stamp) continue;
        _button(*row, "Разбор", [this, k] { _choose_round(k); }, UiKit::BLUE)->set_name("Review");
        break;
      }
    }
    recent_pane->add_child(UiKit::rule());
  }
}

}  // namespace velkor
