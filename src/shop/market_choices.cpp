/*
 * Compares builds and ranks upgrades, and turns both results into display text. `changes` swaps
 * one card in a copy of the build and compares school counts, tiers and the acting combo before
 * and after; `effects` joins that result into one line. `upgrade` gives every possible step a
 * single score, keeps the highest, and only then writes the gain text for the winner, through
 * `temper_gain` or `star_gain`.
 */
#include "shop/market_choices.h"

#include <algorithm>
#include <cmath>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "run/game_session.h"
#include "shop/shop_services.h"
#include "shop/ports/card_growth_port.h"
#include "shop/shop_text.h"

namespace velkor {

namespace {

// Scores form bands, higher is better, and the cost is subtracted within each band. With a cost of
// 5, an affordable star upgrade scores -5, available tempering -25 and a refused step -105. The
// bands stay apart only while costs are small against the gaps between them, and `NO_SCORE` has to
// lie below any real score.
constexpr int NO_SCORE = -10000;
constexpr int REFUSED = -100;
constexpr int TEMPER_AVAILABLE = -20;
constexpr int TIER_BONUS = 10;
constexpr int PLAN_BONUS = 25;

// Tested on the higher of two counts, this tells whether a step of one crosses a tier: 4 → 3 loses
// tier 4, while 3 → 2 loses none.
bool is_tier(int count) { return count == 2 || count == 4 || count == 6; }

std::string tier_title(std::string_view school, int count) {
  return GameDatabase::school(school).tier(count).title;
}

std::string count_line(std::string_view school, int a, int b) {
  return ShopText::fill("%s %d → %d", {GameDatabase::school_name(school), ShopText::number(a), ShopText::number(b)});
}

// The combo that acts with `build` while the seat's choice stays `now`.
std::string acting_after(const std::vector<BuildEntry>& build, const std::string& now) {
  return GameDatabase::active_recipe(build, now);
}

// `branch` may hold no value, and the comparisons are then false. A card that passes can have its
// branch dereferenced, as `upgrade` does.
bool on_path(const BuildEntry& entry) { return entry.star >= 3 && (entry.branch == 1 || entry.branch == 2); }

std::string whole(double value) { return ShopText::number(TextFormat::round_to_int(value)); }

struct Candidate {
  UpgradeSuggestion pick;
  int64_t score = NO_SCORE;
};

std::string temper_gain(const BuildEntry& entry) {
  const TemperPreview preview = ForkPaths::temper_preview(entry);
  const std::string label = preview.label == "Здоровье героя" ? std::string("Бонус здоровья") : preview.label;
  return ShopText::fill("%s   %s → %s   ·   до +%d",
                        {label, whole(preview.before), whole(preview.after), ShopText::number(entry.temper + 1)});
}

std::string star_gain(const GameSession& game, const Participant& p, const UpgradeSuggestion& pick) {
  // This text stays when no growth row changes or when the growth port is absent.
  std::string gain = pick.branch == 0 ? std::string("Сравнить эффекты")
                                      : "Вторая школа   ·   " + GameDatabase::school_name(pick.echo);
  if (const auto& growth = ShopServices::get().card_growth) {
    const GrowthTable table = growth->describe(p, game.active_schools, pick.id);
    // Columns of the growth table: `index` is the present one, and the target is 1 for branch 0, 2
    // for branch 1 and 3 for branch 2. The clamps keep both within the four columns.
    const auto from = static_cast<std::size_t>(std::clamp(table.index, 0, 3));
    const auto to = static_cast<std::size_t>(std::clamp<int64_t>(1 + pick.branch, 0, 3));
    bool plain_found = false;
    bool total_found = false;
    for (const GrowthRow& row : table.rows) {
      if (row.values[from] == row.values[to]) continue;
      const std::string line = ShopText::fill("%s   %s → %s", {row.label, row.values[from], row.values[to]});
      // The first changed row is taken at once, and the first changed total row replaces it. If
      // changed rows come as plain, total, total, the second one is shown.
      if (!plain_found) {
        gain = line;
        plain_found = true;
        total_found = row.total;
      } else if (row.total && !total_found) {
        gain = line;
        total_found = true;
      }
    }
  } else {
    ShopServices::missing("CardGrowthPort");
  }
  if (pick.branch != 0) gain += "   ·   " + ForkPaths::option(pick.id, static_cast<int>(pick.branch)).name;
  return gain;
}

}  // namespace

ReplacementDelta MarketChoices::changes(const Participant& p, std::string_view old_id, const BuildEntry& incoming) {
  // Works on a copy, so the participant's build stays as it is.
  std::vector<BuildEntry> after = p.build;
  const auto place = std::find_if(after.begin(), after.end(), [&](const BuildEntry& e) { return e.id == old_id; });
  if (place == after.end()) return {};
  ReplacementDelta delta;
  delta.valid = true;
  // Both differences need the old card, so they come before it is overwritten. `lost` goes
  // negative when the new card has more stars, and `effects` then leaves it out; `temper` stops at
  // 0, so +3 replaced by +1 gives 2.
  delta.lost = place->star - incoming.star;
  delta.temper = std::max<int64_t>(0, place->temper - incoming.temper);
  *place = incoming;

  const SchoolCounts before_counts = GameDatabase::school_counts(p.build);
  const SchoolCounts after_counts = GameDatabase::school_counts(after);
  const std::string chosen = p.recipe.value_or("");
  const std::string now = GameDatabase::active_recipe(p.build, chosen);
  // The combo acting now is passed as the choice, not `chosen`, so the comparison starts from what
  // the seat really plays.
  const std::string next = acting_after(after, now);

  // Falling counts go to the front of `deltas` and rising ones to the end, so the losses are read
  // first whatever the order of the schools.
  auto weigh = [&](const std::string& school, int a, int b) {
    if (a == b) return;
    if (a > b) {
      delta.deltas.insert(delta.deltas.begin(), count_line(school, a, b));
      if (is_tier(a)) delta.losses.push_back(tier_title(school, a));
    } else {
      delta.deltas.push_back(count_line(school, a, b));
      if (is_tier(b)) delta.gains.push_back(tier_title(school, b));
    }
  };
  for (const auto& [school, count] : before_counts.entries) weigh(school, count, after_counts.of(school));
  for (const auto& [school, count] : after_counts.entries) {
    // Schools present before were weighed in the loop above; only newcomers are left, and they
    // start from 0.
    if (!before_counts.find(school)) weigh(school, 0, count);
  }
  // When a combo ends with no successor, `current` stays empty and only the loss is reported.
  if (next != now) {
    if (!now.empty()) delta.losses.push_back(GameDatabase::recipe_info(now).name);
    if (!next.empty()) delta.current = GameDatabase::recipe_info(next).name;
  }
  return delta;
}

std::string MarketChoices::effects(const ReplacementDelta& data) {
  std::vector<std::string> parts;
  // The caller supplies the first opening quote. Titles A and B give "A», «B»", which after "Уйдут
  // «" reads "Уйдут «A», «B»".
  auto quoted = [](const std::vector<std::string>& titles) {
    std::string joined;
    for (std::size_t i = 0; i < titles.size(); ++i) joined += (i ? "», «" : "") + titles[i];
    return joined + "»";
  };
  if (data.temper > 0) parts.push_back("Сгорит заточка +" + ShopText::number(data.temper));
  if (data.lost > 0) parts.push_back("−" + ShopText::number(data.lost) + " ★");
  if (!data.losses.empty()) parts.push_back((data.losses.size() == 1 ? "Уйдёт «" : "Уйдут «") + quoted(data.losses));
  if (!data.gains.empty()) parts.push_back("Откроется «" + quoted(data.gains));
  if (!data.current.empty()) parts.push_back("В бою «" + data.current + "»");
  std::string line;
  for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "   ·   " : "") + parts[i];
  return line;
}

