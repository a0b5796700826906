#pragma once

#include <cmath>
#include <string>

#include "arena/familiar_view.h"
#include "engine/color.h"
#include "engine/image.h"
#include "kit/temp_resources.h"

namespace velkor {

// A resource tree with made-up familiar pictures: the three sheets (every
// cell a creature in its own colour, the 1-pixel gutters magenta so that a
// bleeding cell shows) and the three own pictures; empty caches before and
// after.
class FamiliarSheets : public TempResources {
 protected:
  static constexpr engine::Color GUTTER{1.0f, 0.0f, 1.0f, 1.0f};

  FamiliarSheets() { FamiliarView::reset_cache(); }
  ~FamiliarSheets() override { FamiliarView::reset_cache(); }

  // The colour of the cell at `position` of the hero order.
  static engine::Color cell_colour(int position) {
    const double hue = position / 24.0 * 6.283185307179586;
    return engine::Color(static_cast<float>(0.55 + 0.45 * std::cos(hue)),
                         static_cast<float>(0.55 + 0.45 * std::cos(hue - 2.094)),
                         static_cast<float>(0.55 + 0.45 * std::cos(hue + 2.094)), 1.0f);
  }
  static engine::Color own_colour(int number) {
    return engine::Color(0.1f, 0.2f + 0.2f * (number - 13), 0.9f, 1.0f);
  }

  // A round creature with a head and two eyes, filling a picture of `side`.
  static void paint_creature(engine::Image& image, engine::Vec2i origin, int side, engine::Color colour) {
    const double c = side / 2.0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const double body = std::hypot(x - c, y - side * 0.62) / (side * 0.34);
        const double head = std::hypot(x - side * 0.64, y - side * 0.3) / (side * 0.2);
        const double eye = std::hypot(x - side * 0.7, y - side * 0.27) / (side * 0.04);
        engine::Color pixel = engine::Color::transparent();
        if (body <= 1.0 || head <= 1.0) pixel = colour;
        if (eye <= 1.0) pixel = engine::Color(0.05f, 0.05f, 0.1f, 1.0f);
        image.set_pixel(origin.x + x, origin.y + y, pixel);
      }
    }
  }

  void put_sheets(int pages = 3) const {
    for (int page = 0; page < pages; ++page) {
      engine::Image sheet(3 * FamiliarView::PITCH, 3 * FamiliarView::PITCH, GUTTER);
      for (int cell = 0; cell < 9; ++cell) {
        const engine::Vec2i origin((cell % 3) * FamiliarView::PITCH + 1,
                                   (cell / 3) * FamiliarView::PITCH + 1);
        paint_creature(sheet, origin, FamiliarView::CELL, cell_colour(page * 9 + cell));
      }
      put_png("assets/heroes/friends" + std::to_string(page) + "130.png", sheet);
    }
  }
  void put_own_pictures() const {
    for (const int number : {13, 14, 15}) {
      engine::Image picture(200, 200, engine::Color::transparent());
      paint_creature(picture, engine::Vec2i(0, 0), 200, own_colour(number));
      put_png("assets/heroes/familiar_" + std::to_string(number) + ".png", picture);
    }
  }
};

}  // namespace velkor
