/*
 * Drives a HeroPreview through a headless GUI tree and checks its life from binding a hero to
 * greeting, striking and drawing. A test makes a preview, names a hero, and lets driver steps or
 * presses move it on. Binding leaves a greeting due; the first visible frame settles it with a
 * strike, unless reduced effects or skip_greeting cancel it. Clicks and the greeting share the
 * figure's clip player, so a running clip decides whether a new strike may start. Tests about
 * clicks therefore often skip the greeting first.
 */
#include "arena/hero_preview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arena/hero_rig.h"
#include "arena/rig_fixtures.h"
#include "engine/gui_fixture.h"
#include "kit/fake_audio_service.h"

namespace velkor {
namespace {

using engine::DrawKind;
using engine::Rect2;
using engine::Vec2;

// A preview hosted in a headless tree; every hero but "nobody" has a
// synthetic 240 x 300 picture.
class HeroPreviewTest : public engine::GuiFixture {
 protected:
  // The service joins the tree before a preview exists, and the tree owns it. The raw pointer lets
  // a test switch reduced effects on.
  HeroPreviewTest() { audio = app.root().add_child(std::make_unique<FakeAudioService>()); }

  // The default rectangle spans x 100 to 380 and y 100 to 355, so the presses at (200, 200) land
  // inside it.
  HeroPreview* make(engine::Node& parent, Rect2 rect = Rect2(100, 100, 280, 255)) {
    // The picture source captures the fixture to count its calls, which shows whether set_hero
    // bound again or returned early. A null picture stands for a hero that has none.
    auto made = std::make_unique<HeroPreview>([this](std::string_view id) {
      ++lookups;
      return id == "nobody" ? nullptr : picture;
    });
    made->set_position(rect.position);
    made->set_size(rect.size);
    // Ownership moves to the parent, so the returned pointer is valid while the node stays in the
    // tree.
    return parent.add_child(std::move(made));
  }
  HeroPreview* make() { return make(app.root()); }
  // Needs a bound figure: for a hero without a picture figure() is null and this must not be
  // called.
  static std::string_view clip(const HeroPreview& preview) { return preview.figure()->player.current_clip(); }

