// The familiars as the arena loads them: every one is a creature of its own.
// A player tells companions apart at the arena's size by their outline, so
// two familiars whose outlines mostly cover each other (one template
// recoloured) fail, whatever their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arena/familiar_view.h"
#include "art/art_test_support.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

using engine::Image;

// The outline at about half the arena's size: one cell of a coarse grid
// per sample, set where the picture is mostly opaque (glows stay out).
constexpr int GRID = 40;

// Two creatures that stand on the same patch of ground share much of their
// square whatever their shape (a standing wolf and a lion cover about 0.65
// of their joint outline); one body recoloured or given a mask covers more
// than 0.9.
constexpr double MOST_SHARED = 0.75;

std::vector<bool> outline_of(std::string_view hero) {
  const FamiliarView::Source source = FamiliarView::source_of(hero);
  const Image image = art_test::rendered(source.file);
  std::vector<bool> outline(GRID * GRID, false);
  if (image.is_empty()) return outline;
  const int x0 = source.cell ? source.cell->position.x : 0;
  const int y0 = source.cell ? source.cell->position.y : 0;
  const int size = source.cell ? source.cell->size.x : image.width();
  for (int gy = 0; gy < GRID; ++gy) {
    for (int gx = 0; gx < GRID; ++gx) {
      const int x = x0 + (gx * size + size / 2) / GRID;
      const int y = y0 + (gy * size + size / 2) / GRID;
      outline[gy * GRID + gx] = image.pixel(x, y).a > 0.6f;
    }
  }
  return outline;
}

// The share of two outlines that they hold in common (intersection over union).
double overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0;
  int either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i] ? 1 : 0;
    either += a[i] || b[i] ? 1 : 0;
  }
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

TEST(FamiliarPictures, EveryFamiliarHasAnOutlineOfItsOwn) {
  std::vector<std::vector<bool>> outlines;
  for (const std::string_view hero : GameDatabase::HERO_ORDER) {
    outlines.push_back(outline_of(hero));
    const auto painted = std::count(outlines.back().begin(), outlines.back().end(), true);
    EXPECT_GT(painted, GRID * GRID / 30) << hero << " has almost no body";
  }
  for (size_t a = 0; a < outlines.size(); ++a) {
    for (size_t b = a + 1; b < outlines.size(); ++b) {
      EXPECT_LT(overlap(outlines[a], outlines[b]), MOST_SHARED)
          << GameDatabase::HERO_ORDER[a] << " and " << GameDatabase::HERO_ORDER[b] << " share one outline";
    }
  }
}

}  // namespace
}  // namespace velkor
