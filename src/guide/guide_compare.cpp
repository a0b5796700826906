// The comparison page: everything one replacement changes, shown before the
// player pays. It is built from a snapshot of the seat and pays only through
// the same checked confirmation as the replace page.
#include <algorithm>
#include <vector>

#include "catalog/fork_paths.h"
#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_container.h"
#include "guide/guide.h"
#include "kit/shop_touch.h"
#include "kit/ui_kit.h"
#include "run/game_session.h"
#include "screens/hero_ledger.h"
#include "guide/guide_shop_port.h"

namespace velkor {

namespace {

// Builds the page that sets a skill being given up beside the one coming in, and ends in a button
// that carries the agreed price on to _confirm_swap. _compare first proves that the offer still
// matches the quote held in _swap_quote, and otherwise hands over to _retry_swap. It then works
// with two seats: the live one, and a copy made by seat_after_swap and adjusted by swap_warning.
// The cards, school rows, goal and combo lines are all read from that pair.
constexpr engine::Color LOSS = engine::Color(0.94f, 0.45f, 0.40f);
constexpr engine::Color GAIN = engine::Color(0.49f, 0.86f, 0.55f);
constexpr engine::Color PLAIN = engine::Color(0.961f, 0.949f, 0.914f);

bool owns(const Participant& p, std::string_view relic) {
  return std::find(p.relics.begin(), p.relics.end(), relic) != p.relics.end();
}

std::string recipe_name(std::string_view id) {
  return GameDatabase::has_recipe(id) ? GameDatabase::recipe(id).name : std::string(id);
}

// The title of the tier a count reaches; "" below the first tier.
std::string tier_title(std::string_view school, int tier) {
  // Tiers are named by their point count, so tier / 2 - 1 gives the index: 2 reads entry 0, 4
  // reads entry 1, 6 reads entry 2. Anything below 2 would give a negative index and is turned
  // away first.
  if (tier < 2 || !GameDatabase::has_school(school)) return "";
  return GameDatabase::school(school).tiers[static_cast<std::size_t>(tier / 2 - 1)].title;
}

}  // namespace

// Besides returning the text, this edits `after`, so that the copy agrees with what the text
// announces. `after` must already hold the swapped build, because the rituals, schools and pairs
// are counted from it.
Guide::SwapWarning Guide::swap_warning(const Participant& seat, Participant& after,
                                       const std::string& old_id) {
  SwapWarning warning{"Старый навык и все его улучшения исчезнут без возврата монет.", false};
  if (seat.first_move == old_id) {
    warning.text += "   Первый ход переключится на «Авто».";
    after.first_move.clear();
  }
  // The chosen ritual is dropped in two cases: it is the skill that leaves, or fewer than two
  // rituals remain. With two rituals, trading the other one for a plain skill leaves one, and the
  // choice is cleared although the chosen ritual stays.
  if (!seat.first_ritual.empty() &&
      (seat.first_ritual == old_id || GameSession::ritual_ids(after).size() < 2)) {
    warning.text += "   Первый ритуал переключится на «Авто».";
    after.first_ritual.clear();
  }
  // Only crossing the limit counts: three or more schools before, fewer than three after. A seat
  // already below three gets no warning.
  const bool clover = owns(seat, "clover") &&
                      GameDatabase::active_school_count(std::span<const BuildEntry>(seat.build)) >= 3 &&
                      GameDatabase::active_school_count(std::span<const BuildEntry>(after.build)) < 3;
  // The same idea for pairs: some before, none after. Losing one pair while another remains says
  // nothing.
  const bool grimoire = owns(seat, "paired_grimoire") &&
                        !GameDatabase::grimoire_pairs(std::span<const BuildEntry>(seat.build)).empty() &&
                        GameDatabase::grimoire_pairs(std::span<const BuildEntry>(after.build)).empty();
  // Relic losses go in front of the general text, and the pair line, added last, ends up first
  // when both apply. Only these two turn the warning red; a cleared first move or ritual leaves it
  // gold.
  if (clover)
    warning.text = "Трилистник перестанет лечить. Останется 2 из 3 школ активных навыков.   " + warning.text;
  if (grimoire) warning.text = "Гримуар останется без пары.   " + warning.text;
  warning.red = clover || grimoire;
  return warning;
}

// Works on a copy, so the live seat is untouched. Gold is not reduced in the copy; the balance
// line in _compare subtracts the cost by itself.
Participant Guide::seat_after_swap(const Participant& seat, const std::string& old_id,
                                   const std::string& incoming) {
  Participant after = seat;
  // The combo chosen after the swap is the one acting before it.
  after.recipe =
      GameDatabase::active_recipe(std::span<const BuildEntry>(seat.build), seat.recipe.value_or(""));
  for (BuildEntry& entry : after.build) {
    if (entry.id != old_id) continue;
    // Overwriting the whole entry drops the old star, temper and echo, while the new skill keeps
    // the old one's position in the build.
    entry = BuildEntry{};
    entry.id = incoming;
    entry.branch = 0;
  }
  return after;
}

// Nothing on the page is cleared until every check has passed. A changed offer, a lost session or
// a skill no longer owned therefore ends in _retry_swap and never in a half-built page.
void Guide::_compare(const std::string& old_id) {
  // The order of the tests matters: the session is dereferenced only in the last one, after the
  // others have held. That last test compares a fresh snapshot with the held quote, so any
  // difference between them stops the page.
  const bool steady = _active == "replace" && _shop != nullptr && !old_id.empty() && _interactive() &&
                      SwapSnapshot::current_offer(session, _slot, _key) && _swap_quote.held &&
                      SwapSnapshot::take(*session, _slot, _key) == _swap_quote;
  if (!steady || !session->replacement_state(_slot, old_id).available) return _retry_swap();
  const TournamentSeat& seat = session->get_player();
  const auto old_entry = GameSession::find_build_entry(seat, old_id);
  if (!old_entry) return _retry_swap();
  // The quote was just found equal to the current state, so the price shown here and the price
  // handed to _confirm_swap are one number.
  const int64_t cost = _swap_quote.offer->cost;
  const SwapSnapshot quote = SwapSnapshot::take(*session, _slot, _key);

  UiKit::clear_children(*body);
  UiKit::clear_children(*_swap_bar);
  _scroll->scroll_to_top();
  if (_tab_row != nullptr) _tab_row->set_visible(false);
  // From here a second call to _compare would fail its own first test, which wants the "replace"
  // page. The way back leads through that page.
  _active = "compare";
  title->set_text("Подтвердите замену");

  Participant after = seat_after_swap(seat, old_id, _key);
  const std::string before =
      GameDatabase::active_recipe(std::span<const BuildEntry>(seat.build), seat.recipe.value_or(""));
  // The same lookup runs on both builds. The combo acting before the swap is passed in as the
  // preference, because seat_after_swap has stored it in the copy.
  const std::string next =
      GameDatabase::active_recipe(std::span<const BuildEntry>(after.build), after.recipe.value_or(""));
  // This must run before the second card is drawn: it also clears the first move and ritual in
  // `after`, the seat from which that card's metrics are read.
  const SwapWarning warning = swap_warning(seat, after, old_id);
  engine::Label* warning_line = _text(*body, warning.text, 18, warning.red ? LOSS : UiKit::GOLD_2);
  warning_line->set_name("SwapWarning");

  engine::BoxContainer* cards = body->add_child(UiKit::hbox(18));
  cards->set_h_size_flags(engine::SizeFlags::expand_fill);
  _compare_card(*cards, seat, *old_entry, false);
  BuildEntry incoming;
  incoming.id = _key;
  incoming.branch = 0;
  _compare_card(*cards, after, incoming, true);

  engine::BoxContainer* changes = _box(*body, UiKit::GOLD_2);
  changes->parent()->set_name("SwapChanges");
  _text(*changes, "Что изменится", 20, UiKit::GOLD_2);
  // The preview wants the old skill's position counted from 0, so the third skill in the build is
  // passed as 2.
  const auto at = std::find_if(seat.build.begin(), seat.build.end(),
                               [&](const BuildEntry& entry) { return entry.id == old_id; });
  HeroLedger::preview_rows(*changes, *session, _key, static_cast<int>(at - seat.build.begin()));
  _school_rows(*changes, seat, after, *old_entry);
  if (!_pin.empty()) {
    const ComboRoute goal = _recipe_goal(_pin, GameSession::school_counts(after));
    if (!goal.empty()) _text(*changes, "Цель «" + goal.name + "» после замены   ·   " + goal.text, 17);
  }
  // A combo that goes on acting gives only the green line below. One that is replaced gives both
  // lines, and one that ends with no successor gives only this red one.
  if (!before.empty() && before != next)
    _text(*changes, "Перестанет действовать «" + recipe_name(before) + "».", 17, LOSS);
  if (!next.empty()) _text(*changes, "В бою будет действовать «" + recipe_name(next) + "».", 17, GAIN);

  _swap_bar->set_visible(true);
  _button(*_swap_bar, "‹  Выбрать другой навык", [this] { _page("replace"); })->set_name("BackToReplace");
  _swap_bar->add_child(UiKit::hsep_spacer());
  _swap_bar->add_child(UiKit::label(
      "Баланс    " + GameSession::coins(seat.gold) + " → " + GameSession::coins(seat.gold - cost), 18,
      UiKit::TEXT));
  engine::Button* pay = _swap_bar->add_child(UiKit::button("Заменить за " + GameSession::coins(cost), GAIN));
  pay->set_name("ConfirmSwap");
  // The handler runs long after this method returns, so it holds its own copies of the id, price
  // and snapshot. The confirmation gets what the player saw, even if _swap_quote has changed
  // since.
  ShopTouch::bind(*pay, [this, old_id, cost, quote] { _confirm_swap(old_id, cost, quote); });
}

// One card box: what is given up (red) or gained (green) with its metrics in
// the seat it belongs to.
void Guide::_compare_card(engine::BoxContainer& row, const Participant& seat, const BuildEntry& entry,
                          bool gained) {
  const SkillRecord& card = GameDatabase::skill(entry.id);
  engine::BoxContainer* box = _box(row, gained ? GAIN : LOSS);
  box->parent()->set_name(gained ? "GainedCard" : "LostCard");
  _miniature(*box, entry.id, engine::Vec2(240, 166));
  // A gained card is always shown with one star, while a lost card shows its own star and, where
  // present, its temper and chosen path.
  std::string heading = std::string(gained ? "Получите" : "Потеряете") + "   ·   " +
                        GameDatabase::school_name(card.school) + "   ·   " +
                        _shop->stars(gained ? 1 : entry.star);
  if (!gained && entry.temper > 0) heading += "   Заточка +" + std::to_string(entry.temper);
  // A missing branch counts as 0, meaning no path chosen. The path name is looked up only above 0.
  const int branch = entry.branch.value_or(0);
  if (!gained && branch > 0) heading += "   " + ForkPaths::option(entry.id, branch).name;
  _text(*box, heading, 17, gained ? GAIN : LOSS);
  _text(*box, card.name, 22, UiKit::GOLD_2);
  // The seat decides the figures: the live one for the lost card, the changed copy for the gained
  // one.
  _text(*box, _shop->metrics(seat, session->active_schools, entry.id), 16, PLAIN);
}

// One row per school the swap touches: the old card's, the new card's and
// the old card's echo school, with the tier lost, opened or kept.
void Guide::_school_rows(engine::BoxContainer& parent, const Participant& seat, const Participant& after,
                         const BuildEntry& old_entry) {
  // The old school comes first, and the others join only if named and not yet listed. Trading a
  // skill without echo for another of the same school gives a single row.
  std::vector<std::string> schools{GameDatabase::skill(old_entry.id).school};
  for (const std::string& school : {GameDatabase::skill(_key).school, old_entry.echo}) {
    if (!school.empty() && std::find(schools.begin(), schools.end(), school) == schools.end())
      schools.push_back(school);
  }
  for (const std::string& school : schools) {
    const int now = GameSession::school_counts(seat).of(school);
    const int later = GameSession::school_counts(after).of(school);
    // The bonus text follows the tier and not the count, so the count may move while the row says
    // that the bonuses stay.
    const int tier_now = GameSession::synergy_tier(seat, school);
    const int tier_later = GameSession::synergy_tier(after, school);
    engine::BoxContainer* line = parent.add_child(UiKit::hbox(10));
    line->set_name("SchoolRow_" + school);
    _icon(*line, school, 28);
    line->add_child(UiKit::label(GameDatabase::school_name(school) + "    " + std::to_string(now) + " → " +
                                     std::to_string(later) + " из 6",
                                 17, PLAIN));
    // A loss names the tier held now, a gain the tier reached afterwards; the other tier would
    // name the wrong bonus.
    if (tier_later < tier_now) {
      line->add_child(
          UiKit::label("    ·    Потеряете бонус «" + tier_title(school, tier_now) + "»", 17, LOSS));
    } else if (tier_later > tier_now) {
      line->add_child(
          UiKit::label("    ·    Откроется бонус «" + tier_title(school, tier_later) + "»", 17, GAIN));
    } else {
      line->add_child(UiKit::label("    ·    Бонусы не изменятся", 17, UiKit::MUTED));
    }
  }
}

}  // namespace velkor
