/*
 * Builds the face of a skill card from its fields and turns presses into signals. configure stores
 * the offer and calls build_card, which throws away the old children, creates new ones for the
 * shop or owned look and finally lays them out. Questions about the offer, such as its caption,
 * outcome or whether it can be bought, go through a fresh SkillCardState made by state(). Presses
 * on the face, the "?" button and the buy button end in _on_face or request_buy, which emit
 * signals and leave the purchase to the listener.
 */
#include "kit/skill_card.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "engine/flat_box.h"
#include "engine/font_library.h"
#include "engine/input_event.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/emblem_paint.h"
#include "kit/inlay.h"
#include "kit/school_sigil.h"
#include "kit/skill_card_flourish.h"
#include "kit/skill_card_layout.h"
#include "kit/skill_card_text.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::HAlign;

namespace {

// A flat style box without content margin.
std::shared_ptr<engine::FlatBox> flat(Color fill, Color border, int radius, int width) {
  return UiKit::style_no_pad(fill, border, radius, width);
}

// The star takes several bytes in UTF-8, so it is appended as text instead of being repeated as a
// single char. A count of zero or less gives an empty text.
std::string stars_text(int star) {
  std::string text;
  for (int i = 0; i < star; ++i) text.append("★");
  return text;
}

}  // namespace

// The card's own signals are connected here and not in build_card, which runs on every configure
// and would stack up duplicate handlers. The lambda calls the virtual _on_face, so an override in
// a derived card is honoured.
SkillCard::SkillCard() {
  set_focus_mode(FocusMode::all);
  set_cursor_shape(engine::CursorShape::pointing_hand);
  set_clip_children(true);
  pressed.connect(*this, [this] { _on_face(); });
  gui_input.connect(*this, [this](engine::InputEvent& event) { on_raw_input(event); });
}

void SkillCard::configure(Data p_data, int p_star, std::string p_mode, int64_t p_cost, int p_copies,
                          std::string p_reason, std::string p_footer) {
  data = std::move(p_data);
  // Out-of-range ranks are pulled in: 0 becomes 1 and 5 becomes 3.
  star = std::clamp(p_star, 1, 3);
  mode = std::move(p_mode);
  cost = p_cost;
  copies = p_copies;
  disabled_reason = std::move(p_reason);
  footer_text = std::move(p_footer);
  _rarity = data.skill.rarity > 0 ? data.skill.rarity : 1;
  // An empty school borrows the fire colour for the accent only; data.skill.school itself stays
  // empty. A rarity of zero or below likewise counts as 1, in _rarity alone.
  const std::string_view school = data.skill.school.empty() ? std::string_view("fire") : data.skill.school;
  _accent = EmblemPaint::parse(GameDatabase::school_color(school), Color::white());
  // Must come last, because the build reads the values stored above as well as the public fields
  // the caller set beforehand.
  build_card();
}

// Nothing is cached: each call copies the current fields, so a changed shop_balance shows in the
// next result. The buy button's enabled look, however, is refreshed only when set_buy_locked runs.
SkillCardState SkillCard::state() const {
  SkillCardState::Facts facts;
  facts.shop = shop();
  facts.reason = disabled_reason;
  facts.footer = footer_text;
  facts.cost = cost;
  facts.balance = shop_balance;
  facts.can_replace = can_replace;
  facts.mystery = data.mystery;
  facts.for_goal = for_goal;
  facts.school_bonus = school_bonus;
  facts.locked = _locked;
  return SkillCardState(std::move(facts));
}

// The click sounds in both modes, but only a shop card asks for its details.
void SkillCard::_on_face() {
  AudioFX::play_ui_click();
  if (shop()) details_requested.emit();
}

std::string SkillCard::_action() const { return state().caption(); }

// Can be called without a press on the button, so it checks for itself. A disabled button stops it
// at once; a card without one, such as an owned card, leaves the verdict to buy_action, which is
// also told whether anyone listens to replace_requested. The signal is emitted as the last step of
// its case, so a listener may rebuild the card without this method then touching the old button.
void SkillCard::request_buy() {
  const bool has_button = _buy != nullptr;
  const bool button_disabled = has_button && _buy->is_disabled();
  const SkillCardState now = state();
  if (button_disabled) return;
  switch (now.buy_action(is_disabled(), has_button, replace_requested.connection_count() > 0)) {
    case SkillCardState::BuyAction::replace:
      replace_requested.emit();
      break;
    case SkillCardState::BuyAction::details:
      _on_face();
      break;
    case SkillCardState::BuyAction::buy:
      AudioFX::play_ui_click();
      buy_requested.emit();
      break;
    case SkillCardState::BuyAction::nothing:
      break;
  }
}

