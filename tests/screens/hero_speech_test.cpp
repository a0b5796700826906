// The speech toast headless: its geometry, fitting and byline, its life with
// fixed time steps, the choice of the line after a duel and the repeat of the
// arena's end line on the results page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/fake_font.h"
#include "engine/flat_box.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/audio_fx.h"
#include "kit/fake_audio_service.h"
#include "kit/hero_icon.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/hero_quips.h"
#include "screens/hero_speech.h"

namespace velkor {
namespace {

using engine::Control;
using engine::Label;
using engine::Rect2;
using engine::Vec2;

// Builds the smallest player row that show_line() takes. It has no name, so a byline falls back to
// the hero's name.
Value hero_only(std::string_view hero_id) {
  Value row = make_dict();
  row["hero_id"] = std::string(hero_id);
  return row;
}

class HeroSpeechTest : public engine::GuiFixture {
 protected:
  HeroSpeechTest() {
    audio = add<FakeAudioService>();
    // The variant memory is static and outlives a test, so without this the chosen lines would
    // depend on the order in which tests run.
    HeroSpeech::_last.clear();
  }

  // A host panel of a caller's size at the canvas origin.
  Control* host(Vec2 size) { return place(app.root(), "Host", Rect2({0, 0}, size)); }

  // Passes a null toast through as null, so a toast that was not made shows up as a missing label
  // in the caller's check.
  static Label* line_of(Control* toast) { return toast ? toast->find_child_as<Label>("Line", false) : nullptr; }
  static Label* byline_of(Control* toast) { return toast ? toast->find_child_as<Label>("Byline", false) : nullptr; }
  // Counts the speech accents in the fake service's log; other sounds in it are ignored.
  int accents() const {
    return static_cast<int>(std::count(audio->log->begin(), audio->log->end(), std::string("accent quip")));
  }
  // Counts direct children by name. A dismissed toast has to drop out of this count at once, even
  // if its node is freed a step later.
  int toasts(const Control& parent) const {
    int n = 0;
    for (int i = 0; i < parent.child_count(); ++i) n += parent.child(i)->name() == HeroSpeech::TAG ? 1 : 0;
    return n;
  }

  // Tests steer the toasts through this service: quips turns the lines on or off, and reduced
  // removes the fades.
  FakeAudioService* audio = nullptr;
};

TEST_F(HeroSpeechTest, ToastTakesTheAreaWithIconColumnAndLine) {
  Control* shop = host({439, 66});
  Control* toast = HeroSpeech::show_line(*shop, hero_only("ignis"), "pick", 0, Rect2({0, 0}, {439, 66}));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->name(), "HeroSpeech");
  EXPECT_EQ(toast->parent(), shop);
  EXPECT_EQ(toast->position(), Vec2(0, 0));
  EXPECT_EQ(toast->size(), Vec2(439, 66));
  EXPECT_EQ(toast->mouse_filter(), Control::MouseFilter::ignore);

  auto* icon = toast->find_child_as<HeroIcon>("HeroIcon", false);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->size(), Vec2(50, 50));  // min(54, 66 − 16)
  EXPECT_EQ(icon->position(), Vec2(12, 8));
  EXPECT_EQ(icon->hero_id, "ignis");
  EXPECT_EQ(icon->mouse_filter(), Control::MouseFilter::ignore);

  Label* line = line_of(toast);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), "«Пламя проснулось. Начинаем!»");
  EXPECT_EQ(line->font_size(), 22);
  EXPECT_EQ(line->font_color(), UiKit::GOLD_2);
  EXPECT_EQ(line->position(), Vec2(74, 0));       // 24 + diameter
  // With an icon of 50 the text starts at 74 and keeps 12 free on the right, which leaves 439 − 74
  // − 12 = 353.
  EXPECT_EQ(line->size(), Vec2(439 - 74 - 12, 66));  // the whole column
  // 66 high: never a byline.
  EXPECT_EQ(byline_of(toast), nullptr);
  EXPECT_EQ(accents(), 1);
}

