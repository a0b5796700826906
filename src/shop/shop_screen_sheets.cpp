#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "engine/panel_container.h"
#include "engine/texture_rect.h"
#include "run/game_session.h"
#include "shop/shop_screen.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Color;
using engine::Control;

namespace {

constexpr int SHEET_Z = 135;
constexpr Color SHADE(0.012f, 0.031f, 0.063f, 0.81f);
constexpr std::string_view FORK_HEADING = "Развилка";
constexpr std::string_view FIRST_MOVE_HEADING = "Первый ход";

std::string_view medallion_for(std::string_view heading) {
  if (heading == "Личный вызов" || heading == FIRST_MOVE_HEADING) return "duel";
  if (heading == "Участники") return "squad";
  if (heading == "Меню") return "settings";
  if (heading == FORK_HEADING) return "stars";
  return "book";
}

}  // namespace

engine::BoxContainer* ShopScreen::_sheet(std::string_view heading, double width) {
  if (Control* open = _popup.get()) open->queue_free();
  auto overlay = std::make_unique<Control>("ShopSheet");
  overlay->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  overlay->set_z_index(SHEET_Z);
  Control* sheet = overlay.get();

  // Any button on the shade closes the sheet; the engine delivers each wheel
  // notch as a button press, so a wheel step closes it too.
  auto shade = std::make_unique<engine::ColorRect>();
  shade->set_name("Shade");
  shade->set_color(SHADE);
  shade->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  shade->set_mouse_filter(MouseFilter::stop);
  shade->gui_input.connect(*sheet, [sheet](engine::InputEvent& event) {
    if (event.kind != engine::InputEvent::Kind::mouse_button || !event.pressed) return;
    event.accept();
    sheet->queue_free();
  });
  sheet->add_child(std::move(shade));

  auto center = std::make_unique<engine::CenterContainer>();
  center->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  center->set_mouse_filter(MouseFilter::ignore);
  const bool fork = heading == FORK_HEADING;
  std::unique_ptr<engine::PanelContainer> panel =
      fork ? UiKit::glass_panel(UiKit::GOLD, 22) : TavernPages::panel(heading);
  panel->set_mouse_filter(MouseFilter::stop);
  panel->set_custom_minimum_size(engine::Vec2(width, 0));

  auto column = UiKit::vbox(16);
  auto header = UiKit::hbox(16);
  header->set_name("Header");
  header->add_child(UiKit::medallion(medallion_for(heading), fork ? 50 : 66));
  auto title = UiKit::display(heading, fork ? 34 : 39);
  title->set_name("Heading");
  header->add_child(std::move(title));
  header->add_child(UiKit::hsep_spacer());
  engine::Button* close = nullptr;
  if (fork) {
    auto quiet = UiKit::quiet_button("Закрыть", UiKit::TEXT, 46);
    close = header->add_child(std::move(quiet));
  } else {
    const bool online = _online() || (session != nullptr && session->online);
    if (heading != FIRST_MOVE_HEADING && online) {
      auto clock = UiKit::label(_timer != nullptr ? _timer->text() : std::string(), 27, UiKit::GOLD_2);
      clock->set_name("TavernClock");
      header->add_child(std::move(clock));
    }
    auto button = UiKit::button("Закрыть", UiKit::RED, 65, 22);
    button->set_name("CloseTavern");
    button->set_custom_minimum_size(engine::Vec2(204, 65));
    close = TavernPages::face(header->add_child(std::move(button)), "red", 22);
  }
  close->pressed.connect(*sheet, [sheet] { sheet->queue_free(); });
  column->add_child(std::move(header));
  engine::BoxContainer* body = column.get();
  panel->add_child(std::move(column));
  center->add_child(std::move(panel));
  sheet->add_child(std::move(center));
  _popup = add_child(std::move(overlay));
  if (!fork) close->grab_focus();
  return body;
}

void ShopScreen::_show_attributes() {}

void ShopScreen::_show_roster() {}

void ShopScreen::_show_menu() {}

void ShopScreen::_show_odds() {}

void ShopScreen::_show_abilities() {}

void ShopScreen::_show_overview() {}

}  // namespace velkor
