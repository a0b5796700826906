/*
 * Builds and repaints the school rail and the goal button of the large-card shop view. `mount`
 * first takes counts, route and hero schools from the game, then builds the widgets from them, so
 * the order inside it matters. Each row stores its widgets together with its resting colours and
 * text; `_paint` uses these to switch between resting, lit and preview looks. `highlight` moves
 * that look from one row to another and shows on the goal button whether the previewed card would
 * bring the route closer.
 */
#include "shop/market_schools.h"

#include <algorithm>
#include <cmath>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/flat_box.h"
#include "engine/display.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/large_cards.h"
#include "shop/sheet_sources.h"
#include "shop/shop_screen.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Panel;

namespace {

constexpr Color RAIL_FILL = Color::hex(0x0d1726edu);
constexpr Color RAIL_EDGE = Color::hex(0x887151ffu);
// The first colour is for empty bars up to the next tier, the second for those beyond it. With 3
// points and the next tier at 4, bar 3 is open and bars 4 and 5 are far.
constexpr Color BAR_OPEN = Color::hex(0x405066ffu);
constexpr Color BAR_FAR = Color::hex(0x283044ffu);
constexpr Color COUNT_INK = Color::hex(0xfff4d8ffu);
constexpr Color GAIN_INK = Color::hex(0xfff0d6ffu);
constexpr Color GAIN_IDLE = Color::hex(0xc2c8d3ffu);
constexpr Color GREY = Color::hex(0xb1b8c5ffu);
constexpr Color TICK_OFF = Color::hex(0x484351ffu);
constexpr Color PROGRESS_INK = Color::hex(0xfff2ddffu);
// The bonus line shrinks no further than this, where a sign such as "+10%"
// still reads; a line too long even then ends in "…" at a whole letter (the
// row's tooltip and detail carry the whole bonus).
constexpr int BONUS_FLOOR = 15;
constexpr std::string_view BOOK_TIP =
    "Книга школ. Бонусы за 2, 4 и 6 очков. На третьей звезде навык даёт очко второй школе.";
constexpr std::string_view NO_TIER_NOTE =
    "Бонус откроется за два очка. Навык даёт одно очко своей школе, на ★★★ ещё одно второй.";

// A colour string that does not parse gives white, so a row is still drawn.
Color tint(std::string_view html) { return Color::from_html(html).value_or(Color::white()); }
Color dark(Color c, double share, float alpha) { return c.lerp(Color::black(), share).with_alpha(alpha); }

std::string short_bonus(std::string_view school, int n) {
  const SheetSources* sources = SheetSources::get();
  // Without registered sources the bonus is empty, and the row shows only the words put before it,
  // such as "При 2 · ".
  return sources != nullptr ? sources->school_bonus(school, n) : std::string();
}

// Gives a flat plate a new fill only when it changes: the rows repaint on
// every hover, and most bars keep their colour.
// Bars and ticks are a few pixels high: drawn without feathered edges.
void recolour(Panel& plate, Color fill, int radius) {
  const auto* now = dynamic_cast<const engine::FlatBox*>(&plate.theme_style_box("panel"));
  // Only the fill is compared, so a call with the same colour and another radius changes nothing.
  if (now != nullptr && now->bg_color() == fill) return;
  auto box = UiKit::style_no_pad(fill, Color::transparent(), radius, 0);
  box->set_anti_aliased(false);
  plate.set_style_box_override("panel", box);
}

// A small flat plate of the view's builder, recoloured by `recolour`.
Panel* small_plate(LargeCards& view, Control& parent, double x, double y, double w, double h, Color fill, int radius) {
  // The plate starts transparent so that `recolour` sees a different fill and installs its box
  // without feathered edges.
  Panel* plate = view._plate(parent, x, y, w, h, Color::transparent(), Color::transparent(), radius, 0);
  recolour(*plate, fill, radius);
  return plate;
}

std::string long_bonus(const SchoolRecord& school, int tier) { return school.tier(tier).desc; }

}  // namespace

MarketSchools::MarketSchools() : Control("Schools") { set_mouse_filter(MouseFilter::ignore); }

std::vector<std::string> MarketSchools::_order(const GameSession& game) const {
  std::vector<std::string> out;
  const auto add = [&](std::string_view school) {
    const bool active = std::find(game.active_schools.begin(), game.active_schools.end(), school) !=
                        game.active_schools.end();
    // Schools not active in this game are left out, and a school already added by the hero keeps
    // its earlier place instead of appearing twice.
    if (active && std::find(out.begin(), out.end(), school) == out.end()) out.emplace_back(school);
  };
  for (const std::string& school : hero_schools) add(school);
  for (const std::string_view school : GameDatabase::SCHOOL_ORDER) add(school);
  return out;
}

