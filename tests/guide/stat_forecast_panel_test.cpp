// The quote panel's geometry: heights of the three forms, rows shown, the
// compact footnote and the value column of a narrow panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/control.h"
#include "engine/label.h"
#include "guide/stat_forecast.h"
#include "screens/hero_ledger.h"

namespace velkor {
namespace {

// The label repeats the id, so the panel tests can look for a drawn row by its id.
StatChange change(std::string id, std::string value, std::string_view tint = HeroLedger::MINT) {
  StatChange c;
  c.id = std::move(id);
  c.label = c.id;
  c.value = std::move(value);
  c.tint = std::string(tint);
  c.changed = true;
  return c;
}

// Holds one row more than the wide form draws, so the presence of the fourth row tells the two
// forms apart.
StatQuote four_rows() {
  StatQuote q;
  q.title = "После покупки";
  q.rows = {change("atk", "10 → 12"), change("hp", "100 → 90", HeroLedger::ROSE), change("armor", "1 → 2"),
            change("damage:fire_ember", "5 → 7")};
  return q;
}

// Collects the labels among the direct children only; text nested deeper in the panel is not seen.
std::vector<std::string> texts(const engine::Control& panel) {
  std::vector<std::string> out;
  for (int i = 0; i < panel.child_count(); ++i) {
    if (const auto* label = dynamic_cast<const engine::Label*>(panel.child(i))) out.push_back(label->text());
  }
  return out;
}

bool shows(const engine::Control& panel, std::string_view text) {
  const std::vector<std::string> all = texts(panel);
  return std::ranges::find(all, text) != all.end();
}

TEST(StatForecastPanelTest, HeightsAndRowsOfEachForm) {
  engine::Control parent;
  engine::Control* wide = StatForecast::draw_quote(parent, four_rows(), 400, false);
  EXPECT_EQ(wide->name(), "StatForecast");
  // The height is a 48 px head plus 35 px for each of three rows, 153 px in all; the fourth row is
  // left out, not squeezed in.
  EXPECT_EQ(wide->size().y, 48 + 35 * 3);
  EXPECT_TRUE(shows(*wide, "armor"));
  EXPECT_FALSE(shows(*wide, "damage:fire_ember"));
  ASSERT_NE(wide->find_child("QuoteTitle"), nullptr);

  engine::Control* compact = StatForecast::draw_quote(parent, four_rows(), 445, true);
  EXPECT_EQ(compact->size().y, 232);
  EXPECT_TRUE(shows(*compact, "damage:fire_ember"));
  // Four rows of 46 px leave 1 px: no footnote.
  EXPECT_FALSE(shows(*compact, "Урон до защиты и критов"));

  // Removing the last two rows makes room for a footnote. The damage row goes with them, and the
  // note expected here is the general one.
  StatQuote two = four_rows();
  two.rows.resize(2);
  engine::Control* roomy = StatForecast::draw_quote(parent, two, 445, true);
  EXPECT_TRUE(shows(*roomy, "С учётом героя и бонусов школ"));

  StatQuote none;
  none.title = "Улучшение  ★★";
  none.note = "Характеристики не изменятся";
  engine::Control* empty = StatForecast::draw_quote(parent, none, 400, false);
  // Without changes the panel keeps the height of two rows, 48 + 70 = 118 px, and uses it for the
  // note.
  EXPECT_EQ(empty->size().y, 48 + 35 * 2);
  EXPECT_TRUE(shows(*empty, "Характеристики не изменятся"));

  StatQuote paths;
  paths.title = "★★★  ·  один из двух путей";
  // Routes select the third form, with a fixed height. The second route has no rows, and the hint
  // to compare must appear all the same.
  paths.routes = {four_rows(), StatQuote{}};
  paths.routes[1].title = "Второй";
  engine::Control* forked = StatForecast::draw_quote(parent, paths, 476, false);
  EXPECT_EQ(forked->size().y, 202);
  EXPECT_TRUE(shows(*forked, "Сравнить эффекты в выборе пути"));
}

// The width is 48 + 10 px per character, raised to at least 130 and then limited to 55% of the
// panel. The order matters: at 200 px the limit is 110, below the minimum, and must win.
// std::clamp would not do here, as its bounds must not cross. The arrow counts as one character
// although it takes three bytes.
TEST(StatForecastPanelTest, TheValueColumnStaysWithinANarrowPanel) {
  struct Case {
    std::string value;
    int w;
    int want;
  };
  const std::vector<Case> cases{
      {"1 → 2", 400, 130},            // the lower bound
      {"12345 → 123", 400, 158},  // 48 + 10 × 11 code points
      {"1234567890 → 1234567890", 400, 220},  // capped at 55 %
      {"1 → 2", 200, 110},            // narrow: the upper bound wins
  };
  for (const Case& c : cases) EXPECT_EQ(StatForecast::_value_width(c.value, c.w), c.want) << c.value << " " << c.w;
}

}  // namespace
}  // namespace velkor
