/*
 * Sets up a run, opens the shop screen over it and reads back what the plan box, offer row, owned
 * cards and side column show. Tests write to the player's seat, the advice and growth fakes or the
 * plans file, and the screen picks this up when it opens or when a refresh is called, so a change
 * made after opening needs a refresh before it can be checked. Widgets are found by name through
 * the driver. A refresh rebuilds the offer cards, so a card pointer taken before one must be
 * fetched again afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/data_folder.h"
#include "base/settings_file.h"
#include "catalog/game_database.h"
#include "engine/color_rect.h"
#include "kit/school_sigil.h"
#include "kit/skill_card.h"
#include "shop/tavern_facts.h"
#include "shop/quick_hover.h"
#include "shop/school_row.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Control;
using engine::Label;

// The full layout's plan box, offer row, owned cards and side column, over a
// fresh run whose build and offers each test sets.
class ShopRowsTest : public ShopFixture {
 protected:
  // The fixture's own constructor has already run here, and the registered growth service must be
  // a FakeCardGrowth by then, because the static cast does not check the type.
  ShopRowsTest() { growth = std::static_pointer_cast<FakeCardGrowth>(ShopServices::get().card_growth); }

  static BuildEntry entry(const std::string& id, int star = 1) {
    BuildEntry made;
    made.id = id;
    made.star = star;
    return made;
  }
  // `n` cards of a school of the run.
  std::vector<std::string> cards_of(const std::string& school, size_t n) {
    std::vector<std::string> cards = GameDatabase::skills_for_school(school);
    // Without the minimum, asking for more cards than the school has would pad the list with empty
    // ids.
    cards.resize(std::min(n, cards.size()));
    return cards;
  }
  // Takes cards from the start of the school's list on each call, so a second call for the same
  // school adds the same ids again. Tests that change the count clear the build first. Nothing is
  // redrawn here.
  void give(const std::string& school, size_t n) {
    for (const std::string& id : cards_of(school, n)) player().build.push_back(entry(id));
  }
  std::string school(size_t i) const { return game.active_schools.at(i); }
  std::string text_of(std::string_view name) {
    auto* label = driver.find_as<Label>(name);
    EXPECT_NE(label, nullptr) << name;
    return label != nullptr ? label->text() : std::string();
  }
  // Collects the block captions of the plan box in the order the walk meets them. The static cast
  // relies on a node named PlanLabel being a Label.
  std::vector<std::string> plan_labels() {
    std::vector<std::string> out;
    screen->_plan_progress->visit([&out](engine::Node& node) {
      if (node.name() == "PlanLabel") out.push_back(static_cast<Label&>(node).text());
      return true;
    });
    return out;
  }
  // Slots count from zero. The card is looked up afresh on each call, which is what makes this
  // usable after a rebuild; it gives null when the slot shows no card.
  SkillCard* offer(int slot) { return driver.find_as<SkillCard>("Offer" + std::to_string(slot)); }

  // Shared with the service registry, so headlines a test puts here are the ones the screen asks
  // for, and the request counts can be read back.
  std::shared_ptr<FakeCardGrowth> growth;
};

// Covers two ways of having no plan: first with hints on and no route, where the box invites the
// player to upgrade, then with hints off and a route at hand, where the invitation goes blank as
// well.
TEST_F(ShopRowsTest, WithoutAPlanTheBoxReadsFreeBuild) {
  ShopScreen& shop = open();
  EXPECT_EQ(shop._plan_head->text(), "Свободная сборка");
  EXPECT_EQ(shop._plan_effect->text(), "Можно играть без сочетания. Два очка одной школы уже дают бонус.");
  EXPECT_EQ(shop._plan_rule->text(), "Сочетания    ·    4 + 2      3 + 3      2 + 2 + 2      6");
  EXPECT_EQ(shop._plan_next->text(), "Улучшайте свои навыки за монеты");
  EXPECT_EQ(shop._plan_change->text(), "Все сочетания  ›");
  EXPECT_TRUE(shop._next_segments.empty());

  // Hints off, nothing pinned, nothing active: a route the planner finds is
  // still not shown.
  advice->route.name = "x";
  advice->route.id = "balance";
  advice->route.pair = {school(0), school(1)};
  advice->route.targets = {3, 3};
  // The switch travels through the file: the refresh below reads the plans again, so they have to
  // be saved before it.
  SettingsFile plans;
  plans.set("guide", "hints", false);
  ASSERT_EQ(plans.save(DataFolder::file("velkor_plans.cfg")), Error::ok);
  shop._refresh_all();
  EXPECT_TRUE(shop._plan.empty());
  EXPECT_EQ(shop._plan_head->text(), "Свободная сборка");
  EXPECT_EQ(shop._plan_next->text(), "");
}

// With 3 points in each school and targets 4 and 2, the first school lacks one point and the
// second is one over. Since a point in either would finish the recipe, both blocks read 3/4
// instead of 3/4 and 3/2.
TEST_F(ShopRowsTest, ARecipeAtThreeAndThreeMayBeFinishedByEitherSchool) {
  const std::string a = school(0);
  const std::string b = school(1);
  give(a, 3);
  give(b, 3);
  advice->route.name = "r";
  advice->route.id = "inferno";
  advice->route.pair = {a, b};
  advice->route.targets = {4, 2};
  // Agrees with the build above: 4 - 3 = 1 point is missing in the first school and none in the
  // second.
  advice->route.needed = 1;
  advice->route.either = true;
  advice->route.fallback = true;  // the open last point says more
  advice->route.useful = {a, b};
  advice->step = "Купите карту любой из двух школ";
  ShopScreen& shop = open();

  EXPECT_EQ(shop._plan_rule->text(), "Ещё одно очко любой из двух школ");
  EXPECT_NE(driver.find_text("или"), nullptr);
  EXPECT_EQ(shop._plan_next->text(), "Купите карту любой из двух школ");
  EXPECT_EQ(plan_labels(), (std::vector<std::string>{GameDatabase::school_name(a) + "  3/4",
                                                     GameDatabase::school_name(b) + "  3/4"}));
  // Each bar has four segments and the fourth is the next to fill.
  for (const std::string& s : {a, b}) {
    // Asserted before at(), which would throw for a school without an entry and hide which one it
    // was.
    ASSERT_TRUE(shop._next_segments.contains(s)) << s;
    Control* segment = shop._next_segments.at(s).get();
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->parent()->child_count(), 4);
    EXPECT_EQ(segment->index_in_parent(), 3);
  }
}

// With no points yet no school is settled, so the blocks carry numbered placeholders or "any
// school" in place of school names, and no sigil is drawn.
TEST_F(ShopRowsTest, FormationsWithoutPointsShowOpenBlocks) {
  // `segments` is the length of the first block: 2 for the targets 2, 2, 2 and 6 for the single
  // target 6.
  struct Case {
    const char* id;
    std::vector<int> targets;
    std::vector<std::string> labels;
    int segments;
  };
  const Case cases[] = {
      {"prism", {2, 2, 2}, {"Школа 1  0/2", "Школа 2  0/2", "Школа 3  0/2"}, 2},
      {"mastery", {6}, {"Любая школа  0/6"}, 6},
  };
  ShopScreen& shop = open();
  for (const Case& c : cases) {
    // Starts from a blank route so that nothing set for the previous formation carries over into
    // this one.
    advice->route = {};
    advice->route.name = c.id;
    advice->route.id = c.id;
    // One school per block: three for prism, a single one for mastery.
    advice->route.pair.assign(game.active_schools.begin(), game.active_schools.begin() + c.targets.size());
    advice->route.targets = c.targets;
    advice->route.needed = 6;
    // Three schools are useful in both cases, even where there is one block. That is why the map
    // below has three entries for mastery too.
    advice->route.useful.assign(game.active_schools.begin(), game.active_schools.begin() + 3);
    shop._refresh_all();
    EXPECT_EQ(plan_labels(), c.labels) << c.id;
    EXPECT_EQ(driver.find_as<SchoolSigil>("SchoolSigil"), nullptr);
    // Every useful school's next card points at the first block's first segment.
    ASSERT_EQ(shop._next_segments.size(), 3u) << c.id;
    // Any entry would do as the reference, because the loop below compares all of them with it.
    // The size check above makes begin() valid.
    Control* first = shop._next_segments.begin()->second.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->index_in_parent(), 0);
    EXPECT_EQ(first->parent()->child_count(), c.segments);
    for (const auto& [s, segment] : shop._next_segments) EXPECT_EQ(segment.get(), first) << s;
  }
}

// Five points against a target of four read 4/4, not 5/4. The surplus does not help the second
// school, which still lacks both of its points, so it alone has a segment to fill.
TEST_F(ShopRowsTest, ASchoolBeyondItsTargetReadsItsTargetAndHasNoNextSegment) {
  const std::string a = school(0);
  const std::string b = school(1);
  give(a, 5);
  advice->route.name = "r";
  advice->route.id = "inferno";
  advice->route.pair = {a, b};
  advice->route.targets = {4, 2};
  advice->route.needed = 2;
  // Pinning is what turns the heading into "your goal" and the button into "change the goal".
  advice->route.pinned = true;
  ShopScreen& shop = open();
  EXPECT_EQ(plan_labels().front(), GameDatabase::school_name(a) + "  4/4");
  EXPECT_FALSE(shop._next_segments.contains(a));
  EXPECT_TRUE(shop._next_segments.contains(b));
  EXPECT_EQ(shop._plan_head->text(), "Ваша цель   ·   " + GameDatabase::recipe_info("inferno").name);
  EXPECT_EQ(shop._plan_change->text(), "Сменить цель  ›");
}

// Puts the three kinds of slot side by side in one row, so a single redraw has to treat each of
// them by its own offer.
TEST_F(ShopRowsTest, OfferCardsCarryTheirReasonAndOnlyBuyableOnesBuy) {
  ShopScreen& shop = open();
  std::vector<ShopOffer> offers = player().shop_offers;
  ASSERT_GE(offers.size(), 3u);
  // Slot 0: a card the seat owns; slot 1: an empty slot; slot 2: a buyable card.
  player().build.push_back(entry(offers[0].skill_id, 2));
  // A default offer has no card, and the row must still keep a child in its place; otherwise the
  // cards after it would move up.
  offers[1] = ShopOffer();
  // Enough gold that the price cannot be what disables a card here.
  player().gold = 100;
  player().shop_offers = offers;
  shop._refresh_all();

  SkillCard* owned = offer(0);
  ASSERT_NE(owned, nullptr);
  EXPECT_EQ(owned->disabled_reason, "УЖЕ ИЗУЧЕНО");
  EXPECT_EQ(owned->star, 2);
  // The buy signal of an owned card has no listener, so emitting it could not start a purchase.
  EXPECT_EQ(owned->buy_requested.connection_count(), 0);
  EXPECT_EQ(shop._shop_row->child(1)->name(), "EmptySlot");
  SkillCard* buyable = offer(2);
  ASSERT_NE(buyable, nullptr);
  EXPECT_EQ(buyable->disabled_reason, "");
  // The number shown to the player counts from one: slot 2 reads 3.
  EXPECT_EQ(buyable->slot_number, 3);

  const size_t before = player().build.size();
  // Emitting calls the connected handler directly, so the build has already grown when the next
  // line reads it.
  buyable->buy_requested.emit();
  EXPECT_EQ(player().build.size(), before + 1);
}

// With no free slot the card is disabled for buying but still offers a replacement, which opens a
// guide page instead of changing the build at once.
TEST_F(ShopRowsTest, AFullBuildOffersTheReplacementThroughTheGuide) {
  ShopScreen& shop = open();
  while (static_cast<int>(player().build.size()) < GameSession::max_slots(player())) {
    // Spreads the cards over the schools: a build of 0, 1, 2 cards picks school 0, 1, 2 and so on,
    // wrapping round after the last.
    const std::string s = school(player().build.size() % game.active_schools.size());
    for (const std::string& id : GameDatabase::skills_for_school(s)) {
      // Cards on offer count as held too. If one of them got into the build, its offer would read
      // "already learned" instead of "no slot".
      bool held = false;
      for (const BuildEntry& e : player().build) held = held || e.id == id;
      const auto shown = player().shop_offers;
      for (const ShopOffer& o : shown) held = held || o.skill_id == id;
      if (!held) {
        player().build.push_back(entry(id));
        break;
      }
    }
  }
  // The advice names the slot whose card may replace another; the refresh after it is what brings
  // this to the card.
  advice->replaceable = {1};
  shop._refresh_all();
  SkillCard* card = offer(1);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->disabled_reason, "НЕТ СЛОТА");
  EXPECT_TRUE(card->can_replace);
  card->replace_requested.emit();
  ASSERT_FALSE(guide->pages.empty());
  EXPECT_EQ(guide->pages.back(), "replace " + player().shop_offers[1].skill_id + " 1");
}

// The readout is stored when the offer row is rebuilt and served from there afterwards, so reading
// it repeatedly costs no further request to the growth service.
TEST_F(ShopRowsTest, AReadoutIsWorkedOutOncePerCardBetweenTwoOfferRowRebuilds) {
  ShopScreen& shop = open();
  const std::string id = player().shop_offers[0].skill_id;
  HeadlineMetric metric;
  metric.label = "Урон";
  metric.value = "12";
  metric.data.rows.push_back({});
  growth->headlines[id] = metric;
  // Opening the screen has already drawn the row once, so the counts are cleared to start from the
  // rebuild below.
  growth->headline_requests.clear();
  shop._refresh_shop();
  EXPECT_EQ(shop.card_readout(id).value, "12");
  EXPECT_EQ(shop.card_readout(id).label, "Урон");
  // One rebuild and two reads make one request; the next rebuild drops the stored readout and
  // brings the count to 2.
  EXPECT_EQ(growth->headline_requests[id], 1);
  shop._refresh_shop();
  EXPECT_EQ(growth->headline_requests[id], 2);
  EXPECT_TRUE(shop.card_readout("").empty());
}

// The preview line is joined from up to three parts: the advice for the offer, the gold left after
// buying, and the change in savings. Leaving the card brings back the resting hint.
TEST_F(ShopRowsTest, ThePurchasePreviewTellsWhatRemainsAndShortensOnlyTheDescription) {
  ShopScreen& shop = open();
  player().gold = 20;
  const std::string id = player().shop_offers[0].skill_id;
  OfferAdvice words;
  words.hover = "Огонь 1 → 2";
  advice->offers[id] = words;
  shop._refresh_all();
  SkillCard* card = offer(0);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(shop._hint->text(), "★★  Улучшение     ·     ★★★  Выбор пути");

  card->mouse_entered.emit();
  const int64_t left = 20 - player().shop_offers[0].cost;
  std::string line = "Огонь 1 → 2   ·   Останется " + GameSession::coins(left) + " монет";
  // 20 - left is the card's price again, so this asks what spending that much does to the savings.
  const std::string change = TavernFacts::savings(game, 20 - left);
  ASSERT_FALSE(change.empty());  // twenty gold drops below a savings step
  line += "   ·   " + change;
  EXPECT_EQ(shop._hint->text(), line);
  EXPECT_EQ(shop._hint->font_color(), UiKit::GOLD_2);
  card->mouse_exited.emit();
  EXPECT_EQ(shop._hint->text(), "★★  Улучшение     ·     ★★★  Выбор пути");

  // A description far too long keeps its first part when no goal count follows.
  words.hover = std::string(300, 'x') + "   ·   вторая   ·   третья";
  // No refresh follows, because the advice is looked up when the pointer enters the card. This
  // also keeps `card` valid for the rest of the test.
  advice->offers[id] = words;
  card->mouse_entered.emit();
  EXPECT_EQ(shop._hint->text(),
            std::string(300, 'x') + "   ·   Останется " + GameSession::coins(left) + " монет   ·   " + change);

  // Pending: no preview at all.
  card->mouse_exited.emit();
  // Set after the pointer has left, so the next entry has to leave the resting hint as it is.
  shop._pending_server = true;
  card->mouse_entered.emit();
  EXPECT_EQ(shop._hint->text(), "★★  Улучшение     ·     ★★★  Выбор пути");
}

// A single card does not stretch over the row but stays at 208. Nine cards get (1401 - 80) / 9,
// about 146.8 each, so they share the width and shrink below that bound.
TEST_F(ShopRowsTest, OwnedCardsShareTheRowBetweenTheirBounds) {
  ShopScreen& shop = open();
  give(school(0), 1);
  shop._refresh_all();
  ASSERT_EQ(shop._build_row->child_count(), 1);
  EXPECT_DOUBLE_EQ(Control::cast(shop._build_row->child(0))->custom_minimum_size().x, 208.0);
  EXPECT_TRUE(shop._owned_skills.contains(player().build[0].id));

  // Without clearing, the first school's first card would be in the build twice and the row would
  // hold ten.
  player().build.clear();
  for (size_t i = 0; i < 3; ++i) give(school(i), 3);
  shop._refresh_all();
  ASSERT_EQ(shop._build_row->child_count(), 9);
  EXPECT_NEAR(Control::cast(shop._build_row->child(0))->custom_minimum_size().x, (1401.0 - 80.0) / 9.0, 1e-9);
  EXPECT_FALSE(shop._build_note->is_visible());
}

// Walks the note through its three texts: an empty build, one card, and two cards of one school,
// where it quotes the bonus that is now open.
TEST_F(ShopRowsTest, TheBuildNoteFollowsTheBuild) {
  ShopScreen& shop = open();
  EXPECT_EQ(shop._build_note->text(),
            "Нажмите «Купить» на карте. Навыки срабатывают сами.\nСочетание даёт дополнительный бонус. Играть можно и "
            "без него.");
  give(school(0), 1);
  shop._refresh_all();
  EXPECT_EQ(shop._build_note->text(), "Два навыка одной школы откроют первый бонус.\n«Улучшить» покажет прибавку до оплаты.");
  // Emptied first so that the two cards given next are two different ones and the count is exactly
  // two.
  player().build.clear();
  give(school(0), 2);
  shop._refresh_all();
  const SchoolTier& tier = GameDatabase::school(school(0)).tier(2);
  EXPECT_EQ(shop._build_note->text(),
            "Бонус школы «" + GameDatabase::school_name(school(0)) + "»   ·   " + tier.title + "\n" + tier.desc);
}

TEST_F(ShopRowsTest, SchoolRowsCountTicksAndNameTheNextTier) {
  // The subtitle aims at the next tier above the count: 3 points lack 1 to tier 4, 0 points lack 2
  // to tier 2, and at 6 there is nothing further, so it names the open tier.
  EXPECT_EQ(SchoolRow::subtitle("fire", 3), "Ещё 1  ·  " + GameDatabase::school("fire").tier(4).title);
  EXPECT_EQ(SchoolRow::subtitle("fire", 0), "Ещё 2  ·  " + GameDatabase::school("fire").tier(2).title);
  EXPECT_EQ(SchoolRow::subtitle("fire", 6), "Открыто  ·  " + GameDatabase::school("fire").tier(6).title);

  const std::string s = school(0);
  give(s, 3);
  ShopScreen& shop = open();
  auto* row = driver.find_as<SchoolRow>("School_" + s);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->find_child("Subtitle", true), nullptr);
  EXPECT_TRUE(row->tooltip_text().find("В общем запасе") != std::string::npos);
  // A tick counts as lit when its colour is exactly the school's own, so unlit ticks must be drawn
  // in another colour. Three points light three.
  int lit = 0;
  row->find_child("Ticks", true)->visit([&lit, s](engine::Node& node) {
    if (auto* tick = dynamic_cast<engine::ColorRect*>(&node)) {
      lit += tick->color() == engine::Color::from_html(GameDatabase::school_color(s)).value() ? 1 : 0;
    }
    return true;
  });
  EXPECT_EQ(lit, 3);
  row->pressed.emit();
  ASSERT_FALSE(guide->pages.empty());
  EXPECT_EQ(guide->pages.back(), "book " + s + " -1");

  // Five schools or more: the small form in two columns, without sigils.
  player().build.clear();
  for (size_t i = 0; i < 5; ++i) give(school(i), 1);
  shop._refresh_all();
  // Looked up again, since the refresh may have replaced the row found above. Index 4 is the fifth
  // school.
  row = driver.find_as<SchoolRow>("School_" + school(4));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->find_child("Subtitle", true), nullptr);
  EXPECT_EQ(row->find_child("SchoolSigil", true), nullptr);
}

// A fresh run owns no relics, so all three places are empty and slot k names round 3 * (k + 1).
TEST_F(ShopRowsTest, EmptyRelicSlotsNameTheirDraftRound) {
  ShopScreen& shop = open();
  ASSERT_EQ(shop._relic_box->child_count(), 3);
  const char* rounds[] = {"3", "6", "9"};
  for (int k = 0; k < 3; ++k) {
    auto* holder = Control::cast(shop._relic_box->child(k));
    EXPECT_EQ(holder->tooltip_text(), std::string("Выбор реликвии в раунде ") + rounds[k]);
  }
}

TEST_F(ShopRowsTest, AMysteryCardOpensWithTheSealOnlyOnTheFirstRebuildAfterItsPurchase) {
  ShopScreen& shop = open();
  std::vector<ShopOffer> offers = player().shop_offers;
  // A hidden offer shows its school and rarity but not its card, and costs the rarity's price less
  // the mystery discount.
  offers[0] = ShopOffer::hidden(school(0), 1, GameDatabase::rarity_price(1) - GameSession::MYSTERY_DISCOUNT);
  player().shop_offers = offers;
  player().gold = 100;
  shop._refresh_all();
  // The screen remembers which slot is still sealed. After the reveal this goes back to -1, which
  // is what keeps later rebuilds silent.
  EXPECT_EQ(shop._sealed_slot, 0);
  ASSERT_NE(offer(0), nullptr);
  EXPECT_TRUE(offer(0)->data.mystery);

  // Counts in the log itself, so each call sees the sounds made up to that moment.
  const auto seals = [this] { return std::count(audio->log->begin(), audio->log->end(), "accent seal"); };
  clear_log();
  shop._on_buy(0);  // the buy redraws: the card opens with the seal
  EXPECT_EQ(seals(), 1);
  EXPECT_EQ(shop._sealed_slot, -1);
  // The purchased card stays in its slot, now open, and has to be fetched again because the buy
  // redrew the row.
  ASSERT_NE(offer(0), nullptr);
  EXPECT_FALSE(offer(0)->data.mystery);
  shop._refresh_all();  // later rebuilds show it open, silently
  EXPECT_EQ(seals(), 1);
}

TEST_F(ShopRowsTest, RestingOnAnOfferShowsItsHoverNoteUntilTheShopRedraws) {
  ShopScreen& shop = open();
  SkillCard* card = offer(0);
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->has_meta(QuickHover::TAG));
  const engine::Rect2 at = card->global_rect();
  // Aims at the middle of the card, then lets time run, because the note appears after a rest and
  // not on entry.
  driver.move(at.position + at.size / 2);
  driver.run_for(0.4);
  ASSERT_TRUE(shop._notes->shown());
  EXPECT_EQ(shop._notes->anchor(), card);
  // From here on `card` may point to a deleted node, so the last check asks the notes and not the
  // card.
  shop._refresh_all();  // the card is rebuilt: the note goes
  EXPECT_FALSE(shop._notes->shown());
}

}  // namespace
}  // namespace velkor
