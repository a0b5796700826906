/*
 * Checks how a running game is written to a JSON file, read back and cleared. A seeded session is
 * played or shopped, RunSave::write stores it, and RunSave::restore gives back either a run to
 * compare with the original or a null pointer with a reason. Many cases parse the saved file,
 * alter one part of the record and write it back, so that a refusal can be tied to that part. The
 * fixture's session and file path are shared by its helpers, which overwrite the same file on each
 * call. Later cases mend old shop rows, and lock folders to see what clearing does when deletion
 * fails.
 */
#include "run/run_save.h"

#include <gtest/gtest.h>

#include <tuple>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "base/file_io.h"
#include "base/temp_folder.h"
#include "catalog/game_database.h"
#include "run/duel_rival.h"
#include "run/tournament_seat.h"
#include "run/session_fixture.h"

namespace velkor {
namespace {

// Records compared regardless of key order.
nlohmann::json sorted(const Value& value) { return nlohmann::json::parse(value.dump()); }

// GoogleTest builds a new object of this type for each test, so every test begins with its own
// folder and an unplayed session from seed 7.
class RunSaveTest : public ::testing::Test {
 protected:
  // Writes the session as it stands now and returns the parsed record, which is a copy: changing
  // it affects neither session nor file until put() is called. EXPECT is used because ASSERT
  // cannot be used in a function that returns a value.
  Value saved() {
    EXPECT_EQ(RunSave::write(session, file), Error::ok);
    return Value::parse(read_bytes(file));
  }
  void put(const Value& value) { write_bytes(file, value.dump()); }
  // Replaces the file with this record before reading it, so whatever was saved earlier is gone
  // afterwards.
  bool restores(const Value& value) {
    put(value);
    return RunSave::restore(file) != nullptr;
  }

