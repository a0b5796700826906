// The finish rune: its texts for every way a duel ends, the school's ink and
// the flourish that runs only while it lasts.
#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "kit/ui_kit.h"
#include "screens/duel_hud_fixture.h"
#include "screens/finish_rune.h"

namespace velkor {
namespace {

// A duel of Ярослава (side 0) and Остромир (side 1) decided at `time`.
Value report(int winner, const std::string& reason, const std::string& key = "_basic",
             const std::string& source = "Удар", const std::string& school = "", double time = 41.2,
             double amount = 37.4, const std::string& loser_name = "Остромир") {
  Value r = json(R"({"sides": [{"name": "Ярослава", "hero_id": "ignis"}, {"hero_id": "vlad"}],
                     "moments": [], "journal": []})");
  // Despite its name, loser_name always goes to side 1, whoever wins: with winner 1 it is the
  // winner's name.
  r["sides"][1]["name"] = loser_name;
  r["winner_side"] = winner;
  r["reason"] = reason;
  // Only a death leaves a finish moment. For other reasons the journal stays empty, and key,
  // source, school, time and amount go unused.
  if (reason == "death") {
    Value moment = json(R"({"type": "finish"})");
    moment["time"] = time;
    // The moment's side is the one that struck, so it equals the winner.
    moment["side"] = winner;
    moment["source_key"] = key;
    moment["source"] = source;
    moment["school"] = school;
    moment["amount"] = amount;
    r["journal"].push_back(moment);
  }
  return r;
}

// The captured event that setup() compares with the report's finish moment. `dot` and `kind` can
// change the heading, `shielded` the loss text; what isn't passed in keeps the event's defaults.
BattleEvent blow(const std::string& key, double time, bool dot = false, const std::string& kind = "damage",
                 double shielded = 0.0) {
  BattleEvent event;
  event.t = EventType::damage;
  event.source_key = key;
  event.time = time;
  event.dot = dot;
  event.kind = kind;
  event.shielded = shielded;
  return event;
}

class FinishRuneTest : public engine::GuiFixture {};

TEST_F(FinishRuneTest, PlayersBasicAttackKill) {
  FinishRune rune;
  const BattleEvent last = blow("_basic", 41.2);
  // After the blow come the flag for waiting on other pairs, the one for reduced effects, and the
  // viewer's side: 0 sees a victory here, 1 a defeat, and -1 gets no verdict.
  rune.setup(report(0, "death"), &last, false, false, 0);
  EXPECT_EQ(rune.name(), "FinishRune");
  EXPECT_EQ(rune.mouse_filter(), engine::Control::MouseFilter::ignore);
  // Centred on x = 960: 586 + 748 / 2.
  EXPECT_EQ(rune.rect(), engine::Rect2(586, 691, 748, 62));
  EXPECT_EQ(rune._verdict, "Победа");
  EXPECT_EQ(rune._verdict_color, UiKit::GREEN);
  // Two decimals and a decimal comma, so 41.2 reads "41,20".
  EXPECT_EQ(rune.heading, "Решающий урон   ·   41,20 с");
  // The "_basic" key gives its own wording, and the report's source "Удар" isn't shown.
  EXPECT_EQ(rune.detail, "Ярослава   ·   Автоатака");
  EXPECT_EQ(rune.loss, "−37 HP");
  EXPECT_EQ(rune._ink, UiKit::GOLD_2);  // no school: light gold
  EXPECT_EQ(rune._symbol, nullptr);
  const auto texts = texts_drawn(rune);
  const DrawnText* verdict = find_text(texts, "Победа");
  ASSERT_NE(verdict, nullptr);
  EXPECT_EQ(verdict->at.x, 82);
  ASSERT_NE(find_text(texts, rune.heading), nullptr);
  // The heading follows the verdict, so its start moves with the word: 178 after "Победа", 218
  // after the longer "Поражение" below.
  EXPECT_EQ(find_text(texts, rune.heading)->at.x, 82 + 88 + 8);

  // The same rune is set up again, so nothing of the first verdict may remain.
  rune.setup(report(0, "death"), &last, false, false, 1);
  EXPECT_EQ(rune._verdict, "Поражение");
  EXPECT_EQ(rune._verdict_color, UiKit::RED);
  EXPECT_EQ(find_text(texts_drawn(rune), rune.heading)->at.x, 82 + 128 + 8);
}

TEST_F(FinishRuneTest, TheCapturedBlowRefinesOnlyWhenItIsTheFinishersOwn) {
  struct Case {
    BattleEvent captured;
    std::string heading;
    std::string loss;
  };
  // A blow counts as the finisher's when its key matches and its time is all but equal: 0.0008 s
  // off still passes, 0.05 s off doesn't. The time shown stays the report's, 30,00 even for the
  // blow at 29.95. A lasting effect of a kind without its own word keeps the general heading, and
  // 18.6 absorbed by the shield rounds to 19.
  const Case cases[] = {
      {blow("venom", 30.0, true, "poison"), "Яд   ·   30,00 с", "−37 HP"},
      {blow("venom", 30.0008, true, "burn"), "Горение   ·   30,00 с", "−37 HP"},
      {blow("venom", 30.0, true, "bleed"), "Кровотечение   ·   30,00 с", "−37 HP"},
      {blow("venom", 30.0, true, "frost"), "Решающий урон   ·   30,00 с", "−37 HP"},
      {blow("venom", 29.95, true, "poison"), "Решающий урон   ·   30,00 с", "−37 HP"},  // another tick
      {blow("other", 30.0, true, "poison"), "Решающий урон   ·   30,00 с", "−37 HP"},
      {blow("venom", 30.0, false, "damage", 18.6), "Решающий урон   ·   30,00 с", "−19 щита   −37 HP"},
  };
  for (const Case& c : cases) {
    FinishRune rune;
    rune.setup(report(1, "death", "venom", "Ядовитый туман", "poison", 30.0), &c.captured, false, true, -1);
    EXPECT_EQ(rune.heading, c.heading) << c.captured.kind;
    EXPECT_EQ(rune.loss, c.loss) << c.captured.kind;
    EXPECT_EQ(rune.detail, "Остромир   ·   Ядовитый туман");
    EXPECT_TRUE(rune._verdict.empty());
  }
  FinishRune rune;
  // With no captured blow the report alone is enough for the general heading.
  rune.setup(report(1, "death", "venom", "Ядовитый туман", "poison", 30.0), nullptr, false, true);
  EXPECT_EQ(rune.heading, "Решающий урон   ·   30,00 с");
  // A catalogue school colours the plate.
  EXPECT_EQ(rune._ink, *engine::Color::from_html(GameDatabase::school_light("poison")));
}

TEST_F(FinishRuneTest, ShieldLossTakesTheWiderBox) {
  FinishRune rune;
  const BattleEvent last = blow("_basic", 41.2, false, "damage", 52);
  rune.setup(report(0, "death"), &last, false, true, 0);
  const auto texts = texts_drawn(rune);
  // Both losses are looked up as one string, so they must be drawn in a single call.
  const DrawnText* loss = find_text(texts, "−52 щита   −37 HP");
  ASSERT_NE(loss, nullptr);
  EXPECT_EQ(loss->size, 25);
}

TEST_F(FinishRuneTest, TimeoutTieAndEqualNames) {
  struct Case {
    int winner;
    std::string reason;
    std::string loser_name;
    std::string heading;
    std::string detail;
  };
  // Neither reason has a finishing blow, so no loss is shown. When both names are equal, the side
  // tells them apart: "слева" for 0, "справа" for 1.
  for (const Case& c : {
           Case{0, "timeout", "Остромир", "Время вышло   ·   Выше доля здоровья", "Победа   ·   Ярослава"},
           Case{1, "tie", "Остромир", "Равенство   ·   Победителя определил жребий", "Победа   ·   Остромир"},
           Case{0, "timeout", "Ярослава", "Время вышло   ·   Выше доля здоровья", "Победа   ·   Ярослава слева"},
           Case{1, "tie", "Ярослава", "Равенство   ·   Победителя определил жребий", "Победа   ·   Ярослава справа"},
       }) {
    FinishRune rune;
    rune.setup(report(c.winner, c.reason, "_basic", "Удар", "", 41.2, 37.4, c.loser_name), nullptr, false, false, 0);
    EXPECT_EQ(rune.heading, c.heading);
    EXPECT_EQ(rune.detail, c.detail);
    EXPECT_TRUE(rune.loss.empty());
    EXPECT_EQ(rune._ink, UiKit::GOLD_2);
  }
  // A finish without a recorded moment tells that the duel is over.
  Value bare = report(0, "death");
  // The reason is still "death", but without a finish moment there is no blow, time or source to
  // name.
  bare["journal"] = make_array();
  FinishRune rune;
  rune.setup(bare, nullptr, false, false);
  EXPECT_EQ(rune.heading, "Дуэль окончена");
}

TEST_F(FinishRuneTest, WatchedOnlineDuelWaitsForTheOtherPairs) {
  FinishRune rune;
  rune.setup(report(0, "death"), nullptr, true, true, -1);
  EXPECT_TRUE(rune._waiting);
  const auto texts = texts_drawn(rune);
  const DrawnText* waiting = find_text(texts, "Ждём остальные пары");
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->color, UiKit::MUTED);
  // The same x at which a verdict would start.
  EXPECT_EQ(find_text(texts, rune.heading)->at.x, 82);  // no verdict: from the left
  EXPECT_EQ(find_text(texts, "Победа"), nullptr);
}

