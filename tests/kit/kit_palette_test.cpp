#include "kit/kit_palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace velkor {
namespace {

struct Entry {
  std::string_view name;
  uint32_t rgba;
  engine::Color color;
  std::string_view html;
};

const std::vector<Entry>& entries() {
#define VELKOR_PALETTE_ENTRY(name, rgba) Entry{#name, rgba, KitPalette::name, KitPalette::name##_HTML},
  static const std::vector<Entry> table{VELKOR_KIT_PALETTE(VELKOR_PALETTE_ENTRY)};
#undef VELKOR_PALETTE_ENTRY
  return table;
}

// A second name for a value already in the table splits one colour in two:
// the copy belongs under the existing name.
TEST(KitPalette, NoTwoNamesShareAValue) {
  const auto& table = entries();
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      EXPECT_NE(table[i].rgba, table[j].rgba)
          << table[i].name << " and " << table[j].name << " share one value";
    }
  }
}

// Rich text and the tints carried as text name a colour by "#rrggbb": every
// palette colour is opaque, so its text form reads back as the same colour.
TEST(KitPalette, TextFormsReadBackAsTheirColours) {
  for (const Entry& entry : entries()) {
    EXPECT_EQ(entry.rgba & 0xffu, 0xffu) << entry.name << " is not opaque";
    ASSERT_EQ(entry.html.size(), 7u) << entry.name;
    EXPECT_EQ(engine::Color::from_html(entry.html), entry.color) << entry.name << " reads as " << entry.html;
  }
}

}  // namespace
}  // namespace velkor
