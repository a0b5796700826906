/*
 * Builds a full-screen choice between two upgrades of a hero's ultimate and reports the confirmed
 * one. `open` computes both totals, builds the page and resets the state; `select` may then be
 * repeated to change the choice until `confirm` emits it or `later` closes without a signal.
 * Choices are 1 and 2, with 0 for none yet, and the per-card arrays are indexed by choice minus
 * one. `_locked` follows the caller through `sync`, while `_done` marks a finished picker and
 * keeps it locked.
 */
#include "shop/awakening_picker.h"

#include <algorithm>
#include <memory>

#include "catalog/game_database.h"
#include "catalog/ultimate_paths.h"
#include "engine/box_container.h"
#include "engine/color_rect.h"
#include "engine/input_event.h"
#include "engine/panel_container.h"
#include "engine/text_layout.h"
#include "engine/texture_rect.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/hero_icon.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "shop/fork_panel.h"
#include "shop/ports/awakening_picker_port.h"
#include "shop/sheet_text.h"
#include "shop/shop_services.h"

namespace velkor {

namespace {

using engine::Color;
using engine::Vec2;
using LayoutPreset = engine::Control::LayoutPreset;
using MouseFilter = engine::Control::MouseFilter;

constexpr Vec2 CANVAS{1920, 1080};
constexpr Color MASK = Color::hex(0x06061cff);
constexpr double MASK_ALPHA = 0.31;
constexpr Color PLATE = Color::hex(0x140f1ceb);
constexpr Color BRONZE = Color::hex(0x8a6438ff);
constexpr Color CARD_BG[2] = {Color::hex(0x1a1120f2), Color::hex(0x0c162bf2)};
constexpr Color CHOSEN_BOX = Color::hex(0x122328ff);
constexpr Color DIMMED = Color::hex(0xbfbfcdff);
constexpr Color DIM_BOX = Color::hex(0x141124ff);
constexpr Color DIM_BORDER = Color::hex(0xb1a472ff);
constexpr Vec2 CARD_SIZE{640, 640};
constexpr double CARD_TEXT_WIDTH = 600;
constexpr double HINT_WIDTH = 1300;
constexpr int ONE_LINE_FLOOR = 19;

Color tint_of(int choice) {
  return choice == 1 ? UiKit::AWAKENING_GOLD : AwakeningPicker::ICE;
}

engine::Label& one_line(engine::Control& parent, std::string_view text, int px, Color color,
                        bool heading = false, std::string_view name = "") {
  engine::Label& label = SheetText::add(parent, text, px, color, heading, name, ONE_LINE_FLOOR);
  label.set_h_align(engine::HAlign::center);
  return label;
}

// Sets the looks that share two boxes. "disabled" equals "normal", so locking the cards does not
// change their appearance, and the focus box is invisible because `_focus` shows focus as text.
// "pressed" is left to the caller, `_restyle`, which picks it by state.
void card_looks(engine::Button& card, Color bg, Color border, int width, Color hover_bg, Color hover_border,
                int hover_width) {
  const auto normal = UiKit::style(bg, border, 19, width, 14);
  const auto hover = UiKit::style(hover_bg, hover_border, 19, hover_width, 14);
  for (std::string_view look : {"normal", "disabled"}) card.set_style_box_override(look, normal);
  for (std::string_view look : {"hover", "hover_pressed"}) card.set_style_box_override(look, hover);
  card.set_style_box_override("focus", UiKit::style(Color::transparent(), Color::transparent(), 19, 0));
}

}  // namespace

// An unknown hero or a choice other than 1 and 2 gives an empty tag.
std::string_view AwakeningPicker::tag(std::string_view hero_id, int choice) {
  for (const HeroTags& row : TAGS) {
    if (row.hero == hero_id) return choice == 1 ? row.first : choice == 2 ? row.second : std::string_view();
  }
  return {};
}

void AwakeningPicker::shrink_to_height(engine::Label& label, double width, int start, int floor,
                                       double max_height) {
  // The probe changes the label itself, because the height can be measured only at the size being
  // tried. The label is therefore left at whichever size was tried last, and the result has to be
  // set once more afterwards.
  const int px = engine::TextLayout::largest_fitting(start, floor, [&](int size) {
    label.set_font_size(size);
    return label.content_height_at(width) <= max_height;
  });
  label.set_font_size(px);
}

AwakeningPicker::AwakeningPicker() : Control("AwakeningPicker") {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  set_mouse_filter(MouseFilter::stop);  // the shop beneath takes no clicks
  set_z_index(Z);
  set_process_unhandled_input(true);  // Escape closes it like "Позже"
}

void AwakeningPicker::open(const Participant& player, std::string_view seconds,
                           std::span<const std::string> schools) {
  // Drops the page of an earlier opening; the control pointers are assigned anew as the page is
  // built below.
  UiKit::clear_children(*this);
  _hero = player.hero_id;
  _choice = 0;
  _done = false;
  const auto& port = ShopServices::get().awakening;
  if (!port) ShopServices::missing("AwakeningPickerPort");
  for (int choice = 1; choice <= 2; ++choice) {
    // Each total is computed on a copy as if that upgrade were already taken, so the real player
    // stays unchanged. Both are ready before any click, and `select` just reads them: choice 2
    // uses `_totals[1]`.
    Participant copy = player;
    copy.awakening = choice;
    _totals[static_cast<std::size_t>(choice - 1)] =
        port ? port->ultimate_total(copy, schools) : std::string();
  }

  // Added first, so the picture and mask lie beneath the page.
  _backdrop();
  auto column = UiKit::vbox(22);
  column->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 48);
  column->set_mouse_filter(MouseFilter::ignore);
  engine::BoxContainer* page = add_child(std::move(column));
  _head(*page, player, seconds);
  auto row = UiKit::hbox(36);
  row->set_alignment(engine::BoxContainer::Alignment::center);
  row->set_mouse_filter(MouseFilter::ignore);
  engine::BoxContainer* cards_row = page->add_child(std::move(row));
  for (int choice = 1; choice <= 2; ++choice) _card(*cards_row, choice);

