/*
 * Checks how a JSON record becomes a Participant and is written back. Reading fills the typed
 * fields and puts keys that have none into `extra`; writing brings both together, so a round trip
 * loses nothing. Input that is refused must leave the target seat as it was.
 */
#include <gtest/gtest.h>

#include "battle/participant.h"

namespace velkor {
namespace {

// Parsed anew on each call, so a test may alter its own record. Gold is a real without a fraction,
// the second card has no echo, and tactical_relic is absent.
Value sample_record() {
  Value record = Value::parse(R"({
    "id": 3, "name": "Ива", "player_nickname": "Ива", "hero_name": "Эмбер", "is_player": false,
    "hero_id": "ignis", "profile": {"name": "Ива", "style": "tempo"}, "hp": 82.5, "gold": 12.0, "level": 4,
    "study": 1, "path": 2, "awakening": 0, "streak": -2, "wins": 3, "losses": 2, "eliminated": false,
    "placement": 0, "elimination_round": 0,
    "build": [{"id": "fire_ember", "copies": 1, "star": 3, "branch": 1, "temper": 2, "echo": "ice"},
              {"id": "ice_shard", "copies": 1, "star": 1, "branch": 0, "temper": 0}],
    "relics": ["hourglass"], "shop_offers": [{}, {"skill_id": "fire_ember", "sold": true}], "frozen": true,
    "first_move": "fire_ember", "first_ritual": "", "seal": "bastion", "seal_round": 10, "reforge_round": 0,
    "free_reroll_used": true, "income_info": {"base": 5, "total": 7},
    "recipe": "balance", "nick_tag": "2", "team": true, "swap_savings": ["ice_shard"]
  })");
  return record;
}

TEST(ParticipantTest, ReadsTypedKeysAndKeepsTheRest) {
  Participant seat;
  ASSERT_EQ(Participant::from_value(sample_record(), seat), Error::ok);
  EXPECT_EQ(seat.id, 3);
  EXPECT_EQ(seat.name, "Ива");
  EXPECT_DOUBLE_EQ(seat.hp, 82.5);
  // The record says 12.0: a real with no fraction fits an integer field, while the 2.5 among the
  // refused cases does not.
  EXPECT_EQ(seat.gold, 12);
  EXPECT_EQ(seat.streak, -2);
  ASSERT_EQ(seat.build.size(), 2u);
  EXPECT_EQ(seat.build[0].star, 3);
  EXPECT_EQ(seat.build[0].branch, 1);
  EXPECT_EQ(seat.build[0].temper, 2);
  EXPECT_EQ(seat.build[0].echo, "ice");
  EXPECT_EQ(seat.build[1].echo, "");
  EXPECT_EQ(seat.recipe, "balance");
  EXPECT_EQ(seat.nick_tag, "2");
  // An absent optional key reads as no value, which lets the writer leave it out again.
  EXPECT_FALSE(seat.tactical_relic.has_value());
  ASSERT_TRUE(seat.swap_savings.has_value());
  EXPECT_EQ(seat.swap_savings->front(), "ice_shard");
  EXPECT_TRUE(seat.extra.contains("profile"));
  EXPECT_TRUE(seat.extra.contains("shop_offers"));
  EXPECT_TRUE(seat.extra.contains("income_info"));
  EXPECT_TRUE(seat.extra.contains("team"));
  EXPECT_FALSE(seat.extra.contains("hp"));
}

TEST(ParticipantTest, WritesBackWhatItRead) {
  Participant seat;
  ASSERT_EQ(Participant::from_value(sample_record(), seat), Error::ok);
  // Writing from a const copy shows that copying a seat carries `extra` along and that to_value
  // changes nothing.
  const Participant copy = seat;
  const Value written = copy.to_value();
  Value expected = sample_record();
  expected["gold"] = 12;  // integral reals come back as integers
  // Equal size together with every expected key matching rules out added keys. Inside `build`, an
  // empty echo written for ice_shard would already break the match.
  EXPECT_EQ(written.size(), expected.size());
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(written[key], value) << key;
  EXPECT_TRUE(written["hp"].is_number_float());
  EXPECT_FALSE(written.contains("order"));  // absent keys stay absent

  // The written form must be stable: reading it and writing once more gives the same value, with
  // gold now an integer from the start.
  Participant again;
  ASSERT_EQ(Participant::from_value(written, again), Error::ok);
  EXPECT_EQ(again.to_value(), written);
}

TEST(ParticipantTest, MissingKeysKeepTheirDefaults) {
  Participant seat;
  ASSERT_EQ(Participant::from_value(Value::parse(R"({"hero_id": "slyva"})"), seat), Error::ok);
  EXPECT_EQ(seat.id, Participant::NO_ID);
  EXPECT_EQ(seat.name, "Боец");
  EXPECT_EQ(seat.level, 1);
  EXPECT_DOUBLE_EQ(seat.hp, 100.0);
  EXPECT_TRUE(seat.build.empty());
  // With nothing left over, `extra` is still an empty object and not null, so it can be searched
  // by key.
  EXPECT_TRUE(seat.extra.is_object());
  EXPECT_TRUE(seat.extra.empty());
}

TEST(ParticipantTest, RefusesKeysOfTheWrongType) {
  // The less obvious refusals: 1e12 has no fraction but is far too large for a star count, a build
  // entry needs its id, and a null recipe is an error although a missing one is not.
  const char* const cases[] = {
      R"([1, 2])",
      R"({"id": "three"})",
      R"({"id": 2.5})",
      R"({"hp": "full"})",
      R"({"is_player": 1})",
      R"({"relics": ["hourglass", 4]})",
      R"({"build": {"id": "fire_ember"}})",
      R"({"build": [{"star": 2}]})",
      R"({"build": [{"id": "fire_ember", "star": "two"}]})",
      R"({"build": [{"id": "fire_ember", "star": 1e12}]})",
      R"({"build": [{"id": "fire_ember", "echo": 3}]})",
      R"({"recipe": null})",
      R"({"swap_savings": "ice_shard"})",
  };
  for (const char* text : cases) {
    Participant seat;
    // A marker set beforehand shows that a failed read writes nothing, even when the bad key comes
    // after good ones, as the star does after the id.
    seat.name = "unchanged";
    EXPECT_EQ(Participant::from_value(Value::parse(text), seat), Error::invalid_data) << text;
    EXPECT_EQ(seat.name, "unchanged") << text;
  }
}

TEST(ParticipantTest, BuildEntryWithoutBranchStaysWithout) {
  BuildEntry entry;
  ASSERT_EQ(Participant::entry_from_value(Value::parse(R"({"id": "fire_ember", "copies": 3, "star": 2})"), entry),
            Error::ok);
  // No branch and branch 0 are different states: the sample record's explicit 0 is written back,
  // while an absent one must stay absent.
  EXPECT_FALSE(entry.branch.has_value());
  const Value written = Participant::entry_to_value(entry);
  EXPECT_FALSE(written.contains("branch"));
  EXPECT_FALSE(written.contains("echo"));
  EXPECT_EQ(written["copies"], 3);
}

}  // namespace
}  // namespace velkor
