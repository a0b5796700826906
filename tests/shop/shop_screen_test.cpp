/*
 * Exercises the shop screen as a whole: when it assembles itself, how it switches between the full
 * layout and the large view, how its toast is timed, what it sends to the server and what it takes
 * from the plans file. Most tests open a screen through the fixture, then set its state or call
 * its handlers directly and read the result from the screen, the list of sent verbs or the speech
 * fake. The last test needs no screen and checks the ready-made preview runs.
 */
#include "shop/shop_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/data_folder.h"
#include "base/settings_file.h"
#include "catalog/game_database.h"
#include "engine/testing/signal_spy.h"
#include "shop/large_cards.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Vec2;
using engine::testing::SignalSpy;

// Adds nothing to the shared fixture; GoogleTest takes the suite name from the class, so this
// gives the tests a name of their own.
class ShopScreenTest : public ShopFixture {};

// The screen needs both a session and a place in the tree. Whichever comes second triggers the
// build, and a further setup must not add the children again.
TEST_F(ShopScreenTest, AssemblesOnceWhenInTheTreeWithASession) {
  // setup first: built on entering the tree.
  ShopScreen& first = open();
  EXPECT_TRUE(first._built);
  const int children = first.child_count();
  // Recorded once the screen is assembled, with nothing opened on top of it yet.
  EXPECT_EQ(first._base_children, children);
  first.setup(game);
  EXPECT_EQ(first.child_count(), children);

  // In the tree first: built by setup, at once.
  auto made = std::make_unique<ShopScreen>();
  ShopScreen* second = app.root().add_child(std::move(made));
  EXPECT_FALSE(second->_built);
  // Both calls come before there is a session. The redraw must cope with that, and the pending
  // flag must be kept although there are no widgets to show it on.
  second->_refresh_all();  // nothing to redraw yet
  second->set_pending(true);
  EXPECT_TRUE(second->_pending_server);
  second->setup(game);
  EXPECT_TRUE(second->_built);
  EXPECT_EQ(second->child_count(), children);
}

TEST_F(ShopScreenTest, LayersAndAnOverlayDismissTheHerosLine) {
  ShopScreen& shop = open();
  EXPECT_EQ(driver.find("Backdrop")->parent(), &shop);
  EXPECT_EQ(shop.child(0)->name(), "Backdrop");
  EXPECT_EQ(shop._purchase_trail->z_index(), 12);
  EXPECT_EQ(shop._toast_panel->z_index(), 60);
  EXPECT_EQ(shop._speech_host->name(), "TavernSpeech");
  // The host lies over the layout, so it has to let the mouse through to what is beneath.
  EXPECT_EQ(shop._speech_host->mouse_filter(), engine::Control::MouseFilter::ignore);

  // The run's first shop greets with the hero's line.
  ASSERT_NE(shop._speech_host->find_child("HeroSpeech", false), nullptr);
  const int before = speech->dismissed;
  // A plain Control added as a direct child is enough to count as an overlay. The line is
  // dismissed during the add itself, as no frame is run before the checks.
  shop.add_child(std::make_unique<engine::Control>("Sheet"));
  EXPECT_EQ(speech->dismissed, before + 1);
  EXPECT_EQ(shop._speech_host->find_child("HeroSpeech", false), nullptr);
  EXPECT_FALSE(shop._shop_open());
}

// The return value tells whether the link took charge of the verb, not whether it was sent:
// offline it is false, online it is true even when the verb is held back with a toast. A pending
// answer blocks all verbs and is checked before the ready lock, which lets "ready" through so that
// the player can withdraw it.
TEST_F(ShopScreenTest, SendAnswersByLinkAndLock) {
  struct Case {
    bool online;
    bool pending;
    bool ready;
    std::string verb;
    bool answer;
    bool sends;
    std::string toast;
  };
  const Case cases[] = {
      {false, false, false, "buy", false, false, ""},
      {false, false, false, "ready", false, false, ""},
      {true, false, false, "buy", true, true, ""},
      {true, false, false, "ready", true, true, ""},
      {true, true, false, "buy", true, false, "Ждём ответ сервера"},
      {true, true, false, "ready", true, false, "Ждём ответ сервера"},
      {true, true, true, "ready", true, false, "Ждём ответ сервера"},
      {true, false, true, "ready", true, true, ""},
      {true, false, true, "reroll", true, false, "Сначала снимите готовность"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.online ? "online " : "offline ") + (c.pending ? "pending " : "") +
                 (c.ready ? "ready " : "") + c.verb);
    // The previous case's screen is queued for deletion and the step lets that happen, so each
    // case starts with a new screen and an empty toast. On the first pass there is none yet.
    if (screen != nullptr) screen->queue_free();
    driver.step();
    sent.clear();
    ShopScreen& shop = open(c.online);
    shop._pending_server = c.pending;
    shop._ready_lock = c.ready;
    EXPECT_EQ(shop._send(c.verb, 2), c.answer);
    EXPECT_EQ(sent.size(), c.sends ? 1u : 0u);
    if (c.sends) {
      EXPECT_EQ(sent[0].first, c.verb);
      EXPECT_EQ(sent[0].second, Value(2));
    }
    EXPECT_EQ(toast(), c.toast);
  }
}

