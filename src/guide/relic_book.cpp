/*
 * Builds the book as a tree of controls and rebuilds parts of it as the reader clicks. present()
 * copies what it needs from the session through read(), lays out the progress row and three empty
 * containers, and calls _show(). _show() refills the filters and the tiles and ends in _select(),
 * which restyles the tiles and has _detail() redraw the leaf. Filter, page and tile buttons lead
 * back into _show() or _select(). Switching a tactical relic is not done here: the book emits
 * tactic_requested and leaves its own _chosen as it was.
 */
#include "guide/relic_book.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "guide/book_text.h"
#include "guide/grimoire.h"
#include "guide/recipe_book.h"
#include "guide/relic_astrolabe.h"
#include "guide/relic_result.h"
#include "kit/relic_sigil.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Vec2;

// The transparent comparator lets _tile() look up a string_view without building a string.
const std::map<std::string, std::string, std::less<>> RelicBook::SPECIAL = {
    {"mirror_codex", "Щит перед ультой врага"},   {"velkor_battery", "Мана после своей ульты"},
    {"storm_seed", "Урон за призывы врага"},      {"phoenix_heart", "Щит при низком здоровье"},
    {"thorn_crown", "Броня после автоатак врага"}, {"chrono_orb", "Ускорение при контроле"},
    {"twin_soul", "Клон после ульты врага"},      {"mana_prism", "Мана и щит при ранении"},
};

namespace {

constexpr Color TEAL = Color::hex(0x4fd1c5ff);
constexpr Color BRICK = Color::hex(0xa4452eff);
constexpr double LEFT_W = 938;
constexpr double TILES_X = 24;
constexpr double TILES_Y = 136;
constexpr double TILES_W = 890;
// The leaf ends at 960 + 664 = 1624, the full WIDTH, and starts 46 after the tiles' right edge at
// 914.
constexpr double LEAF_X = 960;
constexpr double LEAF_W = 664;

bool in_shop(std::string_view id) {
  return std::find(RelicBook::SHOP.begin(), RelicBook::SHOP.end(), id) != RelicBook::SHOP.end();
}

// A wrapping paragraph that shrinks, not below 18, to the box less 6.
engine::Label* paragraph(Control& node, std::string_view text, double x, double y, double w, double h, int px,
                         Color hue) {
  return RecipeBook::_wrapped(node, text, x, y, w, h - 6, px, 18, hue);
}

}  // namespace

// The parent takes ownership, so the returned reference lasts no longer than the book's place in
// that tree. The order of calls counts: _progress() needs the owned relics from read(), and
// _show() clears and fills containers that must already exist.
RelicBook& RelicBook::present(Control& parent, GameSession* game, bool interactive, std::string_view block_reason) {
  auto made = std::make_unique<RelicBook>();
  made->set_custom_minimum_size(Vec2(WIDTH, HEIGHT));
  RelicBook& book = *parent.add_child(std::move(made));
  book._game = game;
  // Without a session there is nothing to switch, whatever the caller asks for.
  book._interactive = interactive && game != nullptr;
  book._block_reason = std::string(block_reason);
  if (game != nullptr) book.read(*game);
  book._progress();
  book._filters = RecipeBook::_add(book, std::make_unique<Control>("Filters"), TILES_X, 76, TILES_W, 48);
  book._tiles = RecipeBook::_add(book, std::make_unique<Control>("Tiles"), TILES_X, TILES_Y, TILES_W, 580);
  book._leaf = RecipeBook::_add(book, std::make_unique<Control>("RelicPage"), LEAF_X, 0, LEAF_W, HEIGHT);
  book._show("all");
  return book;
}

// Fills the owned list, benefits and opening selection. The selection prefers the chosen tactical
// relic, then the first owned tactical one, then the first owned one; with none it stays empty,
// and _show() falls back to the first tile.
void RelicBook::read(const GameSession& game) {
  const TournamentSeat& seat = game.get_player();
  // Capped because the status line prints this number out of 3: five active schools still read as
  // 3/3.
  _clover_schools = std::min(3, GameDatabase::active_school_count(seat.build));
  _grimoire_pairs = GameDatabase::grimoire_pairs(seat.build);
  for (const std::string& id : seat.relics) {
    // Unknown ids would fail later catalog lookups, and a duplicate would add a second tile and
    // count as another finished round in _progress().
    if (!GameDatabase::has_relic(id) || BookText::contains(_owned, id)) continue;
    _owned.push_back(id);
    _benefits[id] = RelicResult::benefit(game, id);
  }
  _chosen = seat.tactical_relic.value_or("");
  if (BookText::contains(_owned, _chosen) && GameDatabase::is_tactical_relic(_chosen)) {
    _selected = _chosen;
    return;
  }
  for (const std::string& id : _owned) {
    if (GameDatabase::is_tactical_relic(id)) {
      _selected = id;
      return;
    }
  }
  if (!_owned.empty()) _selected = _owned.front();
}

