// Golden digests of the hero numbers: every row, text and value of the
// snapshot, the ability sheet and the previews over a sweep of seats (every
// catalog hero at levels 1, 3 and 6, with two different builds). The figures
// are the duel's own, so a digest changes only when a rule, a text or the
// number form changes; then the new digest is printed to be pinned here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/game_database.h"
#include "screens/hero_stats.h"
#include "text_digest.h"

namespace velkor {
namespace {

const std::vector<std::string> SCHOOLS{"fire",  "ice",       "poison", "shadow",
                                       "light", "lightning", "necro",  "blood"};

void add(TextDigest& digest, const StatSnapshot& snap) {
  for (const StatRow& row : snap.rows) {
    digest << row.id << row.label << row.value << row.hint << row.power << row.source << row.wave_line;
    for (const std::string& source : row.sources) digest << source;
    digest << "|";
  }
  for (const auto& [school, tier] : snap.tiers.entries) digest << school << static_cast<int64_t>(tier);
  digest << snap.recipe << static_cast<int64_t>(snap.level.value_or(-1));
}

void add(TextDigest& digest, const std::optional<StatSnapshot>& snap) {
  if (!snap) {
    digest << "none";
    return;
  }
  add(digest, *snap);
}

void add(TextDigest& digest, const AbilitySheet& sheet) {
  digest << sheet.id << static_cast<int64_t>(sheet.level) << static_cast<int64_t>(sheet.team)
         << static_cast<int64_t>(sheet.show_team_hp) << sheet.hp << sheet.regen << sheet.mana_start
         << sheet.mana_attack << sheet.mana_hit << sheet.mana_tick << static_cast<int64_t>(sheet.ritual)
         << sheet.ritual_attack << sheet.passive << sheet.ult;
  for (const std::string& heal : sheet.heals) digest << heal;
  digest << "|";
  for (const std::string& mana : sheet.mana_sources) digest << mana;
}

// Nine cards, the first not yet taken of each school in turn.
std::vector<BuildEntry> build_of(std::initializer_list<std::string_view> schools, int star, bool forked) {
  std::vector<BuildEntry> build;
  for (const std::string_view school : schools) {
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      const bool owned =
          std::any_of(build.begin(), build.end(), [&id](const BuildEntry& e) { return e.id == id; });
      if (owned) continue;
      BuildEntry entry;
      entry.id = id;
      entry.star = star;
      if (forked) entry.branch = 1 + static_cast<int>(build.size() % 2);
      entry.temper = forked ? static_cast<int64_t>(build.size() % 3) : 0;
      build.push_back(entry);
      break;
    }
  }
  return build;
}

// Two seats per hero and level: a forked, tempered build with the first relics
// and a tactical one; an unforked two-star build with the last relics, a path
// and an awakening.
std::vector<Participant> sweep() {
  std::vector<Participant> seats;
  const std::vector<RelicRecord>& relics = GameDatabase::relics();
  const std::string tactical = GameDatabase::tactical_relics().front().id;
  for (const HeroRecord& hero : GameDatabase::heroes()) {
    for (const int64_t level : {1, 3, 6}) {
      Participant forked;
      forked.hero_id = hero.id;
      forked.level = level;
      forked.build =
          build_of({"fire", "fire", "light", "light", "poison", "poison", "blood", "blood", "ice"}, 3, true);
      for (const RelicRecord& relic : relics) {
        if (forked.relics.size() < 6 && !GameDatabase::is_tactical_relic(relic.id))
          forked.relics.push_back(relic.id);
      }
      forked.relics.push_back(tactical);
      forked.tactical_relic = tactical;
      seats.push_back(forked);

      Participant plain;
      plain.hero_id = hero.id;
      plain.level = level;
      plain.path = 1;
      plain.awakening = 2;
      plain.build =
          build_of({"shadow", "necro", "lightning", "ice", "shadow", "necro", "lightning", "ice"}, 2, false);
      for (auto relic = relics.rbegin(); relic != relics.rend() && plain.relics.size() < 6; ++relic) {
        if (!GameDatabase::is_tactical_relic(relic->id)) plain.relics.push_back(relic->id);
      }
      seats.push_back(plain);
    }
  }
  return seats;
}

TEST(HeroStatsGoldenTest, SnapshotsAndAbilitySheetsOfTheSweepKeepTheirDigest) {
  TextDigest snapshots;
  TextDigest sheets;
  for (const Participant& seat : sweep()) {
    add(snapshots, HeroStats::snapshot(seat, SCHOOLS));
    add(sheets, HeroStats::abilities(seat, SCHOOLS));
  }
  EXPECT_EQ(snapshots.hex(), "d9c584bfd7a68f79");
  EXPECT_EQ(sheets.hex(), "539d11c3bac29b7e");
}

TEST(HeroStatsGoldenTest, PreviewsOfTheSweepKeepTheirDigest) {
  TextDigest previews;
  for (const Participant& seat : sweep()) {
    if (seat.level != 6 && seat.level != 3) continue;
    add(previews, HeroStats::preview(seat, SCHOOLS, "shadow_dagger", 2));
    add(previews, HeroStats::preview(seat, SCHOOLS, "necro_skeleton"));
    for (const int branch : {0, 1, 2})
      add(previews, HeroStats::upgrade(seat, SCHOOLS, seat.build.front().id, branch));
  }
  EXPECT_EQ(previews.hex(), "63accb7cf13375b7");
}

}  // namespace
}  // namespace velkor
