/*
 * Draws the combo spread from a snapshot: the routes, school points, acting combo, selection and
 * goal are copied into the page first, and the header, tiles and leaf are then laid out from those
 * fields. Nearly every choice of text and colour turns on a route's `needed`: negative means the
 * combo is out of reach, 0 that it is complete, and a positive number how many of its six points
 * are missing. Shared helpers place and size each piece in fixed page coordinates. Presses change
 * nothing here; they hand an id to the guide. The session is read directly only for closed
 * schools, the goal message and the check before a combo is switched on.
 */
#include "guide/recipe_book.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/font.h"
#include "engine/panel_container.h"
#include "engine/text_layout.h"
#include "engine/texture_rect.h"
#include "engine/theme.h"
#include "guide/book_text.h"
#include "guide/grimoire.h"
#include "guide/guide.h"
#include "guide/shop_advice.h"
#include "kit/school_sigil.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Label;
using engine::Vec2;

const std::map<std::string, std::string, std::less<>> RecipeBook::PANELS = {
    {"balance", "ice"}, {"prism", "velkor"}, {"mastery", "fire"}};
const std::map<std::string, std::string, std::less<>> RecipeBook::MARKS = {
    {"balance", "bastion"}, {"prism", "echo"}, {"mastery", "fracture"}};

namespace {

constexpr Color WINE = Color::hex(0x8b2b3aff);
constexpr Color GREY = Color::hex(0x6b7480ff);
constexpr Color WARM = Color::hex(0x3a2616ff);
constexpr double GAP = 12;
// 1624 - 696 = 928, which leaves a gutter of 26 between the tile page (902 wide) and the leaf.
constexpr double LEAF_X = RecipeBook::WIDTH - RecipeBook::LEAF;
constexpr double BAR_H = 62;

// Points already gathered, out of the six a combo takes: `needed` 2 gives 4. An unreachable route
// (-1) would give 7, so callers print this only after ruling out the locked case.
int held(const ComboRoute& goal) { return 6 - goal.needed; }

// Text is fitted by measuring it with a font, so a label whose theme names none is measured with
// the fallback font.
std::shared_ptr<const engine::Font> font_of(const Label& label) {
  std::shared_ptr<const engine::Font> font = label.theme_font();
  return font ? font : engine::Theme::fallback_font();
}

}  // namespace

// ---- the shared pieces

void RecipeBook::place(Control& child, double x, double y, double w, double h) {
  child.set_position(Vec2(x, y));
  child.set_size(Vec2(w, h));
  // Tiles and bars are buttons covered with words, sigils and frames. Those pieces must let the
  // mouse through, or they would take the hover and the press from the button beneath them.
  if (dynamic_cast<Button*>(&child) == nullptr) child.set_mouse_filter(MouseFilter::ignore);
}

Color RecipeBook::color_of(std::string_view text, Color fallback) { return Color::from_html(text).value_or(fallback); }

Label* RecipeBook::_ink(Control& node, std::string_view text, double x, double y, double w, double h, int px, Color hue,
                        engine::HAlign align, bool serif) {
  return Grimoire::_word(node, text, x, y, w, h, px, hue, align, serif);
}

Control* RecipeBook::_sigil(Control& node, std::string_view school, double x, double y, double px) {
  auto sigil = std::make_unique<SchoolSigil>();
  sigil->configure(school, px, true);
  return _add(node, std::move(sigil), x, y, px, px);
}

Control* RecipeBook::_vista(Control& node, std::string_view school, double alpha) {
  // Takes its size from `node`, so the node must be placed before this is called; both callers add
  // their frame through _add first. The result may be null.
  const SkillPainting::TexturePtr picture = SkillPainting::world_quarter(SkillPainting::quarter_of(school));
  if (!picture) return nullptr;  // without the painting the place stays empty
  auto vista = std::make_unique<engine::TextureRect>(picture, "Vista");
  vista->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
  vista->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  vista->set_modulate(Color(1, 1, 1, static_cast<float>(alpha)));
  // The picture keeps its proportions while covering the box, so one side can stick out; clipping
  // cuts it at the node's edge.
  node.set_clip_children(true);
  return _add(node, std::move(vista), 0, 0, node.size().x, node.size().y);
}

