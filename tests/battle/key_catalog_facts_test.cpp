#include "battle/key_catalog_facts.h"

#include <gtest/gtest.h>

#include <string>

namespace velkor {
namespace {

int works = 0;

KeyCatalogFacts::Facts counted_facts(std::string_view key) {
  ++works;
  KeyCatalogFacts::Facts facts;
  if (key == "fireball") facts.school = "fire";
  return facts;
}

// A key's facts are worked out once while its table keeps its texts, again
// once the table forgot them, and never taken from another table under the
// same id.
TEST(KeyCatalogFactsTest, WorksOutAKeyOncePerTableAndReset) {
  works = 0;
  KeyCatalogFacts cache;
  TextTable table;
  const TextTable::TextId fireball = table.intern("fireball");
  EXPECT_EQ(cache.of(table, fireball, "fireball", counted_facts).school, "fire");
  EXPECT_EQ(cache.of(table, fireball, "fireball", counted_facts).school, "fire");
  table.renew();
  EXPECT_EQ(cache.of(table, fireball, "fireball", counted_facts).school, "fire");
  EXPECT_EQ(works, 1) << "a renewed table keeps its texts and their facts";

  table.reset();
  const TextTable::TextId slash = table.intern("slash");
  ASSERT_EQ(slash, fireball) << "the first text after a reset takes the same id";
  EXPECT_FALSE(cache.of(table, slash, "slash", counted_facts).school.has_value());
  EXPECT_EQ(works, 2);

  TextTable other;
  const TextTable::TextId other_fireball = other.intern(std::string("fireball"));
  ASSERT_EQ(other_fireball, slash);
  EXPECT_EQ(cache.of(other, other_fireball, "fireball", counted_facts).school, "fire");
  EXPECT_EQ(works, 3);
}

}  // namespace
}  // namespace velkor
