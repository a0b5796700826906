/*
 * Turns a seat into display rows by configuring a duel and reading the prepared side. In snapshot,
 * _copy cleans the seat, _setup configures the engine, the bonus titles are gathered, and the row
 * builders append in display order. _tie_cards comes last, since it fills in the cards behind rows
 * that already exist. The other helpers supply single figures and their printed form.
 */
#include "screens/hero_stats.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "catalog/fork_paths.h"
#include "catalog/game_database.h"
#include "core/text_format.h"
#include "run/game_session.h"

namespace velkor {

namespace {

std::optional<BuildEntry> clean_entry(const BuildEntry& item) {
  if (!GameDatabase::has_skill(item.id)) return std::nullopt;
  BuildEntry entry;
  entry.id = item.id;
  // A star below one says nothing: the copies tell it, as the record reader does.
  entry.star = item.star >= 1 ? std::clamp(item.star, 1, 3) : Participant::star_from_copies(item.copies);
  // Only the stored number is limited; a star told from the copies was worked out from the raw
  // count.
  entry.copies = std::clamp(item.copies, 1, 9);
  entry.branch = item.branch;
  entry.echo = item.echo;
  // Needs the settled star: a two-star card with temper 4 keeps 0, and so does a three-star card
  // with temper −1.
  entry.temper = entry.star == 3 ? std::max<int64_t>(0, item.temper) : 0;
  return entry;
}

}  // namespace

std::optional<Participant> HeroStats::_copy(const Participant& p) {
  if (!GameDatabase::has_hero(p.hero_id)) return std::nullopt;
  // Filled field by field from a default, so a field not named here never reaches the figures.
  // Anything new that the set-up reads has to be carried over here as well.
  Participant copy;
  copy.hero_id = p.hero_id;
  copy.id = 0;
  copy.level = std::clamp<int64_t>(p.level, 1, GameDatabase::MAX_LEVEL);
  copy.build.reserve(p.build.size());
  for (const BuildEntry& item : p.build) {
    // Cards outside the catalog are dropped, so the copy's build can be shorter than the seat's
    // and positions may shift.
    if (auto entry = clean_entry(item)) copy.build.push_back(std::move(*entry));
  }
  copy.relics.reserve(p.relics.size());
  for (const std::string& relic : p.relics) {
    if (GameDatabase::has_relic(relic)) copy.relics.push_back(relic);
  }
  copy.path = p.path;
  copy.tactical_relic = p.tactical_relic.value_or("");
  copy.recipe = p.recipe.value_or("");
  copy.rebuilt = p.rebuilt.value_or(false);
  copy.first_move = p.first_move;
  // Judged by the clamped level, not by the seat's raw one.
  copy.awakening = copy.level >= GameSession::AWAKEN_LEVEL ? p.awakening : 0;
  if (p.extra.is_object() && p.extra.contains("team")) copy.extra["team"] = p.extra["team"];
  copy.swap_savings = p.swap_savings;
  return copy;
}

std::unique_ptr<BattleEngine> HeroStats::_setup(const Participant& hero, std::span<const std::string> schools) {
  auto engine = std::make_unique<BattleEngine>();
  // Both flags are set before configure, so the set-up already runs under them.
  engine->silent = true;
  engine->will_tick = false;
  Participant dummy;
  dummy.id = 1;
  dummy.hero_id = "ignis";
  engine->configure(hero, dummy, schools, 1);
  return engine;
}

std::string HeroStats::_num(double value) {
  if (!std::isfinite(value)) return "0";
  // Hundredths as a whole number, so the printing itself cannot round again.
  const double scaled = std::clamp(value * 100.0 + 0.0000001, -9.0e15, 9.0e15);
  // Half away from zero, as llround, without the library call: the bound
  // keeps the whole part and the fraction exact in a double.
  int64_t hundredths = static_cast<int64_t>(scaled);
  // The cast drops the fraction and this puts it back into the rounding. For 1.005 the product
  // falls just short of 100.5, the small addition lifts it over, and the result is 101 hundredths,
  // printed as "1,01".
  const double fraction_left = scaled - static_cast<double>(hundredths);
  if (fraction_left >= 0.5) ++hundredths;
  if (fraction_left <= -0.5) --hundredths;
  const uint64_t magnitude = hundredths < 0 ? static_cast<uint64_t>(-hundredths) : static_cast<uint64_t>(hundredths);
  // Written into a stack buffer: the sign, up to 14 digits, the comma and two decimals fit.
  std::array<char, 32> buffer{};
  char* end = buffer.data();
  // The sign is taken after rounding, so −0.001 prints as "0" without a minus.
  if (hundredths < 0) *end++ = '-';
  end = std::to_chars(end, buffer.data() + buffer.size(), magnitude / 100).ptr;
  const auto fraction = static_cast<unsigned>(magnitude % 100);
  // Trailing zeros are left out: 300 hundredths print as "3", 250 as "2,5" and 205 as "2,05".
  if (fraction != 0) {
    *end++ = TextFormat::DECIMAL_COMMA;
    *end++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
  }
  return std::string(buffer.data(), end);
}

double HeroStats::_mana(BattleEngine& engine, const BattleSide& side, double base) {
  // The scratch unit starts at 0 mana, so what it holds after the call is the gain itself, and the
  // side's own hero is not touched.
  BattleUnit scratch;
  scratch.alive = true;
  scratch.mana = 0.0;
  engine._gain_mana(&scratch, base, side);
  return scratch.mana;
}

SkillRecord HeroStats::_skill(const BuildEntry& card) {
  if (card.branch) return ForkPaths::skill(card.id, card.star, *card.branch, card.temper);
  return GameDatabase::skill(card.id);
}

// Has to choose between branch and catalog exactly as _skill does, or the two would give different
// stats for one card.
StatMods HeroStats::_card_stats(const BuildEntry& card) {
  // The grown form reads the tables without copying the whole record.
  if (card.branch) return ForkPaths::grown(card.id, card.star, *card.branch, card.temper).stats;
  return GameDatabase::skill(card.id).stats;
}

void HeroStats::_row(std::vector<StatRow>& rows, std::string id, std::string_view label, double amount,
                     std::string hint, std::string source, std::string_view suffix, bool inverse) {
  // Written as a negation so that NaN is refused along with zero and negatives; the division for
  // `power` relies on it.
  if (!(amount > 0.0)) return;
  StatRow& row = rows.emplace_back();  // made in place: a row is a large record
  row.id = std::move(id);
  row.label = label;
  row.value = _num(amount).append(suffix);
  row.hint = std::move(hint);
  // For figures where less is better the power is the reciprocal: a period of 0.8 gives 1.25,
  // above the 1.0 of a period of 1.
  row.power = inverse ? 1.0 / amount : amount;
  row.source = std::move(source);
}

std::string_view HeroStats::_stat_key(std::string_view row_id) {
  for (const auto& [id, key] : STAT_KEYS) {
    if (id == row_id) return key;
  }
  // The view returned here points into the argument, so it is valid only while the row's id is.
  return row_id;
}

void HeroStats::_tie_cards(std::vector<StatRow>& rows, const BattleSide& side,
                           std::span<const BuildCard> cards) {
  // Each card's one-star stats, and whether its temper adds flat health, read once.
  struct Feeder {
    const std::string* id;
    const StatMods* stats;
    bool flat_health;
  };
  std::vector<Feeder> feeders;
  feeders.reserve(side.build.size());
  // `cards` must run parallel to the build, one entry per card in the same order, because both are
  // read by the same index.
  for (std::size_t i = 0; i < side.build.size(); ++i) {
    const BuildEntry& card = side.build[i];
    const bool flat = card.temper > 0 && cards[i].stats.has(ForkPaths::HP_FLAT);
    feeders.push_back({&card.id, &cards[i].record->stats, flat});
  }
  for (StatRow& row : rows) {
    row.sources.clear();
    if (!row.source.empty()) {
      row.sources.push_back(row.source);
      continue;
    }
    // The row "atk" looks for cards with "attack_pct". An id that names no known stat gives no
    // key, and such a row ends with an empty list.
    const std::optional<StatKey> key = StatMods::key_of(_stat_key(row.id));
    const bool health = key == StatKey::hp_pct;
    const auto feeds = [&](const Feeder& feeder) {
      return (key && feeder.stats->has(*key)) || (health && feeder.flat_health);
    };
    row.sources.reserve(static_cast<std::size_t>(std::count_if(feeders.begin(), feeders.end(), feeds)));
    for (const Feeder& feeder : feeders) {
      if (feeds(feeder)) row.sources.push_back(*feeder.id);
    }
    // `source` is set only for a single feeding card; with none or several it stays empty and
    // `sources` tells the rest.
    if (row.sources.size() == 1) row.source = row.sources.front();
  }
}

StatSnapshot HeroStats::snapshot(const Participant& p, std::span<const std::string> schools) {
  const std::optional<Participant> copy = _copy(p);
  if (!copy) return {};
  const std::unique_ptr<BattleEngine> engine = _setup(*copy, schools);
  // A reference into the engine, which therefore has to live until the last field is read.
  const BattleSide& side = engine->sides[0];
  const std::vector<BuildCard> cards = _build_cards(side);
  const BonusTitles sources = _sources(*engine, side, cards);
  StatSnapshot out;
  out.rows.reserve(USUAL_ROWS);
  _primary(out.rows, *engine, side, sources, copy->extra.contains("team"));
  _effects(out.rows, *engine, side, sources);
  _defenses(out.rows, *engine, side, sources);
  _tie_cards(out.rows, side, cards);
  out.tiers = side.synergy_tiers;
  out.recipe = side.recipe;
  out.level = side.level;
  return out;
}

}  // namespace velkor
