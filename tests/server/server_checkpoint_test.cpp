/*
 * Checks which saved checkpoints the server takes back and what it writes itself. Most tests start
 * from saved(), a small valid checkpoint, change a part of it and pass it to restore, which runs
 * the header check and then the reading proper. A refusal shows in ok and why, or in unfinished
 * when an older version still had something live. The writing side is covered by to_value and
 * version_tag, which work from a ServerState built in memory.
 */
#include "server/server_checkpoint.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "server/grand_cup_state.h"

namespace velkor {
namespace {

// Keys of the two accounts in saved(). A table that seats A and B therefore has humans the
// checkpoint knows.
const std::string A(64, 'a');
const std::string B(64, 'b');

// The smallest account the refusal tests start from. The types matter: rating is an integer,
// history a list and nick a text, and each of these is broken in turn further down.
Value account(const std::string& nick = "Игрок") {
  return {{"nick", nick}, {"rating", 1000}, {"hero", "ember"}, {"crowns", 0}, {"history", make_array()}};
}

Value table(const std::string& id, const Value& users) {
  Value seats = make_array();
  // One empty seat per user, because a table whose seats and users differ in number is refused.
  for (std::size_t i = 0; i < users.size(); ++i) seats.push_back(make_dict());
  return {{"table", {{"id", id}, {"users", users}, {"seats", seats}}}, {"game", {{"round", 1}}}};
}

// Only the version tag follows the argument; hero_rules stays at "1.9.9", so an older tag alone
// does not make the hero statistics old. Nothing is live and there is no test_project, which makes
// this a checkpoint for a plain server.
Value saved(const std::string& version = "1.9.9") {
  Value value = make_dict();
  value["version"] = version;
  value["generation"] = std::string(32, '0');
  value["accounts"] = make_dict();
  value["accounts"][A] = account();
  value["accounts"][B] = account("Второй");
  value["tables"] = make_dict();
  value["series"] = make_dict();
  value["clans"] = make_dict();
  value["reviews"] = make_dict();
  value["hero_totals"] = make_dict();
  value["hero_rules"] = "1.9.9";
  value["hero_archive"] = make_dict();
  value["team_series"] = make_dict();
  return value;
}

// An eight-seat table of A, B and six computer seats.
Value eight_seats(const std::string& id) {
  // The humans hold seats 0 and 1, so the computer keys start at 2: for "t1" they run from
  // "cpu:t1:2" to "cpu:t1:7".
  Value users = Value::array({A, B});
  for (int seat = 2; seat < 8; ++seat) users.push_back("cpu:" + id + ":" + std::to_string(seat));
  return table(id, users);
}

struct Outcome {
  bool ok = false;
  std::string unfinished;
  std::string why;
  bool rewrite = false;
  ServerState state;
};

// An empty test_project stands for a plain server.
Outcome restore(const Value& value, std::string_view test_project = "") {
  Outcome outcome;
  // The && keeps read from running after a refused header, so state then stays as constructed and
  // unfinished and why still hold what the header check left there.
  outcome.ok = ServerCheckpoint::check_header(value, test_project, outcome.unfinished, outcome.why) &&
               ServerCheckpoint::read(value, outcome.state, outcome.rewrite, outcome.unfinished, outcome.why);
  return outcome;
}

// Older tags are matched whole against a list, not compared as numbers. "1.6.4" is unknown
// although "1.6.16" is older, and "1.8.0" is listed with "+friendly" but not with "+filled".
TEST(ServerCheckpoint, OlderTagsAreTheSeventyOneOfTheList) {
  const auto& tags = ServerCheckpoint::older_tags();
  EXPECT_EQ(tags.size(), 71u);
  // A set drops duplicates, so the equal size shows that no tag is listed twice.
  EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), 71u);
  EXPECT_EQ(ServerCheckpoint::classify("1.6.16"), ServerCheckpoint::Tag::older);
  EXPECT_EQ(ServerCheckpoint::classify("1.8.0+friendly"), ServerCheckpoint::Tag::older);
  EXPECT_EQ(ServerCheckpoint::classify("1.8.0+filled"), ServerCheckpoint::Tag::unknown);
  EXPECT_EQ(ServerCheckpoint::classify("1.6.4"), ServerCheckpoint::Tag::unknown);
  EXPECT_EQ(ServerCheckpoint::classify("1.9.8+filled"), ServerCheckpoint::Tag::older);
  EXPECT_EQ(ServerCheckpoint::classify("1.9.9+filled"), ServerCheckpoint::Tag::current);
  EXPECT_EQ(ServerCheckpoint::classify("2.0.0"), ServerCheckpoint::Tag::unknown);
}

