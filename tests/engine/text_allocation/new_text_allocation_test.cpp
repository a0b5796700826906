// Keeping a text the caches had not seen must not touch the heap once their
// room has grown: a busy frame meets new numbers and new sizes all the time.
// This binary replaces the global operator new and delete (forwarding to
// malloc and free) to count the allocations made meanwhile, which is why it
// is a binary of its own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bundled_fonts.h"
#include "engine/fake_font.h"
#include "engine/text_cache.h"
#include "counting_allocator.h"

namespace velkor::engine {
namespace {

// Allocations made by `step`.
template <typename Step>
int allocations_during(Step&& step) {
  allocations = 0;
  counting = true;
  step();
  counting = false;
  return allocations.exchange(0);
}

// "Герой −N" and plain numbers, as many as asked, from `first` on.
std::vector<std::string> texts(int first, int count) {
  std::vector<std::string> out;
  for (int i = first; i < first + count; ++i) out.push_back(i % 2 ? "Герой −" + std::to_string(i) : std::to_string(i));
  return out;
}

TEST(NewTextAllocation, MeasuringNewTextsAllocatesNothingOnceTheRoomHasGrown) {
  // The count itself works.
  EXPECT_EQ(allocations_during([] { auto probe = std::make_unique<int>(1); }), 1);

  TextCache cache(4096, 64);
  const FakeFont font;
  for (const std::string& text : texts(0, 600)) cache.width(font, text, 16);  // the room grows to 1024
  const std::vector<std::string> fresh = texts(1000, 300);
  EXPECT_EQ(allocations_during([&] {
              for (const std::string& text : fresh) cache.width(font, text, 17);
            }),
            0);
  EXPECT_EQ(cache.measure_entries(), 900u);
  EXPECT_DOUBLE_EQ(cache.width(font, "12", 17), 17.0) << "what was kept is found";
}

TEST(NewTextAllocation, AFullCacheTakesNewTextsIntoTheSlotsItPushesOut) {
  TextCache cache(256, 64);
  const FakeFont font;
  for (const std::string& text : texts(0, 600)) cache.width(font, text, 16);
  ASSERT_EQ(cache.measure_entries(), 256u);
  const std::vector<std::string> fresh = texts(5000, 1000);
  EXPECT_EQ(allocations_during([&] {
              for (const std::string& text : fresh) cache.width(font, text, 16);
            }),
            0);
  EXPECT_EQ(cache.measure_entries(), 256u) << "bounded";
}

TEST(NewTextAllocation, AKnownLineCountIsAnsweredWithoutWrappingItsCounter) {
  TextCache cache;
  const FakeFont font;
  const std::vector<std::string> known = texts(0, 40);
  int counted = 0;
  const double width = 60.0;
  const int size = 14;
  // A counter that takes more than a small wrapper holds.
  const auto count_for = [&](const std::string& text) {
    return cache.line_count(font, text, size, width, [&] {
      ++counted;
      return static_cast<int>(text.size() * static_cast<size_t>(size) / static_cast<size_t>(width)) + 1;
    });
  };
  for (const std::string& text : known) count_for(text);
  ASSERT_EQ(counted, 40);
  int total = 0;
  EXPECT_EQ(allocations_during([&] {
              for (int round = 0; round < 5; ++round) {
                for (const std::string& text : known) total += count_for(text);
              }
            }),
            0);
  EXPECT_EQ(counted, 40) << "every count was known";
  EXPECT_GT(total, 5 * 40);
}

TEST(NewTextAllocation, TheBundledFontMeasuresANewTextWithoutOurHeap) {
  const std::shared_ptr<Font> font = bundled_fonts().body();
  ASSERT_TRUE(font);
  TextCache cache;
  for (const std::string& text : texts(0, 300)) cache.width(*font, text, 21);  // the size is open, the room grown
  const std::vector<std::string> fresh = texts(700, 50);
  double total = 0.0;
  EXPECT_EQ(allocations_during([&] {
              for (const std::string& text : fresh) total += cache.width(*font, text, 21);
            }),
            0);
  EXPECT_GT(total, 0.0) << "the texts were really measured";
}

}  // namespace
}  // namespace velkor::engine
