/*
 * Checks the starter hero cards in two halves: the stored preference, and how the cards answer
 * simulated input. The preference tests point VELKOR_DATA_DIR at a temporary folder, because
 * hero_choice.cfg is read and written there; the variable belongs to the whole process, so each of
 * these tests holds its own scope object. The widget tests build the cards through make(), send
 * mouse input through the driver and read the result from picks, which the picked signal fills.
 * The halo test needs no widget and measures recorded draw commands.
 */
#include "screens/hero_styles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/settings_file.h"
#include "base/temp_folder.h"
#include "engine/draw_command.h"
#include "engine/gui_fixture.h"
#include "screens/hero_style_card.h"

namespace velkor {
namespace {

using engine::Vec2;

// A fresh per-user data folder for each test, the previous one restored.
class DataFolderScope {
 public:
  DataFolderScope() {
    const char* old = std::getenv("VELKOR_DATA_DIR");
    // The text is copied before setenv runs, since changing the variable may invalidate the
    // pointer from getenv.
    if (old) _saved = old;
    setenv("VELKOR_DATA_DIR", _folder.path().c_str(), 1);
  }
  // Runs before the members are destroyed, so the variable stops naming the folder while _folder
  // still exists.
  ~DataFolderScope() { setenv("VELKOR_DATA_DIR", _saved.c_str(), 1); }
  std::filesystem::path file(std::string_view name) const { return _folder.file(name); }

 private:
  TempFolder _folder;
  std::string _saved;
};

TEST(HeroStylesPreference, RemembersTheLastChoiceAndDropsOtherKeys) {
  DataFolderScope data;
  EXPECT_TRUE(HeroStyles::prefer_styles());  // fresh install
  HeroStyles::remember_choice(false);
  EXPECT_FALSE(HeroStyles::prefer_styles());
  HeroStyles::remember_choice(true);
  EXPECT_TRUE(HeroStyles::prefer_styles());

  write_bytes(data.file("hero_choice.cfg"), "[heroes]\nstyles=false\nother=1\n[extra]\nkey=\"x\"\n");
  EXPECT_FALSE(HeroStyles::prefer_styles());
  // The file already says false, so this also shows that an unchanged choice is written again, and
  // that the write leaves only the one section and key.
  HeroStyles::remember_choice(false);
  SettingsFile file;
  ASSERT_EQ(file.load(data.file("hero_choice.cfg")), Error::ok);
  EXPECT_EQ(file.sections(), std::vector<std::string>{"heroes"});
  EXPECT_EQ(file.keys("heroes"), std::vector<std::string>{"styles"});
}

TEST(HeroStylesPreference, UnreadableFileMeansStylesAndIsKeptAside) {
  DataFolderScope data;
  // The section header lacks its closing bracket, so the whole file fails to parse and its
  // styles=false has no effect.
  write_bytes(data.file("hero_choice.cfg"), "[heroes\nstyles=false\n");
  EXPECT_TRUE(HeroStyles::prefer_styles());
  HeroStyles::remember_choice(false);
  EXPECT_TRUE(FileIO::exists(data.file("hero_choice.cfg.bad")));
  EXPECT_FALSE(HeroStyles::prefer_styles());
  // A key of another type reads as the default.
  write_bytes(data.file("hero_choice.cfg"), "[heroes]\nstyles=\"no\"\n");
  EXPECT_TRUE(HeroStyles::prefer_styles());
}

class HeroStylesTest : public engine::GuiFixture {
 protected:
  // The layout must come before any click, because centre() reads the cards' global rectangles.
  // The signal is connected before the first step, so no pick is missed.
  HeroStyles* make(bool compact = false, bool lobby = false) {
    auto* styles = add<HeroStyles>();
    styles->setup(compact, lobby);
    styles->set_position(Vec2(0, 0));
    styles->set_size(Vec2(960, 420));
    styles->picked.connect([this](std::string id) { picks.push_back(std::move(id)); });
    layout();
    driver.step();
    return styles;
  }
  static Vec2 centre(const engine::Control& card) { return card.global_rect().center(); }
  std::vector<std::string> picks;
};

TEST_F(HeroStylesTest, CardsByIdEmitPicks) {
  HeroStyles* styles = make();
  EXPECT_EQ(styles->name(), "StarterHeroes");
  for (size_t i = 0; i < HeroStyles::IDS.size(); ++i) {
    ASSERT_NE(styles->cards()[i], nullptr);
    EXPECT_EQ(styles->cards()[i]->name(), HeroStyles::IDS[i]);
  }
  driver.click(centre(*styles->cards()[1]));
  driver.step();
  EXPECT_EQ(picks, std::vector<std::string>{"rune"});
}

TEST_F(HeroStylesTest, SelectionOfAnotherHeroChoosesNone) {
  HeroStyles* styles = make();
  styles->select("rune");
  auto* rune = dynamic_cast<HeroStyleCard*>(styles->cards()[1]);
  EXPECT_TRUE(rune->chosen());
  styles->select("slyva");
  for (engine::Button* card : styles->cards()) EXPECT_FALSE(dynamic_cast<HeroStyleCard*>(card)->chosen());
}

TEST_F(HeroStylesTest, LockedCardsEmitNothingAndStayDark) {
  HeroStyles* styles = make();
  styles->lock(true);
  auto* ignis = dynamic_cast<HeroStyleCard*>(styles->cards()[0]);
  driver.move(centre(*ignis));
  driver.click(centre(*ignis));
  driver.step();
  EXPECT_TRUE(picks.empty());
  EXPECT_FALSE(ignis->hot());
  styles->lock(false);
  // Moves one unit further than before, so the unlocked card gets a real change of position to
  // react to.
  driver.move(centre(*ignis) + Vec2(1, 1));
  driver.step();
  EXPECT_TRUE(ignis->hot());
}

TEST_F(HeroStylesTest, HaloTicksAtTheQuarterPointsAreLong) {
  engine::Canvas& canvas = record_drawing();
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  HeroStyles::halo(canvas, Vec2(100, 100), 100, engine::Color::hex(0xff9a61ff));
  canvas.end_record();
  // The sixteen ticks are the only four-point polygons, in angle order.
  std::vector<double> lengths;
  for (const engine::DrawCommand* command : list.of_kind(engine::DrawKind::polygon)) {
    const auto points = list.points(*command);
    if (points.size() != 4) continue;
    lengths.push_back((points[2] - points[0]).length());
  }
  ASSERT_EQ(lengths.size(), 16u);
  for (size_t i = 0; i < lengths.size(); ++i) {
    // Sixteen ticks stand 22.5° apart, so every fourth one, at index 0, 4, 8 and 12, is a quarter
    // point and twice as long. Tick 1 is a short one and serves as the unit.
    const double expected = (i % 4 == 0 ? 2.0 : 1.0) * lengths[1];
    EXPECT_NEAR(lengths[i], expected, 1e-6) << i;
  }
}

}  // namespace
}  // namespace velkor