Control* RecipeBook::_status(Control& node, std::string_view text, double x, double y, double w, double h, Color hue) {
  Control* plate = Grimoire::_block(node, x, y, w, h, UiKit::darkened(hue, 0.78), hue);
  // The word's coordinates are relative to the plate, hence 0, 0. Callers rename the returned
  // plate, while the word inside keeps the name "Stamp".
  Grimoire::_word(*plate, text, 0, 0, w, h, 16, hue, Grimoire::C)->set_name("Stamp");
  return plate;
}

Label* RecipeBook::_wrapped(Control& node, std::string_view text, double x, double y, double w, double h, int px,
                            int floor, Color hue, engine::HAlign align, double spacing) {
  std::unique_ptr<Label> made = UiKit::label(text, px, hue, align, true);
  made->set_shadow(Color(0, 0, 0, 0), Vec2());
  made->set_outline(0, Color(0, 0, 0, 0));
  made->set_line_spacing(spacing);
  Label* label = _add(node, std::move(made), x, y, w, h);
  // Fitted after the label is attached, so the font asked for is the one it has in its place on
  // the page. The same `spacing` goes to the label and to the measurement; if they differed, the
  // chosen size could overflow the box.
  label->set_font_size(engine::TextLayout::fit_size_in_box(*font_of(*label), text, px, floor, Vec2(w, h), spacing));
  return label;
}

// ---- the page

RecipeBook& RecipeBook::present(Guide& host, const std::vector<ComboRoute>& goals, const SchoolCounts& counts,
                                const std::vector<std::string>& active, const std::string& current) {
  auto made = std::make_unique<RecipeBook>();
  made->set_custom_minimum_size(Vec2(WIDTH, HEIGHT));
  // The guide's body owns the page; the reference returned here and the host pointer kept below
  // own nothing. The host is used without a null check, whereas the session may be null and is
  // tested where it is read.
  RecipeBook& page = *host.body->add_child(std::move(made));
  page._host = &host;
  page._game = host.session;
  page._goals = goals;
  page._counts = counts;
  page._active = active;
  page._current = current;
  page._selected = host._viewed;
  page._pin = host._pin;
  // The fields above must be filled before this point: the header reads the goal and the
  // selection, the tiles read the host's touch flag, and the leaf reads all of these.
  page.build_header();
  page.build_tiles();
  page._detail();
  return page;
}

// Finds the route by id. An id without a route gets a shared blank one with `needed` -1, so
// callers treat it as out of reach and need no null check. The reference points into `_goals`,
// which must not change while it is in use.
const ComboRoute& RecipeBook::goal_of(std::string_view id) const {
  static const ComboRoute NONE = [] {
    ComboRoute none;
    none.needed = -1;
    return none;
  }();
  for (const ComboRoute& goal : _goals) {
    if (goal.id == id) return goal;
  }
  return NONE;
}

bool RecipeBook::complete(std::string_view id) const { return goal_of(id).needed == 0; }

// A school is closed when the running game does not list it among its active schools. Without a
// game no school counts as closed.
bool RecipeBook::closed(std::string_view school) const {
  return _game != nullptr && !BookText::contains(_game->active_schools, school);
}

// Sort key for the pair tiles, lowest first: the acting combo (-2), then complete ones (0), then
// by missing points, and unreachable ones (100) last. A combo lacking two points thus comes before
// one lacking three.
int RecipeBook::_priority(std::string_view id) const {
  if (!_current.empty() && id == _current) return -2;
  const ComboRoute& goal = goal_of(id);
  return goal.needed < 0 ? 100 : goal.needed;
}

void RecipeBook::build_header() {
  _ink(*this, "Любые школы", 0, 0, 360, 40, 28, UiKit::GOLD_2, Grimoire::L, true);
  // The notice about a lost goal appears only while another combo is selected. When the lost goal
  // itself is selected, its leaf already carries the button that removes it.
  const ComboRoute& pinned = goal_of(_pin);
  if (!_pin.empty() && pinned.needed < 0 && _pin != _selected) {
    _ink(*this, "Цель закрыта", 380, 0, 170, 40, 18, UiKit::RED, Grimoire::R);
    const std::string caption = "Снять цель  ·  " + GameDatabase::recipe_info(_pin).name + "  ×";
    Button* clear = _add(*this, UiKit::quiet_button(caption), 560, 2, LEFT - 560, 36);
    clear->set_name("Pin_" + _pin);
    // A local copy, because a lambda cannot capture a member by name. The guide gets the pinned id
    // itself: the same call serves to set a goal and to remove it, as in detail_buttons.
    const std::string pin = _pin;
    clear->pressed.connect(*this, [this, pin] { _host->_set_pin(pin); });
  } else if (!_current.empty()) {
    _ink(*this, "В бою   ·   " + GameDatabase::recipe_info(_current).name, 380, 0, LEFT - 380, 40, 19, UiKit::GREEN,
         Grimoire::R);
  } else {
    _ink(*this, "В бою действует одно сочетание", 380, 0, LEFT - 380, 40, 18, UiKit::MUTED, Grimoire::R);
  }
}