TEST_F(ShopScreenTest, TheFullLayoutShowsFirstAndTheLargeViewSwitchIsOneWay) {
  ShopScreen& shop = open();
  EXPECT_FALSE(shop._simple->is_visible());
  EXPECT_TRUE(driver.find("TopBar")->parent() == &shop);
  EXPECT_TRUE(engine::CanvasItem::cast(driver.find("TopBar"))->is_visible());
  EXPECT_EQ(shop._toast_panel->position(), Vec2(650, 31));
  EXPECT_EQ(shop._speech_host->rect(), engine::Rect2(Vec2(32, 12), Vec2(401, 80)));

  ASSERT_EQ(driver.click(*driver.find_as<engine::Button>("LargeView")), "");
  driver.step();
  EXPECT_TRUE(shop._simple->is_visible());
  EXPECT_FALSE(engine::CanvasItem::cast(driver.find("TopBar"))->is_visible());
  EXPECT_FALSE(engine::CanvasItem::cast(driver.find("Backdrop"))->is_visible());
  // The toast and the speech host belong to both layouts: the same two nodes are moved, not
  // replaced, when the layout changes.
  EXPECT_EQ(shop._toast_panel->position(), Vec2(650, 1025));
  EXPECT_EQ(shop._speech_host->rect(), engine::Rect2(Vec2(1377, 951), Vec2(439, 66)));
  EXPECT_TRUE(shop._shop_open());

  // Back to the full layout (the seal toggle's way) closes the forge page.
  game.set_named("shop_forge_tab", "seals");
  // Set by hand so that the switch back has something to undo: it must clear the flag and put the
  // stored tab back to "shop".
  shop._show_seals = true;
  shop._set_compact(false);
  EXPECT_FALSE(shop._show_seals);
  EXPECT_EQ(game.named("shop_forge_tab"), Value("shop"));
}

TEST_F(ShopScreenTest, WithoutTheSwitchTheLargeViewShowsFirst) {
  // Has to come before open(), since the arguments decide which layout a new screen starts in.
  UserArgs::set(std::vector<std::string>{});
  ShopScreen& shop = open();
  EXPECT_TRUE(shop._simple->is_visible());
  EXPECT_FALSE(engine::CanvasItem::cast(driver.find("TopBar"))->is_visible());
}

// Follows one toast through its life: a fade-in of 0.15 s, so 0.075 s gives an opacity of 0.5,
// then a hold of 1.7 s, then a fade-out that ends with the panel hidden.
TEST_F(ShopScreenTest, ToastFadesInHoldsAndFadesOutAndRestartsOnANewText) {
  ShopScreen& shop = open();
  shop._show_toast("Готово");
  EXPECT_EQ(toast(), "Готово");
  EXPECT_EQ(toast_color(), UiKit::GOLD_2);
  EXPECT_EQ(shop._toast_panel->size(), Vec2(620, 48));
  driver.run_for(0.075, 0.075);
  EXPECT_NEAR(shop._toast_panel->modulate().a, 0.5, 0.01);
  driver.run_for(1.0, 0.075);
  EXPECT_FLOAT_EQ(shop._toast_panel->modulate().a, 1.0f);
  shop._show_toast("");  // an empty text leaves the toast alone
  EXPECT_EQ(toast(), "Готово");
  shop._show_toast("Недостаточно золота.", false);
  EXPECT_EQ(toast_color(), UiKit::RED);
  // The earlier toast was at full opacity, so zero here shows that a new text starts the fade from
  // the beginning.
  EXPECT_FLOAT_EQ(shop._toast_panel->modulate().a, 0.0f);
  // Exactly the fade-in and the hold, so the panel is still opaque; the 0.4 s after it cover the
  // fade-out.
  driver.run_for(0.15 + 1.7, 0.05);
  EXPECT_NEAR(shop._toast_panel->modulate().a, 1.0, 0.01);
  EXPECT_TRUE(shop._toast_panel->is_visible());
  driver.run_for(0.4, 0.05);
  EXPECT_FALSE(shop._toast_panel->is_visible());
}

// The panel is 620 wide unless the text needs more, and its centre stays at 650 + 310 = 960.
// Eighty letters need 80 * 9.5 + 32 = 792, so the left edge moves to 960 - 396 = 564.
TEST_F(ShopScreenTest, InTheLargeViewALongToastWidensAroundTheCentre) {
  UserArgs::set(std::vector<std::string>{});
  ShopScreen& shop = open();
  shop._show_toast("Коротко");
  EXPECT_EQ(shop._toast_panel->size().x, 620);
  EXPECT_EQ(shop._toast_panel->position(), Vec2(650, 1025));
  const std::string wide(80, 'W');  // 80 × 9.5 px at size 19 with the test font
  shop._show_toast(wide);
  EXPECT_EQ(shop._toast_panel->size().x, 80 * 9.5 + 32);
  EXPECT_EQ(shop._toast_panel->position().x, std::round(960 - (80 * 9.5 + 32) / 2));
}

