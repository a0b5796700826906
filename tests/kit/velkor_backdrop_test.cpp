/*
 * Checks what the animated backdrop builds on entering the tree and what it paints from then on,
 * by variant, with reduced effects and on touch devices. visit() configures a backdrop before
 * adding it, because stars and motes are made for the variant it enters with. layout() then gives
 * it its size, and paint() returns the draw commands, which are counted by kind or compared by
 * texture. Pictures come from files in the fixture's folder, so a test changes the sky by adding
 * or removing one.
 */
#include "kit/velkor_backdrop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/user_args.h"
#include "engine/particles.h"
#include "painted_fixture.h"

namespace velkor {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawKind;
using engine::Particles;
using engine::Vec2;

// Compares exactly, without a tolerance: a field built again for the same variant has to repeat
// the same numbers. The speed and base of a star are not compared.
bool same_stars(const std::vector<VelkorBackdrop::Star>& a, const std::vector<VelkorBackdrop::Star>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].u != b[i].u || a[i].v != b[i].v || a[i].radius != b[i].radius || a[i].phase != b[i].phase) return false;
  }
  return true;
}

class BackdropTest : public PaintedFixture {
 protected:
  // The arguments are shared by the whole process. They are copied before a test can change them
  // and put back by the destructor, or touch mode would carry over into later tests.
  BackdropTest() : _saved(UserArgs::all()) {
    put_picture(VelkorBackdrop::OBSERVATORY, 16, 9);
    put_picture(VelkorBackdrop::COLOSSEUM, 16, 9);
  }
  ~BackdropTest() override { UserArgs::set(_saved); }

  // The tree owns the backdrop; the pointer returned is borrowed, for use until leave().
  VelkorBackdrop* visit(std::string_view variant, Color accent = UiKit::GOLD) {
    auto made = std::make_unique<VelkorBackdrop>();
    made->configure(variant, accent);
    return app.root().add_child(std::move(made));
  }
  void leave(VelkorBackdrop* backdrop) { app.root().detach_child(*backdrop); }
  // Keeps the order of the children, so the first emitter is the one the variants have in common
  // and the second is the extra one of hero_select.
  static std::vector<Particles*> motes(VelkorBackdrop& backdrop) {
    std::vector<Particles*> out;
    for (int i = 0; i < backdrop.child_count(); ++i) {
      if (auto* p = dynamic_cast<Particles*>(backdrop.child(i))) out.push_back(p);
    }
    return out;
  }
  // Takes the first texture painted as the sky. Where the sky picture is missing that would be a
  // halo, so null means that no texture was painted at all.
  const engine::Texture* sky(VelkorBackdrop& backdrop) {
    const auto& list = paint(backdrop);
    const auto pictures = list.of_kind(DrawKind::texture_rect);
    return pictures.empty() ? nullptr : list.texture(*pictures[0]);
  }

 private:
  std::vector<std::string> _saved;
};

TEST_F(BackdropTest, EachVariantHasItsOwnStarFieldOnEveryVisit) {
  VelkorBackdrop* first = visit("hero_select");
  // A copy, so the field can still be compared after this backdrop has left the tree.
  const auto stars = first->stars();
  ASSERT_EQ(stars.size(), 165u);
  leave(first);
  VelkorBackdrop* second = visit("hero_select");
  EXPECT_TRUE(same_stars(second->stars(), stars)) << "the same field on a second visit";
  leave(second);
  VelkorBackdrop* shop = visit("shop");
  VelkorBackdrop* duel = visit("battle");
  EXPECT_FALSE(same_stars(shop->stars(), duel->stars()));
  EXPECT_FALSE(same_stars(duel->stars(), stars));
  for (const auto& star : duel->stars()) {
    EXPECT_GE(star.radius, 0.45);
    EXPECT_LE(star.radius, 1.9);
    EXPECT_GE(star.speed, 0.25);
    EXPECT_LE(star.speed, 1.15);
  }
}

TEST_F(BackdropTest, VariantsChooseTheirSkyAndMotes) {
  struct Case {
    const char* variant;
    std::string_view picture;
    size_t emitters;
    int motes;
  };
  const Case cases[] = {{"hero_select", VelkorBackdrop::OBSERVATORY, 2, 38},
                        {"results", VelkorBackdrop::OBSERVATORY, 1, 38},
                        {"battle", VelkorBackdrop::COLOSSEUM, 1, 38},
                        {"end", VelkorBackdrop::COLOSSEUM, 1, 38},
                        {"run_end", VelkorBackdrop::COLOSSEUM, 1, 38},
                        {"shop", VelkorBackdrop::COLOSSEUM, 1, 24}};
  for (const Case& c : cases) {
    VelkorBackdrop* backdrop = visit(c.variant);
    layout();
    EXPECT_EQ(backdrop->size(), Vec2(1920, 1080)) << "stretched over the canvas";
    EXPECT_EQ(backdrop->mouse_filter(), engine::Control::MouseFilter::ignore);
    // The shop's table look-up falls back to the colosseum picture itself.
    const auto expected = c.variant == std::string_view("shop") ? AssetLoader::shop_table() : SkinCache::picture(c.picture);
    // Compared by address, so the backdrop and the test have to get the same texture object and
    // not two loads of one picture.
    EXPECT_EQ(sky(*backdrop), expected.get()) << c.variant;
    const auto emitters = motes(*backdrop);
    ASSERT_EQ(emitters.size(), c.emitters) << c.variant;
    EXPECT_EQ(emitters[0]->amount(), c.motes) << c.variant;
    EXPECT_EQ(emitters[0]->position(), Vec2(960, 500));
    EXPECT_EQ(emitters[0]->emission_extents(), Vec2(920, 520));
    if (c.emitters == 2) {
      EXPECT_EQ(emitters[1]->amount(), 16);
      EXPECT_EQ(emitters[1]->color(), Color(1.0f, 0.9f, 0.66f, 0.1f));
    }
    leave(backdrop);
  }
}

