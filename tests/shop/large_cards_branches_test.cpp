// The large-card view's rarer branches, through the UI driver: the school
// row's highlight, the card that closes the pinned goal, the owned tiles'
// priced upgrade strip, the seal in force and the hero's notes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/panel.h"
#include "fakes/fake_hero_preview.h"
#include "fakes/fake_skill_guide.h"
#include "kit/ui_kit.h"
#include "shop/fork_panel.h"
#include "shop/large_cards.h"
#include "shop/market_schools.h"
#include "shop/quick_hover.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Label;
using engine::Vec2;

// Adds a fake guide and a fake hero figure to the services of the base fixture. They are installed
// in the constructor, before a test opens the screen, so that the screen is built with them.
class LargeCardsBranchTest : public ShopFixture {
 protected:
  LargeCardsBranchTest() {
    UserArgs::set(std::vector<std::string>{});
    // Starts from a copy of the services in force, so everything that is not replaced below stays
    // as the base fixture set it.
    ShopServices services = ShopServices::get();
    services.skill_guide = std::make_shared<FakeSkillGuide>();
    // The factory holds its own share of the log, so each figure it makes can write there.
    // `figures` is already filled, since member initialisers run before this body.
    services.make_hero_preview = [log = figures] { return std::make_unique<FakeHeroPreview>(log); };
    extended.emplace(std::move(services));
  }

  // Needs an open screen.
  LargeCards& view() { return *screen->_simple; }
  template <typename T = engine::Control>
  T* named(std::string_view name) {
    // Searches the whole subtree. The result is null both when the name is missing and when the
    // node has another type.
    return dynamic_cast<T*>(view().find_child(name, true));
  }
  // A missing label gives a readable marker instead of an empty string, so the failure message
  // names the node that was not found.
  std::string text_of(std::string_view name) {
    auto* label = named<Label>(name);
    return label != nullptr ? label->text() : "<no " + std::string(name) + ">";
  }
  // Rests the pointer on a control until the strip shows it.
  void hover(engine::Control& control) {
    // The strip reacts after a dwell time, so the pointer has to rest slightly longer than
    // HOVER_DELAY.
    driver.move(control.global_rect().center());
    driver.run_for(LargeCards::HOVER_DELAY + 0.1);
  }
  BuildEntry entry(const std::string& id, int star, int branch = 0, const std::string& echo = "") {
    BuildEntry made;
    made.id = id;
    made.star = star;
    made.branch = branch;
    made.echo = echo;
    return made;
  }
  std::shared_ptr<FakeHeroPreview::Log> figures = std::make_shared<FakeHeroPreview::Log>();
  // `at` throws if the school has too few cards, which stops the test at the cause.
  std::string card_of(std::string_view school, int index) {
    return GameDatabase::skills_for_school(school).at(static_cast<std::size_t>(index));
  }
  // Declared last and so destroyed first: the replaced services are withdrawn before the rest of
  // the fixture goes.
  std::optional<ShopServices::Scope> extended;
};

