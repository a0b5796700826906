/*
 * Builds one page of the guide: a column of schools, the chosen school's tier strip, a grid of
 * card tiles and a footer hint. present copies what the page needs from the guide and its session,
 * and the building methods then read those copies, so it has to fill them first. Without a session
 * the tiles edit the guide's plan; with one they show an order control whose state comes from
 * _order_state. The buttons change nothing on the page itself but call the guide with an id.
 */
#include "guide/school_book.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "base/unicode_case.h"
#include "catalog/game_database.h"
#include "engine/button.h"
#include "guide/book_text.h"
#include "guide/grimoire.h"
#include "guide/guide.h"
#include "guide/recipe_book.h"
#include "guide/skill_notes.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/plans_file.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr Color JADE = Color::hex(0x2f7d4fff);
constexpr Color BRICK = Color::hex(0xa4452eff);
constexpr Color TEAL = Color::hex(0x12343aff);
constexpr double LIST_W = 300;
// Ten rows of 66 with gaps of 5 take 705 of the page's 716, so a taller row or one more school
// would run past the bottom.
constexpr double ROW_H = 66;
constexpr double MAIN_X = 320;
constexpr double MAIN_W = SchoolBook::WIDTH - MAIN_X;
// The main area is 1624 - 320 = 1304 wide, which leaves two tiles of 646 with a gap of 12 between
// them.
constexpr double TILE_W = (MAIN_W - 12) / 2;
constexpr double TILE_H = 106;
constexpr double TILES_Y = 222;
constexpr double CONTROL_W = 150;

// "ОБЫЧНЫЙ" → "Обычный".
std::string first_capital(std::string_view word) {
  if (word.empty()) return {};
  const auto lead = static_cast<unsigned char>(word[0]);
  // The lead byte of a UTF-8 character tells its length. A Cyrillic capital starts with 0xD0, so
  // two bytes are kept as they are and the rest is lowered.
  const std::size_t first = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The min keeps the second substr within the word when its last character is cut short; a start
  // past the end would throw.
  return std::string(word.substr(0, first)) + UnicodeCase::lower(word.substr(std::min(first, word.size())));
}

// A line break in a description would use up one of the few lines that a tile allows, so the text
// is left to wrap by width alone.
std::string flattened(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

SchoolBook& SchoolBook::present(Guide& host) {
  auto made = std::make_unique<SchoolBook>();
  made->set_custom_minimum_size(Vec2(WIDTH, HEIGHT));
  SchoolBook& page = *host.body->add_child(std::move(made));
  page._host = &host;
  page._game = host.session;
  // _p is a copy of the player as of now. Whatever reads it later, including the check made when
  // an order button is pressed, sees this state and not the live seat.
  if (page._game != nullptr) page._p = page._game->get_player();
  page._school = host._school;
  page._interactive = host._interactive();
  // Without a session no school counts as closed, since there is no list of active schools to
  // compare with.
  page._closed = page._game != nullptr && !BookText::contains(page._game->active_schools, page._school);

  page.build_list();
  page.build_title();
  page._tiers(host._counts().of(page._school));
  const std::vector<std::string> cards = GameDatabase::skills_for_school(page._school);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    // Even indexes go to the left column and odd ones to the right, two to a row. Index 5, for
    // example, lands in the right column at y 222 + 2 * 114 = 450.
    page._skill(cards[i], MAIN_X + static_cast<double>(i % 2) * (TILE_W + 12),
                TILES_Y + static_cast<double>(i / 2) * (TILE_H + 8));
  }
  // With seven cards the right-hand place of the fourth row, at y 564, stays free and holds this
  // hint. An eighth card would need that place.
  if (cards.size() < 8) {
    const double x = MAIN_X + TILE_W + 12;
    const double y = TILES_Y + 3 * (TILE_H + 8);
    RecipeBook::_ink(page, "★   →   ★★   →   ★★★", x, y + 14, TILE_W, 36, 24, UiKit::GOLD, Grimoire::C);
    RecipeBook::_ink(page, "Нажмите на карту, чтобы сравнить два пути.", x, y + 54, TILE_W, 30, 18, UiKit::MUTED,
                     Grimoire::C);
  }
  page.build_footer();
  return page;
}