  auto made = UiKit::label(FIRST_HINT, 26, PAPER, engine::HAlign::center, true);
  made->set_name("ChosenEffect");
  made->set_outline(3, Color::hex(0x06061cff));
  made->set_custom_minimum_size(Vec2(HINT_WIDTH, 0));
  made->set_h_size_flags(engine::SizeFlags::shrink_center);
  hint = page->add_child(std::move(made));
  // Wrapped text is measured at the hint's own width; the size is sought between 26 and 20 for a
  // height of at most 95.
  shrink_to_height(*hint, HINT_WIDTH, 26, 20, 95);

  auto go = UiKit::button("Выберите карту", UiKit::GREEN, 64, 24, true);
  go->set_name("ConfirmEvolution");
  go->set_custom_minimum_size(Vec2(440, 64));
  go->set_h_size_flags(engine::SizeFlags::shrink_center);
  // Stays disabled until a card is chosen; `_sync_controls` enables it.
  go->set_disabled(true);
  confirm_button = page->add_child(std::move(go));
  ShopTouch::bind(*confirm_button, [this] { confirm(); });

  // Needs both cards to exist, so it runs after the page is complete.
  _restyle();
  // Clears a lock left from an earlier opening, since `_done` is false by now, and gives the clock
  // its colour. The confirm button stays disabled because `_choice` is 0.
  sync(false, seconds);
  // Focus can be taken only inside the tree; a picker opened before it is added starts without a
  // focused card.
  if (is_inside_tree()) cards[0]->grab_focus();
}

void AwakeningPicker::_backdrop() {
  auto picture = std::make_unique<engine::TextureRect>();
  picture->set_name("Observatory");
  const auto texture = AssetLoader::awakening("observatory");
  picture->set_texture(texture);
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  picture->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(picture));
  // Without the picture the mask is drawn fully opaque, so the shop does not show through.
  auto mask = std::make_unique<engine::ColorRect>(MASK.with_alpha(texture ? MASK_ALPHA : 1.0), "Mask");
  mask->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  mask->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(mask));
}