  // Must be declared before `file`, whose initializer asks this folder for a path; members are
  // initialized in declaration order.
  TempFolder folder;
  std::filesystem::path file = folder.file("run_save.json");
  GameSession session = test::started_session(7);
};

// Plays the open round to its end and opens the next one.
BattleSummary play_round(GameSession& game) {
  // The engine is created from the open round, and its summary closes that round. The duel is
  // remembered before advance_round() opens the next one, after which the session can be written
  // again.
  auto engine = game.create_player_battle();
  const BattleSummary summary = engine->simulate_to_end();
  game.finish_round(summary);
  game.remember_duel();
  game.advance_round();
  return summary;
}

TEST_F(RunSaveTest, RestoredRunHasTheSameFuture) {
  ASSERT_EQ(RunSave::write(session, file), Error::ok);
  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  // Both the seed and the current state must survive. The state decides the next draw, while the
  // seed is read on its own elsewhere, for example when old shop rows are mended.
  EXPECT_EQ(restored->rng.seed(), session.rng.seed());
  EXPECT_EQ(restored->rng.state(), session.rng.state());
  EXPECT_EQ(restored->current_pairs, session.current_pairs);
  EXPECT_EQ(restored->player_nickname, session.player_nickname);
  EXPECT_TRUE(restored->run_started);
  EXPECT_FALSE(restored->round_finished);

  // The same command runs on both sessions, so equal offers afterwards show that both generators
  // continue from the same point. The results are compared with each other, so a refusal on both
  // sides would also count as agreement.
  const CommandResult left = session.refresh_shop();
  const CommandResult right = restored->refresh_shop();
  EXPECT_EQ(left.ok, right.ok);
  EXPECT_EQ(session.get_player().shop_offers, restored->get_player().shop_offers);

  // The duel seed, the other duels and the rivals' next turns all agree.
  for (int round = 0; round < 3; ++round) {
    const BattleSummary a = play_round(session);
    const BattleSummary b = play_round(*restored);
    EXPECT_EQ(a.winner_side, b.winner_side);
    EXPECT_DOUBLE_EQ(a.duration, b.duration);
  }
  // ASSERT stops the test here if the sizes differ, because the loop below indexes both lists with
  // the same i.
  ASSERT_EQ(session.participants.size(), restored->participants.size());
  for (std::size_t i = 0; i < session.participants.size(); ++i) {
    EXPECT_EQ(sorted(session.participants[i].to_value()), sorted(restored->participants[i].to_value())) << i;
  }
  // Equal states after three rounds mean the two runs have stayed in step and their next draws
  // agree too.
  EXPECT_EQ(session.rng.state(), restored->rng.state());
}

TEST_F(RunSaveTest, ARestoredRunSavesBackTheSameBytes) {
  // Saves from the opening shop to the late rounds, after shopping, seals,
  // relics and a history: read back and written again, byte for byte.
  for (int round = 1; round <= 11; ++round) {
    SCOPED_TRACE(round);
    // A pending relic draft is settled by taking the first choice, before the seal and the shop
    // purchases of this round.
    if (session.needs_relic_draft()) {
      ASSERT_TRUE(session.claim_relic(0).ok);
    }
    // The result is not checked: the call repeats in every round from SEAL_ROUND on, and the round
    // trip must hold whether or not a later call changes anything.
    if (round >= GameSession::SEAL_ROUND) session.set_seal("thorns");
    for (int slot = 0; slot < GameSession::OFFER_COUNT; ++slot) {
      if (session.offer_state(slot).available) session.buy_offer(slot);
    }
    ASSERT_EQ(RunSave::write(session, file), Error::ok);
    // The restored run is written to the same path below, so the first bytes have to be kept in
    // memory before that write replaces them.
    const std::string first = read_bytes(file);
    std::string why;
    auto restored = RunSave::restore(file, &why);
    ASSERT_NE(restored, nullptr) << why;
    ASSERT_EQ(RunSave::write(*restored, file), Error::ok);
    EXPECT_EQ(read_bytes(file), first);
    if (session.tournament_over()) break;
    play_round(session);
    if (session.tournament_over()) break;
  }
  // Guards against a loop that ends early through one of the breaks: without it, a short
  // tournament would pass while testing just the early rounds.
  EXPECT_GT(session.round, GameSession::SEAL_ROUND) << "the saves reached the late rounds";
}

TEST_F(RunSaveTest, ResumeAfterSavedHistoryKeepsTheRotation) {
  play_round(session);
  play_round(session);
  auto restored = [&] {
    // ASSERT would not compile in this lambda, since it returns a pointer; the null check
    // therefore follows outside.
    EXPECT_EQ(RunSave::write(session, file), Error::ok);
    return RunSave::restore(file);
  }();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->history.size(), session.history.size());
  // Pairs for the new round are made while playing on, so the two runs must have the same history
  // and generator state to arrive at equal pairs here.
  play_round(session);
  play_round(*restored);
  EXPECT_EQ(restored->current_pairs, session.current_pairs);
}

TEST_F(RunSaveTest, WriteRefusesAFinishedRoundOrAnUnstartedRun) {
  GameSession fresh;
  EXPECT_EQ(RunSave::write(fresh, file), Error::invalid_data);
  auto engine = session.create_player_battle();
  // finish_round() is called without advance_round(), which leaves the session between rounds, a
  // state that write() refuses.
  session.finish_round(engine->simulate_to_end());
  EXPECT_EQ(RunSave::write(session, file), Error::invalid_data);
  // Both refused writes used this path, so its absence shows that a refusal creates no file at
  // all.
  EXPECT_FALSE(FileIO::exists(file));
}

TEST_F(RunSaveTest, GeneratorTextMustBeCanonical) {
  const Value good = saved();
  // Each integer has exactly one accepted spelling, so leading zeros, a plus sign, minus zero,
  // exponents, blanks and hex are refused. The two long numbers lie one past either end of the
  // signed 64-bit range: 9223372036854775807 is still accepted, 9223372036854775808 is not.
  for (const char* text : {"007", "+7", "-0", "", "-", "1e3", " 7", "7 ", "9223372036854775808",
                           "-9223372036854775809", "0x10"}) {
    SCOPED_TRACE(text);
    for (const char* key : {"rng_seed", "rng_state"}) {
      // A new copy for each key keeps the other key valid, so the refusal comes from the one that
      // was changed.
      Value data = good;
      data[key] = text;
      EXPECT_FALSE(restores(data)) << key;
    }
  }
  Value numeric = good;
  // The generator values must be text: a JSON number is refused even when, as here, its value
  // would fit.
  numeric["rng_seed"] = 7;
  EXPECT_FALSE(restores(numeric));

  EXPECT_EQ(RunSave::_valid_rng_integer(Value("9223372036854775807")), INT64_MAX);
  EXPECT_EQ(RunSave::_valid_rng_integer(Value("-9223372036854775808")), INT64_MIN);
  EXPECT_EQ(RunSave::_valid_rng_integer(Value("0")), 0);
}

TEST_F(RunSaveTest, OutOfShapeFilesGiveNoRun) {
  const Value good = saved();
  // Taken from the saved record because the pool case needs the name of a school that is active in
  // this run.
  const std::string school = good["active_schools"][0].get<std::string>();
  // Each case holds a label for the trace, the change to make, and the exact reason restore() must
  // report. A seat's own faults are reported with its index, as in \"seat 3: numbers\", while
  // faults of the whole run carry no index.
  const std::vector<std::tuple<const char*, std::function<void(Value&)>, const char*>> cases = {
      {"version 5", [](Value& d) { d["version"] = 5; }, "version"},
      {"round 31", [](Value& d) { d["round"] = 31; }, "round"},
      {"round 1.5", [](Value& d) { d["round"] = 1.5; }, "round"},
      {"seven seats", [](Value& d) { d["participants"].erase(7); }, "seat count"},
      {"a school twice", [](Value& d) { d["active_schools"][1] = d["active_schools"][0]; }, "schools"},
      {"a pool of 41", [school](Value& d) { d["shared_pool"][school] = 41; }, "pool"},
      {"hp 0 but not eliminated", [](Value& d) { d["participants"][3]["hp"] = 0; }, "seat 3: numbers"},
      {"a player with 4 offers", [](Value& d) { d["participants"][0]["shop_offers"].push_back(make_dict()); },
       "seat 0: offers"},
      {"a rival with an offer", [](Value& d) { d["participants"][1]["shop_offers"].push_back(make_dict()); },
       "seat 1: offers"},
      {"a hero twice", [](Value& d) { d["participants"][1]["hero_id"] = d["participants"][2]["hero_id"]; },
       "heroes"},
      {"an unclean player name",
       [](Value& d) {
         // The name is stored under two keys. Both get the same text, so that the two still agree
         // and the text itself is what gets refused.
         d["participants"][0]["name"] = "Bad!!";
         d["participants"][0]["player_nickname"] = "Bad!!";
       },
       "seat 0: name"},
      {"gold as text", [](Value& d) { d["participants"][2]["gold"] = "13"; }, "seat 2: numbers"},
      {"a seal before its round",
       [](Value& d) {
         // The saved run is in round 1, so a seal dated to round 1 comes earlier than the rules
         // allow.
         d["participants"][0]["seal"] = "fracture";
         d["participants"][0]["seal_round"] = 1;
       },
       "seat 0: forge"},
      {"a team seat", [](Value& d) { d["participants"][4]["team"] = 1; }, "seat 4: team"},
      {"another opponent", [](Value& d) { d["current_opponent_id"] = 9; }, "pairs"},
      {"a relic draft in round 1",
       [](Value& d) {
         d["pending_relics"] = Value::array({"clover", "sun_dial", "hourglass"});
       },
       "relic draft"},
      {"an unknown card in a build",
       [](Value& d) {
         d["participants"][0]["build"] =
             Value::parse(R"([{"id": "nope", "star": 1, "copies": 1, "branch": 0}])");
       },
       "seat 0: build"},
      {"no participants array", [](Value& d) { d["participants"] = make_dict(); },
       "participants is not an array"},
  };
  for (const auto& [what, change, check] : cases) {
    SCOPED_TRACE(what);
    // Changes do not add up from case to case: each starts from the good record.
    Value data = good;
    change(data);
    put(data);
    const std::string before = read_bytes(file);
    std::string why;
    EXPECT_EQ(RunSave::restore(file, &why), nullptr);
    EXPECT_EQ(why, check);                // the check that refused it, and no earlier one
    EXPECT_EQ(read_bytes(file), before);  // a refused file is left as it was
  }
  // The unaltered record still restores, so the refusals above come from the changes and not from
  // the starting record.
  EXPECT_TRUE(restores(good));
}

TEST_F(RunSaveTest, NumbersAreConvertedAndMistypedFreeKeysDropped) {
  Value data = saved();
  // Whole numbers stored as doubles are accepted and converted, so 1.0 becomes 1 and 13.0 becomes
  // 13. A fraction such as 1.5 makes the whole file refused, as the out-of-shape cases show.
  data["round"] = 1.0;
  data["participants"][2]["gold"] = 13.0;
  // These three keys are free ones: a wrong type costs the value, not the run. The number 5 leaves
  // recipe unset, the array leaves first_move at its default, and the text leaves forge_saved
  // unset.
  data["participants"][0]["recipe"] = 5;
  data["participants"][0]["first_move"] = Value::array({1});
  data["participants"][0]["forge_saved"] = "lots";
  put(data);
  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->round, 1);
  EXPECT_EQ(restored->participants[2].gold, 13);
  EXPECT_FALSE(restored->participants[0].recipe.has_value());
  EXPECT_EQ(restored->participants[0].first_move, "");
  EXPECT_FALSE(restored->participants[0].forge_saved.has_value());
}

