/*
 * Shows one hero in a full-screen popup: a fixed column with the portrait, health and mana, and
 * beside it three tabbed pages of which one is visible. `setup` copies the participant, computes
 * its figures once and builds the node tree from them; later `show_page` switches between what is
 * already built. Helpers such as `box` and `label` hand each new node to its parent, so the
 * pointers kept here are borrowed. While open, the popup takes the mouse and keeps the Tab key's
 * focus inside; `_close` gives the focus back to its earlier owner.
 */
#include "screens/hero_abilities.h"

#include <algorithm>
#include <array>
#include <utility>

#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/input_actions.h"
#include "engine/scene_tree.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "arena/hero_preview.h"
#include "kit/forge_art.h"
#include "screens/duel_result_art.h"
#include "screens/hero_jewel.h"
#include "screens/hero_halo.h"
#include "screens/hero_stats.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Control;
using engine::Rect2;

constexpr Color SHADE(0.01f, 0.01f, 0.03f, 0.94f);
constexpr Color FRAME_GROUND = Color::hex(0x120e1fff);
// Lies on the full-canvas shade, while PAGE_RECT and ART_RECT are measured from the frame's
// corner: a page starts at 60 + 620 = 680 across and 40 + 100 = 140 down on the canvas.
constexpr Rect2 FRAME_RECT{{60, 40}, {1800, 1000}};
constexpr Rect2 PAGE_RECT{{620, 100}, {1140, 640}};
constexpr Rect2 ART_RECT{{20, 20}, {520, 600}};

}  // namespace

HeroAbilities::HeroAbilities() : engine::DrawLayer(LAYER, "HeroAttributes") { set_process_input(true); }

void HeroAbilities::setup(const Participant& player, std::span<const std::string> schools, int first, Clock clock) {
  set_name("HeroAttributes");
  // Read before `show_page` moves the focus to a tab; later the owner would be one of the popup's
  // own buttons. Outside a tree there is nothing to remember.
  if (engine::GuiRouter* gui = tree() ? engine::GuiRouter::of(*tree()) : nullptr) return_focus = gui->focus_owner();
  std::optional<Participant> copy = HeroStats::_copy(player);
  if (!copy) {
    // Without a copy nothing is built. The flag makes `input` and `_close` do nothing until the
    // queued removal takes place.
    _closing = true;
    queue_free();
    return;
  }
  _p = std::move(*copy);
  // The seal is taken from the original, whatever the copy holds.
  _p.seal = player.seal;
  _time_source = std::move(clock);
  // Frames are processed only when there is a clock to refresh.
  set_process(static_cast<bool>(_time_source));
  _snapshot = HeroStats::snapshot(_p, schools);
  _facts = HeroStats::abilities(_p, schools);
  for (const StatRow& row : _snapshot.rows) _stats.insert_or_assign(row.id, row);
  // Touch has no hovering, so no timer is made there; `show_page` tests `_hover` for null for this
  // reason.
  if (!ShopTouch::active()) {
    auto timer = std::make_unique<engine::Timer>("HoverDelay");
    timer->set_one_shot(true);
    _hover = add_child(std::move(timer));
    _hover->timeout.connect(*this, [this] {
      // Runs whatever is pending when the delay ends, not what was pending when it started.
      if (_pending) _pending();
    });
  }
  // Has to come first, because it makes the frame the pages hang on, the tabs and the clock label.
  // `show_page` has to wait for the pages, since it takes the index modulo their number.
  _header();
  _build_tip();
  _build_stats();
  _abilities();
  _build_deck();
  show_page(first);
  // Fills the label at once; otherwise it would stay empty until the first processed frame.
  if (_time_source) _clock->set_text(_time_source());
}

void HeroAbilities::process(double /*delta*/) {
  if (_time_source && _clock != nullptr) _clock->set_text(_time_source());
}

Control* HeroAbilities::jewel(Control& parent, std::string_view kind, Rect2 rect) {
  auto gem = std::make_unique<HeroJewel>(kind);
  gem->set_position(rect.position);
  gem->set_size(rect.size);
  return parent.add_child(std::move(gem));
}

// The panel is the holder's first child, and `_header` relies on that when it trims the frame.
// Both parts let the mouse through; a caller that wants to stop it changes the filter on the
// returned holder.
Control* HeroAbilities::box(Control& parent, std::string name, Rect2 rect, Color fill, Color edge, int radius) {
  auto holder = std::make_unique<Control>(std::move(name));
  holder->set_position(rect.position);
  holder->set_size(rect.size);
  holder->set_mouse_filter(Control::MouseFilter::ignore);
  auto ground = UiKit::panel(fill, edge, radius, 1);
  ground->set_size(rect.size);
  ground->set_mouse_filter(Control::MouseFilter::ignore);
  holder->add_child(std::move(ground));
  return parent.add_child(std::move(holder));
}