void SchoolBook::build_list() {
  const SchoolCounts counts = _host->_counts();
  double y = 0;
  for (std::string_view school : GameDatabase::SCHOOL_ORDER) {
    const bool shut = _game != nullptr && !BookText::contains(_game->active_schools, school);
    const bool chosen = school == _school;
    const int count = counts.of(school);
    const std::string code = shut ? std::string("Закрыта") : BookText::printed("%d / 6", count);

    auto made = std::make_unique<Button>("", "School_" + std::string(school));
    const Color fill = chosen ? UiKit::PANEL_3 : UiKit::PANEL;
    made->set_style_box_override("normal", UiKit::style_no_pad(fill, chosen ? UiKit::GOLD : UiKit::LINE, 10, chosen ? 2 : 1));
    made->set_style_box_override("hover", UiKit::style_no_pad(UiKit::PANEL_2, UiKit::GOLD, 10, chosen ? 2 : 1));
    Button* row = RecipeBook::_add(*this, std::move(made), 0, y, LIST_W, ROW_H);
    // A closed school is dimmed unless it is the one being viewed. Its button stays connected, so
    // it can still be opened and read.
    if (shut && !chosen) row->set_modulate(Color(1, 1, 1, 0.55f));
    // The handler runs after this loop has ended, so it captures a string of its own.
    const std::string key(school);
    row->pressed.connect(*this, [this, key] { _host->_browse(key); });
    row->set_accessible_name(GameDatabase::school_name(school) + "   ·   " + code);
    RecipeBook::_sigil(*row, school, 10, 11, 44);
    const Color light = RecipeBook::color_of(GameDatabase::school_light(school));
    RecipeBook::_ink(*row, GameDatabase::school_name(school), 62, 0, 140, ROW_H, 21, shut ? UiKit::DIM : light,
                     Grimoire::L, true);
    RecipeBook::_ink(*row, code, 200, 0, LIST_W - 212, ROW_H, 17, count > 0 && !shut ? UiKit::GREEN : UiKit::MUTED,
                     Grimoire::R)
        ->set_name("Code");
    y += ROW_H + 5;
  }
}

void SchoolBook::build_title() {
  const Color light = RecipeBook::color_of(GameDatabase::school_light(_school));
  RecipeBook::_ink(*this, GameDatabase::school_name(_school), MAIN_X, 0, 560, 48, 34, light, Grimoire::L, true)
      ->set_name("SchoolTitle");
  const std::string ordered = _p.order.value_or("");
  // The cancel button takes the place of the hint on the right, so the two are alternatives. It
  // needs both an interactive page and an order in the copied player.
  if (_interactive && !ordered.empty()) {
    const std::string caption = "Снять заказ   ·   " + GameDatabase::skill(ordered).name;
    Button* cancel = RecipeBook::_add(*this, UiKit::quiet_button(caption, UiKit::GOLD), MAIN_X + 580, 4, MAIN_W - 580, 40);
    cancel->set_name("CancelOrder");
    cancel->pressed.connect(*this, [this] {
      // Asks the guide again at the press, because _interactive is the value from when the page
      // was built. Cancelling uses the same "order" decision as ordering does, with an empty id.
      if (_host->_interactive()) _host->_decision("order", "");
    });
  } else {
    RecipeBook::_ink(*this, "Навык ★★★ даёт по очку двум школам", MAIN_X + 580, 0, MAIN_W - 580, 48, 18, UiKit::MUTED,
                     Grimoire::R);
  }
}

// Lays out tiers 2, 4 and 6 in three equal columns. With a count of 3 the first is marked active,
// and the others show 3 / 4 and 3 / 6.
void SchoolBook::_tiers(int count) {
  auto frame = std::make_unique<Control>("Tiers");
  Control& strip = *RecipeBook::_add(*this, std::move(frame), MAIN_X, 56, MAIN_W, 156);
  Grimoire::parchment(strip, MAIN_W, 156);
  const SchoolRecord& school = GameDatabase::school(_school);
  const double column = (MAIN_W - 60) / 3;
  for (int i = 0; i < 3; ++i) {
    const int n = 2 * (i + 1);
    const SchoolTier& tier = school.tier(n);
    const bool reached = count >= n;
    const Color hue = reached ? JADE : BRICK;
    const double x = 30 + i * column;
    auto cell = std::make_unique<Control>("Tier" + std::to_string(n));
    Control& box = *RecipeBook::_add(strip, std::move(cell), x, 18, column, 124);
    RecipeBook::_ink(box, tier.title, 14, 0, column - 150, 34, 21, hue, Grimoire::L, true)->set_name("TierTitle");
    RecipeBook::_ink(box, reached ? std::string("✓ Активно") : BookText::printed("%d / %d", count, n), column - 140, 0, 126, 34,
                     18, hue, Grimoire::R)
        ->set_name("TierCode");
    _wrap(box, tier.desc, 14, 38, column - 28, 84, 19, Grimoire::INK, 3)->set_name("TierText");
    // The dividing rule belongs to the left edge of a cell, so the first cell goes without one and
    // three cells get two rules.
    if (i > 0) Grimoire::_add(strip, UiKit::rule(Grimoire::RUST, 1), x - 1, 26, 1, 108);
  }
}

