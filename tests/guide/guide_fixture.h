#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "guide/skill_notes.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor::test {

// A tournament mirrored as online (every school in play, every pool 40), its
// player's seat set up by hand: cards owned, offers on the row, gold and level.
class GuideFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    game.setup_new_run(7, "Тестер");
    game.start_run("ignis");
    game.online = true;
    game.active_schools.assign(GameDatabase::SCHOOL_ORDER.begin(), GameDatabase::SCHOOL_ORDER.end());
    seat().build.clear();
    seat().recipe.reset();
    seat().gold = 100;
    seat().level = 6;
    offer({});
  }

  TournamentSeat& seat() { return game.participants[static_cast<std::size_t>(game.player_id)]; }

  // The first `count` cards of a school.
  static std::vector<std::string> cards(std::string_view school, int count, int skip = 0) {
    std::vector<std::string> ids = GameDatabase::skills_for_school(school);
    return {ids.begin() + skip, ids.begin() + skip + count};
  }

  void own(const std::vector<std::string>& ids) {
    for (const auto& id : ids) {
      BuildEntry entry = SkillNotes::bare_entry(id);
      entry.branch = 0;
      seat().build.push_back(entry);
    }
  }

  void offer(const std::vector<std::string>& ids) {
    std::vector<ShopOffer> row;
    for (const auto& id : ids) row.push_back(ShopOffer::card(id));
    seat().shop_offers = row;
  }

  GameSession game;
};

}  // namespace velkor::test
