/*
 * Checks how the shop shows and requests help between team-mates in a three-versus-three run. The
 * choices live in each seat's extra values: "support" for the player, "support_intent" for
 * team-mates and "support_request" for a call for help. The screen turns them into links from
 * giver to target, which the portraits, the threads and both support panels draw. Choosing or
 * asking sends a verb and leaves the local values alone, so tests write the new value themselves
 * and then refresh or reopen the view.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label.h"
#include "run/player_profile.h"
#include "shop/rematch_marks.h"
#include "shop/tavern_marks.h"
#include "shop_fixture.h"

namespace velkor {
namespace {

using engine::Button;
using engine::Control;
using engine::Label;
using engine::Node;

// A three-versus-three run: six seats, 0 to 2 the player's team. `online`
// mirrors a match with help requests; otherwise it is the local practice.
class ShopTeamTest : public ShopFixture {
 public:
  // Call it before opening the screen, as it redraws nothing. Dividing the id by 3 puts seats 0 to
  // 2 in team 0 and 3 to 5 in team 1. With requests, the player's team gets request flags and the
  // two team-mates an intent; without them all seats are marked as training. The value -1 means
  // that no ally is chosen and the hero picks for itself.
  void make_team(bool requests) {
    game.participants.resize(6);
    game.online = true;
    for (TournamentSeat& seat : game.participants) {
      seat.extra["team"] = seat.id / 3;
      if (requests) {
        if (seat.id < 3) seat.extra["support_request"] = false;
        if (seat.id > 0 && seat.id < 3) seat.extra["support_intent"] = -1;
      } else {
        seat.extra["training"] = true;
      }
    }
    player().extra["support"] = -1;
  }
  // Relies on a seat's id being its index in the participants.
  TournamentSeat& seat(int64_t pid) { return game.participants[static_cast<std::size_t>(pid)]; }
  // Searches by name at each call, so it also finds the portrait after the strip was refreshed. An
  // unknown seat gives null.
  Control* portrait(int64_t pid) {
    return dynamic_cast<Control*>(screen->_portraits->find_child("Portrait_" + std::to_string(pid), false));
  }
  // A node queued for deletion can still hang in the tree, so it is left out; otherwise a thread
  // that is already on its way out would be counted.
  int threads(int64_t giver) {
    int count = 0;
    portrait(giver)->visit([&](Node& node) {
      if (dynamic_cast<TavernMarks::SupportThread*>(&node) != nullptr && !node.is_queued_for_deletion()) ++count;
      return true;
    });
    return count;
  }
  Button* option(const std::string& name) { return driver.find_as<Button>(name); }
  // The portrait's lines, carried by its hero hover note in place of a tooltip.
  std::string hover(int64_t pid) {
    const Value note = portrait(pid)->get_meta("quick_note");
    // Each use of this helper also checks that the note names the seat's hero and that the plain
    // tooltip is empty, so that two hints never show for one portrait.
    EXPECT_EQ(get_string(note, "hero", ""), seat(pid).hero_id);
    EXPECT_EQ(portrait(pid)->tooltip_text(), "");
    return get_string(note, "caption", "");
  }
  static std::string caption(Button& support) {
    auto* label = dynamic_cast<Label*>(support.find_child("SupportCaption", false));
    // A missing caption gives a readable text in the failure message instead of a null access.
    return label != nullptr ? label->text() : std::string("(none)");
  }
};

// A link needs a giver and a target that are both present, a target that is still in the run and
// on the same team, and two different seats. In practice the team-mates' intents are ignored.
TEST_F(ShopTeamTest, LinkMapFollowsRequestsPresenceAndTeams) {
  const struct {
    const char* what;
    bool requests;
    // Applied after make_team, so a case states just what differs from a team where nobody has
    // chosen yet.
    std::function<void(ShopTeamTest&)> change;
    std::map<int64_t, int64_t> links;
  } cases[] = {
      {"practice: only the player's own link", false,
       [](ShopTeamTest& t) {
         t.seat(0).extra["support"] = 2;
         t.seat(1).extra["support_intent"] = 2;
       },
       {{0, 2}}},
      {"online: team-mates' intents", true,
       [](ShopTeamTest& t) {
         t.seat(0).extra["support"] = 2;
         t.seat(1).extra["support_intent"] = 0;
         t.seat(2).extra["support_intent"] = 0;
       },
       {{0, 2}, {1, 0}, {2, 0}}},
      {"a disconnected giver and target leave", true,
       [](ShopTeamTest& t) {
         t.seat(0).extra["support"] = 2;
         t.seat(1).extra["support_intent"] = 0;
         t.seat(2).extra["disconnected"] = true;
       },
       {{1, 0}}},
      {"an eliminated target and a target on the other team", true,
       [](ShopTeamTest& t) {
         t.seat(0).extra["support"] = 1;
         t.seat(1).eliminated = true;
         t.seat(2).extra["support_intent"] = 4;
       },
       {}},
      {"a seat aiming at itself", true, [](ShopTeamTest& t) { t.seat(2).extra["support_intent"] = 2; }, {}},
  };
  for (const auto& c : cases) {
    // A new run for each case, because the extra values set by one would otherwise leak into the
    // next.
    game.setup_new_run(5, "Тест");
    make_team(c.requests);
    c.change(*this);
    // The probe never enters the tree: working out the links needs the session alone and no built
    // widgets.
    ShopScreen probe;
    probe.session = &game;
    EXPECT_EQ(probe._support_assignments(player()), c.links) << c.what;
    EXPECT_EQ(probe._requests_enabled(player()), c.requests) << c.what;
  }
}

// A request toggles: the verb carries the opposite of the stored flag, so false sends true, and
// after the flag is set by hand the next call sends false.
TEST_F(ShopTeamTest, VerbsGoThroughTheSendPathAndChangeNothingLocally) {
  make_team(true);
  ShopScreen& shop = open(true);
  shop._on_support(2);
  shop._on_support_request();
  player().extra["support_request"] = true;
  shop._on_support_request();
  ASSERT_EQ(sent.size(), 3U);
  EXPECT_EQ(sent[0], std::make_pair(std::string("support"), Value(2)));
  EXPECT_EQ(sent[1], std::make_pair(std::string("support_request"), Value(true)));
  EXPECT_EQ(sent[2], std::make_pair(std::string("support_request"), Value(false)));
  // Still -1 after sending support 2: the screen waits for the session to be updated from outside.
  EXPECT_EQ(get_int(player().extra, "support", 0), -1);

  sent.clear();
  player().eliminated = true;
  shop._on_support_request();
  // Training is switched on before the elimination is lifted, so each call has exactly one reason
  // to stay silent.
  player().extra["training"] = true;
  player().eliminated = false;
  shop._on_support_request();
  EXPECT_TRUE(sent.empty());
}

// A thread is played when its link first appears. The portraits are refreshed while it runs and
// must neither lose it nor add a second one.
TEST_F(ShopTeamTest, ThreadShowsOncePerLinkAcrossRebuilds) {
  make_team(true);
  player().extra["support"] = 2;
  ShopScreen& shop = open(true);
  EXPECT_EQ(threads(0), 1);
  for (int i = 0; i < 5; ++i) {
    driver.run_for(0.2);
    shop._refresh_portraits();
    EXPECT_EQ(threads(0), 1) << i;
  }
  // With the five steps of 0.2 s above this makes 2 s in all, enough for the thread to have run
  // out.
  driver.run_for(1.0);
  EXPECT_EQ(threads(0), 0);
  // The link itself is still there, so this refresh must not start the thread again.
  shop._refresh_portraits();
  EXPECT_EQ(threads(0), 0);

  player().extra["support"] = -1;
  // This refresh is needed for the screen to see that the link is gone; without it the same link
  // set again would not count as new.
  shop._refresh_portraits();
  player().extra["support"] = 2;
  shop._refresh_portraits();
  EXPECT_EQ(threads(0), 1);
}

TEST_F(ShopTeamTest, ThreadSagsBetweenPortraitsAndSkipsNearOnes) {
  Control& strip = *app.root().add_child(std::make_unique<Control>("Strip"));
  auto* giver = strip.add_child(std::make_unique<Control>("A"));
  auto* target = strip.add_child(std::make_unique<Control>("B"));
  giver->set_rect(engine::Rect2(0, 0, 59, 59));
  target->set_rect(engine::Rect2(130, 0, 59, 59));
  auto* thread = giver->add_child(std::make_unique<TavernMarks::SupportThread>(*target, 1.9));
  const auto path = thread->path();
  ASSERT_EQ(path.size(), 25U);
  EXPECT_NEAR(path.front().x, 29.5, 1e-9);
  EXPECT_NEAR(path.front().y, 56.5, 1e-9);
  EXPECT_NEAR(path.back().x, 159.5, 1e-9);
  EXPECT_NEAR(path[12].y, 56.5 + 12.0, 1e-9);
  EXPECT_EQ(thread->mouse_filter(), Control::MouseFilter::ignore);
  // The path is worked out from the current positions on each call. With the centres 30 apart
  // instead of 130 there is no room for a thread, and it comes out empty.
  target->set_position(engine::Vec2(30, 0));
  EXPECT_TRUE(thread->path().empty());
}

// The stored choice is an ally who has been eliminated. The panel then marks the automatic option
// as chosen and leaves the fallen one faded and disabled.
TEST_F(ShopTeamTest, RefreshFadesAnEliminatedChoiceAndShowsHelpRequests) {
  make_team(true);
  player().extra["support"] = 1;
  seat(1).eliminated = true;
  seat(2).extra["support_request"] = true;
  ShopScreen& shop = open(true);
  Button* fallen = option("Support1");
  Button* asking = option("Support2");
  Button* automatic = option("SupportAuto");
  ASSERT_TRUE(fallen && asking && automatic);
  EXPECT_TRUE(fallen->is_disabled());
  EXPECT_FLOAT_EQ(fallen->modulate().a, 0.42f);
  // The fallback passed here and on the next line is the opposite of the expected value, so a
  // missing mark would fail the check and not pass unnoticed.
  EXPECT_TRUE(as_bool(automatic->get_meta("chosen"), false));
  EXPECT_FALSE(as_bool(fallen->get_meta("chosen"), true));
  auto* help = dynamic_cast<Label*>(asking->find_child("AllyHelp", true));
  EXPECT_EQ(help->text(), "Помоги!");
  EXPECT_EQ(help->font_color(), UiKit::GOLD);
  EXPECT_FALSE(shop._support_marks.at(1)->is_visible());
  // The asking seat shows the gold "!" mark until somebody aims at it.
  EXPECT_NE(portrait(2)->find_child("HelpRequest", false), nullptr);

  shop._ready_lock = true;
  // Updates the existing buttons in place, so the pointers taken above stay good. The lock dims
  // the options that are not chosen to 0.8, while the chosen one keeps its full opacity.
  shop._refresh_support();
  EXPECT_TRUE(asking->is_disabled());
  EXPECT_FLOAT_EQ(asking->modulate().a, 0.8f);
  EXPECT_FLOAT_EQ(automatic->modulate().a, 1.0f);
}

// Both team-mates aim at the player, which brings out the double-aid mark and its line in the
// note. Markers of the solo strip, such as the rival status, must be absent.
TEST_F(ShopTeamTest, PortraitsOfATeamMatch) {
  make_team(true);
  seat(1).extra["support_intent"] = 0;
  seat(2).extra["support_intent"] = 0;
  ShopScreen& shop = open(true);
  std::vector<std::string> names;
  for (int i = 0; i < shop._portraits->child_count(); ++i) {
    Node* child = shop._portraits->child(i);
    // The divider between the teams is a label without a telling name, so its text goes into the
    // list in place of one.
    if (auto* label = dynamic_cast<Label*>(child)) {
      names.push_back(label->text());
    } else {
      names.push_back(std::string(child->name()));
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Portrait_0", "Portrait_1", "Portrait_2", "  VS  ", "Portrait_3",
                                             "Portrait_4", "Portrait_5"}));
  EXPECT_EQ(shop._rival_status.get(), nullptr);
  EXPECT_EQ(shop._request_button.get(), portrait(0));
  EXPECT_EQ(portrait(0)->accessible_name(), "Попросить помощи");
  EXPECT_NE(portrait(0)->find_child("DoubleAid", false), nullptr);
  // The text must start right after the first line break. If it were missing, find would give
  // npos, which cannot equal the right-hand side, so the check would fail.
  EXPECT_EQ(hover(0).find("Двое союзников выбрали помощь вам"),
            hover(0).find('\n') + 1);
  EXPECT_EQ(driver.find("LeaderCrown"), nullptr);
  EXPECT_EQ(driver.find("RivalCandle"), nullptr);

  portrait(0)->visit([](Node&) { return true; });
  dynamic_cast<Button*>(portrait(0))->pressed.emit();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().first, "support_request");
}

// The school a team-mate signals as its opening is drawn as a badge on that seat alone; seat 2 has
// signalled nothing and gets none.
TEST_F(ShopTeamTest, TeamMateSignalShowsItsSchoolAndReachesAnOpenPicker) {
  make_team(true);
  const std::string school = game.active_schools.front();
  seat(1).extra["opening_school"] = school;
  ShopScreen& shop = open(true);
  Node* badge = portrait(1)->find_child("OpeningSchool", false);
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(dynamic_cast<Control*>(badge)->position(), engine::Vec2(-3, -4));
  EXPECT_EQ(portrait(2)->find_child("OpeningSchool", false), nullptr);

  // An open first-move picker gets its ally strip renewed with the portraits.
  auto picker = std::make_unique<Control>("FirstMovePicker");
  picker->add_child(std::make_unique<Control>("OpeningAllies"));
  // A bare Control with these two names, set as the current popup, is enough for the screen to
  // take it for an open picker.
  shop._popup = shop.add_child(std::move(picker));
  const int before = first_move->link_refreshes;
  shop._refresh_portraits();
  EXPECT_EQ(first_move->link_refreshes, before + 1);
}

// In practice there is nobody to ask, so the player's portrait offers the build in place of a
// request for help.
TEST_F(ShopTeamTest, PracticePortraitOpensTheBuild) {
  make_team(false);
  ShopScreen& shop = open(true);
  EXPECT_EQ(shop._request_button.get(), nullptr);
  EXPECT_NE(hover(0).find("\nОткрыть сборку"), std::string::npos);
  EXPECT_EQ(driver.find("HelpRequest"), nullptr);
}

// Follows the large view's panel through opening, picking an ally, opening again with two helpers
// on seat 2, and closing.
TEST_F(ShopTeamTest, LargeCardChoicesShowWhoAimsAtWhom) {
  make_team(true);
  seat(1).extra["support_intent"] = 0;
  seat(2).extra["support_intent"] = 0;
  UserArgs::set(std::vector<std::string>{});
  ShopScreen& shop = open(true);
  ASSERT_TRUE(shop._simple->is_visible());
  Button* support = shop._simple->support;
  ASSERT_NE(support, nullptr);
  // The first line tells who helps the player, the second whom the player helps; with support at
  // -1 that is the automatic choice.
  EXPECT_EQ(caption(*support), "Помощь от двоих\nПомощь  →  Авто");

  shop._simple->_open_support();
  Control* panel = dynamic_cast<Control*>(shop._simple->find_child("SupportChoices", false));
  ASSERT_NE(panel, nullptr);
  // While the choices are open the shop itself counts as covered.
  EXPECT_FALSE(shop._shop_open());
  EXPECT_EQ(dynamic_cast<Label*>(panel->find_child("PairedCount", false))->text(), "Вас выбрали оба союзника");
  EXPECT_TRUE(dynamic_cast<Control*>(panel->find_child("Gift0", false))->is_visible());
  EXPECT_TRUE(dynamic_cast<Control*>(panel->find_child("Gift1", false))->is_visible());
  auto* ask = dynamic_cast<Button*>(panel->find_child("Ask", false));
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->text(), "Попросить помощь");
  auto* mate = dynamic_cast<Button*>(panel->find_child("Ally1", false));
  EXPECT_EQ(dynamic_cast<Label*>(mate->find_child("Status", false))->text(), seat(1).hero_name);
  EXPECT_EQ(mate->find_child("DoubleAid", false), nullptr);

  // Picking closes the panel and sends the verb. The player's stored choice does not change, so
  // the test sets it by hand below.
  shop._simple->_pick_support(2);
  EXPECT_EQ(shop._simple->find_child("SupportChoices", false), nullptr);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), std::make_pair(std::string("support"), Value(2)));

  // The player and the other team-mate aim at seat 2: its choice carries ×2.
  player().extra["support"] = 2;
  seat(1).extra["support_intent"] = 2;
  seat(2).extra["disconnected"] = false;
  shop._simple->_open_support();
  // Fetched again because the earlier panel was removed by the pick.
  panel = dynamic_cast<Control*>(shop._simple->find_child("SupportChoices", false));
  auto* second = dynamic_cast<Button*>(panel->find_child("Ally2", false));
  EXPECT_NE(second->find_child("DoubleAid", false), nullptr);
  EXPECT_EQ(dynamic_cast<Label*>(second->find_child("Helper", false))->text(), "Два помощника");
  // The same call closes the panel when it is already open.
  shop._simple->_open_support();
  EXPECT_EQ(shop._simple->find_child("SupportChoices", false), nullptr);
}

// Unlike an eliminated ally, a disconnected one stays named as the player's choice, with "no
// connection" added, although such a link is left out of the link map.
TEST_F(ShopTeamTest, SupportButtonNamesTheAskerAndAnAbsentTarget) {
  make_team(true);
  seat(1).extra["support_request"] = true;
  seat(2).extra["disconnected"] = true;
  player().extra["support"] = 2;
  UserArgs::set(std::vector<std::string>{});
  ShopScreen& shop = open(true);
  Button* support = shop._simple->support;
  ASSERT_NE(support, nullptr);
  const std::string asker = PlayerProfile::display_name(seat(1));
  const std::string target = PlayerProfile::display_name(seat(2), 12) + "  ·  Нет связи";
  EXPECT_EQ(caption(*support), "Просит " + asker + "\nПомощь  →  " + target);
  EXPECT_EQ(support->tooltip_text(), "Просьба о помощи от " + asker + "\nПомощь → " + target +
                                         ". Выбрать союзника прямо здесь.");
  shop._simple->_open_support();
  auto* panel = dynamic_cast<Control*>(shop._simple->find_child("SupportChoices", false));
  ASSERT_NE(panel, nullptr);
  // Looks inside the named choice, since all of them have a child called Status.
  auto status = [&](const char* name) {
    return dynamic_cast<Label*>(panel->find_child(name, false)->find_child("Status", false))->text();
  };
  // Ally0 is the automatic option and not seat 0, which is the player.
  EXPECT_EQ(status("Ally0"), "Герой выберет сам");
  EXPECT_EQ(status("Ally1"), "Просит помощи");
  EXPECT_EQ(status("Ally2"), "Нет связи");
}

// Practice seats carry neither requests nor intents, so the panel leaves out the ask button and
// the gift marks and has a note in the panel instead.
TEST_F(ShopTeamTest, PracticeChoicesHaveNoRequestButton) {
  make_team(false);
  UserArgs::set(std::vector<std::string>{});
  ShopScreen& shop = open(true);
  shop._simple->_open_support();
  Control* panel = dynamic_cast<Control*>(shop._simple->find_child("SupportChoices", false));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->find_child("Ask", false), nullptr);
  EXPECT_EQ(panel->find_child("Gift0", false), nullptr);
  EXPECT_NE(panel->find_child("FallenNote", false), nullptr);
}

}  // namespace
}  // namespace velkor
