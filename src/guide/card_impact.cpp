/*
 * Turns stored battle reports into short texts about the player's cards. The previous and trace
 * methods both find the player's seat, choose a report, drop one that is unfinished or not from an
 * earlier round, and read the sources of the seat's own side. They choose differently: previous
 * keeps the summary if it has sides, while trace prefers the stored record unless the summary is
 * newer. The step method reads no report and words the next star from the growth table, or the
 * next temper gain at three stars. An empty result means there is nothing to say.
 */
#include "guide/card_impact.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "catalog/game_database.h"
#include "facts/result_facts.h"
#include "guide/card_growth.h"

namespace velkor {

namespace {

constexpr std::string_view JOINER = "   ·   ";

// The pointer leads into game.participants and is valid only while that list is unchanged.
const Participant* player_seat(const GameSession& game) {
  for (const TournamentSeat& seat : game.participants) {
    if (seat.id == game.player_id) return &seat;
  }
  return nullptr;
}

bool owns(const Participant& seat, std::string_view id) {
  return std::any_of(seat.build.begin(), seat.build.end(), [id](const BuildEntry& entry) { return entry.id == id; });
}

// The last record of the seat's duel list (the team list for a team seat),
// when the list ends with one.
std::optional<Value> last_record(const GameSession& game, const Participant& seat) {
  // A team seat never falls back to the duel history, even when the team list is empty or ends
  // with something other than a record.
  if (seat.extra.is_object() && seat.extra.contains("team")) {
    if (!game.team_history.is_array() || game.team_history.empty() || !game.team_history.back().is_object()) {
      return std::nullopt;
    }
    return game.team_history.back();
  }
  if (game.history.empty()) return std::nullopt;
  return game.history.back().to_value();
}

bool has_sides(const Value& report) { return member(report, "sides").is_array(); }
// A report without the flag counts as finished.
bool is_finished(const Value& report) { return get_bool(report, "finished", true); }

// The side of the seat's own hero, not absent; null otherwise.
Value hero_side(const Value& report, const Participant& seat) {
  Value side = CardImpact::_own_side(report, seat);
  // A missing "absent" counts as present, and a missing hero_id counts as the seat's own hero, so
  // only a stated mismatch rejects the side.
  if (!side.is_object() || get_bool(side, "absent", false) || get_string(side, "hero_id", seat.hero_id) != seat.hero_id) {
    return Value{};
  }
  return side;
}

std::string joined(const std::vector<std::string>& parts, std::string_view joiner) {
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text.append(joiner);
    text.append(part);
  }
  return text;
}

// The health and shield damage of a source, split by who took it.
void damage_parts(std::vector<std::string>& parts, const Value& source) {
  // Without this key the damage cannot be split by who took it, so one overall figure is given and
  // the shield part below is skipped.
  if (!has_member(source, "hp_loss")) {
    const double damage = ResultFacts::applied_damage(source);
    if (damage > 0.0) parts.push_back(CardImpact::_amount(damage) + " урона");
    return;
  }
  const double hp_loss = get_real(source, "hp_loss", 0.0);
  if (hp_loss > 0.0) {
    // Capped at hp_loss so that the hero's share cannot go negative. A loss of 100 with 30 on
    // companions gives 70 and 30; with 120 recorded on companions it gives one part of 100.
    const double companions = std::min(hp_loss, get_real(source, "companion_hp_loss", 0.0));
    if (companions > 0.0) {
      if (hp_loss - companions > 0.0) parts.push_back(CardImpact::_amount(hp_loss - companions) + " герою");
      parts.push_back(CardImpact::_amount(companions) + " спутникам");
    } else {
      parts.push_back(CardImpact::_amount(hp_loss) + " по здоровью");
    }
  }
  const double absorbed = get_real(source, "absorbed", 0.0);
  if (absorbed > 0.0) parts.push_back(CardImpact::_amount(absorbed) + " в щиты");
}

std::vector<std::string> trace_parts(const Value& side, std::string_view id) {
  std::vector<std::string> parts;
  const Value& use = member(get_dict(side, "card_uses"), id);
  // The key alone decides: a card with a summon count shows that count, even zero, in place of its
  // casts.
  if (has_member(use, "summoned")) {
    parts.push_back("Призвано духов " + std::to_string(get_int(use, "summoned", 0)));
  } else if (const int64_t uses = get_int(use, "casts", 0); uses > 0) {
    parts.push_back("Применений " + std::to_string(uses));
  }
  for (const Value& source : get_array(side, "sources")) {
    if (get_string(source, "key", "") != id) continue;
    damage_parts(parts, source);
    if (const double healing = get_real(source, "healing", 0.0); healing > 0.0) {
      parts.push_back("Лечение +" + CardImpact::_amount(healing));
    }
    if (const double shield = get_real(source, "shield_absorbed", 0.0); shield > 0.0) {
      parts.push_back("Щит поглотил " + CardImpact::_amount(shield));
    }
    // Only the first source with this key is read.
    break;
  }
  return parts;
}

// " (другой путь)" for a use on another path, " (до усиления)" for one at
// another star or temper rank, else "".
std::string_view use_mark(const Value& side, const BuildEntry& owned) {
  const Value& use = member(get_dict(side, "card_uses"), owned.id);
  const int64_t branch = get_int(use, "branch", 0);
  // Another path is checked first and hides a change of star or temper. A recorded branch of 0, or
  // none, gives no path mark.
  if (branch > 0 && branch != owned.branch.value_or(0)) return " (другой путь)";
  // A missing star is taken as unchanged, while a missing temper rank is taken as 0.
  if (get_int(use, "star", owned.star) != owned.star || get_int(use, "temper", 0) != owned.temper) {
    return " (до усиления)";
  }
  return "";
}

// The forge step after the owned state: the first changing row, or the last
// changing total.
std::string star_step(const HeadlineMetric& headline) {
  const GrowthTable& data = headline.data;
  // Held to 2 because the column after it is read as well, and the last column is index 3.
  const auto i = static_cast<std::size_t>(std::clamp(data.index, 0, 2));
  const bool one_star = headline.star <= 1;
  const GrowthRow* chosen = nullptr;
  for (const GrowthRow& row : data.rows) {
    // From one star only the next column matters. From two stars both three-star columns, 2 and 3,
    // must equal the current one for the row to be skipped; a row with 20, 20 and 25 there still
    // counts as changing.
    const bool steady = row.values[i] == row.values[i + 1] && (one_star || row.values[3] == row.values[i]);
    if (steady) continue;
    if (chosen == nullptr || row.total) chosen = &row;
  }
  if (chosen == nullptr) return "";
  std::string text = one_star ? "★★   " : "★★★   ";
  // From two stars both paths are shown, as in "20 → 30 / 25"; from one star there is a single new
  // value.
  text.append(chosen->label).append("   ").append(chosen->values[i]).append(" → ");
  if (one_star) return text.append(chosen->values[1]);
  return text.append(chosen->values[2]).append(" / ").append(chosen->values[3]);
}

}  // namespace