TEST_F(BackdropTest, TheShopTablePaintsCandlesAndAMissingSkyLeavesTheRest) {
  put_picture("assets/bg/shop_table.png", 16, 9);
  VelkorBackdrop* shop = visit("shop");
  layout();
  const auto& list = paint(*shop);
  EXPECT_EQ(list.texture(*list.of_kind(DrawKind::texture_rect)[0]), AssetLoader::shop_table().get());
  // Five leaves no room for the two halos that the battle sky has.
  EXPECT_EQ(list.of_kind(DrawKind::texture_rect).size(), 5u) << "the table and four candles";
  EXPECT_TRUE(list.of_kind(DrawKind::circle).empty()) << "no stars on the table";
  leave(shop);

  std::filesystem::remove(folder.path() / VelkorBackdrop::COLOSSEUM);
  // Without this a picture loaded earlier could still come from the cache although its file is
  // gone.
  forget_pictures();
  VelkorBackdrop* duel = visit("battle");
  layout();
  const auto& bare = paint(*duel);
  EXPECT_EQ(bare.of_kind(DrawKind::texture_rect).size(), 2u) << "no sky picture: just the two halos";
  EXPECT_EQ(bare.of_kind(DrawKind::rect).size(), 1u + 48u + 1u) << "veil, gradient and band";
  EXPECT_EQ(bare.of_kind(DrawKind::circle).size(), 165u);
}

TEST_F(BackdropTest, ConfigureAfterEnteringChangesThePictureButNotTheStarsOrMotes) {
  put_picture("assets/bg/shop_table.png", 16, 9);
  VelkorBackdrop* backdrop = visit("battle", UiKit::GOLD);
  const auto stars = backdrop->stars();
  backdrop->configure("shop", UiKit::BLUE);
  EXPECT_EQ(backdrop->table(), AssetLoader::shop_table());
  EXPECT_EQ(backdrop->accent, UiKit::BLUE);
  EXPECT_TRUE(same_stars(backdrop->stars(), stars));
  const auto emitters = motes(*backdrop);
  ASSERT_EQ(emitters.size(), 1u);
  EXPECT_EQ(emitters[0]->amount(), 38) << "the motes of the variant it entered with";
  // The colour stays too: the emitter keeps the accent it was made with, while the accent field is
  // already blue.
  EXPECT_EQ(emitters[0]->color(), UiKit::GOLD.with_alpha(0.3f));
}

TEST_F(BackdropTest, ReducedEffectsGiveAStillPictureWithoutMotes) {
  // Set before visit(), since the backdrop decides on entering whether to make motes.
  audio->reduced = true;
  VelkorBackdrop* still = visit("hero_select");
  layout();
  EXPECT_TRUE(motes(*still).empty());
  EXPECT_FALSE(still->is_animating());
  // Paints anew at every call, so an equal value is not just the old list read twice.
  const auto star_alpha = [&] { return paint(*still).of_kind(DrawKind::circle)[0]->color.a; };
  const float first = star_alpha();
  driver.run_for(0.5);
  EXPECT_EQ(still->elapsed(), 0.0);
  EXPECT_EQ(star_alpha(), first) << "the stars do not twinkle";
  const auto& star = still->stars()[0];
  // The factor lies between 0.30 and 1.0, and at time 0 it depends on the phase of the star alone.
  EXPECT_NEAR(first, star.base * (0.65 + 0.35 * std::sin(star.phase)), 1e-6) << "the picture of time 0";
}

TEST_F(BackdropTest, AHiddenBackdropNeitherAdvancesNorRepaints) {
  VelkorBackdrop* backdrop = visit("battle");
  driver.run_for(0.5);
  const double at = backdrop->elapsed();
  EXPECT_GT(at, 0.4);
  backdrop->set_visible(false);
  driver.run_for(0.5);
  // Exactly equal: the hidden half second is not counted, neither now nor when the backdrop is
  // shown again.
  EXPECT_EQ(backdrop->elapsed(), at);
  backdrop->set_visible(true);
  driver.run_for(0.1);
  EXPECT_GT(backdrop->elapsed(), at) << "shown again, it goes on";
}

TEST_F(BackdropTest, OnTouchDevicesItRepaintsAboutTwentyFourTimesASecond) {
  UserArgs::set({"--touch-match"});
  VelkorBackdrop* backdrop = visit("hero_select");
  EXPECT_TRUE(backdrop->is_touch());
  // 96 stars in place of 165. The motes are halved, from 38 to 19 and from 16 to 8.
  EXPECT_EQ(backdrop->stars().size(), 96u);
  const auto emitters = motes(*backdrop);
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_EQ(emitters[0]->amount(), 19);
  EXPECT_EQ(emitters[1]->amount(), 8);
  layout();
  double last_alpha = paint(*backdrop).of_kind(DrawKind::circle)[0]->color.a;
  int repaints = 0;
  for (int frame = 0; frame < 60; ++frame) {
    app.step(1.0 / 60.0);
    const double now = drawn(*backdrop).of_kind(DrawKind::circle)[0]->color.a;
    // The alpha of a star changes with time, so a new value marks a fresh paint, while a frame
    // that keeps its old commands gives the same value again.
    repaints += now != last_alpha;
    last_alpha = now;
  }
  // 24 repaints in the 60 frames of one second, with one either way for where the interval falls
  // between frames.
  EXPECT_GE(repaints, 23);
  EXPECT_LE(repaints, 25);
}

}  // namespace
}  // namespace velkor
