// The seat views rendered for review (build/<preset>/tests/screens/): the
// roster and the battle drawer side by side, and the build view, over a
// fixed-seed tournament with a leader and a marked rival.
#include <gtest/gtest.h>

#include "engine/color_rect.h"
#include "engine/font_library.h"
#include "kit/ui_kit.h"
#include "run/duel_rival.h"
#include "screens/battle_side_panel.h"
#include "screens/build_overlay.h"
#include "screens/fake_links.h"
#include "screens/review_sheet.h"
#include "screens/roster_panel.h"
#include "screens/seat_marks_fixture.h"

namespace velkor {
namespace {

// Swaps the base fixture's round 4 session for one at round 7 and marks a rival in it, so both
// sheets draw the same seats.
class SeatMarksSheet : public SeatMarksFixture {
 protected:
  // The base constructor has already set a theme, so it is built again here once the real body
  // font is the fallback.
  SeatMarksSheet() {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
    engine::Theme::set_project_default(UiKit::build_theme());
    session = played_session(7);
    // Takes the first seat from 1 upwards that is still playing: if seat 1 is out and seat 2 is
    // in, `marked` is 2. The search has no end check, so it needs one such seat at round 7.
    int64_t rival = 1;
    while (session.participants[static_cast<std::size_t>(rival)].eliminated) ++rival;
    DuelRival::set_challenge(session, rival);
    marked = rival;
  }
  // The fallback font is shared by the whole process, so the fake one goes back for the tests that
  // follow.
  ~SeatMarksSheet() override { engine::Theme::set_fallback_font(engine::fake_font()); }

  engine::ColorRect* page() {
    auto* ground = add<engine::ColorRect>(UiKit::BG);
    ground->set_anchors_and_offsets_preset(engine::Control::LayoutPreset::full_rect);
    // Puts the ground first among the root's children, so views added later come after it in tree
    // order.
    app.root().move_child(*ground, 0);
    return ground;
  }
  void expect_clean_shot(engine::Canvas& canvas, std::string_view name) {
    for (int i = 0; i < 5; ++i) driver.step();
    expect_clean_sheet(canvas, app.tree(), name);
  }

  FakeGuideLink guide;
  int64_t marked = -1;
};

TEST_F(SeatMarksSheet, RosterAndDrawer) {
  engine::Canvas& canvas = record_drawing();
  engine::ColorRect* ground = page();
  auto* roster = add_to<RosterPanel>(*ground);
  // Rectangles are position and size: the roster spans 20 to 480 across and the drawer starts at
  // 520, so they do not overlap.
  roster->set_rect({{20, 20}, {460, 1040}});
  roster->setup(session, session.current_opponent_id);
  auto* drawer = add_to<BattleSidePanel>(*ground);
  drawer->set_rect({{520, 20}, {420, 1040}});
  drawer->configure(session);
  expect_clean_shot(canvas, "seat_roster.png");
}

TEST_F(SeatMarksSheet, BuildView) {
  engine::Canvas& canvas = record_drawing();
  page();
  auto view = std::make_unique<BuildOverlay>(ScreenLinks{&guide, nullptr});
  view->allow_challenge = true;
  // The view is set up and opened while this function still owns it; after the move below `view`
  // is empty.
  view->open(session, marked);
  app.root().add_child(std::move(view));
  expect_clean_shot(canvas, "seat_build.png");
}

}  // namespace
}  // namespace velkor
