/*
 * Works out which of the hero's numbers change when a shop card is bought or an owned card is
 * upgraded, and turns the answer into a StatQuote. quote() turns away seats that have nothing to
 * forecast, then sends a slot of zero or more to _offer and a negative one to _owned. Both obtain
 * an `after` snapshot from HeroStats and pass it with the `before` one to _summary, which adds the
 * tags and takes its rows from ordered(). Rows are grouped there by id and source and reworded by
 * _relabel.
 */
#include "guide/stat_forecast.h"

#include <algorithm>
#include <cstdio>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "run/game_session.h"
#include "run/tournament_seat.h"
#include "screens/hero_ledger.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

// The part of a row id before its first colon: "cd:x" gives "cd", and an id without a colon comes
// back whole. The view points into the argument and must not outlive it.
std::string_view kind_of(std::string_view id) { return id.substr(0, id.find(':')); }

// Compares the whole id, not its kind: "shield" is general, "shield:x" is not.
bool is_general(std::string_view id) {
  return std::ranges::find(StatForecast::GENERAL, id) != StatForecast::GENERAL.end();
}

// Lower case of Russian and Latin letters in UTF-8; other bytes unchanged.
std::string lowered(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 32);
    } else if ((c == 0xD0) && i + 1 < text.size()) {
      const auto d = static_cast<unsigned char>(text[i + 1]);
      ++i;
      if (d >= 0x90 && d <= 0x9F) {  // А..П -> а..п
        out += static_cast<char>(0xD0);
        out += static_cast<char>(d + 0x20);
      } else if (d >= 0xA0 && d <= 0xAF) {  // Р..Я -> р..я
        // The lower-case letters straddle two lead bytes: Р is D0 A0 but р is D1 80, so the lead
        // changes and 0x20 is subtracted instead of added.
        out += static_cast<char>(0xD1);
        out += static_cast<char>(d - 0x20);
      } else if (d == 0x81) {  // Ё -> ё
        out += static_cast<char>(0xD1);
        out += static_cast<char>(0x91);
      } else {
        // Letters already in lower case, such as а (D0 B0), land here. Both bytes are written
        // because the index has already moved past the second.
        out += static_cast<char>(c);
        out += static_cast<char>(d);
      }
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string without_suffix(std::string label, std::string_view suffix) {
  if (label.ends_with(suffix)) label.erase(label.size() - suffix.size());
  return label;
}

// Longer text would be cut at 31 bytes. The longest format used here, "Заточка  +%d", takes 17
// bytes before the number, so even an 11-character int fits.
std::string printed(const char* format, int number) {
  char text[32];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

bool owns(const Participant& seat, std::string_view id) {
  return std::ranges::any_of(seat.build, [&](const BuildEntry& card) { return card.id == id; });
}

}  // namespace

// Labels are set in two passes: the first words a row by its kind, the second overwrites that with
// the name of the source skill when the row comes from another card. Gain and buff rows have no
// case in the second pass and keep the first wording.
void StatForecast::_relabel(StatChange& change, std::string_view id) {
  const std::string_view kind = kind_of(change.id);
  if (kind == "heal" && change.label.find("раз в") == std::string::npos) {
    change.label = change.source == "_ult" ? "Ульта лечит до" : "Лечение до";
  } else if (kind == "gain") {
    change.label = "Мана от навыка";
  } else if (kind == "damage" && change.label == "Удар навыка") {
    change.label = "Удар до защиты";
  } else if (kind == "buff") {
    change.label = "Временно · " + without_suffix(change.label, " ↑");
  } else if (kind == "cd") {
    change.label = "Откат карты";
  }
  // The quoted card's own rows need no name, and has_skill is asked before skill() so that only a
  // known id is looked up.
  if (change.source.empty() || change.source == id || !GameDatabase::has_skill(change.source)) return;
  const std::string& name = GameDatabase::skill(change.source).name;
  if (kind == "cd") {
    change.label = name + " · откат";
  } else if (kind == "damage") {
    change.label = name + " · удар";
  } else if (kind == "heal") {
    change.label = name + " · лечение";
  } else if (kind == "shield") {
    change.label = name + " · щит";
  } else if (kind == "burn" || kind == "poison") {
    // The first pass leaves burn and poison alone, so it is the ledger's own label that follows
    // the name here.
    change.label = name + " · " + lowered(change.label);
  }
}

std::vector<StatChange> StatForecast::ordered(const StatSnapshot& before, const StatSnapshot& after,
                                              std::string_view id) {
  std::vector<StatChange> general, own, other;
  for (StatChange change : HeroLedger::changes(before, after, id)) {
    const bool cooldown_came_or_went =
        kind_of(change.id) == "cd" &&
        (change.value.find("—") != std::string::npos || change.value.starts_with("+"));
    if (cooldown_came_or_went) continue;
    // The general test comes first, so a general row stays in that group even when the quoted card
    // is its source. Within a group the ledger's order is kept.
    auto& group = is_general(change.id) ? general : change.source == id ? own : other;
    _relabel(change, id);
    group.push_back(std::move(change));
  }
  std::ranges::move(own, std::back_inserter(general));
  std::ranges::move(other, std::back_inserter(general));
  return general;
}

StatQuote StatForecast::_summary(const StatSnapshot& before, const StatSnapshot& after, std::string_view id,
                                 std::string title) {
  std::vector<std::string> tags;
  // A missing level counts as 0, so passing this test proves that `after` has one and may be
  // dereferenced. Going from 4 to 5 gives "Ур. 5".
  if (after.level.value_or(0) > before.level.value_or(0)) tags.push_back(printed("Ур. %d", *after.level));
  for (const auto& [school, tier] : after.tiers.entries) {
    // Only a rising tier is tagged: 2 to 4 adds the school's name and 4, while an equal or lower
    // tier adds nothing.
    if (tier <= before.tiers.of(school)) continue;
    tags.push_back(GameDatabase::school_name(school) + " " + std::to_string(tier));
  }
  StatQuote quote;
  quote.id = std::string(id);
  quote.title = std::move(title);
  for (const std::string& tag : tags) quote.tag += (quote.tag.empty() ? "" : "  ·  ") + tag;
  quote.rows = ordered(before, after, id);
  if (quote.rows.empty()) quote.note = "Характеристики не изменятся";
  return quote;
}

std::optional<StatQuote> StatForecast::quote(const GameSession& game, std::string_view id, int slot,
                                             const std::optional<StatSnapshot>& before,
                                             const std::optional<StatSnapshot>& cached) {
  const TournamentSeat& seat = game.get_player();
  if (seat.hero_id.empty() || seat.eliminated || game.round_finished) return std::nullopt;
  const auto now = [&] { return before ? *before : HeroStats::snapshot(seat, game.active_schools); };
  // Without a `before`, an empty snapshot is passed on, and _offer takes the real one only once
  // its own checks have succeeded.
  if (slot >= 0) return _offer(game, id, slot, before ? *before : StatSnapshot{}, cached);
  // _owned dereferences its search result unchecked, so ownership has to be settled here.
  if (!owns(seat, id)) return std::nullopt;
  return _owned(game, id, now());
}

std::optional<StatQuote> StatForecast::_offer(const GameSession& game, std::string_view id, int slot,
                                              const StatSnapshot& given, const std::optional<StatSnapshot>& cached) {
  const TournamentSeat& seat = game.get_player();
  const std::vector<ShopOffer> offers = seat.shop_offers;
  if (id.empty() || static_cast<std::size_t>(slot) >= offers.size()) return std::nullopt;
  const ShopOffer& offer = offers[static_cast<std::size_t>(slot)];
  if (offer.mystery || offer.sold || offer.skill_id != id) return std::nullopt;
  const OfferState state = game.offer_state(slot);
  // With no free slot the outcome depends on which card is given up, so a notice without rows asks
  // for that choice first.
  if (state.code == Refusal::offer_no_slot) {
    if (!game.replacement_state(slot).available) return std::nullopt;
    StatQuote notice;
    notice.title = "Сначала выберите замену";
    notice.note = "Выберите навык в окне замены.\nУвидите прибавку и потери до оплаты.";
    return notice;
  }
  // Lack of gold alone does not stop the quote; it only changes the title to "Если купить".
  if (!state.available && state.code != Refusal::offer_no_gold) return std::nullopt;
  const std::optional<StatSnapshot> after = cached ? cached : HeroStats::preview(seat, game.active_schools, id);
  // A snapshot with neither rows nor a level counts as no result; the same test below tells that
  // `given` was not supplied.
  if (!after || (after->rows.empty() && !after->level)) return std::nullopt;
  const StatSnapshot before =
      given.rows.empty() && !given.level ? HeroStats::snapshot(seat, game.active_schools) : given;
  return _summary(before, *after, id, state.available ? "После покупки" : "Если купить");
}

std::optional<StatQuote> StatForecast::_owned(const GameSession& game, std::string_view id,
                                              const StatSnapshot& before) {
  const TournamentSeat& seat = game.get_player();
  const auto card = std::ranges::find(seat.build, id, &BuildEntry::id);
  if (card->star == 2) {
    StatQuote paths;
    paths.title = "★★★  ·  один из двух путей";
    // Both paths are measured against the same `before`. If either gives no result the whole quote
    // is dropped, so a returned quote has exactly two routes, and the rows and tags sit in them,
    // not in the outer quote.
    for (int path = 1; path <= 2; ++path) {
      const std::optional<StatSnapshot> after = HeroStats::upgrade(seat, game.active_schools, id, path);
      if (!after || (after->rows.empty() && !after->level)) return std::nullopt;
      StatQuote route = _summary(before, *after, id, ForkPaths::option(id, path).name);
      route.school = game.path_school(id, path);
      paths.routes.push_back(std::move(route));
    }
    return paths;
  }
  const std::optional<StatSnapshot> after = HeroStats::upgrade(seat, game.active_schools, id, 0);
  if (!after || (after->rows.empty() && !after->level)) return std::nullopt;
  // Two stars returned above, so this is either a card at three or more, where temper 4 reads
  // "Заточка  +5", or one still below two.
  const std::string title =
      card->star >= 3 ? printed("Заточка  +%d", static_cast<int>(card->temper + 1)) : "Улучшение  ★★";
  return _summary(before, *after, id, title);
}

}  // namespace velkor
