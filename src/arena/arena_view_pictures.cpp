// The pictures a duel shows, readied when it is set up: a frame that decodes
// a picture, cuts an atlas cell or builds a name to look one up is a visible
// hitch, so the frames only find what was readied here.
#include <string_view>

#include "arena/arena_view.h"
#include "arena/familiar_view.h"
#include "arena/strike_trails.h"
#include "arena/velkor_hud.h"
#include "battle/battle_engine.h"
#include "catalog/game_database.h"

namespace velkor {

void ArenaView::_ready_duel_pictures() {
  for (const BattleSide& side : engine->sides) {
    // A side's summons are its hero's companion, plainly or under a mark,
    // and the griffin its egg hatches.
    (void)FamiliarView::texture(side.hero_id);
    if (side.has_relic(RelicId::griffin_egg)) (void)FamiliarView::texture(BattleEngine::GRIFFIN_FAMILIAR);
    // Its relics' icons, on their badges, proc runes and target plates.
    for (const RelicId code : side.relics.codes()) (void)_relic_icon(code);
  }
  (void)_source_picture();
  VelkorHud::ready_pictures();
  StrikeTrails::ready_pictures();
}

void ArenaView::_ready_stage_picture() { (void)scenery.cell(stage); }

const AssetLoader::TexturePtr& ArenaView::_relic_icon(RelicId code) {
  static const AssetLoader::TexturePtr none;
  const auto position = static_cast<std::size_t>(code);
  if (position >= _relic_icons.size()) return none;
  std::optional<AssetLoader::TexturePtr>& slot = _relic_icons[position];
  if (!slot) slot = AssetLoader::relic_icon(GameDatabase::relic(code).id);  // a miss is kept as null
  return *slot;
}

const AssetLoader::TexturePtr& ArenaView::_relic_icon(std::string_view relic_id) {
  return _relic_icon(GameDatabase::relic_code(relic_id));
}

}  // namespace velkor
