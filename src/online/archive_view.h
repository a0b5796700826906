#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "core/value.h"
#include "engine/color.h"
#include "engine/control.h"
#include "run/duel_record.h"

namespace velkor {

namespace engine {
class BoxContainer;
class Button;
class Label;
}  // namespace engine

// A full-screen page of the online client with two modes.
//
// The match chronicle (`show_match`, node "NetworkChronicle") pages one
// finished rated 1 × 1 match round by round: a strip of round buttons with
// each duel won or lost, the round's duel card with a way into its analysis
// (`requested_duel`), and the tavern log of every shop decision with the
// coins left after it.
//
// The cup archive (`show_cup`, node "GrandArchive") shows the final
// standings of a 64-player cup stage by stage and table by table.
//
// Both come from the server as they are: rows of the wrong shape, unknown
// skills, relics or heroes and rounds outside the tournament are skipped or
// named by the catalog's defaults, never trusted. Names of other players
// are cut with an ellipsis and keep their whole text as the tooltip.
// The back button and the cancel key emit `dismissed`; the host frees the page.
class ArchiveView : public engine::Control {
 public:
  static constexpr int STRIP = 10;
  static constexpr int PER_PAGE = 7;
  static constexpr int MAX_ROUND = 30;
  static constexpr std::string_view CHRONICLE_NAME = "NetworkChronicle";
  static constexpr std::string_view CUP_NAME = "GrandArchive";

  // One shown row of the tavern log.
  struct LogRow {
    std::string text;
    std::string gold;  // the coins after the action, or "—"
    std::string id;    // the skill id, "" when none
    std::string verb;
    std::string value;
  };

  ArchiveView();
  ~ArchiveView() override;
  std::string_view class_name() const override { return "ArchiveView"; }

  Signal<int> requested_duel;
  Signal<> dismissed;

  void show_match(const Value& item);
  void show_cup(const Value& item);

  // The line of one log entry [round, verb, value, skill id, gold]; "" when
  // the entry is not shown. `first_seal` tells whether no seal was shown yet.
  static std::string _action(const Value& entry, bool first_seal, std::string_view hero_id);

  // Selects a round of the chronicle or a stage of the cup archive by index.
  void select(int index);
  // Turns the tavern log to a page (0-based), or selects a table of the cup.
  void turn_page(int page);

  // ---- read by the host and the tests
  const std::string& mode() const { return _mode; }
  const std::vector<int>& rounds() const { return _rounds; }
  int selected() const { return _selected; }
  int page() const { return _page; }
  const std::vector<LogRow>& rows(int round) const;
  engine::Label* title_label() const { return _title; }
  engine::Label* subtitle_label() const { return _subtitle; }
  engine::Control* content() const { return _content; }

  void unhandled_input(engine::InputEvent& event) override;

  // The colour of a qualifying cup row and of a won duel.
  static constexpr engine::Color GOOD = engine::Color(0.388f, 0.894f, 0.792f);

 private:
  // ---- the frame (archive_view.cpp)
  void _frame(std::string_view title, std::string_view subtitle, std::string_view medallion,
              std::string_view back_caption);
  // With `move_focus` the selected round, stage or table takes the focus;
  // at opening the back button keeps it.
  void _rebuild(bool move_focus = true);
  void _focus_selected();
  // A label of outside or long text: cut with "…" to its width, the whole
  // text as its tooltip.
  engine::Label* _text(engine::Node& parent, std::string_view text, int size, engine::Color color,
                       double min_width = 0.0);
  // A button; from 136 px up it wears the engraved skin, lit when selected.
  engine::Button* _button(engine::Node& parent, std::string_view caption, double width,
                          bool selected = false);

  // ---- the chronicle (archive_view_match.cpp)
  void _read_match(const Value& item);
  void _build_match();
  void _build_strip(engine::BoxContainer& column);
  void _build_duel(engine::BoxContainer& panel);
  void _build_side(engine::BoxContainer& panel, const Value& side, bool mine);
  void _build_tavern(engine::BoxContainer& panel);
  void _row_icon(engine::BoxContainer& row, const LogRow& entry);

  // ---- the cup archive (archive_view_cup.cpp)
  void _build_cup();
  void _build_table(engine::BoxContainer& panel, const Value& rows, int stage);
  void _select_table(int index);

  Value _item = Value::object();
  std::string _mode;
  std::string _hero_id;
  std::vector<int> _rounds;
  std::map<int, DuelRecord> _duels;
  std::map<int, std::vector<LogRow>> _log;
  int _selected = -1;
  int _page = 0;

  engine::Label* _title = nullptr;
  engine::Label* _subtitle = nullptr;
  engine::Button* _back = nullptr;
  engine::Control* _content = nullptr;
  engine::Button* _focus = nullptr;
};

}  // namespace velkor
