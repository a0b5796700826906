// The verdict page over real settled rounds: the title's rules and sizes, the
// portraits of a duel and of the bye, the knocked-out rival and the round
// card in place of the highlight.
#include <gtest/gtest.h>

#include "engine/bundled_fonts.h"
#include "screens/duel_verdict.h"
#include "screens/round_emblems.h"
#include "screens/results_fixture.h"

namespace velkor {
namespace {

// The bundled body font as the fallback while it lives, then the one before.
class BodyFont {
 public:
  // The initialiser list runs before the body, so _kept takes the earlier fallback before the
  // bundled font replaces it; saving it afterwards would only save the bundled one.
  BodyFont() : _kept(engine::Theme::fallback_font()) { engine::Theme::set_fallback_font(engine::bundled_fonts().body()); }
  // Runs on every way out of a test, a failed ASSERT included, so the fallback, which all tests
  // share, doesn't stay changed for the next one.
  ~BodyFont() { engine::Theme::set_fallback_font(_kept); }

 private:
  // Holds a share of the replaced font, so that it stays alive until it is put back.
  std::shared_ptr<const engine::Font> _kept;
};

class DuelVerdictTest : public ResultsFixture {
 protected:
  // The card callback goes in before setup(), and one frame passes before the page is handed back.
  // Each call makes a new page, so a test that shows two must look things up through the returned
  // pointer. Without a card the callback stays empty.
  DuelVerdict* show(GameSession& session, std::function<std::string(const GameSession&)> card = {}) {
    auto* page = add<DuelVerdict>(&heroes);
    page->round_card_fact = std::move(card);
    page->setup(session);
    driver.step();
    return page;
  }
};

// Each session meets several rules at once, and the expected title shows which one wins.
TEST_F(DuelVerdictTest, TitleRulesLaterOnesReplacingEarlierOnes) {
  GameSession won = settled_with_outcome(true);
  EXPECT_EQ(DuelVerdict::title_for(won), "Вы победили!");
  GameSession lost = settled_with_outcome(false);
  EXPECT_EQ(DuelVerdict::title_for(lost), "Поражение");

  // A copy, so that `won` keeps its duel result for the crowning below.
  GameSession bye = won;
  bye.last_round_report.player_result.reset();
  bye.last_round_report.bye_id = bye.player_id;
  EXPECT_EQ(DuelVerdict::title_for(bye), "Раунд без боя");
  // The bye now belongs to a seat other than the player's, and with no result of the player's own
  // only the neutral title is left.
  bye.last_round_report.bye_id = 3;
  EXPECT_EQ(DuelVerdict::title_for(bye), "Раунд завершён");

  // The lost duel is still in the report, yet being out of the tournament outranks it, just as the
  // crown outranks the won duel below.
  lost.participants[static_cast<std::size_t>(lost.player_id)].eliminated = true;
  EXPECT_EQ(DuelVerdict::title_for(lost), "Вы выбыли из турнира");
  crown_player(won);
  EXPECT_EQ(DuelVerdict::title_for(won), "Вы выиграли турнир!");
}

TEST_F(DuelVerdictTest, LongTitlesAreSmaller) {
  EXPECT_EQ(DuelVerdict::title_size("Вы выбыли из турнира"), 68);
  EXPECT_EQ(DuelVerdict::title_size("Вы выиграли турнир!"), 68);
  EXPECT_EQ(DuelVerdict::title_size("Поражение"), 76);
  EXPECT_EQ(DuelVerdict::title_size("Раунд завершён"), 76);
}

TEST_F(DuelVerdictTest, AChampionsTitleIsLightGold) {
  GameSession session = settled_with_outcome(true);
  crown_player(session);
  DuelVerdict* page = show(session);
  auto* title = named<engine::Label>(*page, "VerdictTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Вы выиграли турнир!");
  EXPECT_EQ(title->font_size(), 68);
  EXPECT_EQ(title->theme_color("font_color"), UiKit::GOLD_2);
}

TEST_F(DuelVerdictTest, ADuelShowsBothPortraitsWithTheLoserLivesBeforeAndAfter) {
  GameSession session = settled_with_outcome(false);
  const MatchEntry entry = *session.last_round_report.player_result;
  std::vector<int64_t> asked;
  DuelVerdict* page = show(session);
  page->inspect_requested.connect(*page, [&asked](int64_t pid) { asked.push_back(pid); });
  ASSERT_EQ(page->portraits().size(), 2u);
  const DuelVerdict::PortraitLook& own = page->portraits()[0];
  // Own portrait on the left at 495: 465 short of 960, where the bye's single portrait stands.
  EXPECT_DOUBLE_EQ(own.x, 960 - 465);
  EXPECT_FALSE(own.won);
  // The entry's hp_before and hp_after are the loser's lives, here the player's; the winner's
  // portrait repeats one number because a win costs no lives.
  EXPECT_EQ(own.lives_before, static_cast<int>(entry.hp_before));
  EXPECT_EQ(own.lives_after, static_cast<int>(entry.hp_after));
  EXPECT_EQ(own.tint, DuelVerdict::LOSER);
  EXPECT_TRUE(page->portraits()[1].won);
  EXPECT_EQ(page->portraits()[1].lives_before, page->portraits()[1].lives_after);
  // The sign is the typographic minus, not a hyphen. Going from 40 lives to 33 would read "−7".
  EXPECT_EQ(text_of(*page, "LivesLost"), "−" + std::to_string(own.lives_before - own.lives_after));
  EXPECT_NE(named<engine::Control>(*page, "DuelBlades"), nullptr);

  auto* rival = named(*page, "InspectRival");
  ASSERT_NE(rival, nullptr);
  EXPECT_EQ(rival->size(), engine::Vec2(430, 470));
  EXPECT_NE(rival->tooltip_text().find("\nОткрыть сборку"), std::string::npos);
  // The rival is pressed first, so its id comes first in `asked`; it is the entry's winner_id
  // because the player lost.
  rival->pressed.emit();
  named(*page, "InspectPlayer")->pressed.emit();
  EXPECT_EQ(asked, (std::vector<int64_t>{entry.winner_id, session.player_id}));
}

TEST_F(DuelVerdictTest, ARivalOutOfLivesIsMarkedButNeverThePlayer) {
  GameSession session = settled_with_outcome(true);
  // The player won, so these are the rival's lives, and zero puts the rival out.
  session.last_round_report.player_result->hp_after = 0;
  DuelVerdict* page = show(session);
  EXPECT_EQ(text_of(*page, "KnockedOut"), "ВЫБЫЛ");

  GameSession lost = settled_with_outcome(false);
  // The same field now holds the player's own lives. The portrait shows the zero and the title
  // tells of the knock-out, so the mark must be absent.
  lost.last_round_report.player_result->hp_after = 0;
  lost.participants[static_cast<std::size_t>(lost.player_id)].eliminated = true;
  DuelVerdict* own = show(lost);
  EXPECT_EQ(named<engine::Label>(*own, "KnockedOut"), nullptr);
  EXPECT_EQ(own->portraits()[0].lives_after, 0);
  EXPECT_EQ(text_of(*own, "VerdictTitle"), "Вы выбыли из турнира");
}

TEST_F(DuelVerdictTest, ALongTitleKeepsClearOfTheCrownAndTheBrokenHeart) {
  // Set before the page is built, since the widths measured below have to come from the bundled
  // font, the one whose glyphs the check is about.
  const BodyFont real_font;
  GameSession lost = settled_with_outcome(false);
  lost.participants[static_cast<std::size_t>(lost.player_id)].eliminated = true;
  DuelVerdict* page = show(lost);
  auto* title = named<engine::Label>(*page, "VerdictTitle");
  ASSERT_NE(title, nullptr);
  const auto font = title->theme_font();
  const double ink = font->width(title->text(), title->effective_font_size());
  // Only the ink is compared, as the label's own rectangle may be wider than its words. The box is
  // centred on the label and 96 high: an ink of 700 would reach 350 to each side and 48 up and
  // down.
  const engine::Rect2 text(title->global_rect().center() - engine::Vec2(ink / 2, 48), engine::Vec2(ink, 96));
  int emblems = 0;
  for (int i = 0; i < page->child_count(); ++i) {
    auto* emblem = dynamic_cast<RoundEmblems*>(page->child(i));
    if (emblem == nullptr) continue;
    ++emblems;
    EXPECT_FALSE(text.intersects(emblem->global_rect())) << "the title under an emblem";
  }
  // Without this count the loop would pass with no emblem found and nothing compared.
  EXPECT_EQ(emblems, 2);
}

TEST_F(DuelVerdictTest, TheByeShowsOneBluePortraitAndNoMedallion) {
  GameSession session = settled_session(1);
  // A bye is a report with no result for the player and the player's own id in bye_id; both are
  // needed for this page.
  session.last_round_report.player_result.reset();
  session.last_round_report.bye_id = session.player_id;
  DuelVerdict* page = show(session);
  ASSERT_EQ(page->portraits().size(), 1u);
  EXPECT_DOUBLE_EQ(page->portraits()[0].x, 960);
  EXPECT_EQ(page->portraits()[0].tint, UiKit::BLUE);
  EXPECT_EQ(named<engine::Control>(*page, "DuelBlades"), nullptr);
  EXPECT_EQ(named<engine::Control>(*page, "BattleHighlight"), nullptr);
  EXPECT_EQ(text_of(*page, "LivesCaption"), "Жизни в турнире");

  session.friendly = true;
  DuelVerdict* friendly = show(session);
  EXPECT_EQ(text_of(*friendly, "LivesCaption"), "Вы пропускаете бой по очереди. Жизни сохранены.");
}

TEST_F(DuelVerdictTest, TheRoundCardTakesTheHighlightsPlaceOnlyAfterAWinByDeath) {
  GameSession session = settled_with_outcome(true);
  // The card rule depends on this reason, so the test stops here if the fixture's win came about
  // in another way.
  ASSERT_EQ(session.last_player_summary.reason, "death");
  auto card = [](const GameSession&) { return std::string("Призвано духов  2"); };
  EXPECT_EQ(named<engine::Control>(*show(session, card), "BattleHighlight"), nullptr);
  // An empty text counts as no card, and the highlight keeps its place.
  auto silent = [](const GameSession&) { return std::string(); };
  EXPECT_NE(named<engine::Control>(*show(session, silent), "BattleHighlight"), nullptr);

  // The card has words again, but a win on time still shows the highlight together with its
  // reason.
  session.last_player_summary.reason = "timeout";
  DuelVerdict* timeout = show(session, card);
  ASSERT_NE(named<engine::Control>(*timeout, "BattleHighlight"), nullptr);
  EXPECT_TRUE(has_text(*timeout, "По доле здоровья"));
}

}  // namespace
}  // namespace velkor
