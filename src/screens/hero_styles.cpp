/*
 * Builds the row of starter hero cards, passes on their presses and stores whether the player
 * prefers this view. `setup` must run before `select` and `lock` have cards to act on. A press
 * only emits `picked`; the gold mark moves when `select` is called. The preference lives in a
 * settings file and does not depend on the cards.
 */
#include "screens/hero_styles.h"

#include <cmath>

#include "base/data_folder.h"
#include "base/settings_file.h"
#include "catalog/game_database.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "screens/hero_style_card.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

// Every id in `IDS` needs an entry here, because `setup` looks it up with `at`, which throws on a
// missing key.
const std::map<std::string_view, HeroStyles::Style> HeroStyles::STYLES = {
    {"ignis",
     {"Нападение", "Метеор поджигает всех врагов.\nОни продолжают терять здоровье.", "Метеор поджигает всех врагов.",
      "Огонь по всем", Color::hex(0xff9a61ff)}},
    {"rune",
     {"Защита", "Оглушает врагов и ставит щит.\nЗдоровье усиливает щит.", "Получает щит и оглушает врагов.",
      "Щит и оглушение", Color::hex(0x76ceffff)}},
    {"aurea",
     {"Лечение", "Лечит себя каждые пять секунд.\n«Рассвет» бьёт врагов и даёт щит.", "Лечит себя каждые пять секунд.",
      "Лечение каждые 5 с", Color::hex(0x85edbfff)}},
};

namespace {

constexpr std::string_view SECTION = "heroes";
constexpr std::string_view KEY = "styles";

// `top` and `bottom` are fractions of the card's height, with 12 kept free at each side. Ignoring
// the mouse lets a press on the text reach the card beneath.
std::unique_ptr<engine::Label> caption(std::unique_ptr<engine::Label> label, double top, double bottom) {
  label->set_mouse_filter(engine::Control::MouseFilter::ignore);
  label->set_h_align(engine::HAlign::center);
  label->set_anchors(0, top, 1, bottom);
  label->set_offsets(12, 0, -12, 0);
  return label;
}

}  // namespace

HeroStyles::HeroStyles() : engine::BoxContainer(Orientation::horizontal, "StarterHeroes") {}

// Can be run again for another layout: the old cards are removed and every slot of `_cards` is
// refilled. `_selected` is left as it was.
void HeroStyles::setup(bool compact, bool lobby) {
  set_name("StarterHeroes");
  set_v_size_flags(engine::SizeFlags::expand_fill);
  set_separation(compact ? 12 : 28);
  UiKit::clear_children(*this);
  for (size_t i = 0; i < IDS.size(); ++i) {
    const std::string_view id = IDS[i];
    const Style& style = STYLES.at(id);
    auto card = std::make_unique<HeroStyleCard>(*this, id, style.accent);
    card->add_child(caption(UiKit::display(style.title, compact ? 22 : 30, style.accent), 0.03, 0.13));
    card->add_child(caption(UiKit::display(GameDatabase::hero(id).name, compact ? 20 : 26, UiKit::GOLD_2), 0.62, 0.71));
    // The lobby text takes precedence over `compact`, which then affects only sizes and spacing.
    const std::string_view line = lobby ? style.lobby_line : compact ? style.short_line : style.long_line;
    auto text = UiKit::label(line, compact ? 14 : 16, UiKit::TEXT, engine::HAlign::center, compact);
    card->add_child(caption(std::move(text), 0.71, 0.84));
    // The row takes ownership of the card; `_cards` keeps plain pointers for later updates.
    engine::Button* added = add_child(std::move(card));
    const std::string picked_id(id);
    ShopTouch::bind(*added, [this, added, picked_id] {
      // Tested at the moment of the press, so `lock` takes effect without binding again.
      if (!added->is_disabled()) picked.emit(picked_id);
    });
    _cards[i] = added;
  }
}

// All cards are redrawn, since the one chosen before must lose its seal as well.
void HeroStyles::select(std::string_view id) {
  _selected = std::string(id);
  for (engine::Button* card : _cards) {
    if (card) card->request_redraw();
  }
}

void HeroStyles::lock(bool locked) {
  for (engine::Button* card : _cards) {
    if (!card) continue;
    card->set_disabled(locked);
    card->request_redraw();
  }
}

std::filesystem::path HeroStyles::seen_path() { return DataFolder::file(FILE_NAME); }

// Answers true whenever nothing usable is stored: no path, a file that fails to load, or a missing
// key.
bool HeroStyles::prefer_styles() {
  const std::filesystem::path path = seen_path();
  if (path.empty()) return true;
  SettingsFile file;
  if (file.load(path) != Error::ok) return true;
  const Value value = file.get(SECTION, KEY, Value(true));
  return as_bool(value, true);
}

// Gives up silently when there is no folder to write to, and ignores a failed save, so the choice
// may not survive a restart.
void HeroStyles::remember_choice(bool styles) {
  const std::filesystem::path path = seen_path();
  if (path.empty() || DataFolder::ensure() != Error::ok) return;
  // Loading first lets an unreadable file be kept aside as .bad by the save.
  SettingsFile file;
  (void)file.load(path);
  // Drops whatever was loaded, so the saved file holds this one key only.
  file.clear();
  (void)file.set(SECTION, KEY, Value(styles));
  (void)file.save(path);
}

void HeroStyles::halo(engine::Canvas& host, Vec2 center, double diameter, Color accent) {
  if (auto glow = UiKit::glow_texture()) {
    const Vec2 size(diameter * 1.4, diameter * 1.4);
    host.draw_texture_rect(glow, engine::Rect2(center - size * 0.5, size), UiKit::soft_color(accent, 0.5));
  }
  const double outer = diameter * 0.5;
  // The gap between the rings is at least 4: diameter 200 gives radii 100 and 93, diameter 100
  // gives 50 and 46.
  const double inner = outer - std::max(4.0, diameter * 0.035);
  host.draw_arc(center, outer, 0, 2 * M_PI, 96, UiKit::soft_color(accent, 0.75), 1.5);
  host.draw_arc(center, inner, 0, 2 * M_PI, 96, UiKit::soft_color(accent, 0.45), 1.0);
  // Sixteen marks stand 22.5 degrees apart on the outer ring. Every fourth, at right, bottom, left
  // and top, is twice as long: 16 against 8 at diameter 200.
  for (int i = 0; i < 16; ++i) {
    const double angle = i * M_PI / 8;
    const double length = (i % 4 == 0 ? 2.0 : 1.0) * std::max(4.0, diameter * 0.04);
    const Vec2 dir(std::cos(angle), std::sin(angle));
    const Vec2 side(-dir.y, dir.x);
    const Vec2 mid = center + dir * outer;
    const double half_w = length * 0.3;
    const std::array<Vec2, 4> diamond = {mid - dir * (length * 0.5), mid + side * half_w, mid + dir * (length * 0.5),
                                         mid - side * half_w};
    host.draw_polygon(diamond, accent);
  }
}

}  // namespace velkor
