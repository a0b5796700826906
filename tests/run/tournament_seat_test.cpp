#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "run/session_fixture.h"
#include "run/tournament_seat.h"

namespace velkor {
namespace {

std::vector<std::string> keys_of(const Value& record) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : record.items()) keys.push_back(key);
  return keys;
}

TournamentSeat read(const std::string& text) {
  TournamentSeat seat;
  EXPECT_EQ(TournamentSeat::from_value(Value::parse(text), seat), Error::ok) << text;
  return seat;
}

// Records as saves and snapshots hold them: the three tournament keys may come
// anywhere among the keys that follow the duel's, and come back where they were.
TEST(TournamentSeat, ARecordReadsAndWritesByteForByte) {
  const char* const records[] = {
      R"({"id":1,"name":"Ива","hero_id":"ignis","profile":{},"shop_offers":[],"income_info":{},"bot":true})",
      R"({"id":2,"hero_id":"volt","team":1,"shop_offers":[{},{"skill_id":"fire_ember","school":"fire","cost":3,"sold":false}],)"
      R"("support":-1,"income_info":{"base":5,"interest":1,"streak":0,"relic":0,"total":6,"gold_before":3,)"
      R"("gold_after":9},"profile":{}})",
      R"({"id":3,"duel_challenge":true,"income_info":{},"profile":{"name":"Ива","title":"Соперник","hero":"ignis",)"
      R"("style":"tempo","preferred":["fire"],"reserve":2,"reroll":0.25,"synergy_focus":0.5,"buys":3},)"
      R"("shop_offers":[{"mystery":true,"skill_id":"","sold":false,"school":"fire","rarity":2,"cost":2}]})",
  };
  for (const char* text : records) {
    TournamentSeat seat = read(text);
    // Through the duel's own writer first, so the duel's keys take their order.
    const Value expected = [&] {
      Participant duel;
      EXPECT_EQ(Participant::from_value(Value::parse(text), duel), Error::ok);
      return duel.to_value();
    }();
    EXPECT_EQ(seat.to_value().dump(), expected.dump()) << text;
    const TournamentSeat copy = seat;
    EXPECT_EQ(copy.to_value().dump(), expected.dump()) << text;
  }
}

TEST(TournamentSeat, ReadsTheTournamentKeysIntoTypedMembers) {
  const TournamentSeat seat = read(
      R"({"id":4,"team":0,"shop_offers":[{"skill_id":3},{"skill_id":"fire_ember","sold":true,"cost":3}],)"
      R"("income_info":{"base":5,"interest":2,"streak":1,"relic":0,"total":8,"gold_before":1,"gold_after":9},)"
      R"("profile":{"name":"Ива","buys":"many"}})");
  ASSERT_EQ(seat.shop_offers.size(), 2u);
  EXPECT_TRUE(seat.shop_offers[0].is_empty());  // a slot that is no offer
  EXPECT_EQ(seat.shop_offers[1].skill_id, "fire_ember");
  EXPECT_TRUE(seat.shop_offers[1].sold);
  ASSERT_TRUE(seat.income_info.has_value());
  EXPECT_EQ(seat.income_info->total, 8);
  EXPECT_EQ(seat.profile.name, "Ива");
  EXPECT_EQ(seat.profile.buys, AiProfile{}.buys);  // mistyped: the default
  EXPECT_TRUE(seat.has_team());
  // Typed keys never stay behind in `extra`.
  EXPECT_EQ(keys_of(seat.extra), std::vector<std::string>{"team"});
}

TEST(TournamentSeat, LooseRecordsReadAsNothingYet) {
  const struct {
    const char* text;
    const char* what;
  } cases[] = {
      {R"({})", "no keys"},
      {R"({"shop_offers":{"0":{}},"income_info":[],"profile":7})", "each of the wrong kind"},
      {R"({"income_info":{"base":5}})", "an income without its total"},
  };
  for (const auto& [text, what] : cases) {
    const TournamentSeat seat = read(text);
    EXPECT_TRUE(seat.shop_offers.empty()) << what;
    EXPECT_FALSE(seat.income_info.has_value()) << what;
    EXPECT_TRUE(seat.profile.empty()) << what;
    const Value written = seat.to_value();
    EXPECT_EQ(written["shop_offers"], make_array()) << what;
    EXPECT_EQ(written["income_info"], make_dict()) << what;
    EXPECT_EQ(written["profile"], make_dict()) << what;
  }
  TournamentSeat seat;
  EXPECT_EQ(TournamentSeat::from_value(Value::parse(R"({"id":"three"})"), seat), Error::invalid_data);
}

// A seat made in code writes the three keys first, as the tournament and the
// server have always added them, then the other keys in the order they came.
TEST(TournamentSeat, ASeatMadeHereWritesItsKeysFirst) {
  TournamentSeat seat;
  seat.id = 5;
  seat.extra["bot"] = true;
  seat.extra["team"] = 1;
  seat.shop_offers = {ShopOffer{}};
  const Value record = seat.to_value();
  const std::vector<std::string> keys = keys_of(record);
  ASSERT_GE(keys.size(), 5u);
  const std::vector<std::string> tail(keys.end() - 5, keys.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"profile", "shop_offers", "income_info", "bot", "team"}));
  EXPECT_EQ(record["shop_offers"], Value::parse("[{}]"));
}

TEST(TournamentSeat, ProfileRoundTripsAndAnEmptyOneIsWrittenBare) {
  const AiProfile profile = GameDatabase::ai_profile(3);
  TournamentSeat seat;
  seat.profile = profile;
  TournamentSeat back;
  ASSERT_EQ(TournamentSeat::from_value(seat.to_value(), back), Error::ok);
  EXPECT_EQ(TournamentSeat::profile_to_value(back.profile), TournamentSeat::profile_to_value(profile));
  EXPECT_EQ(TournamentSeat{}.to_value()["profile"], make_dict());
}

// Every seat of a running tournament keeps its typed records through its
// record form and through copies of the whole session.
TEST(TournamentSeat, ASessionsSeatsKeepTheirRecordsThroughCopies) {
  const GameSession session = test::started_session(11);
  const GameSession copy = session;
  ASSERT_EQ(copy.participants.size(), session.participants.size());
  for (std::size_t i = 0; i < session.participants.size(); ++i) {
    const TournamentSeat& seat = session.participants[i];
    TournamentSeat back;
    ASSERT_EQ(TournamentSeat::from_value(seat.to_value(), back), Error::ok);
    EXPECT_EQ(back.to_value().dump(), seat.to_value().dump()) << i;
    EXPECT_EQ(back.shop_offers, seat.shop_offers) << i;
    EXPECT_EQ(back.income_info, seat.income_info) << i;
    EXPECT_EQ(back.profile.name, seat.profile.name) << i;
    EXPECT_EQ(copy.participants[i].to_value(), seat.to_value()) << i;
  }
  EXPECT_FALSE(session.get_player().shop_offers.empty());
  EXPECT_TRUE(session.get_player().income_info.has_value());
  EXPECT_EQ(session.participants[1].profile.name, GameDatabase::ai_profile(1).name);
}

}  // namespace
}  // namespace velkor