void SkillCard::set_buy_locked(bool locked) {
  // Stored before state() is called, since the state reads it, and kept even when there is no
  // button, so the next build can apply it. Unlocking does not by itself enable the button; the
  // rest of the offer state has its say too.
  _locked = locked;
  if (_buy == nullptr) return;
  const bool enabled = state().buy_enabled();
  _buy->set_disabled(!enabled);
  _buy->set_cursor_shape(enabled ? engine::CursorShape::pointing_hand : engine::CursorShape::arrow);
  _buy->request_redraw();
}

// Static, so the flourish can be drawn for a given slot and time without a card.
void SkillCard::draw_legendary(engine::Canvas& canvas, const engine::Rect2& slot, double t) {
  SkillCardFlourish::draw(canvas, slot, t);
}

// A right press: in shop mode it is consumed and acts as a face press; an
// owned card leaves it to others.
void SkillCard::on_raw_input(engine::InputEvent& event) {
  if (!shop() || !event.is_button_press(engine::MouseButton::right)) return;
  event.accept();
  _on_face();
}

// Maps 0 to weight 400 and 1 to 880; the amounts used here, 0.34 and 0.65, ask for about 563 and
// 712.
std::shared_ptr<const engine::Font> SkillCard::_weight(double amount) {
  return engine::FontLibrary::shared().body(400.0 + 480.0 * amount);
}

void SkillCard::build_card() {
  // Cleared before the children go, because the button it points to is one of their descendants
  // and would leave a dangling pointer.
  _buy = nullptr;
  UiKit::clear_children(*this);
  set_text("");
  set_clip_children(true);
  set_focus_mode(FocusMode::all);
  set_cursor_shape(engine::CursorShape::pointing_hand);
  // Chosen before anything else is built, since split_face() tests this pointer and most of the
  // steps below branch on it. An owned card has none, so it never takes the split face.
  _split = shop() ? AssetLoader::split_card() : nullptr;
  set_custom_minimum_size(shop() ? engine::Vec2(222, 372) : engine::Vec2(108, 96));
  const Color metal = shop() ? UiKit::GOLD : UiKit::mixed(_accent, UiKit::GOLD, 0.3);
  const Color fill = UiKit::mixed(UiKit::PANEL, _accent, shop() ? 0.018 : 0.075);
  build_looks(metal, fill);
  // Both fonts must exist before the first _label call, which compares its font with _title_font
  // to pick the outline strength.
  _title_font = _weight(0.65);
  _hint_font = _weight(0.34);
  describe();
  if (shop()) build_art();
  SchoolSigil* icon = add_child(std::make_unique<SchoolSigil>());
  icon->set_name("SchoolIcon");
  icon->set_mouse_filter(MouseFilter::ignore);
  icon->configure(data.skill.school, 22, false);
  _label("School", GameDatabase::school_name(data.skill.school), UiKit::lightened(_accent, 0.22), _hint_font,
         HAlign::left);
  if (split_face()) {
    auto title = UiKit::display(data.skill.name, 24, UMBER, HAlign::center);
    title->set_name("Title");
    title->set_mouse_filter(MouseFilter::ignore);
    title->set_v_align(engine::VAlign::center);
    // The split face shows its title in dark umber without outline or shadow, so both are switched
    // off on the display label.
    title->set_outline(0, Color::transparent());
    title->set_shadow(Color::transparent(), engine::Vec2());
    add_child(std::move(title));
  } else {
    engine::Label* title = _label("Title", data.skill.name, UiKit::GOLD_2, _title_font);
    if (!shop()) title->set_line_spacing(-3);
  }
  if (shop()) {
    build_full();
  } else {
    build_owned();
  }
  build_inlay(metal);
  // Only shop cards carry the bookmark; it is told whether at least one copy is already owned.
  if (shop() && in_plan) {
    auto mark = std::make_unique<Bookmark>(copies > 0);
    mark->set_name("PlanBookmark");
    mark->set_mouse_filter(MouseFilter::ignore);
    add_child(std::move(mark));
  }
  // Runs after all children have been added, so that the layout has the complete face to place.
  _layout();
}

