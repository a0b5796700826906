/*
 * Draws the cup page from the last message, kept whole in `_shown`. The constructor builds the
 * widgets once; after that `refresh` stores each message and either redraws the page or rewrites
 * the countdown alone. The line builders read nothing but `_shown`, so the columns and the public
 * line getters agree. Button handlers read it too, at the moment of the press, and so act on the
 * newest message.
 */
#include "team/team_bracket.h"

#include <algorithm>

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/color_rect.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "net/constellation.h"
#include "net/return_state.h"

namespace velkor {

namespace {

// The message without its countdown: what decides a redraw.
Value content_of(const Value& msg) {
  // Works on a copy, because the stored message must keep its `seconds` for the countdown.
  Value content = msg;
  if (content.is_object()) content.erase("seconds");
  return content;
}

}  // namespace

TeamBracket::TeamBracket() : engine::Control("TeamBracket") { _build(); }

// Runs once. Each widget is set up through its owning pointer and then moved into its parent; the
// raw pointer that `add_child` returns is what the members keep, so it is good only while the
// parent holds the child.
void TeamBracket::_build() {
  set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  auto ground = std::make_unique<engine::ColorRect>(UiKit::BG);
  ground->set_anchors_and_offsets_preset(LayoutPreset::full_rect);
  add_child(std::move(ground));
  auto column = UiKit::vbox(18);
  column->set_anchors_and_offsets_preset(LayoutPreset::full_rect, 36);

  auto head = UiKit::hbox(14);
  head->add_child(UiKit::display(Texts::TITLE, 34));
  head->add_child(UiKit::hsep_spacer());
  auto countdown = UiKit::label("", 20, UiKit::GOLD);
  countdown->set_name("Countdown");
  _countdown = head->add_child(std::move(countdown));
  // Uses `head` by reference, so each call has to come before `head` is moved into the column.
  // Only the buttons whose visibility changes later are kept in members.
  const auto add_button = [&](std::string_view text, engine::Color accent, std::string name, auto action) {
    auto button = UiKit::quiet_button(text, accent);
    button->set_name(std::move(name));
    button->pressed.connect(*this, action);
    return head->add_child(std::move(button));
  };
  add_button(Texts::BOOK, UiKit::MUTED, "Book", [this] { book_requested.emit(); });
  add_button(Texts::SEASON, UiKit::MUTED, "Season", [this] { season_requested.emit(); });
  _heroes = add_button(Texts::HEROES, UiKit::MUTED, "Heroes",
                       [this] { hero_requested.emit(get_string(member(_shown, "record"), "hero_id", "")); });
  _leave = add_button(Texts::LEAVE, UiKit::RED, "Leave", [this] { leave.emit(); });
  add_button(Texts::BACK, UiKit::MUTED, "Back", [this] { back.emit(); });
  column->add_child(std::move(head));

  // The minimum widths add up to 420 + 3 × 400 = 1620 before the gaps, less 400 when the
  // quarterfinal column is hidden.
  auto body = UiKit::hbox(36);
  auto squads = UiKit::vbox(8);
  squads->set_name("Squads");
  squads->set_custom_minimum_size({420, 0});
  _squads = body->add_child(std::move(squads));
  for (int stage = 0; stage < STAGES; ++stage) {
    auto box = UiKit::vbox(10);
    box->set_name("Stage_" + std::to_string(stage));
    box->set_custom_minimum_size({400, 0});
    _stages[static_cast<std::size_t>(stage)] = body->add_child(std::move(box));
  }
  column->add_child(std::move(body));

  auto end = UiKit::hbox(16);
  auto outcome = UiKit::display("", 30, UiKit::GOLD_2);
  outcome->set_name("Outcome");
  _outcome = end->add_child(std::move(outcome));
  auto reward = UiKit::label("", 20, UiKit::GREEN);
  reward->set_name("Reward");
  _reward = end->add_child(std::move(reward));
  auto reward_button = UiKit::button(Texts::REWARD, UiKit::GREEN);
  reward_button->set_name("RewardButton");
  reward_button->pressed.connect(*this, [this] { reward_requested.emit(get_string(_shown, "id", "")); });
  _reward_button = end->add_child(std::move(reward_button));
  auto again = UiKit::button(Texts::AGAIN, UiKit::GOLD);
  again->set_name("Again");
  // Decided at the press, so a host may set `again_action` long after the page was built. An offer
  // without an `id` counts as no offer.
  again->pressed.connect(*this, [this] {
    if (again_action) {
      again_action();
    } else if (const Value& offer = member(_shown, "regroup"); offer.is_object() && has_member(offer, "id")) {
      regroup_requested.emit(get_string(offer, "id", ""));
    } else {
      back.emit();
    }
  });
  _again = end->add_child(std::move(again));
  column->add_child(std::move(end));
  add_child(std::move(column));
  // Gives the page its headings and placeholder texts before the first message, and leaves
  // `_redraws` at 1.
  _redraw();
}

// A message that is no object leaves the page as it was. The comparison has to come before
// `_shown` is overwritten, and the message is stored even when its content is the same, since the
// countdown reads it from there. A change of `seconds` from 12 to 11 returns false; a newly
// finished match redraws and returns true.
bool TeamBracket::refresh(const Value& msg) {
  if (!msg.is_object()) return false;
  const bool same = _redraws > 0 && content_of(msg) == content_of(_shown);
  _shown = msg;
  if (same) {
    _show_countdown();
    return false;
  }
  _redraw();
  return true;
}

// `countdown(5)` gives "Этап через 5 с". The text constant must keep its `%d`: without it `find`
// returns npos and `replace` throws.
std::string TeamBracket::countdown(int64_t seconds) {
  if (seconds < 0) return {};
  std::string text(Texts::NEXT_STAGE);
  text.replace(text.find("%d"), 2, std::to_string(seconds));
  return text;
}

// `finished` wins over any seconds sent along. Missing seconds read as -1 and show the waiting
// text, while 0 still shows as a countdown.
void TeamBracket::_show_countdown() {
  if (finished()) {
    _countdown->set_text("");
    return;
  }
  const int64_t seconds = get_int(_shown, "seconds", -1);
  _countdown->set_text(seconds >= 0 ? countdown(seconds) : std::string(Texts::WAITING));
}

std::string TeamBracket::_squad_name(int64_t team) const {
  const Value& squads = get_array(_shown, "squads");
  std::string name;
  if (team >= 0 && static_cast<std::size_t>(team) < squads.size()) name = get_string(squads[static_cast<std::size_t>(team)], "name", "");
  if (name.empty()) name = std::string(Texts::SQUAD) + std::to_string(team + 1);
  if (team == get_int(_shown, "mine", -1)) name.append(Texts::YOURS);
  return name;
}

// The bye test comes before the second name is looked up, so a missing opponent (-1) is not turned
// into a squad name. With rounds [2, 1] and a winner, the last line reads "2 : 1" and then the
// winner's name; a round count that is absent reads as 0.
std::string TeamBracket::_match_line(const Value& match) const {
  const int64_t a = get_int(match, "a", -1);
  const int64_t b = get_int(match, "b", -1);
  const int64_t winner = get_int(match, "winner", -1);
  std::string line = _squad_name(a);
  if (get_bool(match, "bye", false) || b < 0) return line.append("   ·   ").append(Texts::BYE);
  line.append("\n").append(_squad_name(b)).append("\n");
  if (winner < 0) return line.append(Texts::PLAYING);
  const Value& rounds = get_array(match, "rounds");
  const auto won = [&](std::size_t i) { return i < rounds.size() ? std::to_string(as_int(rounds[i], 0)) : "0"; };
  line.append(won(0)).append(" : ").append(won(1)).append("   ·   ").append(_squad_name(winner));
  return line;
}

// Line i belongs to team i, the same index that a match's `a`, `b` and `winner` use. Members go on
// a second, indented line of the same string, so a squad stays one label.
std::vector<std::string> TeamBracket::squad_lines() const {
  std::vector<std::string> lines;
  const Value& squads = get_array(_shown, "squads");
  for (std::size_t team = 0; team < squads.size(); ++team) {
    std::string line = _squad_name(static_cast<int64_t>(team));
    std::string members;
    for (const Value& member_name : get_array(squads[team], "members")) {
      if (!members.empty()) members.append(", ");
      members.append(as_string(member_name, ""));
    }
    if (!members.empty()) line.append("\n   ").append(members);
    lines.push_back(std::move(line));
  }
  return lines;
}

// The clamp keeps the name lookup inside the array. The result has at least two lines: the
// heading, then the matches or the "not played yet" text.
std::vector<std::string> TeamBracket::stage_lines(int stage) const {
  std::vector<std::string> lines{std::string(Texts::STAGE_NAMES[static_cast<std::size_t>(std::clamp(stage, 0, STAGES - 1))])};
  const Value& matches = get_array(_shown, "matches");
  bool any = false;
  for (const Value& match : matches) {
    if (get_int(match, "stage", -1) != stage) continue;
    lines.push_back(_match_line(match));
    any = true;
  }
  if (!any) lines.emplace_back(Texts::TO_COME);
  return lines;
}

// Empties the box and makes new labels, so no pointer to a label in it may be kept across a
// redraw. Destroying each detached child at once leaves no old line beside the new ones. The first
// line is the heading: gold, and 4 larger when `px` is under 18, so 16 gives 20.
void TeamBracket::_fill(engine::BoxContainer& box, const std::vector<std::string>& lines, int px) {
  while (box.child_count() > 0) {
    if (auto owned = box.detach_child(*box.child(0))) owned.reset();
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    box.add_child(UiKit::label(lines[i], i == 0 && px < 18 ? px + 4 : px, i == 0 ? UiKit::GOLD : UiKit::TEXT));
  }
}

void TeamBracket::_redraw() {
  ++_redraws;
  std::vector<std::string> squads{std::string(Texts::SQUADS)};
  for (std::string& line : squad_lines()) squads.push_back(std::move(line));
  _fill(*_squads, squads, 16);
  // A cup of three or four trios starts at its semifinals: no empty column
  // of quarterfinals is shown for it.
  const std::size_t teams = get_array(_shown, "squads").size();
  for (int stage = 0; stage < STAGES; ++stage) {
    engine::BoxContainer* box = _stages[static_cast<std::size_t>(stage)];
    // With 4 squads stage 0 is hidden, with 5 it is shown. Zero squads means the size is not known
    // yet, and all the columns stand.
    const bool shown = stage > 0 || teams > 4 || teams == 0;
    box->set_visible(shown);
    _fill(*box, stage_lines(stage), 16);
  }
  _show_countdown();
  const bool done = finished();
  const Value& record = member(_shown, "record");
  _outcome->set_visible(done);
  // Cleared when the cup is not done, so no outcome of an earlier message lingers in the label.
  _outcome->set_text(done && record.is_object() ? ReturnState::outcome(record) : std::string());
  const Value& reward = member(_shown, "reward");
  // An empty caption doubles as "no reward" and hides both the label and its button, whether or
  // not the cup is finished.
  const std::string caption = Constellation::caption(reward);
  _reward->set_text(caption);
  _reward->set_visible(!caption.empty());
  _reward_button->set_visible(!caption.empty());
  _again->set_visible(done);
  _leave->set_visible(!done);
  // Shown only when the record names a hero, which is the id its press sends.
  _heroes->set_visible(done && !get_string(record, "hero_id", "").empty());
}

}  // namespace velkor