TEST_F(RunSaveTest, SizeCapAndMalformedText) {
  const std::string text = saved().dump();
  // JSON allows blanks after the value, so padding changes the size and nothing else. The text
  // plus MAX_BYTES minus its length gives exactly MAX_BYTES; the next write is one byte longer and
  // is refused.
  write_bytes(file, text + std::string(RunSave::MAX_BYTES - text.size(), ' '));
  EXPECT_NE(RunSave::restore(file), nullptr);  // exactly 8 MiB is read
  write_bytes(file, text + std::string(RunSave::MAX_BYTES + 1 - text.size(), ' '));
  std::string why;
  EXPECT_EQ(RunSave::restore(file, &why), nullptr);
  EXPECT_EQ(why, "file: " + std::string(error_name(Error::too_large)));
  // Some of these are valid JSON, such as [] and null, but a run must be an object, so they get
  // the same reason as text that does not parse.
  for (const char* broken : {"", "{", "[]", "null", "\xff\xfe"}) {
    write_bytes(file, broken);
    EXPECT_EQ(RunSave::restore(file, &why), nullptr) << broken;
    EXPECT_EQ(why, "not a JSON record") << broken;
    EXPECT_EQ(read_bytes(file), broken);
  }
  // A missing file is told apart from unreadable content: the reason carries the file error
  // instead of the JSON message.
  EXPECT_EQ(RunSave::restore(folder.file("missing.json"), &why), nullptr);
  EXPECT_EQ(why, "file: " + std::string(error_name(Error::unavailable)));
}

