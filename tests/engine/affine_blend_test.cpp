/*
 * Splits 2D transforms into translation, rotation, scale and shear, puts them together again and
 * blends between two of them. The tests first check that decompose undoes compose, then fix the
 * order of the factors with a hand-computed point, and finally check the blend on the parts and on
 * whole transforms. Comparisons allow 1e-12, since sines and cosines leave rounding errors.
 */
#include "engine/affine_blend.h"

#include <gtest/gtest.h>

#include <numbers>

namespace velkor::engine {
namespace {

constexpr double PI = std::numbers::pi;

void expect_near(const Transform2D& a, const Transform2D& b, const char* what) {
  EXPECT_NEAR(a.x.x, b.x.x, 1e-12) << what;
  EXPECT_NEAR(a.x.y, b.x.y, 1e-12) << what;
  EXPECT_NEAR(a.y.x, b.y.x, 1e-12) << what;
  EXPECT_NEAR(a.y.y, b.y.y, 1e-12) << what;
  EXPECT_NEAR(a.origin.x, b.origin.x, 1e-12) << what;
  EXPECT_NEAR(a.origin.y, b.origin.y, 1e-12) << what;
}

TEST(AffineBlendTest, PartsComeOutAsTheyWentIn) {
  struct Case {
    const char* what;
    AffineBlend::Parts parts;
  };
  // Different parts can name the same matrix, so the rows keep to one form: rotation within half a
  // turn either way, x scale positive, and a mirror image carried by a negative y scale. Other
  // forms could not be expected back number for number.
  const Case cases[] = {
      {"identity", {{0, 0}, 0.0, {1, 1}, 0.0}},
      {"moved and turned", {{12.5, -3}, 0.7, {1, 1}, 0.0}},
      {"squashed ellipse", {{0, 0}, -0.3, {1, 0.226}, 0.0}},
      {"sheared", {{4, 5}, 1.2, {2, 0.5}, 0.35}},
      {"mirrored", {{-8, 2}, 2.9, {1.5, -1.1}, -0.2}},
      {"near a half turn", {{0, 0}, -PI + 1e-3, {0.89, 0.9}, 0.0}},
  };
  for (const Case& c : cases) {
    const Transform2D t = AffineBlend::compose(c.parts);
    const AffineBlend::Parts back = AffineBlend::decompose(t);
    EXPECT_NEAR(back.translation.x, c.parts.translation.x, 1e-12) << c.what;
    EXPECT_NEAR(back.translation.y, c.parts.translation.y, 1e-12) << c.what;
    EXPECT_NEAR(back.rotation, c.parts.rotation, 1e-12) << c.what;
    EXPECT_NEAR(back.scale.x, c.parts.scale.x, 1e-12) << c.what;
    EXPECT_NEAR(back.scale.y, c.parts.scale.y, 1e-12) << c.what;
    EXPECT_NEAR(back.shear, c.parts.shear, 1e-12) << c.what;
    expect_near(AffineBlend::compose(back), t, c.what);
  }
}

TEST(AffineBlendTest, ComposeMatchesTheTransformItNames) {
  // translate · rotate · shear · scale, applied to a point by hand.
  const AffineBlend::Parts parts{{10, 20}, PI / 2.0, {2, 3}, 0.5};
  const Vec2 p = AffineBlend::compose(parts).xform({1, 1});
  // scale: (2, 3); shear: (2 + 1.5, 3); rotate a quarter turn clockwise: (-3, 3.5).
  EXPECT_NEAR(p.x, 7.0, 1e-12);
  // Translation comes last: (-3 + 10, 3.5 + 20).
  EXPECT_NEAR(p.y, 23.5, 1e-12);
}

TEST(AffineBlendTest, BlendingTurnsTheShortWayAndMixesTheRestLinearly) {
  // From 3.0 to -3.0 the short way is up by 2π - 6, about 0.283. Half of that added to 3.0 is π,
  // whereas a plain average would give 0.
  const AffineBlend::Parts from{{0, 0}, 3.0, {1, 1}, 0.0};
  const AffineBlend::Parts to{{10, -4}, -3.0, {2, 0.5}, 0.4};
  const AffineBlend::Parts half = AffineBlend::blend(from, to, 0.5);
  EXPECT_NEAR(half.translation.x, 5.0, 1e-12);
  EXPECT_NEAR(half.translation.y, -2.0, 1e-12);
  EXPECT_NEAR(half.rotation, PI, 1e-12);  // through the half turn, not through 0
  EXPECT_NEAR(half.scale.x, 1.5, 1e-12);
  EXPECT_NEAR(half.scale.y, 0.75, 1e-12);
  EXPECT_NEAR(half.shear, 0.2, 1e-12);
  const Transform2D a = AffineBlend::compose(from);
  const Transform2D b = AffineBlend::compose(to);
  expect_near(AffineBlend::blend(a, b, 0.0), a, "weight 0");
  // Whole transforms are compared because the rotation may arrive as 2π - 3 instead of -3, which
  // is the same matrix.
  expect_near(AffineBlend::blend(a, b, 1.0), b, "weight 1");
}

}  // namespace
}  // namespace velkor::engine
