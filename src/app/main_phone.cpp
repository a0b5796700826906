// The phone layout: the root panel fitted into the display's safe area, and
// the back key.
#include <algorithm>

#include "app/main.h"
#include "base/features.h"
#include "engine/display.h"
#include "engine/gui_router.h"
#include "engine/input_event.h"
#include "engine/scene_tree.h"
#include "engine/text_field.h"

namespace velkor {

Main::PhoneFit Main::phone_fit(engine::Rect2 safe_area, bool android) {
  const engine::Vec2 canvas(CANVAS.x, CANVAS.y);
  engine::Rect2 area(engine::Vec2(), canvas);
  if (android && safe_area.size.x > 0 && safe_area.size.y > 0) {
    const double left = std::max(0.0, double(safe_area.position.x));
    const double top = std::max(0.0, double(safe_area.position.y));
    const double right = std::min(double(canvas.x), double(safe_area.position.x + safe_area.size.x));
    const double bottom = std::min(double(canvas.y), double(safe_area.position.y + safe_area.size.y));
    // A safe area under 70 % of the canvas either way is not trusted.
    if (right - left >= 0.7 * canvas.x && bottom - top >= 0.7 * canvas.y) {
      area = engine::Rect2(engine::Vec2(left, top), engine::Vec2(right - left, bottom - top));
    }
  }
  PhoneFit fit;
  if (android) fit.zoom = std::min(area.size.x / canvas.x, area.size.y / canvas.y);
  fit.position = engine::Vec2(area.position.x + (area.size.x - canvas.x * fit.zoom) / 2.0,
                              area.position.y + (area.size.y - canvas.y * fit.zoom) / 2.0);
  return fit;
}

void Main::_fit_phone() {
  if (_root == nullptr) return;
  const bool android = Features::has("android");
  const PhoneFit fit = phone_fit(_display.safe_area().to_rect2(), android);
  _root->set_scale(engine::Vec2(fit.zoom, fit.zoom));
  _root->set_position(fit.position);
}

void Main::connect_phone_events() {
  // The back key is the game's: it no longer quits the program.
  set_process_input(true);
  _display.size_changed.connect(*this, [this](engine::Vec2i) { _fit_phone(); });
  _display.app_resumed.connect(*this, [this] { call_deferred([this] { _fit_phone(); }); });
  call_deferred([this] { _fit_phone(); });
}

void Main::input(engine::InputEvent& event) {
  if (!_phone || _current == nullptr || !event.is_key_press(engine::Key::back)) return;
  event.accept();
  _phone_back();
}

void Main::_phone_back() {
  if (_current == nullptr || tree() == nullptr) return;
  // Typing: the back key only puts the keyboard away.
  engine::GuiRouter* gui = engine::GuiRouter::of(*tree());
  if (gui != nullptr && dynamic_cast<engine::TextField*>(gui->focus_owner()) != nullptr) {
    gui->set_focus(nullptr);
    _display.stop_text_input();
    return;
  }
  if (_factory.dismiss_room_code && _factory.dismiss_room_code(*_current)) return;
  // Otherwise it is an Escape for whoever listens, and the screen's own step
  // back when nobody did.
  const engine::Control* screen = _current;
  engine::InputEvent press = engine::InputEvent::key_event(engine::Key::escape, engine::Key::escape, true);
  press.from_touch = true;  // the gesture's, not a keyboard's: screens keep their keyboard-only steps to themselves
  const bool handled = tree()->route_input(press);
  engine::InputEvent release = engine::InputEvent::key_event(engine::Key::escape, engine::Key::escape, false);
  tree()->route_input(release);
  if (!handled && _current == screen && _factory.mobile_back) _factory.mobile_back(*_current);
}

}  // namespace velkor