engine::Label* SchoolBook::_wrap(Control& node, std::string_view text, double x, double y, double w, double h, int px,
                                 Color hue, int lines) {
  engine::Label* label = RecipeBook::_wrapped(node, text, x, y, w, h, px, 16, hue);
  label->set_max_lines(lines);
  return label;
}

// Compares the visible caption, so this word has to stay the same here, in _order_state and in the
// branch of _skill that makes the order button. Changing it in one place would remove the button
// or make its press do nothing.
bool SchoolBook::order_open(std::string_view id) const {
  return _order_state(id) == "Заказать";
}

// The first reason that applies wins, so the order of the tests decides what the player reads: an
// ordered card of a closed school shows as closed, and one that is both learned and too high in
// level shows as learned. Level comes last, so a player of level 3 looking at a card for level 5
// sees "С ур. 5" when nothing else stands in the way.
std::string SchoolBook::_order_state(std::string_view id) const {
  if (_game == nullptr || !_interactive) return "";
  if (_closed) return "Закрыто";
  if (_p.order.value_or("") == id) return "В заказе";
  if (GameSession::find_build_entry(_p, id)) return "Изучено";
  if (_game->round >= GameSession::ROUND_LIMIT) return "Недоступно";
  if (_game->school_pool(_school) <= 0) return "Нет в запасе";
  const int level = GameSession::order_level(id);
  if (_p.level < level) return BookText::printed("С ур. %d", level);
  return "Заказать";
}

void SchoolBook::_skill(std::string_view id, double x, double y) {
  const SkillRecord& card = GameDatabase::skill(id);
  const std::optional<BuildEntry> entry = _game != nullptr ? GameSession::find_build_entry(_p, id) : std::nullopt;
  const bool owned = entry.has_value();
  // Planned and owned cannot both hold: a plan is consulted without a session, and an owned entry
  // needs one.
  const bool planned = _game == nullptr && BookText::contains(_host->_plan, id);
  const Color rarity = RecipeBook::color_of(GameDatabase::rarity_color(card.rarity));
  const Color edge = owned || planned ? UiKit::GREEN : UiKit::lightened(rarity, 0.2);
  const Color fill = owned ? TEAL : UiKit::PANEL;

  auto made = std::make_unique<Button>("", "Inspect_" + std::string(id));
  made->set_style_box_override("normal", UiKit::style_no_pad(fill, edge, 12, 1));
  made->set_style_box_override("hover", UiKit::style_no_pad(UiKit::lightened(fill, 0.06), UiKit::GOLD, 12, 2));
  made->set_style_box_override("pressed", UiKit::style_no_pad(UiKit::darkened(fill, 0.2), UiKit::GOLD, 12, 2));
  Button* tile = RecipeBook::_add(*this, std::move(made), x, y, TILE_W, TILE_H);
  tile->set_cursor_shape(engine::CursorShape::pointing_hand);
  // id is a view into the list of cards that present drops when it returns, so the press handlers
  // below capture this copy.
  const std::string key(id);
  tile->pressed.connect(*this, [this, key] { _host->_inspect(key); });
  tile->set_accessible_name("Подробнее   ·   " + card.name);
  tile->set_accessible_description(card.desc);

  auto painting = std::make_unique<SkillPainting>();
  painting->configure(card);
  RecipeBook::_add(*tile, std::move(painting), 8, 6, 112, 72);
  RecipeBook::_ink(*tile, first_capital(GameDatabase::rarity_name(card.rarity)), 8, 80, 112, 22, 15, rarity,
                   Grimoire::C)
      ->set_name("Rarity");

  const std::string state = _order_state(id);
  const bool plan_control = _game == nullptr;
  const bool has_control = !state.empty() || plan_control;
  // The effect text gives up the width of the control column when a control is drawn: 646 - 136 -
  // 162 = 348, against 498 without one. The name above it leaves that column free in both cases,
  // because the price stands there.
  const double text_w = TILE_W - 136 - (has_control ? CONTROL_W + 12 : 12);
  const std::string name = (owned || planned ? "✓  " : "") + card.name + "   ›";
  RecipeBook::_ink(*tile, name, 132, 6, TILE_W - 136 - CONTROL_W - 12, 32, 21,
                   owned || planned ? UiKit::GREEN : UiKit::GOLD_2, Grimoire::L, true)
      ->set_name("SkillName");
  std::string effect = card.desc;
  if (owned) {
    const BuildEntry one = *entry;
    // Passes just this one entry, so the text reflects the card as the player holds it and no
    // other card of the build is handed over.
    effect = SkillNotes::describe(id, std::span<const BuildEntry>(&one, 1), false).effect;
  }
  _wrap(*tile, flattened(effect), 132, 40, text_w, 62, 18, UiKit::MUTED, 3)->set_name("Effect");

  std::string price = GameSession::coins(GameDatabase::rarity_price(card.rarity)) + " монет";
  // An owned card shows its stars and temper where the price would be; two stars with temper 3
  // read as "★★   +3".
  if (owned) {
    price.clear();
    for (int s = 0; s < entry->star; ++s) price += "★";
    if (entry->temper > 0) price += BookText::printed("   +%d", static_cast<int>(entry->temper));
  }
  RecipeBook::_ink(*tile, price, TILE_W - CONTROL_W - 12, 6, CONTROL_W, 32, 18, owned ? UiKit::GOLD : UiKit::DIM,
                   Grimoire::R)
      ->set_name("Price");

  const double cx = TILE_W - CONTROL_W - 12;
  const double cy = TILE_H - 52;
  if (plan_control) {
    Button* toggle = RecipeBook::_add(*tile, UiKit::button(planned ? "Убрать" : "В план", planned ? UiKit::BLUE : UiKit::GREEN, 42, 17, true),
                                      cx, cy, CONTROL_W, 42);
    toggle->set_name("Order_" + key);
    // A full plan disables adding, but a card that is already in it keeps a working button and can
    // be taken out.
    toggle->set_disabled(!planned && _host->_plan.size() >= PlansFile::PLAN_LIMIT);
    toggle->pressed.connect(*this, [this, key] { _host->_toggle_plan(key); });
  } else if (state == "Заказать") {
    Button* order = RecipeBook::_add(*tile, UiKit::button(state, UiKit::GREEN, 42, 17, true), cx, cy, CONTROL_W, 42);
    order->set_name("Order_" + key);
    // The guide's interactivity, the round and the school's stock are read afresh here, while the
    // player's level, build and order come from the copy in _p.
    order->pressed.connect(*this, [this, key] {
      // Checked again at the press.
      if (_host->_interactive() && order_open(key)) _host->_decision("order", key);
    });
  } else if (!state.empty()) {
    RecipeBook::_ink(*tile, state, cx, cy, CONTROL_W, 42, 18, state == "Изучено" ? UiKit::GREEN : UiKit::MUTED,
                     Grimoire::C)
        ->set_name("Order_" + key);
  }
}

