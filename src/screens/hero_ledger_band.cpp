// The shop's attribute band: five cells with the hero's most telling
// numbers, which flash after a change and preview a purchase on hover.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "core/utf8.h"
#include "engine/button.h"
#include "engine/display.h"
#include "engine/font.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "engine/tween.h"
#include "kit/audio_fx.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/hero_ledger.h"
#include "screens/hero_stats.h"
#include "screens/stat_rune.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::Rect2;

constexpr Color BAND_FILL = Color::hex(0x15121dee);
constexpr Color BAND_EDGE = Color::hex(0x907453aa);
constexpr Color RULE = Color::hex(0x614e41ff);
constexpr double CELL_W = 180;
constexpr double CELL_H = 70;
// A cell starts each 186 units and is 180 wide, which leaves a gap of 6: cell 0 ends at 186, the
// rule stands at 188 and cell 1 starts at 192.
constexpr double PITCH = 186;
constexpr std::string_view ULT_TAG = "Ульта · 100";
// Ids that go first into the chosen cells after the base rows when they
// flashed, and then the ids tried before the rest of the snapshot.
constexpr std::array<std::string_view, 6> FLASH_FIRST = {"poison", "heal", "lifesteal", "armor", "shield", "period"};
constexpr std::array<std::string_view, 8> PREFERRED = {"heal",   "poison", "lifesteal", "burn",
                                                       "shield", "armor",  "period",    "crit"};
// Kinds whose cell title names the row's origin.
constexpr std::array<std::string_view, 5> NAMED_KINDS = {"heal", "poison", "burn", "damage", "cd"};

// Text that does not parse as a colour gives white, so a bad tint still leaves the number
// readable.
Color html(std::string_view text) { return Color::from_html(text).value_or(Color::white()); }

// An id without a colon comes back whole, because substr clamps the npos that find returns;
// "heal:x" gives "heal".
std::string kind_of(std::string_view id) { return std::string(id.substr(0, id.find(':'))); }

