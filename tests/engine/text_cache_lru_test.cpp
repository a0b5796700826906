#include "engine/text_cache_lru.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <utility>

#include "core/seeded_rng.h"

namespace velkor::engine {
namespace {

TextKey key(std::string_view text, int size = 16, uint64_t font = 1) { return TextKey{font, size, 0, 0.0, text}; }

TEST(TextLru, KeepsTheMostRecentlyUsedAndPushesOutTheOldest) {
  TextLru<int> lru(3);
  lru.insert(key("a"), 1);
  lru.insert(key("b"), 2);
  lru.insert(key("c"), 3);
  ASSERT_NE(lru.find(key("a")), nullptr);  // touched: "b" is now the oldest
  lru.insert(key("d"), 4);
  EXPECT_EQ(lru.size(), 3u);
  EXPECT_EQ(lru.find(key("b")), nullptr);
  EXPECT_EQ(*lru.find(key("a")), 1);
  EXPECT_EQ(*lru.find(key("c")), 3);
  EXPECT_EQ(*lru.find(key("d")), 4);
  // Every field of the key tells entries apart.
  EXPECT_EQ(lru.find(key("a", 17)), nullptr);
  EXPECT_EQ(lru.find(key("a", 16, 2)), nullptr);
  EXPECT_EQ(lru.find(TextKey{1, 16, 2, 0.0, "a"}), nullptr);
  EXPECT_EQ(lru.find(TextKey{1, 16, 0, 5.0, "a"}), nullptr);
  lru.insert(key("a"), 10);  // entering a present key replaces its value
  EXPECT_EQ(*lru.find(key("a")), 10);
  EXPECT_EQ(lru.size(), 3u);
  lru.clear();
  EXPECT_EQ(lru.size(), 0u);
  EXPECT_EQ(lru.find(key("a")), nullptr);
}

TEST(TextLru, AgreesWithAPlainListThroughManyEvictions) {
  // Keys of short, long (past the inline room) and Cyrillic texts, in a
  // random order that keeps hitting and missing: the open-addressed table
  // must find exactly what a plain recency list holds.
  constexpr size_t CAPACITY = 300;
  TextLru<int> lru(CAPACITY);
  std::list<std::pair<std::string, int>> model;  // most recent first
  SeededRng rng(7);
  const std::string long_tail(70, 'x');
  for (int step = 0; step < 20000; ++step) {
    const int n = static_cast<int>(rng.randi_range(0, 700));
    std::string text = std::to_string(n);
    if (n % 3 == 0) text += long_tail;
    if (n % 5 == 0) text = "Герой −" + text;
    const int size = 10 + n % 4;
    auto in_model = model.begin();
    while (in_model != model.end() && in_model->first != text + "@" + std::to_string(size)) ++in_model;
    int* found = lru.find(key(text, size));
    ASSERT_EQ(found != nullptr, in_model != model.end()) << "step " << step << ": " << text;
    if (found) {
      ASSERT_EQ(*found, in_model->second);
      model.splice(model.begin(), model, in_model);
      continue;
    }
    lru.insert(key(text, size), step);
    model.emplace_front(text + "@" + std::to_string(size), step);
    if (model.size() > CAPACITY) model.pop_back();
    ASSERT_EQ(lru.size(), model.size());
  }
}

}  // namespace
}  // namespace velkor::engine
