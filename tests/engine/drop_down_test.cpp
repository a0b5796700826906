#include "engine/drop_down.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui_fixture.h"
#include "engine/panel_container.h"
#include "engine/testing/signal_spy.h"

namespace velkor::engine {
namespace {

using testing::SignalSpy;

class DropDownTest : public GuiFixture {
 protected:
  DropDownTest() {
    picker = place<DropDown>(app.root(), "ArenaPicker", Rect2(100, 100, 300, 40));
    for (const char* name : {"Лес", "Пустыня", "Ледник"}) picker->add_item(name);
    picker->add_item("Случайная", 99);
    picker->select(0);
    layout();
  }
  Vec2 centre_of(const Control& c) const { return c.global_rect().center(); }
  DropDown* picker;
};

TEST_F(DropDownTest, ChoosingAnItemSelectsItAndCloses) {
  SignalSpy selected(picker->item_selected);
  EXPECT_EQ(picker->displayed_text(), "Лес");
  driver.click(centre_of(*picker));
  ASSERT_TRUE(picker->is_open());
  const std::vector<Button*> items = picker->item_buttons();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(picker->popup()->global_rect().position, Vec2(100, 140)) << "below the button";
  EXPECT_GE(picker->popup()->size().x, 300);
  EXPECT_EQ(driver.click(*items[3]), "") << "the list is above everything";
  EXPECT_FALSE(picker->is_open());
  ASSERT_EQ(selected.count(), 1);
  EXPECT_EQ(selected.arg(0), 3);
  EXPECT_EQ(picker->selected_id(), 99);
  EXPECT_EQ(picker->text(), "Случайная");
}

TEST_F(DropDownTest, APressOutsideClosesWithoutChoosing) {
  auto* behind = place<Button>(app.root(), "Behind", Rect2(800, 800, 100, 100));
  SignalSpy behind_pressed(behind->pressed);
  SignalSpy selected(picker->item_selected);
  driver.click(centre_of(*picker));
  ASSERT_TRUE(picker->is_open());
  driver.click(Vec2(850, 850));
  EXPECT_FALSE(picker->is_open());
  EXPECT_EQ(behind_pressed.count(), 0) << "the press only closed the list";
  driver.click(centre_of(*picker));
  driver.click(centre_of(*picker));
  EXPECT_FALSE(picker->is_open()) << "pressing the button again closes it";
  EXPECT_EQ(selected.count(), 0);
}

TEST_F(DropDownTest, TheKeyboardOpensMovesAndChooses) {
  picker->grab_focus();
  driver.key(Key::enter);
  ASSERT_TRUE(picker->is_open());
  const std::vector<Button*> items = picker->item_buttons();
  EXPECT_TRUE(items[0]->has_focus()) << "the selected item";
  driver.key(Key::down);
  driver.key(Key::down);
  EXPECT_TRUE(items[2]->has_focus());
  driver.key(Key::tab);
  driver.key(Key::tab);
  EXPECT_TRUE(items[0]->has_focus()) << "Tab stays in the list";
  driver.key(Key::down);
  driver.key(Key::enter);
  EXPECT_FALSE(picker->is_open());
  EXPECT_EQ(picker->selected(), 1);
  EXPECT_TRUE(picker->has_focus()) << "the focus comes back to the button";

  driver.key(Key::enter);
  ASSERT_TRUE(picker->is_open());
  driver.key(Key::escape);
  EXPECT_FALSE(picker->is_open());
  EXPECT_EQ(picker->selected(), 1);
}

TEST_F(DropDownTest, TheListOpensAboveWhenThereIsNoRoomBelow) {
  picker->set_position(Vec2(1800, 1040));
  layout();
  driver.click(centre_of(*picker));
  ASSERT_TRUE(picker->is_open());
  const Rect2 list = picker->popup()->global_rect();
  EXPECT_EQ(list.bottom(), 1040);
  EXPECT_LE(list.right(), 1920);
}

TEST_F(DropDownTest, HidingOrFreeingClosesTheList) {
  driver.click(centre_of(*picker));
  picker->hide();
  EXPECT_FALSE(picker->is_open());
  picker->show();
  driver.click(centre_of(*picker));
  ASSERT_TRUE(picker->is_open());
  picker->queue_free();
  driver.step();
  EXPECT_EQ(driver.find("DropDownPopup"), nullptr) << "the list goes with its button";
}

}  // namespace
}  // namespace velkor::engine