void MarketSchools::mount(LargeCards& view, GameSession& game, const ComboRoute& plan) {
  set_name("Schools");
  set_mouse_filter(MouseFilter::ignore);
  const TournamentSeat& p = game.get_player();
  counts = GameSession::school_counts(p);
  route = plan;
  const bool known = GameDatabase::has_hero(p.hero_id);
  // An unknown hero leaves no hero schools and an empty native school, so no row gets the native
  // or fitting marks.
  hero_schools = known ? GameDatabase::hero_presentation(p.hero_id).schools : std::vector<std::string>{};
  native_school = known ? GameDatabase::hero(p.hero_id).school : "";
  // Rows and ticks hold plain pointers to widgets, so those of an earlier mount are dropped before
  // new ones are built.
  rows.clear();
  parts.clear();
  focus.clear();
  secondary.clear();
  // Needs `hero_schools`, set above, and has to be ready before `_rail` divides the height among
  // the rows.
  order = _order(game);
  _rail(view, game);
  _goal_button(view, game);
}

void MarketSchools::_rail(LargeCards& view, GameSession& game) {
  Panel* rail = view._plate(*this, 21, 111, 305, 675, RAIL_FILL, RAIL_EDGE, 14, 2);
  // `_row` finds the rail by this name, so it must be set before the first row is built.
  rail->set_name("Rail");
  Button* book = view._button(*rail, "", 9, 6, 287, 48, [host = view.host] { host->_open_guide("book"); });
  book->set_name("Book");
  // All four states get an empty plate; a state left out would show the button's usual plate over
  // the rail.
  for (const std::string_view state : {"normal", "hover", "pressed", "focus"}) {
    book->set_style_box_override(state, UiKit::style_no_pad(Color::transparent()));
  }
  book->set_tooltip_text(std::string(BOOK_TIP));
  book->set_accessible_name(std::string(BOOK_TIP));
  view._sign(*book, "book", 4, 6, 36);
  view._txt(*book, "Школы ›", 46, 0, 110, 48, 23, UiKit::LARGE_CARD_GOLD);
  view._txt(*book, "✦  Родная", 156, 0, 128, 48, 19, UiKit::LARGE_CARD_GOLD, engine::HAlign::center);
  // With no active schools the rail keeps only its heading, and the division below is not reached.
  if (order.empty()) return;
  // Rounding down keeps all rows within the height. 4 of each pitch is left as the gap, so a pitch
  // of 80 gives rows 76 high.
  pitch = std::floor(RAIL_ROWS_HEIGHT / static_cast<double>(order.size()));
  for (std::size_t i = 0; i < order.size(); ++i) _row(view, game, order[i], 56 + pitch * static_cast<double>(i), pitch - 4);
}