// The participant id is the first choice. The my_side position is used only for a side that
// carries no id, so a side naming another participant is never returned by position.
Value CardImpact::_own_side(const Value& report, const Participant& seat) {
  const Value& sides = get_array(report, "sides");
  for (const Value& side : sides) {
    if (side.is_object() && side.contains("participant_id") && to_int(member(side, "participant_id")) == seat.id) return side;
  }
  const int64_t mine = get_int(report, "my_side", -1);
  if (mine >= 0 && static_cast<std::size_t>(mine) < sides.size()) {
    const Value& side = sides[static_cast<std::size_t>(mine)];
    if (side.is_object() && !side.contains("participant_id")) return side;
  }
  return Value{};
}

std::string CardImpact::_amount(double value) {
  // Written as a negated comparison so that NaN also ends up as "<1" and never reaches the
  // rounding. A value of 0.6 gives "<1" too, not "1".
  if (!(value >= 1.0)) return "<1";
  // The cap keeps the value within the range of llround's result and below 2^53, where a double
  // still holds whole numbers exactly.
  return std::to_string(std::llround(std::min(value, 9.0e15)));
}

std::string CardImpact::_facts(const Value& source) {
  std::vector<std::string> first;
  const double damage = ResultFacts::applied_damage(source);
  if (damage > 0.0) first.push_back(_amount(damage) + " урона");
  const double healing = get_real(source, "healing", 0.0);
  // A small heal has its own wording, since _amount would otherwise produce "+<1 HP".
  if (healing > 0.0) first.push_back(healing >= 1.0 ? std::string("+").append(_amount(healing)).append(" HP") : "Лечение <1 HP");
  std::string text = joined(first, " · ");

  const double absorbed = get_real(source, "shield_absorbed", 0.0);
  const double granted = get_real(source, "shield_granted", 0.0);
  // Absorbed damage takes precedence; the granted amount is shown only when the shield absorbed
  // nothing.
  if (absorbed > 0.0 || granted > 0.0) {
    if (!text.empty()) text.append("\n");
    text.append(absorbed > 0.0 ? "Щит поглотил " + _amount(absorbed) + " урона"
                               : "Получено " + _amount(granted) + " ед. щита");
  }
  return text;
}