TEST_F(LargeCardsBranchTest, HoveringASchoolRowLightsItsCardsWithTheirOrigin) {
  const std::string school = game.active_schools.at(0);
  const std::string other = game.active_schools.at(1);
  const std::string own_a = card_of(school, 0);
  const std::string own_b = card_of(school, 1);
  const std::string echoing = card_of(other, 0);
  const std::string stranger = card_of(other, 1);
  // Covers each relation to the hovered school: two cards of its own, one that has it as second
  // school, and one with no tie. The last two share a home school, so only the echo can tell them
  // apart.
  player().build = {entry(own_a, 1), entry(own_b, 2), entry(echoing, 3, 1, school), entry(stranger, 1)};
  player().level = 4;
  ShopScreen& shop = open();
  ASSERT_TRUE(view().is_visible());
  (void)shop;
  auto* row = named("School_" + school);
  ASSERT_NE(row, nullptr);
  hover(*row);

  const struct {
    std::string id;
    std::string tag;  // "" for a tile left unlit
  } tiles[] = {{own_a, "Своя"}, {own_b, "Своя"}, {echoing, "Вторая"}, {stranger, ""}};
  for (const auto& t : tiles) {
    engine::Panel* tile = view()._tiles.at(t.id);
    auto* origin = dynamic_cast<engine::Control*>(tile->find_child("SchoolOrigin", false));
    ASSERT_NE(origin, nullptr) << t.id;
    // Every tile owns an origin tag, and hovering merely shows or hides it. An unlit tile
    // therefore has a hidden tag, not a missing one.
    EXPECT_EQ(origin->is_visible(), !t.tag.empty()) << t.id;
    if (!t.tag.empty()) {
      EXPECT_EQ(dynamic_cast<Label*>(origin->child(0))->text(), t.tag) << t.id;
    }
  }
  // Names follow the order of the build. The stars are written after the three-star card alone;
  // the two-star card is listed by its bare name.
  const std::string names = GameDatabase::skill(own_a).name + " + " + GameDatabase::skill(own_b).name + " + " +
                            GameDatabase::skill(echoing).name + " ★★★";
  EXPECT_NE(text_of("Hint").find(names), std::string::npos) << text_of("Hint");
  const Value detail = row->get_meta(LargeCards::DETAIL);
  // rfind with position 0 tests for a prefix, so the heading may go on after the title.
  EXPECT_EQ(text_of("Heading").rfind(as_string(detail[0], ""), 0), 0u) << "the row's title leads";
  for (auto& frame : view()._frames) {
    // A frame's picture may be gone by now, so the handle is checked before use.
    if (engine::TextureRect* picture = frame.get()) {
      // Brightness has to agree with the school stored on the picture, in both directions:
      // matching pictures are lit and the others are not.
      const bool lit = as_string(picture->get_meta("school", ""), "") == school;
      EXPECT_EQ(picture->modulate().r > 1.0f, lit);
    }
  }

  // Leaving the row puts every tile back.
  driver.move(Vec2(1500, 40));
  driver.run_for(0.3);
  for (const auto& t : tiles) {
    auto* origin = dynamic_cast<engine::Control*>(view()._tiles.at(t.id)->find_child("SchoolOrigin", false));
    EXPECT_FALSE(origin->is_visible()) << t.id;
  }
}

TEST_F(LargeCardsBranchTest, TheCardThatClosesThePinnedGoalCarriesTheGoalRibbon) {
  player().gold = 30;
  advice->route.id = "stormfire";
  advice->route.name = "Огненный шторм";
  advice->route.needed = 1;
  advice->route.picks = {0};
  // Keyed by the offer's index: offer 0 closes the goal and therefore belongs to Card0.
  advice->finishing[0] = GoalClose{"Огненный шторм", "5/6 → 6/6", "Пламя"};
  ShopScreen& shop = open();
  // The plan is pinned on the open screen, and refresh() then rebuilds the cards with the ribbon.
  shop._plan.pinned = true;
  shop._plan.picks = {0};
  view().refresh();
  driver.step();
  const std::string id = player().shop_offers.at(0).skill_id;
  const std::string name = GameDatabase::skill(id).name;
  auto* card = named("Card0");
  ASSERT_NE(card, nullptr);
  auto* tab = dynamic_cast<engine::Control*>(card->find_child("Ribbon", false));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(dynamic_cast<Label*>(tab->child(0))->text(), "✦ Цель  5/6 → 6/6");
  EXPECT_EQ(as_string(card->get_meta("finish_goal", Value())["step"], ""), "5/6 → 6/6");
  auto* buy = dynamic_cast<Button*>(card->find_child("Buy", true));
  ASSERT_NE(buy, nullptr);
  EXPECT_NE(buy->accessible_name().find(". Откроется «Огненный шторм». 5/6 → 6/6"), std::string::npos)
      << buy->accessible_name();
  // Card1 may carry a ribbon for another reason, so the check passes without a ribbon or with one
  // that does not mention the goal.
  EXPECT_EQ(named("Card1")->find_child("Ribbon", false) == nullptr ||
                dynamic_cast<Label*>(named("Card1")->find_child("Ribbon", false)->child(0))->text().find("Цель") ==
                    std::string::npos,
            true)
      << "only the closing card";

  const struct {
    bool ready;
    std::string heading;
  } cases[] = {
      {false, name + "   ·   Откроется «Огненный шторм»   ·   В бою «Пламя»"},
      {true, ""},
  };
  for (const auto& c : cases) {
    shop._ready_lock = c.ready;
    // Clears what the previous row left in the strip, so the text read below comes from this
    // reveal.
    view()._reset_heading();
    view().reveal(*card);
    if (!c.ready) {
      EXPECT_EQ(text_of("Heading"), c.heading);
      EXPECT_EQ(view().schools->progress->text(), "После покупки   ·   5/6 → 6/6");
      EXPECT_EQ(view().schools->progress->font_color(), LargeCards::TEAL);
    } else {
      // With the ready lock on, nothing can be bought, so the heading must not promise what a
      // purchase would open.
      EXPECT_EQ(text_of("Heading").find("Откроется"), std::string::npos) << "not while ready";
    }
  }
  shop._ready_lock = false;
}