void MarketSchools::_row(LargeCards& view, GameSession& game, const std::string& school, double y, double height) {
  Control* rail = dynamic_cast<Control*>(find_child("Rail", false));
  const SchoolRecord& record = GameDatabase::school(school);
  const TournamentSeat& p = game.get_player();
  const int n = counts.of(school);
  const bool compact = pitch < COMPACT_BELOW;
  const bool native = school == native_school;
  // Excludes the native school, so a row carries one of the two notes in its title, not both.
  const bool other = !native && std::find(hero_schools.begin(), hero_schools.end(), school) != hero_schools.end();
  Row row;
  row.color = tint(record.light);
  row.count = n;
  row.next = next_tier(n);
  row.hero_school = native || other;
  const Color main = tint(record.color);
  // A school without points gets a much fainter plate and edge. The box is kept in `row.base` so
  // that `_paint` can put back the very same object.
  row.base = UiKit::style_no_pad(dark(main, 0.67, n > 0 ? 0.84f : 0.25f), row.color.with_alpha(n > 0 ? 0.56f : 0.17f),
                                 9, 1);
  auto panel = std::make_unique<Panel>();
  panel->set_style_box_override("panel", row.base);
  row.box = view._at(*rail, std::move(panel), 8, y, 289, height);
  row.box->set_name("School_" + school);
  // The surrounding view ignores the mouse, so each row has to take it to receive the click below.
  row.box->set_mouse_filter(MouseFilter::stop);
  row.box->set_cursor_shape(engine::CursorShape::pointing_hand);
  row.box->set_meta("school", school);
  row.box->gui_input.connect(*row.box, [host = view.host, school](engine::InputEvent& event) {
    if (event.is_button_press(engine::MouseButton::left)) host->_open_guide("book", school);
  });

  std::string title = record.name + " ×" + std::to_string(n);
  if (native) {
    title += "   ·   Родная школа";
    if (GameDatabase::has_hero(p.hero_id)) {
      for (const HeroTalent& talent : GameDatabase::hero_presentation(p.hero_id).talents) {
        // Adds the hero's school bonus to the title once the talent's level is reached; talents
        // that don't raise `school_amp` are passed over.
        if (talent.level <= p.level && talent.stats.get(StatKey::school_amp) > 0) title += "   ·   " + talent.text;
      }
    }
  } else if (other) {
    title += "   ·   Подходит герою";
  }
  std::string note;
  // Lists every tier already reached: 4 points give the bonuses of tiers 2 and 4 joined by a
  // bullet, 1 point gives none and leads to the general note.
  for (const int tier : {2, 4, 6}) {
    if (n >= tier) note += (note.empty() ? "Действует   ·   " : "  •  ") + long_bonus(record, tier);
  }
  if (note.empty()) note = std::string(NO_TIER_NOTE);
  // From 6 points on there is no further tier to look up, so the record is not asked for one.
  const std::string extra = n < 6 ? "При " + std::to_string(row.next) + "   ·   " + long_bonus(record, row.next)
                                  : std::string("Открыты все бонусы");
  LargeCards::set_detail(*row.box, title, note, extra);
  row.box->set_accessible_name(title + ". " + note + ". " + extra);
  row.box->set_tooltip_text(title + "\n" + note + "\n" + extra);

  row.icon = view._img(*row.box, AssetLoader::school_icon(school), 6, (height - 50) / 2, 50, 50);
  const double line = compact ? 25 : 30;
  Label* name =
      view._txt(*row.box, record.name, 62, 1, 150, line, 21, native ? UiKit::LARGE_CARD_GOLD : row.color);
  name->set_name("Name");
  LargeCards::_fit(*name, 21, 17);
  row.meter = view._txt(*row.box, "", 212, 1, 70, line, 21, COUNT_INK, engine::HAlign::right);
  row.meter->set_name("Count");
  if (native) view._txt(*row.box, "✦", 2, 0, 18, 18, 18, UiKit::LARGE_CARD_GOLD)->set_name("Affinity");
  const double bars_y = compact ? 24 : 31;
  for (int j = 0; j < 6; ++j) {
    // Bars are 36 apart with 3 more after every pair, which sets the tiers off visibly: the x
    // values are 62, 98, 137, 173, 212 and 248.
    const double x = 62 + j * 36 + (j / 2) * 3;
    const Color resting = j < n ? row.color : j < row.next ? BAR_OPEN : BAR_FAR;
    Panel* bar = small_plate(view, *row.box, x, bars_y, 34, 5, resting, 3);
    bar->set_name("Bar" + std::to_string(j));
    row.bars.push_back(bar);
  }
  const std::string label = n >= 6 ? "✓ " + short_bonus(school, 6)
                                   : "При " + std::to_string(row.next) + " · " + short_bonus(school, row.next);
  // Text and ink at rest are stored because a preview overwrites the label, and `_paint` has to
  // restore it.
  row.gain = label;
  row.gain_ink = n > 0 ? GAIN_INK : GAIN_IDLE;
  const double bonus_y = compact ? 29 : 38;
  row.bonus = view._txt(*row.box, label, 62, bonus_y, 222, compact ? 28 : height - 42, compact ? 18 : 20, row.gain_ink);
  row.bonus->set_name("Bonus");
  row.bonus->set_ellipsis(true);
  row.bonus_px = compact ? 18 : 20;
  LargeCards::_fit(*row.bonus, row.bonus_px, BONUS_FLOOR);
  // Stored only once every widget pointer is filled. `_paint` looks the row up in `rows` and uses
  // its meter, bonus and six bars without checking them.
  rows[school] = row;
  _paint(school, false, false);
}

