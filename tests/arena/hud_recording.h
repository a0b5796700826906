#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_command.h"
#include "engine/gui_fixture.h"
#include "engine/recording_backend.h"
#include "engine/theme.h"

namespace velkor {

// A canvas recording into a list, with text measured by the fake font
// (0.5 x px per character, 0.25 x px per space), for the battle painters.
class HudRecording : public ::testing::Test {
 protected:
  HudRecording() : canvas(std::make_unique<engine::RecordingBackend>()) {
    engine::Theme::set_fallback_font(engine::fake_font());
    canvas.begin_record(list);
  }
  ~HudRecording() override { end(); }

  // Ends the recording (once) and answers it.
  const engine::DrawCommand::List& end() {
    if (recording) canvas.end_record();
    recording = false;
    return list;
  }
  // Starts a fresh recording.
  void restart() {
    end();
    list.clear();
    canvas.begin_record(list);
    recording = true;
  }
  std::vector<const engine::DrawCommand*> of(engine::DrawKind kind) { return end().of_kind(kind); }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const engine::DrawCommand* c : of(engine::DrawKind::text)) out.emplace_back(list.text(*c));
    return out;
  }

  // The texts joined line by line: the texts drawn one after another on one
  // baseline (a label drawn word by word) make one line, with as many spaces
  // between them as the fake font's gap between them measures.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    double baseline = 0.0;
    double end_x = 0.0;
    for (const engine::DrawCommand* c : of(engine::DrawKind::text)) {
      const std::string_view text = list.text(*c);
      const engine::Vec2 pen = list.points(*c)[0];
      if (!out.empty() && pen.y == baseline) {
        const double gap = pen.x - end_x;
        out.back().append(static_cast<std::size_t>(std::max(0.0, std::round(gap / (0.25 * c->size)))), ' ');
        out.back().append(text);
      } else {
        out.emplace_back(text);
      }
      baseline = pen.y;
      end_x = pen.x + 0.5 * c->size * static_cast<double>(utf8_chars(text));
    }
    return out;
  }
  static std::size_t utf8_chars(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    return count;
  }

  engine::Canvas canvas;
  engine::DrawCommand::List list;
  bool recording = true;
};

inline void expect_color(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4);
  EXPECT_NEAR(actual.g, expected.g, 1e-4);
  EXPECT_NEAR(actual.b, expected.b, 1e-4);
  EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

}  // namespace velkor