bool contains(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

std::string one_line(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

// The parent takes ownership of the rune; the returned pointer is borrowed and lasts no longer
// than the parent keeps the child.
Control* HeroLedger::_rune(Control& parent, std::string_view id, Color colour) {
  return parent.add_child(std::make_unique<StatRune>(id, colour));
}

// The order matters: the old snapshot is saved before `current` is replaced, and `_flash` is
// filled before display, which reads it to choose and tint the cells. The flash itself comes last,
// since it needs both the new labels and `shown`.
void HeroLedger::mount(const BandView& view, const GameSession& game) {
  // These tweens animate labels of the previous build, which the view has already freed, so they
  // are stopped before anything new is made.
  for (const auto& tween : _tweens) {
    if (tween) tween->stop();
  }
  _tweens.clear();
  cells.clear();
  shown.clear();
  // A cached forecast was computed from the seat as it stood at the last mount, so it may no
  // longer match the new snapshot.
  _forecasts.clear();
  const std::optional<StatSnapshot> old = current;
  const TournamentSeat& seat = game.get_player();
  current = HeroStats::snapshot(seat, game.active_schools);
  ++snapshots_taken;
  _flash.clear();
  if (old && !_empty(*old)) {
    for (StatChange& change : changes(*old, *current, "")) _flash.insert_or_assign(change.id, std::move(change));
  }
  _build(view);
  display(view);
  if (!_flash.empty() && !AudioFX::reduced_effects()) _flash_cells();
}

void HeroLedger::_build(const BandView& view) {
  // Without a parent `cells` stays empty; display then returns at once and _flash_cells has
  // nothing to walk.
  if (view.parent == nullptr) return;
  // The width is 186 * 5 + 170 = 1100: five cells and the button after them.
  engine::Panel* band = view.plate(*view.parent, {{0, 0}, {PITCH * MAX_CELLS + 170, CELL_H + 12}}, BAND_FILL,
                                   BAND_EDGE, 14, 1);
  band->set_name("Attributes");
  band->set_mouse_filter(Control::MouseFilter::pass);
  for (int i = 0; i < MAX_CELLS; ++i) {
    const double x = 6 + i * PITCH;
    if (i > 0) view.plate(*band, {{x - 4, 10}, {1, CELL_H - 8}}, RULE, Color::transparent(), 0, 0)
                   ->set_name("Rule" + std::to_string(i));
    BandCell cell;
    cell.box = view.plate(*band, {{x, 6}, {CELL_W, CELL_H}}, Color::transparent(), Color::transparent(), 8, 0);
    cell.box->set_name("Stat" + std::to_string(i));
    cell.box->set_mouse_filter(Control::MouseFilter::stop);
    cell.box->set_cursor_shape(engine::CursorShape::pointing_hand);
    // _open_stat: a left press on a cell opens all attributes.
    cell.box->gui_input.connect(*cell.box, [open = view.show_attributes](engine::InputEvent& event) {
      // Other input returns before accept, so it is left unconsumed. The callback was copied into
      // the lambda and may be empty, hence the test below.
      if (!event.is_button_press(engine::MouseButton::left)) return;
      event.accept();
      if (open) open();
    });
    // The rune and both texts start blank; _fill gives them their row, and display may refill the
    // same widgets many times between two mounts.
    cell.icon = _rune(*cell.box, "", UiKit::LEDGER_GOLD);
    cell.icon->set_position({5, 14});
    cell.icon->set_size({42, 42});
    cell.title = view.txt(*cell.box, "", {{52, 2}, {CELL_W - 56, 28}}, 21, UiKit::LEDGER_GOLD);
    cell.title->set_name("Title");
    cell.number = view.txt(*cell.box, "", {{52, 28}, {CELL_W - 56, 40}}, 29, UiKit::GOLD_2);
    cell.number->set_name("Number");
    // Beside the value (short whenever the tag shows), not over the title.
    cell.ult = view.txt(*cell.box, ULT_TAG, {{CELL_W - 78, 40}, {76, 22}}, 16, html(MINT));
    cell.ult->set_name("Ult");
    cell.ult->set_visible(false);
    cells.push_back(cell);
  }
  // The button starts at 6 + 5 * 186 = 936 and ends at 1094, which keeps the 6 unit margin inside
  // the band.
  engine::Button* all = view.button(*band, "Характеристики  ›", {{6 + MAX_CELLS * PITCH, 10}, {158, CELL_H - 8}},
                                    view.show_attributes);
  all->set_name("AllStats");
  all->set_font_size_override("font_size", 22);
}

// Works in three passes: gather the rows, list candidate ids by priority in `chosen`, then keep
// the first five that exist and have distinct labels. The base ids lead in both modes; after them
// come the forecast's changes or the flashed ids, then PREFERRED, then the rest.
void HeroLedger::display(const BandView& view, const std::optional<StatSnapshot>& future, std::string_view skill) {
  if (!current || cells.empty()) return;
  // An absent or empty future falls back to the current numbers, so a card that cannot be
  // simulated shows the plain band.
  const bool forecast = future.has_value() && !_empty(*future);
  // Rows by plain id; the changes of the forecast replace or join them.
  std::vector<std::pair<std::string, StatRow>> rows;
  for (auto& [key, row] : _indexed(*current)) rows.emplace_back(key, row);
  std::map<std::string, StatChange, std::less<>> changed;
  std::vector<std::string> chosen(BASE.begin(), BASE.end());
  const auto holds = [&rows](std::string_view id) {
    return std::any_of(rows.begin(), rows.end(), [id](const auto& entry) { return entry.first == id; });
  };
  if (forecast) {
    for (const StatChange& change : changes(*current, *future, skill)) {
      StatRow row{change.id, change.label, change.value, change.hint, 0.0, change.source, change.sources, {}};
      auto same = std::find_if(rows.begin(), rows.end(), [&](const auto& e) { return e.first == change.id; });
      if (same != rows.end()) {
        // Replacing in place keeps the row's position, while a row that the purchase would add
        // goes to the end; either way the lookups below find it by id.
        same->second = row;
      } else {
        rows.emplace_back(change.id, row);
      }
      changed.insert_or_assign(change.id, change);
      if (!contains(chosen, change.id)) chosen.push_back(change.id);
    }
  } else {
    // A flashed id must still be held: a change can describe a row that the new snapshot has lost,
    // and such a row has nothing to show.
    for (std::string_view id : FLASH_FIRST) {
      if (_flash.contains(id) && holds(id) && !contains(chosen, id)) chosen.emplace_back(id);
    }
    // The remaining flashed ids follow in the map's key order, so the choice does not depend on
    // the order of the changes.
    for (const auto& [id, change] : _flash) {
      if (holds(id) && !contains(chosen, id)) chosen.push_back(id);
    }
  }
  for (std::string_view id : PREFERRED) {
    if (holds(id) && !contains(chosen, id)) chosen.emplace_back(id);
  }
  for (const auto& [id, row] : rows) {
    if (!contains(chosen, id)) chosen.push_back(id);
  }
  // Distinct labels, at most five.
  std::vector<std::string> kept;
  std::vector<std::string> labels;
  // If "heal" and "heal:x" shared a label, the candidates atk, hp, mana, heal, heal:x, poison
  // would keep atk, hp, mana, heal and poison.
  for (const std::string& id : chosen) {
    if (static_cast<int>(kept.size()) == MAX_CELLS) break;
    auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& e) { return e.first == id; });
    // A candidate without a row, such as a base stat missing from the snapshot, is passed over
    // without using up a cell.
    if (found == rows.end() || contains(labels, found->second.label)) continue;
    kept.push_back(id);
    labels.push_back(found->second.label);
  }
  // Position i here must match cell i, because _flash_cells pairs the two by index.
  shown = kept;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    BandCell& cell = cells[i];
    if (cell.box == nullptr) continue;
    cell.box->set_visible(i < kept.size());
    if (i >= kept.size()) continue;
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto& e) { return e.first == kept[i]; });
    const auto change = changed.find(kept[i]);
    _fill(view, i, found->second, change != changed.end() ? &change->second : nullptr, forecast);
  }
}