bool RelicBook::owned(std::string_view id) const { return BookText::contains(_owned, id); }

std::string RelicBook::effect_text(std::string_view id) const {
  // The conditional text stands in for the description just for the chosen tactical relic; all
  // others keep their normal wording.
  if (!_chosen.empty() && id == _chosen && GameDatabase::is_tactical_relic(id)) {
    return std::string(GameDatabase::tactical_text(id));
  }
  return GameDatabase::relic(id).desc;
}

// The first match wins: ownership hides the shop label, and the shop label hides the two-mode one.
std::string RelicBook::_status(std::string_view id) const {
  if (owned(id)) return "В вашей сборке";
  if (in_shop(id)) return "Для магазина";
  if (GameDatabase::is_tactical_relic(id)) return "Два режима";
  return "Для боя";
}

// Progress is inferred from the number of owned relics, not from the current round. With two
// owned, the first two plates are teal and the third is gold as the next; without a session every
// plate is gold.
void RelicBook::_progress() {
  RecipeBook::_ink(*this, "Выбор из трёх", TILES_X, 10, 200, 44, 22, UiKit::GOLD_2, Grimoire::L, true);
  const int done = _game != nullptr ? static_cast<int>(_owned.size()) : 0;
  double x = TILES_X + 240;
  constexpr double PLATE_W = 180;
  for (std::size_t i = 0; i < GameDatabase::RELIC_ROUNDS.size(); ++i) {
    const int round = GameDatabase::RELIC_ROUNDS[i];
    const bool finished = static_cast<int>(i) < done;
    const bool next = static_cast<int>(i) == done || _game == nullptr;
    const Color hue = finished ? TEAL : next ? UiKit::GOLD : UiKit::DIM;
    // Plates are 180 wide and start 240 apart, so this rule fills the gap of 60 back to the
    // previous plate, level with its middle.
    if (i > 0) Grimoire::_add(*this, UiKit::rule(hue, 2), x - 60, 31, 60, 2);
    auto* plate = Grimoire::_block(*this, x, 10, PLATE_W, 44, UiKit::darkened(hue, 0.8), hue);
    plate->set_name("Round" + std::to_string(round));
    Grimoire::_word(*plate, (finished ? "✓  " : "") + BookText::printed("Раунд %d", round), 0, 0, PLATE_W, 44, 19, hue)
        ->set_name("Caption");
    x += PLATE_W + 60;
  }
}

std::vector<std::string> RelicBook::_ids(std::string_view filter) const {
  std::vector<std::string> candidates = _owned;
  for (const RelicRecord& relic : GameDatabase::relics()) {
    if (!BookText::contains(candidates, relic.id)) candidates.push_back(relic.id);
  }
  std::vector<std::string> kept;
  for (const std::string& id : candidates) {
    // The battle filter is the exact complement of the shop one. An unknown key keeps nothing,
    // which _show() treats as no change.
    const bool keep = filter == "all"      ? true
                      : filter == "mine"   ? owned(id)
                      : filter == "switch" ? GameDatabase::is_tactical_relic(id)
                      : filter == "battle" ? !in_shop(id)
                      : filter == "shop"   ? in_shop(id)
                                           : false;
    if (keep) kept.push_back(id);
  }
  return kept;
}

// Spreads the ids evenly instead of leaving a short last page. For n = 40 there are (40 + 17) / 18
// = 3 pages: [0, 13), [13, 26) and [26, 40). Each range starts where the one before ends, so no id
// is lost or repeated, and n = 0 still gives one empty page.
std::vector<std::pair<int, int>> RelicBook::_pages(int n) {
  if (n <= PER_PAGE) return {{0, n}};
  const int count = (n + PER_PAGE - 1) / PER_PAGE;
  std::vector<std::pair<int, int>> pages;
  for (int i = 0; i < count; ++i) pages.emplace_back(i * n / count, (i + 1) * n / count);
  return pages;
}

