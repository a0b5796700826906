/*
 * Builds a repeatable shop state for display. It starts a regular run from a constant seed, then
 * overwrites the schools, the shared pool and the player's level, gold, build and offers with set
 * values. The argument selects either a small early state or a full late one.
 */
#include <algorithm>
#include <array>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "shop/shop_screen.h"

namespace velkor {

namespace {

constexpr int64_t DEMO_SEED = 18501;
constexpr std::array<std::string_view, 2> DEMO_BLOCKED = {"shadow", "necro"};
constexpr int DEMO_POOL = 60;
constexpr std::array<std::string_view, 5> FIRST_CARDS = {"ice_shard", "ice_rime", "poison_blood", "light_bolt",
                                                         "velkor_bolt"};
constexpr std::array<std::string_view, 4> MORE_CARDS = {"blood_thirst", "fire_ember", "tactics_stance",
                                                        "storm_static"};
constexpr std::array<std::string_view, 3> DEMO_OFFERS = {"poison_dart", "fire_blast", "light_barrier"};

bool blocked(std::string_view school) {
  return std::find(DEMO_BLOCKED.begin(), DEMO_BLOCKED.end(), school) != DEMO_BLOCKED.end();
}

// A one-star copy, as a purchase adds it: unknown, owned or past the slots
// is left out.
void add_copy(Participant& p, std::string_view id) {
  // Refusals are silent, so the order of the card lists matters: once the slots are full, later
  // ids are simply dropped.
  const bool owned = GameSession::find_build_entry(p, id).has_value();
  if (!GameDatabase::has_skill(id) || owned || static_cast<int>(p.build.size()) >= GameSession::max_slots(p)) return;
  BuildEntry entry;
  entry.id = std::string(id);
  entry.branch = 0;
  p.build.push_back(std::move(entry));
}

// The pointer leads into the build vector and holds only until the vector next grows. It is null
// if add_copy left the card out.
BuildEntry* entry_of(Participant& p, std::string_view id) {
  const auto found = std::find_if(p.build.begin(), p.build.end(), [&](const BuildEntry& e) { return e.id == id; });
  return found == p.build.end() ? nullptr : &*found;
}

}  // namespace

std::unique_ptr<GameSession> ShopScreen::demo_session(int slots) {
  auto game = std::make_unique<GameSession>();
  game->setup_new_run(DEMO_SEED, "Астра");
  game->set_named("preview_market", true);
  game->start_run("aurea");

  // Replaces the schools chosen by start_run. Each school lands in exactly one list, with 60
  // copies in the pool if active and 0 if blocked.
  game->active_schools.clear();
  game->blocked_schools.clear();
  game->shared_pool = SchoolCounts();
  for (const SchoolRecord& school : GameDatabase::schools()) {
    const bool out = blocked(school.id);
    (out ? game->blocked_schools : game->active_schools).push_back(school.id);
    game->shared_pool.set(school.id, out ? 0 : DEMO_POOL);
  }

  const bool full = slots == 9;
  TournamentSeat& player = game->participants[static_cast<std::size_t>(game->player_id)];
  // Set before the cards are added, because add_copy asks max_slots about this participant.
  player.level = full ? 6 : 2;
  player.gold = full ? 16 : 7;
  player.build.clear();
  for (std::string_view id : FIRST_CARDS) add_copy(player, id);
  if (full) {
    for (std::string_view id : MORE_CARDS) add_copy(player, id);
    if (BuildEntry* first = entry_of(player, FIRST_CARDS[0])) first->star = 2;
    if (BuildEntry* ember = entry_of(player, "fire_ember")) {
      ember->star = 3;
      ember->branch = 1;
      ember->temper = 2;
      // The echo is looked up for branch 1, the branch set above; the two must change together.
      ember->echo = game->path_school("fire_ember", 1);
    }
    player.first_move = "fire_ember";
  }

  std::vector<ShopOffer> offers;
  for (std::string_view id : DEMO_OFFERS) offers.push_back(ShopOffer::card(id));
  // The last of the three cards becomes a sealed offer, leaving two open ones.
  if (full) offers.back() = ShopOffer::hidden("lightning", 1, 1);
  player.shop_offers = offers;
  return game;
}

}  // namespace velkor