TEST_F(ShopScreenTest, PlansFileKeepsNineKnownDistinctCardsAndANamedCombo) {
  ShopScreen& shop = open();
  EXPECT_TRUE(shop._show_hints);
  EXPECT_EQ(shop._pin, "");
  EXPECT_TRUE(shop._planned.empty());

  // The lambda returns its list by value, and binding it to a const reference keeps that copy
  // alive until the test ends.
  const std::vector<std::string>& skills = [] {
    static std::vector<std::string> ids;
    for (const SkillRecord& s : GameDatabase::skills()) ids.push_back(s.id);
    return ids;
  }();
  // Twelve entries: two unknown ids and one repeat among the first five, then seven more cards.
  // Dropping those three leaves nine, in the order they were written.
  Value cards = make_array();
  cards.push_back(skills[0]);
  cards.push_back("no_such_card");
  cards.push_back(skills[1]);
  cards.push_back(skills[0]);
  cards.push_back("made_up");
  for (int i = 2; i < 9; ++i) cards.push_back(skills[static_cast<std::size_t>(i)]);
  ASSERT_EQ(cards.size(), 12u);
  SettingsFile plans;
  plans.set("guide", "hints", false);
  plans.set("plan", "target", GameDatabase::recipe_ids().front());
  plans.set("plan", "cards", cards);
  const auto path = DataFolder::file("velkor_plans.cfg");
  ASSERT_EQ(plans.save(path), Error::ok);
  shop._load_plan();
  EXPECT_FALSE(shop._show_hints);
  EXPECT_EQ(shop._pin, GameDatabase::recipe_ids().front());
  const std::vector<std::string> nine(skills.begin(), skills.begin() + 9);
  EXPECT_EQ(shop._planned, nine);

  // A target that is not a known recipe reads as no pin at all.
  plans.set("plan", "target", "not_a_combo");
  ASSERT_EQ(plans.save(path), Error::ok);
  shop._load_plan();
  EXPECT_EQ(shop._pin, "");

  // An unreadable file gives the defaults and is never rewritten.
  write_bytes(path, "[guide\nbroken");
  // A full refresh loads the plans too, so the broken file is met on the ordinary path and not
  // just in _load_plan.
  shop._refresh_all();
  EXPECT_TRUE(shop._show_hints);
  EXPECT_TRUE(shop._planned.empty());
  EXPECT_EQ(read_bytes(path), "[guide\nbroken");
}

// The argument picks the preview: 5 gives an early run of one-star cards, 9 a late one with
// upgraded cards and a mystery offer.
TEST_F(ShopScreenTest, PreviewRunsShowFiveOrNineCards) {
  const std::unique_ptr<GameSession> five = ShopScreen::demo_session(5);
  const TournamentSeat& small = five->get_player();
  EXPECT_EQ(small.level, 2);
  EXPECT_EQ(small.gold, 7);
  ASSERT_EQ(small.build.size(), 5u);
  for (const BuildEntry& entry : small.build) EXPECT_EQ(entry.star, 1) << entry.id;
  EXPECT_EQ(five->named("preview_market"), Value(true));
  EXPECT_EQ(five->active_schools.size(), 8u);
  EXPECT_EQ(five->school_pool("shadow"), 0);
  EXPECT_EQ(five->school_pool("fire"), 60);
  const std::vector<ShopOffer> offers = small.shop_offers;
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[0].skill_id, "poison_dart");
  EXPECT_EQ(offers[2].skill_id, "light_barrier");
  // The expected price comes from the rarity table, so this keeps holding when prices are retuned.
  EXPECT_EQ(offers[1].cost, GameDatabase::rarity_price(GameDatabase::skill("fire_blast").rarity));

  const std::unique_ptr<GameSession> nine = ShopScreen::demo_session(9);
  const TournamentSeat& full = nine->get_player();
  EXPECT_EQ(full.level, 6);
  EXPECT_EQ(full.gold, 16);
  ASSERT_EQ(full.build.size(), 9u);
  EXPECT_EQ(full.build[0].star, 2);
  const auto ember = GameSession::find_build_entry(full, "fire_ember");
  ASSERT_TRUE(ember);
  EXPECT_EQ(ember->star, 3);
  EXPECT_EQ(ember->branch, 1);
  EXPECT_EQ(ember->temper, 2);
  // The echo must be the school the same session gives for this card's branch 1, so it is asked
  // for and not written out.
  EXPECT_EQ(ember->echo, nine->path_school("fire_ember", 1));
  EXPECT_EQ(full.first_move, "fire_ember");
  const std::vector<ShopOffer> row = full.shop_offers;
  ASSERT_EQ(row.size(), 3u);
  EXPECT_TRUE(row[2].mystery);
  EXPECT_EQ(row[2].school, "lightning");
  EXPECT_EQ(row[2].rarity, 1);
  EXPECT_EQ(row[2].cost, 1);
  EXPECT_FALSE(row[2].sold);
}

}  // namespace
}  // namespace velkor
