// Reading the saved 64-player series of a server checkpoint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/account_book.h"
#include "server/championship.h"
#include "server/server_checkpoint.h"

namespace velkor {
namespace {

constexpr const char* SERIES = "bcdefabcdefabcdefabcdefa";

// A 64-character key whose last two letters count in base 16, from a to p. Player 17 has 17 / 16 =
// 1 and 17 % 16 = 1 and so ends in "bb"; the keys stay distinct for i from 0 to 255.
std::string player(int i) { return std::string(62, 'b') + static_cast<char>('a' + i / 16) + static_cast<char>('a' + i % 16); }

// A series between the two qualification games.
Value paused_series() {
  AccountBook accounts;
  std::vector<std::string> users;
  for (int i = 0; i < 64; ++i) users.push_back(player(i));
  Championship series;
  series.open(SERIES, users, accounts);
  series.start();
  // Books every pool for its first player, so the game is over without a table before intermission
  // is called.
  for (std::size_t pool = 0; pool < Championship::POOLS; ++pool) series.uncontested(pool, series.d.pools[pool][0]);
  series.intermission(accounts);
  return series.d.to_value();
}

Value checkpoint_with(const Value& series) {
  Value value = make_dict();
  value["version"] = "1.9.9";
  value["generation"] = std::string(32, '0');
  value["accounts"] = make_dict();
  // The accounts use the same keys as the users of the series, one for each of its 64 players.
  for (int i = 0; i < 64; ++i) {
    value["accounts"][player(i)] = {{"nick", "Игрок"}, {"rating", 1000}, {"crowns", 0}, {"history", make_array()}};
  }
  value["tables"] = make_dict();
  value["series"] = {{SERIES, series}};
  value["team_series"] = make_dict();
  return value;
}

// Only the reason is passed on, for the failure message; the other two outputs of read are
// dropped.
bool restore(const Value& value, ServerState& state, std::string& why) {
  bool rewrite = false;
  std::string unfinished;
  return ServerCheckpoint::read(value, state, rewrite, unfinished, why);
}

TEST(GrandCheckpoint, ASeriesReturnsAsSavedWithItsMembers) {
  const Value saved = paused_series();
  ServerState state;
  std::string why;
  ASSERT_TRUE(restore(checkpoint_with(saved), state, why)) << why;
  EXPECT_EQ(state.series.at(SERIES), saved);
  // The checkpoint has no member list of its own, so reading must derive it from the series.
  EXPECT_EQ(state.grand_members.size(), 64u);
  EXPECT_EQ(state.grand_members.at(player(17)), SERIES);
}

}  // namespace
}  // namespace velkor