UpgradeSuggestion MarketChoices::upgrade(const GameSession& game, const ComboRoute& plan) {
  const TournamentSeat& p = game.get_player();
  const SchoolCounts counts = GameDatabase::school_counts(p.build);
  Candidate best;
  auto consider = [&](UpgradeSuggestion pick, int64_t score) {
    // The strict comparison keeps the earlier candidate on a tie, so the order of the build
    // decides.
    if (score > best.score) best = {std::move(pick), score};
  };
  for (const BuildEntry& entry : p.build) {
    if (entry.star >= 3) {
      if (!on_path(entry)) continue;
      const TemperState state = game.temper_state(entry.id);
      const int64_t score = (state.available ? TEMPER_AVAILABLE : REFUSED) - state.cost;
      // The 3 stored as `star` is what later marks the pick as tempering, since star upgrades
      // carry 1 or 2 there.
      consider({entry.id, state.cost, *entry.branch, 3, entry.echo, {}}, score);
      continue;
    }
    const int64_t cost = GameSession::skill_price(p, entry.id);
    if (cost <= 0) continue;
    // From one star there is a single step, branch 0. After that both paths are scored as separate
    // candidates of the same card, each with its own second school.
    const std::vector<int64_t> branches = entry.star == 1 ? std::vector<int64_t>{0} : std::vector<int64_t>{1, 2};
    for (const int64_t branch : branches) {
      const std::string echo = branch == 0 ? std::string() : game.path_school(entry.id, branch);
      int64_t score = -cost;
      if (!echo.empty()) {
        const int held = counts.of(echo);
        // One more point would reach 2, 4 or 6. A cost of 4 with 3 points held and a pinned plan
        // that wants the school scores -4 + 10 + 25 = 31.
        if (held == 1 || held == 3 || held == 5) score += TIER_BONUS;
        if (plan.pinned && std::find(plan.useful.begin(), plan.useful.end(), echo) != plan.useful.end()) {
          score += PLAN_BONUS;
        }
      }
      // Replaces the score instead of lowering it, so school and plan bonuses cannot lift a card
      // the player can't pay for.
      if (cost > p.gold) score = REFUSED - cost;
      consider({entry.id, cost, branch, entry.star, echo, {}}, score);
    }
  }
  if (best.pick.empty()) return {};
  UpgradeSuggestion pick = best.pick;
  if (pick.star == 3) {
    // The id was taken from this same build, so the entry is there to be found.
    pick.gain = temper_gain(*GameSession::find_build_entry(p, pick.id));
  } else {
    pick.gain = star_gain(game, p, pick);
  }
  return pick;
}

}  // namespace velkor
