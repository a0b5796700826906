/*
 * Checks the SVG text that FigureGuide::svg builds from a hero's joints, belt and chest lines and
 * a performer's contours, by searching the string for exact fragments instead of parsing it.
 */
#include <gtest/gtest.h>

#include "arena/figure_guide.h"
#include "rig_fixtures.h"

namespace velkor {
namespace {

TEST(FigureGuide, ShowsTheJointRowBeltChestAndEveryPiece) {
  // Contours are flat lists of x, y pairs, and the + or - before a name has to survive into the
  // path's id.
  const rig_test::ScriptedPerformer performer(
      {{"arm", rig_test::box(100, 100, 150, 150)}, {"+sleeve", {10, 10, 20, 10, 15, 30}}, {"-gap", {1, 1, 2, 1, 2, 2}}},
      nullptr);
  const std::string svg = FigureGuide::svg("bran", &performer);
  // Searching backwards from position 0 can match only at index 0, so this means "starts with".
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 300 300\""), std::string::npos);
  EXPECT_NE(svg.find("id=\"head\" cx=\"160.00\" cy=\"44.00\""), std::string::npos);
  EXPECT_NE(svg.find("id=\"prop\" cx=\"54.00\" cy=\"211.00\""), std::string::npos);
  EXPECT_NE(svg.find("id=\"belt\" x1=\"0\" y1=\"163.00\""), std::string::npos);
  EXPECT_NE(svg.find("id=\"chest\" x1=\"0\" y1=\"106.00\""), std::string::npos);
  EXPECT_NE(svg.find("<path id=\"arm\" d=\"M100.00,100.00 L150.00,100.00 L150.00,150.00 L100.00,150.00 Z\""),
            std::string::npos);
  EXPECT_NE(svg.find("<path id=\"+sleeve\""), std::string::npos);
  EXPECT_NE(svg.find("<path id=\"-gap\""), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  // Without a performer the joints alone.
  EXPECT_EQ(FigureGuide::svg("bran", nullptr).find("<path"), std::string::npos);
}

}  // namespace
}  // namespace velkor