void MarketSchools::_goal_button(LargeCards& view, GameSession& game) {
  Button* goal = view._button(*this, "", 803, 110, 400, 80, [host = view.host] { host->_open_guide("combos"); });
  goal->set_name("Goal");
  goal->set_style_box_override("normal", UiKit::style_no_pad(Color::hex(0x171a29f3u), Color::hex(0xa78357ffu), 12, 2));
  goal->set_style_box_override("hover",
                               UiKit::style_no_pad(Color::hex(0x403222ffu), UiKit::LARGE_CARD_GOLD, 12, 2));
  std::string title = "Сочетания";
  std::string note = "Выберите сочетание для своей сборки.";
  _base = "Выбрать цель в книге";
  if (!route.empty()) {
    const CombinationRecord& combo = GameDatabase::recipe_info(route.id);
    std::string status = route.pinned ? "Цель" : "Вариант";
    // The acting combo counts as silent after three fights in a row in which it did not work.
    const bool silent = !route.current.empty() && game.inactive_recipe_streak() >= 3;
    // The order decides: a combo that is acting is shown as such even when it is also complete or
    // a substitute. Only if none of these cases holds does the plain goal or suggestion label
    // stay.
    if (route.current == route.id && !route.current.empty()) status = silent ? "0 за 3 боя" : "В бою";
    else if (route.needed == 0) status = "Собрано";
    else if (route.fallback) status = "Замена цели";
    title = status + "  ·  " + (combo.empty() ? route.name : combo.name);
    note = combo.desc;
    // `highlight` puts this text back when a preview ends, so later changes to the resting line
    // must go into `_base`.
    _base = progress_text(route, counts);
    if (!route.current.empty()) {
      const CombinationRecord& acting = GameDatabase::recipe_info(route.current);
      if (silent) {
        goal->set_tooltip_text("«" + acting.name + "» не сработало за последние 3 боя.\n" + acting.desc);
        // A silent combo other than the goal takes over the progress line, since the title already
        // speaks of the goal.
        if (route.current != route.id) _base = "0 за 3 боя  ·  " + acting.name;
      }
      if (route.current != route.id) note += "   В бою действует «" + acting.name + "».";
    }
    for (int i = 0; i < 6; ++i) {
      // Ticks are filled from the left: with 2 points needed, ticks 0 to 3 are gold and 4 and 5
      // are off. Without a route no ticks exist and `parts` stays empty.
      Panel* tick = small_plate(view, *goal, 14 + i * 62, 72, 58, 4,
                                i < 6 - route.needed ? UiKit::LARGE_CARD_GOLD : TICK_OFF, 2);
      tick->set_name("Tick" + std::to_string(i));
      parts.push_back(tick);
    }
  }
  _goal = title;
  plan_label =
      view._txt(*goal, title, 16, 4, 340, 34, 24, UiKit::LARGE_CARD_GOLD, engine::HAlign::left, true);
  plan_label->set_name("Title");
  LargeCards::_fit(*plan_label, 24, 17);
  view._txt(*goal, "›", 360, 0, 30, 80, 35, UiKit::LARGE_CARD_GOLD);
  progress = view._txt(*goal, _base, 16, 38, 340, 32, 21, PROGRESS_INK);
  progress->set_name("Progress");
  LargeCards::_fit(*progress, 21, 15);
  LargeCards::set_detail(*goal, title, note);
  goal->set_accessible_name(title + ". " + _base + ". " + note);
}

void MarketSchools::show_close(const std::string& step) {
  // There is no progress label before the goal button has been built.
  if (progress == nullptr) return;
  // `_base` is left alone, so a later `highlight` on an unfinished route replaces this text.
  progress->set_text("После покупки   ·   " + step);
  progress->set_font_color(LargeCards::TEAL);
}

std::string MarketSchools::progress_text(const ComboRoute& route, const SchoolCounts& have) {
  if (route.needed == 0) return "Собрано   ·   " + GameDatabase::recipe_shape(route.id);
  std::vector<std::string> names;
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < route.pair.size(); ++i) {
    const std::string& school = route.pair[i];
    const std::string name = GameDatabase::has_school(school) ? GameDatabase::school(school).name : school;
    // A school without a listed target counts as 0 and is never reported as missing.
    const int target = i < route.targets.size() ? route.targets[i] : 0;
    // A surplus counts as no lack: a target of 4 with 3 held lacks 1, with 5 held 0.
    const int lack = std::max(0, target - have.of(school));
    names.push_back(name);
    if (lack > 0) missing.push_back(name + " ×" + std::to_string(lack));
  }
  const auto joined = [](const std::vector<std::string>& parts, std::string_view glue) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : std::string(glue)) + part;
    return out;
  };
  const std::string more = "Ещё " + std::to_string(route.needed) + "   ·   ";
  const int short_schools = static_cast<int>(missing.size());
  const int useful = static_cast<int>(route.useful.size());
  if (GameDatabase::has_formation(route.id)) {
    const FormationRecord& formation = GameDatabase::formation(route.id);
    // More schools would help than the ones listed as short, so naming those few would hide the
    // player's choice; the text gives the shape instead.
    if (useful > short_schools) {
      // Applies when each short school lacks just one point. With 2 needed, two schools short and
      // three useful, the text is "Ещё по 1 в двух школах". Other counts fall through to the
      // general wording.
      if (formation.threshold == 2 && short_schools == route.needed) {
        if (short_schools == 2) return "Ещё по 1 в двух школах";
        if (short_schools == 1) return "Ещё 1 в одной из школ";
        if (short_schools == 3) return "Ещё по 1 в трёх школах";
      }
      // Two groups with a threshold of 3 read "2 школы по 3" after the number of points still
      // needed.
      return more + (formation.groups == 1 ? std::string("одна школа")
                                           : std::to_string(formation.groups) + " школы по " +
                                                 std::to_string(formation.threshold));
    }
  } else if (route.either || (short_schools == 1 && useful == 2)) {
    // Points in either school count, so the names are joined by "or" without separate amounts.
    return more + joined(names, " или ");
  } else if (route.reversible) {
    return more + joined(names, " и ");
  }
  // The remaining routes, including formations with no spare choice, list each short school with
  // its own lack, such as "A ×1  +  B ×2".
  return "Ещё   " + joined(missing, "  +  ");
}

