#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/band_cell.h"
#include "screens/band_view.h"
#include "screens/stat_change.h"
#include "screens/stat_snapshot.h"

namespace velkor {

class GameSession;
namespace engine {
class Control;
class Tween;
}

// What changes in the hero's numbers: the comparison of two stat snapshots
// and the forecast of a purchase (static, pure over the snapshots; the
// forecast runs the purchase on a scratch copy of the seat through
// HeroStats::preview and never changes the session), and the shop's
// attribute band: one object per large-card view, kept across its rebuilds,
// that remembers the last snapshot so the cells whose values changed flash.
class HeroLedger {
 public:
  static constexpr std::string_view MINT = "#89efd1";
  static constexpr std::string_view ROSE = "#ffa28d";  // callers tell losses by this tint
  static constexpr std::array<std::string_view, 3> BASE{"atk", "hp", "mana"};
  static constexpr int MAX_CELLS = 5;
  // The metadata key of a widget's detail, [heading, note, extra], that the
  // shop's detail strip shows.
  static constexpr std::string_view DETAIL = "tavern_detail";
  // The flash of a changed value: brightness, scale and their return times.
  static constexpr float FLASH_GAIN = 1.35f;
  static constexpr double FLASH_SCALE = 1.09;
  static constexpr double SCALE_BACK = 0.35;
  static constexpr double COLOUR_BACK = 0.45;
  // The longest cell title, at size 17, that keeps a whole origin name.
  static constexpr double TITLE_LIMIT = 222;

  // Key -> row in first-seen order; an equal key replaces the row in place.
  using Indexed = std::vector<std::pair<std::string, StatRow>>;

  // Only the changed rows between the snapshots, base rows and the rows that
  // `skill` feeds first, then the common effects, then all others. Empty when
  // either snapshot is empty (no rows and no level).
  static std::vector<StatChange> changes(const StatSnapshot& before, const StatSnapshot& after,
                                         std::string_view skill);
  // The rows keyed by id; with `match_source` a heal, poison or burn row of a
  // known origin is keyed by kind and origin, so one effect pairs across two
  // snapshots even when another origin took the bare id.
  static Indexed _indexed(const StatSnapshot& snap, bool match_source = false);
  // One compared row; either side may be absent.
  static StatChange _change(const StatRow* old, const StatRow* fresh);
  // The short name of a row's origin: a card's or relic's name, "ульта",
  // "герой", "бонус школы", or "" for anything else.
  static std::string _origin(std::string_view source);

  // The changes of buying `skill` now (with `swap` >= 0: replacing the owned
  // card at that build index); [] when the purchase cannot be simulated.
  static std::vector<StatChange> forecast(const GameSession& game, std::string_view skill, int swap = -1);
  // The first `limit` changes of the forecast as "label  value", joined.
  static std::string forecast_text(const GameSession& game, std::string_view skill, int limit = 2);

  // The forecast lines sorted for display: gains and losses (at most three
  // items each, "title  value", a title naming its origin when another change
  // shares its label) and the overflow items.
  struct Lines {
    std::vector<std::string> gains, losses, overflow;
  };
  static Lines _lines(const std::vector<StatChange>& changes);
  // Appends the forecast lines of buying `skill` to `parent`: a mint line of
  // gains, a rose line of losses and, for more, a button unfolding the rest.
  // Appends nothing when nothing changes.
  static void preview_rows(engine::Control& parent, const GameSession& game, std::string_view skill, int swap = -1);
  static void _place_lines(engine::Control& parent, const Lines& lines, bool swap);

  // The hero profile over the shop (`shop` is its screen) for the player's
  // seat on the stats page or the abilities page; online (the session's
  // `online`) it shows `clock`'s text, the shop's countdown. Answers the
  // popup's holder, which the shop keeps as its open sheet and which leaves
  // when the popup closes.
  static engine::Control* show_all(engine::Control& shop, const GameSession& game,
                                   std::function<std::string()> clock = {});
  static engine::Control* show_abilities(engine::Control& shop, const GameSession& game,
                                         std::function<std::string()> clock = {});
  static engine::Control* _show(engine::Control& shop, const GameSession& game, bool abilities_first,
                              std::function<std::string()> clock);

  // ---- the band
  // Builds the band "Attributes" into the view, takes the seat's new
  // snapshot (the only one a mount runs) and flashes the cells whose values
  // changed since the previous mount (never on the first, nor under reduced
  // effects). The view calls it after each rebuild has freed its children.
  void mount(const BandView& view, const GameSession& game);
  // Fills the cells: the current numbers with `future` empty, else the
  // changes of buying `skill`.
  void display(const BandView& view, const std::optional<StatSnapshot>& future = std::nullopt,
               std::string_view skill = "");
  // Shows what buying the offer in shop slot `index` changes; nothing for a
  // slot out of range, a mystery, sold or unavailable offer. One forecast
  // per card between two mounts.
  void preview(const BandView& view, const GameSession& game, int index);
  // The cell emblem of row `id` in `colour`.
  static engine::Control* _rune(engine::Control& parent, std::string_view id, engine::Color colour);

  std::optional<StatSnapshot> current;
  std::vector<BandCell> cells;
  // skill id -> the snapshot after buying it, or none when it cannot be
  // simulated; emptied at every mount.
  std::map<std::string, std::optional<StatSnapshot>, std::less<>> _forecasts;
  std::map<std::string, StatChange, std::less<>> _flash;
  std::vector<std::shared_ptr<engine::Tween>> _tweens;
  // The row id each shown cell holds, in cell order.
  std::vector<std::string> shown;
  // Snapshots taken by mount and preview, for the speed checks.
  int snapshots_taken = 0;

 private:
  void _build(const BandView& view);
  void _fill(const BandView& view, std::size_t index, const StatRow& row, const StatChange* change, bool future);
  void _flash_cells();
  static bool _empty(const StatSnapshot& snap) { return snap.rows.empty() && !snap.level.has_value(); }
};

}  // namespace velkor