// Counts the frames that redraw it.
class CountingRune : public FinishRune {
 public:
  // Counts first, then draws as usual, so the counted rune behaves like the real one.
  void draw(engine::Canvas& canvas) override {
    ++draws;
    FinishRune::draw(canvas);
  }
  int draws = 0;
};

TEST_F(FinishRuneTest, FlourishRedrawsOnlyWhileItRuns) {
  record_drawing();
  auto* rune = add<CountingRune>();
  rune->setup(report(0, "death"), nullptr, false, false, 0);
  EXPECT_EQ(rune->_age, 0.0);
  EXPECT_TRUE(rune->is_processing());
  // 3 s in all, far beyond the flourish. The age must stop at exactly DURATION, not run past it.
  for (int i = 0; i < 60; ++i) driver.step(0.05);
  EXPECT_EQ(rune->_age, FinishRune::DURATION);
  EXPECT_FALSE(rune->is_processing());
  // One drawing per frame of the 0.76 s, give or take the first and last.
  EXPECT_GE(rune->draws, 15);
  // 0.76 / 0.05 is 15.2, so about 16 drawings. The upper bound also proves that the remaining
  // frames, over forty of them, redraw nothing.
  EXPECT_LE(rune->draws, 17);

  // Reduced effects: the final state at once, nothing animates.
  auto* still = add<CountingRune>();
  // The fourth argument asks for reduced effects: the age starts at its end, and ten frames bring
  // a single drawing.
  still->setup(report(0, "death"), nullptr, false, true, 0);
  EXPECT_EQ(still->_age, FinishRune::DURATION);
  EXPECT_FALSE(still->is_processing());
  for (int i = 0; i < 10; ++i) driver.step(0.05);
  EXPECT_EQ(still->draws, 1);
}

}  // namespace
}  // namespace velkor