TEST_F(HeroSpeechTest, TheToastCoversWhatLiesUnderIt) {
  // The shop's speech host stands over its help line: nothing may show through.
  Control* shop = host({439, 66});
  Control* toast = HeroSpeech::show_line(*shop, hero_only("ignis"), "pick", 0, Rect2({0, 0}, {439, 66}));
  ASSERT_NE(toast, nullptr);
  const auto* panel = dynamic_cast<const engine::FlatBox*>(&toast->theme_style_box("panel"));
  ASSERT_NE(panel, nullptr);
  // Both are needed: a box without a filled centre, or with a colour that lets light through,
  // would show the help line behind the phrase.
  EXPECT_TRUE(panel->draws_center());
  EXPECT_EQ(panel->bg_color().a, 1.0f);
}

TEST_F(HeroSpeechTest, BylineNamesTheSeatOrTheHeroWhenOneLineFitsAtSeventyTwo) {
  Control* panel = host({401, 80});
  Control* toast = HeroSpeech::show_line(*panel, hero_only("ignis"), "win", 0, Rect2({0, 0}, {401, 80}));
  Label* byline = byline_of(toast);
  ASSERT_NE(byline, nullptr);
  EXPECT_EQ(byline->text(), "Эмбер");
  EXPECT_EQ(byline->font_size(), 18);
  EXPECT_EQ(byline->position(), Vec2(78, 9));  // 24 + min(54, 80 − 16)
  // The byline uses the hero's own colour, lightened by 0.28.
  const auto ink = UiKit::lightened(engine::Color::from_html("#ff7346").value(), 0.28);
  EXPECT_EQ(byline->font_color(), ink);
  EXPECT_EQ(byline->tooltip_text(), "");  // no hover tooltip
  EXPECT_EQ(line_of(toast)->position(), Vec2(78, 28));
  // With a byline above, the line starts at 28 and is 47 high, so it ends at 75, five above the
  // toast's bottom edge.
  EXPECT_EQ(line_of(toast)->size().y, 80 - 33);
  EXPECT_EQ(accents(), 0);  // "win" is silent

  Participant seat;
  seat.name = "Вера";
  seat.hero_id = "kage";
  // A height of 72 is the smallest checked here that still gives a byline; at 66 the earlier test
  // finds none.
  toast = HeroSpeech::show_line(*panel, seat, "win", 0, Rect2({0, 0}, {401, 72}));
  ASSERT_NE(byline_of(toast), nullptr);
  EXPECT_EQ(byline_of(toast)->text(), "Вера");
  // A long name is cut with an ellipsis to the column.
  seat.name = std::string(60, 'W');
  toast = HeroSpeech::show_line(*panel, seat, "win", 0, Rect2({0, 0}, {401, 72}));
  const std::string shown = byline_of(toast)->text();
  EXPECT_NE(shown.find("…"), std::string::npos);
  // The cut text is measured at the byline's own size of 18 and has to fit 401 − 78 − 12 = 311,
  // ellipsis included.
  EXPECT_LE(engine::fake_font()->width(shown, 18), 401 - 78 - 12);
}

TEST_F(HeroSpeechTest, TwoLinesNeverGetAByline) {
  Control* panel = host({300, 80});
  const std::string words = "Слово за словом, и вот уже целая длинная фраза";
  Control* toast =
      HeroSpeech::show_line(*panel, hero_only("ignis"), "win", 0, Rect2({0, 0}, {300, 80}), 3.0, true, words);
  ASSERT_NE(toast, nullptr);
  const Label* line = line_of(toast);
  EXPECT_NE(line->text().find('\n'), std::string::npos);
  // The toast is 80 high, enough for a byline beside a single line, so it is the second line that
  // rules it out.
  EXPECT_EQ(byline_of(toast), nullptr);
  // The largest size at which the split fits was taken.
  const double column = 300 - 74 - 12;
  // The quotation marks belong to the measured phrase, since they take up width in the column as
  // well.
  const std::string phrase = std::string("«").append(words).append("»");
  EXPECT_EQ(line->text(), HeroSpeech::_wrap(*engine::fake_font(), phrase, column, line->font_size()));
  // Proves that the size is the largest possible: one step up, the split must fail and return an
  // empty string. At 22, the upper limit, there is nothing larger to try.
  if (line->font_size() < 22) {
    EXPECT_EQ(HeroSpeech::_wrap(*engine::fake_font(), phrase, column, line->font_size() + 1), "");
  }
}

