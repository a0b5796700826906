/*
 * Connects the seams of the five subsystems one after another, from the arena to the team mode.
 */
#include "app/program_seams.h"

#include "app/arena_seams.h"
#include "app/online_seams.h"
#include "app/screen_seams.h"
#include "app/shop_seams.h"
#include "app/team_seams.h"

namespace velkor {

void ProgramSeams::install() {
  ArenaSeams::install();
  ShopSeams::install();
  ScreenSeams::install();
  OnlineSeams::install();
  TeamSeams::install();
}

}  // namespace velkor
