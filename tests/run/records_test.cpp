/*
 * Checks that tournament records survive being written to a Value and read back: seats, AI
 * profiles, shop offers, income, command results, round reports, duels and pairings. Most tests
 * write a record, read it into a fresh object and compare the two. The rest feed in incomplete or
 * wrongly typed data, where the records differ: some refuse it with an error, while others fall
 * back to a default or an empty part. Empty records are written as an empty dictionary.
 */
#include <gtest/gtest.h>

#include "catalog/game_database.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

TEST(SeatRecords, TheTournamentsKeysAndForeignKeysTravelWithTheSeat) {
  GameSession session = test::started_session(4);
  // This is a copy, so the keys added to it must not show up in the session's own seat, as the
  // has_team check below confirms.
  TournamentSeat seat = session.participants[2];
  seat.extra["online_bot"] = true;  // a key another subsystem added
  seat.extra["team"] = Value{{"slot", 1}};

  TournamentSeat restored;
  ASSERT_EQ(TournamentSeat::from_value(seat.to_value(), restored), Error::ok);
  EXPECT_EQ(restored.to_value(), seat.to_value());
  EXPECT_EQ(restored.extra["online_bot"], true);
  EXPECT_TRUE(restored.has_team());
  EXPECT_FALSE(session.participants[2].has_team());
  EXPECT_EQ(restored.income_info, seat.income_info);
  EXPECT_EQ(restored.profile.name, GameDatabase::ai_profile(2).name);
  EXPECT_EQ(restored.profile.reserve, GameDatabase::ai_profile(2).reserve);

  const Value record = session.participants[0].to_value();
  ASSERT_TRUE(record.contains("shop_offers"));
  EXPECT_EQ(record["shop_offers"].size(), 3u);
  // The player's seat has no AI profile and writes an empty dictionary in its place.
  EXPECT_EQ(record["profile"], make_dict());
}

TEST(SeatRecords, AProfileWithoutKeysReadsAsTheDefaults) {
  // A value of the wrong type is treated like a missing one: "many" gives the default of 2 buys,
  // and the name beside it is still read.
  const AiProfile profile = TournamentSeat::profile_from_value(Value::parse(R"({"name": "X", "buys": "many"})"));
  EXPECT_EQ(profile.name, "X");
  EXPECT_EQ(profile.title, "Соперник");
  EXPECT_EQ(profile.style, "value");
  EXPECT_EQ(profile.buys, 2);
  EXPECT_EQ(profile.synergy_focus, 0.5);
}

TEST(ShopOfferRecord, ThreeFormsRoundTrip) {
  ShopOffer sold = ShopOffer::card(GameDatabase::skills()[5].id);
  sold.sold = true;
  sold.sold_for = sold.cost;
  sold.ordered = true;
  ShopOffer hidden = ShopOffer::hidden("fire", 2, 2);
  ShopOffer revealed = hidden;
  // A revealed offer is a hidden one whose skill_id has been filled in. It stays a mystery offer
  // and must keep that through the round trip.
  revealed.skill_id = GameDatabase::skills_for_school("fire")[0];
  revealed.sold = true;
  revealed.sold_for = 2;
  for (const ShopOffer& offer : {ShopOffer{}, sold, hidden, revealed}) {
    ShopOffer back;
    ASSERT_EQ(ShopOffer::from_value(offer.to_value(), back), Error::ok);
    EXPECT_EQ(back, offer);
  }
  EXPECT_EQ(ShopOffer{}.to_value(), make_dict());
  // sold_for and ordered are left out while unset, so this record holds no trace of them.
  EXPECT_EQ(hidden.to_value(),
            Value::parse(R"({"mystery":true,"skill_id":"","sold":false,"school":"fire","rarity":2,"cost":2})"));
}

TEST(ShopOfferRecord, MalformedOffersAreRefusedAndAMissingCostIsThePrice) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([])", "not a record"},
      {R"({"skill_id": 3})", "a field of the wrong type"},
      {R"({"school": "fire"})", "skill_id out of shape"},
      {R"({"skill_id": "x", "sold": 1})", "a field of the wrong type"},
      {R"({"mystery": true, "rarity": 9})", "rarity out of range"},
  };
  for (const auto& [text, reason] : cases) {
    ShopOffer offer;
    // The offer is given a value first to show that a refused read leaves its target as it was.
    offer.skill_id = "kept";
    std::string why;
    EXPECT_EQ(ShopOffer::from_value(Value::parse(text), offer, &why), Error::invalid_data) << text;
    EXPECT_EQ(why, reason) << text;
    EXPECT_EQ(offer.skill_id, "kept");
  }
  const SkillRecord& skill = GameDatabase::skills()[20];
  ShopOffer offer;
  // Without a cost in the record, the price follows from the rarity of the skill.
  ASSERT_EQ(ShopOffer::from_value(Value{{"skill_id", skill.id}, {"school", skill.school}}, offer), Error::ok);
  EXPECT_EQ(offer.cost, GameDatabase::rarity_price(skill.rarity));

  // A row slot that is no offer reads as an empty slot.
  TournamentSeat seat;
  // The seat is more lenient than the offer itself: a malformed offer doesn't fail the read but
  // becomes an empty slot. The slot is kept and not removed, so the offers after it hold their
  // positions.
  ASSERT_EQ(TournamentSeat::from_value(Value::parse(R"({"shop_offers": [{"skill_id": 3}, {}]})"), seat), Error::ok);
  const auto offers = seat.shop_offers;
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_TRUE(offers[0].is_empty());
}