std::string CardImpact::_facts(const SourceTally& source) { return _facts(source.to_value()); }

CardImpact::Facts CardImpact::previous(const GameSession& game) {
  const Participant* seat = player_seat(game);
  if (seat == nullptr) return {};
  Value report = game.last_player_summary.to_value();
  if (get_array(report, "sides").empty()) {
    if (std::optional<Value> last = last_record(game, *seat)) report = std::move(*last);
  }
  // In round 5 a report of round 4 passes and one of round 5 does not. A report without a round
  // reads as -1 and passes.
  if (!has_sides(report) || !is_finished(report) || get_int(report, "round", -1) >= game.round) return {};
  const Value side = hero_side(report, *seat);
  if (!member(side, "sources").is_array()) return {};

  Facts facts;
  for (const Value& source : get_array(side, "sources")) {
    const std::string key = get_string(source, "key", "");
    // Sources also carry keys that are not skills, or cards the seat no longer has; these are
    // skipped.
    if (!GameDatabase::has_skill(key) || !owns(*seat, key)) continue;
    if (std::string text = _facts(source); !text.empty()) facts[key] = std::move(text);
  }
  return facts;
}

std::string CardImpact::trace(const GameSession* game, std::string_view id) {
  if (game == nullptr || !GameDatabase::has_skill(id)) return "";
  const Participant* seat = player_seat(*game);
  if (seat == nullptr) return "";
  const std::optional<BuildEntry> owned = GameSession::find_build_entry(*seat, id);
  if (!owned) return "";

  Value report = game->last_player_summary.to_value();
  if (std::optional<Value> last = last_record(*game, *seat)) {
    // On equal rounds the stored record wins, and a summary without sides loses whatever its
    // round.
    if (!report.contains("sides") || get_int(*last, "round", 0) >= get_int(report, "round", 0)) {
      report = std::move(*last);
    }
  }
  if (!has_sides(report) || !is_finished(report)) return "";
  // A report without a round is taken as the round just before the current one. In round 1 that
  // gives 0, which the next check turns away.
  const int64_t at = get_int(report, "round", game->round - 1);
  if (at < 1 || at >= game->round) return "";
  const Value side = hero_side(report, *seat);
  if (!side.is_object()) return "";

  const std::vector<std::string> parts = trace_parts(side, id);
  if (parts.empty()) return "";
  // In round 5 a report of round 4 reads "Прошлый бой" and one of round 2 reads "Бой 2".
  std::string label = at == game->round - 1 ? "Прошлый бой" : "Бой " + std::to_string(at);
  label.append(use_mark(side, *owned));
  return label.append(JOINER).append(joined(parts, JOINER));
}

std::string CardImpact::step(const GameSession* game, std::string_view id, const HeadlineMetric& headline) {
  if (headline.empty()) return "";
  const GrowthTable& data = headline.data;
  if (data.star < 3) return star_step(headline);

  const Participant seat = game != nullptr ? Participant(game->get_player()) : Participant{};
  // This three-star entry built from the table serves when the seat does not hold the card; an
  // owned entry replaces it whole, echo included.
  BuildEntry entry{std::string(id), 1, 3, data.branch, data.temper, ""};
  if (std::optional<BuildEntry> owned = GameSession::find_build_entry(seat, id)) entry = std::move(*owned);
  static const std::vector<std::string> NO_SCHOOLS;
  const std::optional<TemperGain> gain =
      CardGrowth::temper_gain(seat, game != nullptr ? game->active_schools : NO_SCHOOLS, entry);
  if (!gain) return "";
  // A described effect is preferred to the label with its numbers.
  if (!gain->effect.empty()) return std::string("Заточка").append(JOINER).append(gain->effect);
  return gain->label + " " + gain->numbers;
}

}  // namespace velkor
