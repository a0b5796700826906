#pragma once

#include <span>
#include <string>

#include "engine/control.h"
#include "engine/engine_defaults.h"

namespace velkor::engine {

// A bar filled in proportion to a value between min and max, with no text.
// Theme items (type "ProgressBar"): boxes "background" and "fill".
class ProgressBar : public Control {
 public:
  explicit ProgressBar(std::string name = {}) : Control(std::move(name)) {}
  std::string_view class_name() const override { return "ProgressBar"; }
  std::span<const std::string_view> theme_types() const override;
  void draw(Canvas& canvas) override;

  double value() const { return _value; }
  // Clamped to the range.
  void set_value(double value);
  double min_value() const { return _min; }
  double max_value() const { return _max; }
  void set_range(double min, double max);
  // 0..1.
  double ratio() const;
  // The fill's rectangle in local coordinates (empty at the minimum).
  Rect2 fill_rect() const;

 protected:
  Vec2 content_minimum_size() const override;

 private:
  double _min = EngineDefaults::PROGRESS_MIN;
  double _max = EngineDefaults::PROGRESS_MAX;
  double _value = EngineDefaults::PROGRESS_MIN;
};

}  // namespace velkor::engine
