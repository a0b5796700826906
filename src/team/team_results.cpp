/*
 * Turns the last round of a session and a table snapshot into the results page. The widgets are
 * built once in the constructor; `setup` then reads the report, the lives, the match winner and
 * the facts, in that order because each step uses earlier ones, and `_show` writes it all to the
 * labels. `replay_start` feeds two paths: `_collect_facts` simulates the round again from it, and
 * `watch_end` opens the replay with it. `sync_clock` touches only the timer and depends on the
 * page kind that `setup` has stored.
 */
#include "team/team_results.h"

#include <algorithm>
#include <cmath>

#include "battle/team_sim.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "facts/result_facts.h"
#include "kit/ui_kit.h"
#include "net/constellation.h"
#include "net/return_state.h"
#include "run/game_session.h"
#include "screens/finish_replay.h"
#include "screens/hero_speech.h"
#include "server/team_table.h"
#include "team/team_battle.h"

namespace velkor {

namespace {

engine::Color team_ink(int team) { return TeamBattle::team_color(team); }

// The mask keeps the index at 0 or 1 whatever number comes in.
std::string team_name(int team) { return std::string(TeamSim::TEAM_NAMES[static_cast<std::size_t>(team & 1)]); }

// Puts line breaks between the lines only, with none at the end, so a label gets no blank last
// row.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    if (!out.empty()) out.append("\n");
    out.append(line);
  }
  return out;
}

}  // namespace

TeamResults::TeamResults() : engine::Control("TeamResults") { _build(); }

TeamResults::~TeamResults() = default;

void TeamResults::_build() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto ground = std::make_unique<engine::ColorRect>(UiKit::BG);
  ground->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(ground));
  auto column = UiKit::vbox(16);
  column->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 40);
  auto title = UiKit::display("", 40);
  title->set_name("Title");
  _title = column->add_child(std::move(title));
  auto lives = UiKit::label("", 22, UiKit::TEXT);
  lives->set_name("Lives");
  _lives = column->add_child(std::move(lives));
  auto score = UiKit::label("", 18, UiKit::MUTED);
  score->set_name("Score");
  _score_label = column->add_child(std::move(score));
  auto badges = UiKit::label("", 18, UiKit::GOLD);
  badges->set_name("Badges");
  _badges = column->add_child(std::move(badges));
  auto sides = UiKit::hbox(40);
  // These two labels stand for screen positions, not teams: `_show` puts the player's team into
  // the first and resets the ink set here.
  for (int team = 0; team < 2; ++team) {
    auto facts = UiKit::label("", 17, team_ink(team));
    facts->set_name("Facts_" + std::to_string(team));
    facts->set_custom_minimum_size({760, 0});
    // Both teams' facts start on one line, however many each has.
    facts->set_v_size_flags(engine::SizeFlags::shrink_begin);
    _fact_labels[static_cast<std::size_t>(team)] = sides->add_child(std::move(facts));
  }
  column->add_child(std::move(sides));
  auto speech = std::make_unique<engine::Control>("SpeechArea");
  speech->set_custom_minimum_size({SPEECH_WIDTH, SPEECH_HEIGHT});
  _speech_area = column->add_child(std::move(speech));

  auto buttons = UiKit::hbox(14);
  auto replay = UiKit::button(Texts::REPLAY, UiKit::PURPLE);
  replay->set_name("WatchEnd");
  replay->pressed.connect(*this, [this] { watch_end(); });
  _replay = buttons->add_child(std::move(replay));
  auto go_on = UiKit::button(Texts::CONTINUE, UiKit::GOLD);
  go_on->set_name("Continue");
  go_on->pressed.connect(*this, [this] { continue_requested.emit(); });
  _continue = buttons->add_child(std::move(go_on));
  auto again = UiKit::button(Texts::AGAIN, UiKit::GREEN);
  again->set_name("Again");
  // `again_action` is looked up at the press, so the host may set or replace it after the page is
  // built.
  again->pressed.connect(*this, [this] {
    if (again_action) {
      again_action();
    } else {
      again_requested.emit();
    }
  });
  _again = buttons->add_child(std::move(again));
  auto lobby = UiKit::button(Texts::LOBBY, UiKit::MUTED);
  lobby->set_name("Lobby");
  lobby->pressed.connect(*this, [this] { back_requested.emit(); });
  _lobby = buttons->add_child(std::move(lobby));
  auto timer = UiKit::label("", 16, UiKit::DIM);
  timer->set_name("Timer");
  _timer = buttons->add_child(std::move(timer));
  column->add_child(std::move(buttons));
  add_child(std::move(column));
}

