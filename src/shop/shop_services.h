#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scoped_install.h"
#include "core/value.h"
#include "engine/vec2.h"
#include "run/duel_record.h"

namespace velkor {

namespace engine {
class Canvas;
class Control;
}  // namespace engine

struct SchoolCounts;

class AwakeningPickerPort;
class BuildOverlayPort;
class CardGrowthPort;
class CardImpactPort;
class FirstMovePort;
class GameSession;
class GuidePort;
class HeroLedgerPort;
class HeroPreviewPort;
class HeroSpeechPort;
class PathDialogPort;
class RelicDraftOverlayPort;
class RoundCardPort;
class ShopAdvicePort;
class ShopScreen;
class SkillGuidePort;
class TeamReportPort;

// The guide's summary of a finished duel, for tooltips.
using GuideFacts = std::function<std::string(const DuelRecord&)>;

// The shop's neighbours that call back into it, gathered once at start-up by
// the program (each owner installs its implementation). The port classes are
// declared in shop/ports/; include the ones you call or implement. The shop links none
// of them. A port left empty leaves its part of the shop out: entries that
// need it refuse silently and queries answer empty; the first use of each
// missing port is logged once.
struct ShopServices {
  std::shared_ptr<CardGrowthPort> card_growth;
  std::shared_ptr<ShopAdvicePort> shop_advice;
  std::shared_ptr<CardImpactPort> card_impact;
  std::shared_ptr<RoundCardPort> round_card;
  std::shared_ptr<HeroSpeechPort> hero_speech;
  std::shared_ptr<FirstMovePort> first_move;
  std::shared_ptr<AwakeningPickerPort> awakening;
  std::shared_ptr<SkillGuidePort> skill_guide;
  GuideFacts guide_facts;
  // The guide's forecast plate of the hero's figures after buying the offer
  // in `slot` (an owned card: slot -1), added to `parent` at width `w`; none
  // when nothing would change.
  std::function<engine::Control*(engine::Control& parent, const GameSession& game, const std::string& id, int slot,
                                 int w)>
      forecast_plate;
  std::function<std::unique_ptr<GuidePort>()> make_guide;
  std::function<std::unique_ptr<RelicDraftOverlayPort>()> make_relic_draft;
  std::function<std::unique_ptr<BuildOverlayPort>()> make_build_overlay;
  std::function<std::unique_ptr<PathDialogPort>()> make_path_dialog;
  std::function<std::unique_ptr<TeamReportPort>()> make_team_report;
  // The arena stage (0..7) of a round's duels for the living seat count and
  // table seed, and the hero figure of the large-card view's stage.
  std::function<int(int round, int living, int64_t seed)> arena_stage;
  // Hangs the hidden explanation of relic `id` on its sigil in the full
  // layout, shown at `corner` of the shop while the sigil is hovered.
  std::function<void(engine::Control& icon, ShopScreen& shop, const std::string& id, engine::Vec2 corner)> relic_note;
  // Paints the rune of a combo centred on `centre`, tinted by the counts.
  std::function<void(engine::Canvas& canvas, engine::Vec2 centre, double radius, std::string_view recipe,
                     const SchoolCounts& counts)>
      recipe_rune;
  std::function<std::unique_ptr<HeroPreviewPort>()> make_hero_preview;
  // Opens the hero profile over `host` for the player's seat, on its stats
  // page or (abilities_first) its abilities page, showing `clock`'s text when
  // one is given; answers the popup, already added to `host`, or null.
  using ProfileClock = std::function<std::string()>;
  // The large-card view's attribute band, one per view.
  std::function<std::shared_ptr<HeroLedgerPort>()> make_hero_ledger;
  std::function<engine::Control*(engine::Control& host, const GameSession& game, bool abilities_first,
                                 ProfileClock clock)>
      show_profile;

  // The services in use; empty until install.
  static const ShopServices& get();
  static void install(ShopServices services);
  // The names of the ports left empty, in field order; none once the
  // program has installed every neighbour.
  std::vector<std::string_view> unfilled() const;
  // Logs "shop: <port> is not installed" the first time a port is missed.
  static void missing(std::string_view port);

  // `services` installed until the scope ends, then the ones before them again.
  using Scope = ScopedInstall<ShopServices, &ShopServices::get, &ShopServices::install>;
};

}  // namespace velkor
