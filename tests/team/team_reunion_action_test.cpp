/*
 * Checks the team reunion vote, which borrows an existing button: while an offer runs, the button
 * shows the vote and a press sends the offer's id; once the vote ends, the old text, tooltip and
 * press return. The fixture counts ordinary presses apart from votes, so a test can tell which
 * callback a press reached. Time moves through app.run_for on the clock that bind hands to the
 * action, so deadlines need no real waiting.
 */
#include "team/team_reunion_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/headless_app.h"

namespace velkor {
namespace {

Value offer(int64_t left, int64_t ready, bool accepted, const std::string& id = "m1") {
  return Value{{"id", id},
               {"allies", Value::array({"Сова", "Рысь #1A2B"})},
               {"left", left},
               {"ready", ready},
               {"accepted", accepted}};
}

// The results page's "Ещё матч" button taken over by the vote, on a fake clock.
class ReunionButton : public testing::Test {
 protected:
  // Text and tooltip are set before any bind, because they are what the action must put back.
  void SetUp() override {
    button = app.root().add_child(std::make_unique<engine::Button>("Ещё матч"));
    button->set_tooltip_text("Новый поиск");
  }
  TeamReunionAction& bind(const Value& first) {
    return TeamReunionAction::bind_button(
        *button, first, [this] { ++normal_presses; }, [this](const std::string& id) { votes.push_back(id); },
        app.clock());
  }

  engine::HeadlessApp app;
  engine::Button* button = nullptr;
  int normal_presses = 0;
  std::vector<std::string> votes;
};

TEST_F(ReunionButton, CountsDownAndFallsBackAtTheDeadline) {
  TeamReunionAction& action = bind(offer(3, 1, false));
  EXPECT_EQ(app.root().find_child("Reunion"), &action);
  EXPECT_EQ(button->text(), "Остаться втроём  ·  1/3");
  EXPECT_EQ(button->tooltip_text(),
            "Сова, Рысь #1A2B  ·  Осталось 3 с\n"
            "Когда все согласятся, вы останетесь в одной группе. Поиск запускается отдельно.");
  // 3 s less 1.25 leaves 1.75, shown rounded up as 2; the next 2 s pass the deadline.
  app.run_for(1.25, 0.25);
  EXPECT_NE(button->tooltip_text().find("Осталось 2 с"), std::string::npos);
  app.run_for(2.0, 0.25);
  EXPECT_EQ(button->text(), "Ещё матч");
  EXPECT_EQ(button->tooltip_text(), "Новый поиск");
  EXPECT_TRUE(action.offer_id().empty());
  EXPECT_TRUE(action.is_stopped());
}

TEST_F(ReunionButton, APressVotesUntilThePlayerAgreedThenActsAsBefore) {
  TeamReunionAction& action = bind(offer(30, 0, false));
  button->pressed.emit();
  EXPECT_EQ(votes, std::vector<std::string>{"m1"});
  EXPECT_EQ(normal_presses, 0);
  action.refresh(offer(29, 2, true));
  EXPECT_EQ(button->text(), "В лобби  ·  2/3");
  button->pressed.emit();
  EXPECT_EQ(normal_presses, 1);
  EXPECT_EQ(votes.size(), 1u);
}

TEST_F(ReunionButton, TheDeadlineOnlyMovesEarlierAndTheCountIsClamped) {
  TeamReunionAction& action = bind(offer(10, 0, false));
  app.run_for(1.0, 0.25);
  action.refresh(offer(60, 7, false));  // a later deadline is not taken
  EXPECT_EQ(button->text(), "Остаться втроём  ·  3/3");
  EXPECT_NE(button->tooltip_text().find("Осталось 9 с"), std::string::npos);
  // 2 s is earlier than the 9 s left, so this deadline is taken; a count of -1 shows as 0, just as
  // 7 showed as 3.
  action.refresh(offer(2, -1, false));
  EXPECT_EQ(button->text(), "Остаться втроём  ·  0/3");
  EXPECT_NE(button->tooltip_text().find("Осталось 2 с"), std::string::npos);
}

TEST_F(ReunionButton, AnotherOfferOrNoneEndsTheVote) {
  // Another id, an empty record and a null value must all end the vote alike.
  for (const Value& next : {offer(20, 1, false, "m2"), Value(make_dict()), Value()}) {
    TeamReunionAction& action = bind(offer(20, 1, false));
    action.refresh(next);
    EXPECT_EQ(button->text(), "Ещё матч");
    EXPECT_TRUE(action.offer_id().empty());
    button->pressed.emit();
    EXPECT_GE(normal_presses, 1);
    action.refresh(offer(20, 1, false));  // nothing runs: a late offer changes nothing
    EXPECT_EQ(button->text(), "Ещё матч");
    // The next pass binds a new action to the same button, so the old one is disconnected and
    // freed first; the step lets the queued removal run.
    button->pressed.disconnect_all(action);
    action.queue_free();
    app.step(0.0);
  }
}

TEST_F(ReunionButton, WithoutAnOfferTheButtonKeepsItsAction) {
  bind(Value());
  EXPECT_EQ(button->text(), "Ещё матч");
  button->pressed.emit();
  EXPECT_EQ(normal_presses, 1);
  EXPECT_TRUE(votes.empty());
}

}  // namespace
}  // namespace velkor
