// The run save: a refusal or a run that goes on like any other.
#include "battle/battle_engine.h"
#include "fuzz_file.h"
#include "run/game_session.h"
#include "run/run_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkor;
  std::unique_ptr<GameSession> game = RunSave::restore(fuzz::write_scratch("run_save.json", data, size));
  if (!game) return 0;
  // A restored run survives a round of commands: the shop, the duel, the settlement.
  for (int slot = 0; slot < 3; ++slot) (void)game->buy_offer(slot);
  (void)game->refresh_shop();
  if (!game->round_finished && !game->tournament_over()) {
    std::unique_ptr<BattleEngine> duel = game->create_player_battle();
    if (duel) {
      duel->silent = true;
      game->finish_round(duel->simulate_to_end());
    }
  }
  return 0;
}
