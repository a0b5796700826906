#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/button.h"
#include "engine/control.h"
#include "engine/input_event.h"

namespace velkor {

// Touch mode, and connecting actions to taps so that a finger that drags (to
// scroll a list or a page) does not also press what it started on. No state
// of its own: what it knows of a tap is attached to the widget, as
// `tap_start` (the last left press, in the widget's coordinates, [x, y]) and
// `tap_cancel` (the pointer strayed more than SLOP px with the button held;
// cleared by the next press). Touches arrive as the left mouse button.
class ShopTouch {
 public:
  static constexpr double SLOP = 26.0;
  static constexpr std::string_view TAP_START = "tap_start";
  static constexpr std::string_view TAP_CANCEL = "tap_cancel";

  ShopTouch() = delete;

  // Android builds; "--touch-match" in any build; "--touch-preview" inside
  // the editor. Reads the tags and the arguments on every call.
  static bool active();
  // The same rule over given facts.
  static bool active_for(bool android_build, bool editor_build, const std::vector<std::string>& args);

  // Runs `action` on a tap of `button`. Outside touch mode it is a plain
  // pressed connection; in touch mode the button acts on release and the
  // action runs only when the press did not drag and the button is enabled.
  static void bind(engine::Button& button, std::function<void()> action);
  // Makes a plain panel a tap target, in touch mode and outside it: it
  // consumes every left press and release (never other buttons) and runs
  // `action` on a release inside itself, within SLOP of the press, that
  // never strayed.
  static void face(engine::Control& panel, std::function<void()> action);

  // The tap tracker: one pointer event of `widget` (local coordinates).
  static void track(engine::Control& widget, const engine::InputEvent& event);
  static bool tap_cancelled(const engine::Node& widget);
};

}  // namespace velkor
