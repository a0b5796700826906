// Golden digests of the growth tables and temper gains: every catalog card
// with a full seat, with a seat that has room for it, and alone, and the next
// temper rank of every card of the full seat. A digest changes only when a
// rule, a text or the number form changes; the new one is printed to be pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/game_database.h"
#include "guide/card_growth.h"
#include "text_digest.h"

namespace velkor {
namespace {

const std::vector<std::string> SCHOOLS{"fire",  "ice",       "poison", "shadow",
                                       "light", "lightning", "necro",  "blood"};

void add(TextDigest& digest, const std::optional<GrowthTable>& table) {
  if (!table) {
    digest << "none";
    return;
  }
  digest << static_cast<int64_t>(table->star) << static_cast<int64_t>(table->branch) << table->temper
         << static_cast<int64_t>(table->index) << static_cast<int64_t>(table->next) << table->note;
  for (const GrowthRow& row : table->rows) {
    digest << row.label << static_cast<int64_t>(row.total) << static_cast<int64_t>(row.optional)
           << row.wave_line;
    for (const std::string& value : row.values) digest << value;
  }
}

void add(TextDigest& digest, const std::optional<TemperGain>& gain) {
  if (!gain) {
    digest << "none";
    return;
  }
  digest << gain->label << gain->numbers << gain->step << gain->effect << gain->next_waves;
}

// A level-6 aurea with nine three-star cards on forks, tempered 0 to 2.
Participant full_seat() {
  Participant p;
  p.hero_id = "aurea";
  p.level = 6;
  for (const std::string_view school :
       {"fire", "fire", "light", "light", "poison", "poison", "blood", "blood", "ice"}) {
    for (const std::string& id : GameDatabase::skills_for_school(school)) {
      const bool owned =
          std::any_of(p.build.begin(), p.build.end(), [&id](const BuildEntry& e) { return e.id == id; });
      if (owned) continue;
      BuildEntry entry;
      entry.id = id;
      entry.star = 3;
      entry.branch = 1 + static_cast<int>(p.build.size() % 2);
      entry.temper = static_cast<int64_t>(p.build.size() % 3);
      p.build.push_back(entry);
      break;
    }
  }
  for (const RelicRecord& relic : GameDatabase::relics()) {
    if (p.relics.size() < 6 && !GameDatabase::is_tactical_relic(relic.id)) p.relics.push_back(relic.id);
  }
  return p;
}

TEST(CardGrowthGoldenTest, GrowthTablesOfEveryCardKeepTheirDigest) {
  const Participant full = full_seat();
  Participant room = full;
  room.hero_id = "ignis";
  room.level = 4;
  room.build.resize(3);
  TextDigest with_seat;
  TextDigest alone;
  for (const SkillRecord& skill : GameDatabase::skills()) {
    add(with_seat, CardGrowth::describe(full, SCHOOLS, skill.id));
    add(with_seat, CardGrowth::describe(room, SCHOOLS, skill.id));
    add(alone, CardGrowth::describe(Participant{}, SCHOOLS, skill.id));
  }
  EXPECT_EQ(with_seat.hex(), "e411bd2f73f18c8e");
  EXPECT_EQ(alone.hex(), "be9786665502e4df");
}

TEST(CardGrowthGoldenTest, TemperGainsOfTheFullSeatKeepTheirDigest) {
  const Participant full = full_seat();
  TextDigest gains;
  for (const BuildEntry& entry : full.build) {
    add(gains, CardGrowth::temper_gain(full, SCHOOLS, entry));
    add(gains, CardGrowth::temper_gain(Participant{}, SCHOOLS, entry));
  }
  EXPECT_EQ(gains.hex(), "c03d84f071e847be");
}

}  // namespace
}  // namespace velkor