TEST_F(RunSaveTest, BadHistoryItemsAreDroppedAlone) {
  Value data = saved();
  const Value item = Value::parse(
      R"({"stamp": "1.5-1", "round": 1, "my_side": 0, "opponent": 1, "sides": [{}, {}], "build": [], "enemy_build": []})");
  // There are two sides, numbered 0 and 1, so 2 points at neither of them.
  Value bad_side = item;
  bad_side["my_side"] = 2;
  Value bad_build = item;
  bad_build["build"] = Value::parse(R"([{"id": "nope", "star": 1}])");
  Value bad_sides = item;
  bad_sides["sides"] = Value::array({7, "side"});
  // Of the six entries the first and the last survive, which gives a size of 2. They are equal to
  // each other, so repeated items are not merged.
  data["history"] = Value::array({item, bad_side, bad_build, 5, bad_sides, item});
  put(data);
  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->history.size(), 2u);

  data["history"] = make_array();
  // Too long a list is dropped as a whole, not cut down: 31 valid items leave an empty history,
  // and the run still restores.
  for (int i = 0; i < 31; ++i) data["history"].push_back(item);
  put(data);
  restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  EXPECT_TRUE(restored->history.empty());
}

TEST_F(RunSaveTest, SoldOfferOfACardNoLongerOwned) {
  const CommandResult bought = session.buy_offer(0);
  ASSERT_TRUE(bought.ok);
  Value data = saved();
  // A reference into `data`, so edits made through it are part of the record that restores()
  // writes.
  Value& player = data["participants"][0];
  ASSERT_EQ(player["build"].size(), 1u);
  const std::string card = player["build"][0]["id"].get<std::string>();
  // Rebuilds the offer for the bought card and marks it as sold at its own cost, the one price
  // that agrees with the offer.
  Value sold = ShopOffer::card(card).to_value();
  sold["sold"] = true;
  sold["sold_for"] = sold["cost"];
  player["shop_offers"][0] = sold;
  EXPECT_TRUE(restores(data));  // sold and owned
  sold["sold_for"] = 99;
  // `sold` is a separate copy, so every change to it has to be put back into the row.
  player["shop_offers"][0] = sold;
  EXPECT_FALSE(restores(data));
  sold["sold_for"] = sold["cost"];
  player["shop_offers"][0] = sold;
  // With an empty build, a sold card has no owner to account for it. The next steps add the two
  // marks one at a time: `rebuilt` on the seat is not enough, and the record restores once the
  // offer also says `replaced`.
  player["build"] = make_array();
  player["level"] = 1;
  EXPECT_FALSE(restores(data));
  player["rebuilt"] = true;
  EXPECT_FALSE(restores(data));
  player["shop_offers"][0]["replaced"] = true;
  EXPECT_TRUE(restores(data));
}

TEST_F(RunSaveTest, OlderVersionsWithoutSeals) {
  Value data = saved();
  data["version"] = 2;
  for (Value& seat : data["participants"]) {
    // Saves of version 2 may lack these keys on every seat. The run then gets an unset seal and
    // seal round 0, while the same record labelled version 3 is refused.
    seat.erase("seal");
    seat.erase("seal_round");
    seat.erase("reforge_round");
  }
  put(data);
  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  for (const auto& seat : restored->participants) {
    EXPECT_EQ(seat.seal, "");
    EXPECT_EQ(seat.seal_round, 0);
  }
  data["version"] = 3;
  EXPECT_FALSE(restores(data));  // from version 3 on the seals are part of every seat
}