void MarketSchools::_paint(const std::string& school, bool lit, bool preview) {
  const auto found = rows.find(school);
  if (found == rows.end()) return;
  Row& row = found->second;
  const int n = row.count;
  // Compares the box by identity. A resting row that already wears its base plate is skipped,
  // while a lit row always gets a new plate because its edge depends on `preview`.
  if (lit || &row.box->theme_style_box("panel") != row.base.get()) {
    if (!lit) {
      row.box->set_style_box_override("panel", row.base);
    } else {
      row.box->set_style_box_override("panel",
                                      UiKit::style_no_pad(dark(row.color, 0.72, 0.97f), preview ? MINT : row.color, 9, 2));
    }
  }
  // Only an unlit school with no points and no tie to the hero is greyed.
  if (row.icon != nullptr) row.icon->set_modulate(n > 0 || lit || row.hero_school ? Color::white() : GREY);
  row.meter->set_text("×" + std::to_string(preview ? n + 1 : n));
  row.meter->set_font_color(preview ? MINT : COUNT_INK);
  // The bonus is announced only when the extra point reaches the tier. With the next tier at 4, a
  // preview from 3 points shows it and one from 2 keeps the resting text.
  if (preview && n + 1 >= row.next && n < 6) {
    row.bonus->set_text("✓ " + short_bonus(school, row.next));
    row.bonus->set_font_color(MINT);
  } else {
    row.bonus->set_text(row.gain);
    row.bonus->set_font_color(row.gain_ink);
  }
  // The text may have changed in either direction, so the size is fitted again from its starting
  // value.
  LargeCards::_fit(*row.bonus, row.bonus_px, BONUS_FLOOR);
  for (int j = 0; j < 6; ++j) {
    Color colour = j < n ? row.color : j < row.next ? BAR_OPEN : BAR_FAR;
    // Bar `n` is the one the next point would fill. At 2 points that is the third bar, which turns
    // `MINT` in a preview; at 6 there is none.
    if (j == n && n < 6) colour = preview ? MINT : BAR_OPEN;
    recolour(*row.bars[static_cast<std::size_t>(j)], colour, 3);
  }
}

void MarketSchools::highlight(const std::string& id, bool preview, const std::string& echo) {
  const std::string before = focus;
  const std::string before_echo = secondary;
  // Old rows are put to rest before new ones are lit; the other way round, a row present in both
  // sets would end up unlit.
  if (!before.empty()) _paint(before, false, false);
  if (!before_echo.empty()) _paint(before_echo, false, false);
  focus = id;
  secondary = echo;
  if (!id.empty()) _paint(id, true, preview);
  // The second school is lit but not previewed, so its count does not show an extra point.
  if (!echo.empty()) _paint(echo, true, false);
  // A finished or absent route has nothing to advance, so the progress line stays as it is.
  if (route.empty() || route.needed <= 0 || progress == nullptr) return;
  const bool advancing =
      preview && std::find(route.useful.begin(), route.useful.end(), id) != route.useful.end();
  // The first tick still off. With 2 points needed it is index 4, and the text reads "5/6". The
  // check below covers a route whose ticks were not built.
  const int index = 6 - route.needed;
  if (index < 0 || index >= static_cast<int>(parts.size())) return;
  // Runs on every call, so moving to a card that doesn't help also takes back the tick and text of
  // the previous preview.
  recolour(*parts[static_cast<std::size_t>(index)], advancing ? MINT : TICK_OFF, 2);
  progress->set_text(advancing ? "После покупки   ·   " + std::to_string(index + 1) + "/6" : _base);
  progress->set_font_color(advancing ? MINT : PROGRESS_INK);
}

}  // namespace velkor
