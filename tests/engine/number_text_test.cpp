// Texts with digits are drawn from the cached lines of their pieces, so that
// a number never shown before renders and measures nothing new; the command
// still carries the whole text and its alignment.
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/font_library.h"
#include "engine/recording_backend.h"
#include "engine/text_cache.h"

namespace velkor::engine {
namespace {

class NumberTexts : public ::testing::Test {
 protected:
  NumberTexts() : canvas(std::make_unique<RecordingBackend>()) {
    style.align = HAlign::center;
    style.width = 300.0;
    style.outline_size = 4;
    style.outline_color = Color::black();
    canvas.begin_record(list);
  }

  std::shared_ptr<const Font> font = FontLibrary::shared().body();
  Canvas canvas;
  DrawCommand::List list;
  Canvas::TextStyle style;
};

TEST_F(NumberTexts, ANewNumberRendersAndMeasuresNothingNew) {
  ASSERT_TRUE(font);
  canvas.draw_text(font, Vec2(0, 30), "Щит −1234567890", 24, Color::white(), style);  // every digit once
  const uint64_t misses = TextCache::shared().misses();
  canvas.draw_text(font, Vec2(0, 70), "Щит −9081", 24, Color::white(), style);
  canvas.end_record();
  EXPECT_EQ(TextCache::shared().misses(), misses) << "nothing was rendered or measured anew";

  const auto texts = list.of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 2u);
  const DrawCommand& number = *texts[1];
  EXPECT_EQ(list.text(number), "Щит −9081");
  EXPECT_EQ(number.run_texture, -1);
  const auto pieces = list.pieces(number);
  ASSERT_EQ(pieces.size(), 5u) << "the words, then each digit";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_GE(pieces[i].run_texture, 0) << i;
    EXPECT_GE(pieces[i].outline_texture, 0) << i;
    if (i > 0) {
      EXPECT_GT(pieces[i].advance, pieces[i - 1].advance) << i;
    }
  }
  // Centred on the advance it is drawn with.
  const double advance = Canvas::text_advance(*font, "Щит −9081", 24);
  EXPECT_NEAR(list.points(number)[0].x, (300.0 - advance) / 2.0, 1e-9);
  EXPECT_NEAR(advance, font->width("Щит −9081", 24), 1.0) << "the pieces add up to the whole line";
}

TEST_F(NumberTexts, AWordIsOneRenderedLine) {
  canvas.draw_text(font, Vec2(0, 30), "Повержен", 24, Color::white(), style);
  canvas.end_record();
  const auto texts = list.of_kind(DrawKind::text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(list.pieces(*texts[0]).empty());
  EXPECT_GE(texts[0]->run_texture, 0);
  EXPECT_GE(texts[0]->outline_texture, 0);
}

}  // namespace
}  // namespace velkor::engine