void RecipeBook::build_tiles() {
  // The row is cut for three formations: (902 - 24) / 3, about 292.7 each. A fourth would run past
  // the tile page.
  const double free_w = (LEFT - 2 * GAP) / 3;
  double x = 0;
  for (const FormationRecord& formation : GameDatabase::formations()) {
    _tile(formation.id, x, 48, free_w, 150, true);
    x += free_w + GAP;
  }
  _ink(*this, "Пары школ", 0, 210, 360, 38, 26, UiKit::GOLD_2, Grimoire::L, true);
  _ink(*this, "4 + 2    ·    В любом порядке", 380, 210, LEFT - 380, 38, 18, UiKit::MUTED, Grimoire::R);

  // Only ids are sorted, so the catalog's own order stays as it is.
  std::vector<std::string> recipes;
  for (const RecipeRecord& recipe : GameDatabase::recipes()) recipes.push_back(recipe.id);
  // Equal priorities keep the catalog's order.
  std::stable_sort(recipes.begin(), recipes.end(),
                   [this](const std::string& a, const std::string& b) { return _priority(a) < _priority(b); });
  // Two columns of (902 - 12) / 2 = 445, filled row by row. Index 3 is column 1, row 1, and lands
  // at x 457, y 338. Five rows end at 666, just above the hint line at 680; a sixth would run
  // through it.
  const double pair_w = (LEFT - GAP) / 2;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const double col = static_cast<double>(i % 2);
    const double row = static_cast<double>(i / 2);
    _tile(recipes[i], col * (pair_w + GAP), 254 + row * 84, pair_w, 76, false);
  }
  _hint = _wrapped(*this, _default_hint, 0, 680, LEFT, 34, 18, 14, UiKit::MUTED);
  _hint->set_name("RecipeHint");
}