  std::shared_ptr<const engine::Texture> picture = rig_test::banded(240, 300);
  FakeAudioService* audio = nullptr;
  int lookups = 0;
};

TEST_F(HeroPreviewTest, IsAPointingClickTargetWithItsHint) {
  HeroPreview* preview = make();
  EXPECT_EQ(preview->mouse_filter(), engine::Control::MouseFilter::stop);
  EXPECT_EQ(preview->cursor_shape(), engine::CursorShape::pointing_hand);
  EXPECT_EQ(preview->tooltip_text(), "Нажмите, чтобы повторить атаку");
  EXPECT_EQ(preview->figure(), nullptr);
  EXPECT_EQ(preview->hero(), "");
}

TEST_F(HeroPreviewTest, BindsTheHeroAtFullHeightAndSettlesIt) {
  HeroPreview* preview = make();
  preview->set_hero("vesna");
  ASSERT_NE(preview->figure(), nullptr);
  EXPECT_TRUE(preview->figure()->bound());
  EXPECT_EQ(preview->figure()->hero, "vesna");
  // The bound height equals the picture's own 300, so the figure is built at full size and shrunk
  // later, when it is drawn.
  EXPECT_DOUBLE_EQ(preview->figure()->extent.y, 300.0);
  EXPECT_TRUE(preview->greeting_due());
  EXPECT_DOUBLE_EQ(preview->clock(), 0.0);
}

TEST_F(HeroPreviewTest, TheSameHeroTwiceKeepsFigureClockAndGreeting) {
  HeroPreview* preview = make();
  preview->set_hero("vlad");
  preview->skip_greeting();
  // The step stays under the 0.06 frame cap and gives the clock a value other than zero, so a
  // reset by the second set_hero would show.
  driver.step(0.05);
  const HeroRig* figure = preview->figure();
  const double clock = preview->clock();
  preview->set_hero("vlad");
  EXPECT_EQ(preview->figure(), figure);
  EXPECT_DOUBLE_EQ(preview->clock(), clock);
  EXPECT_FALSE(preview->greeting_due());
  // One lookup after two calls shows that the repeat returned before asking for the picture.
  EXPECT_EQ(lookups, 1);

  preview->set_hero("vesna");
  EXPECT_NE(preview->figure(), nullptr);
  EXPECT_EQ(preview->figure()->hero, "vesna");
  EXPECT_DOUBLE_EQ(preview->clock(), 0.0);
  EXPECT_TRUE(preview->greeting_due());
}

TEST_F(HeroPreviewTest, GreetsOnTheFirstShownFrameWithOneStrike) {
  HeroPreview* preview = make();
  preview->set_hero("vlad");
  EXPECT_FALSE(preview->figure()->clip_playing()) << "creating greets nothing";
  driver.step();
  EXPECT_FALSE(preview->greeting_due());
  EXPECT_TRUE(preview->figure()->clip_playing());
  EXPECT_EQ(clip(*preview), "attack_a");
}

TEST_F(HeroPreviewTest, ReducedEffectsSkipTheGreetingButAClickStillStrikes) {
  audio->reduced = true;
  HeroPreview* preview = make();
  preview->set_hero("vlad");
  driver.step();
  // The greeting is dropped, not postponed: it is no longer due although no clip ran.
  EXPECT_FALSE(preview->greeting_due());
  EXPECT_FALSE(preview->figure()->clip_playing());
  EXPECT_TRUE(driver.press(Vec2(200, 200)));
  EXPECT_TRUE(preview->figure()->clip_playing());
}

TEST_F(HeroPreviewTest, AHostMayClearTheGreeting) {
  HeroPreview* preview = make();
  preview->set_hero("vlad");
  preview->skip_greeting();
  driver.step();
  EXPECT_FALSE(preview->figure()->clip_playing());
}

TEST_F(HeroPreviewTest, MeleeHeroesSwingAndOthersCastAlternatingFromTheFirstClick) {
  struct Case {
    const char* hero;
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"vlad", "attack_a", "attack_b"}, Case{"vesna", "spell", "spell_b"},
                        Case{"selene", "spell", "spell_b"}, Case{"ragnar", "attack_a", "attack_b"}}) {
    SCOPED_TRACE(c.hero);
    HeroPreview* preview = make();
    preview->set_hero(c.hero);
    // A greeting would itself be a strike and use up the first variant, so it is cleared before
    // the order is checked.
    preview->skip_greeting();
    preview->_attack();
    EXPECT_EQ(clip(*preview), c.first);
    while (preview->figure()->clip_playing()) driver.step(0.05);
    // The first clip must have ended by now, because a strike asked for during another is ignored
    // and the variant would not change.
    preview->_attack();
    EXPECT_EQ(clip(*preview), c.second);
    // Removes this preview and runs a frame before the next hero's preview takes the same
    // rectangle.
    preview->queue_free();
    driver.step();
  }
}

TEST_F(HeroPreviewTest, ClicksDuringAStrikeAreIgnoredButConsumed) {
  HeroPreview* preview = make();
  preview->set_hero("vlad");
  driver.step();  // the greeting
  const int variant = preview->figure()->variant;
  const double started = preview->figure()->player.position();
  // The press reports true although no strike starts, so it does not fall through to whatever lies
  // behind the preview.
  EXPECT_TRUE(driver.press(Vec2(200, 200)));
  EXPECT_EQ(preview->figure()->variant, variant);
  EXPECT_EQ(clip(*preview), "attack_a");
  // The position may stay equal or grow; a smaller one would mean that the clip had restarted.
  EXPECT_LE(started, preview->figure()->player.position());
}

TEST_F(HeroPreviewTest, OnlyALeftPressStrikes) {
  HeroPreview* preview = make();
  preview->set_hero("vlad");
  preview->skip_greeting();
  driver.press(Vec2(200, 200), engine::MouseButton::right);
  EXPECT_FALSE(preview->figure()->clip_playing());
  driver.click(Vec2(200, 200));
  EXPECT_TRUE(preview->figure()->clip_playing());
}

TEST_F(HeroPreviewTest, StrikesPlayAtTwoThirdsSpeedAndLongFramesAreCapped) {
  HeroPreview* preview = make();
  preview->set_hero("vlad");
  driver.step(0.5);  // greets, then steps at strike pace
  // The 0.5 frame is cut to 0.06 and then slowed by 0.66, giving 0.0396. The greeting starts
  // before the clock advances, so even its first frame runs at strike pace.
  EXPECT_NEAR(preview->clock(), 0.06 * 0.66, 1e-12);

  HeroPreview* idle = make();
  idle->set_hero("vesna");
  idle->skip_greeting();
  driver.step(0.5);
  EXPECT_NEAR(idle->clock(), 0.06, 1e-12);
  driver.step(0.01);
  // A frame below the cap counts in full when no strike is playing: 0.06 + 0.01 = 0.07.
  EXPECT_NEAR(idle->clock(), 0.07, 1e-12);
}