void HeroLedger::_fill(const BandView& view, std::size_t index, const StatRow& row, const StatChange* change,
                       bool future) {
  BandCell& cell = cells[index];
  // A change may be passed whose `changed` is false; it still sets the number's tint but gets no
  // coloured plate or rune.
  const bool is_changed = change != nullptr && change->changed;
  std::string tint(UiKit::GOLD_2_HTML);
  if (change != nullptr) {
    tint = change->tint;
  } else if (!future) {
    // `_flash` lives until the next mount, so the tint of a recent change outlasts the animation
    // and returns when a hover preview ends.
    if (const auto flashed = _flash.find(row.id); flashed != _flash.end()) tint = flashed->second.tint;
  }
  const Color colour = html(tint);
  std::string title = row.label;
  const std::string kind = kind_of(row.id);
  if (std::find(NAMED_KINDS.begin(), NAMED_KINDS.end(), kind) != NAMED_KINDS.end()) {
    const std::string origin = _origin(row.source);
    // A skill's damage row is titled with the skill's own name; other named kinds keep their label
    // and add the origin, if the label has at most 10 characters.
    if (kind == "damage" && row.label == "Удар навыка" && GameDatabase::has_skill(row.source)) {
      title = GameDatabase::skill(row.source).name;
    } else if (!origin.empty() && Utf8::length(row.label) <= 10 && origin != "герой" && origin != "ульта") {
      title = row.label + " · " + origin;
      const std::shared_ptr<const engine::Font> font = cell.title->theme_font();
      // The width is measured at 17, the smaller size passed to view.fit below. A title over the
      // limit keeps nine characters of the origin and an ellipsis.
      if (font && font->width(title, 17) > TITLE_LIMIT) title = row.label + " · " + Utf8::substr(origin, 0, 9) + "…";
    }
  }
  cell.title->set_text(title);
  cell.number->set_text(row.value);
  cell.number->set_font_color(colour);
  // The tag starts at 180 - 78 = 102 and the number at 52, so a value longer than five characters
  // could run into it. A forecast that changes mana hides the tag too.
  cell.ult->set_visible(row.id == "mana" && !is_changed && Utf8::length(row.value) <= 5);
  cell.box->set_meta("stat", Value(row.id));
  cell.box->set_meta(DETAIL, Value::array({row.label + "   ·   " + row.value, one_line(row.hint), std::string()}));
  cell.box->set_accessible_name(row.label + " " + row.value + ". " + row.hint);
  if (auto* rune = dynamic_cast<StatRune*>(cell.icon))
    rune->configure(row.id, is_changed ? colour : UiKit::LEDGER_GOLD);
  // Cells are refilled on each display, so the previous plate has to go first or the plates would
  // pile up.
  if (engine::Node* old = cell.box->find_child("Tint", false)) cell.box->detach_child(*old);
  if (is_changed) {
    engine::Panel* tinted = view.plate(*cell.box, {{0, 0}, cell.box->size()}, colour.with_alpha(0.105f),
                                       Color::transparent(), 8, 0);
    tinted->set_name("Tint");
    // The plate covers the whole cell and must not take the hover and the press meant for it.
    tinted->set_mouse_filter(Control::MouseFilter::ignore);
    // The icon and texts were added earlier, so the plate is moved ahead of them in the child
    // order.
    cell.box->move_child(*tinted, 0);
  }
  if (view.fit) {
    view.fit(*cell.title, 21, 17);
    view.fit(*cell.number, 29, 17);
  }
}

