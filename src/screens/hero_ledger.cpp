/*
 * Works out how a hero's stats would change if a skill were taken, and shows the result as text.
 * forecast compares a snapshot of the seat with a preview; changes matches their rows by key,
 * keeps those that differ and orders them by importance. _lines then splits them into gains,
 * losses and overflow, and _place_lines turns these into labels and a fold-out button. The tint
 * set in _change decides which side a change falls on.
 */
#include "screens/hero_ledger.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "engine/button.h"
#include "engine/label.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

// These effects can come from several sources at once, each with a row of its own, so the id alone
// would not tell the rows apart.
bool keyed_by_origin(const StatRow& row) {
  return !row.source.empty() && (row.id == "heal" || row.id == "poison" || row.id == "burn");
}

// The pointer leads into the given list and holds only while that list is unchanged; null means
// the key is absent.
const StatRow* find(const HeroLedger::Indexed& rows, std::string_view key) {
  for (const auto& [k, row] : rows) {
    if (k == key) return &row;
  }
  return nullptr;
}

// Group 0 holds attack, health, mana and whatever the skill feeds, 1 the common effects, 2 the
// rest. The common list is checked against the id because the key may carry a source, as in
// "heal:_ult".
int group_of(const std::string& key, const StatChange& change, std::string_view skill) {
  const bool base = key == "atk" || key == "hp" || key == "mana";
  const bool fed = !skill.empty() && std::ranges::find(change.sources, skill) != change.sources.end();
  if (base || fed) return 0;
  static constexpr std::array<std::string_view, 5> COMMON{"poison", "heal", "armor", "lifesteal", "burn"};
  if (std::ranges::find(COMMON, change.id) != COMMON.end()) return 1;
  return 2;
}

}  // namespace

// Keeps the snapshot's order. When a key repeats, the later row replaces the earlier one but stays
// at its position.
HeroLedger::Indexed HeroLedger::_indexed(const StatSnapshot& snap, bool match_source) {
  Indexed out;
  for (const StatRow& row : snap.rows) {
    std::string key = match_source && keyed_by_origin(row) ? row.id + ":" + row.source : row.id;
    auto same = std::ranges::find(out, key, &Indexed::value_type::first);
    if (same != out.end()) {
      same->second = row;
    } else {
      out.emplace_back(std::move(key), row);
    }
  }
  return out;
}

// At least one row must be given; the fresh one supplies label, hint and sources when both exist.
// Values 10 and 12 give "10 → 12", a new row gives "+12", a vanished one "10 → —".
StatChange HeroLedger::_change(const StatRow* old, const StatRow* fresh) {
  const StatRow& keys = fresh ? *fresh : *old;
  StatChange change{keys.id, keys.label,  keys.hint,   {}, std::string(UiKit::GOLD_2_HTML),
                    false,   keys.source, keys.sources};
  const std::string before = old && !old->value.empty() ? old->value : "—";
  const std::string after = fresh && !fresh->value.empty() ? fresh->value : "—";
  // The displayed texts are compared, so a difference in power that does not show in the value is
  // no change.
  change.changed = !old || !fresh || before != after;
  if (old && fresh && before == after) {
    change.value = before;
    return change;
  }
  if (!old) {
    change.value = "+" + after;
    change.tint = MINT;
  } else if (!fresh) {
    change.value = before + " → —";
    change.tint = ROSE;
  } else {
    change.value = before + " → " + after;
    // Texts cannot be ranked, so power decides: only a strictly higher one counts as a gain.
    change.tint = fresh->power > old->power ? MINT : ROSE;
  }
  return change;
}

// Walks the old keys first, then those found only in the new snapshot, so each key is compared
// once. The order within a group follows that walk, and an empty snapshot on either side gives no
// changes.
std::vector<StatChange> HeroLedger::changes(const StatSnapshot& before, const StatSnapshot& after,
                                            std::string_view skill) {
  if (_empty(before) || _empty(after)) return {};
  const Indexed old_rows = _indexed(before, true);
  const Indexed new_rows = _indexed(after, true);
  std::vector<std::string> keys;
  for (const auto& [key, row] : old_rows) keys.push_back(key);
  for (const auto& [key, row] : new_rows) {
    if (!find(old_rows, key)) keys.push_back(key);
  }
  std::array<std::vector<StatChange>, 3> groups;
  for (const std::string& key : keys) {
    StatChange change = _change(find(old_rows, key), find(new_rows, key));
    if (!change.changed) continue;
    const int group = group_of(key, change, skill);
    groups[static_cast<std::size_t>(group)].push_back(std::move(change));
  }
  std::vector<StatChange> out;
  for (auto& group : groups) std::ranges::move(group, std::back_inserter(out));
  return out;
}