// `free` must match the catalog the id comes from: true looks it up among the formations, false
// among the two-school recipes. The two kinds share the button, its states and its handlers, and
// part ways only at the layout.
Button* RecipeBook::_tile(std::string_view id, double x, double y, double w, double h, bool free) {
  const CombinationRecord& info = GameDatabase::recipe_info(id);
  const ComboRoute& goal = goal_of(id);
  const bool locked = goal.needed < 0;
  const bool selected = id == _selected;
  const bool done = goal.needed == 0;
  // A formation has its own colour; a pair takes the light of its first school. Gold stands in
  // when the colour text does not read.
  const Color hue = free ? color_of(GameDatabase::formation(id).color, UiKit::GOLD)
                         : color_of(GameDatabase::school_light(GameDatabase::recipe(id).schools[0]), UiKit::GOLD);

  // _show_hint cuts the five characters of "Pair_" off this name to get the id back, so the prefix
  // and that cut must change together.
  auto made = std::make_unique<Button>("", "Pair_" + std::string(id));
  // The first match wins: selected, complete, out of reach, then the plain hue. A selected combo
  // therefore keeps its gold edge even when it is complete or locked.
  const Color edge = selected ? UiKit::GOLD : done ? UiKit::GREEN : locked ? GREY : UiKit::soft_color(hue, 0.5);
  const Color fill = selected ? WARM : UiKit::mixed(UiKit::PANEL, hue, locked ? 0.03 : 0.12);
  const int border = selected ? 3 : 1;
  made->set_style_box_override("normal", UiKit::style_no_pad(fill, edge, 12, border));
  made->set_style_box_override("hover", UiKit::style_no_pad(UiKit::lightened(fill, 0.08), edge, 12, border));
  made->set_style_box_override("pressed", UiKit::style_no_pad(UiKit::darkened(fill, 0.25), edge, 12, border));
  made->set_style_box_override("hover_pressed", UiKit::style_no_pad(UiKit::darkened(fill, 0.25), edge, 12, border));
  Button* tile = _add(*this, std::move(made), x, y, w, h);
  // The handlers run long after this call, and `id` may view a string in build_tiles' local list,
  // so they hold their own copy.
  const std::string key(id);
  tile->pressed.connect(*this, [this, key] { _host->_view_recipe(key); });
  // With touch there is no hover, so the hint handlers are left out. Otherwise keyboard focus
  // shows and clears the hint just as the mouse does.
  if (!_host->_touch) {
    const std::string desc = info.desc;
    tile->mouse_entered.connect(*this, [this, tile, desc] { _show_hint(*tile, desc); });
    tile->focus_entered.connect(*this, [this, tile, desc] { _show_hint(*tile, desc); });
    tile->mouse_exited.connect(*this, [this, tile] { _hide_hint(*tile); });
    tile->focus_exited.connect(*this, [this, tile] { _hide_hint(*tile); });
  }
  const std::string points = locked ? std::string("Недоступно") : BookText::printed("%d из 6", held(goal));
  // The button has no text of its own, only child labels, so its name, shape and points are
  // spelled out for accessibility.
  tile->set_accessible_name(info.name + "   " + GameDatabase::recipe_shape(id) + "   " + points);
  tile->set_accessible_description(info.desc);

  // Acting in battle outranks being the goal, which outranks being complete: a finished combo that
  // is still pinned reads "Цель", not "✓". A goal out of reach gets no status.
  std::string status;
  if (!_current.empty() && id == _current) {
    status = "В бою";
  } else if (id == _pin && !locked) {
    status = "Цель";
  } else if (done) {
    status = "✓";
  }
  const std::string code = locked ? std::string("Закрыто") : !status.empty() ? status : BookText::printed("%d/6", held(goal));
  const Color code_hue = locked ? UiKit::MUTED : status == "Цель" ? UiKit::GOLD : done ? UiKit::GREEN : UiKit::DIM;

  // Formations get the wide layout with a backdrop, a medallion and a segment bar; an id missing
  // from either table simply goes without that picture.
  if (free) {
    auto it = PANELS.find(id);
    auto frame = std::make_unique<Control>("Backdrop");
    Control* back = _add(*tile, std::move(frame), 2, 2, w - 4, h - 4);
    if (it != PANELS.end()) _vista(*back, it->second, 0.22);
    auto mark = MARKS.find(id);
    if (mark != MARKS.end()) _add(*tile, UiKit::medallion(mark->second, 64), 14, 14, 64, 64);
    _ink(*tile, info.name, 88, 14, w - 100, 34, 24, locked ? UiKit::MUTED : UiKit::GOLD_2, Grimoire::L, true)
        ->set_name("PairName");
    _ink(*tile, GameDatabase::recipe_shape(id), 88, 50, w - 180, 28, 18, hue);
    _ink(*tile, code, w - 110, 50, 96, 28, 18, code_hue, Grimoire::R)->set_name("Code");
    if (!locked) _progress(*tile, goal, 14, h - 40, w - 28, hue);
    return tile;
  }

  // A pair's sigils are 40 wide but set 30 apart, so they overlap by 10.
  const RecipeRecord& recipe = GameDatabase::recipe(id);
  for (int i = 0; i < 2; ++i) {
    Control* sigil = _sigil(*tile, recipe.schools[static_cast<std::size_t>(i)], 10 + i * 30, 18, 40);
    if (locked) sigil->set_modulate(Color(1, 1, 1, 0.4f));
  }
  _ink(*tile, info.name, 92, 6, w - 230, 34, 22, locked ? UiKit::MUTED : UiKit::GOLD_2, Grimoire::L, true)
      ->set_name("PairName");
  _ink(*tile, GameDatabase::school_name(recipe.schools[0]) + " + " + GameDatabase::school_name(recipe.schools[1]), 92,
       40, w - 230, 28, 16, UiKit::DIM);
  // Tells the two reasons for a locked pair apart: one of its schools is closed in this game, or
  // too few cards are left. This replaces the general "Закрыто" worked out above.
  if (locked) {
    const bool shut = closed(recipe.schools[0]) || closed(recipe.schools[1]);
    _ink(*tile, shut ? "Закрыто" : "Нет карт", w - 130, 20, 116, 36, 18, UiKit::MUTED, Grimoire::R)->set_name("Code");
  } else if (!status.empty()) {
    // A status gets a stamp, while a bare count such as "4/6" is plain text. Both carry the name
    // "Code".
    _status(*tile, code, w - 110, 22, 96, 32, code_hue)->set_name("Code");
  } else {
    _ink(*tile, code, w - 130, 20, 116, 36, 19, code_hue, Grimoire::R)->set_name("Code");
  }
  return tile;
}

