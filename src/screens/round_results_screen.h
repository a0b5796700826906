#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/signal.h"
#include "engine/button.h"
#include "engine/control.h"
#include "engine/input_event.h"
#include "engine/label.h"
#include "run/duel_record.h"
#include "run/game_session.h"
#include "screens/guide_link.h"
#include "screens/screen_links.h"

namespace velkor {

class DpsPanel;
class DuelDebrief;
class DuelVerdict;
class ReplayLink;

// The page shown after every round of a solo tournament, offline and online:
// the verdict of the player's duel, the table of all duels, the debrief and
// the sources compared side by side. It files the player's duel in the duel
// journal on every build. Its one way out is the big continue button, which
// raises continue_requested (offline only: online the shell writes its
// countdown into that button and the button stays disabled).
//
// It reads the session while building, which happens once when it enters the
// tree; the session must outlive it. It changes the session only through
// remember_duel. The implementation is spread over files by page:
//   round_results_screen.cpp   build, pages, bottom bar, the cancel key
//   round_results_table.cpp    header, the table of all duels, the roster
//   round_results_sources.cpp  the side-by-side comparison and the damage panel
class RoundResultsScreen : public engine::Control {
 public:
  enum class Page { DUEL, TABLE, STATS, SOURCES };

  // `replays`: the finish replay of the player's duel on the duel page;
  // none leaves it out. `links`: the guide's history, duel facts and card
  // words, the hero's line and sheet. They must outlive the screen.
  explicit RoundResultsScreen(ReplayLink* replays = nullptr, ScreenLinks links = {});
  std::string_view class_name() const override { return "RoundResultsScreen"; }
  const ScreenLinks& links() const { return _links; }

  // Keeps the session; the screen builds when it enters the tree (at once
  // when it already is there).
  void setup(GameSession& p_session);
  // Online: copies the continue button's text into the open guide's time label.
  void sync_clock(int seconds);

  void show_page(Page page);
  Page page() const { return _page; }

  // "Потери  ·  %d за поражение + 2 за каждого уцелевшего врага".
  static std::string loss_rule(int round);
  // The continue button's text offline.
  static std::string continue_text(const GameSession& session);

  Signal<> continue_requested;

  GameSession* session = nullptr;
  engine::Button* online_countdown = nullptr;
  DpsPanel* dps_panel = nullptr;
  // Where the duel is filed; the per-user journal unless a caller sets another.
  std::filesystem::path journal_file;

  void input(engine::InputEvent& event) override;

 protected:
  void on_enter_tree() override;

 private:
  void build();
  void file_duel();
  const DuelRecord* round_duel() const;
  void build_header();
  void build_table();
  void build_table_row(engine::Control& rows, const MatchEntry& entry);
  void build_bye_line(engine::Control& table);
  void build_roster();
  void build_debrief();
  void build_sources();
  void build_comparison(engine::Control& panel, const DuelRecord& duel);
  void build_verdict_line(engine::Control& panel, const DuelRecord& duel);
  void build_bottom_bar();
  void refresh_bottom_bar();
  void open_build(int64_t pid);
  void open_history(std::string_view mode);
  bool covered() const;
  bool has_debrief() const;
  std::string page_title() const;

  Page _page = Page::DUEL;
  DuelVerdict* _verdict = nullptr;
  engine::Control* _header = nullptr;
  engine::Label* _title = nullptr;
  engine::Control* _table = nullptr;
  engine::Control* _roster = nullptr;
  DuelDebrief* _debrief = nullptr;
  ReplayLink* _replays = nullptr;
  ScreenLinks _links;
  engine::Control* _sources = nullptr;
  engine::Button* _all_duels = nullptr;
  engine::Button* _stats_button = nullptr;
  GuideLink::HistoryOverlay _guide;
};

}  // namespace velkor
