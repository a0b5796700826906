/*
 * Shows a shop offer whose skill stays hidden until it is sold, and plays the turn from cover to
 * face. `configure_offer` picks one of three states: sealed, revealing or plain known card, the
 * last two built by `SkillCard`. The cover layers draw through callbacks that read the card's
 * fields at paint time, so a change shows after a redraw request. `process` advances `_time`,
 * `_animate` turns that time into a pose, and `_finish_reveal` drops the layers and leaves an
 * ordinary card.
 */
#include "shop/mystery_card.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "catalog/game_database.h"
#include "engine/flat_box.h"
#include "engine/label.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/skill_card_state.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/mystery_layer.h"
#include "shop/mystery_paint.h"
#include "shop/shop_text.h"

namespace velkor {

using engine::Color;
using engine::Control;
using engine::HAlign;
using engine::Label;
using engine::Rect2;
using engine::Vec2;

namespace {

constexpr std::string_view TITLE = "Тайная карта";

std::string rarity_caption(int rarity) { return SkillCardState::capitalised_words(GameDatabase::rarity_name(rarity)); }

}  // namespace

MysteryCard::MysteryCard() { set_name("MysteryCard"); }

void MysteryCard::configure_offer(const ShopOffer& offer, int p_star, int p_copies, std::string reason, bool reveal) {
  // A sold offer whose skill id is not in the catalog stays sealed, since there is no face to
  // show. The reveal also needs the caller's request and full effects; otherwise a known card
  // appears at once.
  const bool known = offer.sold && GameDatabase::has_skill(offer.skill_id);
  _sealed = !known;
  _revealing = !_sealed && reveal && !AudioFX::reduced_effects();
  _time = 0.0;
  _pulse = 0.0;
  _rune_frame = -1;
  // Layers of an earlier configuration are forgotten here. A known card without a reveal keeps
  // these null, so layout, input and drawing code tests them before use.
  _cover = _rune = _shards = nullptr;
  can_replace = false;
  for_goal = false;
  school_bonus = false;
  cost = offer.cost;
  _accent = UiKit::school_tint(offer.school, UiKit::GOLD);
  _light = UiKit::lightened(_accent, 0.36);
  if (_sealed) {
    _build_sealed(offer, reason);
  } else {
    configure(GameDatabase::skill(offer.skill_id), p_star, "shop", offer.cost, p_copies, "ПРОДАНО");
  }
  // The cover is added after the face's children, and the shards after the cover. A reveal
  // therefore holds both sides of the card at the same time.
  if (_sealed || _revealing) _build_cover(offer);
  if (_revealing) {
    _shards = add_child(std::make_unique<MysteryLayer>(
        "Shards", [this](engine::Canvas& canvas) { MysteryPaint::shards(canvas, _light, _time); }));
    // Poses the reveal at time zero straight away. `_layout` below poses it again through
    // `_fit_cover`, with the right cover scale, once the card has a size.
    _animate();
  }
  // Runs after the build because the buy button must exist before its signals can be connected.
  _wire_highlight();
  _update_processing();
  _layout();
}

// Fills the card data from the offer's school and rarity alone; the skill id is not copied, so
// nothing built from `data` can name the skill.
void MysteryCard::_build_sealed(const ShopOffer& offer, const std::string& reason) {
  UiKit::clear_children(*this);
  // The old button went with the cleared children, so the pointer must not outlive them.
  _buy = nullptr;
  data = Data();
  data.mystery = true;
  data.skill.name = std::string(TITLE);
  data.skill.school = offer.school;
  data.skill.rarity = offer.rarity;
  // The clamped rarity feeds the captions and the cover colour: 0 becomes 1 and 7 becomes 4.
  // `data.skill.rarity` keeps the offer's own value.
  _rarity = std::clamp(offer.rarity, 1, 4);
  mode = "shop";
  star = 1;
  copies = 0;
  footer_text.clear();
  // A sold offer that is still sealed ignores the caller's reason and reports that there is no
  // choice.
  disabled_reason = offer.sold ? std::string(SkillCardState::NO_CHOICE) : reason;
  set_text("");
  set_accessible_name(ShopText::fill("Тайная карта. %s. %s навык. Откроется при покупке.",
                                     {GameDatabase::school_name(offer.school), rarity_caption(_rarity)}));
  set_focus_mode(FocusMode::all);
  set_cursor_shape(engine::CursorShape::help);
  set_clip_children(true);
  set_custom_minimum_size(Vec2(222, 372));
  // All five button looks are made transparent so that no button frame shows around the cover.
  for (std::string_view look : {"normal", "hover", "pressed", "hover_pressed", "focus"}) {
    set_style_box_override(look, UiKit::style_no_pad(Color::transparent(), Color::transparent(), 0, 0));
  }
  _title_font = _weight(0.65);
  _hint_font = _weight(0.34);
  // Needs the mode, cost and disabled reason set above. The button's spoken name below reuses the
  // card's accessible name, so that must be set earlier too.
  _build_purchase();
  if (_buy != nullptr) {
    _buy->set_accessible_name(
        ShopText::fill("%s. %s монет. %s", {_action(), GameSession::coins(cost), accessible_name()}));
  }
}

// The cover's velvet, its rune and its six texts, in the cover's own units.
void MysteryCard::_build_cover(const ShopOffer& offer) {
  _icon = AssetLoader::school_icon(offer.school);
  auto cover = std::make_unique<MysteryLayer>(
      "Seal", [this](engine::Canvas& canvas) { MysteryPaint::velvet(canvas, _accent, _hot); });
  cover->set_size(MysteryPaint::FACE);
  // The central pivot lets the cover shrink toward its middle, both when fitted and when turning.
  cover->set_pivot(MysteryPaint::FACE / 2);
  _cover = add_child(std::move(cover));
  // The rune is a layer of its own so its animation can repaint without the velvet and the texts.
  // As a child of the cover it follows the cover's scale and visibility.
  auto rune = std::make_unique<MysteryLayer>("SealRune", [this](engine::Canvas& canvas) {
    MysteryPaint::Rune state{_accent, _light, _time, _pulse, _hot, _revealing, _icon};
    MysteryPaint::rune(canvas, state);
  });
  rune->set_size(MysteryPaint::FACE);
  _rune = _cover->add_child(std::move(rune));

  const Color rarity = Color::from_html(GameDatabase::rarity_color(_rarity)).value_or(UiKit::GOLD);
  _cover_text("Title", TITLE, 10, 39, 27, UiKit::GOLD_2, true);
  _cover_text("Rarity", rarity_caption(_rarity) + " навык", 47, 28, 19, UiKit::lightened(rarity, 0.27), false);
  _cover_text("School", GameDatabase::school_name(offer.school), 245, 38, 27, UiKit::lightened(_accent, 0.38), true);
  _cover_text("Promise", "Навык откроется", 280, 26, 19, UiKit::GOLD_2, false);
  _cover_text("OnPurchase", "при покупке", 302, 26, 19, UiKit::GOLD_2, false);
  _cover_text("Savings",
              ShopText::fill("Скидка %s монет", {GameSession::coins(GameSession::MYSTERY_DISCOUNT)}), 333, 30, 18,
              MysteryPaint::EDGE, false, 58);
}

// Needs `_cover` to exist. The text box is the cover's width less `inset` on both sides, so the
// savings line with inset 58 gets 116 units less than the full width.
void MysteryCard::_cover_text(std::string_view name, std::string_view text, double top, double height, int size,
                              Color tint, bool heading, double inset) {
  std::unique_ptr<Label> label =
      heading ? UiKit::display(text, size, tint, HAlign::center) : UiKit::label(text, size, tint, HAlign::center);
  label->set_name(std::string(name));
  label->set_mouse_filter(MouseFilter::ignore);
  label->set_v_align(engine::VAlign::center);
  label->set_line_spacing(-2);
  Label* shown = _cover->add_child(std::move(label));
  _fit(*shown, Rect2(inset, top, MysteryPaint::FACE.x - 2 * inset, height), size);
}

// For a card 372 high the strip is floor(46.1) = 46. The face area then ends at 316 and the strip
// runs from 322 to 368, leaving gaps of 6 above and 4 below.
double MysteryCard::_strip_height() const { return std::floor(size().y * 0.124); }

Rect2 MysteryCard::_face_area() const { return Rect2(0, 0, size().x, size().y - _strip_height() - 10); }

void MysteryCard::_layout() {
  // Without a size the scales would come out zero or negative, so layout waits for a later call.
  if (size().x <= 0 || size().y <= 0) return;
  if (_sealed) {
    if (Control* area = find_child_as<Control>("PurchaseArea", false)) {
      const double strip = _strip_height();
      _place(*area, 4, size().y - strip - 4, size().x - 8, strip);
      // The button sits inside the purchase area, so its position counts from the area's corner,
      // not the card's.
      if (_buy != nullptr) _place(*_buy, 0, 0, size().x - 8, strip);
    }
  } else {
    SkillCard::_layout();
  }
  _fit_cover();
}

// The cover scaled to the face area and centred on it; the shards scaled
// from the card's corner.
void MysteryCard::_fit_cover() {
  const Rect2 face = _face_area();
  if (_cover != nullptr) {
    // The smaller ratio keeps the cover's proportions: a face area 2 times as wide and 1.5 times
    // as high gives scale 1.5. The position uses the unscaled half size because scaling about the
    // central pivot leaves the centre in place.
    _cover_scale = std::min(face.size.x / MysteryPaint::FACE.x, face.size.y / MysteryPaint::FACE.y);
    _cover->set_position(face.position + face.size / 2 - MysteryPaint::FACE / 2);
    _cover->set_scale(Vec2(_cover_scale, _cover_scale));
  }
  if (_shards != nullptr) {
    _shards->set_position(Vec2());
    _shards->set_size(MysteryPaint::FACE);
    _shards->set_scale(Vec2(face.size.x / MysteryPaint::FACE.x, face.size.y / MysteryPaint::FACE.y));
  }
  // The scale set above overwrote the turn's narrowing, so the current pose is applied again.
  if (_revealing) _animate();
}

void MysteryCard::_on_entered() {
  _update_processing();
  _wire_highlight();
  _layout();
}

void MysteryCard::_on_face() {
  // A press on a sealed face buys nothing; it starts a rune pulse unless the card is locked.
  // Presses during the reveal are dropped, and a known card gets the usual behaviour.
  if (_sealed) {
    if (!_locked) {
      _pulse = 1.0;
      if (_rune != nullptr) _rune->request_redraw();
    }
    return;
  }
  if (_revealing) return;
  SkillCard::_on_face();
}

std::string MysteryCard::_action() const {
  if (_sealed && disabled_reason == SkillCardState::NO_GOLD) return "Мало монет";
  return SkillCard::_action();
}

void MysteryCard::process(double delta) {
  if (_revealing) {
    // If effects are reduced in the middle of a reveal, time jumps to the end and `_animate`
    // finishes it in this same step.
    _time = AudioFX::reduced_effects() ? MysteryPaint::FINISH : _time + delta;
    _animate();
    return;
  }
  if (!_sealed) return;
  _time += delta;
  _pulse = std::max(0.0, _pulse - PULSE_FALL * delta);
  // Time is cut into steps of RUNE_FRAME, and the rune repaints when the step number changes, not
  // on every call. While hidden the number isn't stored, so the rune catches up on becoming
  // visible.
  const int frame = static_cast<int>(std::floor(_time / RUNE_FRAME));
  if (frame == _rune_frame || !is_visible_in_tree() || AudioFX::reduced_effects()) return;
  _rune_frame = frame;
  if (_rune != nullptr) _rune->request_redraw();
}

// One step of the reveal: the cover narrows to its edge, then the face opens
// out of the edge-on card; the buy area stays as it is throughout.
void MysteryCard::_animate() {
  const double turn = UiKit::smoothstep(MysteryPaint::CRACK, MysteryPaint::CRACK + MysteryPaint::FLIP, _time);
  // `turn` runs from 0 to 1: at 0.25 the width is about 0.71, at 0.5 the cosine is 0 and the floor
  // of 0.018 applies, and at 1 it is full again. The sides swap at 0.5, when the card is thinnest.
  const double width = std::max(0.018, std::abs(std::cos(std::numbers::pi * turn)));
  const bool back = turn < 0.5;
  if (_cover != nullptr) {
    _cover->set_visible(back);
    _cover->set_scale(Vec2(_cover_scale * width, _cover_scale));
  }
  for (int i = 0; i < child_count(); ++i) {
    auto* c = Control::cast(child(i));
    if (c == nullptr || c == _cover || c == _shards || c->name() == "PurchaseArea") continue;
    c->set_visible(!back);
    // The pivot is the card's centre line in the child's own coordinates. In a card 222 wide, a
    // child at x 30 gets 111 - 30 = 81, so all face parts narrow toward one line.
    c->set_pivot(Vec2(size().x / 2 - c->position().x, 0));
    c->set_scale(Vec2(width, 1));
  }
  if (_rune != nullptr) _rune->request_redraw();
  if (_shards != nullptr) _shards->request_redraw();
  // Kept last because finishing clears the layer pointers used above.
  if (_time >= MysteryPaint::FINISH) _finish_reveal();
}

void MysteryCard::_finish_reveal() {
  _revealing = false;
  // The rune needs no release of its own, as it is a child of the cover. Clearing the pointers
  // afterwards keeps later layout and highlight calls off the queued layers.
  for (MysteryLayer* layer : {_shards, _cover}) {
    if (layer != nullptr) layer->queue_free();
  }
  _cover = _rune = _shards = nullptr;
  for (int i = 0; i < child_count(); ++i) {
    if (auto* c = Control::cast(child(i))) c->set_scale(Vec2(1, 1));
  }
  // With the reveal over and the card not sealed, this turns per-frame processing off.
  _update_processing();
}

void MysteryCard::_update_processing() { set_process(_revealing || (_sealed && !AudioFX::reduced_effects())); }

void MysteryCard::_wire_highlight() {
  if (!_sealed) return;
  const auto update = [this] { _highlight(); };
  // The mark keeps a rebuild from connecting the card's signals twice, while a newly built button
  // has no mark and is wired afresh. A null button is skipped.
  for (Control* source : {static_cast<Control*>(this), static_cast<Control*>(_buy)}) {
    if (source == nullptr || source->has_meta("mystery_highlight")) continue;
    source->set_meta("mystery_highlight", true);
    source->mouse_entered.connect(*this, update);
    source->mouse_exited.connect(*this, update);
    source->focus_entered.connect(*this, update);
    source->focus_exited.connect(*this, update);
  }
}

void MysteryCard::_highlight() {
  // The button counts as part of the card, so the cover stays lit when the pointer or focus moves
  // between them. Repaints are requested just when the combined state flips.
  const bool buy_hot = _buy != nullptr && (_buy->is_hovered() || _buy->has_focus());
  const bool hot = _sealed && (is_hovered() || has_focus() || buy_hot);
  if (hot == _hot) return;
  _hot = hot;
  if (_cover != nullptr) _cover->request_redraw();
  if (_rune != nullptr) _rune->request_redraw();
}

}  // namespace velkor
