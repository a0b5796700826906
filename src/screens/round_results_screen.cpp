/*
 * Builds all pages of the round results once as children of the screen, then switches between them
 * by visibility alone. build() files the duel first, because the pages find it through the
 * session's history, and calls show_page() last, because that touches the parts made before it.
 * The buttons and the cancel key change pages through show_page(), which also relabels the bottom
 * bar. Overlays are added as the last child, and covered() relies on that position to tell whether
 * one is open. The stored child pointers do not own their controls; the tree does.
 */
#include "screens/round_results_screen.h"

#include <cstdio>

#include "engine/input_actions.h"
#include "engine/scene_tree.h"
#include "kit/audio_fx.h"
#include "kit/primary_focus.h"
#include "kit/ui_kit.h"
#include "run/duel_journal.h"
#include "screens/build_overlay.h"
#include "screens/duel_debrief.h"
#include "screens/duel_result_art.h"
#include "screens/duel_verdict.h"
#include "screens/round_card.h"

namespace velkor {

namespace {

using engine::Control;

constexpr double BAR_Y = 984.0;
constexpr double BAR_HEIGHT = 80.0;

}  // namespace

RoundResultsScreen::RoundResultsScreen(ReplayLink* replays, ScreenLinks links)
    : engine::Control("RoundResultsScreen"), _replays(replays), _links(links) {
  set_process_input(true);
}

// Works in either order with entering the tree: whichever comes second builds. The child count
// guards against a second build, so a later call swaps the session pointer but leaves the existing
// pages as they are.
void RoundResultsScreen::setup(GameSession& p_session) {
  session = &p_session;
  if (is_inside_tree() && child_count() == 0) build();
}

void RoundResultsScreen::on_enter_tree() {
  engine::Control::on_enter_tree();
  if (session != nullptr && child_count() == 0) build();
}

std::string RoundResultsScreen::loss_rule(int round) {
  // Asks for the damage with one survivor and takes that survivor's 2 off, leaving the fixed part.
  // If the call gives 7, the text says 5.
  return "Потери  ·  " + std::to_string(GameSession::damage_for_loss(round, 1) - 2) +
         " за поражение + 2 за каждого уцелевшего врага";
}

std::string RoundResultsScreen::continue_text(const GameSession& game) {
  if (game.tournament_over()) return game.friendly ? "Итоги партии" : "Итоги турнира";
  return "К раунду " + std::to_string(game.round + 1);
}

// Returns the newest record only if it belongs to the current round, so an older duel is not shown
// as this one. Callers must handle null. The pointer leads into session->history and should not be
// kept across changes to it.
const DuelRecord* RoundResultsScreen::round_duel() const {
  if (session == nullptr || session->history.empty()) return nullptr;
  const DuelRecord& newest = session->history.back();
  return newest.round == session->round ? &newest : nullptr;
}

// Needs a session. The answer decides whether the stats button is visible, and through it whether
// build() adds the round card button.
bool RoundResultsScreen::has_debrief() const {
  return session->last_round_report.player_result.has_value() && !session->last_player_summary.sides.empty();
}

void RoundResultsScreen::build() {
  UiKit::clear_children(*this);
  DuelResultArt::hall(*this, 0.75);
  AudioFX::play_music("menu");
  file_duel();

  auto verdict = std::make_unique<DuelVerdict>(_links.heroes);
  verdict->inspect_requested.connect(*this, [this](int64_t pid) { open_build(pid); });
  // Captures the guide pointer itself, not the screen, so the guide has to outlive the verdict.
  // Set before setup() so that it is in place when the verdict is filled.
  verdict->round_card_fact = [guide = _links.guide](const GameSession& game) {
    return RoundCard::fact(game, guide).detail;
  };
  _verdict = add_child(std::move(verdict));
  _verdict->setup(*session);

  build_header();
  build_roster();
  build_table();
  build_debrief();
  build_sources();
  build_bottom_bar();
  // Has to follow build_bottom_bar(), which creates the button tested here.
  if (_stats_button->is_visible()) {
    RoundCard::result(*_verdict, *session, [this] { show_page(Page::STATS); }, _links.guide);
  }
  show_page(Page::DUEL);
}

// The journal's stamp check keeps a duel from being filed twice over several
// builds. A failed write costs the entry, never the screen or the journal.
void RoundResultsScreen::file_duel() {
  // Must run before the history is read, here and in round_duel().
  session->remember_duel();
  if (session->history.empty()) return;
  const DuelJournal::Outcome outcome =
      DuelJournal::record(*session, journal_file.empty() ? DuelJournal::path() : journal_file);
  if (outcome.error != Error::ok) std::fprintf(stderr, "velkor: the duel journal could not be written\n");
  for (const std::string& warning : outcome.warnings) std::fprintf(stderr, "velkor: %s\n", warning.c_str());
}

void RoundResultsScreen::build_debrief() {
  auto debrief = std::make_unique<DuelDebrief>(_replays);
  debrief->set_position({0, 60});
  debrief->table_requested.connect(*this, [this] { show_page(Page::TABLE); });
  debrief->back_requested.connect(*this, [this] { show_page(Page::DUEL); });
  // Added even without a duel this round, because show_page() uses the pointer unconditionally;
  // only the filling is skipped.
  _debrief = add_child(std::move(debrief));
  if (const DuelRecord* duel = round_duel()) _debrief->setup(*session, *duel);
}

void RoundResultsScreen::build_bottom_bar() {
  // Both side buttons start without text; refresh_bottom_bar() labels them when build() shows the
  // first page.
  auto all_duels = UiKit::button("", UiKit::GOLD, 64, 22);
  all_duels->set_name("AllDuels");
  all_duels->set_position({40, BAR_Y});
  all_duels->set_size({300, 64});
  all_duels->pressed.connect(*this, [this] {
    // Table goes back to the duel, stats go on to the sources, and the duel and sources pages both
    // lead to the table.
    show_page(_page == Page::TABLE ? Page::DUEL : _page == Page::STATS ? Page::SOURCES : Page::TABLE);
  });
  _all_duels = add_child(std::move(all_duels));

  auto go_on = UiKit::wood_button(continue_text(*session), static_cast<int>(BAR_HEIGHT), 28);
  go_on->set_name("Continue");
  // Raised by 8 so that this 80-high button and the 64-high ones beside it share the centre line y
  // = 1016.
  go_on->set_position({760, BAR_Y - 8});
  go_on->set_size({400, BAR_HEIGHT});
  go_on->set_disabled(session->online);
  go_on->pressed.connect(*this, [this] {
    // Checked again at press time, so an online session does not emit even if the button becomes
    // enabled.
    if (!session->online) continue_requested.emit();
  });
  online_countdown = add_child(std::move(go_on));

  auto stats = UiKit::button("", UiKit::GOLD, 64, 22);
  stats->set_name("StatsButton");
  stats->set_position({1580, BAR_Y});
  stats->set_size({300, 64});
  stats->set_visible(has_debrief());
  stats->pressed.connect(*this, [this] {
    if (_page == Page::STATS) return open_history("journal");
    show_page(Page::STATS);
  });
  _stats_button = add_child(std::move(stats));
}

// The texts must agree with the press handlers in build_bottom_bar(): a new page or a changed
// target needs both edited.
void RoundResultsScreen::refresh_bottom_bar() {
  const std::string duels = session->friendly ? "Дуэль" : "Все дуэли";
  switch (_page) {
    case Page::DUEL:
      _all_duels->set_text(duels);
      _stats_button->set_text("Разбор боя");
      break;
    case Page::TABLE:
      _all_duels->set_text("‹  Назад");
      _stats_button->set_text("Разбор боя");
      break;
    case Page::STATS:
      _all_duels->set_text("Урон и лечение");
      _stats_button->set_text("Журнал боя");
      break;
    case Page::SOURCES:
      _all_duels->set_text(duels);
      _stats_button->set_text("‹  К разбору");
      break;
  }
}

void RoundResultsScreen::show_page(Page page) {
  // No verdict means build() has not run and there is nothing to switch.
  if (_verdict == nullptr) return;
  _page = page;
  _verdict->set_visible(page == Page::DUEL);
  _header->set_visible(page == Page::TABLE || page == Page::SOURCES);
  _table->set_visible(page == Page::TABLE);
  _roster->set_visible(page == Page::TABLE);
  _debrief->set_visible(page == Page::STATS);
  _sources->set_visible(page == Page::SOURCES);
  _title->set_text(page_title());
  refresh_bottom_bar();
}

void RoundResultsScreen::open_build(int64_t pid) {
  auto overlay = std::make_unique<BuildOverlay>(_links);
  overlay->open(*session, pid);
  add_child(std::move(overlay));
}

// Looks at the last child alone. The guide is recognised by class name or by the pointer kept in
// _guide, which covers an overlay of another class.
bool RoundResultsScreen::covered() const {
  if (child_count() == 0) return false;
  const Node* top = child(child_count() - 1);
  return top->class_name() == "BuildOverlay" || top->class_name() == "Guide" ||
         (_guide.overlay != nullptr && top == _guide.overlay);
}

void RoundResultsScreen::open_history(std::string_view mode) {
  // This check and the next keep a second guide from being stacked on an open one.
  if (child_count() > 0 && child(child_count() - 1)->class_name() == "Guide") return;
  if (_guide.overlay != nullptr && child_count() > 0 && child(child_count() - 1) == _guide.overlay) return;
  if (_links.guide == nullptr) return;
  _guide = _links.guide->open_history(*this, *session, mode);
  // Fills the label at once, so it does not wait for the next sync_clock().
  if (session->online && _guide.time_label != nullptr) _guide.time_label->set_text(online_countdown->text());
}

// The argument is unused: the text comes from the continue button, which must therefore be updated
// before this call.
void RoundResultsScreen::sync_clock(int /*seconds*/) {
  if (_guide.overlay == nullptr || _guide.time_label == nullptr || child_count() == 0) return;
  // Compare before touching the label: _guide is not reset here when the overlay closes, so its
  // label may be gone.
  if (child(child_count() - 1) != _guide.overlay) return;
  _guide.time_label->set_text(online_countdown->text());
}

// Takes the first Tab for the continue button, then the cancel key. Under an overlay, or on the
// duel page, cancel stays unaccepted for others to handle. Otherwise it steps back: sources to
// stats, table and stats to the duel.
void RoundResultsScreen::input(engine::InputEvent& event) {
  if (tree() == nullptr || _verdict == nullptr) return;
  if (!covered() && PrimaryFocus::take_first_tab(*this, online_countdown, event)) return event.accept();
  if (!tree()->actions().is_pressed(event, engine::InputActions::CANCEL)) return;
  if (_page == Page::DUEL || covered()) return;
  event.accept();
  show_page(_page == Page::SOURCES ? Page::STATS : Page::DUEL);
}

}  // namespace velkor