void RelicBook::build_filters() {
  UiKit::clear_children(*_filters);
  std::vector<Filter> shown;
  for (const Filter& filter : FILTERS) {
    if (filter.key == "mine" && _game == nullptr) continue;  // nothing is owned without a session
    shown.push_back(filter);
  }
  const double gap = 8;
  // The buttons share the row equally: five are (890 - 32) / 5 = 171.6 wide, and the four left
  // without a session 216.5.
  const double width = (TILES_W - gap * static_cast<double>(shown.size() - 1)) / static_cast<double>(shown.size());
  double x = 0;
  for (const Filter& filter : shown) {
    const int count = static_cast<int>(_ids(filter.key).size());
    const bool current = filter.key == _filter;
    auto made = UiKit::button(BookText::printed("%s · %d", std::string(filter.caption).c_str(), count), UiKit::GOLD, 44, 17, current);
    if (current) made->set_color_override("font_color", UiKit::INK);
    Button* button = RecipeBook::_add(*_filters, std::move(made), x, 0, width, 44);
    button->set_name("Filter_" + std::string(filter.key));
    // An empty filter cannot be opened, in line with the early return in _show().
    button->set_disabled(count == 0);
    const std::string key(filter.key);
    button->pressed.connect(*this, [this, key] { _show(key); });
    x += width + gap;
  }
}

void RelicBook::_show(std::string_view filter, int page) {
  std::vector<std::string> ids = _ids(filter);
  // Leaving before anything is cleared keeps the previous tiles, filter and selection on screen.
  if (ids.empty()) return;
  // Set before build_filters(), which reads it to mark the current button; _tile() reads it later
  // too.
  _filter = std::string(filter);
  build_filters();
  UiKit::clear_children(*_tiles);
  // These are plain pointers to the tiles just removed, and _select() walks the list, so it has to
  // be emptied along with them.
  _shown.clear();

  const int n = static_cast<int>(ids.size());
  const std::vector<std::pair<int, int>> pages = _pages(n);
  const bool paged = pages.size() > 1;
  // A negative page means the one holding the selection: index 20 of 40 falls in [13, 26), so page
  // 1 opens. A selection outside this filter leaves page 0.
  if (page < 0) {
    page = 0;
    const auto at = std::find(ids.begin(), ids.end(), _selected);
    if (at != ids.end()) {
      const int index = static_cast<int>(at - ids.begin());
      for (std::size_t i = 0; i < pages.size(); ++i) {
        if (index >= pages[i].first && index < pages[i].second) page = static_cast<int>(i);
      }
    }
  }
  page = std::clamp(page, 0, static_cast<int>(pages.size()) - 1);
  const auto [from, to] = pages[static_cast<std::size_t>(page)];
  if (paged) {
    constexpr double BUTTON_W = 170;
    const double span = BUTTON_W * static_cast<double>(pages.size()) + 10 * static_cast<double>(pages.size() - 1);
    double x = (TILES_W - span) / 2;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // Ranges count from 0 and exclude their end, while readers count from 1: [13, 26) is shown
      // as 14 – 26.
      std::string caption = BookText::printed("%d – %d", pages[i].first + 1, pages[i].second);
      if (i == 0) caption = "‹   " + caption;
      if (i + 1 == pages.size()) caption += "   ›";
      Button* button = RecipeBook::_add(
          *_tiles, UiKit::button(caption, UiKit::GOLD, 40, 16, static_cast<int>(i) == page), x, 500, BUTTON_W, 40);
      button->set_name("RelicPage_" + std::to_string(i));
      const int index = static_cast<int>(i);
      const std::string key = _filter;
      button->pressed.connect(*this, [this, key, index] { _show(key, index); });
      x += BUTTON_W + 10;
    }
  }

  const int count = to - from;
  const int columns = paged ? 3 : count <= 3 ? 1 : count <= 8 ? 2 : 3;
  // The owned filter reserves three rows, one for each draft, so that the placeholders below fit
  // at the same pitch as the tiles.
  const int rows = _filter == "mine" ? 3 : (count + columns - 1) / columns;
  // With several pages the tiles stop at 490, clear of the page buttons at 500.
  const double available = paged ? 490 : 556;
  // 896 is the tile area plus one gap of 6. Each tile is drawn 6 narrower than the pitch, so two
  // columns give 448 and 442, and the second ends exactly at 890.
  const double pitch_w = std::floor(896.0 / columns);
  // The cap stops a few tiles from growing too tall. A page of 13 in three columns has 5 rows: 490
  // / 5 = 98 is under 110, so the tiles are 92 high.
  const double pitch_h = std::min(columns <= 2 ? 276.0 : 110.0, std::floor(available / rows));
  for (int i = 0; i < count; ++i) {
    const double x = (i % columns) * pitch_w;
    const double y = (i / columns) * pitch_h;
    _shown.push_back(_tile(ids[static_cast<std::size_t>(from + i)], x, y, pitch_w - 6, pitch_h - 6, columns));
  }
  if (_filter == "mine") {
    // Up to three owned relics stand in one column, so the row number equals the number already
    // owned. With one relic, rows 1 and 2 become placeholders that name the round.
    for (int row = static_cast<int>(_owned.size()); row < 3; ++row) {
      Control* plate =
          RecipeBook::_add(*_tiles, std::make_unique<Control>("Placeholder"), 0, row * pitch_h, pitch_w - 6, pitch_h - 6);
      Grimoire::_block(*plate, 0, 0, pitch_w - 6, pitch_h - 6, UiKit::PANEL, UiKit::LINE);
      const int round = GameDatabase::RELIC_ROUNDS[static_cast<std::size_t>(row)];
      Grimoire::_word(*plate, BookText::printed("Раунд %d", round), 0, 10, pitch_w - 6, 44, 24, UiKit::GOLD, Grimoire::C, true);
      Grimoire::_word(*plate, "Выберите одну из трёх реликвий", 0, 58, pitch_w - 6, 32, 18, UiKit::MUTED);
    }
  }
  // The search covers this page alone. If the selection lies elsewhere, the page's first tile is
  // selected, so the leaf matches a visible tile.
  const bool on_page = std::find(ids.begin() + from, ids.begin() + to, _selected) != ids.begin() + to;
  _select(on_page ? _selected : ids[static_cast<std::size_t>(from)]);
}