TEST(ServerCheckpoint, WrittenStateReadsBackTheSame) {
  ServerState state;
  AccountRecord first;
  first.nick = "Игрок";
  first.rating = 1234;
  first.rest["hero"] = "ember";
  first.rest["journey"] = {{"xp", 12}, {"share", 0.25}};
  // Both accounts are needed: the table below seats A and B, and a human without an account would
  // make the reading fail.
  state.accounts[A] = first;
  state.accounts[B] = AccountRecord{};
  TableCheckpoint live;
  ASSERT_TRUE(TableCheckpoint::from_value(eight_seats("t1"), live));
  state.tables["t1"] = live;
  state.reviews["r1"] = {{"at", 5}};

  const Value value = ServerCheckpoint::to_value(state, "feed");
  EXPECT_EQ(value["version"], "1.9.9");
  EXPECT_EQ(value["generation"], "feed");
  std::vector<std::string> keys;
  for (const auto& [key, entry] : value.items()) keys.push_back(key);
  const std::vector<std::string> order = {"version",     "generation",   "accounts",   "tables",
                                          "series",      "clans",        "reviews",    "hero_totals",
                                          "hero_rules",  "hero_archive", "team_series"};
  // Compared as a list, so the order of the top-level keys is fixed too, not just their presence.
  EXPECT_EQ(keys, order);

  const Outcome back = restore(value);
  ASSERT_TRUE(back.ok) << back.why;
  EXPECT_FALSE(back.rewrite);
  EXPECT_EQ(back.state.accounts.at(A).to_value(), first.to_value());
  EXPECT_EQ(back.state.tables.at("t1").to_value(), live.to_value());
  // Membership was never set in the state above and is no key of the written value: reading
  // rebuilds it from the users of each table.
  EXPECT_EQ(back.state.membership.at(A), "t1");
  EXPECT_EQ(back.state.membership.at(B), "t1");
  EXPECT_EQ(back.state.reviews, state.reviews);
  // Same state, same bytes.
  EXPECT_EQ(ServerCheckpoint::to_value(back.state, "feed"), value);
}

// The suffix comes from the marks on the live tables, with filled winning over friendly. The three
// tables are copies of one, with the same id and players, which read would refuse; version_tag
// looks only at the marks.
TEST(ServerCheckpoint, VersionTagFollowsTheLiveTables) {
  ServerState state;
  state.accounts[A] = AccountRecord{};
  state.accounts[B] = AccountRecord{};
  TableCheckpoint plain;
  TableCheckpoint::from_value(eight_seats("t1"), plain);
  TableCheckpoint friendly = plain;
  friendly.edit_table()["friendly"] = true;
  TableCheckpoint filled = plain;
  filled.edit_table()["filled"] = true;
  state.tables["t1"] = friendly;
  EXPECT_EQ(ServerCheckpoint::version_tag(state), "1.9.9+friendly");
  state.tables["t2"] = filled;
  EXPECT_EQ(ServerCheckpoint::version_tag(state), "1.9.9+filled");
  state.tables.erase("t1");
  // A plain table beside the filled one does not weaken the tag: one filled table is enough.
  state.tables["t0"] = plain;
  EXPECT_EQ(ServerCheckpoint::version_tag(state), "1.9.9+filled");
}

TEST(ServerCheckpoint, OlderTagsWithoutLiveTablesAreReadAndRewritten) {
  const Outcome outcome = restore(saved("1.9.8"));
  ASSERT_TRUE(outcome.ok) << outcome.why;
  // Set for an older tag, while a checkpoint that already has the current tag leaves it false.
  EXPECT_TRUE(outcome.rewrite);
  EXPECT_EQ(outcome.state.accounts.size(), 2u);
}

TEST(ServerCheckpoint, OlderTagsWithSomethingLiveNameTheUnfinishedVersion) {
  for (const char* key : {"tables", "series", "team_series"}) {
    SCOPED_TRACE(key);
    Value value = saved("1.9.8+filled");
    // Under "series" and "team_series" this is not even a valid entry, yet the version is still
    // named: with an older tag it is enough that something is there.
    value[key]["x"] = eight_seats("x");
    const Outcome outcome = restore(value);
    EXPECT_FALSE(outcome.ok);
    // The whole tag is reported, suffix included.
    EXPECT_EQ(outcome.unfinished, "1.9.8+filled");
  }
}

