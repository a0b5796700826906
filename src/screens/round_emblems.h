#pragma once

#include <string>
#include <string_view>

#include "engine/control.h"

namespace velkor {

// A square emblem of a result, drawn from vector shapes: "crown" (a won duel
// or round), "heart" (lives) and "broken" (lives lost). Every kind draws a
// soft glow first; a kind it does not know draws only that glow. It lets the
// mouse pass and is drawn once per configuration and again on resize.
class RoundEmblems : public engine::Control {
 public:
  static constexpr double UNITS = 100.0;

  RoundEmblems();
  std::string_view class_name() const override { return "RoundEmblems"; }

  // Sets the kind and a fixed square size, centred across a row or a column.
  void configure(std::string_view symbol, double diameter);
  const std::string& kind() const { return _kind; }

  void draw(engine::Canvas& canvas) override;

 private:
  std::string _kind = "crown";
};

}  // namespace velkor