// Each refusal returns before a member is changed, so a failed call leaves the page and its
// getters as they were. A round without a winner (below 0) is refused as well, since the lives and
// the titles need one.
bool TeamResults::setup(const GameSession& session, const Value& snapshot) {
  const Value& history = session.team_history;
  if (!history.is_array() || history.empty()) return false;
  TeamRoundReport report;
  if (TeamRoundReport::from_value(history.back(), report) != Error::ok || report.round_winner < 0) return false;
  _report = std::move(report);
  _player_team = TeamSim::team_of(static_cast<int>(std::clamp<int64_t>(session.player_id, 0, 5)));
  _final = get_string(snapshot, "phase", "") == "finished";
  // Kept because `_show` gets the session but not the snapshot, and needs these two for the
  // badges.
  _snapshot_extras = Value{{"record", member(snapshot, "record")}, {"reward", member(snapshot, "reward")}};
  _training = get_bool(snapshot, "training", false);
  const Value& rounds = get_array(snapshot, "rounds");
  for (int team = 0; team < 2; ++team) {
    // A missing or short `rounds` array counts as 0 won rounds.
    _score[static_cast<std::size_t>(team)] = static_cast<std::size_t>(team) < rounds.size() ? as_int(rounds[static_cast<std::size_t>(team)], 0) : 0;
  }
  // Needs `_report` in place, and must come before the winner is worked out, which compares
  // `_after`.
  _read_lives(snapshot);
  _match_winner = static_cast<int>(get_int(snapshot, "winner", -1));
  // Only a final page needs a match winner; any number other than 0 or 1 counts as not given.
  if (_final && (_match_winner < 0 || _match_winner > 1)) {
    // The decided table places the winning trio first; a snapshot without
    // placements falls back on the table's order: lives, then rounds won.
    const auto first = std::find_if(session.participants.begin(), session.participants.end(),
                                    [](const Participant& p) { return p.placement == 1; });
    if (first != session.participants.end()) {
      // The position in `participants` is taken as the seat number, so the list has to be in seat
      // order.
      _match_winner = TeamSim::team_of(static_cast<int>(first - session.participants.begin()));
    } else if (_after[0] != _after[1]) {
      _match_winner = _after[0] > _after[1] ? 0 : 1;
    } else if (_score[0] != _score[1]) {
      _match_winner = _score[0] > _score[1] ? 0 : 1;
    } else {
      // Reached only when lives and rounds are both level, say 20 to 20 and 2 : 2; the last round
      // then decides.
      _match_winner = _report.round_winner;
    }
  }
  _collect_facts();
  _show(session);
  return true;
}

