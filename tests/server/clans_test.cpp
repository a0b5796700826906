/*
 * Tries the clan rules directly on a Clans object, with accounts, queues and the month handed in
 * by the test and no server around it. Requests return an empty string when done and the text of
 * the refusal otherwise. Results of a table are recorded player by player into a batch and
 * completed by finish_table(), while profile() shows a clan and also carries it into a new month.
 * The rows can be saved and restored, and a restore takes either the whole dictionary or nothing.
 */
#include "server/clans.h"

#include <gtest/gtest.h>

#include "run/seasons.h"

namespace velkor {
namespace {

constexpr int64_t JAN = 1767214800;  // 1 January 2026, 00:00 Moscow
// 31 days of 86400 seconds after JAN, which is 1 February, 00:00 Moscow.
constexpr int64_t FEB = 1769893200;

Value ask(const char* action, Value extra = make_dict()) {
  extra["type"] = "clan";
  extra["action"] = action;
  return extra;
}

class ClansTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Accounts k0 to k24: enough to fill a clan of 20 and still have players outside it.
    for (int i = 0; i < 25; ++i) {
      AccountRecord account;
      account.nick = "Игрок" + std::to_string(i);
      accounts[std::string("k").append(std::to_string(i))] = account;
    }
  }
  // The month defaults to JAN; a test passes 0 to ask outside a season.
  std::string request(const std::string& key, const Value& msg, int64_t month = JAN) {
    return clans.request(key, msg, accounts, queues, month);
  }
  std::string create(const std::string& key, const std::string& name) {
    return request(key, ask("create", {{"name", name}}));
  }
  std::string code_of(const std::string& key) { return clans.profile(key, accounts, JAN).clan.code; }

  AccountMap accounts;
  Value queues = make_dict();
  Clans clans;
};

TEST_F(ClansTest, CreateJoinLeaveAndKick) {
  // Spaces at the ends are dropped and each run of them inside becomes one, so the stored name
  // differs from the one sent.
  ASSERT_EQ(create("k0", "  Северный   ветер "), "");
  EXPECT_EQ(clans.name_for("k0"), "Северный ветер");
  const std::string code = code_of("k0");
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos);

  EXPECT_EQ(request("k1", ask("join", {{"code", code}})), "");
  EXPECT_EQ(request("k2", ask("join", {{"code", code}})), "");
  ClanProfile profile = clans.profile("k1", accounts, JAN);
  ASSERT_TRUE(profile.member);
  EXPECT_FALSE(profile.founder);
  ASSERT_EQ(profile.roll->members.size(), 3u);
  EXPECT_TRUE(profile.roll->members[0].founder);
  // Members are listed in the order they joined and counted from 0: k0 is 0, k1 is 1, k2 is 2.
  // Kick requests use the same positions.
  EXPECT_EQ(profile.self, 1u);
  EXPECT_EQ(profile.roll->members[2].nick, "Игрок2");
  const Value shown = profile.to_value();
  EXPECT_EQ(shown["members"][1]["self"], true);
  EXPECT_EQ(shown["clan"]["code"], code);

  // A member's new nick shows at once; with a names number, once that number grew.
  accounts["k2"].nick = "Новое";
  EXPECT_EQ(clans.profile("k0", accounts, JAN).roll->members[2].nick, "Новое");
  EXPECT_EQ(clans.profile("k0", accounts, JAN, 7).roll->members[2].nick, "Новое");
  accounts["k2"].nick = "Третье";
  // The number is still 7, so the list made for 7 is shown again with the old nick. A caller that
  // passes a number must raise it whenever a nick changes, as the 8 below does.
  EXPECT_EQ(clans.profile("k0", accounts, JAN, 7).roll->members[2].nick, "Новое");
  EXPECT_EQ(clans.profile("k0", accounts, JAN, 8).roll->members[2].nick, "Третье");
  accounts["k2"].nick = "Игрок2";

  // Refused by who asks: k1 is a member but not the founder. The next request comes from the
  // founder and fails because position 7 is past the three members.
  EXPECT_EQ(request("k1", ask("kick", {{"member", 2}})), Clans::FOUNDER_ONLY);
  EXPECT_EQ(request("k0", ask("kick", {{"member", 7}})), Clans::NO_SUCH_MEMBER);
  EXPECT_EQ(request("k0", ask("kick", {{"member", 2}})), "");
  EXPECT_EQ(clans.name_for("k2"), "");

  // The founder leaving passes the clan to the oldest member; the last one dissolves it.
  EXPECT_EQ(request("k0", ask("leave")), "");
  EXPECT_TRUE(clans.profile("k1", accounts, JAN).founder);
  EXPECT_EQ(request("k1", ask("leave")), "");
  EXPECT_TRUE(clans.rows().empty());
  EXPECT_EQ(request("k3", ask("join", {{"code", code}})), Clans::NOT_FOUND);
  EXPECT_EQ(create("k3", "северный ВЕТЕР"), "");  // the name is free again
}