TEST(IncomeInfoRecord, RoundTripsAndRefusesAMissingKey) {
  // The sample adds up: 5 + 2 + 1 + 2 makes the total 10, and 25 gold before becomes 35 after.
  const IncomeInfo info{5, 2, 1, 2, 10, 25, 35};
  IncomeInfo back;
  ASSERT_EQ(IncomeInfo::from_value(info.to_value(), back), Error::ok);
  EXPECT_EQ(back, info);
  Value partial = info.to_value();
  partial.erase("total");
  std::string why;
  EXPECT_EQ(IncomeInfo::from_value(partial, back, &why), Error::invalid_data);
  EXPECT_EQ(why, "total out of shape");
  // A whole number written as 5.0 is accepted where an integer is expected.
  EXPECT_EQ(IncomeInfo::from_value(Value::parse(R"({"base": 5.0, "interest": 0, "streak": 0, "relic": 0,)"
                                                R"( "total": 5, "gold_before": 8, "gold_after": 13})"),
                                   back),
            Error::ok);
  EXPECT_EQ(back.base, 5);
}

TEST(CommandResultRecord, ARefusalIsOkFalseAndItsMessageAlone) {
  EXPECT_EQ(CommandResult::refusal(Refusal::slot_empty).to_value(),
            Value::parse(R"({"ok":false,"message":"Слот пуст."})"));
  CommandResult refresh = CommandResult::success("Витрина обновлена — бесплатно");
  // A cost of zero is a value and must be written, unlike a cost that was never set, which the
  // refusal above leaves out.
  refresh.cost = 0;
  EXPECT_EQ(refresh.to_value(), Value::parse(R"({"ok":true,"message":"Витрина обновлена — бесплатно","cost":0})"));
  EXPECT_EQ(AddResult::refused().to_value(), Value::parse(R"({"ok":false})"));
}

TEST(RoundRecords, AReportAndADuelRecordRoundTrip) {
  GameSession session = test::started_session(4);
  session.finish_round(session.create_player_battle()->simulate_to_end());
  session.advance_round();  // the rotation writes round 1's draw into the record

  const RoundReport& report = session.last_round_report;
  RoundReport back;
  ASSERT_EQ(RoundReport::from_value(report.to_value(), back), Error::ok);
  EXPECT_EQ(back.to_value(), report.to_value());
  EXPECT_EQ(RoundReport().to_value(), make_dict());

  ASSERT_EQ(session.history.size(), 1u);
  const DuelRecord& record = session.history[0];
  ASSERT_TRUE(record.draw.has_value());
  EXPECT_EQ(record.draw->size(), 8u);
  DuelRecord copy;
  ASSERT_EQ(DuelRecord::from_value(record.to_value(), copy), Error::ok);
  EXPECT_EQ(copy.to_value(), record.to_value());

  Value broken = record.to_value();
  // A duel has sides 0 and 1, so a my_side of 2 makes the whole record invalid.
  broken["my_side"] = 2;
  EXPECT_EQ(DuelRecord::from_value(broken, copy), Error::invalid_data);
  broken = record.to_value();
  // The draw is optional, so one of the wrong type is dropped and the rest of the record is
  // accepted. copy still holds the draw from the earlier read, which means from_value must also
  // clear it.
  broken["draw"] = "0,1";
  ASSERT_EQ(DuelRecord::from_value(broken, copy), Error::ok);
  EXPECT_FALSE(copy.draw.has_value());

  PairEntry pair;
  // Numbers may arrive as 3.0 here too, but a pair that lacks one of its participants is refused.
  ASSERT_EQ(PairEntry::from_value(Value::parse(R"({"a": 0, "b": 3.0, "seed": 99, "wall": 12.5})"), pair), Error::ok);
  EXPECT_EQ(pair, (PairEntry{0, 3, 99, 12.5}));
  EXPECT_EQ(PairEntry::from_value(Value::parse(R"({"a": 0})"), pair), Error::invalid_data);
}

}  // namespace
}  // namespace velkor
