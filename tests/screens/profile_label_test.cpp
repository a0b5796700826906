// Names in labels: cut with an ellipsis to the label's width in its own font,
// refitted on resize, with the full name as the tooltip when asked.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/profile_label.h"

namespace velkor {
namespace {

class ProfileLabelTest : public engine::GuiFixture {};

TEST_F(ProfileLabelTest, FitsTheNameAndRefitsOnResize) {
  auto row = std::make_shared<Value>(Value::parse(R"({"name": "Александрина", "nick_tag": "2"})"));
  auto* label = place<engine::Label>(app.root(), "Name", engine::Rect2({0, 0}, {70, 20}));
  label->set_font_size(10);  // 5 px a letter with the fake font
  ProfileLabel::fit_label(*label, row, "» ");
  EXPECT_TRUE(label->clips_text());
  EXPECT_TRUE(label->has_ellipsis());
  EXPECT_NE(label->text().find("…"), std::string::npos);
  EXPECT_EQ(label->text().rfind("» ", 0), 0u);
  EXPECT_LE(engine::fake_font()->width(label->text(), 10), 70.0);
  EXPECT_EQ(label->tooltip_text(), "» Александрина #2");
  EXPECT_EQ(label->mouse_filter(), engine::Control::MouseFilter::pass);

  label->set_size({400, 20});
  layout();
  EXPECT_EQ(label->text(), "» Александрина #2");
  // The row is shared: a refit shows its change.
  (*row)["name"] = "Ян";
  label->set_size({300, 20});
  layout();
  EXPECT_EQ(label->text(), "» Ян #2");
  EXPECT_EQ(label->tooltip_text(), "» Ян #2");
}

TEST_F(ProfileLabelTest, WithoutHoverNoTooltip) {
  auto* label = place<engine::Label>(app.root(), "Name", engine::Rect2({0, 0}, {40, 20}));
  const auto filter = label->mouse_filter();
  ProfileLabel::fit_label(*label, std::make_shared<Value>(Value::parse(R"({"hero_name": "Эмбер"})")), "", false);
  EXPECT_EQ(label->tooltip_text(), "");
  EXPECT_EQ(label->mouse_filter(), filter);
  EXPECT_EQ(ProfileLabel::fitted(Value::parse(R"({"name": "Очень длинное имя"})"), 0, "· ", engine::fake_font()),
            "· Очень длинное имя");
  EXPECT_EQ(ProfileLabel::fitted(make_dict(), 500, "", engine::fake_font()), "Странник");
}

}  // namespace
}  // namespace velkor