// Brightens and enlarges the numbers of changed cells at once, then lets tweens bring them back.
void HeroLedger::_flash_cells() {
  for (std::size_t i = 0; i < shown.size() && i < cells.size(); ++i) {
    if (!_flash.contains(shown[i])) continue;
    engine::Label* number = cells[i].number;
    // The resting colour is read before brightening, as it is the value the tween returns to; a
    // channel at 1 jumps to 1.35 and alpha is left alone.
    const Color base = number->modulate();
    number->set_modulate(Color(base.r * FLASH_GAIN, base.g * FLASH_GAIN, base.b * FLASH_GAIN, base.a));
    // With the pivot at the middle the number swells around its centre instead of from its corner.
    number->set_pivot(number->size() / 2);
    number->set_scale({FLASH_SCALE, FLASH_SCALE});
    std::shared_ptr<engine::Tween> tween = number->create_tween();
    // In parallel, scale settles after 0.35 s and colour after 0.45 s, both counted from the
    // start.
    tween->set_parallel(true);
    tween->tween_property(*number, &Control::scale, &Control::set_scale, engine::Vec2{1, 1}, SCALE_BACK);
    tween->tween_property(*number, &Control::modulate, &Control::set_modulate, base, COLOUR_BACK);
    _tweens.push_back(std::move(tween));
  }
}

void HeroLedger::preview(const BandView& view, const GameSession& game, int index) {
  const TournamentSeat& seat = game.get_player();
  // The offers are copied, and `offer` below refers into that copy, so it is valid until this
  // method returns.
  const std::vector<ShopOffer> offers = seat.shop_offers;
  if (index < 0 || index >= static_cast<int>(offers.size())) return;
  const ShopOffer& offer = offers[static_cast<std::size_t>(index)];
  if (offer.mystery || offer.sold || !game.offer_state(index).available) return;
  // The key is the skill, so two slots with the same card share one forecast. A failed simulation
  // is stored as an empty optional and is not tried again before the next mount.
  auto cached = _forecasts.find(offer.skill_id);
  if (cached == _forecasts.end()) {
    ++snapshots_taken;
    cached = _forecasts.emplace(offer.skill_id, HeroStats::preview(seat, game.active_schools, offer.skill_id)).first;
  }
  display(view, cached->second, offer.skill_id);
}

}  // namespace velkor
