/*
 * Holds the answers that live ShopSeams install as SheetSources against the guide and facts code
 * asked directly. The card asked about is bought from the first shop of a fresh run, so the player
 * really owns it.
 */
#include "app/game_sheet_sources.h"

#include <gtest/gtest.h>

#include "app/shop_seams.h"
#include "facts/seal_facts.h"
#include "guide/card_growth.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/shop_services.h"

namespace velkor {
namespace {

TEST(GameSheetSourcesTest, StartUpInstallsTheGuidesAndFactsAnswers) {
  // Has to live to the end of the test, because the sources pointer is used down to the last
  // check.
  const ShopSeams seams;
  const SheetSources* sources = SheetSources::get();
  ASSERT_NE(sources, nullptr);

  GameSession game;
  game.setup_new_run(4, "Тестер");
  game.start_run("ignis");
  const std::string id = game.get_player().shop_offers[0].skill_id;
  // Without the purchase the build would have no entry for this card, and the temper check below
  // dereferences that entry.
  ASSERT_TRUE(game.buy_offer(0).ok);
  const TournamentSeat& p = game.get_player();
  EXPECT_EQ(sources->describe(p, game.active_schools, id), CardGrowth::describe(p, game.active_schools, id));
  EXPECT_FALSE(sources->describe(p, game.active_schools, id).rows.empty());
  // Below three stars there is no temper to describe.
  EXPECT_FALSE(sources->temper_gain(p, game.active_schools, *GameSession::find_build_entry(p, id)).has_value());
  EXPECT_EQ(sources->seal_effect("echo"), SealFacts::effect("echo"));
  // Equality alone would also hold for two empty texts, so the wording is pinned by a number it
  // must contain.
  EXPECT_NE(sources->seal_effect("echo").find("60"), std::string::npos);
  EXPECT_EQ(sources->seal_past(game, "echo"), SealFacts::past(&game, "echo"));
  EXPECT_EQ(sources->last_meeting(game), "");
  EXPECT_TRUE(sources->closes_goal(game, "", p.build).empty());}

}  // namespace
}  // namespace velkor