TEST_F(LargeCardsBranchTest, AnOwnedTileCarriesThePricedUpgradeStrip) {
  const std::string one = card_of(game.active_schools.at(0), 0);
  const std::string three = card_of(game.active_schools.at(1), 0);
  const struct {
    std::string id;
    int star;
    int branch;
    int64_t gold;
    std::string prefix;
    bool funded;
  } cases[] = {
      {one, 1, 0, 30, "Улучшить · ", true},
      {one, 1, 0, 0, "Улучшить · ", false},
      {three, 3, 1, 30, "Усилить · ", true},
  };
  // The rows differ in gold and stars: a funded second star, the same step with no gold, and a
  // funded temper on a three-star card.
  for (const auto& c : cases) {
    player().build = {entry(c.id, c.star, c.branch, c.star >= 3 ? game.active_schools.at(0) : "")};
    player().gold = c.gold;
    // The first row's build and gold are set before the screen opens; later rows reuse the screen
    // and refresh it.
    if (screen == nullptr) open();
    view().refresh();
    driver.step();
    auto* strip = dynamic_cast<Button*>(view()._tiles.at(c.id)->find_child("Upgrade", false));
    ASSERT_NE(strip, nullptr) << c.id;
    const ForkPanel::Strip face = ForkPanel::strip(player(), player().build.front());
    EXPECT_EQ(strip->text().rfind(c.prefix, 0), 0u) << strip->text();
    // The price comes from the same strip function that the fork panel offers, so tile and sheet
    // have to agree on it.
    EXPECT_NE(strip->text().find(GameSession::coins(face.price)), std::string::npos) << strip->text();
    EXPECT_EQ(face.funded, c.funded);
    EXPECT_EQ(strip->tooltip_text().find("Не хватает") != std::string::npos, !c.funded) << strip->tooltip_text();
    EXPECT_EQ(strip->theme_color("font_color") == UiKit::FORK_GOLD, !c.funded) << "unfunded strips are gold";
    // An unfunded strip stays clickable: it leads to the upgrade sheet and does not pay by itself.
    EXPECT_FALSE(strip->is_disabled());
  }
  // The strip opens the card's upgrade sheet.
  auto* strip = dynamic_cast<Button*>(view()._tiles.at(three)->find_child("Upgrade", false));
  driver.step();
  // The last row left the three-star card in the build, so its tile is the one on screen.
  ASSERT_EQ(driver.click(*strip), "");
  driver.step();
  ASSERT_TRUE(screen->_fork_open());
  EXPECT_EQ(screen->_fork.get()->skill_id, three);
}

TEST_F(LargeCardsBranchTest, TheSealPageShowsTheSealInForceAndTheHeroSpeaksFromItsNotes) {
  QuickHover::Words words = QuickHover::words();
  // Builds the notes from the hero's id, so the expected strings below show which hero was asked
  // about.
  words.hero = [](std::string_view hero, const std::vector<std::string>&) {
    return QuickHover::HeroWords{"Сила " + std::string(hero), "Совет " + std::string(hero), ""};
  };
  // Installed before the screen opens and kept to the end of the test, because the figure takes
  // its notes from these words.
  const QuickHover::WordsScope installed(words);
  const std::string seal = std::string(GameDatabase::SEALS.front().id);
  player().seal = seal;
  // Moves the game to the round of the seals, so that the seal page can be toggled.
  game.round = game.seal_round();
  ShopScreen& shop = open();
  EXPECT_EQ(named("ActiveSeal"), nullptr) << "only on the seal page";
  shop._toggle_seals();
  driver.step();
  auto* emblem = named("ActiveSeal");
  ASSERT_NE(emblem, nullptr);
  EXPECT_EQ(emblem->global_rect(), engine::Rect2(351, 460, 79, 79));
  EXPECT_EQ(emblem->tooltip_text(), std::string(GameDatabase::seal(seal).name) + "   ·   Действующая печать");
  // The emblem has to receive the pointer itself, or its tooltip would not appear.
  EXPECT_EQ(emblem->mouse_filter(), engine::Control::MouseFilter::stop);

  shop._toggle_seals();
  driver.step();
  engine::Control* figure = nullptr;
  // The figure is found by content: of the nodes that carry detail notes, it is the one whose
  // second entry is the fake's text for ignis.
  for (engine::Node* node : driver.find_all([](engine::Node& n) { return n.has_meta(LargeCards::DETAIL); })) {
    const Value detail = node->get_meta(LargeCards::DETAIL);
    if (as_string(detail[1], "") == "Сила ignis") figure = dynamic_cast<engine::Control*>(node);
  }
  ASSERT_NE(figure, nullptr) << "the hero figure carries the hero's notes";
  const Value detail = figure->get_meta(LargeCards::DETAIL);
  // The three entries are the heading with name and role, the power line and the advice.
  EXPECT_EQ(as_string(detail[0], ""), GameDatabase::hero("ignis").name + "   ·   " +
                                          GameDatabase::hero_presentation("ignis").role);
  EXPECT_EQ(as_string(detail[2], ""), "Совет ignis");
}

