/*
 * Checks the panel on which a player gives up one owned card for an incoming one: its layout,
 * texts, prices, warnings and confirm logic. The fixture starts a real game run and swaps in fakes
 * for the sheet sources and the stat forecast, so a test decides what those report. A test first
 * shapes the player's build, gold or relics, then mounts the panel, then drives it by emitting
 * widget signals or calling choose(). Results are read back from the panel's labels and buttons
 * and from two vectors filled by its callbacks. Some tests skip the panel and call its static
 * record() and metrics() on the seat directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "engine/grid_container.h"
#include "engine/gui_fixture.h"
#include "fakes/fake_sheet_sources.h"
#include "kit/skill_painting.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "shop/replacement_choices.h"

namespace velkor {
namespace {

// The forecast rows named by the test.
class FakeForecast : public ReplacementForecast {
 public:
  // Returned for whatever card is asked about, so a test that wants different rows for a second
  // card has to change this between the two requests.
  std::vector<Row> answer;
  // Counts requests so a test can prove that a forecast is reused. It is mutable because rows() is
  // const in the interface.
  mutable int asked = 0;
  std::vector<Row> rows(const Participant&, std::span<const std::string>, const std::string&,
                        int) const override {
    ++asked;
    return answer;
  }
};

// Cast-on-cooldown cards of one school, in table order.
std::vector<std::string> actives(std::string_view school) {
  // Keeps the database order, so at(0) and at(1) name the same cards in each test that asks for a
  // school.
  std::vector<std::string> ids;
  for (const std::string& id : GameDatabase::skills_for_school(school)) {
    if (GameDatabase::skill(id).is_active() && !GameDatabase::skill(id).is_ritual()) ids.push_back(id);
  }
  return ids;
}

// A card at three stars needs a fork, so star 3 gives branch 1, while stars 1 and 2 give branch 0.
// A test that needs another fork overwrites the field afterwards.
BuildEntry entry(const std::string& id, int star = 1) {
  BuildEntry made;
  made.id = id;
  made.star = star;
  made.branch = star >= 3 ? 1 : 0;
  return made;
}

// A replacement panel over a real run; the build is set by each test.
class ReplacementChoicesTest : public engine::GuiFixture {
 protected:
  // The fakes are put in place before the run starts and before a panel is mounted. The 40 gold is
  // what the price tests count from: with the default cost of 10, 30 remain.
  ReplacementChoicesTest() {
    sheets.emplace(std::make_shared<FakeSheetSources>());
    forecasts.emplace(forecast);
    game.setup_new_run(5, "Тест");
    game.start_run("ignis");
    player().gold = 40;
    player().level = 9;
  }

  TournamentSeat& player() { return game.participants[static_cast<std::size_t>(game.player_id)]; }
  // `count` cards from the schools in order, none of them `incoming`.
  void fill(int count) {
    // Starts from an empty build, so the card count is exact whatever the new run dealt. Both
    // loops run to their end, and the size check is what stops the adding. Skipping the incoming
    // card keeps it from being both owned and offered.
    player().build.clear();
    for (std::string_view school : GameDatabase::SCHOOL_ORDER) {
      for (const std::string& id : GameDatabase::skills_for_school(school)) {
        if (static_cast<int>(player().build.size()) < count && id != incoming)
          player().build.push_back(entry(id));
      }
    }
  }
  // Call this after the build is set, since the tiles are made from it. The scene root owns the
  // panel and the returned reference is borrowed. The step at the end gives the new panel a frame
  // before a test reads sizes or texts.
  ReplacementChoices& mount(int64_t cost = 10) {
    panel = app.root().add_child(std::make_unique<ReplacementChoices>());
    panel->mount(
        game, incoming, cost, [this](const std::string& id) { confirmed.push_back(id); }, [] {},
        [this](const std::string& id) { inspected.push_back(id); });
    driver.step();
    return *panel;
  }

  std::shared_ptr<FakeForecast> forecast = std::make_shared<FakeForecast>();
  GameSession game;
  // Set before the constructor body runs, so it depends on the card database alone and not on the
  // run. Taking the second fire card leaves the first free to be an owned card of the same school,
  // which the clover test needs.
  std::string incoming = actives("fire").at(1);
  ReplacementChoices* panel = nullptr;
  std::vector<std::string> confirmed;
  std::vector<std::string> inspected;
  // Declared after the forecast and the game, so both scopes end before those members are
  // destroyed.
  std::optional<SheetSources::Scope> sheets;
  std::optional<ReplacementForecast::Scope> forecasts;
};

// Five cards still fit one row of tall tiles. Six cards go into 3 columns and nine into 5, which
// makes two rows in both cases, so the tiles must be lower than 180.
TEST_F(ReplacementChoicesTest, GridColumnsAndTileHeightFollowTheCardCount) {
  struct Case {
    int cards;
    int columns;
    bool wide;
  };
  for (const Case& c : {Case{5, 5, true}, Case{6, 3, false}, Case{9, 5, false}, Case{3, 3, true}}) {
    SCOPED_TRACE(c.cards);
    fill(c.cards);
    ReplacementChoices& shown = mount();
    auto* grid = dynamic_cast<engine::GridContainer*>(shown.grid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columns(), c.columns);
    ASSERT_EQ(shown.tiles.size(), static_cast<std::size_t>(c.cards));
    const double height = shown.tiles.front()->minimum_size().y;
    if (c.wide)
      EXPECT_GE(height, 180.0);
    else
      EXPECT_LT(height, 180.0);
    EXPECT_EQ(shown.name(), "ReplacementPanel");
    // Tile i must show build entry i, because other tests pick a tile by its position in the
    // build.
    for (std::size_t i = 0; i < shown.tiles.size(); ++i) {
      const std::string& id = player().build[i].id;
      const auto* painting = shown.tiles[i]->find_child_as<SkillPainting>("Painting_" + id);
      ASSERT_NE(painting, nullptr) << id;
      EXPECT_EQ(painting->card_id(), id);
    }
    const auto* arch = shown.find_child_as<SkillPainting>("IncomingPainting");
    ASSERT_NE(arch, nullptr);
    EXPECT_TRUE(arch->in_arch);
    EXPECT_EQ(arch->card_id(), incoming);
    // The next case mounts another panel under the same root, so this one is freed and given a
    // frame to go.
    shown.queue_free();
    driver.step();
  }
}

TEST_F(ReplacementChoicesTest, NothingChosenDisablesTheBarAndHoverPreviewsOnlyUntilAChoice) {
  fill(5);
  ReplacementChoices& shown = mount();
  EXPECT_TRUE(shown.confirm_button->is_disabled());
  EXPECT_TRUE(shown.reset_button->is_disabled());
  EXPECT_TRUE(shown.inspect_button->is_disabled());
  EXPECT_EQ(shown.loss_line->text(), "Выберите свой навык, чтобы увидеть потери.");
  EXPECT_EQ(shown.warning_line->text(), "Без возврата монет. Оплата только кнопкой «Заменить».");
  EXPECT_EQ(shown.price_top->text(), "Новая карта   ★");
  EXPECT_EQ(shown.price_bottom->text(), "После замены останется " + GameSession::coins(30) + " монет");

  // Copies of the ids, each compared with the loss line through the card's name from the database.
  const std::string first = player().build[0].id;
  const std::string second = player().build[1].id;
  shown.tiles[0]->mouse_entered.emit();
  EXPECT_NE(shown.loss_line->text().find(GameDatabase::skill(first).name), std::string::npos);
  shown.tiles[0]->mouse_exited.emit();
  EXPECT_EQ(shown.loss_line->text(), "Выберите свой навык, чтобы увидеть потери.");
  // Keyboard focus must preview a card just as the mouse does.
  shown.tiles[1]->focus_entered.emit();
  EXPECT_NE(shown.loss_line->text().find(GameDatabase::skill(second).name), std::string::npos);
  shown.tiles[1]->focus_exited.emit();

  shown.tiles[1]->pressed.emit();
  EXPECT_EQ(shown.selected(), second);
  EXPECT_FALSE(shown.confirm_button->is_disabled());
  // With a choice made, hovering over another tile must leave the chosen card's losses on the
  // line. Both names are checked, so a text that mixed the two cards would fail as well.
  shown.tiles[0]->mouse_entered.emit();
  EXPECT_NE(shown.loss_line->text().find(GameDatabase::skill(second).name), std::string::npos);
  EXPECT_EQ(shown.loss_line->text().find(GameDatabase::skill(first).name), std::string::npos);

  shown.inspect_button->pressed.emit();
  EXPECT_EQ(inspected, std::vector<std::string>{second});
  shown.reset_button->pressed.emit();
  EXPECT_EQ(shown.selected(), "");
  EXPECT_TRUE(shown.confirm_button->is_disabled());
}

// One card carries all three kinds of loss, which fixes their order in the list. The record is
// computed from the seat alone, without a panel.
TEST_F(ReplacementChoicesTest, ATemperedForkedThreeStarCardWarnsStarsThenForkThenTemper) {
  fill(5);
  BuildEntry& top = player().build[2];
  top.star = 3;
  top.branch = 2;
  top.temper = 2;
  const ReplacementChoices::Record data = ReplacementChoices::record(player(), top.id, incoming);
  const std::string fork = ForkPaths::option(top.id, 2).name;
  // An empty fork name would weaken the prefix check at the end, so the test stops here in that
  // case.
  ASSERT_FALSE(fork.empty());
  // At least three, since further warnings may follow the ones whose order matters.
  ASSERT_GE(data.warnings.size(), 3u);
  EXPECT_EQ(data.warnings[0], "★★★ → ★");
  EXPECT_EQ(data.warnings[1], "Уйдёт путь «" + fork + "»");
  EXPECT_EQ(data.warnings[2], "Сгорит заточка +2");
  EXPECT_EQ(data.status.rfind("★★★   +2    " + fork, 0), 0u);
}

TEST_F(ReplacementChoicesTest, FirstMoveAndFirstRitualFallBackToAuto) {
  fill(5);
  player().first_move = player().build[0].id;
  const auto data = ReplacementChoices::record(player(), player().build[0].id, incoming);
  // Comparing the whole list also shows that a plain one-star card brings no star, fork or temper
  // warning of its own.
  EXPECT_EQ(data.warnings, std::vector<std::string>{"Первый ход → Авто"});
  // An id that is not in the build yields a record without warnings instead of failing.
  EXPECT_TRUE(ReplacementChoices::record(player(), "no_such_card", incoming).warnings.empty());
}

// The build holds one card from each of three schools and the incoming card is fire. Giving up ice
// leaves fire and shadow, 2 of the 3 schools, and the relic stops healing. Giving up fire swaps
// fire for fire, so the count stays at 3.
TEST_F(ReplacementChoicesTest, CloverTurnsTheWarningRedOnlyWhereAnActiveSchoolGoes) {
  const std::vector<std::string> fire = actives("fire");
  const std::vector<std::string> ice = actives("ice");
  const std::vector<std::string> shadow = actives("shadow");
  player().build = {entry(fire.at(0)), entry(ice.at(0)), entry(shadow.at(0))};
  player().relics = {"clover"};
  ASSERT_EQ(GameDatabase::active_school_count(std::span<const BuildEntry>(player().build)), 3);
  ReplacementChoices& shown = mount();
  EXPECT_FALSE(shown.records().at(fire.at(0)).clover_loss);
  EXPECT_TRUE(shown.records().at(ice.at(0)).clover_loss);
  shown.choose(ice.at(0));
  EXPECT_EQ(shown.warning_line->text().rfind("Трилистник перестанет лечить   ·   активных школ 2/3", 0), 0u);
  EXPECT_EQ(shown.warning_line->theme_color("font_color"), UiKit::RED);
  // The build order puts ice on tile 1. Its spoken name carries the warning too, so the loss is
  // not told by colour alone.
  EXPECT_NE(shown.tiles[1]->accessible_name().find(". Трилистник перестанет лечить"), std::string::npos);
  shown.choose(fire.at(0));
  EXPECT_EQ(shown.warning_line->theme_color("font_color"), UiKit::GOLD_2);
}

TEST_F(ReplacementChoicesTest, PriceLinesGiveTheSecondStarDiscountAfterATwoStarCard) {
  fill(5);
  player().build[0].star = 2;
  ReplacementChoices& shown = mount(10);
  // The last argument is the star count of the card given up: 2 earns the discount, 1 gives the
  // regular price.
  const auto saved = GameSession::second_star_quote(player(), incoming, 2).value();
  const auto regular = GameSession::second_star_quote(player(), incoming, 1).value();
  shown.choose(player().build[0].id);
  // Without a real saving the old and new price would be equal and the discount text would prove
  // nothing.
  ASSERT_GT(saved.saved, 0);
  EXPECT_EQ(shown.price_top->text(),
            "★★ отдельно до боя   ·   " + GameSession::coins(saved.regular) + " → " + GameSession::coins(saved.cost));
  shown.choose(player().build[1].id);
  EXPECT_EQ(shown.price_top->text(), "Потом до ★★   ·   " + GameSession::coins(regular.cost) + " монет");
  // The combined price is the replacement plus the later second star. For example, a second star
  // at 30 makes 40 and leaves 0, while one at 31 makes 41 and is 1 short. Both wordings are built
  // here so the test holds for either price.
  const int64_t total = 10 + regular.cost;
  const std::string rest =
      40 >= total ? "останется " + GameSession::coins(40 - total) : "не хватает " + GameSession::coins(total - 40);
  EXPECT_EQ(shown.price_bottom->text(), "Замена + ★★   " + GameSession::coins(total) + "   ·   " + rest);
  // An empty id clears the choice and brings back the general terms.
  shown.choose("");
  EXPECT_EQ(shown.terms_line->text(),
            "При замене ★★ или ★★★ улучшение новой карты дешевле на 50 до боя. Минимум — 50 монет.");
}

TEST_F(ReplacementChoicesTest, TheStatSummaryOrdersWorseAndBetterAndIsAskedOnce) {
  fill(5);
  // The flag is true on the rows that get worse. Five rows go in and four come out in their given
  // order: the second improvement, speed, is dropped, while the later loss, crit, is kept.
  forecast->answer = {{"Здоровье", "500 → 480", true},
                      {"Броня", "10 → 12", false},
                      {"Урон", "30 → 28", true},
                      {"Скорость", "1.0 → 1.1", false},
                      {"Крит", "5 → 4", true}};
  ReplacementChoices& shown = mount();
  shown.tiles[0]->mouse_entered.emit();
  shown.tiles[0]->mouse_exited.emit();
  shown.choose(player().build[0].id);
  // Mounting, hovering, leaving and choosing the same card must share one request.
  EXPECT_EQ(forecast->asked, 1);
  EXPECT_EQ(shown.terms_line->text(),
            "Здоровье  500 → 480     ·     Броня  10 → 12     ·     Урон  30 → 28     ·     Крит  5 → 4");
  // This reaches the second card because it has not been asked about yet. An empty answer gets a
  // sentence of its own instead of a blank line.
  forecast->answer.clear();
  shown.choose(player().build[1].id);
  EXPECT_EQ(shown.terms_line->text(), "Постоянные характеристики героя не изменятся");
}

TEST_F(ReplacementChoicesTest, TwoConfirmPressesCallConfirmOnceAndAChoiceEnablesItAgain) {
  fill(5);
  ReplacementChoices& shown = mount();
  // Emitting the signal directly bypasses the disabled state, so this checks that the panel itself
  // ignores a press with nothing chosen.
  shown.confirm_button->pressed.emit();
  EXPECT_TRUE(confirmed.empty());
  const std::string id = player().build[3].id;
  shown.choose(id);
  shown.confirm_button->pressed.emit();
  shown.confirm_button->pressed.emit();
  EXPECT_EQ(confirmed, std::vector<std::string>{id});
  EXPECT_TRUE(shown.confirm_button->is_disabled());
  // Choosing the same card again is enough to arm the button after a confirmation.
  shown.choose(id);
  EXPECT_FALSE(shown.confirm_button->is_disabled());
}

// The owned card is read at its two stars and gives 55. The incoming card is not in the build, so
// it is read at one star and gives 40.
TEST_F(ReplacementChoicesTest, MetricsReadTheSeatsColumnOrOneStar) {
  fill(5);
  player().build[0].star = 2;
  const std::vector<std::string> schools = game.active_schools;
  EXPECT_EQ(ReplacementChoices::metrics(player(), schools, player().build[0].id),
            "Перезарядка 6   ·   Урон 55");
  EXPECT_EQ(ReplacementChoices::metrics(player(), schools, incoming), "Перезарядка 6   ·   Урон 40");
}

}  // namespace
}  // namespace velkor