TEST(ServerCheckpoint, RefusesWhatItCannotTakeOver) {
  struct Case {
    const char* name;
    Value value;
  };
  std::vector<Case> cases;
  // Every case gets a fresh saved() with its own change, so no case sees the damage done by
  // another. The parameter is auto because each lambda has its own type.
  const auto with = [&](const char* name, auto change) {
    Value value = saved();
    change(value);
    cases.push_back({name, std::move(value)});
  };
  with("unknown version", [](Value& v) { v["version"] = "2.0.0"; });
  with("no version", [](Value& v) { v.erase("version"); });
  with("closed-test checkpoint on a plain server", [](Value& v) { v["test_project"] = "123"; });
  with("accounts not a dictionary", [](Value& v) { v["accounts"] = make_array(); });
  with("tables missing", [](Value& v) { v.erase("tables"); });
  // 1000.0 has the right value but the wrong type: a real is not accepted for an integer.
  with("real rating", [](Value& v) { v["accounts"][A]["rating"] = 1000.0; });
  with("missing crowns", [](Value& v) { v["accounts"][A].erase("crowns"); });
  with("history not a list", [](Value& v) { v["accounts"][A]["history"] = make_dict(); });
  with("nick not a text", [](Value& v) { v["accounts"][A]["nick"] = 5; });
  with("account of a computer seat", [](Value& v) { v["accounts"]["cpu:t:1"] = account(); });
  with("reviews not a dictionary", [](Value& v) { v["reviews"] = make_array(); });
  with("clans not a dictionary", [](Value& v) { v["clans"] = "x"; });
  with("team series not a dictionary", [](Value& v) { v["team_series"] = make_array(); });
  // Tag and tables must agree both ways: this case has the suffix without a filled table, the next
  // a filled table without the suffix.
  with("filled tag without a filled table", [](Value& v) { v["version"] = "1.9.9+filled"; });
  with("filled table under the plain tag", [](Value& v) {
    v["tables"]["t1"] = eight_seats("t1");
    v["tables"]["t1"]["table"]["filled"] = true;
  });
  with("table id differs from its key", [](Value& v) { v["tables"]["t1"] = eight_seats("t2"); });
  with("table without game", [](Value& v) {
    v["tables"]["t1"] = eight_seats("t1");
    v["tables"]["t1"].erase("game");
  });
  // Leaves eight users with seven seats.
  with("one seat fewer than users", [](Value& v) {
    v["tables"]["t1"] = eight_seats("t1");
    v["tables"]["t1"]["table"]["seats"].erase(0);
  });
  // B still sits at the table, but its account is gone.
  with("human without an account", [](Value& v) {
    v["tables"]["t1"] = eight_seats("t1");
    v["accounts"].erase(B);
  });
  // A and B sit at both tables, while membership can name only one table per player.
  with("player at two tables", [](Value& v) {
    v["tables"]["t1"] = eight_seats("t1");
    v["tables"]["t2"] = eight_seats("t2");
  });
  with("only computer seats", [](Value& v) {
    v["tables"]["t1"] = table("t1", Value::array({"cpu:t1:0", "cpu:t1:1", "cpu:t1:2", "cpu:t1:3"}));
  });
  // Two seats are accepted only for a pool of a running grand cup, and this table has no cup mark.
  with("short plain table outside a cup", [](Value& v) { v["tables"]["t1"] = table("t1", Value::array({A, B})); });
  with("friendly table naming a grand cup", [](Value& v) {
    v["tables"]["t1"] = table("t1", Value::array({A, B}));
    v["tables"]["t1"]["table"]["friendly"] = true;
    v["tables"]["t1"]["table"]["series"] = "c1";
  });
  with("friendly mark that is no boolean", [](Value& v) {
    v["tables"]["t1"] = eight_seats("t1");
    v["tables"]["t1"]["table"]["friendly"] = 1;
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = restore(c.value);
    // A refusal must give a reason and leave unfinished empty, which tells it apart from an older
    // checkpoint with live tables.
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.why.empty());
    EXPECT_TRUE(outcome.unfinished.empty());
  }
}

// A test project has to match exactly: another project is refused, and so is a checkpoint that
// names none on a server that expects one. The opposite case, a project on a plain server, is
// among the refusals above.
TEST(ServerCheckpoint, EditionOfTheCheckpointMustMatchTheServer) {
  Value test = saved();
  test["test_project"] = "123";
  EXPECT_TRUE(restore(test, "123").ok);
  EXPECT_FALSE(restore(test, "456").ok);
  EXPECT_FALSE(restore(saved(), "123").ok);
}

