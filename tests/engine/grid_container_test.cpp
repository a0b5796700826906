#include "engine/grid_container.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

class GridTest : public GuiFixture {
 protected:
  // A grid of `count` children whose minimum widths and heights cycle
  // through the given lists.
  GridContainer* grid_of(int columns, int count, std::vector<Vec2> minimums) {
    auto* grid = add<GridContainer>(columns, "Grid");
    grid->set_separation(10, 5);
    for (int i = 0; i < count; ++i) {
      auto* cell = add_to<Control>(*grid);
      cell->set_custom_minimum_size(minimums[static_cast<size_t>(i) % minimums.size()]);
      cells.push_back(cell);
    }
    return grid;
  }
  std::vector<Control*> cells;
};

struct ColumnCase {
  int columns;
  Vec2 minimum;
  std::vector<Vec2> positions;
};

TEST_F(GridTest, ColumnsAreAsWideAsTheirWidestChild) {
  // Widths 30, 50, 20, 40, 10 and heights 10, 20 repeating.
  const std::vector<Vec2> mins{{30, 10}, {50, 20}, {20, 10}, {40, 20}, {10, 10}};
  const ColumnCase cases[] = {
      {1, {50, 10 + 20 + 10 + 20 + 10 + 4 * 5}, {{0, 0}, {0, 15}, {0, 40}, {0, 55}, {0, 80}}},
      {2, {30 + 10 + 50, 20 + 20 + 10 + 2 * 5}, {{0, 0}, {40, 0}, {0, 25}, {40, 25}, {0, 50}}},
      {3, {40 + 50 + 20 + 2 * 10, 20 + 20 + 5}, {{0, 0}, {50, 0}, {110, 0}, {0, 25}, {50, 25}}},
      {8, {30 + 50 + 20 + 40 + 10 + 4 * 10, 20}, {{0, 0}, {40, 0}, {100, 0}, {130, 0}, {180, 0}}},
  };
  auto* grid = grid_of(1, 5, mins);
  for (const ColumnCase& c : cases) {
    grid->set_columns(c.columns);  // changed at run time
    layout();
    EXPECT_EQ(grid->minimum_size(), c.minimum) << c.columns << " columns";
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i]->position(), c.positions[i]) << c.columns << " columns, cell " << i;
    }
  }
}

TEST_F(GridTest, ExpandingColumnsShareTheSpareWidth) {
  auto* grid = grid_of(3, 6, {{20, 10}, {100, 10}, {20, 10}});
  grid->set_size(Vec2(400, 100));
  cells[0]->set_h_size_flags(SizeFlags::expand_fill);
  cells[1]->set_h_size_flags(SizeFlags::expand_fill);
  cells[4]->set_v_size_flags(SizeFlags::expand_fill);  // second row
  layout();
  // 400 - 2 * 10 - 20 (fixed column) = 360 shared by two expanding columns.
  EXPECT_EQ(cells[0]->rect(), Rect2(0, 0, 180, 10));
  EXPECT_EQ(cells[1]->rect(), Rect2(190, 0, 180, 10));
  EXPECT_EQ(cells[2]->rect(), Rect2(380, 0, 20, 10));
  // The second row takes the spare height: 100 - 5 - 10.
  EXPECT_EQ(cells[3]->rect(), Rect2(0, 15, 180, 85));

  grid->set_size(Vec2(300, 100));  // shares of 130: both above their minimums
  layout();
  EXPECT_EQ(cells[1]->size().x, 130);
  grid->set_size(Vec2(200, 100));  // share 80 < 100: that column keeps 100, the other takes 60
  layout();
  EXPECT_EQ(cells[0]->size().x, 60);
  EXPECT_EQ(cells[1]->size().x, 100);
}

}  // namespace
}  // namespace velkor::engine