TEST_F(HeroSpeechTest, APhraseWithoutSpacesIsShownWholeAtSixteenAndClipped) {
  Control* panel = host({439, 66});
  const std::string word(80, 'Z');
  Label* line = line_of(
      HeroSpeech::show_line(*panel, hero_only("ignis"), "win", 0, Rect2({0, 0}, {439, 66}), 3.0, true, word));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), std::string("«").append(word).append("»"));
  // With no space there is nowhere to split, so the size drops to its lower limit of 16 and
  // clipping deals with the rest.
  EXPECT_EQ(line->font_size(), 16);
  EXPECT_TRUE(line->clips_text());
}

TEST_F(HeroSpeechTest, OneToastPerHostAndNoneWithLinesOff) {
  Control* panel = host({439, 66});
  const Rect2 area({0, 0}, {439, 66});
  HeroSpeech::show_line(*panel, hero_only("ignis"), "pick", 0, area);
  // A second call on the same host replaces the first toast, so the node found by its tag is the
  // new one.
  Control* second = HeroSpeech::show_line(*panel, hero_only("slyva"), "combo", 1, area);
  EXPECT_EQ(toasts(*panel), 1);
  EXPECT_EQ(panel->find_child(HeroSpeech::TAG, false), second);
  EXPECT_EQ(line_of(second)->text(), std::string("«").append(HeroQuips::line("slyva", "combo", 1)).append("»"));

  audio->quips = false;
  EXPECT_EQ(HeroSpeech::show_line(*panel, hero_only("ignis"), "pick", 0, area), nullptr);
  EXPECT_EQ(toasts(*panel), 0);  // the old toast went too
  EXPECT_EQ(accents(), 1);       // only the first "pick" sounded
  audio->quips = true;

  EXPECT_EQ(HeroSpeech::show_line(*panel, hero_only("nobody"), "pick", 0, area), nullptr);
  // No line exists for this event, so nothing is shown. The next call passes its own text for the
  // same event and does get a toast.
  EXPECT_EQ(HeroSpeech::show_line(*panel, hero_only("ignis"), "revive", 0, area), nullptr);
  EXPECT_NE(HeroSpeech::show_line(*panel, hero_only("ignis"), "revive", 0, area, 3.0, true, "Снова в строю!"),
            nullptr);
  HeroSpeech::show_line(*panel, hero_only("ignis"), "ult", 0, area, 3.0, false);
  EXPECT_EQ(accents(), 1);  // play off
  HeroSpeech::dismiss(*panel);
  EXPECT_EQ(toasts(*panel), 0);
  driver.step();
  // After a step the toast's node itself is gone from the host, not just its tag.
  EXPECT_EQ(panel->child_count(), 0);
}

// The life adds up as 0.13 s of fade-in, 1.0 s of holding and 0.25 s of fade-out, 1.38 s in all.
// The samples fall at 0.065, 0.63, 1.255 and 1.41 s: half in, full, half out, gone.
TEST_F(HeroSpeechTest, FadesInHoldsFadesOutAndGoes) {
  Control* panel = host({439, 66});
  const double dt = 0.01;
  Control* toast = HeroSpeech::show_line(*panel, hero_only("ignis"), "win", 0, Rect2({0, 0}, {439, 66}), 1.0);
  EXPECT_FLOAT_EQ(toast->modulate().a, 0.0f);
  driver.run_for(0.065, dt);
  EXPECT_NEAR(toast->modulate().a, 0.5, 0.1);
  driver.run_for(0.065 + 0.5, dt);
  EXPECT_FLOAT_EQ(toast->modulate().a, 1.0f);
  driver.run_for(0.5 + 0.125, dt);  // half of the fade-out
  EXPECT_NEAR(toast->modulate().a, 0.5, 0.1);
  EXPECT_EQ(toasts(*panel), 1);
  // The extra 0.03 s covers the rounding of many steps of 0.01, which has no exact binary form.
  driver.run_for(0.125 + 0.03, dt);
  EXPECT_EQ(toasts(*panel), 0);
}