TEST(RunSaveDraftTest, DraftAfterRefreshes) {
  const auto& relics = GameDatabase::relics();
  ASSERT_GE(relics.size(), 8u);
  Value offered = make_array();
  for (std::size_t i = 0; i < 8; ++i) offered.push_back(relics[i].id);  // A..H
  // Turns positions into relic ids, so a draft can be written as numbers: 6, 4, 7 stands for G, E,
  // H.
  const auto choices = [&offered](std::initializer_list<std::size_t> picks) {
    Value list = make_array();
    for (const std::size_t i : picks) list.push_back(offered[i]);
    return list;
  };
  Value seat = Value::parse(R"({"relics": [], "relic_refreshes": 2})");
  // The slot a relic stands in matters. E is accepted in the middle between G and H, but the same
  // three relics with E at the end are refused.
  EXPECT_TRUE(RunSave::valid_draft(seat, choices({6, 4, 7}), offered));   // G, E, H
  EXPECT_FALSE(RunSave::valid_draft(seat, choices({6, 7, 4}), offered));  // G, H, E
  // A draft shows three relics, so the first row and two full refreshes would use 3 + 3 + 3 = 9,
  // and there are 8. One refresh needs 6, which is why the same row passes below.
  EXPECT_FALSE(RunSave::valid_draft(seat, choices({5, 6, 7}), offered));  // two full refreshes need 9
  seat["relic_refreshes"] = 1;
  EXPECT_TRUE(RunSave::valid_draft(seat, choices({5, 6, 7}), offered));  // a full refresh
  EXPECT_FALSE(RunSave::valid_draft(seat, choices({6, 4, 7}), offered));
  seat["relic_refreshes"] = 0;
  EXPECT_TRUE(RunSave::valid_draft(seat, choices({0, 1, 2}), offered));
  EXPECT_TRUE(RunSave::valid_draft(seat, make_array(), offered));
  seat["relics"] = choices({1});
  EXPECT_FALSE(RunSave::valid_draft(seat, choices({0, 1, 2}), offered));  // one already owned
  seat["relic_refreshes"] = 1;
  // An empty draft was accepted with no refreshes used. Once refreshes are counted there has to be
  // a draft they belong to, so it is refused with 1 and with 3.
  EXPECT_FALSE(RunSave::valid_draft(seat, make_array(), offered));
  seat["relic_refreshes"] = 3;
  EXPECT_FALSE(RunSave::valid_draft(seat, make_array(), offered));
}

TEST(RunSaveBuildTest, BuildEntries) {
  const std::string card = GameDatabase::skills().front().id;
  // valid_build() takes a record it may change, so the text is parsed into a local value for each
  // call.
  const auto check = [](const char* json, bool legacy) {
    Value build = Value::parse(json);
    return RunSave::valid_build(build, legacy);
  };
  const std::string one = R"([{"id": ")" + card + R"(", "star": 1, "copies": 1, "branch": 0}])";
  EXPECT_TRUE(check(one.c_str(), false));
  // The old form has no branch and may hold 4 copies at star 2. It passes when the legacy flag is
  // set and fails under the current rules.
  const std::string legacy = R"([{"id": ")" + card + R"(", "star": 2, "copies": 4}])";
  EXPECT_TRUE(check(legacy.c_str(), true));
  EXPECT_FALSE(check(legacy.c_str(), false));
  // Temper 1 on a star 2 card is refused, while the last case here accepts temper 4 on a star 3
  // card with a branch.
  const std::string tempered = R"([{"id": ")" + card + R"(", "star": 2, "copies": 1, "branch": 0, "temper": 1}])";
  EXPECT_FALSE(check(tempered.c_str(), false));
  const std::string twice = R"([{"id": ")" + card + R"(", "star": 1, "copies": 1, "branch": 0}, {"id": ")" + card +
                            R"(", "star": 1, "copies": 1, "branch": 0}])";
  EXPECT_FALSE(check(twice.c_str(), false));
  const std::string echo = R"([{"id": ")" + card + R"(", "star": 3, "copies": 1, "branch": 1, "echo": "ice"}])";
  EXPECT_FALSE(check(echo.c_str(), false));  // an echo needs the run to check it against

  Value build = Value::parse(R"([{"id": ")" + card + R"(", "star": 3.0, "copies": 1.0, "branch": 2.0, "temper": 4.0}])");
  ASSERT_TRUE(RunSave::valid_build(build));
  // The check also normalizes in place: 4.0 and 3.0 were read as doubles and are integers in the
  // same record afterwards.
  EXPECT_TRUE(build[0]["temper"].is_number_integer());
  EXPECT_TRUE(build[0]["star"].is_number_integer());
}

TEST_F(RunSaveTest, ChallengeMarkComesBackOnlyForALivingSeat) {
  // Picks the lowest rival id that is not the current opponent: 1, or 2 when the opponent is 1.
  int64_t target = 1;
  while (target == session.current_opponent_id) ++target;
  ASSERT_TRUE(DuelRival::set_challenge(session, target));
  Value data = saved();
  // In the file the mark is a single number at the top level, and the player's seat record is
  // written without it.
  EXPECT_EQ(data["challenge"], target);
  EXPECT_FALSE(data["participants"][0].contains(DuelRival::KEY));
  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(DuelRival::challenge_id(*restored), target);

  // The marked seat is out: drop its pair, its partner has the bye.
  Value& seat = data["participants"][static_cast<std::size_t>(target)];
  // Both values change together, because a seat with hp 0 that is not eliminated makes the whole
  // file refused.
  seat["hp"] = 0.0;
  seat["eliminated"] = true;
  Value pairs = make_array();
  for (const Value& pair : data["current_pairs"]) {
    if (pair["a"] == target || pair["b"] == target) {
      // With target 2 and a pair of a = 2 and b = 5, the pair is left out and bye_id becomes 5.
      // Other pairs are copied unchanged, so that the pairing still fits the seats that are alive.
      data["bye_id"] = pair["a"] == target ? pair["b"] : pair["a"];
    } else {
      pairs.push_back(pair);
    }
  }
  data["current_pairs"] = pairs;
  put(data);
  restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  // The run itself is kept; just the mark is lost, and -1 means that no seat is marked.
  EXPECT_EQ(DuelRival::challenge_id(*restored), -1);
}