// Lays a tile out by column count: three columns show the name alone, two add a short caption, and
// one adds the full effect text. Borders are left to _select(), which _show() calls once all the
// tiles exist.
Button* RelicBook::_tile(std::string_view id, double x, double y, double w, double h, int columns) {
  const RelicRecord& relic = GameDatabase::relic(id);
  auto made = std::make_unique<Button>("", "Relic_" + std::string(id));
  Button* tile = RecipeBook::_add(*_tiles, std::move(made), x, y, w, h);
  // The press comes long after this call, so the handler holds its own copy of the id rather than
  // the view.
  const std::string key(id);
  tile->pressed.connect(*this, [this, key] { _select(key); });
  tile->set_accessible_name(relic.name);
  tile->set_accessible_description(_status(id) + "   ·   " + effect_text(id));

  // The height limit keeps the picture inside low tiles, with 4 to spare above and below.
  const double sigil = std::min({columns == 3 ? 64.0 : columns == 2 ? 116.0 : 148.0, h - 8});
  auto picture = std::make_unique<RelicSigil>();
  picture->configure(id, sigil);
  RecipeBook::_add(*tile, std::move(picture), 8, (h - sigil) / 2, sigil, sigil);
  const double tx = sigil + 20;
  const double tw = w - tx - 10;
  const double name_h = (columns == 3 ? h : 66) - 4;
  const int px = columns == 3 ? 21 : 29;
  const double name_y = columns == 3 ? 2 : 10;
  RecipeBook::_wrapped(*tile, relic.name, tx, name_y, tw, name_h, px, 17, UiKit::GOLD_2)->set_name("RelicName");
  if (columns == 2) {
    // Under the shop filter the description says more than a mode caption would. Elsewhere, a
    // relic missing from SPECIAL gets the generic two-mode text.
    const bool plain = _filter == "shop";
    const auto special = SPECIAL.find(id);
    const std::string text = plain ? relic.desc : special != SPECIAL.end() ? special->second : "Два режима";
    RecipeBook::_wrapped(*tile, text, tx, name_y + 70, tw, h - name_y - 80, 18, 14,
                         plain ? UiKit::MUTED : owned(id) ? TEAL : UiKit::GOLD)
        ->set_name("TileText");
  } else if (columns == 1) {
    RecipeBook::_wrapped(*tile, effect_text(id), tx, name_y + 70, tw, h - name_y - 80, 19, 14, UiKit::MUTED)
        ->set_name("TileText");
  }
  if (owned(id)) {
    const bool chosen = id == _chosen;
    RecipeBook::_ink(*tile, chosen ? "★" : "✓", 6, h - 28, 24, 24, 18, chosen ? UiKit::GOLD : TEAL, Grimoire::C)
        ->set_name("OwnedMark");
  }
  return tile;
}