TEST_F(HeroSpeechTest, ReducedEffectsShowFullyForExactlyTheDuration) {
  audio->reduced = true;
  Control* panel = host({439, 66});
  const double dt = 0.125;  // exact in binary
  Control* toast = HeroSpeech::show_line(*panel, hero_only("ignis"), "win", 0, Rect2({0, 0}, {439, 66}), 1.0);
  // Seven steps make 0.875 s, during which the toast stays fully opaque from the very first frame.
  // The eighth reaches exactly 1.0 s and must remove it.
  for (int i = 0; i < 7; ++i) {
    EXPECT_FLOAT_EQ(toast->modulate().a, 1.0f) << i;
    driver.step(dt);
  }
  EXPECT_EQ(toasts(*panel), 1);
  EXPECT_FLOAT_EQ(toast->modulate().a, 1.0f);
  driver.step(dt);  // 1.0 s
  EXPECT_EQ(toasts(*panel), 0);
}

TEST_F(HeroSpeechTest, DurationZeroStaysUntilRemoved) {
  Control* panel = host({561, 80});
  Control* toast = HeroSpeech::show_line(*panel, hero_only("vesna"), "pick", 3, Rect2({0, 0}, {561, 80}), 0.0);
  // A toast without an end also skips the fade-in: it is opaque before any time has passed.
  EXPECT_FLOAT_EQ(toast->modulate().a, 1.0f);
  driver.run_for(30.0, 0.5);
  EXPECT_EQ(panel->find_child(HeroSpeech::TAG, false), toast);
  HeroSpeech::dismiss(*panel);
  EXPECT_EQ(toasts(*panel), 0);
}

TEST_F(HeroSpeechTest, DismissedToastIsFreedWithItsFades) {
  Control* panel = host({439, 66});
  HeroSpeech::show_line(*panel, hero_only("ignis"), "win", 0, Rect2({0, 0}, {439, 66}), 0.2);
  // Starts the fade first, so the dismissal hits a toast whose animation is still running.
  driver.step(0.05);
  const int64_t before = engine::testing::UiDriver::live_nodes();
  HeroSpeech::dismiss(*panel);
  driver.run_for(1.0, 0.05);
  // The total number of live nodes must fall, which shows that the running fade does not keep the
  // removed toast alive.
  EXPECT_LT(engine::testing::UiDriver::live_nodes(), before);
  EXPECT_EQ(panel->child_count(), 0);
}

TEST(HeroSpeechWrapTest, BalancedSplitWithTheFakeFont) {
  const engine::FakeFont font;
  // At 10 px a letter is 5 wide and a space 2.5.
  struct Case {
    const char* phrase;
    double width;
    const char* expected;
  };
  // A single line may take up to the width less 2, while both parts of a split must be strictly
  // below the width less 1. Among the splits the one with the narrowest wider part wins; "aaaa |
  // bb cc" has 22.5 against 32.5 for "aaaa bb | cc".
  for (const Case& c : std::vector<Case>{
           {"aaaa bb cc", 47.0, "aaaa bb cc"},    // 45 <= 47 − 2: one line
           {"aaaa bb cc", 46.0, "aaaa\nbb cc"},   // wider parts 22.5 and 32.5
           {"aa bb aa", 24.0, "aa\nbb aa"},       // equal splits: the leftmost
           {"aaaa bb cc", 23.5, ""},              // 22.5 is not below 23.5 − 1
           {"aaaa bb cc", 23.6, "aaaa\nbb cc"},
           {"aaaaaaaaaa", 30.0, ""},              // no space
       }) {
    EXPECT_EQ(HeroSpeech::_wrap(font, c.phrase, c.width, 10), c.expected) << c.phrase << " " << c.width;
  }
}