// Fills `_after` from the snapshot, with 0 for a missing entry, and starts `_before` as a copy of
// it, so that a team without any loss shows the same number twice.
void TeamResults::_read_lives(const Value& snapshot) {
  const Value& after = get_array(snapshot, "health");
  for (int team = 0; team < 2; ++team) {
    const auto at = static_cast<std::size_t>(team);
    _after[at] = at < after.size() ? as_int(after[at], 0) : 0;
    _before[at] = _after[at];
  }
  // The array is used only with exactly two entries; an entry that is not a number falls back on
  // that team's lives after the round.
  if (const Value& before = get_array(snapshot, "old_health"); before.size() == 2) {
    for (std::size_t at = 0; at < 2; ++at) _before[at] = as_int(before[at], _after[at]);
    return;
  }
  // The lives the round cost its loser, by the table's own rule.
  const int winner = std::clamp(_report.round_winner, 0, 1);
  int survivors = 0;
  // Survivors are counted in the winning trio: seats 0 to 2 for team 0, seats 3 to 5 for team 1.
  for (int seat = winner * 3; seat < winner * 3 + 3; ++seat) {
    survivors += _report.sides[static_cast<std::size_t>(seat)].side.alive ? 1 : 0;
  }
  // Only the loser's number is raised. With lives 80 and 65 after a round won by team 0, a loss of
  // 12 gives 80 and 77 before it.
  _before[static_cast<std::size_t>(1 - winner)] += TeamTable::round_loss(_report.round, survivors);
}

// Picks up to three lines per team from `_report`. It reads `replay_start`, which therefore has to
// be set by now; without it, or when the simulation cannot be configured, `falls` stays empty and
// the third line is left out.
void TeamResults::_collect_facts() {
  Value sides = make_array();
  // The rows are converted in seat order, so a seat number indexes `sides` and `_report.sides`
  // alike.
  for (const TeamSideRow& row : _report.sides) sides.push_back(row.to_value());
  // The falls are not kept in the report: where the round's start is kept,
  // the battle (a pure function of it) is fought again for them.
  std::vector<FallRecord> falls;
  if (replay_start) {
    TeamSim sim;
    sim.silent = true;
    if (TeamBattle::configure(sim, *replay_start)) {
      sim.simulate_to_end(TeamBattle::TIME_LIMIT);
      falls = sim.falls;
    }
  }
  for (int team = 0; team < 2; ++team) {
    std::vector<std::string>& lines = _facts[static_cast<std::size_t>(team)];
    // `setup` can run more than once on a page, and the lines would pile up otherwise.
    lines.clear();
    int top = team * 3;
    int hit = team * 3;
    for (int seat = team * 3; seat < team * 3 + 3; ++seat) {
      const SideSummary& side = _report.sides[static_cast<std::size_t>(seat)].side;
      // The strict comparison gives ties to the lower seat: with damage 300, 450 and 450 the
      // second seat is chosen. The same goes for the damage taken.
      if (side.damage > _report.sides[static_cast<std::size_t>(top)].side.damage) top = seat;
      if (side.damage_taken > _report.sides[static_cast<std::size_t>(hit)].side.damage_taken) hit = seat;
    }
    if (std::string line = ResultFacts::damage_line(sides[static_cast<std::size_t>(top)]); !line.empty()) lines.push_back(line);
    if (std::string line = ResultFacts::defence(sides[static_cast<std::size_t>(hit)]); !line.empty()) lines.push_back(line);
    // Finds the first fall in the list where a rival was the victim and this team the killer. A
    // negative killer is ruled out before `team_of` is asked about it.
    const auto dealt = std::find_if(falls.begin(), falls.end(), [team](const FallRecord& fall) {
      return TeamSim::team_of(fall.victim) != team && fall.killer >= 0 && TeamSim::team_of(fall.killer) == team;
    });
    if (dealt != falls.end()) {
      // Compares addresses, so it is true only if this very entry is the last in the list.
      // `back()` is valid here because a found entry means the list is not empty.
      const bool decisive = &*dealt == &falls.back();
      if (std::string line = ResultFacts::fall(dealt->to_value(), sides, decisive); !line.empty()) lines.push_back(line);
    }
    // Ensures at least one line, so the team's block never consists of its name alone.
    if (lines.empty()) lines.emplace_back(Texts::NO_FACTS);
  }
}