TEST_F(ClansTest, Refusals) {
  ASSERT_EQ(create("k0", "Волки"), "");
  const std::string code = code_of("k0");
  EXPECT_EQ(request("k1", ask("join", {{"code", code}}), 0), Clans::NO_SEASON);
  // A key without an account gets the same refusal as a request outside a season.
  EXPECT_EQ(request("stranger", ask("join", {{"code", code}})), Clans::NO_SEASON);
  // An entry under the player's key is enough to count as searching, even an empty one. It is
  // erased again so that the refusals below have their own causes.
  queues["k1"] = make_dict();
  EXPECT_EQ(request("k1", ask("join", {{"code", code}})), Clans::SEARCHING);
  queues.erase("k1");

  // The first name differs from the taken one only in case. "ab" is too short and the 23
  // characters of the long one are too many, while "a!b" fails by its sign and not by its length.
  const std::pair<std::string, std::string> names[] = {
      {"волки", Clans::NAME_TAKEN}, {"ab", Clans::BAD_NAME},  {"!!??", Clans::BAD_NAME},
      {"Очень длинное имя клана", Clans::BAD_NAME}, {"a!b", Clans::BAD_NAME}};
  for (const auto& [name, refusal] : names) EXPECT_EQ(create("k1", name), refusal) << name;
  EXPECT_EQ(create("k0", "Другие"), Clans::ALREADY_MEMBER);
  EXPECT_EQ(request("k0", ask("join", {{"code", code}})), Clans::ALREADY_MEMBER);
  // Codes consist of the digits and A to F, so this one cannot belong to a clan by chance.
  EXPECT_EQ(request("k1", ask("join", {{"code", "ZZZZZZ"}})), Clans::NOT_FOUND);
  EXPECT_EQ(request("k1", ask("leave")), Clans::NOT_MEMBER);
  EXPECT_EQ(request("k1", ask("kick", {{"member", 0}})), Clans::NOT_MEMBER);
  EXPECT_EQ(request("k1", ask("dance")), Clans::UNKNOWN_ACTION);

  // The founder and k1 to k19 make 20 members, so k20 would be the 21st.
  for (int i = 1; i < 20; ++i) ASSERT_EQ(request(std::string("k").append(std::to_string(i)), ask("join", {{"code", code}})), "");
  EXPECT_EQ(request("k20", ask("join", {{"code", code}})), Clans::FULL);
}