void RelicBook::_select(std::string_view id) {
  // The argument may be a view of _selected itself, as when _show() keeps the selection, so a full
  // string is made before the assignment.
  _selected = std::string(id);
  for (Button* tile : _shown) {
    // Drops the six characters of the "Relic_" prefix given in _tile(); the two have to change
    // together.
    const std::string tile_id = tile->name().substr(6);
    const bool selected = tile_id == _selected;
    const bool mine = owned(tile_id);
    // Selection outranks ownership: a selected owned tile gets the gold edge of 3, and its name
    // stays teal to show that it is owned.
    const Color edge = selected ? UiKit::GOLD : mine ? TEAL : UiKit::LINE;
    const int border = selected ? 3 : mine ? 2 : 1;
    tile->set_style_box_override("normal", UiKit::style_no_pad(UiKit::PANEL, edge, 12, border));
    tile->set_style_box_override("hover", UiKit::style_no_pad(UiKit::PANEL_2, edge, 12, border));
    tile->set_style_box_override("pressed", UiKit::style_no_pad(UiKit::PANEL_3, edge, 12, border));
    if (auto* name = tile->find_child_as<engine::Label>("RelicName")) {
      name->set_color_override("font_color", mine ? TEAL : UiKit::GOLD_2);
    }
  }
  _detail();
}

// Returns the pane's bottom edge, so that the caller can add a gap and place the next item from
// there.
double RelicBook::_effect(Control& leaf, std::string_view caption, std::string_view text, double y, double h,
                          bool active, std::string_view name) {
  // The words stand on the plate, not in it: a plate lays out its children.
  Control* pane = RecipeBook::_add(leaf, std::make_unique<Control>(std::string(name)), 40, y, LEAF_W - 80, h);
  Grimoire::_block(*pane, 0, 0, LEAF_W - 80, h, Color(0.17f, 0.11f, 0.07f, 0.08f),
                   active ? Color::hex(0x2a8f86ff) : Grimoire::RUST);
  const std::string title = (active ? "✓   " : "") + std::string(caption);
  Grimoire::_word(*pane, title, 16, 6, LEAF_W - 112, 30, 19, active ? Grimoire::GREEN : Grimoire::RUST, Grimoire::L,
                  true)
      ->set_name("Caption");
  paragraph(*pane, text, 16, 38, LEAF_W - 112, h - 40, 20, Grimoire::INK)->set_name("Text");
  return y + h;
}