TEST(HeroSpeechEventTest, EventAfterADuel) {
  struct Case {
    double hp;
    int ults;
    bool victory;
    int turn;
    const char* event;
  };
  // The order of the tests decides: a loss comes first, then a close win with health above zero
  // and up to a fifth of the maximum, then an ultimate in an odd round, and otherwise a plain win.
  // So 120 of 1000 with an ultimate is "close", not "ult".
  for (const Case& c : std::vector<Case>{
           {50, 1, false, 5, "loss"},   // a loss with an ultimate
           {200, 0, true, 4, "close"},  // exactly 20%
           {201, 0, true, 4, "win"},
           {0, 0, true, 4, "win"},      // fallen, but the side won
           {0, 1, true, 5, "ult"},
           {600, 1, true, 4, "win"},    // even round
           {600, 1, true, 5, "ult"},
           {120, 1, true, 5, "close"},  // close comes first
       }) {
    SideSummary side;
    side.hero_hp = c.hp;
    side.hero_max_hp = 1000;
    side.ult_casts = c.ults;
    EXPECT_EQ(HeroSpeech::result_event(side, c.victory, c.turn), c.event) << c.hp << " " << c.turn;
  }
}

TEST(HeroSpeechVariantTest, FirstByTheRoundThenAlternating) {
  HeroSpeech::_last.clear();
  // Without a memory the round decides: odd gives 0, and even gives 1, as the first "loss" in
  // round 4 shows.
  EXPECT_EQ(HeroSpeech::next_variant("ignis", "win", 3), 0);
  EXPECT_EQ(HeroSpeech::next_variant("ignis", "win", 8), 1);
  EXPECT_EQ(HeroSpeech::next_variant("ignis", "win", 9), 0);
  EXPECT_EQ(HeroSpeech::next_variant("ignis", "loss", 4), 1);
  // Same round, other variant: once a line has been used, alternation takes over from the round.
  EXPECT_EQ(HeroSpeech::next_variant("ignis", "loss", 4), 0);
  // The memory is kept per hero and event, so kage starts from the round again although ignis has
  // already spoken.
  EXPECT_EQ(HeroSpeech::next_variant("kage", "win", 4), 1);
  EXPECT_EQ(HeroSpeech::_last.at("ignis/win"), 0);
}

// The results page after the player's duel of the round.
class HeroSpeechResultTest : public HeroSpeechTest {
 protected:
  // Sets up a duel that counts as "ult" in an odd round: 600 of 1000 health is too much for
  // "close", and there was one ultimate.
  HeroSpeechResultTest() {
    game.setup_new_run(7);
    game.start_run("ignis");
    SideSummary mine;
    mine.participant_id = game.player_id;
    mine.hero_id = "ignis";
    mine.hero_hp = 600;
    mine.hero_max_hp = 1000;
    mine.ult_casts = 1;
    SideSummary theirs;
    theirs.participant_id = 3;
    // The rival stands first on purpose, so the player's side has to be found by its participant
    // id and not by its position.
    game.last_player_summary.sides = {theirs, mine};
  }
  // Leaves the tag that the arena would leave, for the current round and hero. The won flag is a
  // parameter so that a test can make it disagree with the result.
  void arena_said(bool won, std::string text) {
    Value said = make_dict();
    said["round"] = game.round;
    said["won"] = won;
    said["hero"] = "ignis";
    said["text"] = std::move(text);
    said["event"] = "ult";
    game.set_named(HeroSpeech::LAST_DUEL_LINE, said);
  }
  // Returns the seat in the session itself, so changes to extra are seen by the next result()
  // call.
  TournamentSeat& seat() { return game.participants[static_cast<size_t>(game.player_id)]; }

  GameSession game;
  const Rect2 area{{0, 0}, {456, 74}};
};

TEST_F(HeroSpeechResultTest, RepeatsTheArenasLineWithoutSound) {
  Control* page = host({456, 74});
  arena_said(true, "Метеор упал, и всё в огне!");
  Control* toast = HeroSpeech::result(*page, game, true, area);
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(line_of(toast)->text(), "«Метеор упал, и всё в огне!»");
  EXPECT_EQ(accents(), 0);
  EXPECT_TRUE(HeroSpeech::_last.empty());  // no variant was drawn
}

