/*
 * Builds the shop's small controls for choosing the skill that starts a fight, and words the note
 * on a crowded opening volley. The header button is made by `header` and gets its text from
 * `refresh`, which finds the flag by its node name. On a card, `attach` adds the flag and a gold
 * border when the card is the current choice, plus a toggle that appears on hover. Pressing the
 * toggle and right-clicking the card or toggle run the same shared callback. No choice is stored
 * here.
 */
#include "shop/first_move.h"

#include <algorithm>

#include "battle/battle_engine.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/flat_box.h"
#include "engine/font.h"
#include "engine/text_layout.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/tournament_seat.h"
#include "shop/first_move_flag.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Button;
using engine::Color;
using engine::Control;
using engine::Vec2;

namespace {

constexpr int TOGGLE_PX = 17;
constexpr int TOGGLE_FLOOR_PX = 12;
constexpr double TOGGLE_HEIGHT = 34.0;

// The small skin of the header and the card toggle: a brown box with a
// bronze border, brighter on hover, gold when pressed, dark when disabled.
void small_button(Button& button) {
  const Color fill = Color::hex(0x302017ff);
  const Color border = Color::hex(0xbc8947ff);
  button.set_style_box_override("normal", UiKit::style(fill, border, 8, 1, 6));
  button.set_style_box_override("hover", UiKit::style(UiKit::lightened(fill, 0.12), UiKit::lightened(border, 0.2), 8, 1, 6));
  button.set_style_box_override("pressed", UiKit::style(UiKit::darkened(UiKit::GOLD, 0.35), UiKit::GOLD, 8, 1, 6));
  button.set_style_box_override("focus", UiKit::style(Color::transparent(), UiKit::GOLD, 8, 2, 6));
  button.set_style_box_override("disabled", UiKit::style(UiKit::darkened(fill, 0.45), UiKit::darkened(border, 0.5), 8, 1, 6));
  button.set_color_override("font_color", UiKit::GOLD_2);
  button.set_color_override("font_hover_color", UiKit::GOLD_2);
  button.set_color_override("font_pressed_color", UiKit::INK);
  button.set_color_override("font_disabled_color", UiKit::darkened(UiKit::GOLD_2, 0.45));
}

// The card's box with a light gold border of 2.
void gild(Control& card, std::string_view state) {
  // The theme's box is read-only here, so a copy is edited and set as this card's own override,
  // which keeps the card's fill and corners. A box of another kind cannot be recoloured this way
  // and is replaced with a plain panel.
  std::shared_ptr<engine::FlatBox> box;
  if (const auto* flat = dynamic_cast<const engine::FlatBox*>(&card.theme_style_box(state))) {
    box = std::make_shared<engine::FlatBox>(*flat);
  } else {
    box = UiKit::style(UiKit::PANEL, UiKit::GOLD_2, 12, 2, 0);
  }
  box->set_border_color(UiKit::GOLD_2);
  box->set_border_width_all(2.0);
  card.set_style_box_override(state, box);
}

bool is_right_press(const engine::InputEvent& event) {
  return event.kind == engine::InputEvent::Kind::mouse_button && event.pressed &&
         event.button == engine::MouseButton::right;
}

// An id without a named catalogue record reads as automatic, so the text is not left blank.
std::string card_name(std::string_view id) {
  const SkillRecord& card = GameDatabase::skill(id);
  return card.name.empty() ? std::string("Авто") : card.name;
}

}  // namespace

std::unique_ptr<Button> FirstMove::header() {
  auto button = std::make_unique<Button>("", "FirstMove");
  small_button(*button);
  button->set_text_align(engine::HAlign::left);
  button->set_font_size_override("font_size", 17);
  button->set_custom_minimum_size({250.0, 40.0});
  // The text starts after the flag.
  for (std::string_view state : {"normal", "hover", "pressed", "disabled", "focus"}) {
    // `small_button` has just set these boxes; each is copied with only its left margin changed.
    // The flag spans x 8 to 34, so text from 38 clears it by 4.
    if (auto* box = dynamic_cast<const engine::FlatBox*>(&button->theme_style_box(state))) {
      auto padded = std::make_shared<engine::FlatBox>(*box);
      padded->set_content_margin(engine::Side::left, 38.0);
      button->set_style_box_override(state, padded);
    }
  }
  auto flag = std::make_unique<FirstMoveFlag>();
  flag->set_position({8.0, 6.0});
  button->add_child(std::move(flag));
  return button;
}

void FirstMove::refresh(Button& button, std::string_view chosen_id) {
  const std::string chosen = chosen_id.empty() ? std::string("Авто") : card_name(chosen_id);
  button.set_text("Первый ход   ·   " + chosen + "   ›");
  // The name must match the one `FirstMoveFlag` gives itself; otherwise the flag is not found and
  // keeps its old opacity.
  if (auto* flag = button.find_child_as<FirstMoveFlag>("FirstFlag", false)) {
    flag->set_modulate(Color(1, 1, 1, chosen_id.empty() ? static_cast<float>(FLAG_ALPHA_AUTO) : 1.0f));
  }
  button.set_tooltip_text(ShopTouch::active()
                              ? "Коснитесь навыка для первого хода. Повторно — «Авто»."
                              : "Выберите первый навык здесь или правой кнопкой на карте. Повторно — «Авто».");
}