// Draws one segment per target point, grouped by school. With targets 3 and 3 in a width of 264.7,
// the four inner gaps take 16 and the gap between groups 14, leaving about 39.1 for each of the
// six segments.
void RecipeBook::_progress(Control& node, const ComboRoute& goal, double x, double y, double w, Color hue) {
  constexpr double SEGMENT_GAP = 4;
  constexpr double GROUP_GAP = 14;
  int segments = 0;
  for (int target : goal.targets) segments += target;
  // A route without targets draws nothing; this also keeps the width below from being divided by
  // zero.
  if (segments <= 0) return;
  const int groups = static_cast<int>(goal.targets.size());
  const double width = (w - (segments - groups) * SEGMENT_GAP - (groups - 1) * GROUP_GAP) / segments;
  double at = x;
  for (std::size_t i = 0; i < goal.targets.size(); ++i) {
    // A target with no school assigned yet counts as 0 points and stays grey. Points beyond the
    // target light nothing more, since the loop stops at the target.
    const int count = i < goal.pair.size() ? _counts.of(goal.pair[i]) : 0;
    for (int j = 0; j < goal.targets[i]; ++j) {
      const Color lit = goal.needed == 0 ? UiKit::GREEN : hue;
      _add(node, UiKit::rule(j < count ? lit : GREY, 10), at, y, width, 10)->set_name("Segment");
      at += width + SEGMENT_GAP;
    }
    // The last segment has already moved on by the small gap, so only the difference is added.
    at += GROUP_GAP - SEGMENT_GAP;
  }
}

void RecipeBook::_show_hint(Button& button, std::string_view text) {
  // The tiles are built before the hint line, so the label may not exist yet.
  if (_hint == nullptr) return;
  // Expects a button named by _tile: the five characters of "Pair_" are cut off and the rest is
  // looked up as the combo's id.
  const std::string line = GameDatabase::recipe_info(button.name().substr(5)).name + "   ·   " + std::string(text);
  _hint->set_text(line);
  _hint->set_color_override("font_color", UiKit::GOLD_2);
  _hint->set_font_size(engine::TextLayout::fit_size(*font_of(*_hint), line, 18, 14, LEFT));
  // Remembers which tile the line speaks for, so that _hide_hint can tell a late exit from a
  // current one.
  _preview = &button;
}

void RecipeBook::_hide_hint(Button& button) {
  // When the pointer or focus moves to another tile, the old tile's exit can arrive after the new
  // one's entry. Only the tile that owns the line may clear it, or the new hint would vanish.
  if (_hint == nullptr || _preview != &button) return;
  _preview = nullptr;
  _hint->set_text(_default_hint);
  _hint->set_color_override("font_color", UiKit::MUTED);
  _hint->set_font_size(engine::TextLayout::fit_size(*font_of(*_hint), _default_hint, 18, 14, LEFT));
}

// ---- the leaf

void RecipeBook::_detail() {
  auto made = std::make_unique<Control>("RecipeDetails");
  Control& leaf = *_add(*this, std::move(made), LEAF_X, 0, LEAF, HEIGHT);
  Grimoire::parchment(leaf, LEAF, HEIGHT);
  const std::string id = _selected;
  const bool free = GameDatabase::has_formation(id);
  // An empty or unknown selection leaves blank parchment. Everything below looks the id up in the
  // catalog and relies on this check.
  if (!free && !GameDatabase::has_recipe(id)) return;
  const ComboRoute& goal = goal_of(id);
  const bool locked = goal.needed < 0;

  detail_banner(leaf, id, goal, locked);
  // The bars return the y at which the rest of the leaf goes on. It is 408 however many bars are
  // drawn, so the message and the effect do not shift between combos.
  const double below = detail_bars(leaf, id, goal, free, locked);

  auto message = _ink(leaf, _message(id, goal, free, locked), 36, below, LEAF - 72, 34, 20,
                      locked ? WINE : Grimoire::GREEN, Grimoire::C);
  message->set_name("GoalSummary");

  const CombinationRecord& info = GameDatabase::recipe_info(id);
  Grimoire::_line(leaf, 36, below + 42, LEAF - 72, Grimoire::RUST);
  _ink(leaf, "Эффект в бою", 36, below + 50, 300, 32, 22, Grimoire::INK, Grimoire::L, true);
  // A positive cooldown is printed as an interval; zero or less means the effect comes once. For
  // "dawn" the interval is that of its armour, so the line says so.
  std::string pace = info.cooldown > 0 ? "Раз в " + UiKit::fmt_float(info.cooldown, 1) + " с" : "Один раз";
  if (id == "dawn") pace = "Броня раз в " + UiKit::fmt_float(info.cooldown, 1) + " с";
  _ink(leaf, pace, LEAF - 336, below + 50, 300, 32, 18, Grimoire::RUST, Grimoire::R);
  const bool dawn = id == "dawn";
  // With `below` at 408 this is 716 - 150 - 494 = 72, and 96 for "dawn", whose counter line sits
  // 24 lower to make room. "dawn" also starts from a smaller size with tighter lines.
  const double text_h = std::max(60.0, HEIGHT - 150 - (below + 86) + (dawn ? 24 : 0));
  _wrapped(leaf, info.desc, 36, below + 86, LEAF - 72, text_h, dawn ? 21 : 24, 15, Grimoire::INK, Grimoire::L,
           dawn ? -3 : 0)
      ->set_name("BattleEffect");
  _ink(leaf, "Контрмера   ·   " + info.counter, 36, HEIGHT - 136 + (dawn ? 24 : 0), LEAF - 72, 30, 17, WINE)
      ->set_name("Counter");
  detail_buttons(leaf, id, locked);
}

