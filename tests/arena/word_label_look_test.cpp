// A summary drawn word by word, from texts readied one word at a time, must
// look as the whole label drawn at once: the same letters in the same place,
// to the pixel's rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/recorded_sheet.h"
#include "arena/velkor_hud.h"
#include "engine/canvas.h"
#include "engine/font_library.h"
#include "engine/recording_backend.h"
#include "engine/theme.h"

namespace velkor {
namespace {

using engine::Color;
using engine::Vec2;

// The bundled body face as the labels' font while a test runs.
class BodyFontGuard {
 public:
  BodyFontGuard() : _kept(engine::Theme::fallback_font()) {
    engine::Theme::set_fallback_font(engine::FontLibrary::shared().body());
  }
  ~BodyFontGuard() { engine::Theme::set_fallback_font(_kept); }
  BodyFontGuard(const BodyFontGuard&) = delete;
  BodyFontGuard& operator=(const BodyFontGuard&) = delete;

 private:
  std::shared_ptr<const engine::Font> _kept;
};

// What a label of `text` paints, drawn whole or by words.
std::optional<engine::Image> painted(const std::string& text, double width, bool by_words) {
  engine::Canvas canvas(std::make_unique<engine::RecordingBackend>());
  engine::DrawCommand::List list;
  canvas.begin_record(list);
  if (by_words)
    VelkorHud::label_by_words(canvas, text, Vec2(100.4, 60.6), width, VelkorHud::NOTICE_EFFECT_PX, Color::white());
  else
    VelkorHud::label(canvas, text, Vec2(100.4, 60.6), width, VelkorHud::NOTICE_EFFECT_PX, Color::white());
  canvas.end_record();
  return test::render_recorded(canvas, list);
}

// The ink of the picture's columns: how bright each is, summed down it.
std::vector<double> column_ink(const engine::Image& picture) {
  std::vector<double> ink(static_cast<std::size_t>(picture.width()), 0.0);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const Color c = picture.pixel(x, y);
      ink[static_cast<std::size_t>(x)] += c.r + c.g + c.b;
    }
  return ink;
}

TEST(WordLabelLook, ASummaryDrawnByWordsLooksAsTheWholeLabel) {
  BodyFontGuard font;
  const std::vector<std::string> summaries = {
      "Герой \u2212123   Существо \u221245",
      "\u221240 HP  \u00b7  Поджог 3 с  \u00b7  Лечение +12",
      "Волк  \u221230 HP (3 удара)",
      "Атака позже на 0,50 с  \u00b7  Щит +80",
  };
  for (const std::string& text : summaries) {
    const auto whole = painted(text, 600, false);
    const auto words = painted(text, 600, true);
    ASSERT_TRUE(whole && words) << "the software renderer is missing";
    const std::vector<double> a = column_ink(*whole);
    const std::vector<double> b = column_ink(*words);
    double total_a = 0.0, total_b = 0.0, moved = 0.0;
    int first = -1, last = -1;
    for (std::size_t x = 0; x < a.size(); ++x) {
      total_a += a[x];
      total_b += b[x];
      moved += std::abs(a[x] - b[x]);
      if (a[x] > 0.0) {
        if (first < 0) first = static_cast<int>(x);
        last = static_cast<int>(x);
      }
    }
    ASSERT_GT(total_a, 100.0) << text << ": the label painted";
    EXPECT_NEAR(total_b, total_a, 0.02 * total_a) << text << ": the same letters";
    // Ink that sits in other columns: a word shifted by a pixel's rounding
    // moves a little of it, a word out of place moves all of its own.
    EXPECT_LT(moved, 0.15 * total_a) << text << ": the words sit where the label puts them";
    EXPECT_GT(b[static_cast<std::size_t>(first)] + b[static_cast<std::size_t>(first) + 1], 0.0) << text;
    EXPECT_GT(b[static_cast<std::size_t>(last)] + b[static_cast<std::size_t>(last) - 1], 0.0) << text;
  }
}

}  // namespace
}  // namespace velkor
