/*
 * Checks how a team-mate's announced school reaches the allies strip, the roster button and the
 * link markers on the player's cards, and how the player announces a card in turn. Announcements
 * live in each seat's extra values, "opening_school" and "opening_direct", which the tests write
 * directly. A sheet already open is brought up to date by refresh_links(), which works on the
 * existing markers without a rebuild, so pointers to them stay usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "first_move_fixture.h"
#include "battle/team_sim.h"
#include "kit/fake_audio_service.h"
#include "run/player_profile.h"
#include "shop/link_hint.h"

namespace velkor {
namespace {

class FirstMoveTeamTest : public FirstMoveFixture {
 protected:
  // The base constructor has already started the run, so the seats exist when the teams are
  // assigned.
  FirstMoveTeamTest() { make_teams(); }
  // Team-mate 1 announces `school`, directly or not.
  void announce(std::size_t mate, const Value& school, const Value& is_direct = true) {
    // Both arguments are Value and not string and bool, which lets a test store a wrongly typed
    // flag.
    seat(mate).extra["opening_school"] = school;
    seat(mate).extra["opening_direct"] = is_direct;
  }
  // Null means that the card has no marker at all. A card that could link but has no matching ally
  // keeps a hidden marker, so tests check null and visibility separately.
  LinkHint* marker(std::string_view card) {
    return dynamic_cast<LinkHint*>(button(card).find_child("PossibleLink"));
  }
};

TEST_F(FirstMoveTeamTest, AnAllyWhoCannotActOrNamesNoSchoolAnnouncesNothing) {
  struct Case {
    const char* key;
    Value value;
    const char* school;
    const char* expected;
  };
  // "none" is a filler key for cases that turn on the school alone. "dragon" stands for an unknown
  // school, and the last row shows that a "yes" string under "disconnected" does not silence an
  // ally, as only a boolean true does.
  const std::vector<Case> cases = {
      {"disconnected", true, "fire", ""}, {"technical", true, "fire", ""}, {"none", true, "dragon", ""},
      {"none", true, "", ""},             {"none", true, "fire", "fire"},  {"disconnected", "yes", "ice", "ice"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's flags from leaking into the next and leaves the
    // run's own seat untouched.
    Participant ally = seat(1);
    ally.extra["opening_school"] = c.school;
    ally.extra[c.key] = c.value;
    EXPECT_EQ(FirstMove::school_for(ally), c.expected) << c.key << " " << c.school;
  }
  Participant fallen = seat(1);
  fallen.extra["opening_school"] = "fire";
  fallen.eliminated = true;
  EXPECT_EQ(FirstMove::school_for(fallen), "");
}

TEST_F(FirstMoveTeamTest, AlliesStripShowsAnnouncedSchoolsAndFadesTheAbsent) {
  announce(1, "fire");
  // Seat 2 does name a school, so the missing badge below can only come from its being
  // disconnected.
  seat(2).extra["opening_school"] = "ice";
  seat(2).extra["disconnected"] = true;
  auto* strip = add<engine::Control>("Strip");
  FirstMove::allies(*strip, player(), game.participants);
  // An assertion that stops the test, because the children are read by index below.
  ASSERT_EQ(strip->child_count(), 2);
  const std::string name = PlayerProfile::display_name(seat(1));
  EXPECT_EQ(strip->accessible_name(),
            "Первый ход союзников. " + name + "  ·  " + GameDatabase::school_name("fire") + "  ·  Прямой удар");
  auto* first = dynamic_cast<engine::Control*>(strip->child(0));
  auto* second = dynamic_cast<engine::Control*>(strip->child(1));
  EXPECT_NE(first->find_child("OpeningSchool"), nullptr);
  EXPECT_NE(first->find_child("DirectStrike"), nullptr);
  EXPECT_EQ(second->find_child("OpeningSchool"), nullptr);
  // The dash may be any of the ally's labels, so all direct children are searched instead of
  // relying on a position.
  bool dash = false;
  for (int i = 0; i < second->child_count(); ++i) {
    if (auto* word = dynamic_cast<engine::Label*>(second->child(i))) dash = dash || word->text() == "—";
  }
  EXPECT_TRUE(dash);
  // Only the first child is checked for the fade.
  auto* faded = dynamic_cast<engine::Control*>(second->child(0));
  EXPECT_FLOAT_EQ(faded->modulate().a, 0.4f);
}

TEST_F(FirstMoveTeamTest, CompactStripDressesTheRosterButton) {
  auto* roster = add<engine::Button>("", "Roster");
  auto* caption = add_to<engine::Label>(*roster, "Первый ход", "OpeningCaption");
  auto* strip = add_to<engine::Control>(*roster, "Strip");
  // The last argument asks for the compact form. Only the strip is passed, yet the roster button
  // and the caption change too, so the strip has to stand inside the button before this call.
  FirstMove::allies(*strip, player(), game.participants, true);
  EXPECT_FALSE(strip->is_visible());
  EXPECT_FALSE(caption->is_visible());
  EXPECT_EQ(roster->text(), "Участники   ›");
  EXPECT_EQ(roster->tooltip_text(), "");

  // Announced without a direct strike, so the tooltip must name the school but leave the strike
  // out.
  announce(2, "poison", false);
  FirstMove::allies(*strip, player(), game.participants, true);
  EXPECT_TRUE(strip->is_visible());
  EXPECT_TRUE(caption->is_visible());
  EXPECT_EQ(roster->text(), "");
  EXPECT_EQ(roster->tooltip_text(), strip->accessible_name());
  EXPECT_EQ(roster->tooltip_text().find("Прямой удар"), std::string::npos);
}

TEST_F(FirstMoveTeamTest, BadgeIsARoundDiscOfTheGivenSize) {
  auto* portrait = add<engine::Control>("Portrait");
  // The negative offset places the disc 3 and 4 units outside the portrait's top left corner, and
  // ignoring the mouse keeps it from taking pointer input.
  engine::Control* badge = FirstMove::badge(*portrait, "fire", {-3, -4}, 28);
  EXPECT_EQ(badge->name(), "OpeningSchool");
  EXPECT_EQ(badge->position(), engine::Vec2(-3, -4));
  EXPECT_EQ(badge->size(), engine::Vec2(28, 28));
  EXPECT_EQ(badge->mouse_filter(), engine::Control::MouseFilter::ignore);
}

TEST_F(FirstMoveTeamTest, AnAllysDirectFireStrikeLinksWithALightningCard) {
  // storm_spark is the lightning card that can link with fire; ice_bulwark is there to show that a
  // card without a link gets no marker.
  own({"storm_spark", "ice_bulwark"});
  announce(1, "fire");
  open(true);
  EXPECT_EQ(marker("First_ice_bulwark"), nullptr);
  LinkHint* hint = marker("First_storm_spark");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->is_visible());
  EXPECT_EQ(hint->partner(), "fire");
  const std::string combo(TeamSim::combo_name("fire", "lightning"));
  const std::string who = PlayerProfile::display_name(seat(1));
  // The search text begins with a line break, so the link note has to follow other tooltip lines
  // instead of opening the tooltip.
  EXPECT_NE(button("First_storm_spark").tooltip_text().find(
                "\n" + combo + "  ·  " + who + "\nДва союзника должны попасть по одному герою за 2,5 с." +
                "\nПовтор на этой цели через 4 с."),
            std::string::npos);
  EXPECT_EQ(hint->condition()->text(), combo);
  EXPECT_EQ(label("OpeningDetail").text(),
            "Пунктир отмечает связку. Нужно попасть с союзником по одному герою за 2,5 с.");
  // Measured while the marker is visible. The role caption sits ROLE_LIFT higher then, so after
  // the marker hides its y must grow by exactly that amount.
  const double lifted = label("OpeningRole").position().y;

  // The ally withdraws: the marker hides and the caption returns.
  announce(1, "");
  auto* strip = dynamic_cast<engine::Control*>(driver.find("OpeningAllies"));
  // The strip is redrawn first, then the cards. The marker found earlier is hidden and not
  // removed, which is why hint can still be read below.
  FirstMove::allies(*strip, player(), game.participants);
  FirstMove::refresh_links(*strip, player(), game.participants);
  EXPECT_FALSE(hint->is_visible());
  EXPECT_FALSE(hint->condition()->is_visible());
  EXPECT_DOUBLE_EQ(label("OpeningRole").position().y, lifted + LinkHint::ROLE_LIFT);
  EXPECT_EQ(button("First_storm_spark").tooltip_text().find(combo), std::string::npos);
  EXPECT_EQ(label("OpeningDetail").text(),
            "Перезарядка, ритуалы и ульта работают как обычно. Оглушение может задержать ход.");
}

TEST_F(FirstMoveTeamTest, OnlyABooleanDirectStrikeCounts) {
  own({"storm_spark"});
  // The flag is the string "true" here, not a boolean. The marker exists, so it can be read
  // without a null check, but it stays hidden.
  announce(1, "fire", "true");
  open(true);
  EXPECT_FALSE(marker("First_storm_spark")->is_visible());
}

TEST_F(FirstMoveTeamTest, WithRitualsTheMarkerNamesTheWindow) {
  // Two rituals next to a timed card bring in the ritual row. The separate detail line is then
  // absent, and the marker's own caption states the 2.5 second window instead of the combo's name.
  own({"storm_spark", "fire_blast", "ice_absolute_zero"});
  announce(2, "fire");
  open(true);
  LinkHint* hint = marker("First_storm_spark");
  ASSERT_TRUE(hint->is_visible());
  EXPECT_EQ(hint->condition()->text(), "В одного героя за 2,5 с");
  EXPECT_EQ(driver.find("OpeningDetail"), nullptr);
}

TEST_F(FirstMoveTeamTest, PulseRunsOnceAndStandsStillUnderReducedEffects) {
  // The service joins the tree before the sheet is built; its reduced flag is the switch for
  // reduced effects.
  auto* audio = app.root().add_child(std::make_unique<FakeAudioService>());
  own({"storm_spark"});
  announce(1, "fire");
  open(true);
  LinkHint* hint = marker("First_storm_spark");
  EXPECT_TRUE(hint->pulsing());
  // After 1.6 seconds the pulse is over and does not start again by itself.
  driver.run_for(1.6);
  EXPECT_FALSE(hint->pulsing());
  audio->reduced = true;
  // The ally withdraws and announces again so that the marker appears anew. Had it just stayed
  // visible, its pulse would have ended already and the last check would prove nothing about
  // reduced effects.
  announce(1, "");
  FirstMove::refresh_links(*dynamic_cast<engine::Control*>(driver.find("OpeningAllies")), player(), game.participants);
  announce(1, "fire");
  FirstMove::refresh_links(*dynamic_cast<engine::Control*>(driver.find("OpeningAllies")), player(), game.participants);
  EXPECT_TRUE(hint->is_visible());
  EXPECT_FALSE(hint->pulsing());
}

TEST_F(FirstMoveTeamTest, ShareButtonArmsAndAnArmedCardPressAnnouncesIt) {
  own({"storm_spark", "fire_ember"});
  open(true);
  EXPECT_EQ(label("FirstSubtext").text(), "Союзники увидят школу\nи узнают, есть ли прямой удар");
  engine::Button& share = button("ShareOpening");
  EXPECT_EQ(share.text(), "Показать команде");
  press("ShareOpening");
  EXPECT_EQ(share.text(), "✓  Выберите карту");
  EXPECT_EQ(share.modulate(), FirstMove::ARMED);
  // rfind with position 0 can match only at the very start, so this checks the prefix.
  EXPECT_EQ(share.accessible_name().rfind("✓  Выберите карту. ", 0), 0u);
  // A second press disarms the button without announcing anything.
  press("ShareOpening");
  EXPECT_EQ(share.text(), "Показать команде");
  EXPECT_TRUE(shared.empty());
  press("ShareOpening");
  // While armed, a card press goes to the share callback in place of the choice, so chosen stays
  // empty.
  press("First_fire_ember");
  EXPECT_EQ(shared, std::vector<std::string>{"fire_ember"});
  EXPECT_TRUE(chosen.empty());
}

TEST_F(FirstMoveTeamTest, WithAFirstMoveTheShareButtonShowsOrHidesIt) {
  own({"storm_spark"});
  player().first_move = "storm_spark";
  open(true);
  // With a first move set there is no arming step: the press announces that card at once.
  press("ShareOpening");
  // The callback only records, so the announced school is written by hand and the sheet rebuilt to
  // reach the state where the button hides the mark.
  player().extra["opening_school"] = "lightning";
  open(true);
  EXPECT_EQ(button("ShareOpening").text(), "Скрыть отметку");
  EXPECT_EQ(label("FirstSubtext").text(), "Союзники видят школу\nи знают, есть ли прямой удар");
  press("ShareOpening");
  // The empty string is the request to withdraw the announcement.
  EXPECT_EQ(shared, (std::vector<std::string>{"storm_spark", ""}));
}

TEST_F(FirstMoveTeamTest, NoShareWithoutTheServersOpeningKey) {
  own({"storm_spark"});
  // Erasing the key differs from leaving it empty: an empty value still shows the share button.
  player().extra.erase("opening_school");
  open(true);
  EXPECT_EQ(driver.find("ShareOpening"), nullptr);
  EXPECT_EQ(driver.find("OpeningAllies"), nullptr);
}

}  // namespace
}  // namespace velkor