void RecipeBook::detail_banner(Control& leaf, std::string_view id, const ComboRoute& goal, bool locked) {
  const bool free = GameDatabase::has_formation(id);
  const CombinationRecord& info = GameDatabase::recipe_info(id);
  auto frame = std::make_unique<Control>("Banner");
  // Must be placed before _vista, which reads its size.
  Control& banner = *_add(leaf, std::move(frame), 24, 24, LEAF - 48, 124);
  const auto panel = PANELS.find(id);
  _vista(banner, free ? (panel != PANELS.end() ? panel->second : "") : GameDatabase::recipe(id).schools[0], 0.35);
  if (free) {
    const auto mark = MARKS.find(id);
    if (mark != MARKS.end()) _add(banner, UiKit::medallion(mark->second, 88), 16, 18, 88, 88);
  } else {
    const RecipeRecord& recipe = GameDatabase::recipe(id);
    _sigil(banner, recipe.schools[0], 14, 32, 56);
    _sigil(banner, recipe.schools[1], 56, 32, 56);
  }
  _ink(banner, info.name, 128, 16, LEAF - 200, 48, 34, Grimoire::INK, Grimoire::L, true)->set_name("PairName");
  // The order differs from the tile's: here complete comes before goal, so a finished combo that
  // is pinned reads "Собрано" on the leaf and "Цель" on its tile.
  std::string tag;
  if (!_current.empty() && id == _current) {
    tag = "В бою";
  } else if (locked) {
    tag = "Недоступно";
  } else if (goal.needed == 0) {
    tag = "Собрано";
  } else if (id == _pin) {
    tag = "Ваша цель";
  } else {
    tag = BookText::printed("Собрано  %d/6", held(goal));
  }
  std::string line = GameDatabase::recipe_shape(id) + "    ·    " + tag;
  if (_host->_prefs.has("unlocked", id)) line += "    ·    Испытано";
  _ink(banner, line, 128, 70, LEAF - 200, 34, 19, goal.needed == 0 ? Grimoire::GREEN : Grimoire::RUST)
      ->set_name("Tag");
}

