#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/control.h"
#include "engine/rect2.h"
#include "engine/texture.h"

namespace velkor {

namespace engine {
class Button;
class Label;
}  // namespace engine

// The combo-link marker over one card of the first-move sheet in team play:
// shown while an ally's announced direct strike forms a combo link with the
// school the card hits with. It rewrites the card's tooltip and accessible
// name from the ones it found at `bind`, lifts the card's "OpeningRole"
// caption to make room for its own condition caption, and pulses once when
// a new partner appears (not in touch mode, not with reduced effects).
class LinkHint : public engine::Control {
 public:
  static constexpr double PULSE_SECONDS = 1.5;
  static constexpr double ROLE_LIFT = 9.0;

  LinkHint();
  std::string_view class_name() const override { return "LinkHint"; }

  // Covers `button`, takes the card's school and whether the sheet shows
  // rituals, remembers the card's words, stops the pulse and hides.
  void bind(engine::Button& button, std::string_view card_school, bool with_rituals);
  // The ally's school `other` the card now links with ("" for none) and
  // the names of those allies.
  void refresh(std::string_view other, std::string_view who);
  // The picture's rectangle inside the card, where the dashes run.
  void set_picture(engine::Rect2 rect) { _picture = rect; }

  const std::string& school() const { return _school; }
  const std::string& partner() const { return _partner; }
  double age() const { return _age; }
  bool pulsing() const { return _pulsing; }
  engine::Label* condition() const { return _condition; }

  void process(double delta) override;
  void draw(engine::Canvas& canvas) override;

 private:
  void _move_role(double dy);

  engine::Button* _button = nullptr;
  std::string _school;
  std::string _partner;
  std::string _tooltip;
  std::string _access;
  std::shared_ptr<const engine::Texture> _crest;
  double _age = 0.0;
  bool _pulsing = false;
  bool _rituals = false;
  engine::Label* _condition = nullptr;
  engine::Rect2 _picture;
};

}  // namespace velkor
