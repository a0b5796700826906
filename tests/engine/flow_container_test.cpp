#include "engine/flow_container.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui_fixture.h"

namespace velkor::engine {
namespace {

class FlowTest : public GuiFixture {
 protected:
  FlowContainer* flow_of(int count, Vec2 minimum, double width) {
    auto* flow = add<FlowContainer>("Flow");
    flow->set_separation(10, 5);
    flow->set_size(Vec2(width, 0));
    for (int i = 0; i < count; ++i) {
      auto* item = add_to<Control>(*flow);
      item->set_custom_minimum_size(minimum);
      items.push_back(item);
    }
    return flow;
  }
  std::vector<Control*> items;
};

TEST_F(FlowTest, RowsWrapAtTheWidth) {
  auto* flow = flow_of(7, Vec2(100, 40), 330);  // three per row: 3 * 100 + 2 * 10 = 320
  layout();
  EXPECT_EQ(flow->row_count(), 3);
  EXPECT_EQ(items[2]->position(), Vec2(220, 0));
  EXPECT_EQ(items[3]->position(), Vec2(0, 45));
  EXPECT_EQ(items[6]->position(), Vec2(0, 90));
  EXPECT_EQ(flow->size(), Vec2(330, 130)) << "the height follows the rows";

  flow->set_size(Vec2(1000, 0));
  layout();
  EXPECT_EQ(flow->row_count(), 1);
  EXPECT_EQ(flow->size().y, 40);
}

TEST_F(FlowTest, AlignmentPlacesEachRow) {
  struct Case {
    FlowContainer::Alignment alignment;
    double first_x;
    double last_row_x;
  };
  const Case cases[] = {
      {FlowContainer::Alignment::begin, 0, 0},
      {FlowContainer::Alignment::center, 5, 115},
      {FlowContainer::Alignment::end, 10, 230},
  };
  auto* flow = flow_of(4, Vec2(100, 40), 330);
  for (const Case& c : cases) {
    flow->set_alignment(c.alignment);
    layout();
    EXPECT_EQ(items[0]->position().x, c.first_x) << static_cast<int>(c.alignment);
    EXPECT_EQ(items[3]->position().x, c.last_row_x) << "a single short row " << static_cast<int>(c.alignment);
  }
}

}  // namespace
}  // namespace velkor::engine
