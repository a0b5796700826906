/*
 * Passes HeroStyles::halo the control's centre, its shorter side as the measure, and the colour
 * given at construction.
 */
#include "screens/hero_halo.h"

#include <algorithm>

#include "screens/hero_styles.h"

namespace velkor {

HeroHalo::HeroHalo(engine::Color light) : engine::Control("Halo"), _light(light) {
  set_mouse_filter(MouseFilter::ignore);
}

void HeroHalo::draw(engine::Canvas& canvas) {
  HeroStyles::halo(canvas, size() / 2, std::min(size().x, size().y), _light);
}

}  // namespace velkor
