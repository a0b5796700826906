#pragma once

#include <span>
#include <string>

#include "core/signal.h"
#include "engine/control.h"
#include "engine/engine_defaults.h"

namespace velkor::engine {

// A horizontal slider: a value from min to max in steps, set by pressing
// on the track (the grabber jumps there), dragging, and the left and right
// arrows while focused. Theme items (type "Slider"): boxes "slider" (the
// track), "grabber_area" (the part up to the value), "grabber" and
// "grabber_highlight" (hovered or dragged); constants "track_height" and
// "grabber_size".
class Slider : public Control {
 public:
  explicit Slider(std::string name = {});
  std::string_view class_name() const override { return "Slider"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;

  double value() const { return _value; }
  // Snapped to the step and clamped; emits value_changed when it changes.
  void set_value(double value);
  void set_value_no_signal(double value);
  double min_value() const { return _min; }
  double max_value() const { return _max; }
  double step() const { return _step; }
  // `step` 0: any value.
  void set_range(double min, double max, double step = EngineDefaults::SLIDER_STEP);
  // 0..1 along the range.
  double ratio() const;
  bool is_editable() const { return _editable; }
  void set_editable(bool editable);
  bool is_dragging() const { return _dragging; }

  // ---- geometry in local coordinates
  Rect2 track_rect() const;
  Rect2 grabber_rect() const;
  // The value a pointer at local x asks for.
  double value_at(double x) const;

  Signal<double> value_changed;

 protected:
  Vec2 content_minimum_size() const override;
  void on_gui_input(InputEvent& event) override;
  void on_pointer_cancelled() override { _dragging = false; }

 private:
  double snapped(double value) const;

  double _min = EngineDefaults::SLIDER_MIN;
  double _max = EngineDefaults::SLIDER_MAX;
  double _step = EngineDefaults::SLIDER_STEP;
  double _value = EngineDefaults::SLIDER_MIN;
  bool _editable = true;
  bool _dragging = false;
};

}  // namespace velkor::engine
