/*
 * Works out which combo the player should aim for and words that advice for the shop. goal
 * measures the distance to a combo in points, shop_goal corrects it for the stock that remains,
 * and plan scores the combos and returns the best as a ComboRoute with the slots worth buying.
 * next_step and finishing_card take that route, while preview takes it or falls back to the pinned
 * goal. In a route, needed is the number of points still lacking: 0 means complete and -1 means
 * out of reach. The functions work from the session and their arguments and keep no state between
 * calls.
 */
#include "guide/shop_advice.h"

#include <algorithm>

#include "catalog/game_database.h"
#include "core/text_format.h"
#include "core/utf8.h"
#include "guide/skill_notes.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"

namespace velkor {

namespace {

bool contains(std::span<const std::string> list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool owns(const Participant& seat, std::string_view id) {
  return std::any_of(seat.build.begin(), seat.build.end(), [id](const BuildEntry& entry) { return entry.id == id; });
}

std::string combo_name(std::string_view id) { return GameDatabase::recipe_info(id).name; }

std::string school_name(std::string_view school) { return GameDatabase::school_name(school); }

std::string number(int64_t value) { return TextFormat::integer(value); }

std::string active_combo(const Participant& seat) {
  return GameDatabase::active_recipe(seat.build, seat.recipe.value_or(""));
}

// The progress line of a recipe in its orientation: the four-point school first.
std::string recipe_line(std::string_view four, int four_count, std::string_view two, int two_count) {
  // The counts are capped at the target, so five cards toward the four-point side read as 4/4.
  return school_name(four) + "  " + number(std::min(4, four_count)) + "/4    +    " + school_name(two) + "  " +
         number(std::min(2, two_count)) + "/2";
}

// An offer may name its own school; the card's school serves when it does not.
std::string school_of(const ShopOffer& offer) {
  return offer.school.empty() ? GameDatabase::skill(offer.skill_id).school : offer.school;
}

}  // namespace

// The larger count is measured against 4 and the smaller against 2, whichever school each belongs
// to. (3, 1) lacks 1 + 1 = 2, (5, 0) lacks 2 because the fifth point does not help the other side,
// and (3, 3) lacks 1.
int ShopAdvice::missing(int a, int b) { return std::max(4 - std::max(a, b), 0) + std::max(2 - std::min(a, b), 0); }

// The -1 must stay apart from 0, which stands for a finished combo. plan skips such a route, and
// shop_goal returns it as it is.
ComboRoute ShopAdvice::_refused(std::string name, std::string text) {
  ComboRoute route;
  route.name = std::move(name);
  route.text = std::move(text);
  route.needed = -1;
  return route;
}

std::string ShopAdvice::_shape(std::string_view id) { return id == "mastery" ? "6/6" : GameDatabase::recipe_shape(id); }

ComboRoute ShopAdvice::goal(std::string_view id, const SchoolCounts& counts, std::span<const std::string> schools,
                            const SchoolCounts& pools) {
  // Formations are measured entirely by the database, including the stock in pools. An id that is
  // neither a formation nor a recipe gives an empty route.
  if (GameDatabase::has_formation(id)) {
    const FormationGoal formation = GameDatabase::formation_goal(id, counts, schools, pools);
    ComboRoute route;
    route.name = formation.name;
    route.text = formation.text;
    route.needed = formation.needed;
    route.useful = formation.useful;
    route.pair = formation.pair;
    route.targets = formation.targets;
    route.either = formation.either;
    return route;
  }
  if (!GameDatabase::has_recipe(id)) return {};
  const RecipeRecord& recipe = GameDatabase::recipe(id);
  const std::string& a = recipe.schools[0];
  const std::string& b = recipe.schools[1];
  if (!contains(schools, a) || !contains(schools, b)) return _refused(recipe.name, "Школа закрыта · смените цель");

  const int x = counts.of(a);
  const int y = counts.of(b);
  ComboRoute route;
  route.name = recipe.name;
  route.needed = missing(x, y);
  // A school is useful if one more point in it lowers the distance. At (4, 1) a fifth point in a
  // leaves 1 missing, so b alone is listed; at (3, 1) both are.
  if (missing(x + 1, y) < route.needed) route.useful.push_back(a);
  if (missing(x, y + 1) < route.needed) route.useful.push_back(b);
  if (route.needed == 0) {
    // With equal counts neither school leads yet, so the text gives both counts and the target
    // instead of assigning the 4 and the 2.
    route.text = "Сочетание собрано";
  } else if (x == y) {
    route.text = school_name(a) + " " + number(x) + "  +  " + school_name(b) + " " + number(y) + "   ·   цель 4 + 2";
  } else {
    route.text = x > y ? recipe_line(a, x, b, y) : recipe_line(b, y, a, x);
  }
  return route;
}

ComboRoute ShopAdvice::shop_goal(std::string_view id, const SchoolCounts& counts, std::span<const std::string> schools,
                                 const SchoolCounts& pools) {
  ComboRoute route = goal(id, counts, schools, pools);
  // Formations already took the stock into account in goal, and refused or empty routes have
  // nothing to correct.
  if (route.empty() || route.needed < 0 || GameDatabase::has_formation(id)) return route;

  const RecipeRecord& recipe = GameDatabase::recipe(id);
  std::vector<std::string> pair = {recipe.schools[0], recipe.schools[1]};
  if (counts.of(pair[1]) > counts.of(pair[0])) std::swap(pair[0], pair[1]);
  const int a = counts.of(pair[0]);
  const int b = counts.of(pair[1]);
  // The highest count a school can get to: points held plus cards in stock. A school absent from
  // pools is assumed to have 4 left, enough for either role.
  const auto reach = [&](const std::string& school) { return counts.of(school) + pools.find(school).value_or(4); };
  const bool normal = reach(pair[0]) >= 4 && reach(pair[1]) >= 2;
  const bool reverse = reach(pair[1]) >= 4 && reach(pair[0]) >= 2;
  if (!normal && !reverse) return _refused(route.name, "Недостаточно карт в запасе");
  // The leading school cannot reach 4, so the roles are exchanged. With 3 held and no stock
  // against 1 held and 5 in stock, the second school must take the 4: needed becomes 3 + 0 = 3,
  // where goal had said 2. a and b keep the counts from before the swap, which is why b is
  // measured against 4.
  if (!normal) {
    std::swap(pair[0], pair[1]);
    route.needed = std::max(4 - b, 0) + std::max(2 - a, 0);
  }
  route.pair = pair;
  route.targets = {4, 2};
  // At 3 and 3 with both orientations open, one card of either school completes the combo.
  route.either = a == 3 && b == 3 && normal && reverse;
  route.reversible = normal && reverse && a == b;
  // With one orientation left, the list from goal may name a school that helps just the impossible
  // one. It is rebuilt from the fixed targets, and the progress text follows the same roles.
  if (normal != reverse) {
    route.useful.clear();
    for (std::size_t i = 0; i < pair.size(); ++i) {
      if (counts.of(pair[i]) < route.targets[i]) route.useful.push_back(pair[i]);
    }
    if (route.needed > 0) route.text = recipe_line(pair[0], counts.of(pair[0]), pair[1], counts.of(pair[1]));
  }
  return route;
}

// Tells whether the combo would be no further off without this card. Besides its own school's
// point, a card with three stars and an echo takes away the echo school's point too, so a card
// outside the pair can still prove necessary.
bool ShopAdvice::_is_spare(std::string_view id, const BuildEntry& entry, const SchoolCounts& counts,
                           std::span<const std::string> schools, const SchoolCounts& pools) {
  SchoolCounts without = counts;
  const std::string& school = GameDatabase::skill(entry.id).school;
  if (const auto held = without.find(school)) without.set(school, *held - 1);
  if (entry.star >= 3 && !entry.echo.empty()) {
    if (const auto held = without.find(entry.echo)) without.set(entry.echo, *held - 1);
  }
  return shop_goal(id, without, schools, pools).needed == shop_goal(id, counts, schools, pools).needed;
}

ComboRoute ShopAdvice::plan(const GameSession& game, std::string_view pin, std::string_view previous) {
  const TournamentSeat& seat = game.get_player();
  const std::string current = active_combo(seat);
  const SchoolCounts counts = GameSession::school_counts(seat);
  const std::vector<std::string>& preferred = GameDatabase::hero_presentation(seat.hero_id).schools;
  // Every active school gets an entry, so the fallback stock of 4 in shop_goal does not come into
  // play here.
  SchoolCounts pools;
  for (const auto& school : game.active_schools) pools.set(school, game.school_pool(school));

  // The offers that can be bought as new cards now, and their schools first.
  const std::vector<ShopOffer> offers = seat.shop_offers;
  std::vector<std::pair<int, std::string>> candidates;
  std::vector<std::string> schools;
  for (int slot = 0; slot < static_cast<int>(offers.size()); ++slot) {
    const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
    const std::string school = school_of(offer);
    // Mystery cards, offers that cannot be bought now, cards already owned and cards of closed
    // schools give no new point to plan for.
    if (offer.mystery || !game.offer_state(slot).available || owns(seat, offer.skill_id) ||
        !contains(game.active_schools, school)) {
      continue;
    }
    candidates.emplace_back(slot, school);
    if (!contains(schools, school)) schools.push_back(school);
  }
  // The remaining active schools follow those on offer. The contains test keeps each school in the
  // list once, and this order is what formation_goal receives.
  for (const auto& school : game.active_schools) {
    if (!contains(schools, school)) schools.push_back(school);
  }
  // Counts the free places at the highest level, not at the player's present one, so a combo is
  // not ruled out because the player still has to level up.
  const int slots = GameDatabase::slots_for_level(GameDatabase::MAX_LEVEL) - static_cast<int>(seat.build.size());

  ComboRoute best;
  int best_score = -1;
  for (const std::string& id : GameDatabase::recipe_ids()) {
    ComboRoute route = shop_goal(id, counts, schools, pools);
    if (route.needed < 0) continue;
    // A combo needing more points than there are free places passes if it is pinned, or if it is
    // exactly one over and some card can be given up. With 2 places free, 3 needed points require
    // a spare card and 4 drop the combo.
    if (id != pin && route.needed > slots) {
      if (route.needed > slots + 1) continue;
      const bool spare = std::any_of(seat.build.begin(), seat.build.end(), [&](const BuildEntry& entry) {
        return _is_spare(id, entry, counts, schools, pools);
      });
      if (!spare) continue;
    }
    for (const auto& [slot, school] : candidates) {
      if (contains(route.useful, school)) route.picks.push_back(slot);
    }
    // Distance weighs most: for a recipe this term runs from 1200 when complete to 0 at six points
    // missing. The smaller bonuses mostly settle equal distances, 10 of them favouring the
    // previous choice. The 2000 lifts the active combo above these, and the 4000 lifts the pinned
    // one above the active. A recipe at 2 points with two buyable slots and one preferred school
    // gets 800 + 2 + 80 + 20 = 902.
    int score = 200 * (6 - route.needed) + static_cast<int>(route.picks.size());
    if (GameDatabase::has_recipe(id)) score += 80;
    for (const auto& school : route.pair) score += contains(preferred, school) ? 20 : 0;
    if (id == previous) score += 10;
    if (id == current) score += 2000;
    if (id == pin) score += 4000;
    if (score <= best_score) continue;  // a tie keeps the earlier combo
    best_score = score;
    best = std::move(route);
    // shop_goal does not fill in the id, so it is set here; next_step and finishing_card depend on
    // it.
    best.id = id;
  }
  if (best.empty()) return {};
  best.current = current;
  best.pinned = best.id == pin;
  // Marks that a pin was given but another combo is returned, as happens when the pinned one was
  // refused for a closed school or lack of stock.
  best.fallback = !pin.empty() && best.id != pin;
  return best;
}

// Chooses one slot from the route's picks. A card that brings its school to a bonus beats a
// cheaper one that does not; among equals the lower cost wins, and on equal cost the earlier pick
// stays. Returns -1 if there is nothing to choose.
int ShopAdvice::_pick(const GameSession& game, const ComboRoute& route) {
  const TournamentSeat& seat = game.get_player();
  const SchoolCounts counts = GameSession::school_counts(seat);
  const std::vector<ShopOffer> offers = seat.shop_offers;
  int chosen = -1;
  bool chosen_tier = false;
  int64_t chosen_cost = 0;
  for (const int slot : route.picks) {
    // The picks are indexes stored in the route, so they are checked against the offers as they
    // are at this call.
    if (slot < 0 || slot >= static_cast<int>(offers.size())) continue;
    const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
    const std::string school = school_of(offer);
    const bool tier = !school_bonus(school, counts.of(school) + 1).empty();
    const bool better = chosen < 0 || (tier && !chosen_tier) || (tier == chosen_tier && offer.cost < chosen_cost);
    if (!better) continue;
    chosen = slot;
    chosen_tier = tier;
    chosen_cost = offer.cost;
  }
  return chosen;
}

// Gives the first advice that applies: finish or switch a completed combo, make room, buy a useful
// card, save up for one, and last look for a school. Since complete routes return early, needed is
// above 0 in everything after the first two branches.
std::string ShopAdvice::next_step(const GameSession& game, const ComboRoute& route) {
  const TournamentSeat& seat = game.get_player();
  const std::string active = active_combo(seat);
  if (route.needed == 0 && active != route.id) {
    return active.empty() ? "Собрано · можно включить" : "Сейчас в бою\n«" + combo_name(active) + "»";
  }
  if (route.needed == 0) {
    // The route's own combo is active here and is removed from the list, so what remains are the
    // alternatives the player could switch to.
    std::vector<std::string> others = GameDatabase::available_recipes(seat.build);
    std::erase(others, route.id);
    if (others.size() == 1) return "Ещё доступно\n«" + combo_name(others.front()) + "»";
    if (others.size() > 1) return "Других бонусов · " + number(static_cast<int64_t>(others.size())) + "\nДействует только один";
    return "Бонус действует в бою";
  }
  // Uses the places open at the present level, unlike plan. Below the highest level the answer is
  // to level up; at the highest a card has to be replaced.
  if (GameSession::max_slots(seat) <= static_cast<int>(seat.build.size())) {
    return seat.level < GameDatabase::MAX_LEVEL ? "Для нового навыка повысьте уровень" : "Замените навык вне сочетания";
  }

  const std::vector<ShopOffer> offers = seat.shop_offers;
  const SchoolCounts counts = GameSession::school_counts(seat);
  if (const int slot = _pick(game, route); slot >= 0) {
    const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
    const std::string school = school_of(offer);
    const std::string label = school_bonus(school, counts.of(school) + 1);
    const std::string card = "Карта " + number(slot + 1);
    if (route.needed == 1 && route.id == "balance") return card + " соберёт\n«Равновесие»";
    // For a 4 + 2 recipe the last point always brings a school to 2 or 4, both counts that
    // school_bonus looks up for this label. The balance combo is worded separately and goes
    // without it.
    if (route.needed == 1) return card + " даст " + _shape(route.id) + "\n" + label;
    if (!label.empty()) return card + " даст бонус\n" + label;
    return card + " за " + GameSession::coins(offer.cost) + " монет\nДо цели останется " + number(route.needed - 1);
  }
  // Reached when none of the offers is a pick. The first useful card that costs more than the
  // player's gold is named with the gap: a cost of 5 against 3 gold lacks 2. Cards within the
  // budget are passed over, which keeps the gap positive.
  if (route.picks.empty()) {
    for (const ShopOffer& offer : offers) {
      if (offer.is_empty() || offer.sold || offer.mystery) continue;
      if (!contains(route.useful, school_of(offer)) || owns(seat, offer.skill_id) || offer.cost <= seat.gold) continue;
      return "«" + GameDatabase::skill(offer.skill_id).name + "»\nНе хватает " +
             GameSession::coins(offer.cost - seat.gold) + " монет";
    }
  }
  // Up to two schools are named at the end of the function; a longer list is replaced by its size
  // or by a hint to choose one. A last school in pair with no points means that the choice is
  // still open.
  if (route.useful.size() > 2) {
    if (route.useful.size() == game.active_schools.size()) return "Подойдёт любая школа";
    if (!route.pair.empty() && counts.of(route.pair.back()) == 0) {
      if (route.id == "prism" && route.needed == 2) return "Выберите третью школу";
      if (route.id == "balance" && route.needed == 3) return "Выберите вторую школу";
    }
    return "Ищите новый навык\nв одной из " + number(static_cast<int64_t>(route.useful.size())) + " школ";
  }
  std::string names;
  for (const auto& school : route.useful) names += (names.empty() ? "" : " или ") + school_name(school);
  return "Ищите новый навык\n" + names;
}

bool ShopAdvice::can_replace(const GameSession& game, int slot) { return game.replacement_state(slot).available; }

// Reduces a card to one label by collecting tags from all its actions and taking the first match
// below, so the order of the tests is the ranking. A card that stuns and deals damage is labelled
// for the stun, and one with damage and a shield for protection.
std::string ShopAdvice::purpose(const SkillRecord& card) {
  std::vector<std::string> tags;
  for (const ActionRecord& act : card.actions) {
    tags.push_back(act.type);
    // Adds the status name as a tag of its own, so a slow applied through a status action is found
    // by the same test as an action of type slow.
    if (act.type == "status") tags.emplace_back(act.status_or_default());
    if (act.target == "all_enemies") tags.emplace_back("area");
  }
  const auto has = [&tags](std::string_view tag) { return contains(tags, tag); };
  if (has("stun")) return "Оглушение";
  if (has("freeze")) return "Заморозка";
  if (has("slow")) return "Замедление";
  if (has("shield") && has("heal")) return "Щит и лечение";
  if (has("shield")) return "Защита";
  if (has("summon")) return "Призыв";
  if (has("heal") && has("damage")) return "Урон и лечение";
  if (has("heal")) return "Лечение";
  if (has("chain")) return "Цепной урон";
  if (has("area")) return "По всем врагам";
  if (has("status")) return "Урон со временем";
  if (has("execute")) return "Добивание";
  if (has("mana")) return "Приток маны";
  if (has("damage")) return "Урон";
  if (has("cooldown_reset")) return "Перезарядка";
  return "Усиление";
}

// Gives the label for reaching exactly n points and an empty string for other counts, which
// callers use as the test for a new bonus. Counts 2, 4 and 6 map to labels 0, 1 and 2.
std::string ShopAdvice::school_bonus(std::string_view school, int n) {
  if (n != 2 && n != 4 && n != 6) return "";
  for (const TierLabels& row : TIER_LABELS) {
    if (row.school == school) return std::string(row.labels[static_cast<std::size_t>(n / 2 - 1)]);
  }
  return "";
}

GoalClose ShopAdvice::closes_goal(const GameSession& game, std::string_view target, std::span<const BuildEntry> future) {
  const TournamentSeat& seat = game.get_player();
  // The target has to be missing from the present build's combos and present in the future one's;
  // a combo that is already available is not reported as newly closed.
  if (target.empty() || !contains(GameDatabase::available_recipes(future), target) ||
      contains(GameDatabase::available_recipes(seat.build), target)) {
    return {};
  }
  const ComboRoute before = goal(target, GameSession::school_counts(seat), game.active_schools);
  const ComboRoute after = goal(target, GameDatabase::school_counts(future), game.active_schools);
  // Accepts a step of one point, from 1 missing to 0, so the text reads 5/6 → 6/6. A refused goal
  // has -1 and fails here too.
  if (before.needed != 1 || after.needed != 0) return {};
  // The current choice stays while it is still available, else the first available one.
  const std::string active = GameDatabase::active_recipe(future, active_combo(seat));
  // The last field names the combo that stays in battle when it is not the target; otherwise it is
  // empty.
  return {combo_name(target), number(6 - before.needed) + "/6 → " + number(6 - after.needed) + "/6",
          active != target ? combo_name(active) : ""};
}

// Tests the purchase on a copy of the build with the card added, leaving the seat as it is. It
// applies to a pinned route and to slots that plan picked, and the slot is checked against the
// present offers before it is used as an index.
GoalClose ShopAdvice::finishing_card(const GameSession& game, const ComboRoute& route, int slot) {
  if (!route.pinned || std::find(route.picks.begin(), route.picks.end(), slot) == route.picks.end()) return {};
  const TournamentSeat& seat = game.get_player();
  const std::vector<ShopOffer> offers = seat.shop_offers;
  if (slot < 0 || slot >= static_cast<int>(offers.size())) return {};
  const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
  if (offer.mystery || !game.offer_state(slot).available) return {};
  std::vector<BuildEntry> future = seat.build;
  future.push_back(SkillNotes::bare_entry(offer.skill_id));
  return closes_goal(game, route.id, future);
}

OfferAdvice ShopAdvice::preview(const GameSession& game, std::string_view skill_id, std::string_view pin,
                                const ComboRoute& planned) {
  const TournamentSeat& seat = game.get_player();
  const SkillRecord& card = GameDatabase::skill(skill_id);
  OfferAdvice advice;
  advice.school = card.school;
  // For an owned card the offer is an upgrade, so the words come from SkillNotes with the whole
  // build, the relics and the savings, and the school and combo advice below is skipped.
  if (owns(seat, skill_id)) {
    const std::vector<std::string> savings = seat.swap_savings.value_or(std::vector<std::string>{});
    const SkillWords words = SkillNotes::describe(skill_id, seat.build, false, seat.relics, savings);
    advice.tag = words.purchase;
    advice.hover = words.effect;
    advice.summary = words.purchase;
    return advice;
  }

  const SchoolCounts counts = GameSession::school_counts(seat);
  const int count = counts.of(card.school);
  const int n = count + 1;
  advice.is_new = true;
  // tag is overwritten as stronger news turns up: purpose first, then goal progress, a school
  // bonus, and last a completed combo. hover and summary gather their pieces instead.
  advice.tag = purpose(card);
  const std::string change = school_name(card.school) + "  " + number(count) + " → " + number(n);
  std::vector<std::string> hover = {change};
  std::vector<std::string> summary = {change + (count >= 6 ? " · бонус уже максимальный" : " из 6")};

  const ComboRoute route = planned.empty() ? goal(pin, counts, game.active_schools) : planned;
  // A route taken straight from goal carries no id, so the pin stands in for it.
  const std::string target = route.id.empty() ? std::string(pin) : route.id;
  if (!route.empty() && contains(route.useful, card.school)) {
    const std::string title = target == "mastery" ? std::string("Мастерство") : "Цель " + _shape(target);
    // Shows the progress after the purchase: with 2 points missing the card leaves 1, which is 7 -
    // 2 = 5 of 6.
    advice.tag = title + "   ·   " + number(7 - route.needed) + "/6";
    hover.push_back(advice.tag);
    summary.push_back(route.needed > 1 ? "До «" + route.name + "» ещё " + number(route.needed - 1)
                                       : std::string("Цель достигнута"));
  }
  if (n == 2 || n == 4 || n == 6) {
    const std::string gain = school_bonus(card.school, n);
    // The length is taken in characters, since a Cyrillic letter occupies two bytes and a byte
    // count would drop the prefix far too early.
    advice.tag = Utf8::length(gain) <= 16 ? "Бонус · " + gain : gain;
    hover.push_back(gain);
    const SchoolTier& tier = GameDatabase::school(card.school).tier(n);
    summary.push_back("Откроется «" + tier.title + "». " + tier.desc);
  } else if (n < 6) {
    hover.emplace_back("Ещё 1 до бонуса школы");
  }

  std::vector<BuildEntry> future = seat.build;
  future.push_back(SkillNotes::bare_entry(skill_id));
  const std::vector<std::string> now = GameDatabase::available_recipes(seat.build);
  std::vector<std::string> unlocked;
  for (const std::string& id : GameDatabase::available_recipes(future)) {
    if (!contains(now, id)) unlocked.push_back(id);
  }
  if (!unlocked.empty()) {
    // One card can complete several combos at once. The target is preferred, otherwise the first
    // one listed is announced.
    const std::string key = contains(unlocked, target) ? target : unlocked.front();
    advice.tag = key == "mastery" ? std::string("✦ Мастерство  ·  6/6") : "✦ Завершит " + _shape(key);
    summary.push_back("Откроется «" + combo_name(key) + "».");
    // A newly completed combo does not replace the one in battle, so the text says which stays
    // active. switch_hint is left unset when no combo is active.
    if (const std::string active = active_combo(seat); !active.empty()) {
      summary.push_back("В бою останется «" + combo_name(active) + "». Сменить бонус можно в книге.");
      advice.switch_hint = "Откроется «" + combo_name(key) + "». В бою останется «" + combo_name(active) + "».";
    }
  }

  const auto joined = [](const std::vector<std::string>& pieces) {
    std::string text;
    for (const auto& piece : pieces) text += (text.empty() ? "" : "   ·   ") + piece;
    return text;
  };
  advice.hover = joined(hover);
  advice.summary = joined(summary);
  advice.bonus = n == 2 || n == 4 || n == 6;
  return advice;
}

}  // namespace velkor
