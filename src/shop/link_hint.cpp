/*
 * Keeps one card's link marker in step with the ally school it pairs with. `bind` must come first:
 * it stores the button and its original words, and without a button `refresh` does nothing.
 * `refresh` rebuilds the words, and on a change of partner also moves the role caption, shows or
 * hides the marker and restarts the pulse. `process` only ages that pulse, and `draw` derives ink
 * and line width from the age.
 */
#include "shop/link_hint.h"

#include <cmath>
#include <numbers>

#include "battle/team_sim.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/label.h"
#include "kit/asset_loader.h"
#include "kit/audio_fx.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "shop/tavern_pages.h"

namespace velkor {

using engine::Color;
using engine::Vec2;

namespace {

std::string window_text() { return UiKit::fmt_float(TeamSim::LINK_WINDOW, 1); }

}  // namespace

LinkHint::LinkHint() : Control("PossibleLink") {
  // The marker is stretched over the whole card, so it must let clicks and hover through.
  set_mouse_filter(MouseFilter::ignore);
  hide();
}

void LinkHint::bind(engine::Button& button, std::string_view card_school, bool with_rituals) {
  set_name("PossibleLink");
  _button = &button;
  _school = std::string(card_school);
  _rituals = with_rituals;
  // Kept apart from the button because `refresh` appends to these copies; appending to the
  // button's current text would pile up one hint per call.
  _tooltip = button.tooltip_text();
  _access = button.accessible_name();
  _partner.clear();
  _age = 0.0;
  _pulsing = false;
  set_process(false);
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  hide();
}

void LinkHint::refresh(std::string_view other, std::string_view who) {
  if (_button == nullptr) return;
  const std::string combo = other.empty() ? std::string() : std::string(TeamSim::combo_name(_school, other));
  std::string extra;
  if (!combo.empty()) {
    extra = "\n" + combo + "  ·  " + std::string(who) + "\nДва союзника должны попасть по одному герою за " +
            window_text() + " с.\nПовтор на этой цели через " + UiKit::fmt_float(TeamSim::LINK_COOLDOWN, 1) + " с.";
  }
  // Set before the early return below, because `who` can change while the partner's school stays
  // the same.
  _button->set_tooltip_text(_tooltip + extra);
  _button->set_accessible_name(_access + extra);
  // Repeated calls with the same partner stop here, so they neither restart the pulse nor move the
  // caption again.
  if (other == _partner) return;
  _partner = std::string(other);
  const bool shown = !combo.empty();
  // Compares with the visibility before it is changed. The caption goes up 9 on showing and down 9
  // on hiding, and stays put when one linking partner replaces another.
  if (shown != is_visible()) _move_role(shown ? -ROLE_LIFT : ROLE_LIFT);
  set_visible(shown);
  if (shown) {
    _crest = AssetLoader::school_icon(_partner);
    if (_condition == nullptr) {
      // Made once, under the role caption; it follows the marker.
      const engine::Control* role = dynamic_cast<engine::Control*>(_button->find_child("OpeningRole"));
      // The role has already been lifted here. A role 20 high that stood at y 100 is now at 91,
      // its bottom at 111, and the caption goes to 111 - 9 + 4 = 106.
      const double y = role != nullptr ? role->position().y + role->size().y : _button->size().y - 30.0;
      const double x = role != nullptr ? role->position().x : 12.0;
      const double w = role != nullptr ? role->size().x : _button->size().x - 24.0;
      _condition = TavernPages::word(*_button, _rituals ? "В одного героя за " + window_text() + " с" : combo,
                                     x, y - ROLE_LIFT + 4.0, w, 22, 17, UiKit::TAVERN_PAGE_GOLD);
      _condition->set_name("LinkCondition");
    }
  }
  if (_condition != nullptr) _condition->set_visible(shown);
  _age = 0.0;
  _pulsing = shown && !ShopTouch::active() && !AudioFX::reduced_effects();
  set_process(_pulsing);
  request_redraw();
}

void LinkHint::_move_role(double dy) {
  if (_button == nullptr) return;
  if (auto* role = dynamic_cast<engine::Control*>(_button->find_child("OpeningRole"))) {
    role->set_position(role->position() + Vec2(0.0, dy));
  }
}

void LinkHint::process(double delta) {
  if (!_pulsing) return;
  _age += delta;
  // The redraw below still runs on the step that ends the pulse, so the marker is left painted in
  // its resting look.
  if (_age >= PULSE_SECONDS || AudioFX::reduced_effects() || !is_visible()) {
    _pulsing = false;
    set_process(false);
  }
  request_redraw();
}

void LinkHint::draw(engine::Canvas& canvas) {
  if (_partner.empty()) return;
  // Half a sine wave: 0 at the start, 1 at 0.75 s, back to 0 at 1.5 s. The line width therefore
  // goes from 3.5 to 5.0 and back without a jump.
  const double pulse = _pulsing ? std::sin(std::numbers::pi * _age / PULSE_SECONDS) : 0.0;
  const Color ink = UiKit::lightened(UiKit::TAVERN_PAGE_GOLD, 0.42 * pulse);
  const double width = 3.5 + 1.5 * pulse;
  // Until `set_picture` gives a rectangle with a width, the dashes run along the marker's own
  // edges.
  const engine::Rect2 picture = _picture.size.x > 0.0 ? _picture : engine::Rect2(Vec2(), size());
  canvas.draw_dashed_line(picture.position, {picture.right(), picture.top()}, ink, width, 9.0);
  canvas.draw_dashed_line({picture.left(), picture.bottom()}, picture.end(), ink, width, 9.0);
  const Vec2 corner = picture.end() - Vec2(4.0, 4.0);
  // The disc of radius 15 drawn over this one leaves a ring 2 wide around the crest.
  canvas.draw_circle(corner, 17.0, ink);
  canvas.draw_circle(corner, 15.0, UiKit::INK);
  if (_crest) canvas.draw_texture_rect(_crest, engine::Rect2(corner - Vec2(11.0, 11.0), Vec2(22.0, 22.0)));
}

}  // namespace velkor