TEST_F(RunSaveTest, MarkKeptOnTheSeatInTheFileIsNotTrusted) {
  int64_t target = 1;
  while (target == session.current_opponent_id) ++target;
  Value data = saved();
  ASSERT_FALSE(data.contains("challenge"));
  // Only `challenge` brings a mark back: a seat's own key is the file's word, not the player's.
  Value mark = make_dict();
  mark["owner"] = 0;
  mark["id"] = target;
  // The mark is planted on the player's seat and on a rival's, and neither may reach the restored
  // run.
  data["participants"][0][DuelRival::KEY] = mark;
  data["participants"][3][DuelRival::KEY] = mark;
  put(data);
  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(DuelRival::challenge_id(*restored), -1);
  EXPECT_FALSE(restored->participants[3].extra.contains(DuelRival::KEY));

  // A whole number counts whether stored as integer or double, but the same digits as text do not.
  // The others name no rival: 0 is the player, 8 is past the last seat, 7, and 1.5 is no id. A bad
  // mark never costs the run.
  const std::vector<std::pair<Value, int64_t>> cases = {
      {Value(target), target}, {Value(static_cast<double>(target)), target}, {Value(std::to_string(target)), -1},
      {Value(0), -1},          {Value(8), -1},                              {Value(1.5), -1}};
  for (const auto& [challenge, expected] : cases) {
    SCOPED_TRACE(challenge.dump());
    data["participants"][0][DuelRival::KEY] = 5;  // a mistyped leftover is dropped, never read
    data["challenge"] = challenge;
    put(data);
    restored = RunSave::restore(file);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(DuelRival::challenge_id(*restored), expected);
    // Saved again, the mark comes back the same.
    ASSERT_EQ(RunSave::write(*restored, file), Error::ok);
    const Value again = Value::parse(read_bytes(file));
    // A dropped mark must also stay out of the next file, so the key is expected only where a
    // valid target came back.
    EXPECT_EQ(again.contains("challenge"), expected >= 0);
    EXPECT_FALSE(again["participants"][0].contains(DuelRival::KEY));
  }
}

// A version 1 save of the opening shop whose row holds the given offers.
class LegacyShopTest : public RunSaveTest {
 protected:
  Value legacy(const std::vector<Value>& offers) {
    Value data = saved();
    data["version"] = 1;
    Value row = make_array();
    for (const Value& offer : offers) row.push_back(offer);
    data["participants"][0]["shop_offers"] = row;
    return data;
  }
  // An active school's card the player does not own, other than `except`.
  std::string free_card(const std::vector<std::string>& except) const {
    // Goes through the catalog in order and returns the first match, so the same session and
    // exclusions give the same card each time.
    for (const auto& skill : GameDatabase::skills()) {
      const bool active = std::find(session.active_schools.begin(), session.active_schools.end(), skill.school) !=
                          session.active_schools.end();
      const bool owned = GameSession::find_build_entry(session.get_player(), skill.id).has_value();
      if (active && !owned && std::find(except.begin(), except.end(), skill.id) == except.end()) return skill.id;
    }
    return "";
  }
  static Value offer(const std::string& id) { return ShopOffer::card(id).to_value(); }
};

