// The round card: what the round's last card did, its button on the verdict
// page and the receipts of shop answers.
#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "engine/gui_fixture.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "screens/round_card.h"
#include "screens/results_fixture.h"

namespace velkor {
namespace {

// Checks how RoundCard remembers a card in the session, how its fact turns the player's battle
// record into a name and a short detail, and what the debrief button and the receipts show. The
// fixture settles a round and then replaces the player's build and side with bare ones, so a test
// adds just the uses or sources it needs, remembers a card and reads the fact. The cards are the
// first active and the first passive skill in the catalogue, with an empty id if a type has none.
std::string first_card(std::string_view type) {
  for (const SkillRecord& skill : GameDatabase::skills()) {
    if (skill.type == type) return skill.id;
  }
  return "";
}

// No guide link installed: the player's side is found by its seat id.
class RoundCardTest : public engine::GuiFixture {
 protected:
  RoundCardTest() {
    engine::Theme::set_project_default(UiKit::build_theme());
    session = settled_session(2);
    // Clears the build and the real duel's side, so nothing from the simulated battle can pass for
    // a card's effect.
    own("");
  }
  // The player owns `id` at `star` and `temper` and the duel's own side is
  // reset to a bare record of the player's seat.
  SideSummary& own(const std::string& id, int star = 1, int64_t temper = 0) {
    TournamentSeat& player = session.participants[static_cast<std::size_t>(session.player_id)];
    player.build.clear();
    if (!id.empty()) {
      BuildEntry entry;
      entry.id = id;
      entry.star = star;
      entry.temper = temper;
      player.build.push_back(entry);
    }
    BattleSummary& summary = session.last_player_summary;
    summary.finished = true;
    // Makes indexes 0 and 1 valid whatever the settled round left, even when the player had no
    // duel.
    summary.sides.resize(2);
    SideSummary side;
    side.participant_id = player.id;
    // The hero has to match as well as the seat id: a side with another hero is not taken for the
    // player's, as NoRoundCardForAnotherSeatsSideOrALostCard checks.
    side.hero_id = player.hero_id;
    summary.sides[0] = side;
    summary.sides[1].participant_id = session.current_opponent_id;
    // A reference into the session, so tests fill the side in place. The next call of own writes
    // over the same slot.
    return summary.sides[0];
  }
  // An empty `summoned` differs from 0. With 0 the card is told by its spirits, "Призвано духов
  // 0", and without a value by its casts, as in "Применений  3".
  static CardUse use(const std::string& id, int casts, std::optional<int> summoned = std::nullopt) {
    CardUse out;
    out.id = id;
    out.casts = casts;
    out.summoned = summoned;
    return out;
  }

