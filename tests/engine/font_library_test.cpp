#include "engine/font_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/temp_folder.h"
#include "engine/bundled_fonts.h"
#include "engine/fake_font.h"

namespace velkor::engine {
namespace {

std::string file_of(const Font& font, int face) { return font.face(face)->path().filename().string(); }

TEST(FontLibrary, AcceptsAMatchOnlyWhenItIsTheFamilyAsked) {
  FontLibrary& fonts = bundled_fonts();
  const auto sans = fonts.match("DejaVu Sans", 400);
  ASSERT_TRUE(sans);
  EXPECT_EQ(sans->family, "DejaVu Sans");
  EXPECT_EQ(sans->file.filename(), "DejaVuSans.ttf");
  EXPECT_DOUBLE_EQ(sans->weight, 400.0);
  EXPECT_TRUE(fonts.match("dejavu  SANS", 400));
  // fontconfig answers some face for these too; none of them is the family.
  for (const char* missing : {"Constantia", "Georgia", "Times New Roman", "Segoe UI Symbol", "Noto Emoji"}) {
    EXPECT_FALSE(fonts.match(missing, 700)) << missing;
  }
}

TEST(FontLibrary, HeadingListsFallBackToTheBundledSerifThenTheBody) {
  const auto heading = bundled_fonts().font({"Constantia", "Georgia", "Times New Roman", "DejaVu Serif"}, 700);
  ASSERT_EQ(heading->face_count(), 2);
  EXPECT_EQ(heading->family(), "DejaVu Serif");
  EXPECT_EQ(file_of(*heading, 0), "DejaVuSerif-Bold.ttf");
  EXPECT_EQ(file_of(*heading, 1), "DejaVuSans-Bold.ttf");
  const auto unknown = bundled_fonts().font({"Constantia"}, 400);
  EXPECT_EQ(unknown->family(), "DejaVu Sans");
  EXPECT_EQ(unknown->face_count(), 1);
  // The same request answers the same font.
  EXPECT_EQ(bundled_fonts().font({"Constantia"}, 400), unknown);
}

TEST(FontLibrary, ClosedSizesOpenAgainWithTheSameMeasures) {
  const auto body = bundled_fonts().body();
  const double before = body->width("Турнир 1 × 1", 23);
  const Font::Rendered line = body->render_line("Турнир", 31, 0);
  bundled_fonts().close_sizes();
  EXPECT_DOUBLE_EQ(body->width("Турнир 1 × 1", 23), before);
  const Font::Rendered again = body->render_line("Турнир", 31, 0);
  EXPECT_EQ(again.image.width(), line.image.width());
  EXPECT_EQ(again.image.height(), line.image.height());
}

struct WeightCase {
  double weight;
  const char* file;
};

class Weights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(Weights, MapToTheNearestBundledWeight) {
  const auto font = bundled_fonts().body(GetParam().weight);
  ASSERT_GE(font->face_count(), 1);
  EXPECT_EQ(file_of(*font, 0), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Table, Weights,
                         ::testing::Values(WeightCase{300, "DejaVuSans.ttf"}, WeightCase{400, "DejaVuSans.ttf"},
                                           WeightCase{500, "DejaVuSans.ttf"}, WeightCase{563.2, "DejaVuSans-Bold.ttf"},
                                           WeightCase{700, "DejaVuSans-Bold.ttf"}, WeightCase{712, "DejaVuSans-Bold.ttf"},
                                           WeightCase{900, "DejaVuSans-Bold.ttf"}));

TEST(FontLibrary, WithNoFontsAtAllTextStillHasAFont) {
  TempFolder empty;
  FontLibrary fonts(FontLibrary::Options{empty.path(), false});
  const auto font = fonts.font({"DejaVu Sans"}, 400);
  ASSERT_TRUE(font);
  EXPECT_NE(dynamic_cast<const FakeFont*>(font.get()), nullptr);
  EXPECT_GT(font->width("Текст", 16), 0.0);
}

TEST(FontLibrary, FamilyNamesCompareWithoutCaseOrBlanks) {
  EXPECT_TRUE(FontLibrary::same_family("DejaVu Sans", "dejavusans"));
  EXPECT_TRUE(FontLibrary::same_family(" Times New Roman", "TimesNewRoman "));
  EXPECT_FALSE(FontLibrary::same_family("DejaVu Sans", "DejaVu Serif"));
  EXPECT_FALSE(FontLibrary::same_family("DejaVu", "DejaVu Sans"));
}

}  // namespace
}  // namespace velkor::engine