// Prepares the boxes for a plain face first, then replaces them when the split face is in use.
// There the normal box is fully transparent, or a green glow when the skill serves the goal; on a
// plain face for_goal does not alter the boxes.
void SkillCard::build_looks(Color metal, Color fill) {
  auto normal = flat(fill, metal.with_alpha(0.59f), 9, 1);
  UiKit::with_shadow(normal, Color(0, 0, 0, 0.32f), shop() ? 6 : 3)->set_shadow_offset(engine::Vec2(0, 3));
  // Held through the base type so that the split face can swap in another box while the shadowed
  // one is simply dropped.
  std::shared_ptr<engine::StyleBox> normal_box = normal;
  std::shared_ptr<engine::StyleBox> hover = flat(UiKit::lightened(fill, 0.055), metal, 9, 2);
  std::shared_ptr<engine::StyleBox> pushed = flat(UiKit::darkened(fill, 0.09), UiKit::GOLD_2, 9, 2);
  if (split_face()) {
    if (for_goal) {
      auto glow = flat(UiKit::GREEN.with_alpha(0.13f), UiKit::GREEN, 10, 2);
      glow->set_shadow_color(UiKit::GREEN.with_alpha(0.6f));
      glow->set_shadow_size(6);
      normal_box = glow;
    } else {
      normal_box = flat(Color::transparent(), Color::transparent(), 9, 0);
    }
    hover = flat(UiKit::GOLD.with_alpha(0.13f), UiKit::GOLD, 11, 1);
    pushed = flat(UiKit::GOLD_2.with_alpha(0.2f), UiKit::GOLD_2, 11, 1);
  }
  set_style_box_override("normal", normal_box);
  set_style_box_override("hover", hover);
  set_style_box_override("pressed", pushed);
  set_style_box_override("hover_pressed", pushed);
  set_style_box_override("focus", flat(Color::transparent(), UiKit::GREEN, 9, 2));
}

// The plan caption is used only for a shop card in the plan; otherwise it is empty, and so is the
// shop tooltip. An owned card names its fork in the tooltip only at rank 3, the highest that
// configure lets through.
void SkillCard::describe() {
  const std::string caption = shop() && in_plan ? plan_caption() : std::string();
  set_accessible_name(SkillCardState::card_name_text(data.skill.name, data.skill.school, for_goal, caption));
  if (shop()) {
    set_tooltip_text(caption);
  } else {
    const std::string fork = star >= 3 ? SkillCardState::rank_hint(3, data.skill.id, branch, 0) : std::string();
    set_tooltip_text(SkillCardState::owned_tooltip(data.skill.name, star, fork));
  }
}

// The returned pointer belongs to the card's child list and is valid only until the next
// build_card. The key becomes the node's name, by which other steps find the label again.
engine::Label* SkillCard::_label(std::string_view key, std::string_view caption, Color colour,
                                 const std::shared_ptr<const engine::Font>& font, HAlign align) {
  auto label = std::make_unique<engine::Label>(std::string(caption), std::string(key));
  label->set_mouse_filter(MouseFilter::ignore);
  label->set_v_align(engine::VAlign::center);
  label->set_h_align(align);
  label->set_font_color(colour);
  // A null font leaves both font and outline at their defaults, as for the effect text. Otherwise
  // the outline takes the text's colour, at alpha 0.65 for the title font and 0.26 for others.
  if (font) {
    label->set_font(font);
    label->set_outline(1, colour.with_alpha(font == _title_font ? 0.65f : 0.26f));
  }
  label->set_line_spacing(0);
  label->set_font_size(14);
  return add_child(std::move(label));
}

// Adds the painting and the "?" button, which leads to the same _on_face as a press on the card. A
// sold offer is recognised by its reason text being equal to SOLD.
void SkillCard::build_art() {
  auto painting = std::make_unique<SkillPainting>();
  painting->set_name("Illustration");
  painting->in_arch = split_face();
  painting->configure(data.skill, disabled_reason == SkillCardState::SOLD);
  painting->set_mouse_filter(MouseFilter::ignore);
  add_child(std::move(painting));
  auto details = std::make_unique<engine::Button>("?", "Details");
  details->set_font_size_override("font_size", 18);
  details->set_color_override("font_color", UiKit::GOLD_2);
  details->set_color_override("font_hover_color", UiKit::GOLD_2);
  details->set_color_override("font_pressed_color", UiKit::GOLD_2);
  details->set_cursor_shape(engine::CursorShape::help);
  details->set_focus_mode(FocusMode::all);
  details->set_tooltip_text("Описание, улучшения и бонусы школы");
  const Color deep = UiKit::darkened(_accent, 0.67);
  details->set_style_box_override("normal", flat(UiKit::PANEL.with_alpha(0.78f), UiKit::GOLD.with_alpha(0.72f), 16, 1));
  for (std::string_view look : {"hover", "pressed", "hover_pressed", "focus"}) {
    details->set_style_box_override(look, flat(deep, UiKit::GOLD_2, 16, 1));
  }
  details->pressed.connect(*this, [this] { _on_face(); });
  add_child(std::move(details));
}