// Rebuilds the whole leaf for _selected. Tactical relics get two panes and a switch or note; the
// others get one pane and a closing line. Heights are worked out downwards from y, so a change
// near the top shifts everything below.
void RelicBook::_detail() {
  UiKit::clear_children(*_leaf);
  Grimoire::parchment(*_leaf, LEAF_W, HEIGHT);
  // With an empty or unknown selection the leaf stays bare parchment, and the lookups below are
  // not reached.
  if (!GameDatabase::has_relic(_selected)) return;
  const std::string& id = _selected;
  const RelicRecord& relic = GameDatabase::relic(id);
  const bool tactical = GameDatabase::is_tactical_relic(id);
  const bool mine = owned(id);

  Grimoire::_word(*_leaf, relic.name, 40, 28, LEAF_W - 80, 48, 32, Grimoire::INK, Grimoire::C, true)
      ->set_name("SelectedRelic");
  // The tactical sigil is smaller to make room for the second pane: its disc is 239 high instead
  // of 304.
  const double sigil = tactical ? 169 : 234;
  const double disc = sigil + 70;
  auto astrolabe = std::make_unique<RelicAstrolabe>();
  astrolabe->configure(RecipeBook::color_of(relic.color, RelicSigil::UNKNOWN_COLOR));
  RecipeBook::_add(*_leaf, std::move(astrolabe), 40, 80, LEAF_W - 80, disc);
  auto picture = std::make_unique<RelicSigil>();
  picture->configure(id, sigil);
  // Added after the astrolabe and centred on it: the disc is 70 larger than the sigil, which
  // leaves 35 above and below.
  RecipeBook::_add(*_leaf, std::move(picture), (LEAF_W - sigil) / 2, 80 + (disc - sigil) / 2, sigil, sigil);

  std::string status = _status(id);
  if (_game != nullptr && id == "paired_grimoire") {
    // One matching school is named; for several, the line gives just their number.
    if (_grimoire_pairs.empty()) {
      status += "   ·   Нет подходящей пары";
    } else if (_grimoire_pairs.size() == 1) {
      status += "   ·   Пара навыков   ·   " + GameDatabase::school_name(_grimoire_pairs.front());
    } else {
      status += BookText::printed("   ·   Школ с парой   %d", static_cast<int>(_grimoire_pairs.size()));
    }
  }
  if (_game != nullptr && id == "clover") status += BookText::printed("   ·   Школы активных навыков   %d/3", _clover_schools);
  double y = 80 + disc + 4;
  Grimoire::_word(*_leaf, status, 40, y, LEAF_W - 80, 32, 19, mine ? Grimoire::GREEN : BRICK)->set_name("RelicStatus");
  y += 40;

  const auto benefit = _benefits.find(id);
  const std::string line = benefit != _benefits.end() ? benefit->second : "";
  if (tactical) {
    // The 150 covers both gaps and the footer. Here y is 363, so each pane is (716 - 363 - 150) /
    // 2 = 101.5 high; the footer then starts at 584, leaving 132 for the button and its note.
    const double pane_h = (HEIGHT - y - 150) / 2;
    // For an owned relic exactly one of the two panes is marked active, depending on whether it is
    // the chosen one; a relic neither owned nor chosen has no mark.
    y = _effect(*_leaf, "Обычный эффект", relic.desc, y, pane_h, mine && id != _chosen, "NormalEffect") + 8;
    y = _effect(*_leaf, "По условию   ·   Раз за бой", GameDatabase::tactical_text(id), y, pane_h, id == _chosen,
                "SpecialEffect") +
        10;
    if (mine && _interactive) {
      const bool chosen = id == _chosen;
      Button* change = RecipeBook::_add(
          *_leaf, UiKit::wood_button(chosen ? "Вернуть обычный эффект" : "Включить по условию", 56, 21), 40, y,
          LEAF_W - 80, 56);
      UiKit::enamel(change, "green");
      change->set_name("ChangeTactic");
      // An empty request returns the relic to its normal effect. The string is a copy because id
      // refers to _selected, which changes with the next click.
      const std::string request = chosen ? std::string() : id;
      change->pressed.connect(*this, [this, request] { tactic_requested.emit(request); });
      std::string note = "Заменяет обычный эффект только у одной реликвии.";
      if (chosen) {
        note = "Обычный эффект сейчас заменён условным.";
      } else if (!_chosen.empty()) {
        // One relic at a time can be in conditional mode, so the note names the one that would
        // lose it.
        note = "«" + GameDatabase::relic(_chosen).name + "» вернётся в обычный режим.";
      }
      Grimoire::_word(*_leaf, note, 40, y + 62, LEAF_W - 80, 30, 17, Grimoire::RUST)->set_name("TacticNote");
    } else {
      // The block reason is shown for an owned relic that cannot be switched now; otherwise the
      // general rule is explained.
      const std::string note = mine && !_block_reason.empty()
                                   ? _block_reason
                                   : std::string("У одной реликвии можно заменить обычный эффект на условный.");
      paragraph(*_leaf, note, 40, y, LEAF_W - 80, 84, 19, Grimoire::RUST)->set_name("TacticNote");
    }
    return;
  }
  std::string desc = relic.desc;
  // A benefit takes the line where the hint would stand, so the restriction from that hint moves
  // into the description.
  if (id == "paired_grimoire" && !line.empty()) desc += " Без ритуалов, оглушения и заморозки.";
  y = _effect(*_leaf, "Эффект", desc, y, HEIGHT - y - 110, false, "Effect") + 12;
  if (!line.empty()) {
    Grimoire::_word(*_leaf, line, 40, y, LEAF_W - 80, 34, 19, Grimoire::GREEN)->set_name("Benefit");
    return;
  }
  // Shown when there is no benefit text, for example without a session or for a relic not owned;
  // three relics replace the general hint with their own limits.
  std::string hint = "Действует до конца турнира";
  if (id == "clover") hint = "Вторая школа ★★★ и ульта не учитываются";
  if (id == "paired_grimoire") hint = "Без ритуалов, оглушения и заморозки";
  if (id == "hunter_boots") hint = "Промахи и удары существ не считаются";
  Grimoire::_word(*_leaf, hint, 40, y, LEAF_W - 80, 34, 18, Grimoire::RUST)->set_name("RelicHint");
}

}  // namespace velkor