engine::Label* HeroAbilities::label(Control& node, std::string_view text, Rect2 rect, int size, Color tint,
                            engine::HAlign align) {
  auto made = UiKit::label(text, size, tint, align);
  made->set_position(rect.position);
  made->set_size(rect.size);
  made->set_mouse_filter(Control::MouseFilter::ignore);
  return node.add_child(std::move(made));
}

// The layers are added from back to front: hall, veil, halo, hero, divider. The halo takes its
// light from the hero's school.
void HeroAbilities::_art_column() {
  Control* column =
      box(*_frame, "ArtColumn", ART_RECT, Color::hex(0x0b0914ff), UiKit::ABILITY_GOLD.with_alpha(0.35f), 14);
  DuelResultArt::hall(*column, 0.55);
  auto veil = std::make_unique<engine::ColorRect>(Color(0.02f, 0.01f, 0.05f, 0.62f), "Veil");
  veil->set_size(ART_RECT.size);
  veil->set_mouse_filter(Control::MouseFilter::ignore);
  column->add_child(std::move(veil));
  const Color light = UiKit::school_light_tint(GameDatabase::hero(_p.hero_id).school, UiKit::ABILITY_GOLD);
  auto halo = std::make_unique<HeroHalo>(light);
  halo->set_position({60, 150});
  halo->set_size({400, 400});
  column->add_child(std::move(halo));
  auto figure = std::make_unique<HeroPreview>();
  figure->set_name("HeroFigure");
  figure->set_position({40, 130});
  figure->set_size({440, 440});
  figure->set_mouse_filter(Control::MouseFilter::ignore);
  figure->set_hero(_p.hero_id);
  column->add_child(std::move(figure));
  ForgeArt::picture(*column, "divider", {{40, 560}, {440, 24}});
}

void HeroAbilities::_header() {
  // The hall behind everything, darkened; without the picture the shade stays dark.
  auto back = std::make_unique<Control>("Hall");
  back->set_size(engine::Display::CANVAS_SIZE);
  back->set_mouse_filter(Control::MouseFilter::ignore);
  DuelResultArt::hall(*add_child(std::move(back)), 0.35);
  auto shade = std::make_unique<engine::ColorRect>(SHADE, "Shade");
  shade->set_size(engine::Display::CANVAS_SIZE);
  // Keeps clicks from reaching the screen underneath.
  shade->set_mouse_filter(Control::MouseFilter::stop);
  Control* ground = add_child(std::move(shade));
  // The frame stops the mouse, so only a click on the margin reaches the shade.
  ground->gui_input.connect(*this, [this](engine::InputEvent& event) {
    if (!event.is_button_press(engine::MouseButton::left)) return;
    event.accept();
    _close();
  });

  _frame = box(*ground, "Frame", FRAME_RECT, FRAME_GROUND, UiKit::ABILITY_GOLD.with_alpha(0.7f), 18);
  // `box` leaves the holder transparent to the mouse. Without this line a click inside the frame
  // would fall through to the shade and close the popup.
  _frame->set_mouse_filter(Control::MouseFilter::stop);
  UiKit::trim(*static_cast<Control*>(_frame->child(0)), UiKit::ABILITY_GOLD);

  _art_column();
  const HeroRecord& hero = GameDatabase::hero(_p.hero_id);
  label(*_frame, hero.name, {{40, 40}, {520, 60}}, 44, UiKit::MILK_IVORY);
  label(*_frame, hero.title + "   ·   Ур. " + std::to_string(_facts.level), {{40, 100}, {520, 36}}, 22,
        UiKit::ABILITY_GOLD);

  const std::string mana = HeroStats::_num(_facts.mana_start) + " / 100";
  struct Line { std::string_view title; std::string value; Color tint; std::string_view id; };
  // The id picks the jewel, decides whether the team note may appear and names the detail to show,
  // so it must stay in step with the comparisons below.
  const Line lines[] = {{"Здоровье", _facts.hp, TEAL, "hp"},
                        {"Мана на старте", mana, UiKit::ABILITY_MANA, "start_mana"}};
  double y = 640;
  for (const Line& line : lines) {
    jewel(*_frame, line.id == "hp" ? "health" : "mana", {{40, y + 4}, {40, 40}});
    label(*_frame, line.title, {{92, y}, {260, 48}}, 24, UiKit::MILK_IVORY);
    if (line.id == "hp" && _facts.show_team_hp) label(*_frame, "До общего бонуса", {{92, y + 34}, {260, 24}}, 16, SMOKE);
    label(*_frame, line.value, {{340, y}, {220, 48}}, 28, line.tint, engine::HAlign::right);
    engine::Button* button = _invisible(*_frame, std::string(line.title), {{30, y}, {540, 48}},
                                        std::string(line.title), "", line.tint);
    // The handler outlives this function and its local `lines`, so it captures a string of its
    // own.
    const std::string id(line.id);
    _watch(*button, [this, id] { _resource_detail(id); });
    y += 64;
  }

  const std::array<std::string_view, 3> tabs{"Характеристики", "Способности", "Мои навыки"};
  // A tab's place in this list is the index of the page it opens. They stand 280 apart and are 260
  // wide, at 620, 900 and 1180, so the last ends at 1440, clear of the close button at 1560.
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    auto tab = UiKit::quiet_button(tabs[i], UiKit::ABILITY_GOLD, 48, 22);
    tab->set_name(std::string(tabs[i]));
    tab->set_position({620 + static_cast<double>(i) * 280, 30});
    tab->set_size({260, 48});
    UiKit::engrave(tab.get());
    const int index = static_cast<int>(i);
    tab->pressed.connect(*this, [this, index] { show_page(index); });
    _tabs.push_back(_frame->add_child(std::move(tab)));
  }

  auto close = UiKit::quiet_button("Закрыть   ×", UiKit::ABILITY_GOLD, 48, 20);
  close->set_name("Close");
  close->set_position({1560, 30});
  close->set_size({200, 48});
  close->pressed.connect(*this, [this] { _close(); });
  UiKit::engrave(_frame->add_child(std::move(close)));

  _clock = label(*_frame, "", {{1460, 84}, {300, 36}}, 22, UiKit::ABILITY_GOLD, engine::HAlign::right);
  _clock->set_name("Clock");
  _art_foot();
}

