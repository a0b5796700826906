// The legendary flourish over a shop offer, with a fake leader crown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/recording_backend.h"
#include "kit/skill_card_flourish.h"

namespace velkor {
namespace {

using engine::DrawCommand;
using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

TEST(SkillCardFlourishTest, FadesInRisesAndCrownsOnlyWhileVisible) {
  std::vector<Rect2> crowns;
  // The hook is shared by all flourishes and holds a reference to the local vector, so it has to
  // be cleared before the test ends.
  SkillCardFlourish::set_crown_hook([&](engine::Canvas&, const Rect2& rect) { crowns.push_back(rect); });
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  const Rect2 slot(Vec2(100, 50), Vec2(222, 372));

  struct Case {
    double t;
    double alpha;
    bool crowned;
  };
  // Both ends of the run are fully transparent, and at 0.3 the flourish is fully opaque. The crown
  // is asked for only in the visible case.
  for (const Case c : {Case{0.0, 0.0, false}, Case{0.3, 1.0, true}, Case{1.0, 0.0, false}}) {
    crowns.clear();
    DrawCommand::List list;
    canvas.begin_record(list);
    SkillCardFlourish::draw(canvas, slot, c.t);
    canvas.end_record();
    EXPECT_NEAR(SkillCardFlourish::opacity(c.t), c.alpha, 1e-12) << c.t;
    EXPECT_EQ(crowns.size(), c.crowned ? 1u : 0u) << c.t;
    // Looks at the strongest alpha instead of expecting an empty list, so commands recorded with
    // zero alpha are accepted.
    double brightest = 0;
    for (const DrawCommand& command : list.commands()) brightest = std::max(brightest, double(command.color.a));
    if (c.alpha == 0.0) {
      EXPECT_EQ(brightest, 0.0) << "nothing visible at t = " << c.t;
    } else {
      EXPECT_GT(brightest, 0.5);
    }
  }

  crowns.clear();
  DrawCommand::List list;
  canvas.begin_record(list);
  SkillCardFlourish::draw(canvas, slot, 0.3);
  canvas.end_record();
  ASSERT_EQ(crowns.size(), 1u);
  // A quarter of the slot's width, at most 76: here 55.5, so the cap does not apply.
  const double size = std::min(0.25 * 222, 76.0);
  // The crown swells along a sine and is largest halfway. At t = 0.3 the scale is about 1.029,
  // which makes the crown about 57.1 wide and 42.8 high.
  const double scale = 0.94 + 0.11 * std::sin(std::numbers::pi * 0.3);
  EXPECT_NEAR(crowns[0].size.x, size * scale, 1e-9);
  EXPECT_NEAR(crowns[0].size.y, 0.75 * size * scale, 1e-9);
  EXPECT_NEAR(crowns[0].position.x + crowns[0].size.x / 2, 211, 1e-9) << "centred on the slot";
  const auto glows = list.of_kind(DrawKind::texture_rect);
  ASSERT_FALSE(glows.empty());
  // The glow follows the unscaled size, 3.1 * 55.5 = 172.05, and does not swell with the crown.
  EXPECT_NEAR(glows[0]->rect.size.x, 3.1 * size, 1e-9);

  // Drops the reference to crowns and shows that drawing copes with no hook at all.
  SkillCardFlourish::set_crown_hook(nullptr);
  canvas.begin_record(list);
  SkillCardFlourish::draw(canvas, slot, 0.3);  // without the hook the crown step draws nothing
  canvas.end_record();
}

}  // namespace
}  // namespace velkor
