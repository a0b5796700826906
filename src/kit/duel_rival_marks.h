#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/color.h"
#include "engine/control.h"
#include "engine/rect2.h"
#include "run/game_session.h"

namespace velkor {

// What the screens draw of the two seat marks (the rules are DuelRival's):
// the button that sets or clears the player's rival mark, and the leader
// crown and challenge target, as widgets or drawn into any rectangle. Every
// caller of the marks (roster, build view, shop portraits, skill card) draws
// them through here, so they look the same everywhere. Stateless.
class DuelRivalMarks {
 public:
  DuelRivalMarks() = delete;

  static constexpr std::string_view HINT =
      "Личная отметка до выбывания соперника. Её видите только вы. На подбор пар, жизни и награды она не "
      "влияет.";
  static constexpr std::string_view CROWN_HINT = "Лидер по оставшимся жизням. При равенстве короны нет.";
  // The colour of everything that belongs to the challenge.

  static constexpr std::string_view CROWN_NAME = "LeaderCrown";
  static constexpr std::string_view TARGET_NAME = "ChallengeMark";

  // The button named "Challenge_<pid>" that marks seat `pid`, or clears the
  // mark when that seat already holds it ("Отметить", "Сменить" while another
  // seat is marked, "Снять вызов"). `changed` runs only when the mark really
  // changed; the caption stays as it was, the caller rebuilds its view there.
  // `game` must outlive the button.
  static std::unique_ptr<engine::Button> action(GameSession& game, int64_t pid,
                                                std::function<void()> changed);

  // A square of side `px` that draws the crown (or the target) over itself,
  // named CROWN_NAME (TARGET_NAME), letting the mouse pass, centred in a row.
  static std::unique_ptr<engine::Control> marker(bool crown, double px = 32);

  // The crown: a 32 x 24 design centred and scaled into `area`.
  static void draw_crown(engine::Canvas& canvas, engine::Rect2 area);
  // The target: a 32 x 32 design on the smaller side of `area`, centred.
  static void draw_target(engine::Canvas& canvas, engine::Rect2 area);
};

}  // namespace velkor