Button* FirstMove::attach(Control& card, bool active, std::function<void()> toggle) {
  if (active) {
    auto flag = std::make_unique<FirstMoveFlag>();
    flag->set_anchors_preset(Control::LayoutPreset::top_right);
    flag->set_offsets(-FirstMoveFlag::SIZE.x - 6.0, 6.0, -6.0, 6.0 + FirstMoveFlag::SIZE.y);
    card.add_child(std::move(flag));
    gild(card, "normal");
    gild(card, "hover");
    card.set_accessible_name(card.accessible_name() + ". Первый ход.");
  }
  auto made = std::make_unique<Button>(active ? "Снять флажок" : "Подготовить первым", "PrepareFirst");
  Button* button = card.add_child(std::move(made));
  small_button(*button);
  button->set_focus_mode(Control::FocusMode::none);
  button->set_mouse_filter(Control::MouseFilter::pass);
  button->set_anchors_preset(Control::LayoutPreset::bottom_wide);
  button->set_offsets(0.0, -TOGGLE_HEIGHT, 0.0, 0.0);
  // The largest size from 17 down to 12 at which the text fits the card.
  const double room = std::max(card.size().x, card.custom_minimum_size().x) - 12.0;
  // A card not yet laid out may have no width, so the room uses the larger of its size and its
  // minimum: 0 and 200 give 188. Without a font or room the text stays at 17.
  int px = TOGGLE_PX;
  if (const auto font = button->theme_font(); font && room > 0.0) {
    px = engine::TextLayout::fit_size(*font, button->text(), px, TOGGLE_FLOOR_PX, room);
  }
  button->set_font_size_override("font_size", px);
  button->hide();
  // One callback serves several handlers, so they share its ownership instead of each copying it.
  auto act = std::make_shared<std::function<void()>>(std::move(toggle));
  button->pressed.connect(*button, [act] { (*act)(); });
  engine::NodeRef<Button> held(button);
  engine::NodeRef<Control> owner(&card);
  auto right_press = [held, act](engine::InputEvent& event) {
    if (!is_right_press(event)) return;
    // Accepted even when the toggle is disabled. The same handler sits on the card and the toggle,
    // so a press travelling from one to the other would otherwise act twice and undo itself.
    event.accept();
    if (held.get() != nullptr && !held->is_disabled()) (*act)();
  };
  card.gui_input.connect(card, right_press);
  button->gui_input.connect(*button, right_press);
  card.mouse_entered.connect(card, [held] {
    if (held.get() != nullptr && !held->is_disabled()) held->show();
  });
  // The pointer may leave the card for its own toggle: hide only once
  // neither is under it.
  auto leave = [held, owner] {
    if (owner.get() == nullptr) return;
    // At the moment of leaving, the pointer's new place may not be known yet, so the test waits
    // for a deferred call. Both nodes are checked again there, since a rebuild may free them in
    // between.
    owner->call_deferred([held, owner] {
      if (held.get() == nullptr || owner.get() == nullptr) return;
      if (!owner->is_hovered() && !held->is_hovered()) held->hide();
    });
  };
  card.mouse_exited.connect(card, leave);
  button->mouse_exited.connect(*button, leave);
  return button;
}

std::string FirstMove::opening_note(const Participant& player, int round) {
  const bool team = has_member(player.extra, "team");
  // Solo seats get the note only in rounds whose opening protection reaches the guard's reduction;
  // team seats skip this test.
  if (!team && BattleEngine::opening_protection(round) < BattleEngine::GUARD_REDUCTION) return "";
  const std::size_t needed = team ? 4 : static_cast<std::size_t>(BattleEngine::FREE_OPENING_STRIKES) + 1;
  // A shortcut: a build with fewer entries than the threshold cannot hold enough strikes.
  if (player.build.size() < needed) return "";
  int strikes = 0;
  for (const BuildEntry& entry : player.build) {
    // A forked entry is judged by its branch at its own star and temper, because the actions
    // tested below come from that record; others use the base card.
    const SkillRecord card =
        entry.branch.has_value()
            ? static_cast<SkillRecord>(ForkPaths::skill(entry.id, entry.star, *entry.branch, entry.temper))
            : GameDatabase::skill(entry.id);
    if (BattleEngine::can_prepare_first(card) && BattleEngine::is_opening_strike(card.actions)) ++strikes;
  }
  if (team) {
    if (strikes < 4) return "";
    return "\nПри суммарных 115 ★ на арене и выше в первом залпе из 4+ атакующих навыков с третьего интервал от 1,2 с.";
  }
  if (strikes <= BattleEngine::FREE_OPENING_STRIKES) return "";
  // The count is live, but the fifth skill and the delay are fixed words; keep them in step with
  // the free strikes constant.
  return "\nВ первом залпе " + std::to_string(strikes) +
         " атакующих навыков. С пятого интервал от 0,45 с.\nВыбранный навык меняется временем старта с самым быстрым.";
}

}  // namespace velkor
