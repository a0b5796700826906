// The name complaint dialog: the request it makes and the replies it takes.

#include "online/review_dialog.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/gui_router.h"
#include "engine/headless_app.h"
#include "engine/label.h"
#include "engine/testing/signal_spy.h"
#include "engine/testing/ui_driver.h"
#include "engine/text_field.h"

namespace velkor {
namespace {

using engine::testing::SignalSpy;

// Opens the complaint dialog in a headless tree, presses its buttons through the driver and plays
// the server by calling answer() with a ref. A request leaves through the submit signal, and its
// ref ties the later reply to it.
class ReviewDialogTest : public ::testing::Test {
 protected:
  ReviewDialog& open(std::string_view kind, std::string_view initial) {
    auto made = std::make_unique<ReviewDialog>();
    // Both fields are filled in before the dialog enters the tree; the initial name then stands in
    // its name field.
    made->kind = std::string(kind);
    made->initial = std::string(initial);
    dialog = app.root().add_child(std::move(made));
    driver.step(0.0);
    return *dialog;
  }
  engine::Button* button(std::string_view name) const { return driver.find_as<engine::Button>(name, true); }

  engine::HeadlessApp app;
  engine::GuiRouter gui{app.tree(), &app.display()};
  engine::testing::UiDriver driver{app};
  ReviewDialog* dialog = nullptr;
};

TEST_F(ReviewDialogTest, SubmitCarriesTheKindTheNameAndAFreshRef) {
  open("clan", "Чёрные вороны");
  EXPECT_NE(driver.find_if([](engine::Node& node) {
    const auto* label = dynamic_cast<engine::Label*>(&node);
    return label != nullptr && label->text() == "Пожаловаться на имя";
  }), nullptr);
  EXPECT_EQ(dialog->name_field->text(), "Чёрные вороны");
  SignalSpy<Value> submit(dialog->submit);
  ASSERT_EQ(driver.click(*button("SendReview")), "");
  ASSERT_EQ(submit.count(), 1);
  const Value& request = submit.arg(0);
  EXPECT_EQ(request["type"], "report_name");
  EXPECT_EQ(request["kind"], "clan");
  EXPECT_EQ(request["name"], "Чёрные вороны");
  const std::string ref = request["ref"].get<std::string>();
  EXPECT_FALSE(ref.empty());
  EXPECT_LE(ref.size(), 16u);
  EXPECT_EQ(ref, dialog->ref());
  // Stays disabled while the reply is awaited, so one complaint cannot be sent twice.
  EXPECT_TRUE(button("SendReview")->is_disabled());

  // A non-empty text is a refusal: it is shown as it came and the button works again.
  dialog->answer(ref, "Попробуйте через несколько секунд.");
  EXPECT_EQ(dialog->status->text(), "Попробуйте через несколько секунд.");
  ASSERT_EQ(driver.click(*button("SendReview")), "");
  ASSERT_EQ(submit.count(), 2);
  // The second attempt gets a new ref, so a late reply to the first cannot pass for its answer.
  EXPECT_NE(submit.arg(1)["ref"], ref);
}

TEST_F(ReviewDialogTest, OnlyTheReplyToItsRefIsShown) {
  open("player", "");
  SignalSpy<Value> submit(dialog->submit);
  ASSERT_EQ(driver.click(*button("SendReview")), "");
  EXPECT_EQ(submit.count(), 0);  // nothing to report yet
  // Blanks around the name are trimmed before it is sent.
  dialog->name_field->set_text("  Грубиян ");
  ASSERT_EQ(driver.click(*button("SendReview")), "");
  ASSERT_EQ(submit.count(), 1);
  EXPECT_EQ(submit.arg(0)["kind"], "player");
  EXPECT_EQ(submit.arg(0)["name"], "Грубиян");
  // A foreign ref leaves the status empty, although the empty text would otherwise mean
  // acceptance, as the next reply shows.
  dialog->answer("other", "");
  EXPECT_EQ(dialog->status->text(), "");
  dialog->answer(dialog->ref(), "");
  EXPECT_EQ(dialog->status->text(), "Жалоба принята. Спасибо.");
}

TEST_F(ReviewDialogTest, EscapeClosesIt) {
  open("player", "Грубиян");
  driver.key(engine::Key::escape);
  driver.step(0.0);
  // Searched by name in the tree, since the dialog pointer must not be used once the dialog has
  // closed.
  EXPECT_EQ(driver.find("ReviewDialog"), nullptr);
}

}  // namespace
}  // namespace velkor