TEST_F(HeroSpeechResultTest, ChoosesAnewWhenTheTagIsAboutAnotherDuelOrInTeamMode) {
  Control* page = host({456, 74});
  const int round = game.round;  // odd: an ultimate makes it "ult"
  // The expected "ult" lines below depend on an odd round, so a change in how runs start would be
  // reported here first.
  ASSERT_EQ(round % 2, 1);
  // The tag speaks of a lost duel while result() is called for a won one, so its text must not be
  // repeated.
  arena_said(false, "Не та реплика");
  Control* toast = HeroSpeech::result(*page, game, true, area);
  const std::string first = HeroQuips::line("ignis", "ult", 0);
  EXPECT_EQ(line_of(toast)->text(), std::string("«").append(first).append("»"));
  EXPECT_EQ(accents(), 1);

  // Now the tag agrees with the result in every field, which leaves the team key as the sole
  // reason to reject it.
  arena_said(true, "Не та реплика");
  seat().extra["team"] = 1;
  toast = HeroSpeech::result(*page, game, true, area);
  // The first call used variant 0 for this hero and event, so the second draws variant 1.
  EXPECT_EQ(line_of(toast)->text(), std::string("«").append(HeroQuips::line("ignis", "ult", 1)).append("»"));
  EXPECT_EQ(accents(), 2);
}

TEST_F(HeroSpeechResultTest, AMalformedTagIsIgnored) {
  Control* page = host({456, 74});
  // Each tag spoils one thing: a round given as text, a flag given as a number, a phrase that is a
  // number, an empty phrase, and an array in place of an object. In each case a line is chosen
  // anew.
  for (const char* tag : {R"({"round": "1", "won": true, "hero": "ignis", "text": "x", "event": "ult"})",
                          R"({"round": 1, "won": 1, "hero": "ignis", "text": "x", "event": "ult"})",
                          R"({"round": 1, "won": true, "hero": "ignis", "text": 5, "event": "ult"})",
                          R"({"round": 1, "won": true, "hero": "ignis", "text": "", "event": "ult"})",
                          R"(["round", 1])"}) {
    game.set_named(HeroSpeech::LAST_DUEL_LINE, Value::parse(tag));
    Control* toast = HeroSpeech::result(*page, game, true, area);
    ASSERT_NE(toast, nullptr) << tag;
    EXPECT_NE(line_of(toast)->text(), "«x»") << tag;
  }
  seat().extra["technical"] = "yes";  // not a flag: no technical defeat
  EXPECT_NE(HeroSpeech::result(*page, game, true, area), nullptr);
}

TEST_F(HeroSpeechResultTest, NothingForATechnicalDefeatOrAMissingSide) {
  Control* page = host({456, 74});
  HeroSpeech::show_line(*page, hero_only("ignis"), "pick", 0, area);
  seat().extra["technical"] = true;
  EXPECT_EQ(HeroSpeech::result(*page, game, false, area), nullptr);
  // Removing the flag again makes the missing side the only reason for the next null.
  seat().extra.erase("technical");
  // The rival is the first entry, so shortening the list to one drops the player's side.
  game.last_player_summary.sides.resize(1);  // only the rival's side
  EXPECT_EQ(HeroSpeech::result(*page, game, false, area), nullptr);
  audio->quips = false;
  game.last_player_summary.sides.clear();
  EXPECT_EQ(HeroSpeech::result(*page, game, true, area), nullptr);
}

TEST(GameSessionNamedTest, ValuesLiveInMemoryUntilTheNextRun) {
  GameSession game;
  game.setup_new_run(3);
  EXPECT_FALSE(game.has_named("last_duel_line"));
  // The fallback is returned for a missing name; the has_named() check before it shows that
  // nothing was stored yet.
  EXPECT_EQ(game.named("last_duel_line", 5), Value(5));
  game.set_named("last_duel_line", Value::parse(R"({"round": 2})"));
  EXPECT_TRUE(game.has_named("last_duel_line"));
  EXPECT_EQ(game.named("last_duel_line")["round"], 2);
  // A new value replaces the old one outright, even if its type differs: an object gives way to a
  // string.
  game.set_named("last_duel_line", "again");
  EXPECT_EQ(game.named("last_duel_line"), Value("again"));
  game.remove_named("last_duel_line");
  // Removing a name that was never set is allowed and does nothing.
  game.remove_named("never_set");
  EXPECT_FALSE(game.has_named("last_duel_line"));
  game.set_named("duel_finish", true);
  // Starting another run clears the named values, so a tag from the last tournament cannot reach
  // the results page of the next.
  game.setup_new_run(4);
  EXPECT_FALSE(game.has_named("duel_finish"));
}

}  // namespace
}  // namespace velkor