// Needs the "School" label and, on the split face, the "Details" button to exist already: both are
// looked up by name and used without a null check. build_card therefore adds them first.
void SkillCard::build_full() {
  const Color rarity_colour =
      UiKit::lightened(EmblemPaint::parse(GameDatabase::rarity_color(_rarity), Color::white()), 0.24);
  engine::Label* rarity_label = _label(
      "Rarity", SkillCardState::capitalised_words(GameDatabase::rarity_name(_rarity)), rarity_colour, _hint_font);
  if (split_face()) {
    rarity_label->set_outline(3, Color::hex(0x291306ff));
    find_child_as<engine::Label>("School", false)->set_outline(3, Color::hex(0x0c1421ff));
    engine::Label* stars = _label("Stars", stars_text(star), Color::hex(0xffe785ff), _hint_font);
    stars->set_style_box_override("normal", flat(Color::hex(0x3a1c0cff), UiKit::GOLD, 16, 2));
    find_child_as<engine::Button>("Details", false)
        ->set_style_box_override("normal", flat(Color::hex(0x3a1c0cff), UiKit::GOLD, 16, 2));
  }
  _label("Timing", SkillCardText::timing(data.skill), split_face() ? SEPIA : UiKit::lightened(_accent, 0.27),
         _hint_font);
  engine::Label* effect = _label("Effect", SkillCardText::effect(data.skill, readout),
                                 split_face() ? Color::hex(0x2d170bff) : Color::hex(0xe0e8f4ff), nullptr);
  effect->set_outline(0, Color::transparent());
  if (split_face()) effect->set_line_spacing(-3);
  // One snapshot serves both the outcome's text and its colour, so the two describe the same
  // state.
  const SkillCardState now = state();
  engine::Label* outcome = _label("Outcome", now.outcome(), split_face() ? UiKit::GOLD_2 : now.outcome_color(), _hint_font);
  if (split_face()) outcome->set_outline(2, Color::hex(0x1a091480));
  _build_purchase();
}

void SkillCard::build_owned() {
  // Rank 2 with temper 1 reads "★★ +1"; a temper of zero adds nothing.
  std::string stars = stars_text(star);
  if (temper > 0) stars.append(" +").append(std::to_string(temper));
  _label("Stars", stars, UiKit::GOLD, _hint_font, HAlign::right);
  _label("Count", SkillCardState::rank_hint(star, data.skill.id, branch, cost), UiKit::CARD_SUBTLE,
         _hint_font);
}

// Frame width depends on the face: 8 for a plain shop card, 5 for an owned one and 3 on the split
// face. Only the split face receives the picture, the sold mark and a ribbon colour, which is
// transparent when the state offers none.
void SkillCard::build_inlay(Color metal) {
  auto inlay = std::make_unique<Inlay>();
  inlay->set_name("Inlay");
  inlay->border = shop() ? 8 : 5;
  inlay->metal = metal;
  inlay->set_mouse_filter(MouseFilter::ignore);
  if (split_face()) {
    inlay->texture = _split;
    inlay->divided = true;
    inlay->border = 3;
    inlay->purchased = disabled_reason == SkillCardState::SOLD;
    inlay->ribbon = state().ribbon().value_or(Color::transparent());
    add_child(std::move(inlay), 1);
  } else {
    add_child(std::move(inlay));
  }
}

void SkillCard::_build_purchase() {
  auto area = std::make_unique<Control>();
  area->set_name("PurchaseArea");
  area->set_mouse_filter(MouseFilter::ignore);
  auto buy = std::make_unique<BuyButton>(*this);
  buy->set_name("Buy");
  buy->pressed.connect(*this, [this] { request_buy(); });
  // The button receives its own input events, so the right press is connected here too and opens
  // the details just as it does elsewhere on the card.
  buy->gui_input.connect(*this, [this](engine::InputEvent& event) { on_raw_input(event); });
  // The caption is read at build time, so later changes to the fields reach this name only through
  // another configure.
  buy->set_accessible_name(_action().append(". ").append(data.skill.name));
  // The pointer stays valid when the area is handed over below, since only ownership moves and the
  // button itself stays where it is.
  _buy = area->add_child(std::move(buy));
  add_child(std::move(area));
  // Gives the new button the lock kept from before the rebuild; it needs _buy to be set already.
  set_buy_locked(_locked);
}

void SkillCard::on_enter_tree() {
  Button::on_enter_tree();
  if (_entered) return;
  // Set before the call, so _on_entered cannot run a second time, even if the card leaves the tree
  // and enters it again. The base class is still told of every entry.
  _entered = true;
  _on_entered();
}

void SkillCard::on_resized() {
  Button::on_resized();
  _layout();
}

}  // namespace velkor