TEST_F(HeroPreviewTest, AHiddenPageGreetsWhenShown) {
  auto* page = place(app.root(), "Page", Rect2(0, 0, 800, 600));
  page->hide();
  HeroPreview* preview = make(*page);
  preview->set_hero("vlad");
  driver.step();
  driver.step();
  // Frames spent on a hidden page must not use up the greeting, or the player would open the page
  // to a figure that had already struck.
  EXPECT_TRUE(preview->greeting_due());
  EXPECT_DOUBLE_EQ(preview->clock(), 0.0) << "a hidden preview does not advance";
  page->show();
  driver.step();
  EXPECT_FALSE(preview->greeting_due());
  EXPECT_TRUE(preview->figure()->clip_playing());
}

TEST(HeroPreviewPlacement, FitsTheFigureAndStandsItOnItsFeet) {
  const HeroPreview::Placement at = HeroPreview::placement(Vec2(280, 255), Vec2(240, 300));
  // At this scale the 240 x 300 figure takes 171.36 x 214.2 of the 280 x 255 box. The feet stand
  // at x 128.8, which is 11.2 left of the middle, with 19.686 left below them.
  EXPECT_NEAR(at.fit, 0.714, 1e-12);
  EXPECT_NEAR(at.feet.x, 128.8, 1e-9);
  EXPECT_NEAR(at.feet.y, 235.314, 1e-9);
  // An empty extent gives a fit of zero instead of a division by zero.
  EXPECT_DOUBLE_EQ(HeroPreview::placement(Vec2(280, 255), Vec2()).fit, 0.0);
}

TEST_F(HeroPreviewTest, DrawsTheFigureScaledAtTheFeetThenTheBadge) {
  record_drawing();
  HeroPreview* preview = make();
  preview->set_hero("vesna");
  preview->skip_greeting();
  driver.step();
  const auto& list = drawn(*preview);
  const auto triangles = list.of_kind(DrawKind::triangles);
  ASSERT_FALSE(triangles.empty());
  // The badge comes last: disc, arc, arrowhead at the bottom-right corner.
  ASSERT_GE(list.size(), 4u);
  // The badge is read from the end of the list because the number of figure commands before it may
  // vary. The size check above keeps these unsigned subtractions from wrapping.
  const engine::DrawCommand& disc = list[list.size() - 3];
  const engine::DrawCommand& arc = list[list.size() - 2];
  EXPECT_EQ(disc.kind, DrawKind::circle);
  EXPECT_EQ(disc.color, engine::Color::hex(0x42240eff));
  // In the preview's own coordinates this is 13 in from the right edge of 280 and 14 up from the
  // bottom edge of 255.
  EXPECT_EQ(disc.center, Vec2(267, 241));
  EXPECT_DOUBLE_EQ(disc.radius, 12.0);
  EXPECT_EQ(arc.center, Vec2(267, 241));
  EXPECT_DOUBLE_EQ(arc.radius, 6.0);
  EXPECT_DOUBLE_EQ(arc.start_angle, -0.65);
  // The sweep is 4.65 radians, about 266 degrees, which leaves the circle open.
  EXPECT_DOUBLE_EQ(arc.end_angle, 4.0);
  EXPECT_EQ(arc.kind, DrawKind::arc);
  EXPECT_EQ(arc.point_count, 19);
  EXPECT_FLOAT_EQ(arc.width, 1.7f);
  EXPECT_EQ(list[list.size() - 1].kind, DrawKind::polygon);
}

TEST_F(HeroPreviewTest, WithoutAPictureOnlyTheBadgeShowsAndNothingReacts) {
  record_drawing();
  HeroPreview* preview = make();
  preview->set_hero("nobody");
  EXPECT_EQ(preview->figure(), nullptr);
  // The name is kept even though no figure could be made, so hero() alone does not prove that
  // figure() is usable.
  EXPECT_EQ(preview->hero(), "nobody");
  driver.step(0.05);
  driver.click(Vec2(200, 200));
  // Called directly as well as by a click, since the strike itself must cope with a null figure.
  preview->_attack();
  EXPECT_DOUBLE_EQ(preview->clock(), 0.0);
  const auto& list = drawn(*preview);
  EXPECT_TRUE(list.of_kind(DrawKind::triangles).empty());
  EXPECT_EQ(list.of_kind(DrawKind::circle).size(), 1u);
  EXPECT_EQ(list.of_kind(DrawKind::arc).size(), 1u);
}

}  // namespace
}  // namespace velkor