// Pages share one rectangle and start hidden. The order of the calls gives each its index, which
// must match the order of the tabs.
Control* HeroAbilities::_add_page(std::string name) {
  auto page = std::make_unique<Control>(std::move(name));
  page->set_position(PAGE_RECT.position);
  page->set_size(PAGE_RECT.size);
  page->set_mouse_filter(Control::MouseFilter::ignore);
  page->set_visible(false);
  _pages.push_back(_frame->add_child(std::move(page)));
  return _pages.back();
}

void HeroAbilities::show_page(int index) {
  // A hover delay begun on the old page must not run out over the new one.
  if (_hover != nullptr) _hover->stop();
  const int count = static_cast<int>(_pages.size());
  // Wraps in both directions: with three pages, 3 becomes 0 and -1 becomes 2. The added count is
  // needed because the remainder of a negative number is negative in C++.
  active = (index % count + count) % count;
  for (int i = 0; i < count; ++i) {
    _pages[static_cast<std::size_t>(i)]->set_visible(i == active);
    UiKit::engrave(_tabs[static_cast<std::size_t>(i)], i == active);
  }
  engine::Button* tab = _tabs[static_cast<std::size_t>(active)];
  // `setup` may run before the popup joins a tree, and then the focus is left alone.
  if (tab->is_inside_tree()) tab->grab_focus();
  // Each page opens with a detail of its own. The last one returns to the card at `_deck_index`,
  // or shows the equipment when there are no cards.
  if (active == 0) {
    _stat_default();
  } else if (active == 1) {
    _mana_detail();
  } else if (_deck_buttons.empty()) {
    _equipment();
  } else {
    _card_detail(_deck_index);
  }
}

void HeroAbilities::_close() {
  // The button, the margin and the cancel key all lead here, and removal is only queued, so a
  // second call has to be harmless.
  if (_closing) return;
  _closing = true;
  // The earlier owner may have been removed or hidden meanwhile; then the focus is not handed
  // back.
  if (Control* before = return_focus.get(); before && before->is_visible_in_tree()) before->grab_focus();
  queue_free();
}

void HeroAbilities::input(engine::InputEvent& event) {
  if (_closing || tree() == nullptr || !is_visible()) return;
  if (tree()->actions().is_pressed(event, engine::InputActions::CANCEL)) {
    // Accepted before acting, here and in the branches below, so that the key is marked as used
    // for other handlers.
    event.accept();
    _close();
  } else if (event.is_key_press(engine::Key::page_up) || event.is_key_press(engine::Key::page_down)) {
    event.accept();
    // May pass -1 or the page count; `show_page` wraps both.
    show_page(active + (event.is_key_press(engine::Key::page_up) ? -1 : 1));
  } else if (event.is_key_press(engine::Key::tab)) {
    event.accept();
    _cycle_focus(event.modifiers.shift);
  }
}

void HeroAbilities::_cycle_focus(bool backwards) {
  // The focus stays inside the popup; with nowhere to go it returns to the tab.
  engine::GuiRouter* gui = engine::GuiRouter::of(*tree());
  Control* from = gui != nullptr ? gui->focus_owner() : nullptr;
  Control* next = nullptr;
  // The router is asked only when the focus is already inside. Its answer may still lie outside
  // the popup, so the next line checks that too and falls back to the active tab.
  if (gui != nullptr && from != nullptr && is_ancestor_of(*from)) next = gui->next_focus(from, !backwards);
  if (next == nullptr || !is_ancestor_of(*next)) next = _tabs[static_cast<std::size_t>(active)];
  next->grab_focus();
}

}  // namespace velkor
