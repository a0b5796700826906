/*
 * Turns a match's final message into the goal and reward badges and the rating button's text.
 * `milestone` picks out the goal that `reward_badge` then describes, while `mixed` makes its badge
 * without a goal. `decorate` gets its text from `ladder`, which takes its fallback rating from
 * `rank_line`. The badges are returned unconnected, so the caller adds them to the tree and
 * handles their clicks.
 */
#include "online/league_progress.h"

#include "engine/button.h"
#include "engine/control.h"
#include "kit/ui_kit.h"
#include "net/constellation.h"
#include "online/season_view_text.h"
#include "run/seasons.h"

namespace velkor {

namespace {

constexpr std::string_view SEPARATOR = "   ·   ";
constexpr double CREST_PX = 40.0;

std::unique_ptr<engine::Button> badge(std::string_view name, const std::string& text, engine::Color accent) {
  // The size is in bytes and a Cyrillic letter takes two in UTF-8, so the limit of 74 is about 37
  // letters; longer texts get 16 instead of 18.
  auto button = UiKit::button(text, accent, 52, text.size() > 37 * 2 ? 16 : 18);
  button->set_name(std::string(name));
  return button;
}

}  // namespace

Value LeagueProgress::milestone(const Value& msg, bool technical) {
  if (technical || get_bool(msg, "practice", false)) return Value();
  const Value& reward = get_dict(msg, "reward");
  if (get_bool(reward, "withheld", false)) return Value();
  const Value& goal = get_dict(reward, "milestone");
  // A goal that is no object or has no members counts as none, so the caller has one empty result
  // to test for.
  return goal.is_object() && !goal.empty() ? goal : Value();
}

std::unique_ptr<engine::Button> LeagueProgress::reward_badge(const Value& msg, const Value& goal) {
  const Value& reward = get_dict(msg, "reward");
  std::string text = Constellation::caption(reward);
  const int64_t need = get_int(goal, "goal", 0);
  // An open goal shows only its target. Otherwise the line is joined from two calls, one per
  // number: with `month_xp` 320 and a goal of 500 it ends in "320 / 500".
  std::string progress = get_bool(goal, "unlocked", false)
                             ? SeasonViewText::number("Цель месяца открыта   ·   %d опыта", need)
                             : SeasonViewText::number("Цель месяца   %d", get_int(reward, "month_xp", 0)) +
                                   SeasonViewText::number(" / %d", need);
  // The separator is added only after a caption, so without one the badge starts with the
  // progress.
  if (!text.empty()) text.append(SEPARATOR);
  text += progress;
  auto button = badge("RewardBadge", text, UiKit::GOLD);
  button->set_tooltip_text("Открыть награду");
  return button;
}

std::unique_ptr<engine::Button> LeagueProgress::mixed(const Value& msg, bool technical) {
  std::string text(MIXED);
  // A technical result shows the fixed text in place of the reward's caption, whatever reward the
  // message carries.
  const std::string caption = technical ? std::string(NO_EXPERIENCE) : Constellation::caption(member(msg, "reward"));
  if (!caption.empty()) text.append(SEPARATOR).append(caption);
  auto button = badge("MixedBadge", text, UiKit::BLUE);
  button->set_tooltip_text("Созвездие месяца");
  return button;
}

const Value& LeagueProgress::rank_line(const Value& msg, bool teams) {
  const Value& line = get_dict(get_dict(msg, "match_ranks"), teams ? "team" : "solo");
  // A line counts only if it has a rating; otherwise the player's own line of the season's month
  // stands in, for teams as well.
  if (has_member(line, "rating")) return line;
  return get_dict(get_dict(get_dict(msg, "season"), "month"), "own");
}

std::string LeagueProgress::ladder(const Value& msg, bool teams) {
  const Value& record = get_dict(msg, "record");
  const Value& line = rank_line(msg, teams);
  // The record's mode rating comes first, then the rank line's, then the starting rating, so a
  // sparse message still gives a league.
  const int64_t rating = get_int(record, "mode_rating", get_int(line, "rating", Seasons::START_RATING));
  const int64_t delta =
      get_int(record, "mode_delta", get_int(msg, "rating_delta", get_int(record, "rating_delta", 0)));
  const int tier = Seasons::league_tier(rating);
  std::string text(Seasons::league(rating));
  text.append(SEPARATOR).append(SeasonViewText::number("%+d", delta));
  text.append(SEPARATOR).append(UiKit::fmt_int(rating));
  const std::size_t next = static_cast<std::size_t>(tier) + 1;
  // The top league has no next one, so its text ends with the rating. The check also keeps both
  // table reads in range.
  if (next < Seasons::LEAGUES.size()) {
    char wall[160];
    std::snprintf(wall, sizeof wall, "До «%s» %lld", std::string(Seasons::LEAGUES[next]).c_str(),
                  static_cast<long long>(Seasons::LEAGUE_FLOORS[next]));
    text.append(SEPARATOR).append(wall);
  }
  return text;
}

void LeagueProgress::decorate(engine::Button& button, const Value& msg, bool teams,
                              std::unique_ptr<engine::Control> crest) {
  // The text is set even without a crest, so a null crest still leaves a complete button.
  button.set_text(ladder(msg, teams));
  if (crest == nullptr) return;
  crest->set_name("LadderCrest");
  // The crest lies on the button and would otherwise take the clicks meant for it.
  crest->set_mouse_filter(engine::Control::MouseFilter::ignore);
  crest->set_anchors(0.0, 0.5, 0.0, 0.5);
  // Measured from the middle of the left edge: 10 to 50 across and 20 up and down, a centred
  // square of CREST_PX.
  crest->set_offsets(10, -CREST_PX / 2, 10 + CREST_PX, CREST_PX / 2);
  button.add_child(std::move(crest));
  // The text keeps clear of the crest.
  const engine::Vec2 least = button.custom_minimum_size();
  // Only the height may grow, to at least 52, which leaves 6 above and below the crest; a taller
  // minimum stays.
  button.set_custom_minimum_size(engine::Vec2(least.x, std::max(least.y, CREST_PX + 12)));
}

}  // namespace velkor