TEST_F(ClansTest, PointsResultsAndTheMonthsFirstClan) {
  ASSERT_EQ(create("k0", "Волки"), "");
  ASSERT_EQ(create("k1", "Совы"), "");
  // The rank compares clans with one another, so the results are read only after finish_table(),
  // once both clans' players are recorded.
  ClanBatch batch;
  Value first = {{"id", "t1"}, {"teams", false}, {"place", 1}};
  Value third = {{"id", "t1"}, {"teams", false}, {"place", 3}};
  Value loner = {{"id", "t1"}, {"teams", false}, {"place", 2}};
  clans.record("k0", accounts, first, JAN, batch);
  clans.record("k1", accounts, third, JAN, batch);
  clans.record("k5", accounts, loner, JAN, batch);  // no clan
  // The same table for the same player adds nothing: the total below stays 10 and does not become
  // 20.
  Value again = first;
  clans.record("k0", accounts, again, JAN, batch);  // already counted
  // A technical repeat brings neither points nor a result. The total of 12 further down confirms
  // it: 6 for the third place and 6 for the team win.
  Value repeat = {{"id", "t2"}, {"teams", true}, {"place", 2}, {"technical_repeat", true}};
  clans.record("k1", accounts, repeat, JAN, batch);
  clans.finish_table(batch);
  EXPECT_EQ(first["clan_result"], Value({{"clan", "Волки"}, {"points", 10}, {"total", 10}, {"rank", 1}}));
  EXPECT_EQ(third["clan_result"], Value({{"clan", "Совы"}, {"points", 6}, {"total", 6}, {"rank", 2}}));
  EXPECT_FALSE(loner.contains("clan_result"));
  EXPECT_FALSE(repeat.contains("clan_result"));

  Value team_win = {{"id", "t3"}, {"teams", true}, {"place", 1}};
  clans.record("k1", accounts, team_win, JAN, batch);
  clans.finish_table(batch);
  EXPECT_EQ(team_win["clan_result"]["total"], 12);
  // With 12 points against 10 the second clan overtakes the first.
  EXPECT_EQ(team_win["clan_result"]["rank"], 1);

  const ClanProfile board = clans.profile("k9", accounts, JAN);
  EXPECT_FALSE(board.member);
  const Value shown = board.to_value();
  ASSERT_EQ(shown["board"].size(), 2u);
  EXPECT_EQ(shown["board"][0]["name"], "Совы");
  EXPECT_FALSE(shown["board"][0].contains("code"));  // codes are for members only

  // A new month: the first clan's members earn the frame and points start again.
  const ClanProfile next = clans.profile("k1", accounts, FEB);
  // Asking for a profile with the later month is what closes the old one. The month's points go
  // back to 0, while the total over all months keeps its 12.
  EXPECT_EQ(next.clan.points, 0);
  EXPECT_EQ(next.clan.total, 12);
  EXPECT_TRUE(Seasons::has_frame(accounts["k1"].rest, "clan"));
  EXPECT_FALSE(Seasons::has_frame(accounts["k0"].rest, "clan"));
}

TEST_F(ClansTest, RestoreRoundTripAndRefusals) {
  ASSERT_EQ(create("k0", "Волки"), "");
  ASSERT_EQ(request("k1", ask("join", {{"code", code_of("k0")}})), "");
  ASSERT_EQ(create("k2", "Совы"), "");
  // Taken as a copy, so each case below can spoil its own and start again from sound rows.
  const Value saved = clans.rows();
  Clans restored;
  ASSERT_TRUE(restored.restore(saved, accounts));
  EXPECT_EQ(restored.rows(), saved);
  EXPECT_EQ(restored.name_for("k1"), "Волки");

  const std::string wolves = code_of("k0");
  const std::string owls = code_of("k2");
  struct Case {
    const char* what;
    std::function<void(Value&)> spoil;
  };
  // Each case breaks a single rule and leaves the rest sound. The founder k5, for example, has an
  // account, so only the missing membership can be the reason.
  const Case cases[] = {
      {"not a dictionary", [](Value& v) { v = make_array(); }},
      {"a member without an account", [&](Value& v) { v[wolves]["members"].push_back("ghost"); }},
      {"a member in two clans", [&](Value& v) { v[owls]["members"].push_back("k1"); }},
      {"names equal ignoring case", [&](Value& v) { v[owls]["name"] = "ВОЛКИ"; }},
      {"a bad name", [&](Value& v) { v[owls]["name"] = "x"; }},
      {"a negative counter", [&](Value& v) { v[owls]["points"] = -1; }},
      {"a real counter", [&](Value& v) { v[owls]["total"] = 2.5; }},
      {"a founder outside the clan", [&](Value& v) { v[owls]["founder"] = "k5"; }},
      {"no members", [&](Value& v) { v[owls]["members"] = make_array(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Value spoiled = saved;
    c.spoil(spoiled);
    Clans fresh;
    EXPECT_FALSE(fresh.restore(spoiled, accounts));
    // One bad clan refuses the whole restore: the sound one beside it is not kept either.
    EXPECT_TRUE(fresh.rows().empty());
  }
}

}  // namespace
}  // namespace velkor
