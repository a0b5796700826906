#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "arena/familiar_unit.h"
#include "battle/battle_unit.h"
#include "core/value.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/rect2.h"
#include "engine/texture.h"

namespace velkor {

// The familiar painter: the picture of every hero's companion, from one
// process-wide cache, and the small sprite of a familiar unit (standing,
// bobbing, launching or fallen) for both arenas and the branch sheet.
//
// selene, ragnar and iskra have pictures of their own
// ("assets/heroes/familiar_<n>.png" by their hero picture number); every
// other familiar is a 416 x 416 cell of "assets/heroes/friends<page>130.png",
// found by the hero's 0-based place in the hero order (nine to a page, three
// to a row, cells on a 418-pixel pitch inset by 1; 0 for a hero not in the
// order). A missing file gives no picture and the sprite is not drawn.
class FamiliarView {
 public:
  using TexturePtr = std::shared_ptr<const engine::Texture>;

  FamiliarView() = delete;

  static constexpr int CELL = 416;
  static constexpr int PITCH = 418;
  static constexpr double WIDTH = 80.0;
  static constexpr double ECHO_WIDTH = 67.0;
  static constexpr engine::Vec2 LAUNCH_POINT{24.0, -48.0};
  static constexpr double FALLEN_ANGLE = -1.52;
  static constexpr std::string_view FALLEN_GREY = "aeafc2";

  // Where a hero's familiar picture comes from.
  struct Source {
    std::string file;
    std::optional<engine::Rect2i> cell;  // none: the whole file
  };
  static Source source_of(std::string_view hero);

  // The familiar picture of `hero` (null when its file is missing), made
  // once and kept for the process.
  static TexturePtr texture(std::string_view hero);

  // Draws one familiar at the view's current origin, its ground point.
  // `accent`: side or glow colour; `time`: a running clock, s; `strike`:
  // the attack pulse 0..1; `fallen`: fall progress 0..1.
  static void paint(engine::Canvas& view, const FamiliarUnit& unit, engine::Color accent, double time,
                    double strike, double fallen = 0.0);
  static void paint(engine::Canvas& view, const BattleUnit& unit, engine::Color accent, double time,
                    double strike, double fallen = 0.0);
  static void paint(engine::Canvas& view, const Value& unit, engine::Color accent, double time, double strike,
                    double fallen = 0.0);

  // The four corners (top-left, top-right, bottom-right, bottom-left of
  // the picture) of the sprite at fall progress f, for a picture of width w.
  static std::array<engine::Vec2, 4> fallen_corners(double f, double w, bool hovering);

  // Forgets the pictures looked up (between runs, and in tests).
  static void reset_cache();

 private:
  static void paint_fallen(engine::Canvas& view, const TexturePtr& picture, double f, double w,
                           bool hovering);
};

}  // namespace velkor