TEST_F(LegacyShopTest, DuplicateAndOwnedOffersAreRedrawn) {
  // Buying first gives the seat a card it owns, which can then be put back into the row as an
  // offer that should not be there.
  ASSERT_TRUE(session.buy_offer(0).ok);
  const std::string owned = session.get_player().build.at(0).id;
  const std::string shown = free_card({owned});
  ASSERT_FALSE(shown.empty());
  Value data = legacy({offer(shown), offer(shown), offer(owned)});
  Value& player = data["participants"][0];
  player["order"] = owned;  // the order command refuses an owned card
  player["relics"] = Value::array({"oracle_eye"});  // the seat's odds hold for the new offers
  put(data);

  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  const TournamentSeat& seat = restored->get_player();
  EXPECT_FALSE(seat.order.has_value());
  // Copied so that the expected draws below are compared with the row as it was restored.
  const std::vector<ShopOffer> offers = seat.shop_offers;
  ASSERT_EQ(offers.size(), 3u);
  EXPECT_EQ(offers[0], ShopOffer::card(shown));

  // The walk marks the last slot (owned) and then the second (a repeat); the
  // draws come from the saved seed, excluding the build and the kept card,
  // and the first marked slot takes the last draw.
  Participant reserved = seat;
  // `reserved` is a local copy of the seat. Adding the kept card to its build makes the draw skip
  // it just like an owned card, without touching the restored run.
  reserved.build.push_back(BuildEntry{shown, 1, 1, 0, 0, ""});
  SeededRng draw(std::stoll(data["rng_seed"].get<std::string>()));
  const std::vector<ShopOffer> drawn = restored->_draw_offers(static_cast<int>(seat.level), 2, reserved, draw);
  ASSERT_EQ(drawn.size(), 2u);
  // Slots are marked in the order 2, 1 and two offers are drawn, so slot 2 gets drawn[1] and slot
  // 1 gets drawn[0].
  EXPECT_EQ(offers[2], drawn[1]);
  EXPECT_EQ(offers[1], drawn[0]);
  for (const ShopOffer& fresh : {offers[1], offers[2]}) {
    EXPECT_FALSE(fresh.mystery);
    EXPECT_NE(fresh.skill_id, shown);
    EXPECT_NE(fresh.skill_id, owned);
  }
  EXPECT_NE(offers[1].skill_id, offers[2].skill_id);
  // The mending draws leave the saved generator state as it was.
  EXPECT_EQ(std::to_string(restored->rng.state()), data["rng_state"].get<std::string>());

  // A clean row, and the same file in version 2, are read as they stand.
  const std::string other = free_card({owned, shown});
  // An empty record in the row is a valid empty slot and comes back as a default offer, not as
  // something to redraw.
  put(legacy({offer(shown), offer(other), make_dict()}));
  restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->get_player().shop_offers,
            (std::vector<ShopOffer>{ShopOffer::card(shown), ShopOffer::card(other), ShopOffer{}}));
  // `data` still holds the row with the repeat and the order for an owned card. Mending applies to
  // version 1, so under version 2 both are kept.
  data["version"] = 2;
  put(data);
  restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->get_player().shop_offers[1], ShopOffer::card(shown));
  EXPECT_EQ(restored->get_player().order, owned);
}

TEST_F(LegacyShopTest, AWeakMysteryCardGetsASchoolWithChoices) {
  // An active school and rarity of exactly two cards: with one of them shown,
  // a mystery card of that kind has a single choice left.
  std::string school;
  int rarity = 0;
  std::vector<std::string> cards;
  for (const auto& active : session.active_schools) {
    // The search stops at the first school and rarity with exactly two cards; a filled `cards`
    // ends the inner loop, and the check after it ends the outer one.
    for (int r = 1; r <= 4 && cards.empty(); ++r) {
      const auto ids = GameSession::_skills_of_school_and_rarity(active, r);
      if (ids.size() == 2) {
        school = active;
        rarity = r;
        cards = ids;
      }
    }
    if (!cards.empty()) break;
  }
  ASSERT_FALSE(cards.empty());
  const std::string other = free_card(cards);
  const int64_t cost = GameDatabase::rarity_price(rarity) - GameSession::MYSTERY_DISCOUNT;
  // One of the two cards is shown openly in slot 0, which leaves the hidden offer 2 - 1 = 1
  // candidate, fewer than the two it needs.
  Value data = legacy({offer(cards[0]), ShopOffer::hidden(school, rarity, cost).to_value(), offer(other)});
  data["round"] = 4;
  // The seat's mystery round is set to the run's round, 4, so that the hidden offer belongs to the
  // shop now open.
  data["participants"][0]["mystery_round"] = 4;
  put(data);

  auto restored = RunSave::restore(file);
  ASSERT_NE(restored, nullptr);
  const std::vector<ShopOffer> offers = restored->get_player().shop_offers;
  ASSERT_EQ(offers.size(), 3u);
  const ShopOffer& hidden = offers[1];
  ASSERT_TRUE(hidden.mystery);
  // The replacement may fall to a lower rarity but not rise. Its cost has to follow the new
  // rarity, and the open offers on both sides stay as they were.
  EXPECT_LE(hidden.rarity, rarity);
  EXPECT_EQ(hidden.cost, GameDatabase::rarity_price(hidden.rarity) - GameSession::MYSTERY_DISCOUNT);
  EXPECT_GE(restored->mystery_candidates(restored->get_player(), hidden.school, hidden.rarity, offers).size(), 2u);
  EXPECT_EQ(offers[0], ShopOffer::card(cards[0]));
  EXPECT_EQ(offers[2], ShopOffer::card(other));
  // The same file mends the same way.
  EXPECT_EQ((RunSave::restore(file)->get_player()).shop_offers, offers);
}