// The hero_rules entry decides, not the version tag, which is current throughout. Totals counted
// under other rules move to the archive under the name of those rules, and the live totals start
// empty.
TEST(ServerCheckpoint, HeroStatisticsOfOlderRulesGoToTheArchive) {
  Value older = saved();
  older["hero_totals"] = {{"solo", {{"ember", {{"games", 3}}}}}};
  older["hero_rules"] = "1.9.8";
  Outcome outcome = restore(older);
  ASSERT_TRUE(outcome.ok) << outcome.why;
  EXPECT_TRUE(outcome.state.hero_totals.empty());
  EXPECT_EQ(outcome.state.hero_archive["1.9.8"], older["hero_totals"]);

  // Without a rules entry the totals are still kept, under the fixed archive name "pre-1.8.9".
  older.erase("hero_rules");
  outcome = restore(older);
  ASSERT_TRUE(outcome.ok) << outcome.why;
  EXPECT_EQ(outcome.state.hero_archive["pre-1.8.9"], older["hero_totals"]);

  Value present = saved();
  // saved() already names the current rules, so here the same totals stay live.
  present["hero_totals"] = older["hero_totals"];
  outcome = restore(present);
  ASSERT_TRUE(outcome.ok) << outcome.why;
  EXPECT_EQ(outcome.state.hero_totals, present["hero_totals"]);
}

// A two-seat table is accepted only if its cup exists, is playing past stage 0 and has an
// unfinished pool with exactly these players. cup_with builds such a pair of cup and table, and
// each case then breaks one link between them.
TEST(ServerCheckpoint, ShortTablesMustBeAPoolOfAPlayingGrandCup) {
  const auto cup_with = [&](auto change) {
    Value value = saved();
    GrandCupState series;
    series.id = "c1";
    series.stage = 1;
    series.playing = true;
    series.pools = {{A, B}};
    // The bare subscript inserts a default entry, which enters the player in the cup. The case
    // "player not in the cup" removes B's again.
    series.score[A];
    series.score[B];
    value["series"]["c1"] = series.to_value();
    value["tables"]["t1"] = table("t1", Value::array({A, B}));
    Value& state = value["tables"]["t1"]["table"];
    state["cup"] = true;
    state["series"] = "c1";
    // An index into the cup's pools. There is one pool, so 0 is the only valid value and 1 is out
    // of range.
    state["pool"] = 0;
    // Runs after everything is filled in, so a case can overwrite any part of the cup or the
    // table.
    change(value);
    return value;
  };
  // The unchanged pair must pass first; otherwise the refusals below could come from a fault they
  // all share.
  const Outcome good = restore(cup_with([](Value&) {}));
  ASSERT_TRUE(good.ok) << good.why;
  // Rebuilt on reading: the checkpoint holds the cup, not this lookup from player to cup.
  EXPECT_EQ(good.state.grand_members.at(A), "c1");

  struct Case {
    const char* name;
    Value value;
  };
  // The "pool of other players" case has the same two players in reverse, so the order of the
  // users has to match the pool as well. As with ratings, a pool of 0.0 is refused for being a
  // real.
  const Case cases[] = {
      {"not a cup table", cup_with([](Value& v) { v["tables"]["t1"]["table"]["cup"] = false; })},
      {"a team table", cup_with([](Value& v) { v["tables"]["t1"]["table"]["teams"] = true; })},
      {"unknown cup", cup_with([](Value& v) { v["tables"]["t1"]["table"]["series"] = "c9"; })},
      {"cup not playing", cup_with([](Value& v) { v["series"]["c1"]["playing"] = false; })},
      {"cup at stage 0", cup_with([](Value& v) { v["series"]["c1"]["stage"] = 0; })},
      {"pool out of range", cup_with([](Value& v) { v["tables"]["t1"]["table"]["pool"] = 1; })},
      {"pool as a real", cup_with([](Value& v) { v["tables"]["t1"]["table"]["pool"] = 0.0; })},
      {"pool already finished", cup_with([](Value& v) { v["series"]["c1"]["finished"] = {0}; })},
      {"pool of other players", cup_with([](Value& v) { v["series"]["c1"]["pools"][0] = {B, A}; })},
      {"player not in the cup", cup_with([](Value& v) { v["series"]["c1"]["score"].erase(B); })},
      {"friend rooms at a cup table",
       cup_with([](Value& v) { v["tables"]["t1"]["table"]["friend_rooms"] = {{"ABC", {A}}}; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(restore(c.value).ok);
  }
}

}  // namespace
}  // namespace velkor