TEST_F(LargeCardsBranchTest, InTeamPlayALinkedCardShowsTheLinkRuneAndItsExplanation) {
  game.active_schools = {"fire", "lightning", "light", "ice", "blood", "shadow", "necro", "poison"};
  game.online = true;
  player().build = {entry("fire_ember", 1)};
  // Seat 2 falls into the player's half once the teams are set, which makes it an ally.
  game.participants[2].build = {entry("storm_spark", 1)};
  ShopScreen& shop = open();
  (void)shop;
  const struct {
    bool team;
    bool rune;
  } cases[] = {{false, false}, {true, true}};
  // Solo comes first with the same two cards on the table, so the rune in the second row can come
  // only from the team marks.
  for (const auto& c : cases) {
    for (TournamentSeat& seat : game.participants) {
      if (c.team) {
        // Ids 0 to 3 form one team and the higher ids the other.
        seat.extra["team"] = seat.id <= 3 ? 0 : 1;
      } else {
        seat.extra.erase("team");
      }
    }
    view().refresh();
    driver.step();
    // The rune belongs to the card shown in the strip, so the tile has to be revealed again after
    // each refresh.
    view().reveal(*view()._tiles.at("fire_ember"));
    auto* rune = named<Button>("LinkRune");
    EXPECT_EQ(rune != nullptr, c.rune) << (c.team ? "team" : "solo");
    // The heading gives up 168 px to make room for the rune and takes the full width without it.
    EXPECT_EQ(named<Label>("Heading")->size().x, c.rune ? LargeCards::STRIP_WIDTH - 168 : LargeCards::STRIP_WIDTH);
    if (rune == nullptr) continue;
    // The rune starts where the shortened heading ends. It is 155 wide, so 168 - 155 = 13 px stay
    // free at the right edge.
    EXPECT_EQ(rune->global_rect(), engine::Rect2(823 + LargeCards::STRIP_WIDTH - 168, 703, 155, 75));
    EXPECT_NE(driver.find_text("Связка"), nullptr);
    driver.step();
    ASSERT_EQ(driver.click(*rune), "");
    driver.step();
    // Clicking the rune replaces the card's heading with the link's name; the part after the
    // separator is left open here.
    EXPECT_EQ(text_of("Heading").rfind("Огненный разряд   ·   ", 0), 0u) << text_of("Heading");
    EXPECT_EQ(text_of("Hint"), "Попадите в одного героя за 2,5 с. У союзника был навык «" +
                                   GameDatabase::skill("storm_spark").name + "».");
  }
}

TEST_F(LargeCardsBranchTest, EveryGuideTheShopOpensLiesAboveItsSheets) {
  // One finished duel is enough for the history row, which opens the report on it.
  DuelRecord past;
  past.round = 1;
  game.history = {past};
  ShopScreen& shop = open();
  // The openers take different paths through the shop, yet each must give its guide the same
  // layer, or a sheet could cover it.
  const struct {
    std::string_view opener;
    std::function<void()> open;
  } cases[] = {
      {"book", [&shop] { shop._open_guide("book"); }},
      {"detail", [&shop, this] { shop._open_guide("detail", player().shop_offers.at(0).skill_id, 0); }},
      {"history", [&shop, past] { shop._prior_report(past); }},
      {"question", [&shop] { shop._ask("Начать без навыков?", "Готов", [] {}); }},
  };
  for (const auto& c : cases) {
    // Reset before each opener, so a guide left from the previous row cannot pass for a new one.
    guide->shown = nullptr;
    c.open();
    driver.step();
    ASSERT_NE(guide->shown, nullptr) << c.opener;
    EXPECT_EQ(guide->shown->z_index(), ShopScreen::GUIDE_Z) << c.opener;
    // Freed and stepped before the next opener, so guides do not pile up on the screen.
    guide->shown->queue_free();
    driver.step();
  }
}

}  // namespace
}  // namespace velkor
