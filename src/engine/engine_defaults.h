#pragma once

#include "engine/vec2.h"

namespace velkor::engine {

// Values the controls fall back on where a caller sets nothing. They are
// frozen here so that every screen and every test sees the same numbers;
// a theme or a per-control setting overrides each of them.
//
// Mouse filters by class: containers (box, grid, margin, centre, flow,
// aspect, scroll) and texture rects pass; labels, rich labels and the
// tooltip ignore; every other control (panels, buttons, colour rects, bars,
// fields, plain controls) stops. Focus: buttons, check boxes, drop-downs,
// sliders and text fields take it by click and keys; others never.
struct EngineDefaults {
  // ---- layout
  // Passes of one layout flush; a wrapping label needs a second one, since
  // its height depends on the width it was given. What is still unsettled
  // after that waits for the next flush.
  static constexpr int LAYOUT_MAX_PASSES = 4;

  // ---- pointer and keyboard
  // Seconds the pointer rests on a control before its tooltip shows.
  static constexpr double TOOLTIP_DELAY = 0.5;
  // The tooltip's corner relative to the pointer: below and to the right.
  static constexpr Vec2 TOOLTIP_OFFSET{16.0, 16.0};
  // Pixels a scroll box moves per wheel notch.
  static constexpr double SCROLL_STEP = 60.0;
  // Pixels a finger travels inside a scroll box before it drags the content
  // instead of pressing what lies under it.
  static constexpr double TOUCH_SCROLL_DEADZONE = 10.0;
  // Buttons act on release of the press that started on them (the ordinary
  // button behaviour); a button may switch to acting on press.
  static constexpr bool BUTTON_ACTS_ON_RELEASE = true;
  // The fixed frame delta of tests.
  static constexpr double TEST_DELTA = 1.0 / 60.0;

  // ---- drawing layers of the controls' own pop-ups
  static constexpr int POPUP_LAYER = 1000;
  static constexpr int TOOLTIP_LAYER = 1100;

  // ---- theme values used when no theme gives one
  static constexpr int FONT_SIZE = 16;
  static constexpr double BOX_SEPARATION = 4.0;
  static constexpr double GRID_SEPARATION = 4.0;
  static constexpr double FLOW_SEPARATION = 4.0;
  static constexpr double BUTTON_ICON_SEPARATION = 4.0;
  static constexpr double CHECK_SIZE = 20.0;
  static constexpr double SCROLL_BAR_WIDTH = 12.0;
  static constexpr double SLIDER_TRACK_HEIGHT = 6.0;
  static constexpr double SLIDER_GRABBER_SIZE = 18.0;
  static constexpr double TEXT_CARET_WIDTH = 2.0;
  // Segments per rounded corner of a flat box.
  static constexpr int CORNER_DETAIL = 8;
  // Canvas pixels of the feathered edge of an antialiased flat box.
  static constexpr double ANTIALIAS_SIZE = 1.0;

  // ---- widget values
  static constexpr double SLIDER_MIN = 0.0;
  static constexpr double SLIDER_MAX = 100.0;
  static constexpr double SLIDER_STEP = 1.0;
  static constexpr double PROGRESS_MIN = 0.0;
  static constexpr double PROGRESS_MAX = 100.0;
};

}  // namespace velkor::engine