  GameSession session;
  std::string active = first_card("active");
  std::string passive = first_card("passive");
};

TEST_F(RoundCardTest, OnlyACatalogueCardOfThisRoundCounts) {
  SideSummary& side = own(active);
  side.card_uses = {use(active, 3)};
  // Nothing has been remembered yet, so an unknown id must leave the fact empty; the same call
  // further down must not wipe a good record.
  RoundCard::remember(session, "no_such_card");
  EXPECT_TRUE(RoundCard::fact(session).empty());
  RoundCard::remember(session, active);
  EXPECT_EQ(RoundCard::fact(session).detail, "Применений  3");
  RoundCard::remember(session, "no_such_card");  // ignored: the earlier record stays
  EXPECT_EQ(RoundCard::fact(session).id, active);

  // A card of an earlier round says nothing in this one.
  Value stale = RoundCardMark{session.round - 1, active}.to_value();
  // Stores the mark directly, since remember takes no round and could not be asked for an earlier
  // one.
  session.set_named(RoundCardMark::KEY, stale);
  EXPECT_TRUE(RoundCard::fact(session).empty());
}

TEST_F(RoundCardTest, AReplacementIsTheNewRoundCard) {
  SideSummary& side = own(active);
  TournamentSeat& player = session.participants[static_cast<std::size_t>(session.player_id)];
  BuildEntry other;
  other.id = passive;
  player.build.push_back(other);
  side.card_uses = {use(active, 2), use(passive, 4)};
  RoundCard::remember(session, active);
  // Both cards are owned and both have uses, so the order of the calls decides: the later card
  // wins and gives 4, not 2.
  RoundCard::remember(session, passive);
  EXPECT_EQ(RoundCard::fact(session).id, passive);
  EXPECT_EQ(RoundCard::fact(session).detail, "Применений  4");
}

TEST_F(RoundCardTest, TheDetailRules) {
  struct Case {
    const char* what;
    std::function<void(SideSummary&, const std::string&)> make;
    std::string detail;
  };
  // Each case puts one kind of record on the bare side. A summon count of 0 is told rather than
  // the single cast, a shield of 40 that absorbed nothing still reports its 0, a loss of 0.3 reads
  // as "<1" instead of being rounded away, and healing is told when there is no damage.
  const std::vector<Case> cases = {
      {"spirits that never came", [](SideSummary& s, const std::string& id) { s.card_uses = {use(id, 1, 0)}; },
       "Призвано духов  0"},
      {"a shield that absorbed nothing",
       [](SideSummary& s, const std::string& id) {
         SourceTally source;
         source.key = id;
         source.shield_granted = 40;
         source.shield_absorbed = 0;
         s.sources = {source};
       },
       "Щит поглотил 0"},
      {"damage below one",
       [](SideSummary& s, const std::string& id) {
         SourceTally source;
         source.key = id;
         source.hp_loss = 0.3;
         source.damage = 0.3;
         s.sources = {source};
       },
       "Урон <1"},
      {"no damage goes on to the healing",
       [](SideSummary& s, const std::string& id) {
         SourceTally source;
         source.key = id;
         source.healing = 12;
         s.sources = {source};
       },
       "Лечение +12"},
      {"an active card never cast", [](SideSummary& s, const std::string& id) { s.card_uses = {use(id, 0)}; },
       "Не успел сработать"},
  };
  for (const Case& c : cases) {
    // A fresh side for each case, so the sources of one cannot leak into the next.
    SideSummary& side = own(active);
    c.make(side, active);
    RoundCard::remember(session, active);
    EXPECT_EQ(RoundCard::fact(session).detail, c.detail) << c.what;
  }
  SideSummary& side = own(passive);
  // The same zero casts that give an active card its "never worked" line leave a passive one with
  // no fact at all.
  side.card_uses = {use(passive, 0)};
  RoundCard::remember(session, passive);
  EXPECT_TRUE(RoundCard::fact(session).empty()) << "a passive card without effect";
}

TEST_F(RoundCardTest, NoRoundCardForAnotherSeatsSideOrALostCard) {
  SideSummary& side = own(active);
  side.card_uses = {use(active, 2)};
  RoundCard::remember(session, active);
  // Only the hero changes here; the seat id, the owned card and its two uses all still match.
  session.last_player_summary.sides[0].hero_id = "kage";
  EXPECT_TRUE(RoundCard::fact(session).empty());
  // Empties the build but keeps the record of two uses. The hero id is reset too, so the lost card
  // is the one reason left for an empty fact.
  own("").card_uses = {use(active, 2)};
  EXPECT_TRUE(RoundCard::fact(session).empty());
}

TEST_F(RoundCardTest, LevelMarks) {
  // The first number is written in Roman numerals and the second as "+n", left out at 0. A first
  // number of 0 gives no mark at all.
  EXPECT_EQ(RoundCard::level_mark(2, 2), "   II +2");
  EXPECT_EQ(RoundCard::level_mark(3, 0), "   III");
  EXPECT_EQ(RoundCard::level_mark(0, 0), "");
  SideSummary& side = own(active, 2, 2);
  side.card_uses = {use(active, 1)};
  RoundCard::remember(session, active);
  EXPECT_EQ(RoundCard::fact(session).name, GameDatabase::skill(active).name + "   II +2");
}

TEST_F(RoundCardTest, TheButtonOpensTheDebrief) {
  auto* page = add<engine::Control>("Page");
  // No card has been remembered yet, so there is no fact to show and no button is made.
  EXPECT_EQ(RoundCard::result(*page, session, [] {}), nullptr);
  SideSummary& side = own(active);
  side.card_uses = {use(active, 2)};
  RoundCard::remember(session, active);
  int opened = 0;
  engine::Button* button = RoundCard::result(*page, session, [&opened] { ++opened; });
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->name(), "RoundCard");
  EXPECT_EQ(button->position(), engine::Vec2(583, 178));
  EXPECT_EQ(button->size(), engine::Vec2(754, 72));
  EXPECT_EQ(button->tooltip_text(), "За весь бой   ·   Открыть разбор");
  // The card is owned at star 1 with temper 0, hence the bare "I" after its name.
  EXPECT_EQ(button->accessible_name(),
            GameDatabase::skill(active).name + "   I. Применений  2. Открыть разбор боя");
  button->pressed.emit();
  EXPECT_EQ(opened, 1);
}

TEST_F(RoundCardTest, ReceiptsStayOnTheCanvasAndFade) {
  // Centre 960 puts the left edge 227 px lower, at 733. The same step would give -127 from 100 and
  // 1673 from 1900, so these two are held at the limits 24 and 1442.
  EXPECT_DOUBLE_EQ(RoundCard::receipt_x(100), 24);
  EXPECT_DOUBLE_EQ(RoundCard::receipt_x(1900), 1442);
  EXPECT_DOUBLE_EQ(RoundCard::receipt_x(960), 733);

  auto* page = add<engine::Control>("Page");
  Value checking = make_dict();
  checking["checking"] = true;
  RoundCard::notice(*page, checking, 960, 100);
  RoundCard::notice(*page, checking, 960, 100);
  // The count is read after a step, once the replaced receipt has had a frame to leave the page.
  driver.step();
  EXPECT_EQ(page->child_count(), 1);

  Value refresh = make_dict();
  refresh["ok"] = true;
  refresh["verb"] = "relic_refresh";
  // A cost of 0 is told in words, as free, and not as a price of zero coins.
  refresh["cost"] = 0;
  engine::Control* box = RoundCard::notice(*page, refresh, 100, 100);
  EXPECT_DOUBLE_EQ(box->position().x, 24);
  EXPECT_TRUE(has_text(*box, "Реликвии обновлены"));
  EXPECT_TRUE(has_text(*box, "Бесплатно"));
  driver.step();
  EXPECT_EQ(page->child_count(), 1) << "the checking receipt is replaced";
  EXPECT_EQ(page->child(0)->name(), "PurchaseReceipt");

  Value seal = make_dict();
  seal["ok"] = true;
  seal["verb"] = "seal";
  // An id with no seal behind it must still give a receipt with an icon and a price.
  seal["seal"] = "no_such_seal";
  seal["cost"] = 3;
  engine::Control* unknown = RoundCard::notice(*page, seal, 1900, 100);
  EXPECT_DOUBLE_EQ(unknown->position().x, 1442);
  EXPECT_NE(unknown->find_child("SeasonIcon"), nullptr);
  EXPECT_EQ(static_cast<engine::Label*>(unknown->find_child("ReceiptDetail"))->text(),
            "−" + GameSession::coins(3) + " монет");

  // Hold and fade together are the receipt's whole life; the extra 0.2 s lets its removal happen
  // before the count.
  driver.run_for(RoundCard::RECEIPT_HOLD + RoundCard::RECEIPT_FADE + 0.2);
  EXPECT_EQ(page->child_count(), 0);
}

}  // namespace
}  // namespace velkor