void TeamResults::_show(const GameSession& session) {
  // The title's colour and verdict follow the match on the final page and the round otherwise.
  const bool won = (_final ? _match_winner : _report.round_winner) == _player_team;
  std::string title;
  if (_final) {
    title.append(Texts::MATCH_WON).append(team_name(std::max(0, _match_winner))).append("   ·   ");
    title.append(won ? Texts::VICTORY : Texts::DEFEAT);
  } else {
    title.append(Texts::ROUND).append(std::to_string(_report.round)).append(Texts::ROUND_WON);
    title.append(team_name(_report.round_winner));
  }
  _title->set_text(std::move(title));
  _title->set_font_color(won ? UiKit::GREEN : UiKit::RED);
  std::string lives(Texts::LIVES);
  // Lives and score keep the table's order, team 0 first, whichever team the player is in; only
  // the fact columns below are swapped.
  for (int team = 0; team < 2; ++team) {
    const auto at = static_cast<std::size_t>(team);
    if (team == 1) lives.append("      ");
    lives.append(team_name(team)).append(" ").append(std::to_string(_before[at])).append(Texts::ARROW);
    lives.append(std::to_string(_after[at]));
  }
  _lives->set_text(std::move(lives));
  std::string score(Texts::SCORE);
  score.append(std::to_string(_score[0])).append(" : ").append(std::to_string(_score[1]));
  _score_label->set_text(std::move(score));
  for (int team = 0; team < 2; ++team) {
    // For a player in team 1 the first label shows team 1 and the second team 0.
    const int shown = team == 0 ? _player_team : 1 - _player_team;  // the player's team first
    _fact_labels[static_cast<std::size_t>(team)]->set_text(team_name(shown) + "\n" + joined(_facts[static_cast<std::size_t>(shown)]));
    _fact_labels[static_cast<std::size_t>(team)]->set_font_color(team_ink(shown));
  }
  // Removes the line of an earlier `setup` before the new one is added. The speech follows the
  // round's winner even on the final page, so it may differ in tone from the match title.
  HeroSpeech::dismiss(*_speech_area);
  HeroSpeech::result(*_speech_area, session, _report.round_winner == _player_team,
                     engine::Rect2({0, 0}, {SPEECH_WIDTH, SPEECH_HEIGHT}), 0.0);
  // A practice round shows the replay button if its start is kept, and "Дальше"; a final page
  // shows only the other two. A round that is neither in training nor has a kept start shows no
  // button at all.
  _replay->set_visible(replay_start != nullptr && !_final);
  _continue->set_visible(!_final && _training);
  _again->set_visible(_final);
  _lobby->set_visible(_final);
  // A rated finish brings the player's record and reward: its rating line
  // and reward badge.
  const Value& record = member(_snapshot_extras, "record");
  std::string badges = _final && record.is_object() && !record.empty() ? ReturnState::earnings(record) : std::string();
  const std::string reward = _final ? Constellation::caption(member(_snapshot_extras, "reward")) : std::string();
  // The separator is added only between two texts, so a reward alone does not begin with a dot.
  if (!reward.empty()) badges.append(badges.empty() ? "" : "   ·   ").append(reward);
  _badges->set_text(std::move(badges));
  _badges->set_visible(_final && !_badges->text().empty());
}

// Rounds up, so 2.1 shows 3 and 0 appears only when no time is left; negative values are lifted to
// 0 first. The final page, or a record without `left`, clears the text.
void TeamResults::sync_clock(const Value& msg) {
  if (_final || !has_member(msg, "left")) {
    _timer->set_text("");
    return;
  }
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, get_real(msg, "left", 0.0))));
  _timer->set_text(std::string(Texts::NEXT_IN) + std::to_string(seconds) + std::string(Texts::SECONDS));
}

// Hands over the lives before the round, not after it, since the replay starts from the round's
// beginning. `_before` and `_report` come from `setup`, so call that first.
FinishReplay* TeamResults::watch_end() {
  if (!replay_start) return nullptr;
  Value report = make_dict();
  report["old_health"] = Value::array({_before[0], _before[1]});
  report["duration"] = _report.duration;
  return FinishReplay::open_team(*this, *replay_start, report, _replay_views);
}

}  // namespace velkor