// Skills are tried before relics, then the fixed markers. An unknown source gives an empty string,
// which callers take as no origin to show.
std::string HeroLedger::_origin(std::string_view source) {
  if (source.empty()) return {};
  if (GameDatabase::has_skill(source)) return GameDatabase::skill(source).name;
  if (GameDatabase::has_relic(source)) return GameDatabase::relic(source).name;
  if (source == "_ult") return "ульта";
  if (source == "_hero_passive") return "герой";
  if (source.starts_with("_syn_")) return "бонус школы";
  return {};
}

// A preview that is absent or empty yields no changes, so callers need no separate error case.
std::vector<StatChange> HeroLedger::forecast(const GameSession& game, std::string_view skill, int swap) {
  const TournamentSeat& seat = game.get_player();
  const std::optional<StatSnapshot> after = HeroStats::preview(seat, game.active_schools, skill, swap);
  if (!after || _empty(*after)) return {};
  return changes(HeroStats::snapshot(seat, game.active_schools), *after, skill);
}

// Takes the first `limit` changes; as the list is already ordered, the least important ones are
// dropped.
std::string HeroLedger::forecast_text(const GameSession& game, std::string_view skill, int limit) {
  std::string text;
  int taken = 0;
  for (const StatChange& change : forecast(game, skill)) {
    if (taken++ >= limit) break;
    if (!text.empty()) text += "     ·     ";
    text += change.label + "  " + change.value;
  }
  return text;
}

}  // namespace velkor

namespace velkor {

// Shows up to three gains and three losses and sends the rest to overflow: five gains and one loss
// give three, one and two.
HeroLedger::Lines HeroLedger::_lines(const std::vector<StatChange>& changes) {
  Lines out;
  for (const StatChange& change : changes) {
    const std::string origin = _origin(change.source);
    const auto same_label = std::ranges::count(changes, change.label, &StatChange::label);
    std::string title = change.label;
    // The origin joins the title only when several changes share a label and could not be told
    // apart without it.
    const bool named = !origin.empty() && same_label > 1;
    if (named) title += " (" + origin + ")";
    std::string item = title + "  " + change.value;
    auto& group = change.tint == ROSE ? out.losses : out.gains;
    if (group.size() < 3) {
      group.push_back(std::move(item));
    } else {
      // Overflow items lead with their origin unless the title already names it.
      out.overflow.push_back(!origin.empty() && !named ? origin + " · " + item : item);
    }
  }
  return out;
}

void HeroLedger::preview_rows(engine::Control& parent, const GameSession& game, std::string_view skill, int swap) {
  const std::vector<StatChange> found = forecast(game, skill, swap);
  if (found.empty()) return;
  // A swap index of 0 or more marks a swap, which only alters the name of the labels.
  _place_lines(parent, _lines(found), swap >= 0);
}

void HeroLedger::_place_lines(engine::Control& parent, const Lines& lines, bool swap) {
  const std::string name = swap ? "SwapStats" : "AttributePreview";
  int added = 0;
  const auto line = [&](const std::vector<std::string>& items, std::string_view tint) {
    if (items.empty()) return;
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : "     ·     ") + item;
    auto label = UiKit::label(text, 21, engine::Color::from_html(tint).value_or(UiKit::TEXT), engine::HAlign::left, true);
    // The first label placed takes the plain name whichever list it came from; a second one gets
    // the "Loss" suffix.
    label->set_name(added++ == 0 ? name : name + "Loss");
    label->set_h_size_flags(engine::SizeFlags::expand_fill);
    parent.add_child(std::move(label));
  };
  line(lines.gains, MINT);
  line(lines.losses, ROSE);
  if (lines.overflow.empty()) return;
  const std::string folded = "Ещё изменений  ·  " + std::to_string(lines.overflow.size()) + "   ▾";
  auto button = UiKit::button(folded, UiKit::LEDGER_GOLD);
  button->set_h_size_flags(engine::SizeFlags::shrink_begin);
  std::string rest;
  for (const std::string& item : lines.overflow) rest += (rest.empty() ? "" : "\n") + item;
  auto more = UiKit::label(rest, 20, UiKit::GOLD_2, engine::HAlign::left, true);
  more->hide();
  engine::Button* toggle = parent.add_child(std::move(button));
  engine::Label* hidden = parent.add_child(std::move(more));
  // The closure copies the folded caption, which holds the count, so it can be restored after
  // unfolding. Both pointers stay usable as long as the parent keeps the two controls.
  toggle->pressed.connect(*toggle, [toggle, hidden, folded] {
    hidden->set_visible(!hidden->is_visible());
    toggle->set_text(hidden->is_visible() ? "Свернуть   ▴" : folded);
  });
}

}  // namespace velkor