double RecipeBook::detail_bars(Control& leaf, std::string_view id, const ComboRoute& goal, bool free, bool locked) {
  // Starts with the wording for pairs; the formations replace it by id. The open choice between
  // two schools is tested last and so overrides them all.
  std::string heading = "4 очка и 2 очка в любом порядке";
  if (id == "prism") heading = "По 2 очка в трёх школах";
  if (id == "balance") heading = "По 3 очка в двух школах";
  if (id == "mastery") heading = "6 очков в одной школе";
  if (goal.either) heading = "Ещё очко любой из двух школ";
  _ink(leaf, heading, 36, 158, LEAF - 72, 32, 21, Grimoire::INK, Grimoire::C, true)->set_name("Heading");

  std::vector<std::string> schools = goal.pair;
  std::vector<int> targets = goal.targets;
  // A locked pair whose route names no schools still shows its own two from the catalog, with
  // targets 4 and 2. A formation has no fixed schools to fall back on, so it gets the line about
  // too few cards instead.
  if (!free && locked && schools.empty()) {
    const RecipeRecord& recipe = GameDatabase::recipe(id);
    schools.assign(recipe.schools.begin(), recipe.schools.end());
    targets = {4, 2};
  }
  constexpr double TOP = 198;
  if (schools.empty()) {
    _ink(leaf, "В запасе осталось мало карт для этой цели.", 36, TOP + 60, LEAF - 72, 34, 19, WINE, Grimoire::C);
    // The same height as three bars, so the text below stays in place.
    return TOP + 3 * (BAR_H + 8);
  }
  // Up to three bars are centred in a space for three: three start at y 198, two at 233, one at
  // 268.
  const std::size_t shown = std::min<std::size_t>(schools.size(), 3);
  // Fewer bars start lower.
  double y = TOP + static_cast<double>(3 - shown) * (BAR_H + 8) / 2;
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string& school = schools[i];
    // While either school could still become the main one, both bars aim for 4 points. A school
    // without a target of its own counts as the 2-point side.
    const int target = goal.either ? 4 : (i < targets.size() ? targets[i] : 2);
    const int count = _counts.of(school);
    const bool shut = closed(school);
    // The count is capped at the target, so 5 points toward 4 read "4 / 4".
    const std::string score = shut ? std::string("Закрыта") : BookText::printed("%d / %d", std::min(count, target), target);
    std::string label = GameDatabase::school_name(school);
    // A formation takes any schools, so one in which the player has no points is only an example.
    if (free && count == 0) label += "   ·   пример";

    auto made = std::make_unique<Button>("", "Browse_" + school);
    made->set_style_box_override("normal", UiKit::style_no_pad(Color(0.17f, 0.11f, 0.07f, 0.10f), Grimoire::RUST, 10));
    made->set_style_box_override("hover", UiKit::style_no_pad(Color(0.17f, 0.11f, 0.07f, 0.2f), UiKit::GOLD, 10));
    Button* bar = _add(leaf, std::move(made), 36, y, LEAF - 72, BAR_H);
    bar->pressed.connect(*this, [this, school] { _host->_browse(school); });
    bar->set_accessible_name(label + "   " + score + "   ·   Открыть школу");
    _sigil(*bar, school, 10, 9, 44);
    _ink(*bar, label, 62, 0, 220, BAR_H, 20, Grimoire::INK, Grimoire::L, true);
    if (!shut) {
      // The pips share about 170 and stand at most 43 apart: four get a pitch of 42.5, six about
      // 28.3. The row is centred on x 382, so the first of four starts at 382 - 63.75 - 9 =
      // 309.25, the 9 being half a pip.
      const double pitch = std::min(43.0, 170.0 / target);
      const double span = pitch * (target - 1);
      const double centre = 62 + 220 + 100;
      const Color light = color_of(GameDatabase::school_light(school), UiKit::GOLD);
      for (int p = 0; p < target; ++p) {
        const double px = centre - span / 2 + p * pitch - 9;
        if (p < count) {
          _add(*bar, UiKit::make_diamond(18, light), px, BAR_H / 2 - 9, 18, 18)->set_name("PipLit");
        } else {
          _add(*bar, UiKit::make_diamond(18, GREY), px, BAR_H / 2 - 9, 18, 18)->set_name("Pip");
          // A smaller dark diamond on the grey one leaves a rim of 2, so the pip looks hollow.
          _add(*bar, UiKit::make_diamond(14, Color::hex(0x241a12ff)), px + 2, BAR_H / 2 - 7, 14, 14);
        }
      }
    }
    _ink(*bar, score, LEAF - 72 - 170, 0, 120, BAR_H, 20, count >= target && !shut ? Grimoire::GREEN : Grimoire::INK,
         Grimoire::R)
        ->set_name("Score");
    _ink(*bar, "›", LEAF - 72 - 40, 0, 30, BAR_H, 26, UiKit::GOLD, Grimoire::C);
    y += BAR_H + 8;
  }
  return TOP + 3 * (BAR_H + 8);
}