void AwakeningPicker::_head(engine::Control& page, const Participant& player, std::string_view seconds) {
  auto top = UiKit::hbox(18);
  top->set_mouse_filter(MouseFilter::ignore);
  engine::BoxContainer* bar = page.add_child(std::move(top));

  auto plate = UiKit::panel(PLATE, BRONZE, 18, 14);
  plate->set_name("HeadPlate");
  plate->set_h_size_flags(engine::SizeFlags::expand_fill);
  auto* inside = bar->add_child(std::move(plate))->add_child(UiKit::hbox(18));
  auto icon = std::make_unique<HeroIcon>();
  icon->configure(player.hero_id, 72);
  icon->set_custom_minimum_size(Vec2(72, 72));
  inside->add_child(std::move(icon));
  auto* words = inside->add_child(UiKit::vbox(4));
  words->set_h_size_flags(engine::SizeFlags::expand_fill);
  SheetText::add(*words, "Усильте ульту", 38, PAPER, true, "Title", ONE_LINE_FLOOR);
  auto* line = words->add_child(UiKit::hbox(0));
  // The check keeps an unknown hero id from reaching the lookup; the line then shows an empty
  // name.
  const std::string hero_name =
      GameDatabase::has_hero(player.hero_id) ? GameDatabase::hero(player.hero_id).name : "";
  line->add_child(
      UiKit::label(hero_name + "   ·   " + UltimatePaths::info(player.hero_id, 0).name, 22, PAPER));
  line->add_child(UiKit::label("   ·   Бесплатно", 22, UiKit::AWAKENING_GOLD));
  auto time = UiKit::label(seconds, 30, ICE);
  time->set_name("TavernClock");
  // Kept so that `sync` can update the text and colour without rebuilding the head.
  clock = inside->add_child(std::move(time));

  // The Escape hint is left out on touch devices.
  auto quiet = UiKit::quiet_button(ShopTouch::active() ? "Позже" : "Позже   Esc", PAPER, 52, 20);
  quiet->set_name("Later");
  later_button = bar->add_child(std::move(quiet));
  ShopTouch::bind(*later_button, [this] { later(); });
}

void AwakeningPicker::_card(engine::Control& row, int choice) {
  const std::size_t i = static_cast<std::size_t>(choice - 1);
  const UltimateInfo info = UltimatePaths::info(_hero, choice);
  const Color tint = tint_of(choice);
  auto made = std::make_unique<engine::Button>();
  made->set_name("Option" + std::to_string(choice));
  made->set_custom_minimum_size(CARD_SIZE);
  made->set_focus_mode(engine::Control::FocusMode::all);
  // Gives the card's name and description as one text, since the button itself has no caption.
  made->set_accessible_name(info.name + ". " + info.desc);
  engine::Button* card = row.add_child(std::move(made));
  cards[i] = card;
  ShopTouch::bind(*card, [this, choice] { select(choice); });
  card->focus_entered.connect(*this, [this, choice] { _focus(choice, true); });
  card->focus_exited.connect(*this, [this, choice] { _focus(choice, false); });

  auto content = UiKit::vbox(8);
  content->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 16);
  // The card is a button covered by its own contents; they ignore the mouse so that clicks reach
  // it.
  content->set_mouse_filter(MouseFilter::ignore);
  engine::BoxContainer* inside = card->add_child(std::move(content));
  auto picture = std::make_unique<engine::TextureRect>();
  picture->set_name("Picture");
  // An upgrade without an icon keeps the empty picture area, so both cards share one layout.
  picture->set_texture(info.icon.empty() ? nullptr : AssetLoader::awakening(info.icon));
  picture->set_stretch(engine::TextureRect::Stretch::keep_aspect_covered);
  picture->set_expand_mode(engine::TextureRect::ExpandMode::ignore_size);
  picture->set_custom_minimum_size(Vec2(0, 260));
  // The picture takes the height the texts leave free, and never less than 260.
  picture->set_v_size_flags(engine::SizeFlags::expand_fill);
  picture->set_mouse_filter(MouseFilter::ignore);
  inside->add_child(std::move(picture));

  auto band = UiKit::panel(Color::hex(0x0a0812e6), tint, 10, 6);
  band->set_name("TagBand");
  band->set_mouse_filter(MouseFilter::ignore);
  one_line(*inside->add_child(std::move(band)), tag(_hero, choice), 22, tint, false, "Tag");
  one_line(*inside, info.name, 30, PAPER, true, "Name");
  auto desc = UiKit::label(info.desc, 26, tint, engine::HAlign::center, true);
  desc->set_name("Improvement");
  desc->set_mouse_filter(MouseFilter::ignore);
  descriptions[i] = inside->add_child(std::move(desc));
  // Fitted to a height of 96 at width 600, which lies inside the 640-wide card.
  shrink_to_height(*descriptions[i], CARD_TEXT_WIDTH, 26, 20, 96);
  // Created empty: `_focus` and `select` write to it later.
  status[i] = &one_line(*inside, "", 22, CHOSEN_GREEN, false, "Status");
}

