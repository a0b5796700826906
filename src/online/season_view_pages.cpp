// The history, constellation and mastery tabs of the season page.
#include <string>

#include "catalog/game_database.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "net/constellation.h"
#include "online/season_view.h"
#include "online/season_view_text.h"
#include "online/sky_view.h"
#include "run/seasons.h"

namespace velkor {

using engine::BoxContainer;
using engine::SizeFlags;
using engine::Vec2;

namespace {

// "dd.mm.yyyy" of a Unix second in Moscow time.
std::string moscow_date(int64_t unix_seconds) {
  // The offset is added before the division so that the date changes at midnight in Moscow, not at
  // midnight UTC.
  const int64_t days = (unix_seconds + Seasons::MOSCOW_OFFSET) / 86400 - (unix_seconds + Seasons::MOSCOW_OFFSET < 0 ? 1 : 0);
  // Civil date of a day count from 1970-01-01 (proleptic Gregorian).
  const int64_t z = days + 719468;
  // Counting from 1 March of year 0 puts the leap day at the end of a year. Day 0 gives z =
  // 719468, which falls in era 4 with `doe` 135080.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out the leap days before dividing by 365. For day 0: (135080 - 92 + 3 -
  // 0) / 365 = 369, and the next line leaves day 306 of that March-based year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months from March on follow a pattern of 153 days in five months, so integer arithmetic finds
  // the month without a table. Day 306 gives mp = 10 and, below, day 1.
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t day = doy - (153 * mp + 2) / 5 + 1;
  // Turns the March-based month back into a calendar one: 10 becomes January. January and February
  // belong to the next calendar year, hence the added 1: 369 + 1600 + 1 = 1970.
  const int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[96];
  std::snprintf(text, sizeof text, "%02lld.%02lld.%04lld", static_cast<long long>(day), static_cast<long long>(month),
                static_cast<long long>(year));
  return text;
}

}  // namespace

// Draws the records in the order they came, without sorting, so the data must put the latest match
// first.
void SeasonView::build_history() {
  const Value& history = get_array(_data, "history");
  auto list = UiKit::vbox(6);
  list->set_name("HistoryRows");
  if (history.empty()) list->add_child(UiKit::label("Сыгранных матчей с рейтингом пока нет.", 18, UiKit::MUTED));
  bool newest = true;
  for (const Value& record : history) {
    // Skipping a malformed record leaves `newest` set, so the archive buttons go to the first
    // record actually drawn.
    if (!record.is_object()) continue;
    build_history_row(*list, record, newest);
    newest = false;
  }
  _content->add_child(std::move(list));
}

// One line of the history: result, mode, date, rating change and reward. A technical defeat
// replaces the place, whatever place the record holds.
void SeasonView::build_history_row(BoxContainer& list, const Value& record, bool newest) {
  auto line = UiKit::hbox(14);
  line->set_name("HistoryLine");
  const bool teams = get_bool(record, "teams", false);
  const bool cup = get_bool(record, "cup", false);
  line->add_child(SeasonViewText::cell(get_bool(record, "technical", false) ? "Тех. поражение"
                                                            : SeasonViewText::number("Место %d", get_int(record, "place", 0)),
                       170, UiKit::GOLD_2));
  std::string kind(mode_caption(teams ? "team" : "solo"));
  if (cup) kind += "   ·   Кубок";
  line->add_child(SeasonViewText::cell(kind, 190, UiKit::MUTED));
  line->add_child(SeasonViewText::cell(moscow_date(get_int(record, "date", 0)), 130, UiKit::MUTED));
  // The change in the mode's own rating is preferred; a record without it shows `rating_delta`,
  // and one with neither shows 0.
  const int64_t delta = get_int(record, "mode_delta", get_int(record, "rating_delta", 0));
  // The format always prints a sign, so 12 reads "+12" and an unchanged rating reads "+0" in
  // green.
  line->add_child(SeasonViewText::cell(SeasonViewText::number("%+d", delta), 80, delta >= 0 ? UiKit::GREEN : UiKit::RED));
  const std::string reward = Constellation::caption(member(record, "reward"));
  line->add_child(SeasonViewText::cell(reward.empty() ? "—" : reward, 300, UiKit::TEXT));
  if (newest) {
    // The helper uses `line` by reference, so it must run before the line is moved into the list.
    // The press handler outlives this call and therefore holds its own copy of the archive kind.
    auto link = [&](std::string_view caption, std::string_view kind_name, std::string_view name) {
      auto button = UiKit::quiet_button(caption, UiKit::BLUE, 36, 14);
      button->set_name(std::string(name));
      const std::string chosen(kind_name);
      button->pressed.connect(*this, [this, chosen] { archive_request.emit(chosen); });
      line->add_child(std::move(button));
    };
    // The archive flags belong to the whole data set, not to a record, which is why only the
    // newest line can offer them. The conditions below exclude one another, so a line gets at most
    // one button: a team match can open the team report, a solo cup match the cup chronicle,
    // another solo match the match chronicle.
    const bool solo_archive = get_bool(_data, "has_solo_archive", false);
    const bool cup_archive = get_bool(_data, "has_cup_archive", false);
    if (teams && get_bool(_data, "has_team_archive", false)) link("Разбор 3 × 3", "team_report", "TeamReport");
    if (!teams && cup && cup_archive) link("Хроника кубка", "chronicle_cup", "CupChronicle");
    if (!teams && !cup && solo_archive) link("Хроника матча", "chronicle_solo", "MatchChronicle");
    // A server that only names its kept archive.
    const std::string named = get_string(_data, "chronicle", "");
    // The named archive is the last resort, taken for a solo match when neither chronicle flag is
    // set; its name becomes the caption.
    if (!teams && !solo_archive && !cup_archive && !named.empty()) link(named, "chronicle", "Chronicle");
  }
  list.add_child(std::move(line));
}

// Builds a card for each sky goal and, below them, the look being tried on. Whether a goal is
// reached comes from its `unlocked` flag and is not worked out from the experience.
void SeasonView::build_constellation() {
  const Value& progress = get_dict(_data, "progress");
  const int64_t month_xp = get_int(progress, "month_xp", 0);
  _content->add_child(UiKit::display(SeasonViewText::number("Опыт месяца   %d", month_xp), 28));
  auto goals = UiKit::hbox(24);
  goals->set_name("SkyGoals");
  for (const Value& goal : get_array(progress, "sky")) {
    const int64_t index = get_int(goal, "index", 0);
    const std::string id = get_string(goal, "id", "");
    // A goal of at least 1 keeps the bar's maximum above zero when the data hold 0 or less.
    const int64_t need = std::max<int64_t>(1, get_int(goal, "goal", 1));
    const bool unlocked = get_bool(goal, "unlocked", false);
    auto card = UiKit::vbox(8);
    card->set_name(std::string("Goal_").append(id));
    auto sky = std::make_unique<SkyView>();
    sky->configure(id, index, unlocked);
    sky->set_custom_minimum_size(Vec2(300, 170));
    card->add_child(std::move(sky));
    card->add_child(UiKit::label(SeasonViewText::number("Цель %d опыта", need), 18, UiKit::GOLD_2));
    // The value is capped at the goal. With a goal of 500, 320 experience fills 320 of 500 and
    // leaves 180 to earn, while 700 fills the bar exactly.
    auto bar = UiKit::progress(static_cast<double>(std::min(month_xp, need)), static_cast<double>(need), 12,
                               unlocked ? UiKit::GOLD : UiKit::BLUE);
    card->add_child(std::move(bar));
    card->add_child(UiKit::label(unlocked ? "Открыто" : SeasonViewText::number("Осталось %d опыта", need - month_xp), 16,
                                 unlocked ? UiKit::GREEN : UiKit::MUTED));
    // Trying on is offered for locked looks too; the button for wearing one is added only after
    // unlocking.
    auto try_on = UiKit::quiet_button("Примерить", UiKit::BLUE, 36, 14);
    try_on->set_name(std::string("TryOn_").append(id));
    try_on->pressed.connect(*this, [this, index, id] { SkyView::try_on(*this, index, id); });
    card->add_child(std::move(try_on));
    if (unlocked) {
      auto wear = UiKit::quiet_button("Надеть", UiKit::GOLD, 36, 14);
      wear->set_name(std::string("Wear_").append(id));
      // The look already worn keeps its button, but disabled, so it cannot be requested again.
      wear->set_disabled(get_string(get_dict(progress, "equipped"), "sky", "") == id);
      wear->pressed.connect(*this, [this, id] { progress_equip.emit("sky", id); });
      card->add_child(std::move(wear));
    }
    goals->add_child(std::move(card));
  }
  _content->add_child(std::move(goals));
  // This return must stay after the cards are added: without a look being tried on, only the
  // preview is left out.
  if (_preview_sky.empty()) return;
  auto preview = UiKit::vbox(8);
  preview->set_name("SkyPreview");
  preview->add_child(UiKit::label("Примерка   ·   " + _preview_sky, 20, UiKit::GOLD_2));
  auto sky = std::make_unique<SkyView>();
  sky->set_name("SkyPreviewPicture");
  // The preview is configured as unlocked whatever the state of its goal.
  sky->configure(_preview_sky, _preview_index, true);
  sky->set_custom_minimum_size(Vec2(960, 300));
  preview->add_child(std::move(sky));
  _content->add_child(std::move(preview));
}

// Walks the game's hero order, not the received rows, so every hero has a line in a stable place.
// A hero without a row shows zeros and a dash, and a row for a hero outside that order is not
// shown.
void SeasonView::build_mastery() {
  const Value& rows = get_array(get_dict(_data, "progress"), "mastery");
  auto grid = UiKit::vbox(4);
  grid->set_name("MasteryRows");
  for (std::string_view hero : GameDatabase::HERO_ORDER) {
    Value found = Value::object();
    for (const Value& row : rows) {
      // The search does not stop at a match, so the last of several rows for one hero wins.
      if (get_string(row, "hero", "") == hero) found = row;
    }
    auto line = UiKit::hbox(14);
    line->set_name(std::string("Mastery_").append(hero));
    auto icon = std::make_unique<HeroIcon>();
    icon->configure(hero, 40, true);
    line->add_child(std::move(icon));
    line->add_child(SeasonViewText::cell(GameDatabase::hero(hero).name, 220));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Игр   %d", get_int(found, "games", 0)), 130, UiKit::MUTED));
    line->add_child(SeasonViewText::cell(SeasonViewText::number("Побед   %d", get_int(found, "wins", 0)), 130, UiKit::MUTED));
    const std::string rank = get_string(found, "rank", "");
    line->add_child(SeasonViewText::cell(rank.empty() ? "—" : rank, 200, rank.empty() ? UiKit::DIM : UiKit::GOLD_2));
    grid->add_child(std::move(line));
  }
  _content->add_child(std::move(grid));
}

}  // namespace velkor