void RecipeBook::detail_buttons(Control& leaf, std::string_view id, bool locked) {
  constexpr double Y = HEIGHT - 96;
  constexpr double H = 60;
  const bool pinned = id == _pin;
  // A locked combo offers no button, except when it is the goal: the player must still be able to
  // remove it here.
  if (locked && !pinned) {
    _ink(leaf, "В этой партии выберите другое сочетание", 36, Y, LEAF - 72, H, 20, WINE, Grimoire::C);
    return;
  }
  // The second button needs a combo that the build completes, that is not already acting, and a
  // guide that takes decisions. The two then share the row at (624 - 12) / 2 = 306 each; otherwise
  // the goal button takes all 624.
  const bool toggle = BookText::contains(_active, id) && id != _current && _host->_interactive();
  const std::string caption = pinned ? "Снять цель" : toggle ? "Цель магазина" : "Выбрать целью магазина";
  const double width = toggle ? (LEAF - 72 - GAP) / 2 : LEAF - 72;
  Button* pin = _add(leaf, UiKit::wood_button(caption, static_cast<int>(H), 21), 36, Y, width, H);
  UiKit::enamel(pin, toggle || pinned ? "blue" : "green");
  pin->set_name("Pin_" + std::string(id));
  const std::string key(id);
  pin->pressed.connect(*this, [this, key] { _host->_set_pin(key); });
  if (!toggle) return;
  Button* enable = _add(leaf, UiKit::wood_button("Включить в бою", static_cast<int>(H), 21), 36 + width + GAP, Y,
                        width, H);
  UiKit::enamel(enable, "green");
  enable->set_name("Enable_" + key);
  enable->pressed.connect(*this, [this, key] {
    // Checked again at the press: the build or the guide may have changed.
    if (_game == nullptr || !_host->_interactive()) return;
    const TournamentSeat& seat = _game->get_player();
    const std::vector<std::string> collected = GameDatabase::available_recipes(seat.build);
    // Nothing is sent if the build no longer completes the combo or if it is already the acting
    // one. A seat without a stored choice passes "" here.
    if (!BookText::contains(collected, key) || GameDatabase::active_recipe(seat.build, seat.recipe.value_or("")) == key) return;
    _host->_decision("recipe", key);
  });
}

// Picks one line for the leaf, the first that applies: why the combo is locked, that it is
// complete, the open choice of school, a fitting card in the shop, the single missing point, full
// slots, and last a general tip.
std::string RecipeBook::_message(std::string_view id, const ComboRoute& goal, bool free, bool locked) const {
  if (locked) {
    // Only a pair can be locked by a closed school, and only a running game can tell. The first
    // closed one is named; in the other cases the reason given is the cards.
    if (!free && _game != nullptr) {
      for (const std::string& school : GameDatabase::recipe(id).schools) {
        if (closed(school)) return "Школа «" + GameDatabase::school_name(school) + "» закрыта в этой партии";
      }
    }
    return free ? "Попробуйте другие сочетания" : "Для сочетания не хватит карт";
  }
  if (goal.needed == 0) {
    if (!_current.empty() && id == _current) return "Сочетание собрано   ·   Действует в бою";
    return _host->_interactive() ? "Сочетание собрано   ·   Можно включить вместо текущего" : "Сочетание собрано";
  }
  if (goal.either) return "Выберите, какую школу довести до четырёх очков";
  if (id == _pin && _host->_interactive() && _game != nullptr) {
    // The goal is planned afresh against the current shop. The id is compared because the plan may
    // not be for this combo; then the later lines answer instead.
    const ComboRoute route = ShopAdvice::plan(*_game, _pin);
    if (route.id == id) {
      const std::vector<ShopOffer> offers = _game->get_player().shop_offers;
      for (int slot : route.picks) {
        // Picks are slot numbers, so one outside the present offers is skipped rather than read.
        if (slot < 0 || static_cast<std::size_t>(slot) >= offers.size()) continue;
        const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
        // Sold offers cannot be bought, and a mystery offer must not have its card named here. The
        // first pick that passes is shown; if none does, the search for a message goes on below.
        if (offer.mystery || offer.sold || !GameDatabase::has_skill(offer.skill_id)) continue;
        const SkillRecord& card = GameDatabase::skill(offer.skill_id);
        return "В магазине   ·   " + GameDatabase::school_name(card.school) + "   ·   " + card.name;
      }
    }
  }
  // A school is named only when one point is missing and a single school can supply it; with
  // several useful schools the line would mislead.
  if (goal.needed == 1 && goal.useful.size() == 1) {
    return "Нужно очко школы «" + GameDatabase::school_name(goal.useful.front()) + "»";
  }
  if (_game != nullptr) {
    const TournamentSeat& seat = _game->get_player();
    // With every slot taken, a further point has to come from raising a card to three stars, which
    // is what this line tells the player.
    if (static_cast<int>(seat.build.size()) >= GameSession::max_slots(seat)) {
      return "Места заняты   ·   Вторая школа откроется на ★★★";
    }
  }
  return free ? "Подойдут любые школы с нужным числом очков" : "Нажмите на школу, чтобы посмотреть её навыки";
}

}  // namespace velkor