void AwakeningPicker::_focus(int focused, bool gained) {
  for (int choice = 1; choice <= 2; ++choice) {
    // The chosen card keeps its "Выбрано" mark whatever the focus does. With card 1 chosen,
    // focusing card 2 writes "Выбрать" on card 2, and leaving it clears that text again.
    if (choice == _choice) continue;
    status[static_cast<std::size_t>(choice - 1)]->set_text(gained && choice == focused ? "Выбрать" : "");
  }
}

void AwakeningPicker::select(int choice) {
  // The range check also protects the array indexes below, where choice 0 would wrap around to a
  // huge value.
  if (_locked || _done || (choice != 1 && choice != 2)) return;
  _choice = choice;
  for (int other = 1; other <= 2; ++other)
    status[static_cast<std::size_t>(other - 1)]->set_text(other == choice ? "✓  Выбрано" : "");
  hint->set_text("С учётом бонусов   ·   " + _totals[static_cast<std::size_t>(choice - 1)]);
  // Fitted again because the new text has another length; the search starts from 26 each time, so
  // a short text regains the full size after a long one.
  shrink_to_height(*hint, HINT_WIDTH, 26, 20, 95);
  confirm_button->set_text("Закрепить на матч");
  _restyle();
  // The first choice is what enables the confirm button.
  _sync_controls();
  AudioFX::play_ui_click();
}

void AwakeningPicker::_restyle() {
  for (int choice = 1; choice <= 2; ++choice) {
    engine::Button& card = *cards[static_cast<std::size_t>(choice - 1)];
    const Color tint = tint_of(choice);
    const Color bg = CARD_BG[choice - 1];
    const Color brighter = bg.lerp(tint, 0.18);
    // Before a choice both cards show their own tint as border. Afterwards the chosen one turns
    // green with a 5-wide border, and the other gets a 2-wide border and is darkened as a whole,
    // picture and text included, by the modulate colour.
    if (_choice == 0) {
      card_looks(card, bg, tint, 3, brighter, PAPER, 5);
      card.set_style_box_override("pressed", UiKit::style(bg, Color::white(), 19, 4, 14));
      // Modulate is set in each branch because a card dimmed earlier would otherwise stay dark
      // once it is chosen.
      card.set_modulate(Color::white());
    } else if (_choice == choice) {
      card_looks(card, CHOSEN_BOX, CHOSEN_GREEN, 5, CHOSEN_BOX.lerp(tint, 0.12), PAPER, 5);
      card.set_style_box_override("pressed", UiKit::style(CHOSEN_BOX, CHOSEN_GREEN, 19, 5, 14));
      card.set_modulate(Color::white());
    } else {
      card_looks(card, DIM_BOX, DIM_BORDER, 2, DIM_BOX.lerp(tint, 0.12), PAPER, 5);
      card.set_style_box_override("pressed", UiKit::style(DIM_BOX, Color::white(), 19, 4, 14));
      card.set_modulate(DIMMED);
    }
  }
}

void AwakeningPicker::sync(bool locked, std::string_view seconds) {
  // A finished picker stays locked even if the caller still passes false before the node is gone.
  _locked = locked || _done;
  if (clock != nullptr) {
    clock->set_text(std::string(seconds));
    // An empty clock text is not handed to the urgency test and keeps the normal colour.
    clock->set_font_color(!seconds.empty() && ForkPanel::clock_urgent(seconds) ? UiKit::RED : ICE);
  }
  _sync_controls();
}

void AwakeningPicker::_sync_controls() {
  for (engine::Button* card : cards) {
    if (card != nullptr) card->set_disabled(_locked);
  }
  // Confirming needs both an unlocked picker and a choice: unlocked with `_choice` 0, the cards
  // work and this button does not.
  if (confirm_button != nullptr) confirm_button->set_disabled(_locked || _choice == 0);
}

void AwakeningPicker::confirm() {
  if (_locked || _done || _choice == 0) return;
  // Set before the signal goes out, so a listener that calls back into `confirm`, `later` or
  // `select` finds the picker finished and the choice is emitted once.
  _done = true;
  _locked = true;
  _sync_controls();
  confirmed.emit(_choice);
  queue_free();
}

void AwakeningPicker::later() {
  // Tests `_done` but not `_locked`, so a locked picker can still be closed. No signal is emitted,
  // and a call after `confirm` does nothing.
  if (_done) return;
  _done = true;
  queue_free();
}

void AwakeningPicker::unhandled_input(engine::InputEvent& event) {
  if (!event.is_key_press(engine::Key::escape)) return;
  // Marks the key as handled, so that the same press does not also act on something else; other
  // keys are left untouched.
  event.accept();
  later();
}

}  // namespace velkor