TEST_F(RunSaveTest, ClearRemovesTheFileAndItsTemporary) {
  // Called for the file it writes; the returned record is not needed.
  saved();
  write_bytes(FileIO::tmp_path(file), "partial");
  EXPECT_EQ(RunSave::clear(file), Error::ok);
  EXPECT_FALSE(FileIO::exists(file));
  EXPECT_FALSE(FileIO::exists(FileIO::tmp_path(file)));
  // Clearing again finds nothing to delete, and that counts as success.
  EXPECT_EQ(RunSave::clear(file), Error::ok);
}

TEST_F(RunSaveTest, ClearReportsWhatItCouldNotDelete) {
  // A non-empty folder cannot be deleted, whoever runs the test.
  const auto block = [](const std::filesystem::path& path) {
    std::filesystem::create_directories(path / "inside");
  };
  saved();
  // Blocks just the temporary file's path. The failure is reported, yet it must not keep the save
  // from being deleted.
  block(FileIO::tmp_path(file));
  EXPECT_EQ(RunSave::clear(file), Error::io_failed);
  EXPECT_FALSE(FileIO::exists(file));  // the save itself is gone
  // Removes the first obstacle, so the second half fails because of the save's own path alone.
  std::filesystem::remove_all(FileIO::tmp_path(file));

  block(file);
  EXPECT_EQ(RunSave::clear(file), Error::io_failed);
  EXPECT_EQ(RunSave::restore(file), nullptr);
  EXPECT_FALSE(FileIO::exists(FileIO::tmp_path(file)));
}

// Runs `body` where the folder cannot be changed but its file can be written:
// as root in a child process that has given up its rights, otherwise with the
// folder made read-only for the call. Answers what `body` answered, or
// nothing when the rights cannot be given up.
std::optional<int> in_locked_folder(const std::filesystem::path& folder, const std::function<int()>& body) {
  // Permission bits do not hold back root, so read-only mode would lock nothing there. For other
  // users the mode is enough, and it is set back afterwards so that the folder can be changed
  // again.
  if (::geteuid() != 0) {
    ::chmod(folder.c_str(), 0555);
    const int answer = body();
    ::chmod(folder.c_str(), 0755);
    return answer;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t NOBODY = 65534;
    // The group has to go first: once the effective user is no longer root, the process may not
    // change its group. Status 255 is kept for this failure, so `body` must answer 0 to 254.
    // _exit() ends the child without running the destructors and exit handlers copied from the
    // test process.
    if (::setegid(NOBODY) != 0 || ::seteuid(NOBODY) != 0) ::_exit(255);
    ::_exit(body());
  }
  int status = 0;
  // The order matters: the status may be examined only after waitpid() has returned this child,
  // and the exit code only if the child ended normally.
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) {
    return std::nullopt;
  }
  return WEXITSTATUS(status);
}

TEST(RunSaveClearTest, AFileThatCannotBeDeletedIsMadeUnrestorable) {
  TempFolder folder;
  const auto locked = folder.file("locked");
  ASSERT_EQ(FileIO::ensure_folder(locked), Error::ok);
  const auto file = locked / "run_save.json";
  GameSession session = test::started_session(3);
  ASSERT_EQ(RunSave::write(session, file), Error::ok);
  ASSERT_NE(RunSave::restore(file), nullptr);
  ::chmod(folder.path().c_str(), 0755);
  ::chmod(locked.c_str(), 0755);
  ::chmod(file.c_str(), 0666);

  // The modes set above let another user reach the folder and write the file. Expectations failing
  // in a child process would not reach the parent, so the result travels as a number: 0 when
  // clear() reported io_failed, otherwise 1.
  const auto answer = in_locked_folder(locked, [&file] { return RunSave::clear(file) == Error::io_failed ? 0 : 1; });
  if (!answer) GTEST_SKIP() << "cannot drop the rights to lock the folder";
  EXPECT_EQ(*answer, 0);  // the failure is reported
  // Deleting a file needs write access to its folder, while changing its content needs it on the
  // file alone. That is how the file can remain and still no longer give a run.
  EXPECT_TRUE(FileIO::exists(file));
  EXPECT_EQ(RunSave::restore(file), nullptr);  // and the finished round never resumes
}

TEST(RunSaveFileTest, DefaultPathIsInTheDataFolder) {
  TempFolder folder;
  // Has to come before the calls without a path, which find their file through this variable; the
  // final 1 replaces any value already set.
  setenv("VELKOR_DATA_DIR", folder.path().c_str(), 1);
  GameSession session = test::started_session(3);
  EXPECT_EQ(RunSave::write(session), Error::ok);
  EXPECT_TRUE(FileIO::exists(folder.file("run_save.json")));
  EXPECT_NE(RunSave::restore(), nullptr);
}

}  // namespace
}  // namespace velkor