// In a session the reasons are tested in the same sequence as in _order_state: closed school, last
// round, empty stock. A page that is open but not interactive matches none of them, and its footer
// stays empty.
void SchoolBook::build_footer() {
  std::string text;
  if (_game == nullptr) {
    int64_t price = 0;
    for (const std::string& id : _host->_plan) price += GameDatabase::rarity_price(GameDatabase::skill(id).rarity);
    text = "План   ·   " + GameSession::coins(price) + " монет     /     ";
    const SchoolCounts counts = _host->_counts();
    const std::vector<std::string> collected = GameDatabase::available_recipes(std::span<const std::string>(_host->_plan));
    // A pinned goal that the database can describe comes first, then the combinations the plan
    // already completes, and last the general list of shapes.
    if (!_host->_pin.empty() && !GameDatabase::recipe_info(_host->_pin).empty()) {
      text += "Цель «" + GameDatabase::recipe_info(_host->_pin).name + "»    ·    " +
              _host->_recipe_goal(_host->_pin, counts).text;
    } else if (!collected.empty()) {
      text += "Собрано";
      for (const std::string& id : collected) text += "    ·    " + GameDatabase::recipe_info(id).name;
    } else {
      text += "Сочетания    ·    4 + 2,    3 + 3,    2 + 2 + 2   или   6";
    }
  } else if (_closed) {
    text = "Эта школа закрыта для вашего стола.";
  } else if (_interactive && _game->round >= GameSession::ROUND_LIMIT) {
    text = "В последнем раунде заказы недоступны.";
  } else if (_interactive && _game->school_pool(_school) <= 0) {
    text = "В запасе школы нет карт.";
  } else if (_interactive) {
    text = "Заказ займёт последнее место на витрине в новом раунде, если есть запас. Он отменит заморозку и прежний заказ.";
  }
  RecipeBook::_ink(*this, text, MAIN_X, HEIGHT - 34, MAIN_W, 34, 17, UiKit::MUTED, Grimoire::L)->set_name("Footer");
}

}  // namespace velkor
